#!/usr/bin/env bash
# The engine's share above Bullet's step in the shipped-content horde, two builds interleaved (this
# machine's speed drifts): per round each build's BM_LevelFrameHorde* runs, then a table of the
# medians over the rounds of engine_share_broadphase_as_bullet_pct (the pre-step sync counted, its
# broadphase box updates as Bullet's), engine_share_with_presync_pct and the frame, and the frame per
# zombie at constant density, 2000 over 200. Not a test.
#   bench/share-table.sh BASE_BENCH_HORDE [BRANCH_BENCH_HORDE=build/bench_horde] [ROUNDS=3]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
base="$1"; branch="${2:-$root/build/bench_horde}"; rounds="${3:-3}"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
for r in $(seq 1 "$rounds"); do
    echo "round $r load=$(cut -d' ' -f1 /proc/loadavg)"
    "$base" --benchmark_filter=BM_LevelFrameHorde --benchmark_format=json >"$tmp/base.$r.json" 2>/dev/null
    "$branch" --benchmark_filter=BM_LevelFrameHorde --benchmark_format=json >"$tmp/branch.$r.json" 2>/dev/null
done
python3 - "$tmp" "$rounds" <<'EOF'
import json, statistics, sys
tmp, rounds = sys.argv[1], int(sys.argv[2])
rows = {}
for side in ("base", "branch"):
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{tmp}/{side}.{r}.json"))["benchmarks"]:
            rows.setdefault(b["name"].replace("/iterations:150", ""), {}).setdefault(side, []).append(b)
print(f"{'benchmark':42} {'side':6} {'share bp as Bullet %':>20} {'with pre-sync %':>16} {'frame ms':>9}")
for name, sides in rows.items():
    for side in ("base", "branch"):
        bs = sides[side]
        med = lambda k: statistics.median(b[k] for b in bs)
        print(f"{name:42} {side:6} {med('engine_share_broadphase_as_bullet_pct'):20.1f} "
              f"{med('engine_share_with_presync_pct'):16.1f} {med('median_ms'):9.2f}")
density = {n.rsplit("/", 1)[1]: s for n, s in rows.items() if n.startswith("BM_LevelFrameHordeConstantDensity/")}
if "200" in density and "2000" in density:
    per = lambda n, side: statistics.median(b["median_us_per_zombie"] for b in density[n][side])
    print("frame per zombie at constant density, 2000 over 200: " +
          ", ".join(f"{side} {per('2000', side):.3f}/{per('200', side):.3f} us = {per('2000', side) / per('200', side):.2f}"
                    for side in ("base", "branch")))
EOF
