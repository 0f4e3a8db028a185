#!/usr/bin/env bash
# Plays a match in a real window on a virtual display (Xvfb) with mouse events (xdotool): three
# houses dragged from the tray onto the map, the fight pressed whenever the arena is open, then the
# result window's button back to the boot scene and the menu. Screenshots go to OUT.
#   scripts/window_match.sh [zonehold binary] [OUT folder]      (needs Xvfb, xdotool, imagemagick)
set -u
BIN=${1:-build/release/zonehold}
OUT=${2:-/tmp/zonehold-window}
SECONDS_TOTAL=${SECONDS_TOTAL:-480}
mkdir -p "$OUT"
DATA=$(mktemp -d)
DISPLAY_NO=:97
Xvfb $DISPLAY_NO -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $GAME $XVFB 2>/dev/null; rm -rf "$DATA"' EXIT
sleep 1
export DISPLAY=$DISPLAY_NO
"$BIN" --scene 3 --seed 5 --data-dir "$DATA" --size 540x960 >"$OUT/stdout.txt" 2>"$OUT/stderr.txt" &
GAME=$!
sleep 3
WIN=$(xdotool search --sync --onlyvisible --pid $GAME | head -1)
xdotool windowmove "$WIN" 0 0
shot() { import -window root "$OUT/$1.png"; }
# A drag from a tray card to a map point (the house stands a little above the finger).
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(( $1 + ($3 - $1) * i / 8 )) $(( $2 + ($4 - $2) * i / 8 )); sleep 0.05
  done
  sleep 0.2; xdotool mouseup 1; sleep 0.5
}
sleep 2
drag 85 902 165 667    # a warehouse by the wood (inside the zone, near enough to the spot)
drag 85 902 375 667    # a warehouse by the stone
drag 335 902 270 620   # a tower in front of the base
sleep 10; shot 1-build
start=$(date +%s); n=0
while [ $(( $(date +%s) - start )) -lt "$SECONDS_TOTAL" ]; do
  xdotool mousemove 270 906 click 1   # the fight button (between two tray cards while building)
  sleep 3; n=$((n + 1))
  [ $((n % 10)) -eq 0 ] && shot "2-play-$n"
done
shot 3-result
xdotool mousemove 270 691 click 1     # Continue: back to the boot scene, then the menu
sleep 6; shot 4-menu
