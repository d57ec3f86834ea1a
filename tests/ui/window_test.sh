#!/usr/bin/env bash
# Starts the window program on a virtual X server (a .exe under wine, with
# WINEPREFIX set by the caller), checks its title and client size, saves a
# screenshot when asked, enlarges it (and saves a second screenshot when
# asked), presses Esc and expects it to end with its settings written
# beside it: the four keys of [Main] in CR LF, then where the window was.
#   window_test.sh PROGRAM [SCREENSHOT_PNG [ENLARGED_PNG]]
set -u
# The window in Russian, whatever this machine's language: the texts looked
# for here are its Russian ones.
export KORVANE_LANG=ru
if [ "${1:-}" != "--inside" ]; then
  # A virtual server that the program can't reach (one started at the
  # same moment elsewhere took its display) is no fault of the program:
  # status 75 from inside asks for one more server.
  xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$@"
  rc=$?
  [ "$rc" -eq 75 ] || exit "$rc"
  echo "the program reached no X server: once more on another"
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$@"
fi
exe=$2 shot=${3:-} big=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case $exe in
  *.exe) cp "$exe" "$work/korvane.exe"; run=(wine "$work/korvane.exe") ;;
  *) cp "$exe" "$work/korvane"; run=("$work/korvane"); export QT_QPA_PLATFORM=xcb ;;
esac
"${run[@]}" &
pid=$!
id=
for _ in $(seq 240); do
  id=$(xdotool search --name '^Korvane 1\.0$' 2>/dev/null | head -n1)
  [ -n "$id" ] && break
  sleep 0.25
done
[ -n "$id" ] || { echo "no window titled 'Korvane 1.0'"; kill $pid; exit 75; }
geom=$(xwininfo -id "$id" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geom" = "409x493" ] || { echo "client area $geom, expected 409x493"; kill $pid; exit 1; }
if [ -n "$shot" ]; then
  sleep 1  # let it paint
  import -window "$id" "$shot" || { echo "no screenshot"; kill $pid; exit 1; }
fi
# Enlarged, the grids grow with it.
xdotool windowsize --sync "$id" 700 600 2>/dev/null || xdotool windowsize "$id" 700 600
sleep 1
geom2=$(xwininfo -id "$id" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geom2" = "700x600" ] || { echo "enlarged to $geom2, expected 700x600"; kill $pid; exit 1; }
if [ -n "$big" ]; then
  import -window "$id" "$big" || { echo "no screenshot"; kill $pid; exit 1; }
fi
xdotool windowfocus --sync "$id" 2>/dev/null || true
sleep 0.5
xdotool key Escape
for _ in $(seq 60); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.25
done
if kill -0 $pid 2>/dev/null; then echo "Esc did not end the program"; kill $pid; exit 1; fi
wait $pid
want=$'[Main]\r\nDstPCBSuff=_1\r\nPrefix=\r\nSuffix=\r\nDelPath=1\r\n[Window]\r\n'
ini=$(cat "$work/korvane.ini" 2>/dev/null; echo .)
[ "${ini:0:${#want}}" = "$want" ] ||
  { echo "korvane.ini beside the program does not begin with the four keys in CR LF"; exit 1; }
case $ini in
  *$'Width=700\r\nHeight=600\r\n'*) ;;
  *) echo "korvane.ini does not keep the window's size: ${ini#*\[Window\]}"; exit 1 ;;
esac
echo "window 'Korvane 1.0' $geom, enlarged to $geom2, ended by Esc, korvane.ini written${shot:+; screenshot $shot}${big:+ and $big}"
