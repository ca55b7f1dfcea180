#!/usr/bin/env bash
# The built-in driver alone in the first level: it presses start through the HUD, runs the car
# into the zombies with the player's axes until wave 1 is cleared, and goes on into wave 2. Over
# three seeds it finds wave 1's zombies and clears it within a minute of game time, never
# crawling under 5 km/h for more than 5 s while a zombie lives.
source "$(dirname "$0")/lib/common.sh" "$@"
"$exe" --headless --autoplay --seed 1 --content "$content" --prefs "$store" --scene Farmland --seconds 240 --log \
    >"$tmp/out" 2>"$tmp/err" || { tail -50 "$tmp/out" "$tmp/err"; fail "exited with $?"; }
grep -E '^(Started Game|Finished Game With .*|Next wave is: .*|Loading Next Game)$' "$tmp/out" | uniq -c
grep -qx "Finished Game With Success" "$tmp/out" || fail "wave 1 was not cleared"
grep -qx "Next wave is: 1" "$tmp/out" || fail "wave 2 was not unlocked"
grep -A3 -x "Next wave is: 1" "$tmp/out" | grep -qx "Loading Next Game" || fail "the next-wave button was not pressed"
[ "$(sqlite3 "$store" "SELECT value FROM prefs WHERE key='NextWaveIndex'")" -ge 1 ] || fail "progress not stored"

for seed in 1 2 3; do
    "$exe" --headless --autoplay --dt 0.02 --seed "$seed" --content "$content" --prefs :memory: --scene Farmland \
        --seconds 70 --log >"$tmp/wave1" 2>&1 || fail "seed $seed exited with $?"
    line="$(grep -m1 '^autoplay: wave 1 ' "$tmp/wave1")" || fail "seed $seed: wave 1 not over after 70 s"
    echo "seed $seed: ${line#autoplay: }"
    read -r took stall < <(sed -E 's/.* won after ([0-9.]+) s .* longest stall ([0-9.]+) s.*/\1 \2/' <<<"$line")
    [[ "$line" == *" won after "* ]] || fail "seed $seed: wave 1 lost"
    awk -v t="$took" 'BEGIN { exit !(t < 60) }' || fail "seed $seed: wave 1 took $took s"
    awk -v s="$stall" 'BEGIN { exit !(s <= 5) }' || fail "seed $seed: stalled for $stall s"
done
echo ok
