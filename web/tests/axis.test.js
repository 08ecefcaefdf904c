// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The marks on the graph's ｘ axis, under node with a fixed text width:
// which round numbers an interval gets at a width, that their texts never
// meet, that they are as many as fit, and where the bounds' texts still go.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { GAP, MIN_PITCH, xAxis } from '../page/axis.js';
import { scientificLabel, tickLabel } from '../page/scale.js';

/** About the 12-px texts' width; superscripts narrower. @param {string} text */
const textWidth = (text) => [...text].reduce((w, c) => w + ('⁰¹²³⁴⁵⁶⁷⁸⁹⁻'.includes(c) ? 4 : 7), 0);

/**
 * The axis of [lo, hi] on a graph `width` px wide, the plot from 40 px to 18 px before the right edge.
 * @param {number} lo @param {number} hi @param {number} width @param {string} [separator]
 */
function axisOf(lo, hi, width, separator = '.') {
    return xAxis({ lo, hi, left: 40, right: width - 18, width, loText: String(lo), hiText: String(hi), separator, textWidth });
}

/** A mark's value read back from its text ("2×10⁵", "-0,5"). @param {string} label @param {string} separator */
function valueOf(label, separator) {
    const [mantissa, power] = label.split('×10');
    const digits = power ? Number([...power].map((c) => '⁰¹²³⁴⁵⁶⁷⁸⁹⁻'.indexOf(c)).map((i) => (i === 10 ? '-' : String(i))).join('')) : 0;
    return Number(`${mantissa.replace(separator, '.')}e${digits}`);
}

/**
 * name, interval, graph width, the marks' texts ("…←" a text moved left from
 * under its mark so as not to cross the graph's edge, "→…" right), the bounds' texts shown.
 * @type {[string, number, number, number, string[], [boolean, boolean]][]}
 */
const CASES = [
    ['x² − 2 and x³ − 3x on a phone', -2, 2, 320, ['-2', '-1', '0', '1', '2'], [false, false]],
    ['the same, wide', -2, 2, 950, ['-2', '-1.8', '-1.6', '-1.4', '-1.2', '-1', '-0.8', '-0.6', '-0.4', '-0.2', '0', '0.2', '0.4', '0.6', '0.8',
        '1', '1.2', '1.4', '1.6', '1.8', '2'], [false, false]],
    ['[0, 1] on a phone', 0, 1, 320, ['0', '0.2', '0.4', '0.6', '0.8', '1'], [false, false]],
    // The fixed texts 200000 ... do not fit 53 px apart; their short forms do.
    ["the window's defaults on a phone", 10650, 1e6, 320, ['2×10⁵', '4×10⁵', '6×10⁵', '8×10⁵', '1×10⁶'], [false, false]],
    // The upper bound is a mark itself, its text moved in from the edge; the lower one's text beside the first mark.
    ["the window's defaults, wide", 10650, 1e6, 950, ['100000', '200000', '300000', '400000', '500000', '600000',
        '700000', '800000', '900000', '1000000←'], [true, false]],
    // Nothing round but zero and the double range's powers: no overflow on the way.
    ['the whole double range', -Number.MAX_VALUE, Number.MAX_VALUE, 320, ['-1×10³⁰⁸', '0', '1×10³⁰⁸'], [false, false]],
    ['a narrow interval far from zero', 1e20, 1e20 + 1e6, 320, ['1×10²⁰', '1.00000000000001×10²⁰←'], [false, false]],
    ['a tiny interval', 0.1, 0.1000001, 320, ['0.1', '0.10000005', '0.1000001←'], [false, false]],
    // 10650.2 ... would be 52 px apart, 7 digits wide.
    ['a span of one far from zero', 10650, 10651, 320, ['10650', '10650.5', '10651'], [false, false]],
];

