#!/usr/bin/env python3
"""Whole-game figures of this build beside another binary (say, the previous commit's).

    bench/whole_game.py OTHER_ROVARO [--this build/rovaro] [--runs 5] [--idle-seconds 60] [--idle-runs 3]

Start-up: a new player's first frame and 600 frames, headless, with an empty picture cache
("cold") and with the cache the run before left ("warm"); the median of the runs. Peak memory:
the largest resident size of those 600 frames headless, and the median of 600 frames in a window on
a private Xvfb display. Idle: CPU seconds per minute of a returning player's world screen (a
treasure countdown running) left alone in that window, the median of --idle-runs. Every run gets fresh data and cache folders under one temporary folder of its own.
"""

import argparse
import os
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run(cmd, env, timeout=600):
    """Wall seconds and peak resident MiB of one run."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    if status != 0:
        raise RuntimeError(f"{cmd[0]} failed ({status}): {' '.join(cmd)}")
    return wall, usage.ru_maxrss / 1024.0


class Folders:
    def __init__(self, root):
        self.root = root
        self.n = 0

    def fresh(self, what):
        self.n += 1
        path = os.path.join(self.root, f"{what}{self.n}")
        os.makedirs(path)
        return path


def start_up(binary, folders, runs, frames, warm):
    walls, peaks = [], []
    cache = folders.fresh("cache")
    for i in range(runs + (1 if warm else 0)):
        if not warm:
            cache = folders.fresh("cache")
        env = dict(os.environ, XDG_CACHE_HOME=cache)
        wall, peak = run([binary, "--headless", "--seed", "1", "--data-dir", folders.fresh("data"),
                          "--frames", str(frames)], env)
        if warm and i == 0:
            continue  # fills the cache
        walls.append(wall)
        peaks.append(peak)
    return statistics.median(walls), max(peaks)


class Display:
    """A private Xvfb server for the windowed runs."""

    def __init__(self):
        self.proc = None
        for n in range(90, 140):
            if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
                continue
            self.proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1024x1024x24", "-nolisten", "tcp"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.0)
            if self.proc.poll() is None:
                self.name = f":{n}"
                return
        raise RuntimeError("no Xvfb display could be started")

    def close(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()


def windowed_peak(binary, folders, display, frames, runs):
    """The median peak of `runs` windowed runs, and how the window was drawn (from the log)."""
    peaks, drawing = [], "?"
    for _ in range(runs):
        env = dict(os.environ, DISPLAY=display.name, XDG_CACHE_HOME=folders.fresh("cache"), SDL_AUDIODRIVER="dummy")
        data = folders.fresh("data")
        _, peak = run([binary, "--seed", "1", "--data-dir", data, "--frames", str(frames)], env)
        peaks.append(peak)
        try:
            with open(os.path.join(data, "log.txt"), errors="replace") as f:
                lines = [line.split(" drawing ", 1)[1].strip() for line in f if " info drawing " in line]
            drawing = lines[0] if lines else drawing
        except OSError:
            pass
    return statistics.median(peaks), drawing


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_cpu(binary, save_tool, folders, display, seconds):
    data = folders.fresh("data")
    profile = os.path.join(data, "profile.json")
    with open(os.path.join(HERE, "full_game_profile.json")) as f:
        text = f.read()
    # A returning player who has seen the opening lands on the world screen.
    with open(profile, "w") as f:
        f.write(text.rstrip().rstrip("}") + ', "IsFirstPlay": 1}')
    subprocess.run([save_tool, "--data-dir", data, "load", profile], check=True, stdout=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display.name, XDG_CACHE_HOME=folders.fresh("cache"), SDL_AUDIODRIVER="dummy")
    proc = subprocess.Popen([binary, "--seed", "1", "--data-dir", data], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(10.0)  # the title, the loading scene, the world coming in
        before = cpu_seconds(proc.pid)
        time.sleep(seconds)
        after = cpu_seconds(proc.pid)
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return (after - before) * 60.0 / seconds


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("other", help="the binary to compare with")
    ap.add_argument("--this", default=os.path.join(HERE, "..", "build", "rovaro"))
    ap.add_argument("--save-tool", help="rovaro-save (default: next to --this)")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--idle-seconds", type=float, default=60.0)
    ap.add_argument("--idle-runs", type=int, default=3)
    ap.add_argument("--no-window", action="store_true", help="skip the Xvfb figures")
    args = ap.parse_args()
    save_tool = args.save_tool or os.path.join(os.path.dirname(args.this), "tools", "save", "rovaro-save")
    binaries = [("other", args.other), ("this", args.this)]

    root = tempfile.mkdtemp(prefix="rovaro-bench-whole-")
    folders = Folders(root)
    rows = []
    display = None
    try:
        figures = {name: {} for name, _ in binaries}
        for name, binary in binaries:
            f = figures[name]
            f["first frame, cold (s)"], _ = start_up(binary, folders, args.runs, 1, warm=False)
            f["first frame, warm (s)"], _ = start_up(binary, folders, args.runs, 1, warm=True)
            f["600 frames, cold (s)"], f["peak headless (MiB)"] = start_up(binary, folders, args.runs, 600, warm=False)
            f["600 frames, warm (s)"], _ = start_up(binary, folders, args.runs, 600, warm=True)
        drawing = {}
        if not args.no_window and shutil.which("Xvfb"):
            display = Display()
            for name, binary in binaries:
                figures[name]["peak windowed (MiB)"], drawing[name] = windowed_peak(binary, folders, display, 600,
                                                                                    args.runs)
                idle = [idle_cpu(binary, save_tool, folders, display, args.idle_seconds)
                        for _ in range(args.idle_runs)]
                figures[name]["idle CPU (s per min)"] = statistics.median(idle)
        print(f"{'':28}{'other':>10}{'this':>10}{'other/this':>12}")
        for key in figures["this"]:
            a, b = figures["other"][key], figures["this"][key]
            ratio = f"{a / b:.2f}x" if b > 0 else "-"
            print(f"{key:28}{a:10.3f}{b:10.3f}{ratio:>12}")
        load = os.getloadavg()
        print(f"(median of {args.runs} runs, idle of {args.idle_runs}; "
              f"load average {load[0]:.1f} {load[1]:.1f} {load[2]:.1f})")
        for name, how in drawing.items():
            print(f"({name}: the window drawn {how}; sound on SDL's dummy driver)")
    finally:
        if display:
            display.close()
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
