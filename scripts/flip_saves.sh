#!/usr/bin/env bash
# Every single-bit flip of every byte of a played data folder's save files and settings, each loaded
# by every store (tests/meta/SaveFlipTest.cpp): a flip loads the same values, or is seen (a warning
# names the file and the store loads its next copy), or changes silently only a value the format
# keeps no check for, inside the range the game writes. The folder gets an opened chest and a
# completed arena in-process first. Prints per file the share of flips that change a value
# silently and the fields they hit; exits 1 on any fault.
#   scripts/flip_saves.sh [build folder] [played data folder | made]
# Without a played folder, two seeded matches to the menu make one (so each store has an old copy);
# "made" takes the folder the test makes in-process (every key of the main data written).
# JOBS=N (default 4) processes share the flips.
set -euo pipefail
BUILD=${1:-build/test}
BIN=$BUILD/zonehold
TEST=$BUILD/tests/meta/test_meta
JOBS=${JOBS:-4}
[ -x "$BIN" ] && [ -x "$TEST" ] || { echo "flip_saves: build $BIN and $TEST first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "${2:-}" = made ]; then
  folder=
elif [ -n "${2:-}" ]; then
  folder=$2
else
  folder=$work/played
  mkdir -p "$folder"
  for seed in 1 2; do
    "$BIN" --headless --player sensible --scene $((seed % 6 + 3)) --seed "$seed" --to-menu --data-dir "$folder" \
      >/dev/null 2>&1 || true
  done
fi
if [ -n "$folder" ]; then
  ls "$folder"/*.bin >/dev/null 2>&1 || { echo "flip_saves: no save files in $folder" >&2; exit 2; }
  echo "flip_saves: $(ls "$folder"/*.bin "$folder"/settings*.json | wc -l) files, 8 flips a byte, $JOBS processes"
else
  echo "flip_saves: the folder made in-process, 8 flips a byte, $JOBS processes"
fi
pids=()
for ((k = 0; k < JOBS; ++k)); do
  env ${folder:+ZH_FLIP_FOLDER=$folder} ZH_FLIP_ALL=1 ZH_FLIP_SHARD=$k/$JOBS "$TEST" --gtest_filter='SaveFlip.*' \
    --gtest_brief=1 >"$work/shard$k.txt" 2>/dev/null &
  pids+=($!)
done
fail=0
for pid in "${pids[@]}"; do wait "$pid" || fail=1; done
cat "$work"/shard*.txt | grep -E "^  problem" | head -20 || true
cat "$work"/shard*.txt | awk -v lines="$work/files.txt" '
  /^tally / {
    f = $2; flips[f] += $3; same[f] += $4; seen[f] += $5; silent[f] += $6
    for (i = 7; i <= NF; ++i) {
      split($i, kv, "=")
      if (!((f, kv[1]) in hit)) names[f] = names[f] " " kv[1]
      hit[f, kv[1]] += kv[2]
    }
  }
  /^problems / { problems += $2 }
  END {
    for (f in flips) {
      F += flips[f]; S += same[f]; W += seen[f]; U += silent[f]
      line = ""; n = split(names[f], list, " ")
      for (k = 1; k <= n; ++k) line = line (line == "" ? "" : ", ") list[k] " " hit[f, list[k]]
      printf "  %-22s %6d flips, silent %5d (%.2f%%)%s\n", f, flips[f], silent[f], 100 * silent[f] / flips[f],
             line == "" ? "" : ": " line > lines
    }
    printf "flips %d: same values %d, seen %d, silent %d (%.2f%%), problems %d\n", F, S, W, U, F ? 100 * U / F : 0, problems
    exit problems > 0
  }' || fail=1
sort "$work/files.txt"
exit $fail
