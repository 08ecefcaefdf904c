// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The marks on the graph's ｘ axis: round numbers (1, 2 or 5 times a power of
// ten) inside the interval, as many as their texts fit side by side (in the
// shorter "2×10⁵" form where the fixed "200000" do not), and the bounds' texts
// at the ends where they fit beside them. Texts are built from digits
// (scale.js); where a text goes is worked out from a width function, so that
// node runs this in the unit tests with a fixed width.
import { fractionOf, scientificLabel, tickLabel } from './scale.js';

/**
 * @typedef {{ value: number, label: string, at: number, textAt: number, labelled: boolean }} XMark
 *   at: the graph's x of the mark (CSS px); textAt: the middle of its text,
 *   under it but where the text would cross the graph's edge, moved inside;
 *   labelled: its text is drawn (not where it is wider than the graph)
 * @typedef {{ s: number, k: number, scientific: boolean }} Step  s · 10^k, s one of 1, 2, 5; scientific: the texts are "d×10ᵏ"
 * @typedef {{ marks: XMark[], step: Step | null, lo: boolean, hi: boolean }} XAxis
 *   lo, hi: the bounds' texts are drawn (left-aligned at the plot's left
 *   end, right-aligned at its right end)
 * @typedef {{ lo: number, hi: number, left: number, right: number, width: number,
 *   loText: string, hiText: string, separator: string, textWidth: (text: string) => number }} XAxisInput
 *   lo < hi: the interval; left, right: the plot's ends in the graph, width:
 *   the graph's (CSS px); textWidth: a text's drawn width (CSS px)
 */

/** Room between two texts (CSS px). */
export const GAP = 12;
/** Marks no closer than this (CSS px), whatever their texts: a busy axis reads worse. */
export const MIN_PITCH = 40;
const STEPS = [1, 2, 5];

/**
 * The marks of step s · 10^k inside [lo, hi] as whole numbers n of 10^k, or
 * null where n would not be a whole number that doubles hold exactly (an
 * interval narrow beside its distance from zero) or there are more than `most`.
 * @param {number} lo @param {number} hi @param {number} s @param {number} k @param {number} most
 */
function marksOf(lo, hi, s, k, most) {
    const step = s * 10 ** k;
    if (!Number.isFinite(step) || step === 0) return null;
    const first = Math.ceil(lo / step);
    const last = Math.floor(hi / step);
    if (!(last - first + 1 <= most)) return null;
    /** @type {{ value: number, n: number }[]} */
    const marks = [];
    // One more on each side: the quotients are rounded, the values decide.
    for (let j = first - 1; j <= last + 1; ++j) {
        const n = j * s;
        if (!Number.isSafeInteger(n)) return null;
        // The double nearest to n · 10^k (a power of ten up to 10²² is exact).
        const value = k >= 0 || k < -308 ? n * 10 ** k : n / 10 ** -k;
        if (value >= lo && value <= hi) marks.push({ value: n === 0 ? 0 : value, n });
    }
    return marks;
}

/**
 * The marks on ｘ for the interval [lo, hi] drawn from graph x `left` to
 * `right`: the finest step of 1, 2 or 5 times a power of ten whose texts do
 * not come within GAP of each other; then the bounds' texts, each where it
 * keeps GAP from the marks' texts (and from the other bound's).
 * @param {XAxisInput} input
 * @returns {XAxis}
 */
export function xAxis({ lo, hi, left, right, width, loText, hiText, separator, textWidth }) {
    const plotWidth = right - left;
    /** @type {XAxis} */
    const axis = { marks: [], step: null, lo: false, hi: false };
    if (lo < hi && plotWidth > 0) {
        const most = Math.max(1, Math.floor(plotWidth / MIN_PITCH) + 1);
        // The finest step worth trying: `most` marks across the span (taken in halves, which cannot overflow).
        const span = Math.log10(hi / 2 - lo / 2) + Math.LOG10E * Math.LN2;
        for (let k = Math.max(Math.floor(span - Math.log10(most)) - 1, -320); k <= Math.ceil(span) + 1 && !axis.step; ++k) {
            for (const s of STEPS) {
                const found = marksOf(lo, hi, s, k, most);
                if (!found) continue;
                for (const scientific of [false, true]) {
                    const marks = found.map(({ value, n }) => {
                        const label = (scientific ? scientificLabel : tickLabel)(n, k, separator);
                        const at = left + fractionOf(value, lo, hi) * plotWidth;
                        const half = textWidth(label) / 2;
                        const textAt = Math.min(Math.max(at, half), width - half);
                        return { value, label, at, textAt, labelled: 2 * half <= width };
                    });
                    if (fits(marks, textWidth)) {
                        axis.marks = marks;
                        axis.step = { s, k, scientific };
                        break;
                    }
                }
                if (axis.step) break;
            }
        }
    }
    // The bounds' boxes; each is drawn where it keeps clear of the marks' texts.
    const loBox = [left, left + textWidth(loText)];
    const hiBox = [right - textWidth(hiText), right];
    const boxes = axis.marks.filter((m) => m.labelled).map((m) => {
        const half = textWidth(m.label) / 2;
        return [m.textAt - half, m.textAt + half];
    });
    const clear = (/** @type {number[]} */ box) => boxes.every((b) => b[0] - box[1] >= GAP || box[0] - b[1] >= GAP);
    axis.lo = loBox[1] <= width && clear(loBox);
    if (axis.lo) boxes.push(loBox);
    axis.hi = hiBox[0] >= 0 && clear(hiBox);
    return axis;
}

/**
 * Whether the drawn texts of these marks (in increasing order) keep GAP
 * between them, and the marks MIN_PITCH.
 * @param {XMark[]} marks @param {(text: string) => number} textWidth
 */
function fits(marks, textWidth) {
    for (let i = 1; i < marks.length; ++i) {
        if (marks[i].at - marks[i - 1].at < MIN_PITCH) return false;
    }
    let end = -Infinity;
    for (const m of marks) {
        if (!m.labelled) continue;
        const half = textWidth(m.label) / 2;
        if (m.textAt - half - end < GAP) return false;
        end = m.textAt + half;
    }
    return true;
}
