#!/usr/bin/env python3
"""Typing into a 100,000-character chapter, Tessaly against FocusWriter, side by side.

Each program opens the same text in a window of the same size on its own Xvfb display; the same
keystrokes go to each (xdotool), and the processor time the program spends while they arrive is
read from /proc, less what it spends idle over the same time. Rounds alternate the two programs
and the medians are printed with their ratio. Needs a Release build (build/release by default),
and the Debian packages focuswriter, xdotool and xvfb.

    python3 scripts/keystroke-peers.py [--build build/release] [--rounds 3] [--keys 300] [--caret end|start]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import uuid

WIDTH, HEIGHT = 1200, 800
TICKS = os.sysconf("SC_CLK_TCK")
# Where the keys go: the chapter's end (writing on) or its start.
CARET_KEYS = {"end": "ctrl+End", "start": "ctrl+Home"}


def chapter_paragraphs(characters=100_000, per_paragraph=180):
    sentence = "他抬起頭，望向遠方的山門，雲霧繚繞之間隱約可見 the old road. "
    paragraphs, total = [], 0
    while total < characters:
        text = (sentence * (per_paragraph // len(sentence) + 1))[:per_paragraph]
        paragraphs.append(text)
        total += per_paragraph
    return paragraphs


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def window_of(display, pid, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "."],
                               env=display, capture_output=True, text=True).stdout.split()
        if found:
            return found[-1]
        time.sleep(0.3)
    raise RuntimeError("no window appeared")


class Display:
    def __init__(self, number):
        self.number = number
        self.server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", f"{WIDTH + 80}x{HEIGHT + 100}x24",
                                        "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        self.env = dict(os.environ, DISPLAY=f":{number}")

    def close(self):
        self.server.terminate()
        self.server.wait()


def tessaly_home(build, paragraphs):
    home = tempfile.mkdtemp(prefix="keys-tessaly-")
    now = "2026-03-05T10:00:00.000Z"
    book_id, chapter_id = str(uuid.uuid4()), str(uuid.uuid4())
    content = "".join(f"<p>{p}</p>" for p in paragraphs)
    tables = {name: [] for name in (
        "series books projects chapters chapterVersions assets characters characterRelations characterArcs "
        "worldEntries storyActs sceneCards foreshadowing conflicts notes inspirationCards scratchpadSessions "
        "writingLogs platforms platformStats abilities items chapterAnalyses plotContradictions aiReports "
        "settings").split()}
    tables["books"].append({"id": book_id, "title": "Bench", "createdAt": now, "updatedAt": now})
    tables["chapters"].append({"id": chapter_id, "bookId": book_id, "title": "第一章", "content": content,
                               "sortOrder": 0, "status": "draft", "wordCount": 100000,
                               "createdAt": now, "updatedAt": now})
    tables["settings"].append({"key": "ui.onboarding",
                               "value": json.dumps({"completed": True, "version": "v2"}), "updatedAt": now})
    backup = os.path.join(home, "backup.json")
    with open(backup, "w", encoding="utf-8") as out:
        json.dump({"exportedAt": now, "version": 1, "tables": tables}, out, ensure_ascii=False)
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=f"{home}/data", XDG_CONFIG_HOME=f"{home}/config")
    subprocess.run([f"{build}/src/tessaly-cli", "backup", "restore", backup], env=env, check=True,
                   capture_output=True)
    config = f"{home}/config/Tessaly/Tessaly"
    os.makedirs(config, exist_ok=True)
    with open(f"{config}/preferences.ini", "w") as prefs:
        # Preference values are stored as JSON.
        prefs.write(f'[General]\ntessaly.module=\\"chapters\\"\ntessaly.book=\\"{book_id}\\"\n'
                    'tessaly.language=\\"en\\"\n')
        # The book's word-count milestones were celebrated before.
        for threshold in (10000, 50000, 100000, 200000):
            prefs.write(f"milestone_shown_{book_id}_{threshold}=true\n")
    return home, env


def focuswriter_home(paragraphs):
    home = tempfile.mkdtemp(prefix="keys-focuswriter-")
    text = os.path.join(home, "chapter.txt")
    with open(text, "w", encoding="utf-8") as out:
        out.write("\n\n".join(paragraphs))
    return home, dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data"), text


def measure(command, env, display, keys, caret, shot=None):
    program = subprocess.Popen(command, env=dict(env, DISPLAY=display.env["DISPLAY"]),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = window_of(display.env, program.pid)
        subprocess.run(["xdotool", "windowsize", "--sync", window, str(WIDTH), str(HEIGHT)], env=display.env)
        subprocess.run(["xdotool", "windowmove", window, "0", "0"], env=display.env)
        time.sleep(4)  # start-up work and animations settle
        # The caret into the text: a click in the middle of the window's writing area, then to the
        # same place in both programs (each opens the text at a place of its own, and the layout of
        # every paragraph after the caret is redone on each key).
        subprocess.run(["xdotool", "mousemove", "--window", window, str(WIDTH // 2), str(HEIGHT // 2), "click", "1"],
                       env=display.env)
        time.sleep(0.5)
        subprocess.run(["xdotool", "key", "--window", window, CARET_KEYS[caret]], env=display.env)
        time.sleep(1.5)
        idle_start = cpu_seconds(program.pid)
        started = time.time()
        typing = ["xdotool", "type", "--delay", "25", "--window", window, "a" * keys]
        time.sleep(keys * 0.025 + 0.5)
        idle = cpu_seconds(program.pid) - idle_start
        idle_span = time.time() - started
        before = cpu_seconds(program.pid)
        started = time.time()
        subprocess.run(typing, env=display.env)
        time.sleep(0.5)
        typed_span = time.time() - started
        spent = cpu_seconds(program.pid) - before
        if shot:
            subprocess.run(["import", "-window", "root", shot], env=display.env)
        return max(spent - idle * typed_span / idle_span, 0.0) * 1000 / keys
    finally:
        program.terminate()
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--keys", type=int, default=300)
    parser.add_argument("--caret", choices=sorted(CARET_KEYS), default="end")
    parser.add_argument("--shots", help="a folder for a screenshot of each window after typing")
    args = parser.parse_args()
    for tool in ("focuswriter", "xdotool", "Xvfb"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install -y focuswriter xdotool xvfb")
    paragraphs = chapter_paragraphs()
    t_home, t_env = tessaly_home(os.path.abspath(args.build), paragraphs)
    f_home, f_env, text = focuswriter_home(paragraphs)
    display = Display(97)
    ours, theirs = [], []
    try:
        for _ in range(args.rounds):
            shot = (lambda name: os.path.join(args.shots, f"{name}.png")) if args.shots else (lambda name: None)
            ours.append(measure([f"{os.path.abspath(args.build)}/src/tessaly"], t_env, display, args.keys,
                                args.caret, shot("tessaly")))
            theirs.append(measure(["focuswriter", text], f_env, display, args.keys, args.caret,
                                  shot("focuswriter")))
            print(f"round: Tessaly {ours[-1]:.3f} ms/key, FocusWriter {theirs[-1]:.3f} ms/key", flush=True)
    finally:
        display.close()
        shutil.rmtree(t_home, ignore_errors=True)
        shutil.rmtree(f_home, ignore_errors=True)
    ratios = [a / b for a, b in zip(ours, theirs) if b > 0]
    print(f"CPU per key, median of {args.rounds}: Tessaly {statistics.median(ours):.3f} ms, "
          f"FocusWriter {statistics.median(theirs):.3f} ms, ratio {statistics.median(ratios):.2f}")


if __name__ == "__main__":
    main()
