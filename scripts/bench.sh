#!/usr/bin/env bash
# Builds the benchmarks, builds the full-size archive once (vekdbbuild
# --scale --seed 7, into build/bench-data), then runs every benchmark:
# the paired cases print one line each,
#   products crop-Melo: app 84.2 ms, best 71.0 ms, ratio 1.19, rows 3423, first screen 40.1 ms
# then the peak memory of the client with the largest list, from a run of
# that case alone,
#   peak memory mrl node-Ortaggi: 310 MB
# and the start-up of the client on that archive is measured under Xvfb.
# VEK_BENCH_CASE=<name> runs one case; VEK_BENCH_REPETITIONS=<n> sets the
# runs of each side; VEK_BENCH_STARTUP=0 skips the start-up measurement.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEK_BUILD_BENCH=ON >/dev/null
cmake --build build --parallel "$(nproc)"

data=build/bench-data
archive=$data/rodavu_scale.db
mkdir -p "$data"
# Rebuilt when the builder or the demo sources are newer than the archive.
if [ ! -f "$archive" ] || [ -n "$(find build/bin/vekdbbuild db/demo db/schema.sql -newer "$archive" -print -quit)" ]; then
  echo "Building the full-size archive (about half a minute)..."
  build/bin/vekdbbuild --quiet --scale --seed 7 --schema db/schema.sql --sources db/demo \
    --config build/bin/vekinstall.conf --out "$archive"
fi

export VEK_BENCH_ARCHIVE=$top/$archive
status=0
for program in build/bin/bench_*; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  case "$name" in
    # Google Benchmark programs: their own table.
    bench_GridSort) "$program" --benchmark_min_time=0.2 || status=1 ;;
    # A tool, not a benchmark.
    bench_SqlTiming) ;;
    *) "$program" || status=1 ;;
  esac
done

# The largest list alone, so that the peak is its own and no other case's.
if [ -z "${VEK_BENCH_CASE:-}" ] || [ "${VEK_BENCH_CASE}" = node-Ortaggi ]; then
  VEK_BENCH_CASE=node-Ortaggi VEK_BENCH_REPETITIONS=1 VEK_BENCH_PEAK_MEMORY=1 \
    build/bin/bench_MrlListBench | grep '^peak memory' || status=1
fi

if [ "${VEK_BENCH_STARTUP:-1}" != 0 ]; then
  scripts/startup-time.sh "$archive" 7 || status=1
  scripts/startup-time.sh build/bin/rodavu.db 7 || status=1
fi
exit $status
