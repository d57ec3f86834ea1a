#!/usr/bin/env bash
# Builds the benchmarks and runs them as the README's tables give them: the
# command line as whole processes beside dd and wc -l of the same board
# (alternating, medians, ratios of one run), its peak memory, the run's
# steps in process, and the window's actions on the 20,000-part board.
#   bash scripts/bench.sh [FILTER]   (a Google Benchmark regex; all by default)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target korvane_bench korvane_window_bench korvane-cli \
  -j"$(nproc)"
echo "cores: $(nproc); $(date -u +%F)"
filter=${1:-.}
build/bin/korvane_bench --benchmark_filter="$filter"
QT_QPA_PLATFORM=offscreen build/bin/korvane_window_bench \
  --benchmark_filter="$filter"