describe('the marks on ｘ', () => {
    for (const [name, lo, hi, width, expected, bounds] of CASES) {
        test(name, () => {
            const axis = axisOf(lo, hi, width);
            assert.deepEqual(axis.marks.map((m) => (m.textAt < m.at ? `${m.label}←` : m.textAt > m.at ? `→${m.label}` : m.label)), expected);
            assert.ok(axis.marks.every((m) => m.labelled));
            assert.deepEqual([axis.lo, axis.hi], bounds);
        });
    }

    test('the decimal separator is the page\'s', () => {
        assert.deepEqual(axisOf(0, 1, 320, ',').marks.map((m) => m.label), ['0', '0,2', '0,4', '0,6', '0,8', '1']);
        assert.deepEqual(axisOf(-1e-7, 1e-7, 320, ',').marks.map((m) => m.label), ['-1×10⁻⁷', '-5×10⁻⁸', '0', '5×10⁻⁸', '1×10⁻⁷']);
    });

    test('no interval, no marks: min = max or min > max', () => {
        for (const [lo, hi] of [[1, 1], [3, 2]]) {
            assert.deepEqual(axisOf(lo, hi, 320).marks, []);
        }
    });

    // Intervals of every size and place on graphs from a phone to a wide window.
    test('on many intervals: round numbers inside, in order, their texts apart, as many as fit, the bounds clear of them', () => {
        let seed = 7;
        const next = () => (seed = (seed * 16807) % 2147483647) / 2147483647;
        for (let i = 0; i < 3000; ++i) {
            const magnitude = 10 ** Math.floor(next() * 40 - 20);
            const lo = (next() * 2 - 1) * magnitude * (next() < 0.3 ? 1e6 : 1);
            const hi = lo + next() * magnitude + Number.MIN_VALUE;
            const width = 280 + Math.floor(next() * 800);
            const separator = next() < 0.5 ? '.' : ',';
            const axis = axisOf(lo, hi, width, separator);
            const where = `[${lo}, ${hi}] at ${width} px`;
            if (!(lo < hi)) continue;
            const step = axis.step;
            if (!step) {
                assert.deepEqual(axis.marks, [], where);
                continue;
            }
            const size = step.s * 10 ** step.k;
            axis.marks.forEach((m, j) => {
                assert.ok(m.value >= lo && m.value <= hi, `${where}: ${m.label} inside`);
                // The text says the value, and the value is a whole number of steps.
                assert.ok(Math.abs(valueOf(m.label, separator) - m.value) <= Math.abs(m.value) * 1e-15, `${where}: ${m.label} is ${m.value}`);
                assert.ok(Math.abs(m.value / size - Math.round(m.value / size)) < 1e-6, `${where}: ${m.label} a multiple of ${size}`);
                if (j > 0) assert.ok(m.at - axis.marks[j - 1].at >= MIN_PITCH, `${where}: marks ${MIN_PITCH} px apart`);
            });
            const boxes = axis.marks.filter((m) => m.labelled).map((m) => [m.textAt - textWidth(m.label) / 2, m.textAt + textWidth(m.label) / 2]);
            for (const [j, box] of boxes.entries()) {
                assert.ok(box[0] >= 0 && box[1] <= width, `${where}: inside the graph`);
                // Under its mark, or moved only as far as the edge asks.
                const m = axis.marks[j];
                assert.ok(m.textAt === m.at || box[0] === 0 || box[1] === width, `${where}: ${m.label} under its mark`);
                assert.ok(m.at >= box[0] && m.at <= box[1], `${where}: ${m.label} over its mark`);
            }
            for (let j = 1; j < boxes.length; ++j) assert.ok(boxes[j][0] - boxes[j - 1][1] >= GAP, `${where}: texts ${GAP} px apart`);
            if (axis.lo) boxes.push([40, 40 + textWidth(String(lo))]);
            if (axis.hi) boxes.push([width - 18 - textWidth(String(hi)), width - 18]);
            for (let a = 0; a < boxes.length; ++a) {
                for (let b = a + 1; b < boxes.length; ++b) {
                    assert.ok(boxes[b][0] - boxes[a][1] >= GAP || boxes[a][0] - boxes[b][1] >= GAP, `${where}: a bound's text clear of the others`);
                }
            }
            // As many as fit: the next finer step's marks meet, in either form of their texts (or are not whole numbers doubles hold).
            const finer = step.s === 1 ? { s: 5, k: step.k - 1 } : { s: step.s === 5 ? 2 : 1, k: step.k };
            const finerSize = finer.s * 10 ** finer.k;
            const count = Math.floor(hi / finerSize) - Math.ceil(lo / finerSize) + 1;
            if (count <= 1) continue;
            const first = Math.ceil(lo / finerSize);
            /** @type {{ at: number, n: number }[]} */
            const ats = [];
            let exact = true;
            for (let j = first; j < first + count; ++j) {
                exact &&= Number.isSafeInteger(j * finer.s);
                ats.push({ at: 40 + ((j * finerSize - lo) / (hi - lo)) * (width - 58), n: j * finer.s });
            }
            if (!exact) continue;
            const meet = [tickLabel, scientificLabel].every((form) => ats.some((m, j) => j > 0 && (m.at - ats[j - 1].at < MIN_PITCH - 1e-6
                || m.at - ats[j - 1].at < (textWidth(form(m.n, finer.k, separator)) + textWidth(form(ats[j - 1].n, finer.k, separator))) / 2 + GAP - 1e-6)));
            // A finer step's text that crosses the graph's edge is left off, which can let it fit: that case is the algorithm's own, skipped here.
            const crossing = ats.some((m) => m.at - textWidth(scientificLabel(m.n, finer.k, separator)) / 2 < 0
                || m.at + textWidth(tickLabel(m.n, finer.k, separator)) / 2 > width);
            if (!crossing) assert.ok(meet, `${where}: the step ${finerSize} would fit too, ${step.s}×10^${step.k} chosen`);
        }
    });
});
