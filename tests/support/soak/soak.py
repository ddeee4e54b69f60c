#!/usr/bin/python3
"""Runs Vexo for a while as a station would, and checks that it stays whole. Started by
scripts/soak, inside a network namespace with only loopback, as an unprivileged user; it works in a
scratch folder of its own, which --keep keeps.

The station runs at 192 kHz with RDS on a JACK server without hardware and on a virtual screen.
The studio's programme comes and goes, so that the backup player takes over and hands back; a
LOCAL and an HTTP job fetch and convert a file every few minutes; and, unless --no-clicks, a seeded
stream of clicks and keys works the main window and the configuration window.

It fails when the program ends or hangs, when a sanitizer reports, when a sample sent to the
transmitter is not finite, when threads, open files or memory keep growing after the first
minutes, and, without the clicks, when an RDS group is lost.
"""
import argparse
import datetime
import functools
import http.server
import math
import os
import random
import signal
import struct
import subprocess
import sys
import threading
import time
import wave
from pathlib import Path

from Xlib import X

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "scripts"))
import rig  # noqa: E402

RATE = 192000
SECONDS_ON, SECONDS_OFF = 75, 25  # The backup player takes over after 10 s of silence.
SAMPLE_SECONDS = 10
SETTLE_MINUTES = 3  # The pools, caches and fonts fill during these.
SERVER = "soak"


def log(*words):
    print(time.strftime("%H:%M:%S"), *words, flush=True)


class Failures:
    def __init__(self):
        self.lines = []

    def add(self, text):
        if text not in self.lines:
            log("FAIL:", text)
            self.lines.append(text)


# --- The station's folder -------------------------------------------------------------------------


def write_tone(path, seconds, pitch, rate=44100):
    """A stereo 16-bit WAV file: a pitch and its octave, fading in and out."""
    path.parent.mkdir(parents=True, exist_ok=True)
    frames = bytearray()
    for n in range(int(seconds * rate)):
        t = n / rate
        fade = min(1.0, t / 0.5, (seconds - t) / 0.5)
        value = fade * (0.3 * math.sin(2 * math.pi * pitch * t) +
                        0.15 * math.sin(4 * math.pi * pitch * t))
        sample = int(max(-1.0, min(1.0, value)) * 32767)
        frames += struct.pack("<hh", sample, sample)
    with wave.open(str(path), "wb") as file:
        file.setnchannels(2)
        file.setsampwidth(2)
        file.setframerate(rate)
        file.writeframes(bytes(frames))


def make_station(folder, rng):
    rig.set_settings(folder, rig.on_air_settings(
        RATE, buffersize=1024, ps="SOAK FM", sildetection="true", siltime=10,
        dlmailerror="false", mailerror="false"))
    for song in range(1, 13):  # Enough for the backup player, which takes over in each silence.
        write_tone(folder / f"Audio/Music/All/Artist{song} - Title{song}.wav",
                   rng.uniform(20, 40), rng.choice([196, 262, 330, 392, 440]))
    (folder / "Format").mkdir(parents=True)
    (folder / "Format/format.fmt").write_text("Music/All")


def make_jobs(folder, scratch, probe, port, minutes):
    """One LOCAL and one HTTP job for every third minute of the run, so that each runs again."""
    source, web = scratch / "drop", scratch / "web"
    write_tone(source / "drop.wav", 8, 523)
    write_tone(web / "news.wav", 8, 587)
    for target in ("Local", "Web"):
        (folder / "Audio/Music" / target).mkdir(parents=True, exist_ok=True)

    def seal(text):
        return rig.run(probe, "seal", folder, text).strip()

    plan = "#".join([";".join(["x"] * 24)] * 7)
    (folder / "Jobs").mkdir(exist_ok=True)
    start = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(minutes=2)
    for step in range(0, max(1, minutes), 3):
        minute = (start + datetime.timedelta(minutes=step)).minute
        for kind, address, name, target in [
                ("LOCAL", "", "drop.wav", "Music/Local"),
                ("HTTP", f"http://127.0.0.1:{port}/news.wav", "", "Music/Web")]:
            job = f"{kind.lower()}{minute:02}"
            lines = [
                ("name", job), ("active", "true"), ("address", seal(address)), ("port", ""),
                ("servername", ""), ("username", seal("")), ("password", seal("")),
                ("certificate", ""), ("passphrase", seal("")), ("type", kind),
                ("time", minute), ("renameto", job), ("delafter", "false"),
                ("rename", "true"), ("filename", name), ("srcpath", str(source)),
                ("trgpath", str(folder / "Audio" / target)), ("retries", 2),
                ("lasthour", -1), ("timeout", 1), ("data", plan)]
            (folder / f"Jobs/{job}.job").write_text(
                "\r\n".join(f"{key}=:={value}" for key, value in lines))


