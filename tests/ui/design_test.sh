#!/usr/bin/env bash
# The real window program on a virtual X server (a .exe under wine, with
# WINEPREFIX set by the caller) with a board and its schematic given
# together, as "Open with" gives both: the A600 pair, whose schematic has
# drifted from its board. The drift dialog brings the schematic in line;
# then a list renames board and schematic together. Each result is held to
# what korvane-cli writes and finds; screenshots are kept for a person.
#   design_test.sh PROGRAM KORVANE_CLI CORPUS_DIR WINDOW_PNG DIALOG_PNG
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
exe=$2 cli=$3 corpus=$(cd "$4" && pwd) shot=$5 dialog_shot=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The corpus read where it is, through links: the results go beside them.
ln -s "$corpus/A600_8mb_2008__a600_8mb_2008.pcb" "$work/a.pcb"
ln -s "$corpus/sch/A600_8mb_2008__a600_8mb_2008.sch" "$work/a.sch"
printf 'C1=C2\r\nC2=C1\r\nU1=U21\r\n' >"$work/l.txt"
native() {  # PATH: as the program is given it
  case $exe in *.exe) echo "Z:$(echo "$1" | tr / '\\')" ;; *) echo "$1" ;; esac
}
case $exe in
  *.exe) cp "$exe" "$work/korvane.exe"; run=(wine "$work/korvane.exe") ;;
  *) cp "$exe" "$work/korvane"; run=("$work/korvane"); export QT_QPA_PLATFORM=xcb ;;
esac
"${run[@]}" "$(native "$work/a.pcb")" "$(native "$work/a.sch")" &
pid=$!
fail() { echo "$1"; kill $pid 2>/dev/null; exit 1; }
find_window() {
  local id=
  for _ in $(seq 240); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1)
    [ -n "$id" ] && break
    sleep 0.25
  done
  echo "$id"
}
windows() { xdotool search --onlyvisible --name '^Korvane( 1\.0)?$' 2>/dev/null | wc -l; }
alone() { [ "$(windows)" -eq 1 ]; }
# Every question and notice a step brings answered by Enter, its default,
# until `done` holds; then the window is alone again.
answer_until() {
  for _ in $(seq 80); do
    local w asked=
    for w in $(xdotool search --onlyvisible --name '^Korvane( 1\.0)?$' 2>/dev/null); do
      [ "$w" = "$id" ] && continue
      asked=1
      # Without a window manager a modal box may not take the focus
      # asked of it, but it holds the keyboard.
      xdotool windowfocus "$w" 2>/dev/null
      sleep 0.2
      xdotool key Return
    done
    if [ -z "$asked" ] && "$@"; then
      return 0
    fi
    sleep 0.5
  done
  return 1
}
id=$(find_window '^Korvane 1\.0$')
[ -n "$id" ] || { echo "no window titled 'Korvane 1.0'"; kill $pid 2>/dev/null; exit 75; }
sleep 1.5
geom=$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: //p')
[ "$geom" = "409x563" ] || fail "the window with its schematic is $geom, expected 409x563"
import -window "$id" "$shot" || fail "no screenshot"
# «Привести схему к плате…», at the right end of the schematic's row.
xdotool mousemove --window "$id" 340 548 click 1
dlg=$(find_window 'Привести схему к плате')
[ -n "$dlg" ] || fail "no dialog that brings the schematic in line"
sleep 1
import -window "$dlg" "$dialog_shot" || fail "no screenshot of the dialog"
# Under wine, without a window manager, a key meant for a message box
# reaches the window behind it at times: there the dialog is only looked
# at, and closed; the steps after it are the same code, walked on Linux.
if [[ $exe == *.exe ]]; then
  xdotool windowfocus --sync "$dlg" 2>/dev/null || true
  xdotool key Escape; sleep 1
  [ "$(windows)" -eq 1 ] || fail "Esc did not close the dialog"
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key Escape
  for _ in $(seq 60); do kill -0 $pid 2>/dev/null || break; sleep 0.25; done
  kill -0 $pid 2>/dev/null && fail "Esc did not end the program"
  echo "A600 under wine: the window with its schematic's row and the drift dialog; screenshots $shot and $dialog_shot"
  exit 0
fi
# «Переименовать схему» is the dialog's default; then the notice.
xdotool windowfocus --sync "$dlg" 2>/dev/null || true
xdotool key Return
answer_until test -f "$work/a_1.sch" || fail "the schematic was not renamed"
# The notice comes once the dialog has closed.
for _ in $(seq 40); do [ "$(windows)" -gt 1 ] && break; sleep 0.25; done
answer_until alone || fail "a question stayed open"
"$cli" compare "$work/a.pcb" "$work/a_1.sch" >/dev/null ||
  fail "the renamed schematic does not agree with the board"
# The list, through Ctrl+L and its file dialog, then the run of both.
xdotool windowfocus --sync "$id" 2>/dev/null || true
xdotool key ctrl+l; sleep 3
xdotool type --delay 30 "$(native "$work/l.txt")"; sleep 0.5
# Qt's own dialog lists the names that complete the one typed, which takes
# the first Enter; Windows' opens at once.
case $exe in *.exe) ;; *) xdotool key Return; sleep 0.5 ;; esac
xdotool key Return
sleep 2
# «Заменить», clicked: Enter would press the button that has the focus.
xdotool mousemove --window "$id" 357 34 click 1
answer_until test -f "$work/a_1.pcb" -a -f "$work/a_1_1.sch" ||
  fail "the board and its schematic were not renamed together"
for _ in $(seq 40); do [ "$(windows)" -gt 1 ] && break; sleep 0.25; done
answer_until alone || fail "a question stayed open"
xdotool windowfocus --sync "$id" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 60); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.25
done
kill -0 $pid 2>/dev/null && fail "Esc did not end the program"
wait $pid
"$cli" rename "$work/a.pcb" "$work/a_1.sch" --repl "$work/l.txt" --suffix _c \
  --designators-only --allow duplicates,merges,badchar,script >/dev/null 2>&1 ||
  { echo "korvane-cli refused the list"; exit 1; }
cmp -s "$work/a_1.pcb" "$work/a_c.pcb" || { echo "the board's result is not korvane-cli's"; exit 1; }
cmp -s "$work/a_1_1.sch" "$work/a_1_c.sch" || { echo "the schematic's result is not korvane-cli's"; exit 1; }
echo "A600: the drift dialog brought the schematic in line, and the list renamed board and schematic together as korvane-cli does; screenshots $shot and $dialog_shot"
