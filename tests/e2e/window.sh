#!/usr/bin/env bash
# The windowed game on a virtual X display, played from a French keyboard as a person would, by a
# player who moved driving to I in the controls: it opens its window and draws (a script
# screenshot from its own context), Enter starts the wave, I and the left arrow drive the car, the
# hint names the keys as the layout prints them, Escape pauses and Escape again resumes, and a
# close ends it normally.
# Keys go through the X server (xdotool, with the window focused), so SDL sees real key events.
# Skipped without xvfb-run or xdotool.
# usage: window.sh <crashwave> <content dir>
set -euo pipefail
source "$(dirname "$0")/lib/common.sh" "$@"
for tool in xvfb-run xdotool setxkbmap; do
    command -v $tool > /dev/null || { echo "skipped: no $tool"; exit 77; }
done

# The car's position twice a second, the driving hint's text, and a screenshot from the window's
# context.
{
    printf '1 screenshot %s\n' "$tmp/window.png"
    for t in $(seq 0.5 0.5 60); do printf '%s print @VehicleController Transform.position\n' "$t"; done
    for t in 3 4 5 6; do printf '%s print HUD/GamePlay/ControlsHint/Panel/Label Text.text\n' "$t"; done
} > "$tmp/script.txt"

cat > "$tmp/play.sh" << 'INNER'
set -u
log=$1; shift
setxkbmap fr || { echo "no French layout"; exit 1; }
stdbuf -oL "$@" > "$log" 2>&1 &
pid=$!
# Waits up to 20 s for a line of the log.
await() { for _ in $(seq 200); do grep -q "$1" "$log" && return 0; sleep 0.1; done; echo "never logged: $1"; return 1; }
for _ in $(seq 100); do
    wid=$(xdotool search --name '^Crashwave$' 2> /dev/null | head -1) && [[ -n $wid ]] && break
    sleep 0.1
done
[[ -n ${wid:-} ]] || { echo "no window"; kill $pid; exit 1; }
xdotool windowfocus --sync "$wid"
await "Spawned Player"
sleep 0.5
xdotool key Return
await "Started Game"
sleep 0.6
wc -l < "$log" > "$log.marks"  # the log's length when the arrows go down, then when they are up
xdotool keydown i
sleep 0.8
xdotool keydown Left
sleep 0.8
xdotool keyup Left keyup i
sleep 0.6
wc -l < "$log" >> "$log.marks"
xdotool key Escape
await "Paused Game True"
sleep 0.5
xdotool key Escape
await "Paused Game False"
sleep 0.3
kill -TERM $pid  # SDL turns it into a window close: the game ends normally
wait $pid
INNER

# The key map the controls panel stores once I took W's place (and W, I's).
store="$tmp/prefs.sqlite"
"$exe" --headless --content "$content" --prefs "$store" --frames 1 > /dev/null
sqlite3 "$store" "INSERT INTO prefs VALUES('KeyMap', 'string', '{\"i\":\"w\",\"w\":\"i\"}')"

# -noreset: the server would drop the French keymap when setxkbmap, its only client, leaves.
status=0
timeout 120 xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash "$tmp/play.sh" "$tmp/log.txt" \
    "$exe" --content "$content" --prefs "$store" --scene Farmland --width 640 --height 360 --log \
    --script "$tmp/script.txt" || status=$?
[[ $status == 0 ]] || { grep -v Transform.position "$tmp/log.txt"; fail "the windowed run ended with status $status"; }

for line in "Started Count Down" "Started Game" "Paused Game True" "Paused Game False"; do
    grep -q "$line" "$tmp/log.txt" || { grep -v Transform.position "$tmp/log.txt"; fail "no \"$line\" after the keys"; }
done
# Where the car was when the arrows went down and after they came up.
{ read -r start; read -r end; } < "$tmp/log.txt.marks"
position() { head -n "$1" "$tmp/log.txt" | grep 'Transform.position' | tail -1 | sed 's/.*= //'; }
moved=$(awk -v a="$(position "$start")" -v b="$(position "$end")" 'BEGIN {
    split(a, p, " "); split(b, q, " ");
    printf "%.2f", sqrt((q[1]-p[1])^2 + (q[2]-p[2])^2 + (q[3]-p[3])^2) }')
awk -v m="$moved" 'BEGIN { exit !(m > 2) }' || fail "I and the arrow moved the car $moved m (from $(position "$start") to $(position "$end"))"
for words in "I  drive" "Q D  steer"; do
    grep -q "$words" "$tmp/log.txt" || { grep -A1 "Label Text.text" "$tmp/log.txt"; fail "the hint does not say \"$words\""; }
done

[[ -s $tmp/window.png ]] || fail "no screenshot from the window"
size=$(od -An -tu1 -j16 -N8 "$tmp/window.png" | awk '{ printf "%d %d", $3*256+$4, $7*256+$8 }')
[[ $size == "640 360" ]] || fail "window screenshot is $size, expected 640 360"
echo "ok: Enter started, I and the arrow drove $moved m, the hint named I Q D, Escape paused and resumed"
