#!/usr/bin/env bash
# Starts the window program on a virtual X server, checks its title and
# client size, presses Esc and expects it to end with its settings written.
set -u
if [ "${1:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$1"
fi
exe=$2
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/korvane"
"$work/korvane" &
pid=$!
id=
for _ in $(seq 50); do
  id=$(xdotool search --name '^Korvane 1\.0$' 2>/dev/null | head -n1)
  [ -n "$id" ] && break
  sleep 0.2
done
[ -n "$id" ] || { echo "no window titled 'Korvane 1.0'"; kill $pid; exit 1; }
geom=$(xwininfo -id "$id" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geom" = "409x493" ] || { echo "client area $geom, expected 409x493"; kill $pid; exit 1; }
xdotool windowfocus --sync "$id" 2>/dev/null || true
sleep 0.5
xdotool key Escape
for _ in $(seq 50); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.2
done
if kill -0 $pid 2>/dev/null; then echo "Esc did not end the program"; kill $pid; exit 1; fi
wait $pid
[ -f "$work/korvane.ini" ] || { echo "no settings written"; exit 1; }
echo "window 'Korvane 1.0' $geom, ended by Esc, settings written"
