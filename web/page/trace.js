// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The point on the graph: placed by a mouse or a pen over it, a tap or the
// keys, drawn as a hair line and a dot at (ｘ, p(ｘ)) with its texts beside
// the graph as the result band writes them. Near a root or a point of
// interest the pointer snaps to it and the texts name it. The hair line and
// the dot lie over the drawing, each on a layer of its own: a move shifts
// them and changes the texts, and paints nothing else (one frame). The
// sentence for the ear waits until the point comes to rest. The numbers are
// the engine's.
import { px } from './graph.js';
import { GRID, moveByKey, onGrid } from './keys.js';
import { pointText, ROOT_NAME, stopsOf } from './turning.js';
import { fractionOf } from './scale.js';
import { rootsPassed } from './tone.js';

/**
 * @typedef {import('./roots.js').Roots} Roots
 * @typedef {import('./graph.js').Drawn} Drawn
 * @typedef {import('./graph.js').Shown} Shown
 * @typedef {import('./keys.js').Position} Position
 * @typedef {import('./tone.js').Tone} Tone
 */

/** The pointer snaps to a root or a point of interest this near (CSS px); a finger is broader. */
const SNAP = { mouse: 6, pen: 6, touch: 12 };
/** The point has come to rest when it has not moved for this long (ms): a held key's repeats give one sentence. */
const REST_MS = 600;

export class Trace {
    /**
     * @param {Roots} roots @param {() => string} separator
     * @param {HTMLElement} overlay over the graph: its hair line (.hair) and dot (.dot)
     * @param {HTMLElement} readout the point's texts, shown
     * @param {HTMLElement} spoken a polite live region: the point's sentence once it rests
     * @param {Tone} tone
     */
    constructor(roots, separator, overlay, readout, spoken, tone) {
        this.roots = roots;
        this.overlay = overlay;
        this.hair = /** @type {HTMLElement} */ (overlay.querySelector('.hair'));
        this.dot = /** @type {HTMLElement} */ (overlay.querySelector('.dot'));
        this.separator = separator;
        this.readout = readout;
        this.spoken = spoken;
        this.tone = tone;
        /** @type {Drawn | null} */
        this.drawn = null;
        /** @type {Shown | null} */
        this.shown = null;
        /** @type {{ x: number, names: string[] }[]} */
        this.stops = [];
        /** @type {number[]} the listed roots, for the tone's clicks */
        this.rootsX = [];
        /** @type {Position | null} */
        this.position = null;
        /** @type {Text[]} */
        this.parts = [];
        /** @type {ReturnType<typeof setTimeout> | undefined} */
        this.rest = undefined;
        tone.current = () => {
            if (this.position) this.sound(null, this.position.x, this.roots.value(this.position.x));
        };
    }

    /**
     * What the point is on: after a new answer (the point is gone) or after
     * drawing the same answer at another size (the same point, placed again).
     * @param {Drawn | null} drawn @param {Shown} shown
     */
    attach(drawn, shown) {
        if (shown !== this.shown) {
            this.shown = shown;
            this.position = null;
            this.rootsX = shown.answer.every ? [] : shown.answer.roots.map((r) => r.x);
            this.stops = stopsOf(this.rootsX, shown.points);
            this.readout.replaceChildren();
            this.parts = [];
            clearTimeout(this.rest);
        }
        this.drawn = drawn;
        this.overlay.hidden = !(this.position && drawn);
        if (!drawn) return;
        this.hair.style.top = `${drawn.plot.top * drawn.unit}px`;
        this.hair.style.height = `${(drawn.plot.bottom - drawn.plot.top) * drawn.unit}px`;
        if (this.position) this.draw(this.position.x, this.roots.value(this.position.x));
    }

    /** The interval's points for the keys. */
    get interval() {
        const drawn = /** @type {Drawn} */ (this.drawn);
        return { pointAt: (/** @type {number} */ t) => this.roots.pointAt(t), fraction: (/** @type {number} */ x) => fractionOf(x, drawn.lo, drawn.hi) };
    }

