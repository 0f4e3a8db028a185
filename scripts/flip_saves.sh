#!/usr/bin/env bash
# Every single-bit flip of every byte of a played data folder's save files, each loaded by every
# store (tests/meta/SaveFlipTest.cpp): a flip loads the same values, or is seen (a warning names
# the file and the store loads its next copy), or touches only a value the format keeps no check
# for. Prints the tally and the share of flips the format cannot see; exits 1 on any fault.
#   scripts/flip_saves.sh [build folder] [played data folder]
# Without a played folder, two seeded matches to the menu make one (so each store has an old copy).
set -euo pipefail
BUILD=${1:-build/test}
BIN=$BUILD/zonehold
TEST=$BUILD/tests/meta/test_meta
[ -x "$BIN" ] && [ -x "$TEST" ] || { echo "flip_saves: build $BIN and $TEST first" >&2; exit 2; }
if [ -n "${2:-}" ]; then
  folder=$2
else
  folder=$(mktemp -d)
  trap 'rm -rf "$folder"' EXIT
  for seed in 1 2; do
    "$BIN" --headless --player sensible --scene $((seed % 6 + 3)) --seed "$seed" --to-menu --data-dir "$folder" \
      >/dev/null 2>&1 || true
  done
fi
ls "$folder"/*.bin >/dev/null 2>&1 || { echo "flip_saves: no save files in $folder" >&2; exit 2; }
echo "flip_saves: $(ls "$folder"/*.bin | wc -l) files, $(cat "$folder"/*.bin | wc -c) bytes, 8 flips a byte"
ZH_FLIP_FOLDER=$folder ZH_FLIP_ALL=1 "$TEST" --gtest_filter='SaveFlip.*' --gtest_brief=1 2>/dev/null |
  grep -E "^(flips|  unseen|  problem)|FAILED|PASSED"
