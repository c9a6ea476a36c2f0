#!/usr/bin/env python3
"""Fails or kills the game at every disk call it makes on its data files, and checks what is left.

Six scripted flows run headless (a win, the gift, a key-shop reward, a pack unlock, a language
change, an editor save). A first run of each, through the preload library beside this script,
numbers every open, write, sync, rename, unlink and truncation on the data folder; runs stopped
right after each store commit give what was flushed by then. Then, for each numbered call, one run
is SIGKILLed there and one run each has that call fail with ENOSPC and with EIO. After each:
  - the store must open and pass PRAGMA integrity_check (else: an unreadable store);
  - every value flushed before that call must still be there, or a later value of the same key
    that the flow writes (else: a lost value);
  - after a kill, a restart must exit 0 without finding the store damaged;
  - after a failed call, whatever the flow did not get stored (store values, notification and
    level files) must be reported: a log line that says so (else: a silent failure), and for store
    values a non-zero exit status too; a non-zero exit when everything was stored is a false alarm.

    cmake --build build/release --target faultinject
    tools/faultinject/fault_inject.py build/release/quenza              # every call of every flow
    tools/faultinject/fault_inject.py build/release/quenza --sample 6   # six calls of each flow
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "killtest"))
import kill_test  # noqa: E402  (one reader of a store left by a killed run)

# Values that differ from run to run whatever happens (the clock, a measured frame rate).
VOLATILE = {"quenza2_lastMysteryBoxTime", "ADPMFFPS"}
# What the game writes when it could not save something.
REPORTED = ("flush failed", "cannot be saved", "could not be saved", "could not write", "LEVEL SAVE FAILED",
            "not saved", "Not saved", "cannot keep", "cannot move")
# Files of the data folder that are not the store, the log, the lock or event lines.
IGNORED_FILES = ("quenza.log", "quenza.lock", "analytics.jsonl")


def flows():
    win = "100 drag-world 13.5 -4.5 0 13.5 -8.1 0 10\n"
    return {
        "win": (["--level", "1/1/2", "--frames", "420"], win, {}),
        "gift": (["--scene", "SceneMysteryBox", "--frames", "700"],
                 "200 tap Box1\n600 tap Main Camera/Alert/Card/Button1\n", {}),
        "key-shop": (["--scene", "SceneMenu", "--frames", "700"],
                     "70 tap TurntableUI/ThemePlay\n130 tap KeyCounter/ClickArea\n190 tap Cards/KeyShop/Video\n"
                     "510 tap AdvertClose\n", {}),
        "pack-unlock": (["--scene", "SceneMenu", "--frames", "400"],
                        "70 tap TurntableUI/ThemePlay\n130 tap PackButton2\n190 tap LockedPackDialog/Unlock\n",
                        {"quenza2_keys": ("int", 20)}),
        "language": (["--scene", "SceneMenu", "--frames", "300"],
                     "70 tap SettingsButton\n110 tap SettingsCard/Language\n150 tap LanguageCard/germanButton\n", {}),
        "editor-save": (["--scene", "SceneLevelEditor", "--frames", "100"], "60 key v\n", {"le_ct": ("int", 1)}),
    }


def seed_store(data, rows):
    os.makedirs(data, exist_ok=True)
    if not rows:
        return
    db = sqlite3.connect(os.path.join(data, "prefs.sqlite3"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)")
    for key, (kind, value) in rows.items():
        db.execute("INSERT INTO prefs VALUES(?, ?, ?)", (key, kind, value))
    db.commit()
    db.close()


def read_store(data):
    """(values, state): state is 'ok', 'missing' or why it is unreadable, as the next start would
    find the store (read from a copy with its journal, as the kill test reads it)."""
    path = os.path.join(data, "prefs.sqlite3")
    if not os.path.exists(path):
        return {}, "missing"
    values, ok = kill_test.read_store(path)
    return values, "ok" if ok else "unreadable: fails integrity_check or cannot be opened"


def read_files(data):
    """The data folder's other files the flows write, by relative path (notifications by title only:
    their due times follow the clock)."""
    out = {}
    for root, _, names in os.walk(data):
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), data)
            if rel.startswith("prefs.sqlite3") or rel in IGNORED_FILES or name.endswith(".new"):
                continue
            with open(os.path.join(root, name), "rb") as f:
                content = f.read()
            if rel == "notifications.json":
                try:
                    content = json.dumps([n.get("title") for n in json.loads(content)["notifications"]])
                except (ValueError, KeyError, TypeError, AttributeError):
                    content = "unreadable"
            out[rel] = content
    return out


class Game:
    def __init__(self, exe, lib, work):
        self.exe, self.lib, self.work = exe, lib, work

    def start(self, flow, data, at=0, action="", record=None):
        args, script, _ = flow
        script_path = data + ".input.txt"
        with open(script_path, "w") as f:
            f.write(script)
        env = dict(os.environ, LD_PRELOAD=self.lib, QUENZA_FAULT_DIR=os.path.abspath(data),
                   QUENZA_FAULT_AT=str(at), QUENZA_FAULT_ACTION=action, SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0:detect_leaks=0")
        if record:
            env["QUENZA_FAULT_RECORD"] = record
        cmd = [self.exe, "--headless", "--data-dir", data, "--input", script_path] + args
        return subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def restart(self, data):
        out = subprocess.run([self.exe, "--headless", "--data-dir", data, "--frames", "3"], capture_output=True,
                             text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        return out.returncode, out.stdout + out.stderr


def reference(game, name, flow, work):
    """The numbered calls of a clean run, the store after each commit, and what the run ends with."""
    data = os.path.join(work, f"{name}-ref")
    seed_store(data, flow[2])
    record = data + ".record"
    proc = game.start(flow, data, record=record)
    output = proc.communicate()[0].decode(errors="replace")
    if proc.returncode != 0:
        raise SystemExit(f"fault injection: the clean {name} run exited {proc.returncode}:\n{output[-2000:]}")
    calls = []
    with open(record) as f:
        for line in f:
            parts = line.rstrip("\n").split(" ")
            calls.append((int(parts[0]), parts[1], " ".join(parts[2:-1]), int(parts[-1])))
    final_store, state = read_store(data)
    if state != "ok":
        raise SystemExit(f"fault injection: the clean {name} run left a store that is {state}")
    commits = [n for n, call, path, result in calls
               if call.startswith("unlink") and path.endswith("prefs.sqlite3-journal") and result == 0]
    # The store as each commit left it, read while the game is stopped right after it.
    snapshots = []
    for n in commits:
        snap = os.path.join(work, f"{name}-commit{n}")
        seed_store(snap, flow[2])
        proc = game.start(flow, snap, at=n, action="stop-after")
        _, status = os.waitpid(proc.pid, os.WUNTRACED)
        if os.WIFSTOPPED(status):
            values, _ = read_store(snap)
            proc.kill()
            proc.wait()
            snapshots.append((n, values))
        else:
            proc.wait()
        shutil.rmtree(snap, ignore_errors=True)
    return {"calls": calls, "commits": snapshots, "store": final_store, "files": read_files(data),
            "seed": {k: v for k, v in flow[2].items()}}


def lost_values(ref, at, after):
    """Keys flushed before call `at` that are gone or hold a value the flow never wrote for them."""
    flushed, later = dict(ref["seed"]), {}
    for n, values in ref["commits"]:
        for k, v in values.items():
            if n < at:
                flushed[k] = v
            else:
                later.setdefault(k, []).append(v)
    for k, v in ref["store"].items():
        later.setdefault(k, []).append(v)
    lost = []
    for key, value in flushed.items():
        got = after.get(key)
        if got is None or got[0] != value[0]:
            lost.append(f"{key}: {value} -> {got}")
        elif key not in VOLATILE and got != value and got not in later.get(key, []):
            lost.append(f"{key}: {value} -> {got}")
    return lost


def unsaved(ref, after, files):
    """What the clean run stored and this run did not: (store values, files)."""
    values = [f"{k}: {v} not stored (has {after.get(k)})" for k, v in ref["store"].items()
              if (after.get(k) is None if k in VOLATILE else after.get(k) != v)]
    others = [f"file {rel} not written as it should be" for rel, content in ref["files"].items()
              if files.get(rel) != content]
    return values, others


def one_run(game, name, flow, ref, at, action, work):
    data = os.path.join(work, f"{name}-{at}-{action}")
    seed_store(data, flow[2])
    call = next((c for c in ref["calls"] if c[0] == at), None)
    where = f"{name} call {at} ({call[1]} {os.path.basename(call[2])})" if call else f"{name} call {at}"
    proc = game.start(flow, data, at=at, action=action)
    try:
        output = proc.communicate(timeout=120)[0].decode(errors="replace")
    except subprocess.TimeoutExpired:
        proc.kill()
        output = proc.communicate()[0].decode(errors="replace")
    result = {"where": f"{where} {action}", "problems": [], "kind": {}}

    def problem(kind, text):
        result["kind"][kind] = result["kind"].get(kind, 0) + 1
        result["problems"].append(f"{where} {action}: {kind}: {text}")

    after, state = read_store(data)
    if state not in ("ok", "missing"):
        problem("unreadable store", state)
    for text in lost_values(ref, at, after):
        problem("lost value", text)
    if action == "kill":
        if proc.returncode != -signal.SIGKILL:
            problem("not killed", f"exit {proc.returncode}")
        code, text = game.restart(data)
        if code != 0 or "was damaged" in text:
            problem("failed restart", f"exit {code}: {text[-300:]}")
    else:
        if proc.returncode < 0 or proc.returncode in (134, 139):
            problem("crash", f"exit {proc.returncode}: {output[-300:]}")
        values, others = unsaved(ref, after, read_files(data))
        if values or others:
            result["kind"]["runs with something unsaved"] = 1
            log = output
            try:
                with open(os.path.join(data, "quenza.log"), errors="replace") as f:
                    log += f.read()
            except OSError:
                pass
            said = any(r in log for r in REPORTED)
            missing = "; ".join((values + others)[:3])
            if not said and proc.returncode == 0:
                problem("silent failure", missing)
            elif not said:
                problem("no log line", missing)
            elif values and proc.returncode == 0:
                # Progress the store did not keep must show in the exit status too.
                problem("unreported in the exit status", missing)
            elif proc.returncode == 0:
                result["kind"]["files not written, logged, exit 0"] = 1
        elif proc.returncode != 0:
            # Everything was stored after all: saying otherwise misleads the player.
            problem("false alarm", f"exit {proc.returncode} though every value was stored")
    if not result["problems"]:
        shutil.rmtree(data, ignore_errors=True)
        for suffix in (".input.txt",):
            if os.path.exists(data + suffix):
                os.remove(data + suffix)
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("exe")
    ap.add_argument("--lib", help="the preload library (default: beside the executable's build)")
    ap.add_argument("--flows", default=",".join(flows()), help="comma-separated: " + ", ".join(flows()))
    ap.add_argument("--sample", type=int, default=0, help="only this many calls of each flow, spread evenly")
    ap.add_argument("--actions", default="kill,enospc,eio")
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--keep", action="store_true", help="keep the work folder")
    ap.add_argument("--tolerate", action="append", default=[],
                    help="a kind of problem to report without failing (for example \"false alarm\")")
    args = ap.parse_args()
    exe = os.path.abspath(args.exe)
    lib = args.lib or os.path.join(os.path.dirname(exe), "tools", "faultinject", "libquenza_faultinject.so")
    if not os.path.exists(lib):
        sys.exit(f"fault injection: no preload library at {lib} (cmake --build ... --target faultinject)")
    work = tempfile.mkdtemp(prefix="quenza-faults-")
    game = Game(exe, os.path.abspath(lib), work)
    all_flows = flows()
    began = time.monotonic()
    totals, problems, covered, runs = {}, [], 0, 0
    for name in args.flows.split(","):
        flow = all_flows[name]
        ref = reference(game, name, flow, work)
        numbers = [c[0] for c in ref["calls"]]
        if args.sample and args.sample < len(numbers):
            step = len(numbers) / args.sample
            numbers = sorted({numbers[int(i * step + step / 2)] for i in range(args.sample)})
        covered += len(numbers)
        tasks = [(at, action) for at in numbers for action in args.actions.split(",")]
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(lambda t: one_run(game, name, flow, ref, t[0], t[1], work), tasks))
        flow_kinds = {}
        for r in results:
            runs += 1
            for k, v in r["kind"].items():
                flow_kinds[k] = flow_kinds.get(k, 0) + v
                totals[k] = totals.get(k, 0) + v
            problems += r["problems"]
        print(f"fault injection: {name}: {len(ref['calls'])} calls, {len(ref['commits'])} commits; "
              f"{len(numbers)} calls tried x {args.actions}: " +
              (", ".join(f"{k} {v}" for k, v in sorted(flow_kinds.items())) or "nothing wrong"), flush=True)
    print(f"fault injection: {covered} calls covered, {runs} runs in {time.monotonic() - began:.0f} s")
    print(f"  unreadable stores: {totals.get('unreadable store', 0)}, lost values: {totals.get('lost value', 0)}, "
          f"silent failures: {totals.get('silent failure', 0)}, failed restarts: {totals.get('failed restart', 0)}, "
          f"crashes: {totals.get('crash', 0)}, false alarms: {totals.get('false alarm', 0)}")
    print(f"  runs with something unsaved: {totals.get('runs with something unsaved', 0)}; store values unsaved with "
          f"exit status 0: {totals.get('unreported in the exit status', 0)}; without a log line: "
          f"{totals.get('no log line', 0)}; only data files unsaved, logged, exit 0: "
          f"{totals.get('files not written, logged, exit 0', 0)}")
    for p in problems[:30]:
        print("  " + p)
    kinds = ("unreadable store", "lost value", "silent failure", "failed restart", "crash",
             "unreported in the exit status", "no log line", "not killed", "false alarm")
    failed = any(totals.get(k) for k in kinds if k not in args.tolerate)
    for k in args.tolerate:
        if totals.get(k):
            print(f"  tolerated: {totals[k]} x {k}")
    if failed or args.keep:
        print(f"  (work folder kept: {work})")
    else:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
