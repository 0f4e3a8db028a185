#!/usr/bin/env bash
# Leaves the game on its menu in a real window on a virtual display (Xvfb) for a while, with the
# battle button pulsing, and takes a screenshot at the start and at the end: every label must still
# read as text in the last one. Prints the process's CPU time per frame drawn, for comparing the
# menu's cost with a battle's.
#   scripts/window_menu.sh [zonehold binary] [OUT folder]      (needs Xvfb, xdotool, imagemagick)
#   SECONDS_TOTAL=900 for the long run; SCENE=3 to sit in a battle instead. The data folder is a
#   copy of FROM (a played folder, so that the boot scene goes to the menu and not the tutorial
#   match); without FROM, a match is played headless first to make one.
#   FRAMES=N: instead, run N frames with vsync off and print the CPU time per frame (the benchmark
#   of a menu frame against a battle frame; use the Release build).
set -u
BIN=${1:-build/release/zonehold}
OUT=${2:-/tmp/zonehold-menu}
SECONDS_TOTAL=${SECONDS_TOTAL:-60}
SCENE=${SCENE:-0}
mkdir -p "$OUT"
DATA=$(mktemp -d)
if [ -n "${FROM:-}" ]; then cp -r "$FROM"/. "$DATA"; else "$BIN" --headless --player sensible --to-menu --seed 3 --data-dir "$DATA" >/dev/null 2>&1; fi
DISPLAY_NO=${DISPLAY_NO:-:96}
Xvfb $DISPLAY_NO -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
GAME=
trap 'kill $GAME $XVFB 2>/dev/null; rm -rf "$DATA"' EXIT
sleep 1
export DISPLAY=$DISPLAY_NO
if [ -n "${FRAMES:-}" ]; then
  # Skip the boot scene's hand-over by timing from the frames alone; the start-up is a small share.
  /usr/bin/time -f "%U %S" -o "$OUT/time.txt" "$BIN" --scene "$SCENE" --seed 5 --data-dir "$DATA" --size 540x960 \
    --frames "$FRAMES" >"$OUT/stdout.txt" 2>"$OUT/stderr.txt"
  tail -1 "$OUT/time.txt" | awk -v n="$FRAMES" '{printf "cpu per frame: %.3f ms over %d frames\n", ($1 + $2) * 1000 / n, n}'
  exit 0
fi
"$BIN" --scene "$SCENE" --seed 5 --data-dir "$DATA" --size 540x960 >"$OUT/stdout.txt" 2>"$OUT/stderr.txt" &
GAME=$!
sleep 3
WIN=$(xdotool search --sync --onlyvisible --pid $GAME | head -1)
xdotool windowmove "$WIN" 0 0
shot() { import -window root "$OUT/$1.png"; }
sleep 5; shot 1-first
ticks() { awk '{print $14 + $15}' "/proc/$GAME/stat"; }
t0=$(ticks); s0=$(date +%s.%N)
sleep "$SECONDS_TOTAL"
t1=$(ticks); s1=$(date +%s.%N)
shot 2-last
hz=$(getconf CLK_TCK)
echo "cpu: $(echo "($t1 - $t0) / $hz" | bc -l | xargs printf '%.2f') s over $(echo "$s1 - $s0" | bc -l | xargs printf '%.1f') s of the scene"
grep -m3 -i "unknown texture" "$OUT/stderr.txt" || echo "no draw with a freed texture"
