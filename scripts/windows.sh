#!/usr/bin/env bash
# Cross-builds both programs (korvane.exe against the static Qt of
# ../shared/toolchains) and the tests of the core, the command line and the
# window for 64-bit Windows into build-win/, runs the tests under wine,
# checks that the .exe files list and rename every corpus file to the same
# bytes as the Linux build, the command line's and the window's way, starts
# the real window under wine on a virtual X display, and packs
# build-win/korvane-windows-x64.zip. Wine's prefix and the unpacked Qt live
# in build-win/ too: nothing is kept outside the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --windows
bash tests/deps_test.sh --step windows  # its programs, now that they are here
jobs=$(nproc)
source scripts/corpus.sh
toolchains=${KORVANE_TOOLCHAINS_DIR:-$(cd .. && pwd)/shared/toolchains}

# The static Qt, unpacked once per checkout (again only when the archive
# changes).
qt=$PWD/build-win/qt6-mingw64-static
archive=$toolchains/qt6-mingw64-static.tar.xz
mkdir -p build-win
if [ ! -f "$qt/.unpacked" ] || [ "$archive" -nt "$qt/.unpacked" ]; then
  echo "== unpacking $archive"
  rm -rf "$qt"
  tar xJf "$archive" -C build-win
  touch "$qt/.unpacked"
fi

cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DKORVANE_WERROR=ON -DKORVANE_UI=ON \
      -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
      -DKORVANE_CLI11_HEADERS=/usr/include/CLI \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      -DKORVANE_BENCH=OFF -DKORVANE_CORPUS_DIR="$corpus" >/dev/null
cmake --build build-win -j"$jobs" --target korvane-cli korvane core_tests \
      texts_tests cli_tests ui_tests korvane_help console_code_page

echo "== the programs' resources: version information and manifest"
# What Explorer's properties show, and what Windows is told of each program
# (the versions it was built for, per-monitor DPI awareness, the common
# controls 6), read back from the .exe files.
for exe in korvane korvane-cli; do
  resources=$(x86_64-w64-mingw32-windres -i "build-win/bin/$exe.exe" -O rc)
  for want in "VALUE \"OriginalFilename\", \"$exe.exe\"" \
              "VALUE \"ProductVersion\", \"$(sed -n 's/^project(Korvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)\"" \
              RT_MANIFEST PerMonitorV2 Microsoft.Windows.Common-Controls \
              8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a asInvoker; do
    grep -qF -- "$want" <<<"$resources" || { echo "$exe.exe lacks $want"; exit 1; }
  done
  echo "$exe.exe: version information and manifest"
done

export WINEPREFIX="$PWD/build-win/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
win() { wine "$@"; }
# A new prefix is set up once, quietly (its 32-bit helpers are absent here).
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1 || true
echo "== Windows tests under wine"
win build-win/bin/core_tests.exe --gtest_brief=1
win build-win/bin/texts_tests.exe --gtest_brief=1
# The command line's tests expect English, the language of LC_ALL=C.UTF-8.
LC_ALL=C.UTF-8 win build-win/bin/cli_tests.exe --gtest_brief=1
# The window's tests on Qt's Windows platform, with wine's fonts and
# windows, on a virtual X display; wine's session, started above without a
# display, makes way for one with it. QtTest's report to standard output is
# lost under wine, so each test object writes its own file.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
rm -f build-win/ui_tests.*.txt
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" wine build-win/bin/ui_tests.exe \
  -o "build-win/ui_tests.txt,txt" >/dev/null 2>&1 || status=$?
cat build-win/ui_tests.*.txt
[ "$status" -eq 0 ] || { echo "ui_tests.exe failed"; exit 1; }
# That session's display is gone with xvfb-run: it ends here, and one
# session, kept up until the real window's, serves the hundreds of short
# runs below (a server that ends between two of them can drop the next
# one's connection: "recvmsg: Connection reset by peer").
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p

echo "== the corpus, listed and renamed by the .exe and by the Linux build"
# The Linux programs of the normal build, or ones built for the comparison.
linux=build/bin/korvane-cli
linux_ui=build/bin/ui_tests
if [ ! -x "$linux" ] || [ ! -x "$linux_ui" ]; then
  cmake -S . -B build-win/host -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKORVANE_BENCH=OFF -DKORVANE_CORPUS_DIR="$corpus" >/dev/null
  cmake --build build-win/host -j"$jobs" --target korvane-cli ui_tests >/dev/null
  linux=build-win/host/bin/korvane-cli
  linux_ui=build-win/host/bin/ui_tests
