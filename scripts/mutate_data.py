#!/usr/bin/env python3
"""Seeded damages to a copy of the editor data, each checked and then played.

Every damage copies data/ to a temporary folder and changes one thing there: a number becomes huge,
negative, 1e39, an overflowing literal or 0; a value gets the wrong kind; a key or a row goes; a
file goes; a list's rows are multiplied; a list is emptied; the two ends of an ordered pair (a least
and a most, a span's x and y, a from and a to) trade places; a byte of a file becomes one no UTF-8
text holds; a reference (a stat row, a template) is set to a row of another kind. Then
`zonehold --check-data` runs on the copy, and when it
finds nothing, a short headless run from the boot scene and a sensible player's match with a frame
cap run on it too (and, for a kit's file, the kit's own scene). Flagged, for each damage:
  crash      an exit code the run does not give (a signal, an abort, an uncaught exception)
  hang       the run outlived its timeout
  sanitizer  an AddressSanitizer or UndefinedBehaviorSanitizer report, or a failed assertion
  error      an error logged by a run after a clean check (the check should have named the damage)
  accepted   a reference set to a row of another kind passed the check, or was rejected without a
             line naming its file and key
With --run-rejected the match is also played on data the check rejects, and then only crashes,
hangs and sanitizer reports count (the game must survive any value, not only the ones it accepts).

  scripts/mutate_data.py [--bin build/test/zonehold] [--count 1000] [--seed 1] [--jobs 4]
                         [--first 0] [--only ID] [--keep DIR] [--log FILE] [--run-rejected]
                         [--fail-on crash,hang,sanitizer,error,accepted] [--frames 6000] [--timeout 120]
                         [--kinds number,kind,key,file,rows,empty,order,byte,swap]

Prints a tally and every flagged damage (its id replays it with --only ID --seed S); exits 1 when
a damage is flagged with one of the --fail-on flags, 2 when it cannot run.
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Number damages: the values data has no business holding, and a few near the edges.
NUMBERS = [1e39, -1e39, 1e300, -1e300, 2147483647, -2147483648, 9.3e18, 100000, -100000, -1, 0, 1e-40]
# Literals a JSON writer cannot make from a float: an overflowing one reads as infinity (or is
# refused), NaN is no JSON at all.
RAW_NUMBERS = ["1e999", "-1e999", "NaN"]
WRONG_KINDS = ["x", "", [], {}, None, True, [1, 2]]
SANITIZER = re.compile(r"runtime error:|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|"
                       r"Assertion .* failed|terminate called|Segmentation fault")
RAW = "\u0001raw\u0001"
# The kits' files are read only by their own scenes: a damage to one is also played there.
KIT_SCENES = {"kits/breaking": 9, "kits/cutting": 9, "physics/layers3d": 9, "kits/pooled": 10, "kits/hero": 11}


def walk(node, path, leaves, dicts, lists):
    if isinstance(node, dict):
        dicts.append(path)
        for k, v in node.items():
            walk(v, path + [k], leaves, dicts, lists)
    elif isinstance(node, list):
        lists.append(path)
        for i, v in enumerate(node):
            walk(v, path + [i], leaves, dicts, lists)
    else:
        leaves.append(path)


def get(node, path):
    for p in path:
        node = node[p]
    return node


def describe(path):
    return "".join(f"[{p}]" if isinstance(p, int) else f".{p}" for p in path) or "(root)"


def dump(doc):
    text = json.dumps(doc, ensure_ascii=False, indent=1)
    return re.sub(r'"' + RAW + r'([^"]*)"', r"\1", text)


def data_files(data):
    out = []
    for base, _, files in os.walk(data):
        for f in files:
            out.append(os.path.relpath(os.path.join(base, f), data))
    return sorted(out)


# The damages and how often each is drawn.
KINDS = {"number": 45, "kind": 20, "key": 18, "file": 5, "rows": 12, "empty": 6, "order": 6, "byte": 4, "swap": 10}

# Ordered pairs: the keys of a least and a most (or a from and a to) in one object, and the spans
# written {"x": low, "y": high} (under these keys).
ORDERED_KEYS = [("Min", "Max"), ("From", "To"), ("min", "max")]
SPAN_KEYS = {"SpeedAttack", "Damage", "countGem", "countCard"}


def template_kinds(data):
    """Every template name of the data and the kind of thing it builds."""
    kinds = {"CellOne_Land": "cell", "ArenaBoard": "board"}
    def load(rel):
        try:
            with open(os.path.join(data, rel), encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return None
    board = load("templates/board.json")
    for row in board if isinstance(board, list) else []:
        if isinstance(row, dict) and isinstance(row.get("name"), str):
            kinds[row["name"]] = str(row.get("kind"))
    for rel, kind in (("templates/heroes.json", "hero"), ("templates/arenaEffects.json", "effect")):
        doc = load(rel)
        for name in doc if isinstance(doc, dict) else []:
            kinds[name] = kind
    return kinds


def stat_kinds(data):
    """Every stat row's kind number and its family: a hero's, a unit's or a building's."""
    try:
        with open(os.path.join(data, "tables/stats.json"), encoding="utf-8") as f:
            rows = json.load(f)
    except (OSError, ValueError):
        return {}
    out = {}
    for row in rows if isinstance(rows, list) else []:
        if isinstance(row, dict) and isinstance(row.get("typeStats"), int):
            n = row["typeStats"]
            out[n] = "hero" if n >= 200 else "unit" if row.get("isUnit") else "building"
    return out


def references(doc, name, templates, stats):
    """The references in `doc` (of file `name`) that a swap may change: (path, old, [other kinds' values])."""
    leaves, dicts, lists = [], [], []
    walk(doc, [], leaves, dicts, lists)
    out = []
    for path in leaves:
        value = get(doc, path)
        key = path[-1] if path and isinstance(path[-1], str) else None
        if key == "typeStats" and name in ("templates/heroes.json", "templates/board.json") and value in stats:
            # A hero's row to a building's or a unit's; a house's or a unit's to any other.
            others = [n for n, fam in sorted(stats.items())
                      if n != value and (fam != "hero" if stats[value] == "hero" else True)]
        elif (isinstance(value, str) and value in templates and key not in ("name",) and
              name not in ("templates/heroes.json", "templates/arenaEffects.json")):
            # The neighbours first: a house of another kind for a house, then any other kind.
            family = lambda k: re.sub(r"^House(My|Enemy)_.*", "House", k)
            kind = templates[value]
            others = sorted(t for t, k in templates.items() if k != kind and family(k) == family(kind))
            others = others or sorted(t for t, k in templates.items() if k != kind)
        else:
            continue
        if others:
            out.append((path, value, others))
    return out


def ordered_pairs(doc):
    """Paths of the two ends of every ordered pair in `doc` whose values differ."""
    leaves, dicts, lists = [], [], []
    walk(doc, [], leaves, dicts, lists)
    pairs = []
    for path in dicts:
        node = get(doc, path)
        for k in node:
            for lo, hi in ORDERED_KEYS:
                if k.endswith(lo) and k[: -len(lo)] + hi in node:
                    pairs.append((path + [k], path + [k[: -len(lo)] + hi]))
        if path and path[-1] in SPAN_KEYS and "x" in node and "y" in node:
            pairs.append((path + ["x"], path + ["y"]))
        if "orthoStart" in node:
            for end in ("orthoMin", "orthoMax"):
                if end in node:
                    pairs.append((path + [end], path + ["orthoStart"]))
    return [(a, b) for a, b in pairs if get(doc, a) != get(doc, b)]


def damage(rng, data, copy, kinds=None, tries=0):
    """Changes one thing under `copy`; returns (description, scene to play or None, swap or None),
    where a swap is (file, key path) of a reference set to a row of another kind."""
    files = data_files(data)
    weights = {k: w for k, w in KINDS.items() if kinds is None or k in kinds}
    kind = rng.choices(list(weights), weights=list(weights.values()))[0]
    name = rng.choice(files)
    scene = None
    m = re.search(r"Map(\d)\.json$", name)
    if m:
        scene = int(m.group(1))
    target = os.path.join(copy, name)
    if kind in ("swap", "order", "empty") and not name.endswith(".json") and tries < 50:
        return damage(rng, data, copy, {kind}, tries + 1)
    if kind == "byte":
        with open(target, "rb") as f:
            raw = bytearray(f.read())
        # A byte inside a text (a name, a string of a JSON file) where one can be found.
        spots = [i for i, b in enumerate(raw) if b >= 0x41 and b not in b'{}[]":,']
        at = rng.choice(spots) if spots else rng.randrange(len(raw) + 1)
        bad = rng.choice([0xFF, 0xC0, 0x80, 0xFE])
        raw[at:at + 1] = bytes([bad])
        with open(target, "wb") as f:
            f.write(raw)
        return f"{name}: byte {at} made 0x{bad:02X}, no UTF-8", scene, None
    if kind == "file":
        os.remove(target)
        return f"{name}: file removed", scene, None
    if not name.endswith((".json", ".jsonl")):
        with open(target, encoding="utf-8") as f:
            text = f.read()
        if kind == "rows":
            with open(target, "w", encoding="utf-8") as f:
                f.write(", ".join([text.strip()] * 50))
            return f"{name}: text repeated 50 times", scene, None
        cut = rng.randrange(len(text) + 1)
        with open(target, "w", encoding="utf-8") as f:
            f.write(text[:cut])
        return f"{name}: text cut at {cut}", scene, None

    with open(target, encoding="utf-8") as f:
        text = f.read()
    lines = text.splitlines() if name.endswith(".jsonl") else None
    line = rng.randrange(len(lines)) if lines else None
    doc = json.loads(lines[line] if lines else text)
    leaves, dicts, lists = [], [], []
    walk(doc, [], leaves, dicts, lists)
    numbers = [p for p in leaves if isinstance(get(doc, p), (int, float)) and not isinstance(get(doc, p), bool)]
    where = f"{name}" + (f" line {line + 1}" if lines else "")

    def put(path, value):
        if path:
            get(doc, path[:-1])[path[-1]] = value
            return doc
        return value

    swap = None
    refs = references(doc, name, template_kinds(data), stat_kinds(data)) if kind == "swap" else []
    pairs = ordered_pairs(doc) if kind == "order" else []
    filled = [p for p in lists if get(doc, p)]
    if (kind == "swap" and not refs or kind == "order" and not pairs or kind == "empty" and not filled) and tries < 50:
        # A file without references (pairs, lists): another file, picked afresh.
        return damage(rng, data, copy, {kind}, tries + 1)
    if refs:
        path, old, others = rng.choice(refs)
        value = rng.choice(others)
        doc = put(path, value)
        desc = f"{where}: {describe(path)} {json.dumps(old, ensure_ascii=False)} -> {json.dumps(value)} (a row of another kind)"
        swap = (name, describe(path).lstrip("."))
    elif pairs:
        a, b = rng.choice(pairs)
        va, vb = get(doc, a), get(doc, b)
        doc = put(a, vb)
        doc = put(b, va)
        desc = f"{where}: {describe(a)} {va} and {describe(b)} {vb} swapped"
    elif kind == "empty" and filled:
        path = rng.choice(filled)
        n = len(get(doc, path))
        doc = put(path, [])
        desc = f"{where}: {describe(path)} emptied ({n} rows)"
    elif kind == "number" and numbers:
        path = rng.choice(numbers)
        old = get(doc, path)
        if rng.random() < 0.15:
            raw = rng.choice(RAW_NUMBERS)
            doc = put(path, RAW + raw)
            desc = f"{where}: {describe(path)} {old} -> {raw}"
        else:
            value = rng.choice(NUMBERS + [old * 1000, -old, old + 1] if old else NUMBERS)
            if isinstance(old, int) and isinstance(value, float) and value.is_integer() and abs(value) < 1e18:
                value = int(value)
            doc = put(path, value)
            desc = f"{where}: {describe(path)} {old} -> {value}"
    elif kind in ("number", "kind") and leaves:
        path = rng.choice(leaves)
        old = get(doc, path)
        value = rng.choice([v for v in WRONG_KINDS if type(v) is not type(old)] + ([1] if isinstance(old, str) else []))
        doc = put(path, value)
        desc = f"{where}: {describe(path)} {json.dumps(old, ensure_ascii=False)[:40]} -> wrong kind {json.dumps(value)}"
    elif kind == "rows" and any(get(doc, p) for p in lists):
        path = rng.choice([p for p in lists if get(doc, p)])
        times = rng.choice([3, 50, 1000])
        rows = get(doc, path)
        doc = put(path, [json.loads(json.dumps(r)) for r in rows * times])
        desc = f"{where}: {describe(path)} rows x{times} ({len(rows)} -> {len(rows) * times})"
    else:
        holders = [p for p in dicts if get(doc, p)] + [p for p in lists if get(doc, p)]
        if not holders:
            os.remove(target)
            return f"{name}: file removed (nothing else to damage)", scene
        path = rng.choice(holders)
        holder = get(doc, path)
        if isinstance(holder, dict):
            key = rng.choice(list(holder))
            del holder[key]
            desc = f"{where}: key {describe(path + [key])} removed"
        else:
            i = rng.randrange(len(holder))
            del holder[i]
            desc = f"{where}: row {describe(path + [i])} removed"
    out = dump(doc)
    if lines:
        lines[line] = out.replace("\n", " ")
        out = "\n".join(lines) + "\n"
    with open(target, "w", encoding="utf-8") as f:
        f.write(out)
    return desc, scene, swap


def run(cmd, env, timeout):
    try:
        p = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired as e:
        err = (e.stderr or b"").decode("utf-8", "replace")
        return None, "", err


def verdict(rc, err, allowed, errors_count):
    """The fault of one run, with its evidence, or None."""
    m = SANITIZER.search(err)
    if m:
        line = next((l for l in err.splitlines() if SANITIZER.search(l)), m.group(0))
        return "sanitizer", line.strip()[:300]
    if rc is None:
        return "hang", (err.strip().splitlines() or ["(no output)"])[-1][:300]
    if rc not in allowed:
        return "crash", f"exit {rc}: " + (err.strip().splitlines() or ["(no output)"])[-1][:300]
    if errors_count:
        line = next((l for l in err.splitlines() if l.startswith("[error]")), None)
        if line:
            return "error", line[:300]
    return None


def one(args, ident):
    rng = random.Random(f"{args.seed}:{ident}")
    work = tempfile.mkdtemp(prefix="zh-mutate-")
    try:
        copy = os.path.join(work, "data")
        shutil.copytree(args.data, copy)
        desc, scene, swap = damage(rng, args.data, copy, args.kinds)
        env = dict(os.environ, ZH_DATA_DIR=copy, TMPDIR=work,
                   ASAN_OPTIONS="detect_leaks=1:halt_on_error=1",
                   UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
        record = {"id": ident, "damage": desc}
        rc, out, err = run([args.bin, "--check-data"], env, args.timeout)
        fault = verdict(rc, err + out, {0, 1}, False)
        record["check"] = "clean" if rc == 0 else ("rejected" if rc == 1 else "failed")
        lines = [l.strip() for l in out.splitlines() if l.startswith("  ")]
        if rc == 1:
            record["named"] = lines[:3]
        if swap and not fault:
            # A reference to a row of another kind is never played: the check names its file and key.
            file, key = swap
            leaf = re.split(r"[.\[]", key)[-1].rstrip("]")
            if rc == 0:
                fault = ("accepted", "the check found no problem")
            elif not any(file in l and leaf in l for l in lines):
                fault = ("accepted", f"no line names {file} and {leaf}: " + "; ".join(lines[:2]))
        if not fault and (rc == 0 or args.run_rejected):
            clean = rc == 0
            seed = rng.randrange(1, 1000)
            runs = [([args.bin, "--headless", "--frames", str(args.boot_frames), "--seed", str(seed),
                      "--data-dir", os.path.join(work, "save")], {0, 1} if not clean else {0}, "boot run"),
                    ([args.bin, "--headless", "--player", "sensible", "--scene", str(scene or seed % 6 + 3),
                      "--seed", str(seed), "--frames", str(args.frames)], {0, 3} | ({1} if not clean else set()),
                     "match")]
            kit = next((n for k, n in KIT_SCENES.items() if k in desc.split(":")[0]), None)
            if kit:
                runs.append(([args.bin, "--headless", "--scene", str(kit), "--frames", str(args.boot_frames),
                              "--seed", str(seed), "--data-dir", os.path.join(work, "kit-save")],
                             {0, 1} if not clean else {0}, f"scene {kit}"))
            for cmd, allowed, what in runs:
                rc2, out2, err2 = run(cmd, env, args.timeout)
                fault = verdict(rc2, err2, allowed, clean)
                if fault:
                    fault = (fault[0], f"{what} (seed {seed}): {fault[1]}")
                    break
        if fault:
            record["fault"], record["evidence"] = fault
        if args.keep and fault:
            dest = os.path.join(args.keep, f"damage-{ident}")
            shutil.rmtree(dest, ignore_errors=True)
            shutil.copytree(copy, dest)
        return record
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bin", default=os.path.join(ROOT, "build/test/zonehold"))
    ap.add_argument("--data", default=os.path.join(ROOT, "data"))
    ap.add_argument("--count", type=int, default=1000)
    ap.add_argument("--first", type=int, default=0)
    ap.add_argument("--only", type=int)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--frames", type=int, default=6000, help="frame cap of the match")
    ap.add_argument("--boot-frames", type=int, default=240)
    ap.add_argument("--timeout", type=float, default=120)
    ap.add_argument("--keep", help="copy the data of every flagged damage here")
    ap.add_argument("--log", help="write one JSON line a damage here")
    ap.add_argument("--run-rejected", action="store_true")
    ap.add_argument("--kinds", help="draw only these damages (comma-separated: " + ",".join(KINDS) + ")")
    ap.add_argument("--fail-on", default="crash,hang,sanitizer,error,accepted",
                    help="the flags that count (others are listed, not counted)")
    args = ap.parse_args()
    failing = set(args.fail_on.split(","))
    if args.kinds:
        args.kinds = set(args.kinds.split(","))
        if not args.kinds <= set(KINDS):
            print(f"mutate_data: unknown damage kinds {sorted(args.kinds - set(KINDS))}", file=sys.stderr)
            return 2
    if not os.access(args.bin, os.X_OK) or not os.path.isdir(args.data):
        print(f"mutate_data: no executable {args.bin} or no data {args.data}", file=sys.stderr)
        return 2
    ids = [args.only] if args.only is not None else list(range(args.first, args.first + args.count))
    records = []
    log = open(args.log, "w", encoding="utf-8") if args.log else None
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for record in pool.map(lambda i: one(args, i), ids):
            records.append(record)
            if log:
                log.write(json.dumps(record, ensure_ascii=False) + "\n")
                log.flush()
    tally = {}
    for r in records:
        tally[r["check"]] = tally.get(r["check"], 0) + 1
    faults = [r for r in records if "fault" in r]
    kinds = {}
    for r in faults:
        kinds[r["fault"]] = kinds.get(r["fault"], 0) + 1
    print(f"mutate_data: seed {args.seed}, {len(records)} damages: " +
          ", ".join(f"{n} {k}" for k, n in sorted(tally.items())) + f"; {len(faults)} flagged" +
          ("" if not kinds else " (" + ", ".join(f"{n} {k}" for k, n in sorted(kinds.items())) + ")"))
    for r in faults:
        counted = "" if r["fault"] in failing else " (not counted)"
        print(f"  #{r['id']} {r['fault']}{counted}: {r['damage']}\n      {r['evidence']}")
    return 1 if any(r["fault"] in failing for r in faults) else 0


if __name__ == "__main__":
    sys.exit(main())
