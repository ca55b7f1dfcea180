#!/usr/bin/env bash
# A car with a bought weapon fights a wave: the ownership key is put in the store beforehand with
# sqlite3, the built-in driver runs the car at the zombies, and after the scene is left the wear
# that its weapons gained is in the store.
# usage: weapon_run.sh <crashwave> <content dir>
source "$(dirname "$0")/lib/common.sh" "$@"
command -v sqlite3 >/dev/null || { echo "sqlite3 not installed; skipped"; exit 77; }  # ctest's skip code

# The store's own table (a fresh run would create the same).
sqlite3 "$store" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);
               INSERT INTO prefs VALUES('Scrapper_Ram Spikes', 'int', 1), ('Scrapper_Side Saws', 'int', 1);" ||
    fail "could not prepare the store"

# The built-in driver starts the run and drives at the zombies; a minute later the scene is left.
printf '60 print @QV_WaveManager QV_WaveManager.killedEnemies\n60 quit\n' >"$tmp/script.txt"

"$exe" --headless --content "$content" --prefs "$store" --scene Farmland --seed 7 --log --autoplay --script "$tmp/script.txt" \
    >"$tmp/out" 2>"$tmp/err" || { tail -n 20 "$tmp/out" "$tmp/err"; fail "the run did not end normally"; }
grep -qx "Started Game" "$tmp/out" || fail "the game never started: $(tail -5 "$tmp/out")"

# Kills of the running wave, or (when a wave ended and the driver went on) coins paid for them.
killed=$(sed -n 's/^@QV_WaveManager QV_WaveManager.killedEnemies = //p' "$tmp/out")
coins=$(sqlite3 "$store" "SELECT value FROM prefs WHERE key = 'Currency';")
[ "${killed:-0}" -gt 0 ] || [ "${coins:-0}" -gt 0 ] || fail "no zombie was killed (killed '$killed', coins '$coins')"

wear() { sqlite3 "$store" "SELECT value FROM prefs WHERE key = 'Scrapper_$1_Damage';"; }
spikes=$(wear "Ram Spikes"); saws=$(wear "Side Saws"); roof=$(wear "Roof Spikes")
[ -n "$spikes" ] && [ -n "$saws" ] && [ -n "$roof" ] || fail "wear keys missing: '$spikes' '$saws' '$roof'"
awk -v a="$spikes" -v b="$saws" 'BEGIN { exit !(a + b > 0) }' || fail "the weapons gained no wear ($spikes, $saws)"
awk -v c="$roof" 'BEGIN { exit !(c == 0) }' || fail "a weapon that was never bought wore ($roof)"
echo "ok: $killed killed; wear Ram Spikes $spikes, Side Saws $saws"
