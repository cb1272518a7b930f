#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Audio/<Name>.wav (16-bit PCM mono).

Everything is made here from sine partials, filtered noise and envelopes; nothing is sampled or
downloaded. Output is deterministic: the noise comes from a fixed-seed generator of our own.

Sound effects are 44100 Hz and shorter than 1.5 s. The music loops are 16000 Hz (a third of the
size; they are filtered below 6.5 kHz) and loop seamlessly: every note is rendered into a ring
buffer of exactly the loop's length, so a note still ringing at the end continues at the start.
The game's two tracks run a minute and more, in sections that vary, so that they are not heard
going round.
The two noise loops (FuseHiss, Pour) are cross-faded over their seam.

Usage: python3 tools/sounds/generate_sounds.py [--out DIR] [NAME ...]
"""

import argparse
import math
import os
import struct
import sys
import wave

SFX_RATE = 44100
MUSIC_RATE = 16000
TWO_PI = 2.0 * math.pi


# ---------------------------------------------------------------------------------------------
# Building blocks


class Noise:
    """Deterministic white noise in -1..1 (xorshift32)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483647.5 - 1.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() * 0.5 + 0.5)


def note(name):
    """Frequency of a note name such as 'C5', 'F#3', 'Bb4' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((semitone + 12 * (int(rest) - 4)) / 12.0)


class Buffer:
    """Mono float samples; with `ring`, writes past the end wrap to the start (seamless loops)."""

    def __init__(self, seconds, rate, ring=False):
        self.rate = rate
        self.ring = ring
        self.data = [0.0] * int(round(seconds * rate))

    def add(self, start_seconds, samples, gain=1.0):
        n = len(self.data)
        start = int(round(start_seconds * self.rate))
        for i, s in enumerate(samples):
            j = start + i
            if self.ring:
                j %= n
            elif j >= n:
                break
            self.data[j] += s * gain


def envelope(i, rate, attack, decay):
    """Linear attack of `attack` s, then exponential decay with time constant `decay` s."""
    t = i / rate
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def tone(freq, seconds, rate, partials=((1, 1.0),), attack=0.005, decay=0.2, glide_to=None, vibrato=0.0, release=0.01):
    """Additive tone: partials are (ratio, amplitude); higher partials die away faster; the last
    `release` seconds fade out."""
    n = int(seconds * rate)
    out = [0.0] * n
    phases = [0.0] * len(partials)
    for i in range(n):
        t = i / rate
        f = freq if glide_to is None else freq * (glide_to / freq) ** min(1.0, t / seconds)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TWO_PI * 5.5 * t) * min(1.0, t / 0.2)
        env = envelope(i, rate, attack, decay)
        s = 0.0
        for k, (ratio, amp) in enumerate(partials):
            fk = f * ratio
            if fk >= rate * 0.45:
                continue
            phases[k] += TWO_PI * fk / rate
            s += amp * math.sin(phases[k]) * math.exp(-t * (ratio - 1.0) * 2.0 / max(decay, 0.05))
        out[i] = s * env
    return release_tail(out, rate, release)


def release_tail(samples, rate, seconds):
    """Fades the last `seconds` to zero, so a sound cut short never clicks."""
    n = min(len(samples), int(seconds * rate))
    for k in range(n):
        samples[len(samples) - 1 - k] *= k / n
    return samples


class OnePole:
    """One-pole low-pass; `high` returns the complementary high-pass."""

    def __init__(self, cutoff, rate):
        self.rate = rate
        self.set(cutoff)
        self.y = 0.0

    def set(self, cutoff):
        self.a = 1.0 - math.exp(-TWO_PI * cutoff / self.rate)

    def low(self, x):
        self.y += self.a * (x - self.y)
        return self.y

    def high(self, x):
        return x - self.low(x)


class BandPass:
    """Band-pass biquad (0 dB at the centre), centre movable while running."""

    def __init__(self, centre, q, rate):
        self.rate = rate
        self.q = q
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(centre)

    def set(self, centre):
        w = TWO_PI * min(centre, self.rate * 0.45) / self.rate
        alpha = math.sin(w) / (2.0 * self.q)
        a0 = 1.0 + alpha
        self.b0, self.b2 = alpha / a0, -alpha / a0
        self.a1, self.a2 = -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0

    def run(self, x):
        y = self.b0 * x + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def noise_burst(seconds, rate, seed, attack, decay, low_from, low_to, passes=2):
    """Noise through `passes` low-passes whose cutoff sweeps from low_from to low_to (a boom's body)."""
    rng = Noise(seed)
    filters = [OnePole(low_from, rate) for _ in range(passes)]
    n = int(seconds * rate)
    out = [0.0] * n
    for i in range(n):
        if i % 32 == 0:
            cutoff = low_from * (low_to / low_from) ** (i / n)
            for f in filters:
                f.set(cutoff)
        x = rng.next()
        for f in filters:
            x = f.low(x)
        out[i] = x * envelope(i, rate, attack, decay)
    return release_tail(out, rate, 0.02)


def band_noise(seconds, rate, seed, centre, q, attack, decay, centre_to=None):
    rng = Noise(seed)
    bp = BandPass(centre, q, rate)
    n = int(seconds * rate)
    out = [0.0] * n
    for i in range(n):
        if centre_to is not None and i % 32 == 0:
            bp.set(centre * (centre_to / centre) ** (i / n))
        out[i] = bp.run(rng.next()) * envelope(i, rate, attack, decay)
    return release_tail(out, rate, 0.005)


def sweep(freq_from, freq_to, seconds, rate, attack, decay, sweep_time):
    """A sine whose pitch falls exponentially from freq_from to freq_to (kicks, thumps, booms)."""
    n = int(seconds * rate)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = freq_to + (freq_from - freq_to) * math.exp(-t / sweep_time)
        phase += TWO_PI * f / rate
        out[i] = math.sin(phase) * envelope(i, rate, attack, decay)
    return release_tail(out, rate, 0.02)


def remove_dc(samples, rate):
    hp = OnePole(20.0, rate)
    return [hp.high(s) for s in samples]


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def crossfade_loop(samples, rate, seam_seconds):
    """Makes a loop of len - seam samples: the tail beyond the loop fades into its head."""
    x = int(seam_seconds * rate)
    n = len(samples) - x
    out = samples[:n]
    for i in range(x):
        w = i / x
        out[i] = samples[i] * math.sqrt(w) + samples[n + i] * math.sqrt(1.0 - w)
    return out


# Timbres, as (ratio, amplitude) partials.
BLIP = ((1, 1.0), (2, 0.3), (3, 0.1))
SOFT = ((1, 1.0), (3, 0.11), (5, 0.04))  # triangle-like
BELL = ((1, 1.0), (2.76, 0.45), (5.40, 0.22), (8.93, 0.1))
BRASS = tuple((k, 1.0 / k) for k in range(1, 7))
PAD = ((1, 1.0), (2, 0.35), (3, 0.18), (4, 0.08))
PLUCK = ((1, 1.0), (2, 0.4), (3, 0.15), (4, 0.06))


# ---------------------------------------------------------------------------------------------
# User-interface and reward sounds (44100 Hz)


def example():
    b = Buffer(0.25, SFX_RATE)
    b.add(0, tone(880, 0.25, SFX_RATE, ((1, 1.0),), attack=0.005, decay=0.12))
    return b.data


def button_positive():
    b = Buffer(0.3, SFX_RATE)
    b.add(0.00, tone(note("A5"), 0.16, SFX_RATE, BLIP, attack=0.003, decay=0.06))
    b.add(0.07, tone(note("E6"), 0.22, SFX_RATE, BLIP, attack=0.003, decay=0.08))
    return b.data


def button_negative():
    b = Buffer(0.34, SFX_RATE)
    b.add(0.00, tone(note("C5"), 0.18, SFX_RATE, SOFT, attack=0.006, decay=0.07, glide_to=note("B4")))
    b.add(0.09, tone(note("G4"), 0.25, SFX_RATE, SOFT, attack=0.006, decay=0.09, glide_to=note("F#4")))
    return b.data


def auto_button():
    b = Buffer(0.16, SFX_RATE)
    b.add(0, tone(note("F#5"), 0.16, SFX_RATE, BLIP, attack=0.003, decay=0.045, glide_to=note("B5")))
    return b.data


def upgrade_button():
    b = Buffer(0.75, SFX_RATE)
    for k, name in enumerate(("C6", "E6", "G6", "C7")):
        b.add(0.055 * k, tone(note(name), 0.5, SFX_RATE, BELL, attack=0.002, decay=0.14), 0.7)
    b.add(0.22, tone(note("E7"), 0.45, SFX_RATE, ((1, 1.0),), attack=0.002, decay=0.1), 0.25)
    b.add(0.26, tone(note("G7"), 0.45, SFX_RATE, ((1, 1.0),), attack=0.002, decay=0.08), 0.15)
    return b.data


def talk():
    """A short voiced syllable: a pitch-gliding buzz shaped by two moving formants."""
    rate, seconds = SFX_RATE, 0.11
    n = int(seconds * rate)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / rate
        u = t / seconds
        f0 = 210.0 + 50.0 * math.sin(math.pi * u)
        phase += TWO_PI * f0 / rate
        f1 = 500.0 + 300.0 * u  # "o" opening to "a"
        f2 = 900.0 + 400.0 * u
        s = 0.0
        for k in range(1, 18):
            fk = f0 * k
            amp = math.exp(-((fk - f1) / 180.0) ** 2) + 0.6 * math.exp(-((fk - f2) / 250.0) ** 2)
            s += amp * math.sin(k * phase) / k ** 0.3
        env = min(1.0, t / 0.012) * min(1.0, (seconds - t) / 0.04)
        out[i] = s * env
    return out


def new_record():
    b = Buffer(1.05, SFX_RATE)
    for k, name in enumerate(("G5", "C6", "E6")):
        b.add(0.11 * k, tone(note(name), 0.2, SFX_RATE, BRASS, attack=0.012, decay=0.12), 0.6)
    for name in ("C6", "E6", "G6"):
        b.add(0.33, tone(note(name), 0.72, SFX_RATE, BRASS, attack=0.02, decay=0.3, vibrato=0.004), 0.45)
    b.add(0.33, tone(note("C5"), 0.72, SFX_RATE, SOFT, attack=0.02, decay=0.35), 0.4)
    return lowpass(b.data, 6000, SFX_RATE)


def level_win():
    """A bright win jingle: a quick rising run of plucks into a held C major chord with a bell on top."""
    b = Buffer(1.4, SFX_RATE)
    for k, name in enumerate(("C5", "E5", "G5", "C6")):
        b.add(0.075 * k, tone(note(name), 0.3, SFX_RATE, PLUCK, attack=0.003, decay=0.1), 0.55)
    for name in ("C5", "E5", "G5", "C6"):
        b.add(0.32, tone(note(name), 1.05, SFX_RATE, BRASS, attack=0.015, decay=0.45, vibrato=0.004), 0.3)
    b.add(0.32, tone(note("C4"), 1.05, SFX_RATE, SOFT, attack=0.01, decay=0.5), 0.45)
    b.add(0.36, tone(note("E7"), 0.8, SFX_RATE, BELL, attack=0.002, decay=0.25), 0.18)
    b.add(0.44, tone(note("G7"), 0.7, SFX_RATE, BELL, attack=0.002, decay=0.2), 0.12)
    return lowpass(b.data, 7000, SFX_RATE)


def level_lose():
    """A deflating loss: three falling, sagging notes and a low thud, soft enough not to sting."""
    b = Buffer(1.3, SFX_RATE)
    for k, (name, to) in enumerate((("G4", "F#4"), ("E4", "D#4"), ("C4", "A3"))):
        length = 0.3 if k < 2 else 0.75
        b.add(0.22 * k, tone(note(name), length, SFX_RATE, SOFT, attack=0.01, decay=0.12 + 0.2 * k, glide_to=note(to),
                             vibrato=0.006 * k), 0.5)
    b.add(0.44, sweep(90, 45, 0.4, SFX_RATE, 0.004, 0.12, 0.08), 0.35)
    return lowpass(b.data, 4000, SFX_RATE)


def lowpass(samples, cutoff, rate, ring=False):
    """One-pole low-pass; `ring` runs it twice round a loop so that the seam stays continuous."""
    lp = OnePole(cutoff, rate)
    if ring:
        return [lp.low(s) for s in samples + samples][len(samples):]
    return [lp.low(s) for s in samples]


def coin(freq, seed):
    """One coin: a short bright transient and two inharmonic ringing partials."""
    ping = tone(freq, 0.28, SFX_RATE, ((1, 1.0), (1.52, 0.6), (2.71, 0.25)), attack=0.001, decay=0.07)
    click = band_noise(0.01, SFX_RATE, seed, 6000, 1.5, 0.0005, 0.002)
    return [p + (click[i] * 0.5 if i < len(click) else 0.0) for i, p in enumerate(ping)]


def prize_box_coins():
    b = Buffer(0.8, SFX_RATE)
    for k, (at, freq) in enumerate(((0.0, 2350), (0.09, 2640), (0.2, 2200), (0.34, 2800), (0.43, 2500))):
        b.add(at, coin(freq, 11 + k), 1.0 if k < 4 else 0.6)
    return b.data


def prize_box_top_reward():
    b = Buffer(1.45, SFX_RATE)
    for k, name in enumerate(("C5", "E5", "G5", "C6", "E6")):
        b.add(0.07 * k, tone(note(name), 0.25, SFX_RATE, BRASS, attack=0.01, decay=0.1), 0.5)
    for name in ("C5", "E5", "G5", "C6"):
        b.add(0.38, tone(note(name), 1.05, SFX_RATE, BRASS, attack=0.03, decay=0.45, vibrato=0.004), 0.35)
    b.add(0.38, tone(note("C3"), 1.05, SFX_RATE, PLUCK, attack=0.01, decay=0.4), 0.5)
    rng = Noise(5)
    for k in range(7):
        name = ("C7", "E7", "G7", "C8")[k % 4]
        b.add(0.42 + 0.1 * k + rng.uniform(0, 0.03), tone(note(name), 0.3, SFX_RATE, BELL, attack=0.002, decay=0.09), 0.12)
    return lowpass(b.data, 7000, SFX_RATE)


def prize_box_key_unlocked():
    b = Buffer(1.0, SFX_RATE)
    b.add(0.00, band_noise(0.03, SFX_RATE, 21, 3200, 4.0, 0.001, 0.006), 0.8)  # key in the lock
    b.add(0.06, band_noise(0.04, SFX_RATE, 22, 2100, 5.0, 0.001, 0.01), 1.0)   # the turn
    b.add(0.06, tone(520, 0.08, SFX_RATE, ((1, 1.0), (2.3, 0.4)), attack=0.001, decay=0.02), 0.4)
    b.add(0.14, tone(note("E6"), 0.85, SFX_RATE, BELL, attack=0.002, decay=0.3), 0.55)
    b.add(0.27, tone(note("B6"), 0.72, SFX_RATE, BELL, attack=0.002, decay=0.28), 0.45)
    return b.data


# ---------------------------------------------------------------------------------------------
# Game effects (44100 Hz)


def explosion():
    b = Buffer(1.35, SFX_RATE)
    b.add(0, sweep(95, 32, 1.35, SFX_RATE, 0.004, 0.35, 0.25), 0.9)                  # the boom
    b.add(0, noise_burst(1.0, SFX_RATE, 31, 0.003, 0.16, 2400, 250), 2.4)            # blast
    b.add(0.02, noise_burst(1.3, SFX_RATE, 32, 0.05, 0.45, 260, 120, passes=3), 4.0)  # rumble
    return lowpass(b.data, 3000, SFX_RATE)


def cannon_shot():
    b = Buffer(0.85, SFX_RATE)
    b.add(0, sweep(150, 48, 0.85, SFX_RATE, 0.002, 0.16, 0.06), 1.0)
    b.add(0, noise_burst(0.6, SFX_RATE, 41, 0.001, 0.07, 3000, 300), 2.0)
    b.add(0, band_noise(0.03, SFX_RATE, 42, 2500, 1.2, 0.0005, 0.006), 0.5)
    b.add(0.03, noise_burst(0.8, SFX_RATE, 43, 0.03, 0.25, 300, 120, passes=3), 2.5)
    return b.data


def fence_break():
    b = Buffer(0.65, SFX_RATE)
    cracks = ((0.0, 1100, 1.0), (0.025, 1500, 0.8), (0.06, 900, 0.9), (0.13, 1300, 0.6), (0.2, 1000, 0.5),
              (0.27, 1600, 0.35))
    for k, (at, centre, gain) in enumerate(cracks):
        b.add(at, band_noise(0.08, SFX_RATE, 51 + k, centre, 3.0, 0.0005, 0.012 + 0.004 * k), gain)
    b.add(0.0, tone(190, 0.3, SFX_RATE, ((1, 1.0), (2.2, 0.5), (3.9, 0.2)), attack=0.001, decay=0.06), 0.5)
    b.add(0.06, tone(150, 0.3, SFX_RATE, ((1, 1.0), (2.4, 0.4)), attack=0.001, decay=0.05), 0.35)
    b.add(0.05, band_noise(0.5, SFX_RATE, 59, 2500, 1.0, 0.02, 0.1), 0.12)  # splinters settling
    return b.data


def ignite():
    b = Buffer(0.6, SFX_RATE)
    b.add(0, band_noise(0.6, SFX_RATE, 61, 450, 1.2, 0.12, 0.14, centre_to=2600), 1.0)
    b.add(0, sweep(110, 60, 0.3, SFX_RATE, 0.02, 0.08, 0.1), 0.3)
    return b.data


def fuse_hiss():
    """A fizz loop: high band noise with a slow flutter and sparse crackles."""
    rate, seconds, seam = SFX_RATE, 0.8, 0.1
    rng = Noise(71)
    lo1, lo2, hi = OnePole(5000, rate), OnePole(5000, rate), OnePole(1800, rate)
    n = int((seconds + seam) * rate)
    out = [0.0] * n
    crackle = 0.0
    for i in range(n):
        t = i / rate
        x = hi.high(lo2.low(lo1.low(rng.next())))
        flutter = 0.75 + 0.25 * math.sin(TWO_PI * 7.0 * t) * math.sin(TWO_PI * 2.3 * t)
        if rng.next() > 0.9993:
            crackle = rng.uniform(0.5, 1.0)
        crackle *= 0.985
        out[i] = x * flutter + x * crackle * 2.0
    return crossfade_loop(out, rate, seam)


def pour():
    """A soft grain trickle loop: many tiny ticks over a faint hiss."""
    rate, seconds, seam = SFX_RATE, 1.2, 0.15
    rng = Noise(81)
    n = int((seconds + seam) * rate)
    ticks = [0.0] * n
    i = 0
    while i < n:
        i += int(rng.uniform(0.002, 0.012) * rate)
        amp = rng.uniform(0.2, 1.0)
        for k in range(int(0.0015 * rate)):
            if i + k < n:
                ticks[i + k] += amp * rng.next() * math.exp(-k / (0.0004 * rate))
    bp = BandPass(3200, 0.9, rate)
    lo = OnePole(1200, rate)
    out = [bp.run(ticks[j]) + 0.08 * lo.low(rng.next()) for j in range(n)]
    return crossfade_loop(out, rate, seam)


# ---------------------------------------------------------------------------------------------
# Music loops (16000 Hz, seamless)


def kick(rate):
    return sweep(110, 45, 0.35, rate, 0.002, 0.11, 0.03)


def hat(rate, seed):
    return band_noise(0.06, rate, seed, 7000, 1.0, 0.0005, 0.012)


def snare(rate, seed):
    body = tone(190, 0.15, rate, ((1, 1.0),), attack=0.001, decay=0.04)
    rattle = band_noise(0.15, rate, seed, 1800, 0.8, 0.001, 0.05)
    return [body[i] * 0.5 + rattle[i] for i in range(min(len(body), len(rattle)))]


def music_main():
    """The J levels' loop: 24 bars at 90 bpm (64 s) in C major, light and bouncing. Three sections
    of eight bars, each a round of four chords played twice: A (C Am F G) with pad, bass, plucked
    arpeggio and soft drums; B (F G Em Am, then F G Am G) where a bell melody comes in over fuller
    drums; A' (C Am F G) with the melody carried on by a soft lead, the arpeggio inverted and a fill
    in its last bar that leads back into A."""
    rate, beat = MUSIC_RATE, 60.0 / 90.0
    bar = 4 * beat
    b = Buffer(24 * bar, rate, ring=True)
    chord_notes = {"C": ("C4", "E4", "G4"), "Am": ("A3", "C4", "E4"), "F": ("F3", "A3", "C4"), "G": ("G3", "B3", "D4"),
                   "Em": ("E3", "G3", "B3")}
    roots = {"C": "C2", "Am": "A1", "F": "F1", "G": "G1", "Em": "E2"}
    arp_up = {"C": ("C5", "E5", "G5", "E5"), "Am": ("A4", "C5", "E5", "C5"), "F": ("F4", "A4", "C5", "A4"),
              "G": ("G4", "B4", "D5", "B4"), "Em": ("E4", "G4", "B4", "G4")}
    bars = ["C", "Am", "F", "G"] * 2 + ["F", "G", "Em", "Am", "F", "G", "Am", "G"] + ["C", "Am", "F", "G"] * 2
    # The melody of B and A': (beat, note, beats long) in each bar, None for a bar without one.
    tune = [None] * 8 + [
        ((0, "A5", 1.5), (1.5, "G5", 0.5), (2, "F5", 1), (3, "C5", 1)),
        ((0, "D5", 1.5), (1.5, "E5", 0.5), (2, "G5", 2)),
        ((0, "B4", 1), (1, "E5", 1), (2, "G5", 1.5), (3.5, "E5", 0.5)),
        ((0, "C5", 3), (3, "E5", 1)),
        ((0, "A5", 1.5), (1.5, "G5", 0.5), (2, "F5", 1), (3, "A5", 1)),
        ((0, "B5", 1.5), (1.5, "A5", 0.5), (2, "G5", 2)),
        ((0, "A5", 1), (1, "E5", 1), (2, "C5", 1), (3, "E5", 1)),
        ((0, "D5", 2), (2, "B4", 1), (3, "G4", 1)),
        ((0, "G5", 1), (1, "E5", 1), (2, "C5", 2)),
        ((0, "E5", 1.5), (1.5, "C5", 0.5), (2, "A4", 2)),
        ((0, "A4", 1), (1, "C5", 1), (2, "F5", 1.5), (3.5, "E5", 0.5)),
        ((0, "D5", 3), (3, "G4", 1)),
        ((0, "C5", 0.5), (0.5, "E5", 0.5), (1, "G5", 2), (3, "E5", 1)),
        ((0, "C5", 1.5), (1.5, "E5", 0.5), (2, "A5", 2)),
        ((0, "A5", 1), (1, "G5", 1), (2, "F5", 1), (3, "D5", 1)),
        ((0, "D5", 1), (1, "B4", 1), (2, "G4", 1), (3, "B4", 1)),
    ]
    for k, name in enumerate(bars):
        start = k * bar
        section = k // 8
        for n in chord_notes[name]:
            b.add(start, tone(note(n), bar + 0.6, rate, PAD, attack=0.35, decay=2.2, release=0.5), 0.11)
        for at in ((0, 2, 3.5) if section != 1 else (0, 1.5, 2, 3)):
            b.add(start + at * beat, tone(note(roots[name]), 1.0, rate, PLUCK, attack=0.008, decay=0.3), 0.5)
        arp = arp_up[name] if section != 2 else tuple(reversed(arp_up[name]))
        for e in range(8):
            b.add(start + e * beat / 2, tone(note(arp[e % 4]), 0.45, rate, PLUCK, attack=0.004, decay=0.15),
                  0.12 if section != 1 else 0.08)
        for phrase in (tune[k],) if tune[k] else ():
            for at, n, length in phrase:
                timbre, gain = (BELL, 0.16) if section == 1 else (SOFT, 0.2)
                b.add(start + at * beat, tone(note(n), length * beat + 0.3, rate, timbre, attack=0.01, decay=0.5,
                                              vibrato=0.0 if section == 1 else 0.003, release=0.15), gain)
        last = k == len(bars) - 1
        for at in ((0, 2) if section == 0 else (0, 1.5, 2)) if not last else (0, 1):
            b.add(start + at * beat, kick(rate), 0.55)
        for at in (1, 3) if not last else (2, 2.5, 3, 3.25, 3.5, 3.75):
            b.add(start + at * beat, snare(rate, 100 + k * 8 + int(at * 4)), 0.12 if not last else 0.1)
        for e in range(4 if section == 0 else 8):
            step = 1.0 if section == 0 else 0.5
            b.add(start + (e * step + (0.5 if section == 0 else 0)) * beat, hat(rate, 200 + k * 8 + e), 0.09)
    return lowpass(b.data, 6000, rate, ring=True)


def music_blast():
    """The B levels' loop: 32 bars at 120 bpm (64 s) in A minor, dark and driving. Four sections of
    eight bars: a groove (Am F G Am, twice) of kick on every beat, a pulsing low bass and hats; the
    drive, where brass stabs answer the bass (Am F C G); a break (Dm Am E Am) with the drums thinned
    to toms and a bell figure over the pad; and a last drive (F G Am Am, F G E E) with the bass
    jumping octaves and the stabs an octave up, ending on the E chord and a rising fill that falls
    back into the groove."""
    rate, beat = MUSIC_RATE, 0.5
    bar = 4 * beat
    b = Buffer(32 * bar, rate, ring=True)
    chord_notes = {"Am": ("A3", "C4", "E4"), "F": ("F3", "A3", "C4"), "G": ("G3", "B3", "D4"), "C": ("C4", "E4", "G4"),
                   "Dm": ("D3", "F3", "A3"), "E": ("E3", "G#3", "B3")}
    roots = {"Am": "A1", "F": "F1", "G": "G1", "C": "C2", "Dm": "D2", "E": "E1"}
    bars = (["Am", "F", "G", "Am"] * 2 + ["Am", "F", "C", "G"] * 2 + ["Dm", "Am", "E", "Am"] * 2 +
            ["F", "G", "Am", "Am", "F", "G", "E", "E"])
    bell_figure = ("A5", "E5", "C5", "E5", "B5", "E5", "D5", "C5")
    for k, name in enumerate(bars):
        start = k * bar
        section = k // 8
        last = k == len(bars) - 1
        for n in chord_notes[name]:
            b.add(start, tone(note(n), bar + 0.4, rate, PAD, attack=0.25, decay=1.8, release=0.4),
                  0.08 if section != 2 else 0.12)
        # The bass pulses in eighths, accenting the beat (jumping an octave in the last drive); the
        # break holds long notes.
        if section != 2:
            for e in range(8):
                root = roots[name]
                if section == 3 and e % 2:
                    root = root[:-1] + str(int(root[-1]) + 1)
                b.add(start + e * beat / 2, tone(note(root), 0.24, rate, BRASS, attack=0.004, decay=0.09),
                      0.32 if e % 2 == 0 else 0.2)
        else:
            b.add(start, tone(note(roots[name]), bar, rate, SOFT, attack=0.02, decay=0.9, release=0.2), 0.45)
        if section in (1, 3):
            octave = 1 if section == 3 else 0
            for at in (0.5, 1.5, 2.75, 3.5):
                for n in chord_notes[name]:
                    up = n[:-1] + str(int(n[-1]) + 1 + octave)
                    b.add(start + at * beat, tone(note(up), 0.18, rate, BRASS, attack=0.006, decay=0.07), 0.07)
        if section == 2:
            for e in range(4):
                b.add(start + e * beat, tone(note(bell_figure[(k * 4 + e) % 8]), 0.9, rate, BELL, attack=0.003,
                                             decay=0.35), 0.1)
            for at in (0, 1.5, 2.5):
                b.add(start + at * beat, sweep(170, 80, 0.3, rate, 0.002, 0.09, 0.05), 0.3)  # toms
        else:
            for e in range(4):
                b.add(start + e * beat, kick(rate), 0.6)
            for at in (1, 3):
                b.add(start + at * beat, snare(rate, 300 + k * 8 + at), 0.16)
            for e in range(8):
                b.add(start + e * beat / 2, hat(rate, 400 + k * 8 + e), 0.1 if e % 2 else 0.06)
        if last:
            for e, f in enumerate((180, 200, 225, 250, 280, 310, 350, 390)):
                b.add(start + 2 * beat + e * beat / 4, sweep(f, f * 0.6, 0.2, rate, 0.002, 0.07, 0.05), 0.22)
    return lowpass(b.data, 6500, rate, ring=True)


def music_menu():
    """Four bars at 120 bpm (8 s): Fmaj7, Em7, Dm7, Cmaj7 as a soft pad with a bell arpeggio."""
    rate, beat = MUSIC_RATE, 0.5
    bar = 4 * beat
    b = Buffer(4 * bar, rate, ring=True)
    chords = (("F3", "A3", "C4", "E4"), ("E3", "G3", "B3", "D4"), ("D3", "F3", "A3", "C4"), ("C3", "E3", "G3", "B3"))
    roots = ("F2", "E2", "D2", "C2")
    for k in range(4):
        start = k * bar
        for name in chords[k]:
            b.add(start, tone(note(name), bar + 0.8, rate, PAD, attack=0.5, decay=2.5, release=0.7), 0.09)
        b.add(start, tone(note(roots[k]), bar, rate, SOFT, attack=0.05, decay=1.0, release=0.3), 0.35)
        for e, name in enumerate(chords[k][1:] + chords[k][2:3]):
            higher = name[:-1] + str(int(name[-1]) + 2)
            b.add(start + e * beat, tone(note(higher), 0.9, rate, BELL, attack=0.003, decay=0.3), 0.08)
    return lowpass(b.data, 5000, rate, ring=True)


# ---------------------------------------------------------------------------------------------

# name: (render, sample rate, peak level, loops)
SOUNDS = {
    "Example": (example, SFX_RATE, 0.5, False),
    "ButtonPositive": (button_positive, SFX_RATE, 0.6, False),
    "ButtonNegative": (button_negative, SFX_RATE, 0.55, False),
    "AutoButton": (auto_button, SFX_RATE, 0.5, False),
    "UpgradeButton": (upgrade_button, SFX_RATE, 0.6, False),
    "Talk": (talk, SFX_RATE, 0.45, False),
    "NewRecord": (new_record, SFX_RATE, 0.7, False),
    "PrizeBoxCoins": (prize_box_coins, SFX_RATE, 0.6, False),
    "PrizeBoxTopReward": (prize_box_top_reward, SFX_RATE, 0.7, False),
    "PrizeBoxKeyUnlocked": (prize_box_key_unlocked, SFX_RATE, 0.6, False),
    "MusicMain": (music_main, MUSIC_RATE, 0.6, True),
    "MusicMenu": (music_menu, MUSIC_RATE, 0.5, True),
    "MusicBlast": (music_blast, MUSIC_RATE, 0.6, True),
    "Explosion": (explosion, SFX_RATE, 0.85, False),
    "FuseHiss": (fuse_hiss, SFX_RATE, 0.35, True),
    "CannonShot": (cannon_shot, SFX_RATE, 0.8, False),
    "FenceBreak": (fence_break, SFX_RATE, 0.7, False),
    "Ignite": (ignite, SFX_RATE, 0.5, False),
    "Pour": (pour, SFX_RATE, 0.3, True),
    "LevelWin": (level_win, SFX_RATE, 0.65, False),
    "LevelLose": (level_lose, SFX_RATE, 0.55, False),
}


def write_wav(path, samples, rate):
    frames = bytearray()
    for s in samples:
        frames += struct.pack("<h", max(-32767, min(32767, int(round(s * 32767.0)))))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def render(name):
    fn, rate, peak, loops = SOUNDS[name]
    samples = fn()
    if not loops:
        samples = remove_dc(samples, rate)
    return normalise(samples, peak), rate


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "Audio"))
    parser.add_argument("names", nargs="*", help="sounds to make (default: all)")
    args = parser.parse_args(argv)
    names = args.names or list(SOUNDS)
    unknown = [n for n in names if n not in SOUNDS]
    if unknown:
        parser.error("unknown sound(s): " + ", ".join(unknown) + "; known: " + ", ".join(SOUNDS))
    os.makedirs(args.out, exist_ok=True)
    for name in names:
        samples, rate = render(name)
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples, rate)
        print("%-20s %6.2f s  %5d Hz  peak %.2f" % (name, len(samples) / rate, rate, max(abs(s) for s in samples)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
