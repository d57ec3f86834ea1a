#!/usr/bin/env bash
# Builds build/korvane_<version>_amd64.deb (CPack's DEB generator, its
# dependencies from dpkg-shlibdeps). With --check it also checks the
# package as a person and Debian's tools would: installed into a scratch
# root, its programs run from there; the desktop entry, the AppStream
# metadata, the man pages and the completion are validated; lintian finds
# no error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --package
bash tests/deps_test.sh --step package  # its programs, now that they are here
jobs=$(nproc)
source scripts/corpus.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target korvane korvane-cli korvane_help \
      korvane_man korvane_changelog
version=$(sed -n 's/^project(Korvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=build/korvane_${version}_amd64.deb
rm -f "$deb"
(cd build && cpack -G DEB >/dev/null)
[ -f "$deb" ] || { echo "no $deb"; exit 1; }
echo "$deb"
[ "${1:-}" = "--check" ] || exit 0

echo "== the package, checked"
root=build/deb-root
rm -rf "$root"
dpkg-deb -x "$deb" "$root"
"$root/usr/bin/korvane-cli" --help >/dev/null
"$root/usr/bin/korvane-cli" --version
board=$(ls "$corpus"/*.pcb | head -n1)
[ "$("$root/usr/bin/korvane-cli" list "$board" | wc -l)" -gt 0 ] ||
  { echo "korvane-cli from the package lists nothing"; exit 1; }
# The window starts and stays up (its libraries are all there).
status=0
QT_QPA_PLATFORM=offscreen HOME=$(mktemp -d) timeout 3 "$root/usr/bin/korvane" || status=$?
[ "$status" -eq 124 ] || { echo "the packaged window ended with $status"; exit 1; }
for chm in help.chm help-en.chm; do
  [ -f "$root/usr/share/korvane/$chm" ] || { echo "no $chm"; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/org.korvane.Korvane.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.korvane.Korvane.metainfo.xml"
for page in korvane korvane-cli; do
  out=$(man -l "$root/usr/share/man/man1/$page.1.gz" 2>&1)
  echo "$out" | grep -q "^NAME" || { echo "man -l $page: $out"; exit 1; }
done
# The command line's page: a synopsis line for each command, and its exit
# statuses.
out=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/korvane-cli.1.gz" 2>&1)
for want in "^EXIT STATUS" "^       korvane-cli list BOARD" \
            "^       korvane-cli check FILE" "^       3 "; do
  echo "$out" | grep -q "$want" || { echo "korvane-cli(1) lacks '$want'"; exit 1; }
done
completes=$(bash -c "source '$root/usr/share/bash-completion/completions/korvane-cli'
  COMP_WORDS=(korvane-cli rename --desig); COMP_CWORD=2; _korvane_cli
  echo \"\${COMPREPLY[*]}\"")
[ "$completes" = "--designators-only" ] ||
  { echo "completion gives '$completes'"; exit 1; }
lintian --fail-on error --suppress-tags-from-file scripts/lintian-suppressed.txt "$deb"
echo "package checked: $deb"
