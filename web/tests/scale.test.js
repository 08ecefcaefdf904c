// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The graph's vertical scale and the answers' texts, under node: which scale
// an equation gets, that sign changes and touches stay visible in it, and the
// marks' and roots' texts.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { chooseScale, fractionOf, lobeHeights, powerOfTenLabel, rootText, scientificLabel, tickLabel } from '../page/scale.js';

/**
 * p at n points from lo to hi, in double arithmetic: near enough to the
 * engine's values for choosing a scale (the scale reads sizes, not last bits).
 * @param {number[]} a A0 ... A6 @param {number} lo @param {number} hi @param {number} [n]
 */
function sampled(a, lo, hi, n = 901) {
    const x = new Float64Array(n);
    const y = new Float64Array(n);
    for (let i = 0; i < n; ++i) {
        const t = i / (n - 1);
        x[i] = i === n - 1 ? hi : lo * (1 - t) + hi * t;
        let v = 0;
        for (let k = 6; k >= 0; --k) v = v * x[i] + a[k];
        y[i] = v;
    }
    return { x, y };
}

const DEFAULTS = [-1.8875e20, -2.9263e14, -1.1342e8, 2.58e6, 1, 0, 0];

/**
 * name, coefficients A0 ... A6, interval, real roots (from the README or worked
 * out by hand), the scale and its marks expected.
 * @type {[string, number[], number, number, number[], 'linear' | 'symlog', number, string[]][]}
 */
const EQUATIONS = [
    // The lobes: -1.9E20 left of the root, 3.6E24 right of it; t = 10^floor(log10(1.9E20 / 10)).
    // Marks: 5 decades above t and 1 below, every ceil(5 / 4) = 2 from the top.
    ["the window's defaults", DEFAULTS, 10650, 1e6, [42505.27550794977], 'symlog', 1e19, ['-10²⁰', '0', '10²²', '10²⁴']],
    // Lobes 36 and 16 either side of the touch; 12 % of the samples below 0.36.
    ['x² − 2x + 1 on [−5, 5], a touch', [1, -2, 1, 0, 0, 0, 0], -5, 5, [1], 'linear', 0, ['0', '10', '20', '30']],
    ['x² − 2 on [−2, 2]', [-2, 0, 1, 0, 0, 0, 0], -2, 2, [-1.4142135623730951, 1.4142135623730951], 'linear', 0, ['-2', '-1', '0', '1', '2']],
    ['(x − 0.1)³ as typed on [−1, 1]', [-0.001, 0.03, -0.3, 1, 0, 0, 0], -1, 1, [0.1000002750859293], 'linear', 0, ['-1', '-0.5', '0', '0.5']],
    // Comparable lobes (46656 and 4096) but a third of the curve below 467: t = 10^floor(log10(46656 / 10^4)).
    ['(x − 1)⁶ on [−5, 5], flat around its root', [1, -6, 15, -20, 15, -6, 1], -5, 5, [1], 'symlog', 1,
        ['0', '10', '100', '1000', '10000']],
    // A lobe of 1E-10 beside one of 1: t = 10^-11, the small one a decade high; marks every 3 decades from 1.
    ['x on [−1E-10, 1], a lobe far smaller', [0, 1, 0, 0, 0, 0, 0], -1e-10, 1, [0], 'symlog', 1e-11,
        ['-10⁻¹⁰', '0', '10⁻⁶', '10⁻³', '1']],
];

