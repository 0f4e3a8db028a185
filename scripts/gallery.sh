#!/usr/bin/env bash
# Renders every screen the menu and a match can show (each menu window, each step of the menu tours
# and of the build tutorial, the full experience bar, the match's phases, the board's states: a hit
# house, a spawning warehouse, a drag over the spots, a card that cannot be paid, the arena's fight
# beside its window; both result windows) to PNG files in one folder, so they can all be looked at
# at once. The screens are the ones the layout check in the test build goes through
# (tests/app/ScreensTest.cpp), drawn off-screen at 540x960; no display is needed.
#   scripts/gallery.sh [build folder] [OUT folder]      (default: build/test, build/gallery)
set -eu
BUILD=${1:-build/test}
OUT=${2:-build/gallery}
[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DZH_SANITIZE=ON -DZH_BENCH=OFF
cmake --build "$BUILD" -j "${JOBS:-4}" --target test_app
mkdir -p "$OUT"
rm -f "$OUT"/*.png
OUT_ABS=$(cd "$OUT" && pwd)
# The check's own verdict is printed but does not stop the pictures.
(cd "$BUILD/tests/app" && ZH_GALLERY_DIR="$OUT_ABS" ./test_app --gtest_filter='Screens.*') || true
echo "gallery: $(ls "$OUT_ABS"/*.png | wc -l) pictures in $OUT_ABS"
