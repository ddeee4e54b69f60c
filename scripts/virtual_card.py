#!/usr/bin/python3
"""Vexo on a virtual sound card, for scripts/run on a machine without one.

    virtual_card.py PROGRAM

Run in the station folder, it starts a JACK server without hardware and points Vexo at it. With a
display, Vexo plays on it at 48000 Hz until it ends. Without one, it gives a demonstration of about
20 s on a virtual screen: the JACK client "studio" plays a generated programme into Vexo at 192 kHz
and records the FM multiplex with RDS that comes back; then a screenshot is taken and Vexo is shut
down by its own buttons. The recording (demo-air.wav) and the screenshot (demo-screen.png) stay in
the station folder.
"""
import argparse
import os
import struct
import subprocess
import sys
import time
from pathlib import Path

import rig

SERVER = "vexo-run"
DEMO_RATE = 192000  # For the FM multiplex.
RECORD_SECONDS = 15


def write_wav(path, audio, rate):
    """A WAV file of 32-bit floats."""
    data = audio.astype("<f4").tobytes()
    channels = audio.shape[1]
    head = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    head += b"fmt " + struct.pack("<IHHIIHH", 16, 3, channels, rate, rate * 4 * channels,
                                  4 * channels, 32)
    head += b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as file:
        file.write(head + data)


def play(processes, station, program):
    print("No sound card: Vexo plays on a virtual one (JACK, without hardware) at 48000 Hz.")
    rig.start_sound_server(processes, SERVER, 48000, 1024, station)
    rig.set_settings(station, {
        "api": "JACK", "usedefault": "false", "inputdevicename": "system",
        "outputdevicename": "system", "srate": 48000})
    # In the terminal's own session, so that a Ctrl+C there reaches it as it would without the rig.
    return processes.start("Vexo", [program], own_session=False, stdin=None).wait()


def demonstrate(processes, station, program):
    print("No sound card and no display: a demonstration of 20 s on a virtual card and screen.")
    rig.start_sound_server(processes, SERVER, DEMO_RATE, 1024, station)
    rig.start_screen(processes, station)
    rig.set_settings(station, rig.on_air_settings(
        DEMO_RATE, ps="VEXO FM", radiotext="Vexo on a virtual sound card", uselastsize="false"))
    studio = rig.Studio()  # Vexo finds the device by its ports when it starts.
    try:
        vexo = processes.start("Vexo", [program], log=station / "vexo-output.txt")
        rig.wait_for(studio.connected, 60, "Vexo's stream", [vexo])
        time.sleep(2)  # The settings and the RDS data follow the stream's start.
        studio.record(RECORD_SECONDS)
        try:
            rig.wait_for(studio.recorded, 4 * RECORD_SECONDS,
                         f"{RECORD_SECONDS} s of Vexo's output", [vexo])
        finally:
            take = studio.recording()
            write_wav(station / "demo-air.wav", take, studio.rate)
            print(f"recorded {len(take) / studio.rate:.1f} s of Vexo's output at {studio.rate} Hz "
                  "in demo-air.wav")

        rig.run("import", "-window", "root", station / "demo-screen.png")
        # The first start opens at 530 x 400: "shutdown", then "yes".
        windows = rig.Windows()
        window = windows.wait_window("Vexo", 30, [vexo])
        windows.click(window, 55, 343)
        time.sleep(0.5)
        windows.click(window, 221, 254)
        try:
            vexo.wait(60)
        except subprocess.TimeoutExpired:
            raise rig.RigError("Vexo did not end within 60 s of its shutdown")
        if vexo.returncode != 0:
            raise rig.RigError(vexo.ended())
    finally:
        studio.close()
    print("Left in run/: demo-air.wav, the FM multiplex that Vexo sent, and demo-screen.png.")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", help="the program to run, in the working folder")
    args = parser.parse_args()

    station = Path.cwd()
    program = Path(args.program).resolve()
    has_display = os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY")
    try:
        with rig.Processes() as processes:
            status = (play if has_display else demonstrate)(processes, station, program)
    except rig.RigError as error:
        sys.exit(f"scripts/run: {error}")
    except KeyboardInterrupt:
        sys.exit(130)
    sys.exit(status)


if __name__ == "__main__":
    main()
