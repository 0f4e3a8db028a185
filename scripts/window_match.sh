#!/usr/bin/env bash
# Plays the first match (the tutorial map, scene 2, from a fresh folder) in a real window on a
# virtual display (Xvfb) with mouse events (xdotool): the three guided builds dragged from the tray
# (a picture mid-drag of the beacon: its zone circle and the tutorial's hand), wheel turns and the
# camera drag of the camera step, then the match on as an ordinary one: the fight pressed whenever
# the arena is open (a picture during the arena battle), a tower and a warehouse dragged in each
# later build phase, and the result window's button back to the boot scene and the menu.
# Screenshots go to OUT.
#   scripts/window_match.sh [zonehold binary] [OUT folder]      (needs Xvfb, xdotool, imagemagick)
set -u
BIN=${1:-build/release/zonehold}
OUT=${2:-/tmp/zonehold-window}
SECONDS_TOTAL=${SECONDS_TOTAL:-480}
mkdir -p "$OUT"
DATA=$(mktemp -d)
DISPLAY_NO=${DISPLAY_NO:-:97}
GAME=
Xvfb $DISPLAY_NO -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $GAME $XVFB 2>/dev/null; rm -rf "$DATA"' EXIT
sleep 1
export DISPLAY=$DISPLAY_NO
"$BIN" --scene 2 --seed 5 --data-dir "$DATA" --size 540x960 >"$OUT/stdout.txt" 2>"$OUT/stderr.txt" &
GAME=$!
sleep 3
WIN=$(xdotool search --sync --onlyvisible --pid $GAME | head -1)
xdotool windowmove "$WIN" 0 0
shot() { import -window root "$OUT/$1.png"; }
# The tray's four cards, left to right (window pixels, y down).
CARD1=85; CARD2=210; CARD3=335; CARD4=460; TRAY_Y=902
# A finger from one point to another in eight steps; `hold` seconds there before it lifts, and a
# picture named `name` then (when given).
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 hold=${5:-0.2} name=${6:-}
  xdotool mousemove "$x1" "$y1" mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(( x1 + (x2 - x1) * i / 8 )) $(( y1 + (y2 - y1) * i / 8 )); sleep 0.05
  done
  sleep "$hold"
  [ -n "$name" ] && shot "$name"
  xdotool mouseup 1; sleep 0.5
}
# The tutorial: each step shows its label for 2.5 s, then its hint from the card to the step's
# point; a release anywhere over the map builds there.
sleep 5; shot 1-tutorial-hint
drag $CARD2 $TRAY_Y 270 640                   # the first warehouse
sleep 3.5
drag $CARD1 $TRAY_Y 370 767 1.2 2-beacon-drag  # the beacon: its zone circle, the hand running on
sleep 3.5
drag $CARD2 $TRAY_Y 270 640                   # the second warehouse
sleep 2; shot 3-camera-step                   # the figure of eight
for i in 1 2 3; do xdotool mousemove 270 480 click 5; sleep 0.3; done   # wheel turns out
sleep 0.5; shot 4-wheel-out
for i in 1 2 3 4 5; do xdotool mousemove 270 480 click 4; sleep 0.3; done  # and in
sleep 0.5; shot 5-wheel-in
drag 270 300 270 700 0.3                      # the camera step's drag
shot 6-camera-moved
drag 270 700 270 300 0.3                      # and back, before the arena comes (2 s)
sleep 4; shot 7-after-tutorial
start=$(date +%s); n=0; battle=0
while [ $(( $(date +%s) - start )) -lt "$SECONDS_TOTAL" ]; do
  xdotool mousemove 270 906 click 1   # the fight button (between two tray cards while building)
  if [ $battle -eq 0 ]; then  # the first arena's battle, after the wait for the opponent
    for i in 1 2 3; do sleep 2; shot "8-arena-battle-$i"; done
    battle=1
  fi
  sleep 3; n=$((n + 1))
  # Now and then a tower in front of the base and a warehouse by the wood, in whichever build
  # phase is on (a drag in the arena does nothing).
  if [ $((n % 7)) -eq 0 ]; then
    drag $CARD3 $TRAY_Y 370 767
    drag $CARD2 $TRAY_Y 150 667
  fi
  [ $((n % 10)) -eq 0 ] && shot "9-play-$n"
done
shot 10-result
xdotool mousemove 270 691 click 1     # Continue: back to the boot scene, then the menu
sleep 6; shot 11-menu
grep -m3 -i "unknown texture" "$OUT/stderr.txt" || echo "no draw with a freed texture"
