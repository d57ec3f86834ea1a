#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in build-fuzz/ and runs each for SECONDS
# (default 60), starting from the saved findings and the real boards of
# ../shared/corpus/. A crash leaves its input in build-fuzz/findings/; copy it
# into tests/fuzz/regressions/<target>/ once it is fixed. The runs use the
# seed KORVANE_FUZZ_SEED (1), so a run is repeatable; set it to 0 for a new
# random seed each time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
source scripts/corpus.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_FUZZ=ON \
  -DKORVANE_SANITIZE=ON -DKORVANE_UI=OFF -DKORVANE_TESTS=OFF -DKORVANE_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_rename fuzz_reader fuzz_replfile fuzz_settings \
  fuzz_design fuzz_syncpair
mkdir -p build-fuzz/findings
for target in rename reader replfile settings design syncpair; do
  work=build-fuzz/corpus-$target
  mkdir -p "$work"
  cp -n tests/fuzz/regressions/$target/* "$work"/ 2>/dev/null || true
  [ -d "$corpus" ] && find "$corpus" -maxdepth 2 -type f \( -iname '*.pcb' -o -iname '*.sch' \) -exec cp -n {} "$work"/ \;
  # sync's two files: each board and a schematic of the corpus, split by
  # a 0xFF byte as the check reads them.
  if [ "$target" = syncpair ] && [ -d "$corpus/sch" ]; then
    for s in "$corpus"/sch/*.[sS][cC][hH]; do
      b=$corpus/$(basename "${s%.*}").pcb
      for board in "$b" "$corpus"/turbofmpro__TurboFMpro.pcb; do
        [ -f "$board" ] || continue
        seed=$work/pair-$(basename "$board")-$(basename "$s")
        [ -e "$seed" ] || { cat "$board"; printf '\377'; cat "$s"; } >"$seed"
      done
    done
  fi
  case $target in
    rename) maxlen=4096 ;;
    reader | design) maxlen=65536 ;;
    syncpair) maxlen=1048576 ;;
    *) maxlen=16384 ;;
  esac
  echo "== fuzz_$target for ${seconds}s"
  build-fuzz/bin/fuzz_$target "$work" -max_total_time="$seconds" -max_len=$maxlen \
    -seed="${KORVANE_FUZZ_SEED:-1}" \
    -artifact_prefix=build-fuzz/findings/$target- -print_final_stats=1 2>&1 | tail -n 12
done