    /** The graph took the focus: a point to walk from, in the middle where there is none. */
    startFromKeys() {
        if (this.drawn && !this.position) this.moveTo(onGrid(GRID / 2, this.interval), true);
    }

    /** @param {string} key @param {boolean} shift @returns {boolean} whether the key was the graph's */
    moveByKey(key, shift) {
        if (!this.drawn) return false;
        const at = this.position ?? onGrid(GRID / 2, this.interval);
        const next = moveByKey(key, shift, at, this.stops.map((s) => s.x), this.interval);
        if (!next) return false;
        this.moveTo(next, true);
        return true;
    }

    /**
     * The point under a pointer at graph x `gx` (CSS px): the nearest root or
     * point of interest within reach, else the point at that fraction of the plot.
     * @param {number} gx @param {string} pointerType @param {boolean} speak
     */
    moveToPixel(gx, pointerType, speak) {
        const drawn = this.drawn;
        if (!drawn) return;
        const reach = SNAP[/** @type {keyof typeof SNAP} */ (pointerType)] ?? SNAP.mouse;
        let near = null;
        let distance = Infinity;
        for (const stop of this.stops) {
            const d = Math.abs(drawn.xAt(stop.x) - gx);
            if (d <= reach && d < distance) {
                near = stop;
                distance = d;
            }
        }
        const { left, right } = drawn.plot;
        const t = near ? fractionOf(near.x, drawn.lo, drawn.hi) : Math.min(Math.max((gx - left) / (right - left), 0), 1);
        this.moveTo({ x: near ? near.x : this.roots.pointAt(t), t, grid: null }, speak);
    }

    /** @param {Position} position @param {boolean} speak whether the sentence follows once the point rests */
    moveTo(position, speak) {
        const from = this.position ? this.position.x : null;
        this.position = position;
        const x = position.x;
        const value = this.roots.value(x);
        this.draw(x, value);
        const texts = this.roots.pointTexts(x, this.separator());
        const names = this.shown?.answer.every ? [ROOT_NAME] : this.stops.find((s) => s.x === x)?.names ?? [];
        const [xPart, yPart, namePart] = this.readoutParts();
        xPart.data = `ｘ＝${texts.x}`;
        yPart.data = `p(ｘ)＝${texts.y}`;
        namePart.data = names.length ? `　${names.join('・')}` : '';
        if (this.tone.on) this.sound(from, x, value);
        if (speak) {
            const sentence = [pointText(texts, '、'), ...names].join('、');
            clearTimeout(this.rest);
            // A new text node each time: the same point again is spoken again.
            this.rest = setTimeout(() => this.spoken.replaceChildren(document.createTextNode(sentence)), REST_MS);
        }
    }

    /**
     * The texts' nodes in the readout, made at the first move after an answer:
     * "ｘ＝…", "p(ｘ)＝…" and the names, each kept on one line where they wrap.
     * @returns {Text[]}
     */
    readoutParts() {
        if (this.parts.length === 0) {
            this.parts = [new Text(), new Text(), new Text()];
            const spans = this.parts.map((text) => {
                const span = document.createElement('span');
                span.className = 'part';
                span.append(text);
                return span;
            });
            this.readout.replaceChildren(spans[0], '　', spans[1], spans[2]);
        }
        return this.parts;
    }

    /** The hair line and the dot at (x, p(x)). @param {number} x @param {number} value */
    draw(x, value) {
        const drawn = /** @type {Drawn} */ (this.drawn);
        const gx = px(drawn.xAt(x) * drawn.unit);
        this.hair.style.transform = `translateX(${gx}px)`;
        this.dot.style.transform = `translate(${gx}px, ${px(drawn.yAt(value) * drawn.unit)}px)`;
        this.dot.dataset.x = String(x);
        this.dot.dataset.value = String(value);
        if (this.overlay.hidden) this.overlay.hidden = false;
    }

    /** @param {number | null} from @param {number} x @param {number} value */
    sound(from, x, value) {
        const scale = /** @type {Drawn} */ (this.drawn).scale;
        this.tone.play(scale.at(value), value < 0, rootsPassed(this.rootsX, from, x));
    }
}
