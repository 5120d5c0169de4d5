#!/usr/bin/env bash
# Builds the bench preset, runs every benchmark program and writes the medians to
# bench/results/<machine>-<date>.csv (benchmark, median, unit, repetitions, cores), two rows per benchmark
# (wall and CPU time) and one per counter it reports. Extra arguments go to every program (e.g.
# --benchmark_filter=Save).
# HM_BENCH_REPETITIONS (default 5) sets the repetitions; HM_BENCH_MACHINE names the machine (default: the
# processor's model and the core count, such as "amd-epyc-15c").
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"

repetitions="${HM_BENCH_REPETITIONS:-5}"
cores="$(nproc)"
model="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- || true)"
machine="${HM_BENCH_MACHINE:-$(echo "${model:-unknown}" | tr 'A-Z' 'a-z' | sed -E 's/\((r|tm)\)//g; s/ cpu.*//; s/[^a-z0-9]+/-/g; s/^-+|-+$//g')-${cores}c}"
mkdir -p bench/results
out="bench/results/${machine}-$(date +%F).csv"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mapfile -t programs < <(find build/bench/bench -type f -name 'bench_*' -perm -u+x | sort)
[ ${#programs[@]} -gt 0 ] || { echo "bench.sh: no benchmark programs were built" >&2; exit 1; }
for program in "${programs[@]}"; do
  name="$(basename "$program")"
  echo "== $name"
  # Benchmarks that start the game run it off-screen; their own log lines are not wanted here.
  # Interleaved repetitions: benchmarks meant to be compared (bare Box2D and our layer) see the same
  # machine load rather than one taking a quiet minute and the other a busy one.
  SDL_VIDEODRIVER=offscreen "$program" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_out_format=json \
    --benchmark_out="$work/$name.json" "$@" > "$work/$name.txt" 2>&1 || {
    cat "$work/$name.txt" >&2
    echo "bench.sh: $name failed" >&2
    exit 1
  }
  grep -E '_median ' "$work/$name.txt" || true
done

python3 - "$work" "$out" "$cores" <<'PY'
import csv, glob, json, os, sys

work, out, cores = sys.argv[1], sys.argv[2], sys.argv[3]
skip = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
        "repetition_index", "threads", "aggregate_name", "aggregate_unit", "iterations", "real_time",
        "cpu_time", "time_unit", "error_occurred", "error_message", "label"}
rows = []
for path in sorted(glob.glob(os.path.join(work, "*.json"))):
    program = os.path.basename(path)[:-len(".json")]
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") != "aggregate" or b.get("aggregate_name") != "median":
            continue
        if b.get("error_occurred"):
            sys.exit("bench.sh: %s failed: %s" % (b["run_name"], b.get("error_message")))
        name = "%s/%s" % (program, b["run_name"])
        reps = b.get("repetitions", 1)
        rows.append([name, "%.6g" % b["real_time"], b["time_unit"], reps, cores])
        # On a shared machine the wall time also counts the time other work held the core.
        rows.append([name + ":cpu_time", "%.6g" % b["cpu_time"], b["time_unit"], reps, cores])
        for key, value in b.items():
            if key in skip or not isinstance(value, (int, float)):
                continue
            unit = "ms" if key.endswith("_ms") else "count"
            rows.append(["%s:%s" % (name, key), "%.6g" % value, unit, reps, cores])
with open(out, "w", newline="") as f:
    writer = csv.writer(f, lineterminator="\n")
    writer.writerow(["benchmark", "median", "unit", "repetitions", "cores"])
    writer.writerows(rows)
print("wrote %s (%d rows)" % (out, len(rows)))
PY
