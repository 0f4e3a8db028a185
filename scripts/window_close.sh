#!/usr/bin/env bash
# Destroys the game's window from outside while it runs, as a window manager may, on a virtual
# display (Xvfb, `xdotool windowclose`): the run must end as on the close button, with exit 0 and
# its closing lines ("hash: ...", and "match: ..." when a match is under way) and its saves kept.
# Once in the test scene and once in a match.
#   scripts/window_close.sh [zonehold binary]                     (needs Xvfb and xdotool)
set -u
BIN=${1:-build/release/zonehold}
WORK=$(mktemp -d)
DISPLAY_NO=${DISPLAY_NO:-:96}
Xvfb "$DISPLAY_NO" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
GAME=
trap '[ -n "$GAME" ] && kill $GAME 2>/dev/null; kill $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT
sleep 1
export DISPLAY=$DISPLAY_NO
# A sanitizer build: the window system's own libraries keep a few allocations at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
failed=0
fail() { echo "FAIL scene $1: $2"; failed=1; }
for scene in 100 3; do
  data="$WORK/data-$scene"
  "$BIN" --scene "$scene" --seed 5 --data-dir "$data" >"$WORK/out" 2>"$WORK/err" &
  GAME=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --pid "$GAME" | head -1)
  if [ -z "$win" ]; then fail "$scene" "no window appeared"; kill "$GAME"; GAME=; continue; fi
  sleep 3
  xdotool windowclose "$win"
  # Up to 30 s for the run to end on its own.
  for _ in $(seq 300); do kill -0 "$GAME" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$GAME" 2>/dev/null; then fail "$scene" "still running after its window was closed"; kill "$GAME"; fi
  wait "$GAME"; rc=$?
  GAME=
  [ "$rc" -eq 0 ] || fail "$scene" "exit $rc"
  grep -Eq '^hash: [0-9a-f]{16}$' "$WORK/out" || fail "$scene" "no hash line"
  if [ "$scene" = 3 ]; then
    grep -q '^match: none ' "$WORK/out" || fail "$scene" "no match line"
    [ -f "$data/settings.json" ] && [ -f "$data/DataMain.bin" ] || fail "$scene" "the saves are missing"
  fi
  echo "scene $scene: exit $rc"; cat "$WORK/out"
  [ "$failed" = 0 ] || sed 's/^/  stderr: /' "$WORK/err" | tail -20
done
[ "$failed" = 0 ] && echo "window_close: every run ended with its closing lines"
exit $failed