fi
work=build-win/corpus-check
rm -rf "$work"
mkdir -p "$work"
printf 'R1=R2\r\nR2=R1\r\nC1=C9\r\nD1=D2\r\nX1=X6\r\n' >"$work/pairs.txt"
files=0 results=0 differ=0
while IFS= read -r -d '' f; do
  name=$(basename "$f")
  files=$((files + 1))
  "$linux" list "$f" --repl "$work/pairs.txt" >"$work/linux.list"
  win build-win/bin/korvane-cli.exe list "$f" --repl "$work/pairs.txt" >"$work/win.list"
  # The list makes duplicates and renames nets too: both runs, allowed.
  for run in all designators lettering; do
    case $run in
      all) how=(--places all) ;;
      designators) how=(--designators-only) ;;
      lettering) how=(--with-lettering) ;;
    esac
    # Status 3: no pair names a component of this file, so nothing is
    # written, which both must agree on.
    "$linux" rename "$f" --repl "$work/pairs.txt" -o "$work/linux-$run-$name" \
      "${how[@]}" --allow-duplicates 2>/dev/null >/dev/null || [ $? -eq 3 ]
    win build-win/bin/korvane-cli.exe rename "$f" --repl "$work/pairs.txt" \
      -o "$work/win-$run-$name" "${how[@]}" --allow-duplicates 2>/dev/null >/dev/null ||
      [ $? -eq 3 ]
  done
  # Renumbering a board: its list and its picture, in two orders.
  kinds=(list all designators lettering)
  case ${name,,} in
    *.pcb)
      for by in rows number; do
        rm -f "$work"/{linux,win}-$by.{txt,svg}
        "$linux" renumber "$f" --by "$by" -o "$work/linux-$by.txt" \
          --plot "$work/linux-$by.svg" 2>/dev/null
        win build-win/bin/korvane-cli.exe renumber "$f" --by "$by" \
          -o "$work/win-$by.txt" --plot "$work/win-$by.svg" 2>/dev/null
        kinds+=("$by.txt" "$by.svg")
      done
      ;;
  esac
  results=$((results + ${#kinds[@]}))
  for kind in "${kinds[@]}"; do
    case $kind in
      list) a="$work/linux.list" b="$work/win.list" ;;
      *.txt | *.svg) a="$work/linux-$kind" b="$work/win-$kind" ;;
      *) a="$work/linux-$kind-$name" b="$work/win-$kind-$name" ;;
    esac
    # A board with nothing to renumber gives no files on either side.
    [ -e "$a" ] || [ -e "$b" ] || continue
    if ! cmp -s "$a" "$b"; then
      echo "differs: $kind $f"
      differ=$((differ + 1))
    fi
  done
done < <(find "$corpus" -maxdepth 2 -type f \( -iname '*.pcb' -o -iname '*.sch' \) -print0 | sort -z)
[ "$files" -gt 0 ] || { echo "no corpus files in $corpus"; exit 1; }
echo "$files corpus files, $results results: $((results - differ)) passed, $differ failed"
[ "$differ" -eq 0 ]

echo "== the command line's language: the user's interface language under wine"
# Wine gives its programs the interface language of the locale it starts
# under; the .exe must speak it as the Linux build speaks LANG's, byte for
# byte, statuses too.
lang=build-win/language-check
rm -rf "$lang"
mkdir -p "$lang"
cp "$corpus/Carnivore2__carnivore2.pcb" "$lang/c.pcb"
printf 'C1=C91\r\nC30=C2\r\nnot a pair\r\n' >"$lang/l.txt"
linux_abs=$PWD/$linux exe=$PWD/build-win/bin/korvane-cli.exe
for pair in "C.UTF-8 C" "ru_RU.UTF-8 ru_RU.UTF-8"; do
  read -r wine_locale linux_lang <<<"$pair"
  n=0
  for args in "" "list" "check c.pcb --repl l.txt" "rename c.pcb --repl l.txt" \
              "rename c.pcb --repl l.txt --places nets,bogus" "rename --help"; do
    n=$((n + 1))
    st=0
    # shellcheck disable=SC2086  # the words of each command line
    (cd "$lang" && LC_ALL=$wine_locale wine "$exe" $args) >"$lang/win.$n" \
      2>"$lang/win.$n.err" || st=$?
    echo "status $st" >>"$lang/win.$n"
    st=0
    # shellcheck disable=SC2086
    (cd "$lang" && env -u LC_ALL -u LC_MESSAGES LANG="$linux_lang" "$linux_abs" $args) \
      >"$lang/linux.$n" 2>"$lang/linux.$n.err" || st=$?
    echo "status $st" >>"$lang/linux.$n"
    for out in "" .err; do
      cmp -s "$lang/win.$n$out" "$lang/linux.$n$out" || {
        echo "differs under $wine_locale: korvane-cli $args"
        diff "$lang/linux.$n$out" "$lang/win.$n$out" | head -20
        exit 1
      }
    done
  done
  russian=no
  ! grep -q 'Запуск' "$lang/win.1.err" || russian=yes
  [ "$russian" = "$([ "$linux_lang" = C ] && echo no || echo yes)" ] ||
    { echo "the .exe spoke the wrong language under $wine_locale"; exit 1; }
  echo "$n command lines under $wine_locale: the .exe says what Linux says"
