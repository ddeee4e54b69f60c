"""The rig around the real program, for the demonstration (scripts/run), the measurement
(scripts/measure) and the soak (scripts/soak).

It starts a JACK server without hardware, a virtual screen with a window manager, the JACK client
"studio" that plays a programme into Vexo and takes back what Vexo sends, and the program itself.
Every wait has a limit and says what did not come; every process is ended, last first, by its own
id. Debian's own Python (/usr/bin/python3) runs it: it has the JACK, NumPy and X modules.
"""
import contextlib
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import jack
import numpy as np
from Xlib import X, display as xdisplay, protocol

TICKS = os.sysconf("SC_CLK_TCK")


class RigError(Exception):
    """A part of the rig that failed, said in one line."""


def wait_for(predicate, seconds, what, watching=(), every=0.1):
    """The first true value of `predicate` within `seconds`. Fails at once when one of the
    processes `watching` ends before it."""
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value:
            return value
        for child in watching:
            if child.poll() is not None:
                raise RigError(child.ended(before=what))
        if time.monotonic() >= deadline:
            raise RigError(f"{what} did not come within {seconds:g} s")
        time.sleep(every)


# --- Processes -----------------------------------------------------------------------------------


class Child(subprocess.Popen):
    """A process of the rig: what it is, and the file that holds its output."""

    def __init__(self, what, command, log=None, **options):
        self.what, self.log = what, log
        if log is None:
            super().__init__(command, **options)
            return
        with open(log, "wb") as out:
            super().__init__(command, stdout=out, stderr=subprocess.STDOUT, **options)

    def ended(self, before=None):
        """How it ended, and where to look."""
        text = f"{self.what} ended with status {self.returncode}"
        if before:
            text += f" before {before} came"
        return f"{text}; see {self.log}" if self.log else text


class Processes:
    """What the rig started, ended last first, by its own id, when the block ends; also when this
    script is told to end."""

    def __init__(self):
        self.started = []

    def __enter__(self):
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
        return self

    def __exit__(self, *_):
        self.stop_all()

    def start(self, what, command, log=None, own_session=True, **options):
        """Starts `command`, its output into `log` when given. In a session of its own, a Ctrl+C
        at the terminal reaches only this script, which ends it in its turn."""
        options.setdefault("stdin", subprocess.DEVNULL)
        child = Child(what, [str(word) for word in command], log,
                      start_new_session=own_session, **options)
        self.started.append(child)
        return child

    def stop(self, child, seconds=10):
        if child.poll() is None:
            child.terminate()
            try:
                child.wait(seconds)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()
        if child in self.started:
            self.started.remove(child)

    def ended(self):
        """How each of those that ended by themselves ended."""
        return [child.ended() for child in self.started if child.poll() is not None]

    def stop_all(self):
        for child in reversed(list(self.started)):
            self.stop(child)


@contextlib.contextmanager
def scratch_folder(prefix, keep=False):
    """A new folder, removed at the end unless kept, with a home of its own for what the rig
    starts, which also keeps its temporary files there."""
    folder = Path(tempfile.mkdtemp(prefix=prefix))
    try:
        (folder / "home").mkdir()
        os.environ.update(HOME=str(folder / "home"), TMPDIR=str(folder))
        yield folder
    finally:
        if keep:
            print(f"scratch folder kept: {folder}")
        else:
            shutil.rmtree(folder, ignore_errors=True)


def run(*command, check=True, seconds=30):
    """A short command's output; it fails when the command does or takes too long."""
    try:
        done = subprocess.run([str(word) for word in command], capture_output=True, text=True,
                              timeout=seconds)
    except subprocess.TimeoutExpired:
        raise RigError(f"{command[0]} did not answer within {seconds} s")
    if check and done.returncode != 0:
        raise RigError(f"{shlex.join(map(str, command))} failed: {done.stderr.strip()}")
    return done.stdout


# --- The sound server ----------------------------------------------------------------------------


def jack_ports():
    """The ports of the JACK server named in JACK_DEFAULT_SERVER, or None when none runs."""
    try:
        listed = subprocess.run(["jack_lsp"], capture_output=True, text=True, timeout=10)
    except subprocess.TimeoutExpired:
        return None
    return listed.stdout.split() if listed.returncode == 0 else None


