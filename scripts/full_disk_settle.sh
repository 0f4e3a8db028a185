#!/usr/bin/env bash
# A disk that fills up at a match's end: a seeded match to the menu keeps its saves on a small
# tmpfs, which is filled as soon as the match's end is saved (the arena store's file is replaced).
# The menu's settling cannot save: the run prints "menu: not settled" and exits 3. With the disk
# freed, a plain start settles and pays the match, and a further match to the menu counts both.
# Needs root (it mounts a tmpfs).
#   scripts/full_disk_settle.sh [zonehold binary]
set -euo pipefail
BIN=${1:-build/test/zonehold}
[ -x "$BIN" ] || { echo "full_disk_settle: no executable at $BIN" >&2; exit 2; }
disk=$(mktemp -d)
logs=$(mktemp -d)
mount -t tmpfs -o size=1m tmpfs "$disk"
trap 'umount "$disk"; rmdir "$disk"; rm -rf "$logs"' EXIT
fail() { echo "full_disk_settle: $*" >&2; exit 1; }

"$BIN" --headless --player sensible --scene 4 --seed 1 --to-menu --data-dir "$disk" >"$logs/1.out" 2>"$logs/1.err" &
pid=$!
# The first start saves the arena store; the match's end saves it again (a new file by rename).
start=""
while kill -0 "$pid" 2>/dev/null; do
  now=$(stat -c %i "$disk/ArenaSave.bin" 2>/dev/null || true)
  if [ -z "$start" ]; then start=$now
  elif [ -n "$now" ] && [ "$now" != "$start" ]; then
    dd if=/dev/zero of="$disk/fill" bs=4k 2>/dev/null || true
    break
  fi
  sleep 0.02
done
rc=0
wait "$pid" || rc=$?
cat "$logs/1.out"
[ -f "$disk/fill" ] || fail "the match ended before the disk was filled"
grep -q "^menu: not settled" "$logs/1.out" || fail "a settling that could not be saved was reported as settled"
[ "$rc" = 3 ] || fail "exit $rc, not 3"
grep -q "is not settled" "$logs/1.err" || fail "the failed settling is not logged"

rm -f "$disk/fill"
"$BIN" --headless --data-dir "$disk" --frames 1500 >/dev/null 2>"$logs/2.err" || true
grep -q "is not settled" "$logs/2.err" && fail "the free disk's start did not settle"
"$BIN" --headless --player sensible --scene 4 --seed 2 --to-menu --data-dir "$disk" >"$logs/3.out" 2>/dev/null || true
cat "$logs/3.out"
line=$(grep "^menu: settled" "$logs/3.out") || fail "the next match was not settled"
wins=$(sed -E 's/.* wins=([0-9]+).*/\1/' <<<"$line")
losses=$(sed -E 's/.* losses=([0-9]+).*/\1/' <<<"$line")
[ $((wins + losses)) = 2 ] && [ "$wins" -ge 1 ] || fail "the first match was not paid (wins=$wins losses=$losses)"
echo "full_disk_settle: the match left unsettled on the full disk was paid by the next start"
