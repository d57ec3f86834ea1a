#!/usr/bin/env bash
# The Windows installer under wine, in a prefix of its own: an older
# version installed, then this one over it, then this one again (one copy
# each time); the files under Program Files, the Start-menu entry, the
# uninstall entry and the "Open with" registration; the installed
# korvane-cli.exe renames a corpus board to the Linux build's bytes and
# leaves the console's code page as it found it; the installed window
# keeps its settings in the user's profile, not beside itself; uninstalled,
# nothing of ours is left but the user's settings.
# A package of the same version rebuilt with a changed file then takes the
# installed one's place; installed, removed and stopped by the keys a person
# presses in the installer's own dialogs.
#   msi_test.sh MSI OLDER_MSI VERSION LINUX_CLI BOARD CODE_PAGE_EXE REBUILT_MSI
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$@"
fi
msi=$(realpath "$2") older=$(realpath "$3") version=$4 linux=$(realpath "$5") board=$6
codepage=$(realpath "$7") rebuilt=$(realpath "$8")
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
# Wine's menu builder would copy the Start-menu entry into this machine's
# own menus: off, so that nothing is left outside the prefix.
export WINEPREFIX=$work/wine WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
touch "$work/started"
wineboot --init >/dev/null 2>&1 || true
wineserver -w
fail() { echo "installer: $*"; exit 1; }
install() { wine msiexec "$@" /qn; wineserver -w; }
reg_has() { wine reg query "$@" >/dev/null 2>&1; }
programs=$WINEPREFIX/drive_c/Program\ Files/Korvane
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
copies() {
  wine reg query "$uninstall" /s 2>/dev/null | tr -d '\r' |
    awk '/DisplayName +REG_SZ +Korvane$/{n++} END{print n+0}'
}

install /i "$older"
[ "$(copies)" = 1 ] || fail "the older version is not installed once"
install /i "$msi"
[ "$(copies)" = 1 ] || fail "$(copies) copies after installing $version over an older one"
install /i "$msi"
[ "$(copies)" = 1 ] || fail "$(copies) copies after installing $version twice"
version_shown=$(wine reg query "$uninstall" /s 2>/dev/null | tr -d '\r' |
  grep -A20 'DisplayName    REG_SZ    Korvane$' | awk '/DisplayVersion/{print $3; exit}')
[ "$version_shown" = "$version" ] || fail "the uninstall entry shows '$version_shown'"
msiinfo export "$msi" Property | grep -q '^ARPPRODUCTICON' ||
  fail "the uninstall entry has no icon"
# The entry names the folder, the help and the README, and the size (in KB;
# Windows computes EstimatedSize itself, which wine leaves at 0).
entry=$(wine reg query "$uninstall" /s 2>/dev/null | tr -d '\r' |
  grep -A40 'DisplayName    REG_SZ    Korvane$')
entry_value() { awk -v name="$1" '$1 == name && $2 == "REG_SZ" {$1 = $2 = ""; sub(/^ +/, ""); print; exit}' <<<"$entry"; }
[ "$(entry_value InstallLocation)" = 'C:\Program Files\Korvane\' ] ||
  fail "the uninstall entry's InstallLocation: '$(entry_value InstallLocation)'"
[ "$(entry_value HelpLink)" = 'C:\Program Files\Korvane\help.chm' ] ||
  fail "the uninstall entry's HelpLink: '$(entry_value HelpLink)'"
[ "$(entry_value URLInfoAbout)" = 'C:\Program Files\Korvane\README.html' ] ||
  fail "the uninstall entry's URLInfoAbout: '$(entry_value URLInfoAbout)'"
size=$(entry_value Size)
[[ $size =~ ^[0-9]+$ ]] && [ "$size" -gt 1000 ] ||
  fail "the uninstall entry's size: '$size' KB"

want="GPL-3.txt LGPL-3.txt LGPL-Qt.txt LICENSE README.html README.md help-en.chm help.chm korvane-cli.exe korvane.exe"
got=$(ls "$programs" | sort | tr '\n' ' ' | sed 's/ $//')
[ "$got" = "$want" ] || fail "Program Files\\Korvane holds: $got"
lnk=$(find "$WINEPREFIX/drive_c" -name 'Korvane.lnk' -path '*Start Menu/Programs*' | head -n1)
[ -n "$lnk" ] || fail "no Start-menu entry"
command=$(wine reg query 'HKLM\Software\Classes\Korvane.Board\shell\open\command' /ve 2>/dev/null | tr -d '\r')
case $command in
  *'"C:\Program Files\Korvane\korvane.exe" "%1"'*) ;;
  *) fail "Open with runs: $command" ;;
