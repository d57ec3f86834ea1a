#!/usr/bin/env bash
# The real window program under a person's hands on a virtual X server (a
# .exe under wine, with WINEPREFIX set by the caller): the mouse and the
# keys as xdotool gives them, on a board of parts R1 to R5 at the first
# size, and the list saved by Ctrl+S read back:
#   click R2, Ctrl+click R4, Ins           two pairs, one step of undo
#   F2, type 99, Enter; F2, type 7, Esc    one step, and none
#   Ctrl+Z                                 the 99 goes
#   F2, type '"X', Enter                   the quote refused, X taken
#   right click on R4's pair, Down Down Enter   the menu's delete
#   Ctrl+S, a name, Enter                  the list file
#   hands_test.sh PROGRAM
set -u
# The window in Russian, whatever this machine's language: the texts looked
# for here are its Russian ones.
export KORVANE_LANG=ru
if [ "${1:-}" != "--inside" ]; then
  xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$@"
  rc=$?
  [ "$rc" -eq 75 ] || exit "$rc"
  echo "the program reached no X server: once more on another"
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$@"
fi
exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  printf 'ACCEL_ASCII "b.pcb"\r\n\r\n(netlist "N"\r\n'
  for r in R1 R2 R3 R4 R5; do printf '  (compInst "%s"\r\n  )\r\n' $r; done
  printf ')\r\n'
} >"$work/b.pcb"
case $exe in
  *.exe) cp "$exe" "$work/korvane.exe"
         run=(wine "$work/korvane.exe" 'Z:'"$(echo "$work/b.pcb" | tr / '\\')") ;;
  *) cp "$exe" "$work/korvane"; run=("$work/korvane" "$work/b.pcb")
     export QT_QPA_PLATFORM=xcb ;;
esac
"${run[@]}" &
pid=$!
fail() { echo "$1"; kill $pid 2>/dev/null; exit 1; }
id=
for _ in $(seq 240); do
  id=$(xdotool search --name '^Korvane 1\.0$' 2>/dev/null | head -n1)
  [ -n "$id" ] && break
  sleep 0.25
done
[ -n "$id" ] || { echo "no window titled 'Korvane 1.0'"; kill $pid 2>/dev/null; exit 75; }
sleep 1.5
xdotool windowfocus --sync "$id" 2>/dev/null || true
# Rows of the grids at the first size: the title row, then 19 pixels a row.
row() { echo $((128 + 2 + 19 * $1 + 9)); }
comps=40 repls=330
at() { xdotool mousemove --window "$id" "$1" "$2"; sleep 0.2; }
at $comps "$(row 2)"; xdotool click 1; sleep 0.3
at $comps "$(row 4)"; xdotool keydown ctrl click 1 keyup ctrl; sleep 0.3
xdotool key Insert; sleep 0.5
# The list: its second row, then up to the first, which opens no editor.
at $repls "$(row 2)"; xdotool click 1; sleep 0.3
xdotool key Up F2; sleep 0.3
xdotool type --delay 50 99; xdotool key Return; sleep 0.3
xdotool key F2; sleep 0.3
xdotool type --delay 50 7; xdotool key Escape; sleep 0.3
xdotool key ctrl+z; sleep 0.3
xdotool key F2; sleep 0.3
xdotool type --delay 50 '"X'; xdotool key Return; sleep 0.3
at $repls "$(row 2)"; xdotool click 3; sleep 1
xdotool key Down Down Return; sleep 0.5
xdotool key ctrl+s; sleep 3
xdotool type --delay 50 hands.txt; xdotool key Return
for _ in $(seq 40); do
  [ -s "$work/hands.txt" ] && break
  sleep 0.25
done
sleep 0.5
xdotool windowfocus --sync "$id" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 60); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.25
done
kill -0 $pid 2>/dev/null && fail "Esc did not end the program"
wait $pid
[ -f "$work/hands.txt" ] || { echo "no list saved"; exit 1; }
got=$(od -c "$work/hands.txt")
want=$(printf 'R2=R2X\r\n' | od -c)
[ "$got" = "$want" ] || { echo "the list saved is not R2=R2X:"; cat -A "$work/hands.txt"; exit 1; }
echo "Ctrl+click, Ins, an edit and an edit given up, undo, a refused quote, the menu's delete and Ctrl+S did what a person means"
