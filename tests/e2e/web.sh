#!/usr/bin/env bash
# The browser build (scripts/web) in headless Chromium, served from 127.0.0.1: the autoplay run's
# lines reach the console through the wave's success, a screenshot shows the level, the coins are
# still there after a reload (from IndexedDB), a finger on the on-screen gas pedal drives the car,
# and so does the key where W is on a French keyboard, which the hint calls Z as that layout does;
# and the pause menu's switch takes the page fullscreen, and its controls move driving to I, which
# the save keeps. Skipped (77) only when there is no browser build or no Chromium to run it in.
source "$(dirname "$0")/lib/common.sh" "$@"
root="$(cd "$(dirname "$0")/../.." && pwd)"
web="${CRASHWAVE_WEB_BUILD:-$root/build-web}"
[ -f "$web/index.html" ] && [ -f "$web/crashwave.wasm" ] || { echo "skipped: no browser build in $web (scripts/web)"; exit 77; }
command -v chromium >/dev/null || { echo "skipped: no chromium"; exit 77; }

# A free port, then the server on it.
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web" >"$tmp/http.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break; sleep 0.1; done

timeout 540 node "$(dirname "$0")/lib/web_check.js" "http://127.0.0.1:$port/" "$tmp" ||
    { tail -40 "$tmp"/*.log; fail "the browser run failed"; }
cat "$tmp/figures.txt"

flow="$(grep -E '^(Spawned Player|Started Count Down|Started Game|Finished Game With .*)$' "$tmp/run.log" | tr '\n' '|')"
case "$flow" in
    "Spawned Player|Started Count Down|Started Game|Finished Game With Success|"*) ;;
    *) cat "$tmp/run.log"; fail "the run's lines in the console: $flow" ;;
esac
! grep -q '^\[error\]' "$tmp/run.log" || { grep '^\[error\]' "$tmp/run.log"; fail "errors in the console"; }

coins() { sqlite3 "$1" "SELECT value FROM prefs WHERE key='Currency'"; }
before="$(coins "$tmp/before.sqlite")"; after="$(coins "$tmp/after.sqlite")"
echo "coins: $before after the run, $after after the reload"
[ "${before:-0}" -gt 0 ] || fail "the run earned no coins"
[ "$after" = "$before" ] || fail "the reload found $after coins, not $before"

mapfile -t pos < <(sed -n 's/^@VehicleController Transform.position = //p' "$tmp/touch.log")
[ ${#pos[@]} -ge 2 ] || { cat "$tmp/touch.log"; fail "no car positions from the touch run"; }
moved="$(python3 -c "import math,sys; a=list(map(float,sys.argv[1].split())); b=list(map(float,sys.argv[2].split())); print(round(math.dist(a,b),2))" "${pos[0]}" "${pos[1]}")"
echo "touch: the car moved ${moved} m (${pos[0]} -> ${pos[1]})"
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 5 else 1)" "$moved" || fail "the touched gas pedal did not drive the car"

mapfile -t pos < <(sed -n 's/^@VehicleController Transform.position = //p' "$tmp/keys.log")
[ ${#pos[@]} -ge 2 ] || { cat "$tmp/keys.log"; fail "no car positions from the keyboard run"; }
moved="$(python3 -c "import math,sys; a=list(map(float,sys.argv[1].split())); b=list(map(float,sys.argv[2].split())); print(round(math.dist(a,b),2))" "${pos[0]}" "${pos[1]}")"
echo "keys: the French Z moved the car ${moved} m"
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 2 else 1)" "$moved" || fail "the key at W's place did not drive the car"
grep -q "Z  drive" "$tmp/keys.log" || { grep -A1 "Label Text.text" "$tmp/keys.log"; fail "the hint does not call the key Z"; }
switch="$(sed -n 's#^HUD/Options/Settings/Fullscreen/Label Text.text = ##p' "$tmp/keys.log" | tr '\n' '|')"
[ "$switch" = "FULLSCREEN: OFF|FULLSCREEN: ON|" ] || fail "the fullscreen switch said: $switch"
keymap="$(sqlite3 "$tmp/keys.sqlite" "SELECT value FROM prefs WHERE key='KeyMap'")"
[ "$keymap" = '{"i":"w","w":"i"}' ] || fail "the save's key map after I was chosen for driving: '$keymap'"
echo ok
