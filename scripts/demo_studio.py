#!/usr/bin/python3
"""The studio and the transmitter of the demonstration that scripts/run gives.

Registers the JACK client "studio", which Vexo opens as its input and output device: it plays a
generated programme into Vexo, records what Vexo sends back once Vexo's stream runs, and writes
the recording as a 32-bit float WAV file.
"""
import argparse
import struct
import threading
import time

import jack
import numpy as np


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


def write_wav(path, audio, rate):
    data = audio.astype("<f4").tobytes()
    channels = audio.shape[1]
    head = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    head += b"fmt " + struct.pack("<IHHIIHH", 16, 3, channels, rate, rate * 4 * channels,
                                  4 * channels, 32)
    head += b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as file:
        file.write(head + data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("recording", help="the WAV file to write")
    parser.add_argument("--seconds", type=float, default=15, help="of the recording")
    args = parser.parse_args()

    client = jack.Client("studio", no_start_server=True)
    rate = client.samplerate
    feed = programme(rate, 16)
    take = np.zeros((int(rate * args.seconds), 2), np.float32)
    played = taken = 0
    recording = threading.Event()
    done = threading.Event()

    @client.set_process_callback
    def process(frames):
        nonlocal played, taken
        at = (played + np.arange(frames)) % len(feed)  # Round and round.
        played += frames
        count = min(frames, len(take) - taken) if recording.is_set() else 0
        for channel in (0, 1):
            outs[channel].get_array()[:] = feed[at, channel]
            take[taken:taken + count, channel] = ins[channel].get_array()[:count]
        taken += count
        if taken == len(take):
            done.set()

    # Vexo finds the device by these ports once the client is active, just after.
    outs = [client.outports.register(f"feed_{n}") for n in (1, 2)]
    ins = [client.inports.register(f"return_{n}") for n in (1, 2)]
    with client:
        while not all(port.number_of_connections for port in outs + ins):
            time.sleep(0.1)
        time.sleep(2)  # The settings and the RDS data follow the stream's start.
        recording.set()
        done.wait(args.seconds * 4)
    write_wav(args.recording, take[:taken], rate)
    print(f"recorded {taken / rate:.1f} s of Vexo's output at {rate} Hz in {args.recording}")


if __name__ == "__main__":
    main()
