"""Synthesises the eight sound files (effects and the looping background tune) and encodes them
to MP3 with lame. Everything is computed, so the output is the same on every run."""
import os
import subprocess
import tempfile
import wave

import numpy as np

from common import out_path

RATE = 44100


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def env(t, attack, decay):
    """Fast attack, exponential decay."""
    a = np.clip(t / max(attack, 1e-6), 0, 1)
    return a * np.exp(-t / decay)


def freq(note):
    """MIDI note number to Hz."""
    return 440.0 * 2 ** ((note - 69) / 12)


def marimba(f, seconds=0.9, decay=0.28):
    t = t_axis(seconds)
    body = np.sin(2 * np.pi * f * t) * env(t, 0.002, decay)
    bar = 0.35 * np.sin(2 * np.pi * f * 3.93 * t) * env(t, 0.001, decay * 0.18)
    knock = 0.15 * np.sin(2 * np.pi * f * 9.2 * t) * env(t, 0.0005, 0.01)
    return body + bar + knock


def bell(f, seconds=1.4, decay=0.5):
    t = t_axis(seconds)
    out = np.zeros_like(t)
    for ratio, amp, dk in ((1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (2.76, 0.3, 0.45), (5.4, 0.14, 0.2)):
        out += amp * np.sin(2 * np.pi * f * ratio * t) * env(t, 0.001, decay * dk)
    return out / 1.6


def pluck_bass(f, seconds=0.7):
    t = t_axis(seconds)
    return (np.sin(2 * np.pi * f * t) + 0.25 * np.sin(4 * np.pi * f * t)) * env(t, 0.006, 0.3)


def pad(freqs, seconds):
    t = t_axis(seconds)
    out = np.zeros_like(t)
    for f in freqs:
        for detune in (-0.6, 0.6):
            out += np.sin(2 * np.pi * (f + detune) * t) + 0.2 * np.sin(2 * np.pi * 2 * (f + detune) * t)
    shape = np.minimum(1, t / 0.25) * np.minimum(1, (seconds - t) / 0.35).clip(0, 1)
    return out * shape / (2 * len(freqs))


def shaker(seconds, rng):
    t = t_axis(seconds)
    noise = rng.standard_normal(len(t))
    noise = np.diff(np.concatenate([[0], noise]))  # a first difference leans it towards the highs
    return noise * env(t, 0.004, 0.03) * 0.5


def kick(seconds=0.3):
    t = t_axis(seconds)
    f = 50 + 90 * np.exp(-t / 0.03)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    return np.sin(phase) * env(t, 0.002, 0.12)


def mix_into(buf, sound, start, gain=1.0, wrap=False):
    i = int(round(start * RATE))
    n = len(sound)
    if wrap:
        idx = (np.arange(n) + i) % len(buf)
        np.add.at(buf, idx, sound * gain)
    else:
        end = min(len(buf), i + n)
        buf[i:end] += sound[:end - i] * gain


def normalise(buf, peak=0.85):
    m = np.max(np.abs(buf))
    return buf * (peak / m) if m > 0 else buf


def fade_edges(buf, seconds):
    n = int(seconds * RATE)
    ramp = np.linspace(0, 1, n)
    buf[:n] *= ramp
    buf[-n:] *= ramp[::-1]
    return buf


def write_mp3(rel, buf, bitrate=96):
    data = (np.clip(buf, -1, 1) * 32767).astype("<i2").tobytes()
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "s.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(data)
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate),
                        "--cbr", wav, out_path(rel)], check=True)


def effect(seconds):
    return np.zeros(int(seconds * RATE))


def button_click():
    b = effect(0.12)
    t = t_axis(0.1)
    f = 620 + 600 * np.exp(-t / 0.012)
    pop = np.sin(2 * np.pi * np.cumsum(f) / RATE) * env(t, 0.0008, 0.025)
    mix_into(b, pop, 0.0)
    mix_into(b, marimba(freq(96), 0.1, 0.02), 0.0, 0.25)
    return fade_edges(normalise(b, 0.7), 0.002)


def select_unit():
    b = effect(0.3)
    mix_into(b, marimba(freq(84), 0.3, 0.09), 0.0)
    mix_into(b, marimba(freq(91), 0.25, 0.07), 0.045, 0.7)
    return fade_edges(normalise(b, 0.75), 0.002)


def right_unit():
    b = effect(0.75)
    mix_into(b, bell(freq(84), 0.7, 0.25), 0.0)
    mix_into(b, bell(freq(88), 0.65, 0.25), 0.07, 0.8)
    mix_into(b, bell(freq(91), 0.6, 0.3), 0.14, 0.9)
    return fade_edges(normalise(b, 0.8), 0.003)


def wrong_unit():
    b = effect(0.45)
    for i, n in enumerate((58, 53)):
        t = t_axis(0.3)
        f = freq(n)
        tone = (np.sin(2 * np.pi * f * t) + 0.3 * np.sin(2 * np.pi * 3 * f * t)) * env(t, 0.003, 0.08)
        mix_into(b, tone, i * 0.12)
    return fade_edges(normalise(b, 0.7), 0.003)


