#!/usr/bin/env bash
# A run of the first level through the HUD: start is clicked, the car drives off, the wave's
# zombies die, the run pays the kills and the wave bonus and unlocks wave 2, the next-wave button
# loads it, and a second launch on the same store starts at wave 2.
source "$(dirname "$0")/lib/common.sh" "$@"

# Run 1: wave 1 (5 walkers at 10 points each, bonus 200). A dead zombie stays for 5 seconds, so
# the kills through the enemies' own Damage operation are spaced a little more than that.
cat >"$tmp/run1.txt" <<'SCRIPT'
0.5 print HUD/Entrance/Wave Text.text
0.5 click HUD/Entrance/Start
1 print @QV_GamePlayManager QV_GamePlayManager.countDown
4 axis Vertical 1 1
5.2 axis Brake 1 3
4.5 print @QV_WaveManager QV_WaveManager.totalEnemies
5 call @QV_Enemy QV_Enemy.Damage 1000
10.5 call @QV_Enemy QV_Enemy.Damage 1000
16 call @QV_Enemy QV_Enemy.Damage 1000
21.5 call @QV_Enemy QV_Enemy.Damage 1000
27 call @QV_Enemy QV_Enemy.Damage 1000
28 print HUD/WaveOver/Killed Text.text
28 print HUD/WaveOver/Bonus Text.text
28 print HUD/WaveOver/Wave Text.text
29 click HUD/WaveOver/Next
30 print HUD/Entrance/Wave Text.text
30.5 quit
SCRIPT
"$exe" --headless --seed 1 --content "$content" --prefs "$store" --scene Farmland --script "$tmp/run1.txt" --log \
    >"$tmp/out1" 2>"$tmp/err1" || { cat "$tmp/out1" "$tmp/err1"; fail "run 1 exited with $?"; }
flow="$(grep -E '^(Spawned Player|Started Count Down|Started Game|Finished Game With .*|Next wave is: .*|Loading Next Game)$' "$tmp/out1" | tr '\n' '|')"
want="Spawned Player|Started Count Down|Started Game|Finished Game With Success|Next wave is: 1|Loading Next Game|Spawned Player|"
[ "$flow" = "$want" ] || { cat "$tmp/out1" "$tmp/err1"; fail "run 1 flow: $flow"; }
for line in "HUD/Entrance/Wave Text.text = Wave 1" "@QV_WaveManager QV_WaveManager.totalEnemies = 5" \
            "HUD/WaveOver/Killed Text.text = 5" "HUD/WaveOver/Bonus Text.text = 200" \
            "HUD/WaveOver/Wave Text.text = Wave 1" "HUD/Entrance/Wave Text.text = Wave 2"; do
    grep -qxF "$line" "$tmp/out1" || { cat "$tmp/out1"; fail "run 1: missing \"$line\""; }
done
[ "$(pref Currency)" = "250" ] || fail "coins after wave 1: $(pref Currency), expected 50 for the kills + 200"
[ "$(pref NextWaveIndex)" = "1" ] || fail "NextWaveIndex $(pref NextWaveIndex)"
[ "$(pref SelectedWaveIndex)" = "1" ] || fail "SelectedWaveIndex $(pref SelectedWaveIndex)"

# Run 2 on the same store: the level opens on wave 2 and spawns its 8 walkers; pausing during the
# countdown holds it, and a car killed by its own test call fails the run without progress.
cat >"$tmp/run2.txt" <<'SCRIPT'
0.5 print HUD/Entrance/Wave Text.text
0.5 click HUD/Entrance/Start
1 click HUD/GamePlay/Pause
6 print @QV_WaveManager QV_WaveManager.totalEnemies
6.5 click HUD/Options/Resume
11 print @QV_WaveManager QV_WaveManager.totalEnemies
11.5 call @QV_PlayerManager QV_PlayerManager.ChangeHP -500
12 print HUD/GameOver/Bonus Text.text
12.5 quit
SCRIPT
"$exe" --headless --seed 1 --content "$content" --prefs "$store" --scene Farmland --script "$tmp/run2.txt" --log \
    >"$tmp/out2" 2>"$tmp/err2" || { cat "$tmp/out2" "$tmp/err2"; fail "run 2 exited with $?"; }
for line in "HUD/Entrance/Wave Text.text = Wave 2" "@QV_WaveManager QV_WaveManager.totalEnemies = 0" \
            "@QV_WaveManager QV_WaveManager.totalEnemies = 8" "Paused Game True" "Paused Game False" \
            "Finished Game With Fail" "Next wave is: 1" "HUD/GameOver/Bonus Text.text = 0"; do
    grep -qxF "$line" "$tmp/out2" || { cat "$tmp/out2" "$tmp/err2"; fail "run 2: missing \"$line\""; }
done
[ "$(pref Currency)" = "250" ] || fail "a failed run without kills changed the coins: $(pref Currency)"
[ "$(pref NextWaveIndex)" = "1" ] || fail "a failed run changed NextWaveIndex: $(pref NextWaveIndex)"
echo ok
