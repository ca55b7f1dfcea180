#!/usr/bin/env bash
# A car with a bought weapon fights a wave: the ownership key is put in the store beforehand with
# sqlite3, the car rocks back and forth among the zombies, and after the scene is left the wear
# that its weapons gained is in the store.
# usage: weapon_run.sh <crashwave> <content dir>
set -u
exe="$1"; content="$2"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v sqlite3 >/dev/null || { echo "sqlite3 not installed; skipped"; exit 0; }

db="$tmp/prefs.db"
# The store's own table (a fresh run would create the same).
sqlite3 "$db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);
               INSERT INTO prefs VALUES('Scrapper_Ram Spikes', 'int', 1), ('Scrapper_Side Saws', 'int', 1);" ||
    fail "could not prepare the store"

# Start, then drive forward and back through the zombies as they close in.
{
    echo "0.5 call @QV_UIManager QV_UIManager.StartGame"
    t=6
    for i in $(seq 1 14); do
        echo "$t axis Vertical 1 2.6"
        echo "$t axis Horizontal $([ $((i % 2)) -eq 0 ] && echo 0.35 || echo -0.35) 2.6"
        t=$(echo "$t + 2.8" | bc)
        echo "$t axis Vertical -1 2.2"
        t=$(echo "$t + 2.4" | bc)
    done
    echo "$t print @QV_WaveManager QV_WaveManager.killedEnemies"
    echo "$t quit"
} >"$tmp/script.txt"

"$exe" --headless --content "$content" --prefs "$db" --scene Farmland --seed 7 --log --script "$tmp/script.txt" \
    >"$tmp/out" 2>"$tmp/err" || { tail -20 "$tmp/out" "$tmp/err"; fail "the run did not end normally"; }
grep -qx "Started Game" "$tmp/out" || fail "the game never started: $(tail -5 "$tmp/out")"

killed=$(sed -n 's/^@QV_WaveManager QV_WaveManager.killedEnemies = //p' "$tmp/out")
[ -n "$killed" ] && [ "$killed" -gt 0 ] || fail "no zombie was killed (killedEnemies = '$killed')"

wear() { sqlite3 "$db" "SELECT value FROM prefs WHERE key = 'Scrapper_$1_Damage';"; }
spikes=$(wear "Ram Spikes"); saws=$(wear "Side Saws"); roof=$(wear "Roof Spikes")
[ -n "$spikes" ] && [ -n "$saws" ] && [ -n "$roof" ] || fail "wear keys missing: '$spikes' '$saws' '$roof'"
awk -v a="$spikes" -v b="$saws" 'BEGIN { exit !(a + b > 0) }' || fail "the weapons gained no wear ($spikes, $saws)"
awk -v c="$roof" 'BEGIN { exit !(c == 0) }' || fail "a weapon that was never bought wore ($roof)"
echo "ok: $killed killed; wear Ram Spikes $spikes, Side Saws $saws"
