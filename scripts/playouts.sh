#!/usr/bin/env bash
# Seeded headless matches in bulk: N per player kind (default 100), seeds 1..N over the six ladder
# maps ((seed % 6) + 3), each in a fresh folder of its own, JOBS at a time (default 3). Prints each
# kind's win rate, its build phases and its lengths in frames and in seconds at 60 frames a second
# (10th percentile, median, 90th percentile). KEEP=folder keeps each kind's "match:" lines there.
#   scripts/playouts.sh [zonehold binary]      N=300 JOBS=3 KINDS="idle sensible mirror" KEEP=dir
set -euo pipefail
BIN=${1:-build/release/zonehold}
N=${N:-100}
JOBS=${JOBS:-3}
KINDS=${KINDS:-idle sensible mirror}
[ -x "$BIN" ] || { echo "playouts: no executable at $BIN (make build)" >&2; exit 2; }
if [ -n "${KEEP:-}" ]; then
  out=$KEEP
  mkdir -p "$out"
else
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
start=$(date +%s)
for kind in $KINDS; do
  seq 1 "$N" | xargs -P "$JOBS" -I{} sh -c \
    '"$0" --headless --player "$1" --scene $(( ($2 % 6) + 3 )) --seed "$2" 2>/dev/null | grep "^match:" || true' \
    "$BIN" "$kind" {} > "$out/$kind.txt"
done
echo "playouts: $N a kind in $(( $(date +%s) - start )) s"
python3 - "$out" $KINDS <<'PY'
import re, sys
folder, kinds = sys.argv[1], sys.argv[2:]
def pct(v, p):
    v = sorted(v)
    return v[min(len(v) - 1, int(round(p / 100 * (len(v) - 1))))] if v else 0
print(f"{'kind':9} {'n':>4} {'win%':>6} {'loss%':>6} {'none':>5}  {'phases p10/med/p90':>18}  "
      f"{'frames p10/med/p90':>20}  {'seconds p10/med/p90':>19}")
for kind in kinds:
    rows = [re.match(r"match: (\w+) seed=\d+ phases=(\d+) frames=(\d+)", l) for l in open(f"{folder}/{kind}.txt")]
    rows = [r for r in rows if r]
    n = len(rows)
    ended = [r for r in rows if r[1] != "none"]
    wins = sum(r[1] == "win" for r in rows)
    losses = sum(r[1] == "loss" for r in rows)
    phases = [int(r[2]) for r in ended]
    frames = [int(r[3]) for r in ended]
    print(f"{kind:9} {n:4} {100 * wins / max(n, 1):6.1f} {100 * losses / max(n, 1):6.1f} {n - len(ended):5}  "
          f"{pct(phases, 10):5}/{pct(phases, 50):3}/{pct(phases, 90):3}        "
          f"{pct(frames, 10):6}/{pct(frames, 50):6}/{pct(frames, 90):6}  "
          f"{pct(frames, 10) / 60:6.0f}/{pct(frames, 50) / 60:5.0f}/{pct(frames, 90) / 60:5.0f}")
PY
