#!/usr/bin/env bash
# Renders every screen the menu and a match can show (each menu window, each step of the menu tours
# and of the build tutorial, the full experience bar, the match's phases, the board's states: a hit
# house, a spawning warehouse, a drag over the spots, a card that cannot be paid, the arena's fight
# beside its window; both result windows) to PNG files, so they can all be looked at at once. The
# screens are the ones the layout check in the test build goes through (tests/app/ScreensTest.cpp),
# drawn off-screen at each screen size it checks (the reference 540x960, phones from 9:16 to 9:21,
# tablets of 3:4 and 4:5), in one folder a size (OUT/1080x2400/...); no display is needed.
#   scripts/gallery.sh [build folder] [OUT folder]      (default: build/test, build/gallery)
set -eu
BUILD=${1:-build/test}
OUT=${2:-build/gallery}
[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DZH_SANITIZE=ON -DZH_BENCH=OFF
cmake --build "$BUILD" -j "${JOBS:-4}" --target test_app
mkdir -p "$OUT"
# Only the size folders this script writes (WxH) and loose pictures go.
rm -rf "$OUT"/[0-9]*x[0-9]*/ "$OUT"/*.png
OUT_ABS=$(cd "$OUT" && pwd)
# The check's own verdict is printed but does not stop the pictures.
(cd "$BUILD/tests/app" && ZH_GALLERY_DIR="$OUT_ABS" ./test_app --gtest_filter='*/Screens.*') || true
for d in "$OUT_ABS"/[0-9]*x[0-9]*/; do echo "gallery: $(ls "$d"*.png | wc -l) pictures in $d"; done
