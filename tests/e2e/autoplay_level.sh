#!/usr/bin/env bash
# The built-in driver alone in the first level: it presses start through the HUD, runs the car
# into the zombies with the player's axes until wave 1 is cleared, and goes on into wave 2.
source "$(dirname "$0")/lib/common.sh" "$@"
"$exe" --headless --autoplay --seed 1 --content "$content" --prefs "$store" --scene Farmland --seconds 240 --log \
    >"$tmp/out" 2>"$tmp/err" || { tail -50 "$tmp/out" "$tmp/err"; fail "exited with $?"; }
grep -E '^(Started Game|Finished Game With .*|Next wave is: .*|Loading Next Game)$' "$tmp/out" | uniq -c
grep -qx "Finished Game With Success" "$tmp/out" || fail "wave 1 was not cleared"
grep -qx "Next wave is: 1" "$tmp/out" || fail "wave 2 was not unlocked"
grep -A3 -x "Next wave is: 1" "$tmp/out" | grep -qx "Loading Next Game" || fail "the next-wave button was not pressed"
[ "$(sqlite3 "$store" "SELECT value FROM prefs WHERE key='NextWaveIndex'")" -ge 1 ] || fail "progress not stored"
echo ok