def wait_for_port(port, seconds, watching=()):
    wait_for(lambda: port in (jack_ports() or []), seconds, f"the JACK port {port}", watching)


def start_sound_server(processes, name, rate, frames, folder):
    """A JACK server without hardware (the dummy driver), for this script and what it starts."""
    os.environ.update(JACK_DEFAULT_SERVER=name, JACK_NO_START_SERVER="1",
                      JACK_NO_AUDIO_RESERVATION="1")
    if jack_ports() is not None:
        raise RigError(f"a JACK server named {name} runs already, perhaps left by an earlier run")
    server = processes.start(
        "the sound server",
        ["jackd", "-n", name, "--no-realtime", "--sync", "-t", 2000, "-d", "dummy", "-r", rate,
         "-p", frames], log=folder / "jackd.log")
    wait_for_port("system:playback_2", 20, [server])
    return server


# --- The screen ----------------------------------------------------------------------------------


def start_screen(processes, folder):
    """A virtual screen of 1920 x 1080, which picks a free display, and a window manager for the
    windows' frames and close requests. Sets DISPLAY for this script and what it starts."""
    number = folder / "xvfb.display"  # Xvfb writes its display's number there once it is up.
    with open(number, "w") as out:
        screen = processes.start(
            "the virtual screen",
            ["Xvfb", "-displayfd", out.fileno(), "-screen", 0, "1920x1080x24", "-nolisten", "tcp",
             "-noreset"], log=folder / "xvfb.log", pass_fds=[out.fileno()])
    wait_for(lambda: number.read_text().endswith("\n"), 30, "the virtual screen", [screen])
    os.environ["DISPLAY"] = ":" + number.read_text().strip()
    number.unlink()

    managed = folder / "openbox.started"
    managed.unlink(missing_ok=True)
    manager = processes.start(
        "the window manager",
        ["openbox", "--sm-disable", "--startup", f"touch {shlex.quote(str(managed))}"],
        log=folder / "openbox.log")
    wait_for(managed.exists, 30, "the window manager", [screen, manager])
    managed.unlink()


class Windows:
    """The screen's windows, over a connection of this object's own: one for each thread."""

    def __init__(self):
        self.display = xdisplay.Display()
        self.wm_protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.wm_delete = self.display.intern_atom("WM_DELETE_WINDOW")

    def find(self, title):
        """The visible top-level window of that title, or None."""
        found = run("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$",
                    check=False).split()
        return int(found[-1]) if found else None

    def wait_window(self, title, seconds, watching=()):
        return wait_for(lambda: self.find(title), seconds, f"the window \"{title}\"", watching,
                        every=0.2)

    def geometry(self, window):
        """x, y, width and height."""
        values = dict(line.split("=", 1) for line in
                      run("xdotool", "getwindowgeometry", "--shell", window).split())
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def click(self, window, x, y, button=1):
        run("xdotool", "mousemove", "--window", window, x, y, "click", button)

    def send(self, window, data):
        """A client message of the window manager's protocols, as the window manager sends it."""
        target = self.display.create_resource_object("window", window)
        target.send_event(protocol.event.ClientMessage(
            window=target, client_type=self.wm_protocols, data=(32, data)))
        self.display.flush()

    def request_close(self, window):
        """What the window's close button sends."""
        self.send(window, [self.wm_delete, X.CurrentTime, 0, 0, 0])


# --- The studio ----------------------------------------------------------------------------------