esac
reg_has 'HKLM\Software\Classes\.pcb\OpenWithProgids' /v Korvane.Board ||
  fail ".pcb boards are not offered Open with Korvane"
# .pcb's own default (P-CAD's, where it is installed) is not ours.
if wine reg query 'HKLM\Software\Classes\.pcb' /ve 2>/dev/null | grep -qi korvane; then
  fail "the installer took over .pcb's default program"
fi
reg_has 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\korvane-cli.exe' ||
  fail "korvane-cli.exe is not under App Paths"

# The installed command line: the Linux build's bytes.
cp "$board" "$work/b.pcb"
printf 'R1=R2\r\nR2=R1\r\n' >"$work/l.txt"
"$linux" rename "$work/b.pcb" --repl "$work/l.txt" --designators-only -o "$work/linux.pcb" >/dev/null 2>&1
(cd "$work" && wine "$programs/korvane-cli.exe" rename b.pcb --repl l.txt \
  --designators-only -o win.pcb >/dev/null 2>&1)
cmp -s "$work/linux.pcb" "$work/win.pcb" || fail "the installed korvane-cli.exe wrote other bytes"

# The console as it was found: a console of its own (a terminal for
# wine), code page 1251, read before and after the program.
cp "$codepage" "$work/cp.exe"
printf '@echo off\r\nchcp 1251 >nul\r\ncp.exe\r\n"C:\\Program Files\\Korvane\\korvane-cli.exe" --version\r\ncp.exe\r\n' \
  >"$work/console.bat"
before_after=$(cd "$work" && script -qec "wine cmd /c console.bat" /dev/null |
  sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | grep -ao 'codepage=[0-9]*' | tr '\n' ' ')
[ "$before_after" = "codepage=1251 codepage=1251 " ] ||
  fail "the console's code page: $before_after"
# A message reaches the console whole: written a byte at a time, a console
# loses characters (its blanks, and the halves of a Russian letter).
printf '@echo off\r\n"C:\\Program Files\\Korvane\\korvane-cli.exe" list missing.pcb\r\n' \
  >"$work/message.bat"
