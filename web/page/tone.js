// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The graph heard: while the key 「音」 is on, a tone whose pitch follows the
// point's height on the graph's own vertical scale as it moves, another
// waveform below the axis, and a short click at each root the point passes or
// lands on. The browser's audio starts only from that key (its AudioContext
// is made at the first press), never by itself.

/** The lowest pitch (the plot's bottom) and how many octaves up to its top. */
export const LOWEST_HZ = 220;
export const OCTAVES = 3;
/** How long a tone sounds after the point stops (s). */
const HOLD_S = 0.35;
const LEVEL = 0.12;
/** The click (s). */
const CLICK_S = 0.012;
const CLICK_PITCH_HZ = 2400;

/** The pitch for a height on the plot (0 at its bottom, 1 at its top; beyond, the edge's). @param {number} fraction */
export function pitchOf(fraction) {
    return LOWEST_HZ * 2 ** (OCTAVES * Math.min(Math.max(fraction, 0), 1));
}

/**
 * How many of the roots (increasing) a point moving from `from` to `to`
 * passes or lands on; a root it leaves does not count. null: it was nowhere.
 * @param {readonly number[]} roots @param {number | null} from @param {number} to
 */
export function rootsPassed(roots, from, to) {
    if (from === null) return roots.filter((r) => r === to).length;
    if (from === to) return 0;
    return roots.filter((r) => (from < to ? r > from && r <= to : r < from && r >= to)).length;
}

export class Tone {
    /** @param {HTMLButtonElement} key the button that switches it */
    constructor(key) {
        this.key = key;
        /** @type {{ audio: AudioContext, wave: OscillatorNode, level: GainNode, click: AudioBuffer } | null} */
        this.sound = null;
        this.on = false;
        /** @type {(() => void) | null} what to play at once when switched on */
        this.current = null;
        if (!('AudioContext' in window)) key.hidden = true;
        key.addEventListener('click', () => this.switch());
    }

    switch() {
        this.on = !this.on;
        this.key.setAttribute('aria-pressed', String(this.on));
        if (!this.on) {
            if (this.sound) {
                this.sound.level.gain.cancelScheduledValues(this.sound.audio.currentTime);
                this.sound.level.gain.value = 0;
                void this.sound.audio.suspend();
            }
            return;
        }
        if (!this.sound) {
            /** @type {AudioContext} */
            let audio;
            try {
                audio = new AudioContext();
            } catch {
                // No audio here (a browser without an output, say): the key stays off.
                this.on = false;
                this.key.setAttribute('aria-pressed', 'false');
                return;
            }
            const wave = audio.createOscillator();
            const level = audio.createGain();
            level.gain.value = 0;
            wave.connect(level).connect(audio.destination);
            wave.start();
            // A click: a few milliseconds of a square wave, fading out.
            const length = Math.ceil(audio.sampleRate * CLICK_S);
            const click = audio.createBuffer(1, length, audio.sampleRate);
            const samples = click.getChannelData(0);
            for (let i = 0; i < length; ++i) {
                samples[i] = (Math.floor((i * 2 * CLICK_PITCH_HZ) / audio.sampleRate) % 2 ? -0.6 : 0.6) * (1 - i / length);
            }
            this.sound = { audio, wave, level, click };
        } else {
            void this.sound.audio.resume();
        }
        this.current?.();
    }

    /**
     * The point has moved: its height on the plot (0 ... 1), whether p is
     * below the axis there, and how many roots it passed on the way.
     * @param {number} fraction @param {boolean} below @param {number} clicks
     */
    play(fraction, below, clicks) {
        const sound = this.sound;
        if (!this.on || !sound) return;
        const now = sound.audio.currentTime;
        const type = below ? 'square' : 'sine';
        if (sound.wave.type !== type) sound.wave.type = type;
        sound.wave.frequency.setTargetAtTime(pitchOf(fraction), now, 0.01);
        const gain = sound.level.gain;
        gain.cancelScheduledValues(now);
        // A square wave sounds louder than a sine at the same level.
        gain.setTargetAtTime(below ? LEVEL / 3 : LEVEL, now, 0.01);
        gain.setTargetAtTime(0, now + HOLD_S, 0.05);
        for (let i = 0; i < clicks; ++i) {
            const source = sound.audio.createBufferSource();
            source.buffer = sound.click;
            source.connect(sound.audio.destination);
            source.start(now + i * 0.05);
        }
    }
}
