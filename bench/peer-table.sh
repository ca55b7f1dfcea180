#!/usr/bin/env bash
# The horde side by side with the Godot 3.2 peer (../shared/peers/godot3-horde): per round, for each
# zombie count, our BM_PeerHorde and then the peer's release runtime, interleaved because this
# machine's speed drifts. Prints each pair and a table of medians over the rounds. Not a test.
#   bench/peer-table.sh [BUILD_DIR=build] [ROUNDS=5] ["400 1000 2000"] [THREADS=0 (physics default)]
# Needs `apt-get install -y godot3 godot3-runner xvfb` (a measuring tool, not a dependency).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"; rounds="${2:-5}"; counts="${3:-400 1000 2000}"; threads="${4:-0}"
peer_src="${PEER:-$root/../shared/peers/godot3-horde}"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
cp -r "$peer_src" "$tmp/peer"
# Godot writes its settings and shader caches under HOME: keep them out of the user's.
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share" XDG_CONFIG_HOME="$tmp/home/.config" \
    XDG_CACHE_HOME="$tmp/home/.cache" MESA_SHADER_CACHE_DISABLE=true
mkdir -p "$HOME"
raw="$tmp/raw"
for r in $(seq 1 "$rounds"); do
    echo "round $r load=$(cut -d' ' -f1 /proc/loadavg)"
    for n in $counts; do
        ours=$("$build/bench_horde" --benchmark_filter="BM_PeerHorde/$n/$threads/" --benchmark_format=json 2>/dev/null |
            python3 -c 'import json, sys; d = json.load(sys.stdin)["benchmarks"][0]
print("%.3f %.3f %.3f %d %d" % (d["median_ms"], d["p90_ms"], d["bullet_ms"], d["attacks"], d["threads"]))')
        godot=$(cd "$tmp" && xvfb-run -a -s "-screen 0 640x480x24" godot3-runner --path "$tmp/peer" --fixed-fps 60 \
            --disable-render-loop --audio-driver Dummy --video-driver GLES2 -- --zombies="$n" --variant=manager 2>&1 |
            grep '^RESULT' | sed -E 's/.*total_med=([0-9.]+) total_p90=([0-9.]+).*/\1 \2/')
        echo "$n $ours $godot" | tee -a "$raw" | awk '{printf "  N=%s ours %s / %s ms (Bullet %s, threads %s) Godot %s / %s ms ratio %.2f\n", $1, $2, $3, $4, $6, $7, $8, $2 / $7}'
    done
done
echo "N | ours median / p90 (ms) | Godot median / p90 (ms) | ours / Godot (median of the rounds' ratios)"
python3 - "$raw" <<'PY'
import statistics as s, sys
rows = [l.split() for l in open(sys.argv[1])]
for n in dict.fromkeys(r[0] for r in rows):
    rs = [r for r in rows if r[0] == n]
    med = lambda i: s.median(float(r[i]) for r in rs)
    ratios = [float(r[1]) / float(r[6]) for r in rs]
    print("%s | %.3f / %.3f | %.3f / %.3f | %.2f (%s)" % (n, med(1), med(2), med(6), med(7), s.median(ratios),
                                                      " ".join("%.2f" % x for x in ratios)))
PY
