// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// What the page shows under the window: every real root of the answered
// equation, exactly, p over its interval and the texts a drag on the graph
// types. Its own WebAssembly module (web/engine/roots_engine.h) in a script
// of its own, which the page loads once it is up: its size costs the start nothing.
import createRootsEngine from './polyroot-roots-engine.js';
import moduleBase64 from './polyroot-roots-wasm.js';
import { bytesFromBase64 } from './rules.js';

/**
 * @typedef {{ x: number, multiplicity: number, text: string }} Root
 *   text: the result text ("ｘ＝1.41421"), the engine's FormatRoot
 * @typedef {{ every: boolean, roots: Root[], rounded: number[], empty: boolean, doublesDiffer: boolean }} RootsAnswer
 *   every: the zero polynomial on a non-empty interval, where every x is a root;
 *   rounded: the texts (0 ... 8: EditA0 ... EditA6, EditMin, EditMax) too long to take
 *   exactly, taken as their doubles; empty: min > max as typed; doublesDiffer: the doubles
 *   求める computed with have other real roots in the interval
 * @typedef {{ x: Float64Array, y: Float64Array }} Curve
 * @typedef {{ nine: ArrayLike<number>, digits: Uint8Array, decimals: Int32Array }} Equation
 *   as the main engine's Solved gives it: the nine doubles and what the texts denote exactly
 * @typedef {'max' | 'min' | 'inflection'} PointKind
 * @typedef {{ x: number, kind: PointKind, y: number }} PointOfInterest
 *   y: p(x) as the engine computes it (an overflow as an infinity)
 * @typedef {{ x: string, y: string }} PointTexts
 *   x and p(x) in the result text's rules ("1.41421", "-0.00000", "1.5E20"; "∞" or "-∞" for an overflow)
 * @typedef {{ find(equation: Equation, separator: string): RootsAnswer, points(): PointOfInterest[],
 *             curve(n: number): Curve | null, pointAt(t: number): number, value(x: number): number,
 *             pointTexts(x: number, separator: string): PointTexts,
 *             pickText(tLo: number, tHi: number, separator: string): string }} Roots
 * find(): the equation the others then draw from, and the roots of its typed decimals.
 * points(): where that typed equation turns (its local maxima and minima) and bends (its
 * inflections) strictly inside the interval, in increasing x, each at the double nearest to it.
 * pointAt(t): the point at fraction t (0 ... 1) of [min, max], as the curve's points are made.
 * value(x): p(x) as the engine computes it and the graph draws it.
 * curve(n): p over [min, max] at n points from min to max (an overflow as an infinity); null when min > max.
 * pickText(): the shortest box text read between the points at fractions tLo and tHi of [min, max].
 */

/** The engine's kinds in its order (POLYROOTS_MAXIMUM, POLYROOTS_MINIMUM, POLYROOTS_INFLECTION). @type {PointKind[]} */
const KINDS = ['max', 'min', 'inflection'];

/** @returns {Promise<Roots>} */
export async function loadRoots() {
    const module = await WebAssembly.compile(bytesFromBase64(moduleBase64));
    /** @type {any} */
    const m = await new Promise((resolve, reject) => {
        createRootsEngine({
            /** @param {WebAssembly.Imports} imports @param {(instance: WebAssembly.Instance) => void} receive */
            instantiateWasm(imports, receive) {
                WebAssembly.instantiate(module, imports).then(receive, reject);
                return {};
            },
        }).then(resolve, reject);
    });
    const decoder = new TextDecoder();
    return {
        find(equation, separator) {
            if (equation.nine.length !== 9 || equation.decimals.length !== 27) throw new Error('nine numbers expected');
            const digitsAt = m._polyroots_digits(equation.digits.length);
            // Read after the call that may grow the memory: growth replaces the views.
            /** @type {Uint8Array} */ (m.HEAPU8).set(equation.digits, digitsAt);
            /** @type {Int32Array} */ (m.HEAP32).set(equation.decimals, m._polyroots_decimals() >> 2);
            /** @type {Float64Array} */ (m.HEAPF64).set(equation.nine, m._polyroots_request() >> 3);
            const count = m._polyroots_find(separator.charCodeAt(0));
            const textAt = m._polyroots_texts();
            const text = decoder.decode(m.HEAPU8.subarray(textAt, textAt + m._polyroots_texts_length()));
            if (count === -2) throw new Error(text);
            const mask = m._polyroots_rounded() >>> 0;
            const rounded = [...Array(9).keys()].filter((i) => (mask & (1 << i)) !== 0);
            const flags = m._polyroots_flags() >>> 0;
            const about = { rounded, empty: (flags & 1) !== 0, doublesDiffer: (flags & 2) !== 0 };
            if (count < 0) return { every: true, roots: [], ...about };
            const xAt = m._polyroots_x() >> 3;
            const mAt = m._polyroots_multiplicities() >> 2;
            const texts = text.split('\n');
            /** @type {Root[]} */
            const roots = [];
            for (let i = 0; i < count; ++i) {
                roots.push({ x: m.HEAPF64[xAt + i], multiplicity: m.HEAP32[mAt + i], text: texts[i] });
            }
            return { every: false, roots, ...about };
        },
        points() {
            const count = m._polyroots_points();
            if (count === -2) {
                const at = m._polyroots_texts();
                throw new Error(decoder.decode(m.HEAPU8.subarray(at, at + m._polyroots_texts_length())));
            }
            const xAt = m._polyroots_point_x() >> 3;
            const kindAt = m._polyroots_point_kinds() >> 2;
            const yAt = m._polyroots_point_values() >> 3;
            /** @type {PointOfInterest[]} */
            const points = [];
            for (let i = 0; i < count; ++i) {
                points.push({ x: m.HEAPF64[xAt + i], kind: KINDS[m.HEAP32[kindAt + i]], y: m.HEAPF64[yAt + i] });
            }
            return points;
        },
        pointAt(t) {
            return m._polyroots_point_at(t);
        },
        value(x) {
            return m._polyroots_value(x);
        },
        pointTexts(x, separator) {
            const at = m._polyroots_point_text(x, separator.charCodeAt(0));
            const [xText, yText] = decoder.decode(m.HEAPU8.subarray(at, at + m._polyroots_point_text_length())).split('\n');
            return { x: xText, y: yText };
        },
        curve(n) {
            const at = m._polyroots_curve(n) >> 3;
            if (at === 0) return null;
            const heap = /** @type {Float64Array} */ (m.HEAPF64);
            return { x: heap.slice(at, at + n), y: heap.slice(at + n, at + 2 * n) };
        },
        pickText(tLo, tHi, separator) {
            const at = m._polyroots_pick_text(tLo, tHi, separator.charCodeAt(0));
            return decoder.decode(m.HEAPU8.subarray(at, at + m._polyroots_pick_length()));
        },
    };
}
