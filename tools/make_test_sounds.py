#!/usr/bin/env python3
"""Writes the small sounds the audio tests measure (tests/fixtures/audio/).

Each clip is built so that what a test hears tells it where playback is: a steady 480 Hz tone (a
whole number of cycles per 1/480 s, so any window of 100 samples at 48 kHz holds exact cycles) at known
peaks. Run from the repository root; the Ogg file needs sox.
"""
import math
import os
import struct
import subprocess
import wave

RATE = 48000
OUT = os.path.join("tests", "fixtures", "audio")


def tone(seconds, peak, freq=480.0):
    n = int(round(seconds * RATE))
    return [peak * math.sin(2 * math.pi * freq * i / RATE) for i in range(n)]


def write_wav(name, samples, channels=1):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples))
    return path


def main():
    os.makedirs(OUT, exist_ok=True)
    # One second at peak 0.5.
    write_wav("tone.wav", tone(1.0, 0.5))
    # Two seconds: quiet first second (peak 0.1), loud second (peak 0.4).
    write_wav("two-steps.wav", tone(1.0, 0.1) + tone(1.0, 0.4))
    # Half a second: a quarter second of tone (peak 0.5), then a quarter second of silence.
    write_wav("blip.wav", tone(0.25, 0.5) + [0.0] * (RATE // 4))
    # Stereo, 1.5 s: left peak 0.3, right silent; encoded to Ogg Vorbis.
    left = tone(1.5, 0.3)
    stereo = []
    for s in left:
        stereo += [s, 0.0]
    wav = write_wav("stereo-left.tmp.wav", stereo, channels=2)
    subprocess.run(["sox", wav, os.path.join(OUT, "stereo-left.ogg")], check=True)
    os.remove(wav)
    # Stereo, 1.5 s each: a tone on one channel only, so a mix of the two tells each one's gain apart.
    hum = tone(1.5, 0.5)
    for name, side in (("hum-left.wav", 0), ("hum-right.wav", 1)):
        frames = []
        for s in hum:
            frames += [s, 0.0] if side == 0 else [0.0, s]
        write_wav(name, frames, channels=2)
    # Not a sound at all.
    with open(os.path.join(OUT, "broken.wav"), "wb") as f:
        f.write(b"RIFF\x10\x00\x00\x00WAVEjunk that is not audio")


if __name__ == "__main__":
    main()
