#!/usr/bin/env python3
"""Kills scripted headless plays at random moments and checks the store after each kill.

Each worker has its own data folder and plays the levels of a pack from their hint scripts
(dragged through an input script). A run is SIGKILLed at a random moment of its play, or the
moment a write transaction has begun (the journal appears: a flush, or the write check at
start). After each kill:
  - the files on disk (database and any hot journal, copied aside) must pass integrity_check;
  - every value that was in the store before the run (all flushed), and every value the killed run
    had flushed itself (read from the live store just before the kill), must still be there, and
    the counters that only grow (levels played, stars) must not have gone down;
  - a restart must exit 0 without finding the store damaged or unwritable.

    tools/killtest/kill_test.py build/release/quenza --kills 1000 --jobs 8
"""
import argparse
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

GROWING = re.compile(r"^(quenza2_levelsPlayed|qz2stars_.*)$")


def read_store(path):
    """The store as a dict, read from a copy so the original files stay exactly as they are."""
    if not os.path.exists(path):
        return {}, True
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "prefs.sqlite3")
        shutil.copy(path, copy)
        for suffix in ("-journal", "-wal"):
            if os.path.exists(path + suffix):
                shutil.copy(path + suffix, copy + suffix)
        db = sqlite3.connect(copy)
        try:
            ok = db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
            has = db.execute("SELECT 1 FROM sqlite_master WHERE name = 'prefs'").fetchone()
            values = dict(((k, (kind, v)) for k, kind, v in db.execute("SELECT key, kind, value FROM prefs"))) if has else {}
        except sqlite3.DatabaseError:
            return {}, False
        finally:
            db.close()
    return values, ok


def read_committed(path):
    """What the running game has flushed so far: the live store read through SQLite, which sees
    committed transactions only. None when it cannot be read now (a commit holds it)."""
    if not os.path.exists(path):
        return {}
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=0.5)
        try:
            if not db.execute("SELECT 1 FROM sqlite_master WHERE name = 'prefs'").fetchone():
                return {}
            return dict(((k, (kind, v)) for k, kind, v in db.execute("SELECT key, kind, value FROM prefs")))
        finally:
            db.close()
    except sqlite3.Error:
        return None


def hint_script(assets, theme, pack, level, origin, tile):
    with open(os.path.join(assets, "levels", str(theme), str(pack), f"{level}hint")) as f:
        steps = f.read().strip().split("|")
    lines, frame = [], 100
    for step in steps:
        word, _, values = step.partition(":")
        if word != "move":
            continue
        fx, fy, tx, ty = (int(v) for v in values.split(",")[:4])
        a = (origin[0] + fx * tile, origin[1] - fy * tile)
        b = (origin[0] + tx * tile, origin[1] - ty * tile)
        lines.append(f"{frame} drag-world {a[0]} {a[1]} 0 {b[0]} {b[1]} 0 10")
        frame += 100
    return "\n".join(lines) + "\n", frame + 500


def prepare_levels(exe, assets, theme, pack, work):
    """Scripts for the levels their hints win from the command line, with each run's frames."""
    levels = []
    for level in range(1, 41):
        data = os.path.join(work, f"prep{level}")
        out = subprocess.run([exe, "--headless", "--data-dir", data, "--level", f"{theme}/{pack}/{level}", "--frames", "3"],
                             capture_output=True, text=True)
        m = re.search(r"Board origin (\S+) (\S+) (\S+) tile (\S+)", out.stderr + out.stdout)
        if out.returncode != 0 or not m:
            continue
        script, frames = hint_script(assets, theme, pack, level, (float(m.group(1)), float(m.group(2))), float(m.group(4)))
        path = os.path.join(work, f"level{level}.txt")
        with open(path, "w") as f:
            f.write(script)
        shutil.rmtree(data)
        began = time.monotonic()
        out = subprocess.run([exe, "--headless", "--data-dir", data, "--level", f"{theme}/{pack}/{level}",
                              "--input", path, "--frames", str(frames)], capture_output=True, text=True)
        took = time.monotonic() - began
        values, _ = read_store(os.path.join(data, "prefs.sqlite3"))
        if out.returncode == 0 and f"qz2stars_{theme}_{pack}_{level}" in values:
            levels.append((f"{theme}/{pack}/{level}", path, frames, took))
        shutil.rmtree(data, ignore_errors=True)
    return levels


