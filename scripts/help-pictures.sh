#!/usr/bin/env bash
# Takes the help's pictures again, of the program our users run: the
# Windows window under wine on a virtual X server, its board in a folder a
# user might keep it in (C:\Boards). It opens a corpus board, loads a list
# through Ctrl+L and its file dialog, and Enter runs it; the question's own
# window is captured (help/question.png) and Esc answers it; then the window
# with its list (help/window.png), and the renumbering dialog opened from
# its button (help/renumber.png). Then the A600 board with its drifted
# schematic: the window with the schematic's row (help/design.png) and the
# dialog that brings the schematic in line (help/sync.png). The English
# help's pictures, of the English window, go to help/en/.
#   scripts/help-pictures.sh [PROGRAM]   (build-win/bin/korvane.exe)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != "--inside" ]; then
  for lang in ru en; do
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside \
      "${1:-build-win/bin/korvane.exe}" "$lang"
  done
  exit 0
fi
exe=$(realpath "$2")
# Each help's pictures of the window in its language.
export KORVANE_LANG=$3
pictures=help
[ "$3" = ru ] || pictures=help/$3
renumber_title='Перенумерация по положению на плате'
[ "$3" = ru ] || renumber_title='Renumber by position on the board'
sync_title='Привести схему к плате'
[ "$3" = ru ] || sync_title='Bring the schematic in line with the board'
source scripts/corpus.sh
export WINEPREFIX WINEDEBUG=-all
WINEPREFIX=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
wineboot -i >/dev/null 2>&1 || true
boards=$WINEPREFIX/drive_c/Boards
mkdir -p "$boards"
cp "$corpus/turbofmpro__TurboFMpro.pcb" "$boards/TurboFMpro.pcb"
cp "$corpus/A600_8mb_2008__a600_8mb_2008.pcb" "$boards/A600.pcb"
cp "$corpus/sch/A600_8mb_2008__a600_8mb_2008.sch" "$boards/A600.sch"
printf 'D1=D11\r\nR10=R20\r\nR20=R10\r\nC1=C101\r\n' >"$boards/swap.txt"
cp "$exe" "$boards/../korvane.exe"
wine 'C:\korvane.exe' 'C:\Boards\TurboFMpro.pcb' &
pid=$!
# The first window whose title matches $1, waited for up to thirty seconds.
find_window() {
  local id=
  for _ in $(seq 120); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.25
  done
  echo "$id"
}
id=$(find_window '^Korvane 1\.0$')
[ -n "$id" ] || { echo "no window"; kill $pid; exit 1; }
sleep 2
xdotool windowfocus --sync "$id"
xdotool key ctrl+l
sleep 3
# The list's dialog opens in the board's folder: its name is enough.
xdotool type --delay 40 "swap.txt"
xdotool key Return
sleep 2
xdotool windowfocus --sync "$id"
xdotool key Return
sleep 2
# The question is the window titled "Korvane" that has a size.
shot=
for w in $(xdotool search --name '^Korvane$'); do
  if [ "$(xwininfo -id "$w" | awk '/Width:/{print $2}')" -gt 100 ]; then
    import -window "$w" "$pictures/question.png" && shot=yes
  fi
done
xdotool key Escape
sleep 3
[ -n "$shot" ] || { echo "no question to take"; kill $pid; exit 1; }
xdotool windowfocus --sync "$id"
sleep 1
import -window "$id" "$pictures/window.png"
# The renumbering button under the list's save button, at the first size.
xdotool mousemove --window "$id" 203 283 click 1
dlg=$(find_window "$renumber_title")
[ -n "$dlg" ] || { echo "no renumbering dialog"; kill $pid; exit 1; }
sleep 3
import -window "$dlg" "$pictures/renumber.png"
xdotool key Escape
sleep 0.5
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
wine 'C:\korvane.exe' 'C:\Boards\A600.pcb' 'C:\Boards\A600.sch' &
pid=$!
id=$(find_window '^Korvane 1\.0$')
[ -n "$id" ] || { echo "no window with the schematic"; kill $pid; exit 1; }
sleep 2
import -window "$id" "$pictures/design.png"
# «Привести схему к плате…», at the right end of the schematic's row.
xdotool mousemove --window "$id" 340 548 click 1
dlg=$(find_window "$sync_title")
[ -n "$dlg" ] || { echo "no dialog that brings the schematic in line"; kill $pid; exit 1; }
sleep 2
import -window "$dlg" "$pictures/sync.png"
xdotool key Escape
sleep 0.5
kill $pid 2>/dev/null || true
echo "$pictures/question.png, window.png, renumber.png, design.png and sync.png taken"