def serve_http(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# --- Watching ------------------------------------------------------------------------------------


class Studio:
    """Reads the probe's line a second: seconds, frames, not finite, peak, connected, playing."""

    def __init__(self, process):
        self.process = process
        self.last = None
        self.quiet_seconds = 0  # In a row, with the return connected and nothing on it.
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            fields = line.split()
            if len(fields) == 6:
                self.last = (int(fields[1]), int(fields[2]), float(fields[3]), fields[4] == "1")
                self.quiet_seconds = self.quiet_seconds + 1 if self.last[2] == 0 else 0


class Windows(rig.Windows):
    """The screen's windows, and whether they answer."""

    def __init__(self):
        super().__init__()
        # A window's answer to a ping goes to the root window.
        self.display.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.net_wm_ping = self.display.intern_atom("_NET_WM_PING")
        self.stamp = 0

    def answers(self, window, seconds=20):
        """Whether the window's event loop returns a ping."""
        self.stamp += 1
        self.send(window, [self.net_wm_ping, self.stamp, window, 0, 0])
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.display.pending_events():
                event = self.display.next_event()
                if (event.type == X.ClientMessage and event.client_type == self.wm_protocols and
                        event.data[1][0] == self.net_wm_ping and event.data[1][1] == self.stamp):
                    return True
            time.sleep(0.05)
        return False


def process_figures(pid):
    """Threads, open files and private memory (kB) of a process, from /proc."""
    return rig.status_figure(pid, "Threads"), len(os.listdir(f"/proc/{pid}/fd")), rig.private_kb(pid)


def growth_verdicts(samples, settle_samples, judge_memory):
    """Compares the settled run's quarters: a figure whose lowest value climbs from quarter to
    quarter, by more than a little in all, grows steadily. Lows, because the configuration window
    comes and goes. Under a sanitizer, whose allocator holds freed memory back and keeps every new
    call stack, the leak checker judges memory instead."""
    settled = samples[settle_samples:]
    if len(settled) < 8:
        return [], ["too short a run to judge growth after the first minutes"]
    quarter = len(settled) // 4
    parts = [settled[i * quarter:(i + 1) * quarter] for i in range(4)]
    failures, table = [], []
    for index, (name, allowance) in enumerate([("threads", 1), ("open files", 2),
                                               ("private kB", 6144)]):
        lows = [min(sample[index] for sample in part) for part in parts]
        table.append(f"{name:>12}: " + "  ".join(f"{low:>8}" for low in lows))
        if index == 2 and not judge_memory:
            continue
        if all(b > a for a, b in zip(lows, lows[1:])) and lows[-1] - lows[0] > allowance:
            failures.append(f"{name} grow steadily: {lows}")
    return failures, table


# --- The random operator -------------------------------------------------------------------------


class Operator:
    """Clicks and types at random, from a seed, in both windows. It never uses the main window's
    shutdown button nor closes the main window, and closes the configuration window only by its
    close request or its own buttons."""

    KEYS = ["Tab", "shift+Tab", "Return", "Escape", "space", "Up", "Down", "Left", "Right",
            "Page_Up", "Page_Down", "Home", "End", "BackSpace", "Delete", "a", "x", "7", "0",
            "period", "minus", "ctrl+k", "ctrl+s", "ctrl+l", "ctrl+p", "ctrl+m"]

    def __init__(self, windows, seed, stop):
        self.windows, self.rng, self.stop = windows, random.Random(seed), stop
        self.actions = 0

    def xdotool(self, *words):
        rig.run("xdotool", *words, check=False)

    def click(self, window, x, y, button=1):
        self.xdotool("mousemove", "--window", window, x, y, "click", button)

    def run(self):
        while not self.stop.is_set():
            try:
                self.act()
                self.actions += 1
            except Exception as error:  # A window that went between looking and clicking.
                log("operator:", error)
            self.stop.wait(self.rng.uniform(0.15, 1.2))

    def act(self):
        main = self.windows.find("Vexo")
        config = self.windows.find("Vexo Config")
        rng = self.rng
        if main is None:
            return
        _, _, width, height = self.windows.geometry(main)
        if config is None:
            if rng.random() < 0.25:  # The configuration button, right of the middle.
                self.click(main, width - 80 + rng.randint(0, 40), height - 57 + rng.randint(0, 8))
            else:
                while True:
                    x, y = rng.randrange(width), rng.randrange(height)
                    if x > 160 or y < height - 100:  # Off the shutdown button.
                        break
                self.click(main, x, y, rng.choice([1, 1, 1, 3, 4, 5]))
            return
        _, _, width, height = self.windows.geometry(config)
        roll = rng.random()
        if roll < 0.03:
            self.windows.request_close(config)
        elif roll < 0.55:
            self.click(config, rng.randrange(width), rng.randrange(height),
                       rng.choice([1, 1, 1, 1, 3, 4, 5]))
        elif roll < 0.7:  # The tabs, which lie along the top.
            self.click(config, rng.randrange(width), rng.randint(5, 60))
        elif roll < 0.8:
            self.xdotool("mousemove", "--window", config, rng.randrange(width),
                         rng.randrange(height), "mousedown", 1, "mousemove", "--window", config,
                         rng.randrange(width), rng.randrange(height), "mouseup", 1)
        else:
            self.xdotool("windowfocus", config, "key", rng.choice(self.KEYS))


# --- The run -------------------------------------------------------------------------------------


def sanitizer_reports(scratch):
    return [path for path in scratch.glob("sanitizer.*") if path.stat().st_size > 0]


def soak(scratch, args):
    station = scratch / "station"
    recording = scratch / "multiplex.f32"
    rng = random.Random(args.seed)
    failures = Failures()
    stop = threading.Event()
    samples = []
    with rig.Processes() as processes:
        try:
            log(f"soak of {args.minutes:g} minutes in {scratch}, seed {args.seed},",
                "without clicks" if args.no_clicks else "with clicks")
            rig.start_sound_server(processes, SERVER, RATE, 1024, scratch)
            rig.start_screen(processes, scratch)
            make_station(station, rng)
            web = serve_http(scratch / "web")
            make_jobs(station, scratch, args.probe, web.server_address[1], int(args.minutes))

            studio = Studio(processes.start(
                "the studio probe", [args.probe, "studio", SECONDS_ON, SECONDS_OFF] +
                ([recording] if args.no_clicks else []), stdout=subprocess.PIPE, text=True))

            report = f"log_path={scratch}/sanitizer"
            suppressed = (f"{report}:suppressions={args.suppressions}" if args.suppressions
                          else report)
            env = dict(os.environ, TZ="UTC", ASAN_OPTIONS=f"{report}:detect_leaks=1",
                       UBSAN_OPTIONS=f"{report}:print_stacktrace=1", LSAN_OPTIONS=suppressed,
                       TSAN_OPTIONS=suppressed)
            vexo = processes.start("the program", [args.vexo], log=scratch / "vexo.log",
                                   cwd=station, env=env)
            windows = Windows()
            main_window = windows.wait_window("Vexo", 120, [vexo])
            log("the main window is up")

            if not args.no_clicks:
                operator = Operator(Windows(), args.seed, stop)
                threading.Thread(target=operator.run, daemon=True).start()

            began = time.monotonic()
            last_frames, stalled_since = -1, None
            next_sample = began
            while time.monotonic() - began < args.minutes * 60:
                time.sleep(1)
                if vexo.poll() is not None:
                    failures.add(f"the program ended with status {vexo.returncode}")
                    break
                if studio.process.poll() is not None:
                    failures.add("the studio probe ended")
                    break
                if studio.last:
                    frames, non_finite, peak, connected = studio.last
                    if non_finite:
                        failures.add(f"{non_finite} samples sent were not finite")
                    flowing = connected and frames != last_frames
                    last_frames = frames
                    if flowing and (studio.quiet_seconds < 30 or not args.no_clicks):
                        stalled_since = None
                    elif stalled_since is None:
                        stalled_since = time.monotonic()
                    elif time.monotonic() - stalled_since > 30:
                        failures.add("the output stopped flowing")
                if time.monotonic() >= next_sample:
                    next_sample += SAMPLE_SECONDS
                    samples.append(process_figures(vexo.pid))
                    if not windows.answers(main_window):
                        failures.add("the main window does not answer")
                if sanitizer_reports(scratch):
                    failures.add("a sanitizer reported")
                    break
            stop.set()
            log(f"ran {(time.monotonic() - began) / 60:.1f} minutes" +
                ("" if args.no_clicks else f", {operator.actions} random actions"))

            # For a look afterwards, not for the verdict.
            rig.run("import", "-window", "root", scratch / "screen.png", check=False)

            # A clean end: the close request and the question's "yes".
            if vexo.poll() is None:
                config = windows.find("Vexo Config")
                if config:
                    windows.request_close(config)
                    time.sleep(2)
                windows.request_close(main_window)
                _, _, width, height = windows.geometry(main_window)
                time.sleep(1)
                windows.click(main_window, width // 2 - 44, height // 2 + 54)
                try:
                    status = vexo.wait(60)
                    if status != 0:
                        failures.add(f"the program ended with status {status} when shut down")
                except subprocess.TimeoutExpired:
                    failures.add("the program did not end when shut down")
            studio.process.send_signal(signal.SIGTERM)
            studio.process.wait(30)
        except Exception as error:
            failures.add(f"the soak itself failed: {error}")
            for text in processes.ended():
                failures.add(text)
        finally:
            stop.set()

    # What the program left.
    for path in sanitizer_reports(scratch):
        failures.add(f"sanitizer report {path.name}")
        print(path.read_text()[:6000])
    cores = list(scratch.rglob("core*"))
    if cores:
        failures.add(f"core files: {cores}")
    stacklog = station / "Errorlog/stacklog.txt"
    if stacklog.exists() and "fatal signal" in stacklog.read_text(errors="replace"):
        failures.add("stacklog.txt holds a call stack")
        print(stacklog.read_text(errors="replace")[-6000:])
    errorlog = station / "Errorlog"
    jobs_done = {kind: len(list((station / "Audio/Music" / kind).glob("*.tta")))
                 for kind in ("Local", "Web")}
    log("files converted by the jobs:", jobs_done)
    if args.minutes >= 5 and not all(jobs_done.values()):
        failures.add("a job did not bring its file")
    if errorlog.is_dir():
        for path in sorted(errorlog.iterdir()):
            log(f"left in the error folder: {path.name} ({path.stat().st_size} bytes)")

    settle = int(min(SETTLE_MINUTES * 60, args.minutes * 60 / 2) / SAMPLE_SECONDS)
    growth, table = growth_verdicts(samples, settle, judge_memory=not args.sanitizer)
    log(f"lowest figures per quarter after the first {settle * SAMPLE_SECONDS} s:")
    for line in table:
        print("   ", line)
    for text in growth:
        failures.add(text)

    if args.no_clicks and recording.exists():
        checked = subprocess.run([args.probe, "rds", str(recording)], capture_output=True,
                                 text=True)
        log(checked.stdout.strip())
        if checked.returncode != 0:
            failures.add("RDS groups were lost")
        if not failures.lines:
            recording.unlink()

    if failures.lines:
        log("the soak FAILED:")
        for line in failures.lines:
            print("  -", line)
        return 1
    log("the soak passed")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vexo", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--minutes", type=float, required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--no-clicks", action="store_true")
    parser.add_argument("--sanitizer", choices=["", "asan", "tsan"], default="")
    parser.add_argument("--suppressions", default="")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder")
    args = parser.parse_args()
    with rig.scratch_folder("vexo-soak.", keep=args.keep) as scratch:
        return soak(scratch, args)


if __name__ == "__main__":
    sys.exit(main())
