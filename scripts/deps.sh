#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Korvane
# need, only those that are missing. Runs apt-get as root, or through sudo.
# With --windows, also what cross-building for Windows and running the
# result under wine take (scripts/windows.sh).
set -euo pipefail

packages=(
  g++ cmake make pkg-config              # the toolchain
  libgtest-dev libgmock-dev              # tests
  libbenchmark-dev                       # benchmarks
  libcli11-dev                           # korvane-cli's argument parser
  clang libclang-rt-14-dev               # fuzz targets (libFuzzer)
  qt6-base-dev                           # the window (Widgets, Test)
  qt6-translations-l10n                  # Qt's own texts in Russian
  fonts-liberation2 fonts-dejavu-core    # a sans face with Cyrillic
  fp-utils                               # chmcmd, which compiles the help
  help2man gzip                          # korvane-cli's man page
  xvfb xauth xdotool x11-utils           # the window under a virtual X server
  imagemagick                            # its screenshots (import)
)
if [ "${1:-}" = "--package" ]; then
  packages+=(
    dpkg-dev                             # dpkg-shlibdeps, for the package
    lintian desktop-file-utils appstream man-db  # checking it
  )
fi
if [ "${1:-}" = "--windows" ]; then
  packages+=(
    g++-mingw-w64-x86-64-posix           # the cross compiler, std::thread
    binutils-mingw-w64-x86-64            # windres: resources, read back
    googletest                           # GoogleTest's sources, to cross-build
    wine wine64                          # running the .exe files here
    qt6-base-dev-tools                   # moc and rcc for the static Qt
    cmark-gfm                            # the README as HTML in the zip
    wixl msitools                        # the .msi: built, and read back
    bsdutils                             # script: a terminal for wine's console
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
