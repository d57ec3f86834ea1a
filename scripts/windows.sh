#!/usr/bin/env bash
# Cross-builds korvane-cli and the core's and the command line's tests for
# 64-bit Windows into build-win/, runs the tests under wine, checks that the
# .exe lists and renames every corpus file to the same bytes as the Linux
# build, and packs build-win/korvane-cli-windows-x64.zip. Wine's prefix
# lives in build-win/ too: nothing is kept outside the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --windows
jobs=$(nproc)
corpus=${KORVANE_CORPUS_DIR:-$(cd .. && pwd)/shared/corpus}

cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DKORVANE_WERROR=ON -DKORVANE_UI=OFF \
      -DKORVANE_BENCH=OFF -DKORVANE_CORPUS_DIR="$corpus" >/dev/null
cmake --build build-win -j"$jobs" --target korvane-cli core_tests cli_tests

export WINEPREFIX="$PWD/build-win/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
win() { wine "$@"; }
# A new prefix is set up once, quietly (its 32-bit helpers are absent here).
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1 || true
echo "== Windows tests under wine"
win build-win/bin/core_tests.exe --gtest_brief=1
win build-win/bin/cli_tests.exe --gtest_brief=1

echo "== the corpus, listed and renamed by the .exe and by the Linux build"
# The Linux program of the normal build, or one built for the comparison.
linux=build/bin/korvane-cli
if [ ! -x "$linux" ]; then
  cmake -S . -B build-win/host -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_UI=OFF \
        -DKORVANE_TESTS=OFF -DKORVANE_BENCH=OFF >/dev/null
  cmake --build build-win/host -j"$jobs" --target korvane-cli >/dev/null
  linux=build-win/host/bin/korvane-cli
fi
work=build-win/corpus-check
rm -rf "$work"
mkdir -p "$work"
printf 'R1=R2\r\nR2=R1\r\nC1=C9\r\nD1=D2\r\nX1=X6\r\n' >"$work/pairs.txt"
files=0 differ=0
while IFS= read -r -d '' f; do
  name=$(basename "$f")
  files=$((files + 1))
  "$linux" list "$f" --repl "$work/pairs.txt" >"$work/linux.list"
  win build-win/bin/korvane-cli.exe list "$f" --repl "$work/pairs.txt" >"$work/win.list"
  "$linux" rename "$f" --repl "$work/pairs.txt" -o "$work/linux-$name" >/dev/null
  win build-win/bin/korvane-cli.exe rename "$f" --repl "$work/pairs.txt" -o "$work/win-$name" >/dev/null
  for kind in list rename; do
    case $kind in
      list) a="$work/linux.list" b="$work/win.list" ;;
      rename) a="$work/linux-$name" b="$work/win-$name" ;;
    esac
    if ! cmp -s "$a" "$b"; then
      echo "differs: $kind $f"
      differ=$((differ + 1))
    fi
  done
done < <(find "$corpus" -maxdepth 2 -type f \( -iname '*.pcb' -o -iname '*.sch' \) -print0 | sort -z)
[ "$files" -gt 0 ] || { echo "no corpus files in $corpus"; exit 1; }
echo "$files corpus files: $((files * 2 - differ)) passed, $differ failed"
[ "$differ" -eq 0 ]

echo "== packing"
pack=build-win/pack
rm -rf "$pack"
mkdir -p "$pack"
cp build-win/bin/korvane-cli.exe README.md LICENSE "$pack"/
(cd "$pack" && cmake -E tar cf ../korvane-cli-windows-x64.zip --format=zip \
   korvane-cli.exe README.md LICENSE)
echo "build-win/korvane-cli-windows-x64.zip"
