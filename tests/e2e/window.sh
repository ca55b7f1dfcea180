#!/usr/bin/env bash
# The windowed game on a virtual X display: it opens its window, draws, takes keys, takes a
# screenshot from its own context when a script asks, and ends normally. Skipped without Xvfb.
# usage: window.sh <crashwave> <content dir>
set -euo pipefail
exe=$1
content=$2
if ! command -v xvfb-run > /dev/null; then
    echo "skipped: no xvfb-run"
    exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '1 screenshot %s\n' "$out/window.png" > "$out/script.txt"

# Keys go to the window while it runs, when xdotool is there to send them.
cat > "$out/run.sh" << 'INNER'
"$@" &
pid=$!
if command -v xdotool > /dev/null; then
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        wid=$(xdotool search --name '^Crashwave$' 2> /dev/null | head -1) && [[ -n $wid ]] && break
        sleep 0.2
    done
    if [[ -n ${wid:-} ]]; then
        xdotool key --window "$wid" Escape Up Left space Return 2> /dev/null || true
    fi
fi
wait $pid
INNER
timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" bash "$out/run.sh" \
    "$exe" --content "$content" --prefs :memory: --scene Farmland --seconds 2.5 --width 640 --height 360 \
    --script "$out/script.txt"

[[ -s $out/window.png ]] || { echo "FAIL: no screenshot from the window"; exit 1; }
size=$(od -An -tu1 -j16 -N8 "$out/window.png" | awk '{ printf "%d %d", $3*256+$4, $7*256+$8 }')
[[ $size == "640 360" ]] || { echo "FAIL: window screenshot is $size, expected 640 360"; exit 1; }
echo "ok"
