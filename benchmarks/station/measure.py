#!/usr/bin/python3
"""Measures what Vexo costs on air: processor time per thread, private memory, and how soon its
windows appear.

    scripts/measure [--runs N] [--seconds S] [--rate HZ] [--frames N]

Vexo runs from the release build on a JACK server without hardware (the dummy driver, at 192 kHz
and 1024 frames unless told otherwise) and a virtual screen with a window manager, in a scratch
folder with its own home, sending the FM multiplex with RDS. A generated programme plays into it.
Before it, empty_window (beside this file) opens one empty window through the same toolkit, so
that what the software renderer costs by itself can be subtracted.

Each run starts the program afresh, times exec to its main window's map, waits for the stream,
reads the processor time of each thread over S seconds from /proc/PID/task/*/stat, reads private
memory from /proc/PID/smaps_rollup, then opens the configuration window by a click several times,
timing each click to the map. The audio thread's share is per second of audio, the others' per
second of wall time.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

import jack
from Xlib import X, display as xdisplay, protocol

REPO = Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(REPO / "scripts"))
from demo_studio import programme  # noqa: E402

JACK_NAME = "vexo-measure"
TICKS = os.sysconf("SC_CLK_TCK")
CONFIG_CLICKS = 5


def wait_for(predicate, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise RuntimeError(f"{what} did not come")


class Children:
    """What this script started, ended last first, by its id."""

    def __init__(self):
        self.started = []

    def start(self, command, log, **options):
        with open(log, "ab") as out:
            child = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL, **options)
        self.started.append(child)
        return child

    def stop(self, child):
        if child.poll() is None:
            child.terminate()
            try:
                child.wait(10)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()

    def stop_all(self):
        for child in reversed(self.started):
            self.stop(child)


# --- The process's figures -----------------------------------------------------------------------


def thread_seconds(pid):
    """Processor seconds used so far by each thread: {tid: (name, seconds)}."""
    found = {}
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            text = (task / "stat").read_text()
        except OSError:  # It ended between listing and reading.
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        fields = text[text.rindex(")") + 2:].split()
        found[int(task.name)] = (name, (int(fields[11]) + int(fields[12])) / TICKS)
    return found


def memory_mb(pid):
    """Private memory (clean and dirty pages that only this process maps) and anonymous resident
    memory, in MB."""
    rollup = Path(f"/proc/{pid}/smaps_rollup").read_text()
    private = sum(int(value) for value in
                  re.findall(r"^Private_(?:Clean|Dirty):\s+(\d+)", rollup, re.M))
    status = Path(f"/proc/{pid}/status").read_text()
    anonymous = int(re.search(r"^RssAnon:\s+(\d+)", status, re.M).group(1))
    return private / 1024, anonymous / 1024


def shares(before, after, seconds):
    """Each thread's share of a core between two readings, in %, keyed by tid."""
    return {tid: (name, 100 * (used - before.get(tid, (name, 0))[1]) / seconds)
            for tid, (name, used) in after.items()}


# --- The screen ----------------------------------------------------------------------------------


class MapWatch:
    """Notes when a top-level window of each title is mapped, from the X events themselves."""

    def __init__(self):
        self.display = xdisplay.Display()
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()
        self.mapped = {}  # title: [monotonic times of each map]
        self.lock = threading.Lock()
        threading.Thread(target=self._run, daemon=True).start()

    def _note(self, window):
        try:
            title = window.get_wm_name()
        except Exception:  # It went before the question.
            return
        if title:
            with self.lock:
                self.mapped.setdefault(title, []).append(time.monotonic())

    def _run(self):
        while True:
            try:
                event = self.display.next_event()
            except Exception:  # The screen has gone at the end.
                return
            if event.type == X.CreateNotify:
                # The window manager maps the program's window inside a frame of its own, so its
                # map is seen only by those who listen to the window itself.
                window = event.window
                try:
                    window.change_attributes(event_mask=X.StructureNotifyMask)
                    if window.get_attributes().map_state == X.IsViewable:
                        self._note(window)
                except Exception:
                    pass
            elif event.type == X.MapNotify and event.window == event.event:
                self._note(event.window)

    def maps(self, title):
        with self.lock:
            return len(self.mapped.get(title, []))

    def wait_map(self, title, count, seconds=30):
        """The time of the `count`th map of a window of that title."""
        wait_for(lambda: self.maps(title) >= count, seconds, f"the window \"{title}\"")
        with self.lock:
            return self.mapped[title][count - 1]


class Closer:
    """Sends a window the close request that its close button sends."""

    def __init__(self):
        self.display = xdisplay.Display()
        self.protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.delete = self.display.intern_atom("WM_DELETE_WINDOW")

    def close(self, window):
        target = self.display.create_resource_object("window", window)
        target.send_event(protocol.event.ClientMessage(
            window=target, client_type=self.protocols, data=(32, [self.delete, X.CurrentTime, 0, 0, 0])))
        self.display.flush()