class Tally:
    def __init__(self):
        self.lock = threading.Lock()
        self.kills = self.during_flush = self.corrupt = self.lost = self.failed_restarts = self.wins_seen = 0
        self.lost_run = self.run_reads = 0
        self.problems = []

    def add(self, **kw):
        with self.lock:
            for k, v in kw.items():
                if k == "problem":
                    self.problems.append(v)
                else:
                    setattr(self, k, getattr(self, k) + v)


def worker(exe, levels, work, index, kills, tally, rng):
    data = os.path.join(work, f"worker{index}")
    store = os.path.join(data, "prefs.sqlite3")
    n = 0
    while n < kills:
        level, script, frames, took = levels[(index * 7 + n) % len(levels)]
        before, _ = read_store(store)
        proc = subprocess.Popen([exe, "--headless", "--data-dir", data, "--level", level, "--input", script,
                                 "--frames", str(frames)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        at_flush = rng.random() < 0.4
        deadline = time.monotonic() + (5.0 if at_flush else rng.uniform(0.0, 1.3 * took))
        flushed_kill = False
        while time.monotonic() < deadline and proc.poll() is None:
            if at_flush and os.path.exists(store + "-journal"):
                flushed_kill = True
                break
            time.sleep(0.0005 if at_flush else 0.005)
        if proc.poll() is not None:
            continue  # the run ended before its moment came: not a kill, try again
        flushed = read_committed(store)
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        if proc.returncode != -signal.SIGKILL:
            continue  # it ended on its own while the store was read: not a kill
        tally.add(kills=1, during_flush=int(flushed_kill), run_reads=int(flushed is not None))
        after, ok = read_store(store)
        if not ok:
            tally.add(corrupt=1, problem=f"worker {index} kill {n}: store fails integrity_check")
            shutil.copytree(data, os.path.join(work, f"corrupt-{index}-{n}"))
        for key, (kind, value) in before.items():
            got = after.get(key)
            if got is None or got[0] != kind or (GROWING.match(key) and got[1] < value):
                tally.add(lost=1, problem=f"worker {index} kill {n}: {key} was {value}, now {got}")
        for key, (kind, value) in (flushed or {}).items():
            got = after.get(key)
            if key in before and before[key] == (kind, value):
                continue  # counted above
            if got is None or got[0] != kind or (GROWING.match(key) and got[1] < value):
                tally.add(lost_run=1, problem=f"worker {index} kill {n}: {key} flushed as {value} by the killed run, now {got}")
        if any(k.startswith("qz2stars") and k not in before for k in after):
            tally.add(wins_seen=1)
        restart = subprocess.run([exe, "--headless", "--data-dir", data, "--level", level, "--frames", "3"],
                                 capture_output=True, text=True)
        text = restart.stdout + restart.stderr
        if restart.returncode != 0 or "was damaged" in text or "cannot be saved" in text:
            tally.add(failed_restarts=1, problem=f"worker {index} kill {n}: restart exit {restart.returncode}: {text[-300:]}")
        if n % 25 == 24:  # start afresh now and then, so early flushes get killed too
            shutil.rmtree(data, ignore_errors=True)
        n += 1


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("exe")
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
    ap.add_argument("--kills", type=int, default=1000)
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--pack", default="1/1")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    theme, pack = (int(x) for x in args.pack.split("/"))
    work = tempfile.mkdtemp(prefix="quenza-kill-")
    levels = prepare_levels(args.exe, args.assets, theme, pack, work)
    if not levels:
        sys.exit("kill test: no level of the pack is won by its hint script")
    tally = Tally()
    per = [args.kills // args.jobs + (1 if i < args.kills % args.jobs else 0) for i in range(args.jobs)]
    threads = [threading.Thread(target=worker, args=(args.exe, levels, work, i, per[i], tally, random.Random(args.seed + i)))
               for i in range(args.jobs)]
    start = time.monotonic()
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    print(f"kill test: {tally.kills} SIGKILLs ({tally.during_flush} while a write transaction was open) over {len(levels)} levels "
          f"in {time.monotonic() - start:.0f} s; runs that had won when killed: {tally.wins_seen}")
    print(f"  stores corrupt: {tally.corrupt}, flushed values lost: {tally.lost} of those before the run, "
          f"{tally.lost_run} of those the killed run flushed ({tally.run_reads} kills with the live store read "
          f"first), failed restarts: {tally.failed_restarts}")
    for p in tally.problems[:20]:
        print("  " + p)
    if tally.problems:
        print(f"  (work folder kept: {work})")
        sys.exit(1)
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