def programme(rate, seconds):
    """A tune in stereo: a melody over a bass line and a beat, with loud and quiet passages, so
    that every band and meter has something to do."""
    t = np.arange(int(rate * seconds)) / rate
    beat = 0.25  # seconds
    melody = [0, 3, 5, 7, 10, 7, 5, 3, 12, 10, 7, 5, 3, 5, 7, 0]
    step = (t // beat).astype(int)
    note = np.array(melody)[step % len(melody)]
    lead_hz = 440.0 * 2 ** (note / 12)
    bass_hz = 55.0 * 2 ** (np.array([0, 0, 5, 7])[(step // 8) % 4] / 12)
    within = t % beat
    pluck = np.exp(-within * 9)

    lead = sum(np.sin(2 * np.pi * lead_hz * k * t) / k for k in (1, 2, 3, 4)) * pluck
    bass = np.sin(2 * np.pi * bass_hz * t) * (0.6 + 0.4 * pluck)
    rng = np.random.default_rng(7)
    hats = rng.standard_normal(t.size) * np.exp(-((t + beat / 2) % (beat / 2)) * 60)
    kick = np.sin(2 * np.pi * 60 * within) * np.exp(-within * 25) * (step % 2 == 0)
    swell = 0.55 + 0.45 * np.sin(2 * np.pi * t / 8)  # Quiet and loud passages.

    left = (0.30 * lead + 0.35 * bass + 0.05 * hats + 0.4 * kick) * swell
    right = (0.20 * lead + 0.35 * bass + 0.08 * hats + 0.4 * kick) * swell
    stereo = np.stack([left, right], axis=1)
    return (0.7 * stereo / np.max(np.abs(stereo))).astype(np.float32)


class Studio:
    """The JACK client "studio", which Vexo opens as its input and output device once the client
    is active: it plays the programme round and round into Vexo, counts the frames that go by and,
    when asked, records what Vexo sends back."""

    def __init__(self):
        self.client = jack.Client("studio", no_start_server=True)
        self.rate = self.client.samplerate
        self.feed = programme(self.rate, 16)
        self.frames = 0
        self.take, self.taken = np.zeros((0, 2), np.float32), 0
        self.outs = [self.client.outports.register(f"feed_{n}") for n in (1, 2)]
        self.ins = [self.client.inports.register(f"return_{n}") for n in (1, 2)]
        self.client.set_process_callback(self._process)
        self.client.activate()

    def _process(self, frames):
        at = (self.frames + np.arange(frames)) % len(self.feed)
        self.frames += frames
        count = min(frames, len(self.take) - self.taken)
        for channel in (0, 1):
            self.outs[channel].get_array()[:] = self.feed[at, channel]
            self.take[self.taken:self.taken + count, channel] = \
                self.ins[channel].get_array()[:count]
        self.taken += count

    def connected(self):
        """Whether Vexo's stream has joined all four ports."""
        return all(port.number_of_connections for port in self.outs + self.ins)

    def record(self, seconds):
        """Records what Vexo sends from now on, for that long."""
        self.taken = 0  # First, so that the process callback fills the new take from its start.
        self.take = np.zeros((int(self.rate * seconds), 2), np.float32)

    def recorded(self):
        """Whether the recording is whole."""
        return len(self.take) > 0 and self.taken == len(self.take)

    def recording(self):
        """What has been recorded so far: frames of two channels, as 32-bit floats."""
        return self.take[:self.taken]

    def close(self):
        self.client.deactivate()
        self.client.close()


# --- The program ---------------------------------------------------------------------------------


def on_air_settings(rate, **more):
    """The settings of a station that opens the studio as its input and output device at that
    rate and sends the FM multiplex with RDS; `more` adds to them."""
    return {"api": "JACK", "usedefault": "false", "inputdevicename": "studio",
            "outputdevicename": "studio", "srate": rate, "highpriority": "false",
            "encodermode": 1, "outputmode": 1, "rds": "true", "pi": "C201", **more}


def set_settings(folder, values):
    """Sets these lines of the station's settings file, keeping all others."""
    path = folder / "Settings/vexo.ini"
    path.parent.mkdir(parents=True, exist_ok=True)
    # The other lines stay byte for byte, whatever their text; each ends in CR LF.
    text = path.read_bytes().decode(errors="surrogateescape") if path.exists() else ""
    lines = [line.removesuffix("\r") for line in text.split("\n")]
    lines = [line for line in lines if line and line.split("=:=", 1)[0] not in values]
    lines += [f"{key}=:={value}" for key, value in values.items()]
    path.write_bytes("".join(f"{line}\r\n" for line in lines).encode(errors="surrogateescape"))


def thread_times(pid):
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


def status_figure(pid, name):
    """A number of /proc/PID/status, such as "Threads" or "RssAnon" (in kB)."""
    status = Path(f"/proc/{pid}/status").read_text()
    return int(re.search(rf"^{name}:\s+(\d+)", status, re.M).group(1))


def private_kb(pid):
    """Private memory: the clean and dirty pages that only this process maps."""
    rollup = Path(f"/proc/{pid}/smaps_rollup").read_text()
    return sum(int(value) for value in
               re.findall(r"^Private_(?:Clean|Dirty):\s+(\d+)", rollup, re.M))