def shuffle():
    rng = np.random.default_rng(17)
    b = effect(0.85)
    for i in range(12):
        note = 72 + int(rng.integers(0, 12))
        mix_into(b, marimba(freq(note), 0.12, 0.025), i * 0.045, 0.6)
        mix_into(b, shaker(0.05, rng), i * 0.045, 0.25)
    for i, n in enumerate((72, 76, 79, 84)):
        mix_into(b, marimba(freq(n), 0.35, 0.1), 0.56 + i * 0.05, 0.8)
    return fade_edges(normalise(b, 0.75), 0.003)


def level_clear():
    b = effect(2.2)
    for i, n in enumerate((72, 76, 79, 84, 88)):
        mix_into(b, marimba(freq(n), 0.5, 0.15), i * 0.1, 0.8)
    for n in (72, 76, 79, 84):
        mix_into(b, bell(freq(n), 1.7, 0.55), 0.5, 0.45)
    mix_into(b, pad([freq(48), freq(55), freq(64)], 1.7), 0.5, 0.35)
    rng = np.random.default_rng(5)
    for i in range(8):
        mix_into(b, bell(freq(96 + int(rng.integers(0, 8))), 0.4, 0.1), 0.6 + i * 0.13, 0.18)
    return fade_edges(normalise(b, 0.85), 0.005)


def finish():
    b = effect(1.7)
    for i, n in enumerate((79, 76, 74, 72)):
        mix_into(b, marimba(freq(n), 0.6, 0.18), i * 0.16, 0.85)
    for n in (60, 64, 67, 72):
        mix_into(b, bell(freq(n), 1.1, 0.4), 0.64, 0.4)
    return fade_edges(normalise(b, 0.8), 0.005)


# The tune: 100 beats per minute, 16 bars of four beats (38.4 s), C - Am - F - G.
BEAT = 0.6
CHORDS = [(48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [59, 62, 67])]
# Eighth-note melody per bar, MIDI notes, None = rest; four phrases of four bars.
PHRASE_A = [
    [72, None, 76, 79, 76, None, 74, 72],
    [69, None, 72, 76, 74, None, 72, None],
    [69, 72, 77, None, 76, 74, 72, None],
    [71, None, 74, 79, 77, 74, 71, None],
]
PHRASE_B = [
    [79, None, 76, None, 72, 74, 76, None],
    [76, None, 72, None, 69, 72, 74, None],
    [77, 76, 74, None, 72, None, 69, 72],
    [74, None, 71, 74, 79, None, None, None],
]
PHRASE_C = [
    [84, None, 79, 76, 79, None, 84, None],
    [81, None, 76, 72, 76, None, 81, None],
    [81, 79, 77, None, 76, 77, 79, None],
    [79, 77, 74, None, 71, None, 74, None],
]
PHRASE_D = [
    [72, None, 76, 79, 76, None, 74, 72],
    [69, None, 72, 76, 74, None, 72, None],
    [69, 72, 77, None, 76, 74, 72, None],
    [71, None, 74, None, None, None, None, None],
]


def background():
    bars = 16
    length = bars * 4 * BEAT
    buf = np.zeros(int(round(length * RATE)))
    rng = np.random.default_rng(23)
    melody = PHRASE_A + PHRASE_B + PHRASE_C + PHRASE_D
    for bar in range(bars):
        t0 = bar * 4 * BEAT
        root, chord = CHORDS[bar % 4]
        mix_into(buf, pad([freq(n) for n in chord], 4 * BEAT + 0.3), t0, 0.22, wrap=True)
        for beat in range(4):
            tb = t0 + beat * BEAT
            bass_note = root if beat % 2 == 0 else root + 7
            mix_into(buf, pluck_bass(freq(bass_note), 0.8), tb, 0.42, wrap=True)
            if beat in (0, 2):
                mix_into(buf, kick(), tb, 0.3, wrap=True)
            for half in (0, 1):
                mix_into(buf, shaker(0.08, rng), tb + half * BEAT / 2 + BEAT / 4, 0.05, wrap=True)
        for i, note in enumerate(melody[bar]):
            if note is not None:
                mix_into(buf, marimba(freq(note), 1.0, 0.32), t0 + i * BEAT / 2, 0.5, wrap=True)
                mix_into(buf, marimba(freq(note + 12), 0.5, 0.1), t0 + i * BEAT / 2, 0.08, wrap=True)
        if bar % 4 == 3:  # a soft bell at the end of each phrase
            mix_into(buf, bell(freq(chord[-1] + 12), 1.4, 0.5), t0 + 3 * BEAT, 0.12, wrap=True)
    # The tune is rendered round a circle (the tails of the last notes wrap to the start), so its
    # end runs straight into its start. Our player decodes gaplessly (it honours the encoder's
    # delay and padding note), so the loop joint is as smooth as any other sample step.
    buf = normalise(buf, 0.7)
    return buf


def main():
    write_mp3("sound/ButtonClick.mp3", button_click())
    write_mp3("sound/select-unit.mp3", select_unit())
    write_mp3("sound/right-unit.mp3", right_unit())
    write_mp3("sound/wrong-unit.mp3", wrong_unit())
    write_mp3("sound/random.mp3", shuffle())
    write_mp3("sound/level-clear.mp3", level_clear())
    write_mp3("sound/finish.mp3", finish())
    write_mp3("sound/background.mp3", background(), bitrate=96)


if __name__ == "__main__":
    main()
