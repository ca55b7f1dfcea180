#!/usr/bin/env bash
# What a player hears: a windowed bot run of a crowded Farmland wave through OpenAL Soft's
# wave-file output (real time, on a virtual display), with the music stopped so that only the
# car, its hits and the zombies are left. While the car drives there is never a second of
# silence, and the moments of ramming kills are louder than the cruising in between.
# Skipped without Xvfb or when OpenAL cannot write its file.
# usage: audio_wave.sh <crashwave> <content dir>
source "$(dirname "$0")/lib/common.sh"
command -v xvfb-run > /dev/null || { echo "skipped: no xvfb-run"; exit 77; }

seconds=30
cat > "$tmp/alsoft.conf" << EOF2
[general]
drivers = wave
channels = mono
sample-type = int16
frequency = 22050
[wave]
file = $tmp/out.wav
EOF2
sqlite3 "$store" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);
    INSERT INTO prefs VALUES('NextWaveIndex', 'int', 7), ('SelectedWaveIndex', 'int', 7);"
# The kill count ten times a second; the n-th line is at n / 10 s.
{
    echo "0.05 call Music AudioSource.Stop"
    for ((i = 1; i <= seconds * 10; i++)); do
        printf '%d.%d print @QV_WaveManager QV_WaveManager.killedEnemies\n' $((i / 10)) $((i % 10))
    done
} > "$tmp/script.txt"

ALSOFT_CONF="$tmp/alsoft.conf" ALSOFT_DRIVERS=wave timeout 180 xvfb-run -a -s "-screen 0 1024x768x24" \
    "$exe" --content "$content" --prefs "$store" --scene Farmland --autoplay --seed 1 --seconds $seconds \
    --width 640 --height 360 --script "$tmp/script.txt" > "$tmp/out.txt" || fail "the windowed run failed"
[[ -s $tmp/out.wav ]] || { echo "skipped: OpenAL wrote no wave file"; exit 77; }

kills=$(awk '/killedEnemies/ { n++; if ($NF + 0 > last) print n / 10; last = $NF + 0 }' "$tmp/out.txt")
[[ -n $kills ]] || fail "no zombie was killed in ${seconds} s: nothing to listen for"

# 50 ms windows of the samples after the header's "data" tag: start time, RMS, peak.
data=$(grep -obUa data "$tmp/out.wav" | head -1 | cut -d: -f1)
od -An -v -t d2 -j $((data + 8)) "$tmp/out.wav" | awk '
    { for (i = 1; i <= NF; i++) { v = $i; s += v * v; if (v < 0) v = -v; if (v > p) p = v
        if (++c == 1102) { printf "%.2f %d %d\n", w * 0.05, sqrt(s / c), p; w++; s = p = c = 0 } } }' > "$tmp/windows.txt"

# The car drives from the end of the countdown (3 s, some slack for loading) to the end.
from=5
awk -v from=$from -v kills="$kills" -v cruise="$tmp/cruise.txt" -v loud="$tmp/loud.txt" '
    BEGIN { nk = split(kills, k, "\n") }
    $1 >= from {
        if ($3 < 100) { if (++quiet >= 20) { printf "FAIL: silent for a second at %.2f s\n", $1; exit 1 } }
        else quiet = 0
        near = 0
        for (i = 1; i <= nk; i++) if ($1 >= k[i] - 0.6 && $1 <= k[i] + 1.2) { near = 1; if ($2 > l[i]) l[i] = $2 }
        if (!near) print $2 > cruise
    }
    END { for (i = 1; i <= nk; i++) print k[i], l[i] + 0 > loud }' "$tmp/windows.txt" || exit 1

n=$(wc -l < "$tmp/cruise.txt")
((n >= 20)) || fail "no cruising to compare with"
median=$(sort -n "$tmp/cruise.txt" | sed -n "$((n / 2))p")
while read -r at rms; do
    echo "kill at $at s: loudest 50 ms RMS $rms, cruising median $median"
    # Kills in the countdown slack or too near the end to be heard out are not judged.
    if awk -v t="$at" -v f=$from -v e=$((seconds - 1)) 'BEGIN { exit !(t >= f && t <= e) }'; then
        ((rms * 10 >= median * 15)) || fail "a ramming kill is no louder than cruising"
    fi
done < "$tmp/loud.txt"
echo "ok"