def xdotool(*words):
    return subprocess.run(["xdotool", *map(str, words)], capture_output=True, text=True,
                          check=True).stdout


def find_window(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           capture_output=True, text=True).stdout.split()
    return int(found[-1]) if found else None


def geometry(window):
    words = xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in words.split())
    return int(values["WIDTH"]), int(values["HEIGHT"])


# --- The studio ----------------------------------------------------------------------------------


class Studio:
    """The JACK client "studio", which Vexo opens as its input and output: it plays the programme
    round and round and counts the frames that go by."""

    def __init__(self, rate):
        self.client = jack.Client("studio", no_start_server=True)
        self.feed = programme(rate, 16)
        self.frames = 0
        self.outs = [self.client.outports.register(f"feed_{n}") for n in (1, 2)]
        self.ins = [self.client.inports.register(f"return_{n}") for n in (1, 2)]
        self.client.set_process_callback(self._process)
        self.client.activate()

    def _process(self, frames):
        start = self.frames % len(self.feed)
        chunk = self.feed[start:start + frames]
        for channel, port in enumerate(self.outs):
            port.get_array()[:len(chunk)] = chunk[:, channel]
        self.frames += frames

    def connected(self):
        return all(port.number_of_connections for port in self.outs + self.ins)

    def close(self):
        self.client.deactivate()
        self.client.close()


# --- The runs ------------------------------------------------------------------------------------


def write_settings(folder, rate, frames):
    settings = {
        "version": 5, "srate": rate, "buffersize": frames, "api": "JACK", "usedefault": "false",
        "inputdevicename": "studio", "outputdevicename": "studio", "highpriority": "false",
        "encodermode": 1, "outputmode": 1, "rds": "true", "pi": "C201", "ps": "VEXO FM",
        "radiotext": "Vexo measured", "uselastsize": "false",
    }
    (folder / "Settings").mkdir(parents=True, exist_ok=True)
    (folder / "Settings/vexo.ini").write_text(
        "".join(f"{key}=:={value}\r\n" for key, value in settings.items()))


def measure_baseline(children, watch, scratch, seconds):
    program = REPO / "build/release/empty_window"
    child = children.start([str(program)], scratch / "empty_window.log", cwd=scratch)
    watch.wait_map("empty", 1)
    time.sleep(3)  # Past its first frames.
    before = thread_seconds(child.pid)
    began = time.monotonic()
    time.sleep(seconds)
    used = shares(before, thread_seconds(child.pid), time.monotonic() - began)
    memory = memory_mb(child.pid)
    children.stop(child)
    return memory, sum(share for _, share in used.values())


def measure_vexo(children, watch, closer, scratch, run, args):
    folder = scratch / f"station{run}"
    write_settings(folder, args.rate, args.frames)
    studio = Studio(args.rate)
    maps = watch.maps("Vexo")
    started = time.monotonic()
    vexo = children.start([str(REPO / "build/release/vexo")], folder / "vexo.log", cwd=folder)
    try:
        to_window = watch.wait_map("Vexo", maps + 1) - started
        wait_for(studio.connected, 30, "the stream")
        time.sleep(3)  # The settings and the RDS data follow the stream's start.

        before, frames_before, began = thread_seconds(vexo.pid), studio.frames, time.monotonic()
        time.sleep(args.seconds)
        after, frames_after = thread_seconds(vexo.pid), studio.frames
        wall = time.monotonic() - began
        audio = (frames_after - frames_before) / args.rate
        memory = memory_mb(vexo.pid)
        by_wall = shares(before, after, wall)
        by_audio = shares(before, after, audio)

        # The configuration button lies right of the middle, near the foot of the window.
        main = find_window("Vexo")
        width, height = geometry(main)
        to_config = []
        for click in range(CONFIG_CLICKS):
            maps = watch.maps("Vexo Config")
            clicked = time.monotonic()
            xdotool("mousemove", "--window", main, width - 60, height - 53, "click", 1)
            to_config.append(watch.wait_map("Vexo Config", maps + 1) - clicked)
            time.sleep(1)
            if click == 0:
                memory_config = memory_mb(vexo.pid)
            closer.close(find_window("Vexo Config"))
            wait_for(lambda: find_window("Vexo Config") is None, 10, "the configuration's close")
            time.sleep(0.5)
    finally:
        children.stop(vexo)
        studio.close()
    return {"to_window": to_window, "to_config": to_config, "memory": memory,
            "memory_config": memory_config, "by_wall": by_wall, "by_audio": by_audio,
            "wall": wall, "audio": audio}


