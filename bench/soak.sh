#!/usr/bin/env bash
# Soak: the bot plays from a fresh store for HOURS of game time (headless, fixed frame time) while
# the resident set size is sampled; prints the waves played and RSS at the start, the end and the
# peak. Not a test: memory is only reported.
#   bench/soak.sh [BUILD_DIR=build] [HOURS=3] [SEED=1]     (3 h of game time take about 3 minutes)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"; hours="${2:-3}"; seed="${3:-1}"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
seconds="$(python3 -c "print(int(float('$hours') * 3600))")"

"$build/crashwave" --headless --autoplay --prefs "$tmp/prefs.sqlite" --content "$build/content" \
    --seconds "$seconds" --seed "$seed" --log >"$tmp/out" 2>"$tmp/err" &
pid=$!
start=$SECONDS
: >"$tmp/rss"
while kill -0 "$pid" 2>/dev/null; do
    rss="$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)"
    [ -n "$rss" ] && echo "$((SECONDS - start)) $rss" >>"$tmp/rss"
    sleep 1
done
wait "$pid" || { tail -5 "$tmp/err"; echo "soak: the game failed"; exit 1; }

won="$(grep -c 'Finished Game With Success' "$tmp/out" || true)"
lost="$(grep -c 'Finished Game With Fail' "$tmp/out" || true)"
echo "soak: ${hours} h of game time (seed $seed) in $((SECONDS - start)) s: $won waves won, $lost lost"
# Growth shows as the difference between the sample a tenth into the run (levels loaded) and the last.
awk '{rss[NR] = $2; if ($2 > peak) peak = $2}
     END {w = int(NR / 10); if (w < 1) w = 1
          printf "soak: RSS at 10%% %.1f MB, at the end %.1f MB, peak %.1f MB (%d samples)\n",
          rss[w] / 1024, rss[NR] / 1024, peak / 1024, NR}' "$tmp/rss"