done

echo "== the corpus through the window, by the .exe and by the Linux build"
# Choose each file through the dialog seam, Insert all, run: once every
# occurrence, once designators only, once designators and lettering.
rm -rf "$work/window-linux" "$work/window-win"
mkdir -p "$work/window-linux" "$work/window-win"
QT_QPA_PLATFORM=offscreen "$linux_ui" --corpus "$work/window-linux" 2>/dev/null
win build-win/bin/ui_tests.exe -platform offscreen --corpus "$work/window-win"
results=0 differ=0
for a in "$work"/window-linux/*; do
  results=$((results + 1))
  b="$work/window-win/$(basename "$a")"
  cmp -s "$a" "$b" || { echo "differs: $(basename "$a")"; differ=$((differ + 1)); }
done
[ "$results" -gt 0 ] || { echo "the window wrote nothing"; exit 1; }
echo "$results window results: $((results - differ)) passed, $differ failed"
[ "$differ" -eq 0 ]

echo "== the real window under wine on a virtual X display"
# Wine's session, started above without a display, would keep the window
# off the X server: a new one starts with the virtual display's.
# So does each script's: the session of the one before is tied to a display
# gone with it, and a window asked of it never shows.
fresh_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  "$@"
}
fresh_wine bash tests/ui/window_test.sh build-win/bin/korvane.exe build-win/korvane-under-wine.png \
  build-win/korvane-under-wine-enlarged.png
fresh_wine bash tests/ui/hands_test.sh build-win/bin/korvane.exe
fresh_wine bash tests/ui/design_test.sh build-win/bin/korvane.exe "$linux" "$corpus" \
  build-win/design-under-wine.png build-win/design-sync-under-wine.png
for board in Carnivore2__carnivore2 A600_8mb_2008__a600_8mb_2008 turbofmpro__TurboFMpro; do
  fresh_wine bash tests/ui/renumber_shot.sh build-win/bin/korvane.exe "$corpus/$board.pcb" \
    "build-win/renumber-under-wine-$board.png"
done

echo "== packing"
# One folder, Korvane-VERSION, with both programs, the help, the README as
# Markdown and as HTML made from it, and the licences.
version=$(sed -n 's/^project(Korvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
folder=Korvane-$version
pack=build-win/pack
rm -rf "$pack" build-win/korvane-windows-x64.zip
mkdir -p "$pack/$folder"
cp build-win/bin/korvane.exe build-win/bin/korvane-cli.exe build-win/bin/help.chm build-win/bin/help-en.chm \
   README.md LICENSE res/LGPL-Qt.txt "$pack/$folder"/
cp /usr/share/common-licenses/LGPL-3 "$pack/$folder/LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$pack/$folder/GPL-3.txt"
{
  printf '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
  printf '<title>Korvane %s</title>\n</head>\n<body>\n' "$version"
  cmark-gfm --extension table --extension autolink --to html README.md
  printf '</body>\n</html>\n'
} >"$pack/$folder/README.html"
(cd "$pack" && cmake -E tar cf ../korvane-windows-x64.zip --format=zip "$folder")
echo "build-win/korvane-windows-x64.zip: $folder/ with $(ls "$pack/$folder" | tr '\n' ' ')"

echo "== the installer"
# The zip's files in an .msi (wixl, from dist/korvane.wxs), and an older
# version of it to install this one over; then installed, run, upgraded
# and uninstalled under wine in a prefix of its own.
msi=korvane-$version-x64.msi
cp res/korvane.ico "$pack/korvane.ico"
# The product code of a version and the files it installs: the same for the
# same package, another for any file changed, so that a rebuilt package of
# one version takes the installed one's place.
product_code() {
  local h
  h=$( { printf 'Korvane %s x64\n' "$1"
         (cd "$pack/$2" && find . -type f -print0 | sort -z | xargs -0 md5sum); } |
       md5sum | tr a-f A-F)
  echo "${h:0:8}-${h:8:4}-${h:12:4}-${h:16:4}-${h:20:12}"
}
# The version just above one, where the range of what it upgrades ends.
upgrade_below() {
  local major minor build
  IFS=. read -r major minor build <<<"$1"
  echo "$major.${minor:-0}.$(( ${build:-0} + 1 ))"
}
# The installer's dialogs (wixl writes none): the tables of dist/msi-ui.
# Repair and remove, when this build is installed, are asked before costing
# and set REINSTALL or REMOVE as msiexec's command line would; the welcome
# with its folder comes after costing, then the progress, and the end
# (done, stopped, failed). Their words are properties (dist/msi-ui/Texts.txt)
# set first, to their Russian where the user's language is Russian
# (KORVANE_LANG=ru, or the user's language Russian and KORVANE_LANG not en),
# else to their English; the database's code page is Windows-1251.
with_dialogs() {  # MSI
  local table idt=$pack/idt
  rm -rf "$idt" && mkdir -p "$idt"
  printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$idt/_ForceCodepage.idt"
  msibuild "$1" -i "$idt/_ForceCodepage.idt"
  for table in dist/msi-ui/*.idt; do msibuild "$1" -i "$table"; done
  for table in Property CustomAction InstallUISequence InstallExecuteSequence; do
    msiinfo export "$1" "$table" >"$idt/$table.idt"
  done
  printf 'DefaultUIFont\tKorvaneText\r\n' >>"$idt/Property.idt"
  printf '%s\t%s\t%s\r\n' WelcomeDlg 'NOT Installed' 1297 MaintenanceDlg Installed 799 \
    ProgressDlg '' 1299 ExitDlg '' -1 UserExitDlg '' -2 FatalErrorDlg '' -3 \
    >>"$idt/InstallUISequence.idt"
  # Set before the launch conditions (100), whose refusal is worded too.
  local when_russian='%KORVANE_LANG~="ru" OR (NOT %KORVANE_LANG~="en" AND (UserLanguageID=1049 OR UserLanguageID=2073))'
  local at=30 name english russian
  while IFS=$'\t' read -r name english russian; do
    case $name in '#'* | '') continue ;; esac
    # Set by actions, which format their value ([ProductVersion]); the
    # property table's value is taken as it stands.
    printf 'En_%s\t51\t%s\t%s\t\r\nRu_%s\t51\t%s\t%s\t\r\n' \
      "$name" "$name" "$english" "$name" "$name" "$russian" >>"$idt/CustomAction.idt"
    for table in InstallUISequence InstallExecuteSequence; do
      printf 'En_%s\tNOT (%s)\t%s\r\nRu_%s\t%s\t%s\r\n' "$name" "$when_russian" "$at" \
        "$name" "$when_russian" "$at" >>"$idt/$table.idt"
    done
    at=$((at + 1))
  done <dist/msi-ui/Texts.txt
  for table in Property CustomAction InstallUISequence InstallExecuteSequence; do
    msibuild "$1" -i "$idt/$table.idt"
  done
}
package() {  # VERSION FOLDER OUT
  local code
  code=$(product_code "$1" "$2")
  (cd "$pack" && wixl -a x64 -D Version="$1" -D UpgradeBelow="$(upgrade_below "$1")" \
     -D ProductCode="$code" -D SourceDir="$2" -D SizeKb="$(du -sk "$2" | cut -f1)" \
     -D IconFile=korvane.ico -o "$3" ../../dist/korvane.wxs)
  with_dialogs "$pack/$3"
}
package "$version" "$folder" "../$msi"
package 0.9 "$folder" older.msi
# The same version rebuilt with a file changed, as a tester's next build.
rm -rf "$pack/rebuilt" && mkdir -p "$pack/rebuilt"
cp -r "$pack/$folder" "$pack/rebuilt/"
echo "rebuilt" >>"$pack/rebuilt/$folder/README.md"
package "$version" "rebuilt/$folder" rebuilt.msi
bash tests/windows/msi_test.sh "build-win/$msi" "$pack/older.msi" "$version" \
  "$linux" "$corpus/turbofmpro__TurboFMpro.pcb" build-win/bin/console_code_page.exe \
  "$pack/rebuilt.msi"
echo "build-win/$msi: $(stat -c %s "build-win/$msi") bytes"
