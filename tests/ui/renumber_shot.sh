#!/usr/bin/env bash
# Opens the renumbering dialog of the real window program on a virtual X
# server (a .exe under wine, with WINEPREFIX set by the caller): the program
# is started with BOARD, the dialog's speed button is clicked, the dialog's
# screenshot is saved, Esc closes the dialog and then the program, whose
# settings file must then hold the dialog's section beside [Main].
#   renumber_shot.sh PROGRAM BOARD SCREENSHOT_PNG
set -u
# The window in Russian, whatever this machine's language: the texts looked
# for here are its Russian ones.
export KORVANE_LANG=ru
if [ "${1:-}" != "--inside" ]; then
  # A virtual server that the program can't reach (one started at the
  # same moment elsewhere took its display) is no fault of the program:
  # status 75 from inside asks for one more server.
  xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
  rc=$?
  [ "$rc" -eq 75 ] || exit "$rc"
  echo "the program reached no X server: once more on another"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
exe=$2 board=$3 shot=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$board" "$work/board.pcb"
case $exe in
  *.exe) cp "$exe" "$work/korvane.exe"; run=(wine "$work/korvane.exe" 'Z:'"$(echo "$work/board.pcb" | tr / '\\')") ;;
  *) cp "$exe" "$work/korvane"; run=("$work/korvane" "$work/board.pcb"); export QT_QPA_PLATFORM=xcb ;;
esac
"${run[@]}" &
pid=$!
fail() { echo "$1"; kill $pid 2>/dev/null; exit 1; }
find_window() {
  local id=
  for _ in $(seq 240); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && break
    sleep 0.25
  done
  echo "$id"
}
id=$(find_window '^Korvane 1\.0$')
[ -n "$id" ] || { echo "no window titled 'Korvane 1.0'"; kill $pid 2>/dev/null; exit 75; }
sleep 1
# The speed button under the list's save button, at the first size.
xdotool mousemove --window "$id" 203 283 click 1
dlg=$(find_window 'Перенумерация по положению на плате')
[ -n "$dlg" ] || fail "no renumbering dialog"
sleep 2  # the picture is laid out again at the dialog's size
import -window "$dlg" "$shot" || fail "no screenshot"
xdotool windowfocus --sync "$dlg" 2>/dev/null || true
xdotool key Escape
sleep 1
xdotool windowfocus --sync "$id" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 60); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.25
done
kill -0 $pid 2>/dev/null && fail "Esc did not end the program"
wait $pid
ini=$(cat "$work/korvane.ini" 2>/dev/null)
case $ini in
  "[Main]"*"[Renumber]"*"By=rows"*) ;;
  *) echo "korvane.ini lacks the renumbering options: $ini"; exit 1 ;;
esac
echo "renumbering dialog on $(basename "$board"): screenshot $shot, options kept"
