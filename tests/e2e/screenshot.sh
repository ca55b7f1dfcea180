#!/usr/bin/env bash
# A run with no display writes its last frame as a PNG of the asked size.
# usage: screenshot.sh <crashwave> <content dir>
set -euo pipefail
exe=$1
content=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
unset DISPLAY WAYLAND_DISPLAY

png_size() {  # width and height from the IHDR chunk
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
check() {  # file width height
    [[ -s $1 ]] || { echo "FAIL: $1 was not written"; exit 1; }
    [[ $(head -c 8 "$1" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || { echo "FAIL: $1 is not a PNG"; exit 1; }
    local size
    size=$(png_size "$1")
    [[ $size == "$2 $3" ]] || { echo "FAIL: $1 is $size, expected $2 $3"; exit 1; }
}

"$exe" --content "$content" --prefs :memory: --scene Farmland --seconds 1 --screenshot "$out/farm.png"
check "$out/farm.png" 1280 720

"$exe" --content "$content" --prefs :memory: --scene Farmland --frames 10 --width 320 --height 200 --screenshot "$out/small.png"
check "$out/small.png" 320 200

# A headless run draws only what a script asks for, at that moment.
printf '0.5 screenshot %s\n1 quit\n' "$out/mid.png" > "$out/script.txt"
"$exe" --headless --content "$content" --prefs :memory: --scene MainMenu --width 400 --height 300 --script "$out/script.txt"
check "$out/mid.png" 400 300

# A file that cannot be written is an error, not a crash.
if "$exe" --content "$content" --prefs :memory: --frames 2 --screenshot "$out/no/such/dir/x.png" 2> "$out/err.txt"; then
    echo "FAIL: an unwritable screenshot reported success"; exit 1
fi
grep -q "x.png" "$out/err.txt" || { echo "FAIL: the error does not name the file:"; cat "$out/err.txt"; exit 1; }
echo "ok"