def report_run(run, figures, baseline):
    print(f"run {run + 1}: {figures['audio']:.1f} s of audio in {figures['wall']:.1f} s")
    print(f"  main window mapped {1000 * figures['to_window']:.0f} ms after exec; configuration "
          "window " + ", ".join(f"{1000 * t:.0f}" for t in figures["to_config"]) +
          " ms after the click")
    private, anonymous = figures["memory"]
    print(f"  private memory {private:.1f} MB ({private - baseline[0]:+.1f} MB over the empty "
          f"window), anonymous {anonymous:.1f} MB ({anonymous - baseline[1]:+.1f} MB); with the "
          f"configuration window open {figures['memory_config'][0]:.1f} MB")
    print("  threads, % of a core (per second of audio / of wall time):")
    groups = {}  # The software renderer's numbered threads count as one.
    for tid, (name, share) in figures["by_wall"].items():
        group = groups.setdefault(re.sub(r"-\d+$", "", name), [0, 0, 0])
        group[0] += figures["by_audio"][tid][1]
        group[1] += share
        group[2] += 1
    for name, (by_audio, by_wall, count) in sorted(groups.items(), key=lambda item: -item[1][1]):
        if by_wall >= 0.05:
            label = name if count == 1 else f"{name} ({count})"
            print(f"    {label:<16} {by_audio:6.2f} {by_wall:6.2f}")
    total = sum(share for _, share in figures["by_wall"].values())
    print(f"    {'all':<16} {'':6} {total:6.2f}")


def thread_share(figures, name):
    """The share of the threads of that name, or of that name and a number."""
    return sum(figures["by_audio" if name == "audio" else "by_wall"][tid][1]
               for tid, (thread, _) in figures["by_wall"].items()
               if re.fullmatch(rf"{name}(-\d+)?", thread))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=30, help="of each measurement")
    parser.add_argument("--rate", type=int, default=192000)
    parser.add_argument("--frames", type=int, default=1024)
    args = parser.parse_args()

    children = Children()
    scratch = Path(tempfile.mkdtemp(prefix="vexo-measure."))
    try:
        os.environ.update(HOME=str(scratch), JACK_DEFAULT_SERVER=JACK_NAME,
                          JACK_NO_START_SERVER="1", JACK_NO_AUDIO_RESERVATION="1")
        if subprocess.run(["jack_lsp"], capture_output=True).returncode == 0:
            sys.exit(f"a JACK server named {JACK_NAME} runs already")
        children.start(["jackd", "-n", JACK_NAME, "--no-realtime", "--sync", "-t", "2000",
                        "-d", "dummy", "-r", str(args.rate), "-p", str(args.frames)],
                       scratch / "jackd.log")
        wait_for(lambda: subprocess.run(["jack_lsp"], capture_output=True).returncode == 0, 20,
                 "the sound server")
        read, write = os.pipe()
        children.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24",
                        "-nolisten", "tcp", "-noreset"], scratch / "xvfb.log", pass_fds=[write])
        os.close(write)
        os.environ["DISPLAY"] = ":" + os.read(read, 16).decode().strip()
        os.close(read)
        children.start(["openbox", "--sm-disable", "--startup", f"touch {scratch}/managed"],
                       scratch / "openbox.log")
        wait_for(lambda: (scratch / "managed").exists(), 20, "the window manager")
        watch, closer = MapWatch(), Closer()

        print(f"{os.cpu_count()} cores, load average {os.getloadavg()[0]:.1f} at the start; "
              f"{args.rate} Hz, {args.frames} frames, FM multiplex with RDS")
        baseline, baseline_cpu = measure_baseline(children, watch, scratch, 10)
        print(f"empty window: private memory {baseline[0]:.1f} MB, anonymous {baseline[1]:.1f} "
              f"MB, {baseline_cpu:.2f} % of a core")
        runs = []
        for run in range(args.runs):
            runs.append(measure_vexo(children, watch, closer, scratch, run, args))
            report_run(run, runs[-1], baseline)

        print(f"load average {os.getloadavg()[0]:.1f} at the end")
        print("medians of the runs:")
        median = lambda values: statistics.median(values)
        for name, what in (("audio", "audio"), ("ui", "UI"), ("vexo", "main (draws)"),
                           ("llvmpipe", "software renderer's")):
            print(f"  {what} thread{'s' if name == 'llvmpipe' else ''}: "
                  f"{median([thread_share(r, name) for r in runs]):.2f} % of a core")
        print(f"  private memory over the empty window: "
              f"{median([r['memory'][0] for r in runs]) - baseline[0]:.1f} MB")
        print(f"  main window: {1000 * median([r['to_window'] for r in runs]):.0f} ms; "
              f"configuration window: "
              f"{1000 * median([t for r in runs for t in r['to_config']]):.0f} ms")
    finally:
        children.stop_all()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