describe('the scale of the graph', () => {
    for (const [name, a, lo, hi, roots, kind, threshold, labels] of EQUATIONS) {
        test(`${name}: ${kind}${threshold ? `, t = ${threshold}` : ''}`, () => {
            const { x, y } = sampled(a, lo, hi);
            const scale = chooseScale(x, y, roots, '.');
            assert.equal(scale.kind, kind);
            assert.equal(scale.threshold, threshold);
            assert.deepEqual(scale.ticks.map((t) => t.label), labels);
            // Every value inside the plot, zero at zero, and each lobe (between
            // roots and ends) standing at least a twentieth of the plot away
            // from the axis: a sign change and a touch show.
            const zero = scale.at(0);
            for (const v of y) assert.ok(scale.at(v) >= 0 && scale.at(v) <= 1, `${v} at ${scale.at(v)}`);
            for (const h of lobeHeights(x, y, roots, Infinity)) {
                const lobe = [...y].filter((v) => Math.abs(v) === h)[0];
                assert.ok(Math.abs(scale.at(lobe) - zero) >= 1 / 20, `the lobe of ${lobe} at ${scale.at(lobe)}, zero at ${zero}`);
            }
            // The marks in order, each at its value.
            const at = scale.ticks.map((t) => scale.at(t.value));
            assert.deepEqual(at, [...at].sort((p, q) => p - q));
            assert.equal(scale.at(0), at[scale.ticks.findIndex((t) => t.value === 0)]);
        });
    }

    test('values beyond the double range go beyond the plot, where it clips them; the rest sets the scale', () => {
        const x = Float64Array.from([0, 1, 2, 3]);
        const y = Float64Array.from([-Infinity, -2, 3, Infinity]);
        const scale = chooseScale(x, y, [1.5], '.');
        assert.equal(scale.kind, 'linear');
        assert.ok(scale.at(-Infinity) < 0 && scale.at(Infinity) > 1);
        assert.ok(scale.at(-2) > 0 && scale.at(3) < 1);
    });

    test('the zero polynomial: the axis in the middle', () => {
        const scale = chooseScale(Float64Array.from([0, 1]), Float64Array.from([0, 0]), [], ',');
        assert.equal(scale.kind, 'linear');
        assert.equal(scale.at(0), 0.5);
        assert.deepEqual(scale.ticks.map((t) => t.label), ['-1', '-0,5', '0', '0,5', '1']);
    });

    test('a lobe is the samples between two roots; a sample on a root belongs to neither', () => {
        const x = Float64Array.from([-2, -1, 0, 1, 2, 3]);
        const y = Float64Array.from([5, 0, -3, -7, 0, 4]);
        assert.deepEqual(lobeHeights(x, y, [-1, 2], 100), [5, 7, 4]);
        assert.deepEqual(lobeHeights(x, Float64Array.from([5, 0, -Infinity, -7, 0, 4]), [-1, 2], 100), [5, 100, 4]);
        assert.deepEqual(lobeHeights(x, y, [], 100), [7]);
    });
});

describe('the texts', () => {
    test('a mark is built from its digits', () => {
        for (const [n, k, separator, text] of /** @type {[number, number, string, string][]} */ ([
            [0, 3, '.', '0'],
            [-20, 0, '.', '-20'],
            [3, 5, '.', '300000'],
            [15, -1, '.', '1.5'],
            [-5, -4, '.', '-0.0005'],
            [25, -5, ',', '0,00025'],
            [12, 6, '.', '1.2×10⁷'],
            [25, 7, ',', '2,5×10⁸'],
            [1, -5, '.', '1×10⁻⁵'],
            [-4, 300, '.', '-4×10³⁰⁰'],
        ])) {
            assert.equal(tickLabel(n, k, separator), text, `${n} · 10^${k}`);
        }
        assert.deepEqual([0, 4, 5, 24, -7].map(powerOfTenLabel), ['1', '10000', '10⁵', '10²⁴', '10⁻⁷']);
        // The short form the marks on ｘ take where the fixed texts do not fit.
        for (const [n, k, separator, text] of /** @type {[number, number, string, string][]} */ ([
            [0, 5, '.', '0'],
            [2, 5, '.', '2×10⁵'],
            [10, 5, '.', '1×10⁶'],
            [-15, -4, ',', '-1,5×10⁻³'],
            [120, -2, '.', '1.2×10⁰'],
            [-1, 308, '.', '-1×10³⁰⁸'],
        ])) {
            assert.equal(scientificLabel(n, k, separator), text, `${n} · 10^${k}`);
        }
    });

    test('a listed root is the result text, with its multiplicity from 2 on in full-width digits', () => {
        assert.equal(rootText('ｘ＝1.41421', 1), 'ｘ＝1.41421');
        assert.equal(rootText('ｘ＝1.00000', 2), 'ｘ＝1.00000（２重解）');
        assert.equal(rootText('ｘ＝1,00000', 6), 'ｘ＝1,00000（６重解）');
    });

    test('where a root lies in the interval, without overflow across the whole double range', () => {
        assert.equal(fractionOf(42505.27550794977, 10650, 1e6) > 0.032, true);
        assert.equal(fractionOf(0, -Number.MAX_VALUE, Number.MAX_VALUE), 0.5);
        assert.equal(fractionOf(Number.MAX_VALUE, -Number.MAX_VALUE, Number.MAX_VALUE), 1);
        assert.equal(fractionOf(5, 5, 5), 0.5);
    });
});
