#!/usr/bin/env bash
# Takes the help's pictures again: the real window on a virtual X server
# opens a corpus board, loads a list through Ctrl+L and its file dialog, and
# Enter runs it; the question's own window is captured (help/question.png)
# and Esc answers it; then the window with its list (help/window.png), and
# the renumbering dialog opened from its button (help/renumber.png).
#   scripts/help-pictures.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "${1:-build}"
fi
bin=$PWD/$2/bin/korvane
source scripts/corpus.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$corpus/turbofmpro__TurboFMpro.pcb" "$work/turbo.pcb"
printf 'D1=D11\r\nR10=R20\r\nR20=R10\r\nC1=C101\r\n' >"$work/swap.txt"
cp "$bin" "$work/korvane"
export QT_QPA_PLATFORM=xcb
"$work/korvane" "$work/turbo.pcb" &
pid=$!
# The first window whose title matches $1, waited for up to ten seconds.
find_window() {
  local id=
  for _ in $(seq 40); do
    id=$(xdotool search --name "$1" | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.25
  done
  echo "$id"
}
id=$(find_window '^Korvane 1\.0$')
[ -n "$id" ] || { echo "no window"; kill $pid; exit 1; }
sleep 1
xdotool windowfocus --sync "$id"
xdotool key ctrl+l
sleep 1.5
xdotool type --delay 20 "$work/swap.txt"
xdotool key Return
sleep 1
xdotool windowfocus --sync "$id"
xdotool key Return
sleep 1.5
# The question is the window titled "Korvane" that has a size.
shot=
for w in $(xdotool search --name '^Korvane$'); do
  if [ "$(xwininfo -id "$w" | awk '/Width:/{print $2}')" -gt 100 ]; then
    import -window "$w" help/question.png && shot=yes
  fi
done
xdotool key Escape
sleep 1
[ -n "$shot" ] || { echo "no question to take"; kill $pid; exit 1; }
import -window "$id" help/window.png
# The renumbering button under the list's save button, at the first size.
xdotool mousemove --window "$id" 203 283 click 1
dlg=$(find_window 'Перенумерация по положению на плате')
[ -n "$dlg" ] || { echo "no renumbering dialog"; kill $pid; exit 1; }
sleep 2
import -window "$dlg" help/renumber.png
xdotool key Escape
sleep 0.5
kill $pid 2>/dev/null || true
echo "help/question.png, help/window.png and help/renumber.png taken"
