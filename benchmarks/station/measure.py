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
import statistics
import sys
import threading
import time
from pathlib import Path

from Xlib import X, display as xdisplay

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "scripts"))
import rig  # noqa: E402

SERVER = "vexo-measure"
CONFIG_CLICKS = 5


# --- The process's figures -----------------------------------------------------------------------


def memory_mb(pid):
    """Private memory (clean and dirty pages that only this process maps) and anonymous resident
    memory, in MB."""
    return rig.private_kb(pid) / 1024, rig.status_figure(pid, "RssAnon") / 1024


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
        rig.wait_for(lambda: self.maps(title) >= count, seconds,
                     f"map number {count} of the window \"{title}\"", every=0.05)
        with self.lock:
            return self.mapped[title][count - 1]


# --- The runs ------------------------------------------------------------------------------------


def measure_baseline(processes, watch, scratch, seconds):
    child = processes.start("the empty window", [REPO / "build/release/empty_window"],
                            log=scratch / "empty_window.log", cwd=scratch)
    watch.wait_map("empty", 1)
    time.sleep(3)  # Past its first frames.
    before = rig.thread_times(child.pid)
    began = time.monotonic()
    time.sleep(seconds)
    used = shares(before, rig.thread_times(child.pid), time.monotonic() - began)
    memory = memory_mb(child.pid)
    processes.stop(child)
    return memory, sum(share for _, share in used.values())


def measure_vexo(processes, watch, windows, scratch, run, args):
    folder = scratch / f"station{run}"
    rig.set_settings(folder, rig.on_air_settings(
        args.rate, version=5, buffersize=args.frames, ps="VEXO FM", radiotext="Vexo measured",
        uselastsize="false"))
    studio = rig.Studio()
    maps = watch.maps("Vexo")
    started = time.monotonic()
    vexo = processes.start("Vexo", [REPO / "build/release/vexo"], log=folder / "vexo.log",
                           cwd=folder)
    try:
        to_window = watch.wait_map("Vexo", maps + 1) - started
        rig.wait_for(studio.connected, 30, "Vexo's stream", [vexo])
        time.sleep(3)  # The settings and the RDS data follow the stream's start.

        before, frames_before, began = rig.thread_times(vexo.pid), studio.frames, time.monotonic()
        time.sleep(args.seconds)
        after, frames_after = rig.thread_times(vexo.pid), studio.frames
        wall = time.monotonic() - began
        audio = (frames_after - frames_before) / args.rate
        memory = memory_mb(vexo.pid)
        by_wall = shares(before, after, wall)
        by_audio = shares(before, after, audio)

        # The configuration button lies right of the middle, near the foot of the window.
        main = windows.wait_window("Vexo", 10, [vexo])
        _, _, width, height = windows.geometry(main)
        to_config = []
        for click in range(CONFIG_CLICKS):
            maps = watch.maps("Vexo Config")
            clicked = time.monotonic()
            windows.click(main, width - 60, height - 53)
            to_config.append(watch.wait_map("Vexo Config", maps + 1) - clicked)
            time.sleep(1)
            if click == 0:
                memory_config = memory_mb(vexo.pid)
            windows.request_close(windows.wait_window("Vexo Config", 10, [vexo]))
            rig.wait_for(lambda: windows.find("Vexo Config") is None, 10,
                         "the configuration window's close", [vexo])
            time.sleep(0.5)
    finally:
        processes.stop(vexo)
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


def measure(processes, scratch, args):
    watch, windows = MapWatch(), rig.Windows()
    print(f"{os.cpu_count()} cores, load average {os.getloadavg()[0]:.1f} at the start; "
          f"{args.rate} Hz, {args.frames} frames, FM multiplex with RDS")
    baseline, baseline_cpu = measure_baseline(processes, watch, scratch, 10)
    print(f"empty window: private memory {baseline[0]:.1f} MB, anonymous {baseline[1]:.1f} "
          f"MB, {baseline_cpu:.2f} % of a core")
    runs = []
    for run in range(args.runs):
        runs.append(measure_vexo(processes, watch, windows, scratch, run, args))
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=30, help="of each measurement")
    parser.add_argument("--rate", type=int, default=192000)
    parser.add_argument("--frames", type=int, default=1024)
    args = parser.parse_args()

    try:
        with rig.scratch_folder("vexo-measure.") as scratch, rig.Processes() as processes:
            rig.start_sound_server(processes, SERVER, args.rate, args.frames, scratch)
            rig.start_screen(processes, scratch)
            measure(processes, scratch, args)
    except rig.RigError as error:
        sys.exit(f"the measurement failed: {error}")
    except KeyboardInterrupt:
        sys.exit(130)


if __name__ == "__main__":
    main()