said=$(cd "$work" && LC_ALL=C.UTF-8 script -qec "wine cmd /c message.bat" /dev/null |
  sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r' | grep -a 'korvane-cli' || true)
[ "$said" = "korvane-cli: missing.pcb: no such file" ] ||
  fail "the console shows the message as: $said"

# The installed window: settings in the profile, none beside it.
wine "$programs/korvane.exe" &
pid=$!
id=
for _ in $(seq 120); do
  id=$(xdotool search --name '^Korvane ' 2>/dev/null | head -n1 || true)
  [ -n "$id" ] && break
  sleep 0.25
done
[ -n "$id" ] || { kill $pid; fail "the installed window did not open"; }
xdotool windowfocus --sync "$id" 2>/dev/null || true
sleep 0.5
xdotool key Escape
for _ in $(seq 60); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.25
done
kill -0 $pid 2>/dev/null && { kill $pid; fail "Esc did not end the installed window"; }
wait $pid || true
profile=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Korvane/korvane.ini' | head -n1)
[ -n "$profile" ] || fail "the installed window wrote no %APPDATA%\\Korvane\\korvane.ini"
head -c 6 "$profile" | grep -q '\[Main\]' || fail "the profile's settings don't begin with [Main]"
[ ! -e "$programs/korvane.ini" ] || fail "the installed window wrote its settings beside itself"

install /x "$msi"
[ "$(copies)" = 0 ] || fail "an uninstall entry is left"
[ -z "$(ls -A "$programs" 2>/dev/null)" ] || fail "left in Program Files: $(ls -A "$programs")"
[ -z "$(find "$WINEPREFIX/drive_c" -name 'Korvane.lnk')" ] || fail "the Start-menu entry is left"
for key in 'HKLM\Software\Korvane' 'HKLM\Software\Classes\Korvane.Board' \
           'HKLM\Software\Classes\Applications\korvane.exe' \
           'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\korvane.exe' \
           'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\korvane-cli.exe'; do
  reg_has "$key" && fail "left in the registry: $key"
done
reg_has 'HKLM\Software\Classes\.pcb\OpenWithProgids' /v Korvane.Board &&
  fail "left in the registry: .pcb's Open with Korvane"
[ -f "$profile" ] || fail "the user's settings went with the program"

# Today's build over yesterday's of the same version: the new files, once.
install /i "$msi"
install /i "$rebuilt"
[ "$(copies)" = 1 ] || fail "$(copies) copies after a rebuilt $version over $version"
tail -n1 "$programs/README.md" | grep -q '^rebuilt$' ||
  fail "a rebuilt package of $version installed over $version left the old files"
install /x "$rebuilt"
[ "$(copies)" = 0 ] || fail "the rebuilt package's uninstall left an entry"

# The installer's dialogs, as a person goes through them with the keys:
# Enter installs (the welcome's default) and Enter finishes; run again, the
# installed build offers repair (the default: a removed file comes back)
# and remove (Alt+M); Esc on the welcome stops it with nothing installed.
# Each key goes to a dialog not keyed before (every key here ends the
# dialog it is pressed in), given the focus first: there is no window
# manager to give it to a new one.
key_new_dialog() {  # WHEN KEY
  local id=
  for _ in $(seq 120); do
    id=$(xdotool search --onlyvisible --name "$setup_title" 2>/dev/null | tail -n1 || true)
    [ -n "$id" ] && [[ $keyed != *" $id "* ]] && break
    id=
    sleep 0.25
  done
  [ -n "$id" ] || fail "no installer dialog to press $2 in ($1)"
  sleep 0.5
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key "$2"
  keyed+="$id "
}
until_true() {  # WHAT COMMAND...
  local what=$1; shift
  for _ in $(seq 240); do "$@" && return 0; sleep 0.25; done
  fail "$what"
}
installed() { [ "$(copies)" = 1 ] && [ -f "$programs/korvane.exe" ]; }
removed() { [ "$(copies)" = 0 ] && [ ! -e "$programs/korvane.exe" ]; }
repaired() { [ -f "$programs/korvane-cli.exe" ]; }
# msiexec with its dialogs, its process in $pid. Started just after the
# last one's wineserver went, wine's start.exe fails at times before any
# dialog ("ShellExecuteEx failed: Internal error"): started again then.
launch() {
  for _ in 1 2 3; do
    wine msiexec /i "$msi" &
    pid=$!
    for _ in $(seq 120); do
      xdotool search --onlyvisible --name "$setup_title" >/dev/null 2>&1 && return 0
      kill -0 $pid 2>/dev/null || break
      sleep 0.25
    done
    kill -0 $pid 2>/dev/null && return 0
    wait $pid || true
    wineserver -w
  done
}
by_keys() {  # WHEN KEY|STATE... (msiexec's status in $ended)
  local when=$1; shift
  ended=0 keyed=" "
  launch
  for key in "$@"; do
    case $key in
      installed|removed|repaired) until_true "$when: not $key" "$key" ;;
      *) key_new_dialog "$when" "$key" ;;
    esac
  done
  wait $pid || ended=$?
  wineserver -w
}
# The dialogs' title, as the language of the user has it.
setup_title='^Korvane Setup$'
by_keys 'the welcome' Return installed Return
[ "$ended" = 0 ] ||
  fail "installing through the dialogs ended with status $ended"
installed || fail "the dialogs' install left no installed program"
rm "$programs/korvane-cli.exe"
by_keys 'the installed build' Return repaired Return
[ "$ended" = 0 ] || fail "repairing through the dialogs ended with status $ended"
[ "$(copies)" = 1 ] || fail "$(copies) copies after a repair"
by_keys 'the installed build' alt+m removed Return
[ "$ended" = 0 ] ||
  fail "removing through the dialogs ended with status $ended"
removed || fail "the dialogs' Remove left the program"
by_keys 'the welcome, stopped' Escape Return
# 1602 (stopped by the user) as an exit status of 8 bits.
[ "$ended" = $((1602 % 256)) ] ||
  fail "Esc on the welcome ended with status $ended, not 1602 % 256 (stopped by the user)"
removed || fail "Esc on the welcome installed something"
# For a user who speaks Russian, the installer does too (its dialogs found
# by their Russian title), and installs as it does in English.
export KORVANE_LANG=ru
setup_title='^Установка Korvane$'
by_keys 'the welcome in Russian' Return installed Return
[ "$ended" = 0 ] || fail "installing through the Russian dialogs ended with status $ended"
installed || fail "the Russian dialogs' install left no installed program"
unset KORVANE_LANG
install /x "$msi"
removed || fail "the package installed in Russian did not uninstall"

outside=$(find "$HOME/.local" "$HOME/.config" -newer "$work/started" \
  \( -iname '*korvane*' -o -path '*wine*' \) 2>/dev/null | head -n3)
[ -z "$outside" ] || fail "written outside the prefix: $outside"
echo "installer: $version over an older version and twice, one copy; a rebuilt $version over $version; files, Start menu, uninstall entry, Open with, App Paths; the installed korvane-cli.exe's bytes and console; the window's settings in the profile; installed, removed and stopped through its dialogs, in English and Russian; uninstalled cleanly"
