#!/usr/bin/env bash
# The territory's long seeded sweep: every kind of history the suite's sweep runs
# (tests/geometry/ZoneSweeps.h, `history_hash --kinds`), SCALE times as many seeds as the suite
# gives it (default 11; kinds of more than 80 zones, whose histories cost several times more,
# BIG_SCALE times, default 2), from seed OFFSET+1 on (default 1000000, past every seed the suite uses),
# JOBS runs of seeds at a time (default 4), each history checked against Clipper after every step.
# Each history that goes wrong is printed and kept at once in FOLDER (a file in the format of
# tests/geometry/histories and a README line naming kind, seed, step and fault). Prints how many
# histories each kind ran and how many went wrong, and the wall time; exits 1 when any went wrong.
#   scripts/territory_sweep.sh [history_hash binary]   JOBS=4 SCALE=11 BIG_SCALE=2 OFFSET=1000000 FOLDER=dir LOG=file
set -euo pipefail
BIN=${1:-build/bench/bench/geometry/history_hash}
JOBS=${JOBS:-4}
SCALE=${SCALE:-11}
BIG_SCALE=${BIG_SCALE:-2}
OFFSET=${OFFSET:-1000000}
FOLDER=${FOLDER:-build/territory-sweep}
[ -x "$BIN" ] || { echo "territory_sweep: no executable at $BIN (make territory-sweep)" >&2; exit 2; }
mkdir -p "$FOLDER"
log=${LOG:-$FOLDER/sweep.log}
: > "$log"
start=$(date +%s)
# Runs of seeds of about equal cost (a history's cost grows about with the square of its zones),
# the kinds interleaved so that a sweep stopped early has covered each kind in proportion.
"$BIN" --kinds | while read -r kind seeds zones; do
  if [ "$zones" -gt 80 ]; then total=$((seeds * BIG_SCALE)); else total=$((seeds * SCALE)); fi
  per=$((250 * 60 * 60 / (zones * zones)))
  [ "$per" -ge 5 ] || per=5
  for ((first = 1; first <= total; first += per)); do
    last=$((first + per - 1))
    [ "$last" -le "$total" ] || last=$total
    echo "$((first * 1000000 / total)) $kind $((OFFSET + first)) $((OFFSET + last))"
  done
done | sort -s -k1,1n | cut -d' ' -f2- |
  xargs -P "$JOBS" -L 1 sh -c '"$0" --sweep "$2" "$3" "$4" "$1" || true' "$BIN" "$FOLDER" >> "$log" 2>&1 || true
python3 - "$log" $(( $(date +%s) - start )) <<'PY'
import re, sys
runs, faults = {}, {}
for line in open(sys.argv[1]):
    m = re.match(r"(\S+) seeds \d+-\d+: (\d+) histories, (\d+) steps, (\d+) go wrong", line)
    if m:
        k = runs.setdefault(m[1], [0, 0, 0])
        k[0] += int(m[2]); k[1] += int(m[3]); k[2] += int(m[4])
total = sum(v[0] for v in runs.values())
wrong = sum(v[2] for v in runs.values())
for name, (h, s, w) in sorted(runs.items()):
    print(f"{name:28} {h:7} histories {s:9} steps {w:4} wrong")
print(f"territory sweep: {total} histories, {wrong} wrong, in {sys.argv[2]} s")
sys.exit(1 if wrong else 0)
PY
