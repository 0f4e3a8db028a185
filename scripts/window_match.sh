#!/usr/bin/env bash
# Plays the first match (the tutorial map, scene 2, from a fresh folder) in a real window on a
# virtual display (Xvfb) with mouse events (xdotool): the three guided builds dragged from the tray
# (pictures mid-drag of the first warehouse, with the spots' capacity labels, of its spawn ring
# filling, and of the beacon: its zone circle and the tutorial's hand), wheel turns and the camera
# drag of the camera step, then the match on as an ordinary one. Each arena buys two heroes and
# presses fight (pictures of the heroes' fight beside the battle window's shares); each build phase
# drags houses (the first a barracks and a tower, a picture of the cards it can no longer pay
# dimmed), and the map is looked at until the houses' health bars show after hits. Then the result
# window's button goes back to the boot scene and the menu. Screenshots go to OUT; the named ones
# the match must show are listed at the end. Exits 1 when one of them was not shown, or the game
# logged an error line or drew with a freed texture.
#   scripts/window_match.sh [zonehold binary] [OUT folder]      (needs Xvfb, xdotool, imagemagick)
set -u
BIN=${1:-build/release/zonehold}
OUT=${2:-/tmp/zonehold-window}
SECONDS_TOTAL=${SECONDS_TOTAL:-480}
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "window_match.sh: $tool is missing (apt-get install xvfb xdotool imagemagick)"; exit 2; }
done
mkdir -p "$OUT"
rm -f "$OUT"/*.png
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
# The colour of one pixel of the picture $1, as "r,g,b".
pixel() { convert "$1" -crop "1x1+$2+$3" +repage -depth 8 -format "%[fx:round(255*r)],%[fx:round(255*g)],%[fx:round(255*b)]" info:; }
# The phase the screen shows: the arena's shop (its red fight button), a build phase (the countdown's
# box at the top), or neither (the wait, the battle, a result).
phase() {
  import -window root "$OUT/now.png"
  if [ "$(pixel "$OUT/now.png" 140 930)" = "200,70,60" ]; then echo arena
  elif [ "$(pixel "$OUT/now.png" 190 160)" = "30,40,66" ]; then echo build
  else echo other; fi
}
# How many pixels of the health bars' green the map shows in picture $1.
bar_pixels() { convert "$1" -crop 540x700+0+140 +repage -fill black +opaque "#5ADC6E" -fill white -opaque "#5ADC6E" -format "%[fx:int(mean*w*h)]" info:; }
# The tray's four cards, left to right (window pixels, y down).
CARD1=85; CARD2=210; CARD3=335; CARD4=460; TRAY_Y=902
# The arena's shop: the hero button, and the fight button.
HERO_X=200; HERO_Y=810; FIGHT_X=270; FIGHT_Y=906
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
sleep 5; shot 01-tutorial-hint
drag $CARD2 $TRAY_Y 170 700 1.2 02-capacity-labels-while-dragging  # the first warehouse, by the wood
sleep 2.3; shot 03-spawn-ring                 # its first worker's ring, half way
sleep 1.2
drag $CARD1 $TRAY_Y 370 767 1.2 04-beacon-drag  # the beacon: its zone circle, the hand running on
sleep 3.5
drag $CARD2 $TRAY_Y 270 640                   # the second warehouse
sleep 2; shot 05-camera-step                  # the figure of eight
for i in 1 2 3; do xdotool mousemove 270 480 click 5; sleep 0.3; done   # wheel turns out
sleep 0.5; shot 06-wheel-out
for i in 1 2 3 4 5; do xdotool mousemove 270 480 click 4; sleep 0.3; done  # and in
sleep 0.5; shot 07-wheel-in
drag 270 300 270 700 0.3                      # the camera step's drag
shot 08-camera-moved
drag 270 700 270 300 0.3                      # and back, before the arena comes (2 s)
sleep 4; shot 09-after-tutorial
start=$(date +%s); n=0; arenas=0; builds=0; was=other; hits=0
while [ $(( $(date +%s) - start )) -lt "$SECONDS_TOTAL" ]; do
  now=$(phase)
  if [ "$now" = arena ]; then
    # Two heroes bought (a hero's price in food each), then the fight.
    xdotool mousemove $HERO_X $HERO_Y click 1; sleep 0.4
    xdotool mousemove $HERO_X $HERO_Y click 1; sleep 0.4
    xdotool mousemove $FIGHT_X $FIGHT_Y click 1
    arenas=$((arenas + 1))
    if [ $arenas -eq 1 ]; then  # the first arena's battle, after the wait for the opponent
      for i in 1 2 3; do sleep 2; shot "10-fight-beside-shares-$i"; done
    fi
  elif [ "$now" = build ] && [ "$was" != build ]; then
    builds=$((builds + 1))
    if [ $builds -eq 1 ]; then
      # A barracks and a tower in front of the base: too little is left for the dearer cards.
      drag $CARD4 $TRAY_Y 250 700
      drag $CARD3 $TRAY_Y 400 730
      sleep 1; shot 11-dimmed-card
    else
      # Back from the north, then another barracks and a warehouse by the wood.
      drag 270 750 270 250 0.2; drag 270 750 270 250 0.2
      drag $CARD4 $TRAY_Y 250 700
      drag $CARD2 $TRAY_Y 150 667
    fi
    # The view goes north, where the soldiers meet the opponent's workers and houses.
    drag 270 250 270 750 0.2; drag 270 250 270 750 0.2
  fi
  was=$now
  sleep 3; n=$((n + 1))
  # The map looked at now and then: the first picture with a health bar on it is kept by name.
  if [ "$now" = build ]; then
    shot "12-play-$n"
    if [ $hits -eq 0 ] && [ "$(bar_pixels "$OUT/12-play-$n.png")" -gt 20 ]; then
      cp "$OUT/12-play-$n.png" "$OUT/13-health-bars-after-hits.png"; hits=1
    fi
  fi
done
shot 14-result
xdotool mousemove 270 691 click 1     # Continue: back to the boot scene, then the menu
sleep 6; shot 15-menu
rm -f "$OUT/now.png"
# What the game logged and what was not shown make the run fail, so a fault seen only in a
# window is not lost in the listing.
status=0
grep -m3 -i "unknown texture" "$OUT/stderr.txt" && status=1 || echo "no draw with a freed texture"
grep -m5 "^\[error\]" "$OUT/stderr.txt" && status=1 || echo "no error line"
for name in 02-capacity-labels-while-dragging 03-spawn-ring 10-fight-beside-shares-2 11-dimmed-card \
            13-health-bars-after-hits; do
  if [ -f "$OUT/$name.png" ]; then echo "shown: $name"; else echo "not shown: $name"; status=1; fi
done
exit $status
