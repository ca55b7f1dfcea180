#!/usr/bin/env bash
# The whole loop on one store, headless: in the menu a script gives coins (AddCoins), buys the
# second car and its cheapest weapon and selects the car; then the built-in driver starts at the
# menu, plays the next wave, comes back to the menu after clearing it, buys another weapon and
# plays on. The store then holds the coins, the cleared wave, the car, the weapons and their wear.
source "$(dirname "$0")/lib/common.sh" "$@"

cat >"$tmp/shop.txt" <<'SCRIPT'
0.5 call @QV_MainMenuManager QV_MainMenuManager.AddCoins 5000
1.0 click UI/Garage/Next
1.5 click UI/Garage/Buy
2.0 click UI/Garage/Shop/Row0/Buy
2.5 click UI/Garage/SelectCar
3.0 print UI/TopBar/Coins Text.text
3.1 quit
SCRIPT
"$exe" --headless --seed 1 --content "$content" --prefs "$store" --script "$tmp/shop.txt" --log \
    >"$tmp/out1" 2>"$tmp/err1" || { cat "$tmp/out1" "$tmp/err1"; fail "shopping run exited with $?"; }
[ "$(pref PickupOwned)" = 1 ] || fail "the car was not bought: $(cat "$tmp/out1" "$tmp/err1")"
[ "$(pref 'Pickup_Ram Spikes')" = 1 ] || fail "the weapon was not bought"
[ "$(pref SelectedPlayerVehicleIndex)" = 1 ] || fail "the car was not selected"
[ "$(pref Currency)" = 1400 ] || fail "coins after shopping: $(pref Currency), expected 5000 - 3000 - 600"
grep -qx "UI/TopBar/Coins Text.text = 1400" "$tmp/out1" || fail "the coin label: $(grep Coins "$tmp/out1")"

"$exe" --headless --autoplay --seed 1 --content "$content" --prefs "$store" --seconds 240 --log \
    >"$tmp/out2" 2>"$tmp/err2" || { tail -40 "$tmp/out2" "$tmp/err2"; fail "autoplay run exited with $?"; }
grep -E '^(Selected Wave .*|Started Game|Finished Game With .*|Quitting Game|autoplay: .*)$' "$tmp/out2" | uniq -c
grep -qx "Finished Game With Success" "$tmp/out2" || fail "the first wave was not cleared"
grep -A5 -x "Finished Game With Success" "$tmp/out2" | grep -qx "Quitting Game" || fail "the driver did not go back to the menu"
grep -q "^autoplay: buying " "$tmp/out2" || fail "nothing was bought back in the menu"
[ "$(pref NextWaveIndex)" -ge 1 ] || fail "the cleared wave is not stored"
[ "$(pref PickupOwned)" = 1 ] || fail "the car is no longer owned"
[ "$(pref 'Pickup_Ram Spikes')" = 1 ] || fail "the first weapon is gone"
bought="$(sed -n 's/^autoplay: buying \(.*\) for [0-9]* coins$/\1/p' "$tmp/out2" | head -1)"
[ "$(pref "Pickup_$bought")" = 1 ] || fail "the weapon the driver bought ($bought) is not stored"
wear="$(pref 'Pickup_Ram Spikes_Damage')"
[ -n "$wear" ] || fail "no wear stored for the first weapon"
awk -v w="$wear" 'BEGIN { exit !(w > 0) }' || fail "the first weapon shows no wear ($wear)"
coins="$(pref Currency)"
[ -n "$coins" ] && [ "$coins" -ge 0 ] || fail "coins: '$coins'"
[ "$coins" != 1400 ] || fail "no coins were earned"
echo "coins $coins, next wave $(pref NextWaveIndex), Ram Spikes wear $wear, bought $bought"
echo ok
