#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and
# runs every test; then builds the tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-asan/) and runs them there too; then
# cross-builds for Windows and runs those tests under wine (windows.sh);
# then builds the Debian package and checks it (package.sh --check); then
# runs each fuzz target for KORVANE_FUZZ_SECONDS (60) seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKORVANE_WERROR=ON -DKORVANE_SANITIZE=ON \
      -DKORVANE_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs")

bash scripts/windows.sh

bash scripts/package.sh --check

bash scripts/fuzz.sh "${KORVANE_FUZZ_SECONDS:-60}"
