// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The graph's point apart from the browser, under node: where each key moves
// it, where it stops (the roots and the points of interest merged), and how
// the tone follows it (pitch, clicks at the roots it passes).
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { GRID, moveByKey, onGrid } from '../page/keys.js';
import { stopsOf } from '../page/turning.js';
import { LOWEST_HZ, OCTAVES, pitchOf, rootsPassed } from '../page/tone.js';

/** [−2, 2] with a stand-in for the engine's point at a fraction (the tests read which fraction is asked for). */
const INTERVAL = { pointAt: (/** @type {number} */ t) => -2 + 4 * t, fraction: (/** @type {number} */ x) => (x + 2) / 4 };
/** x³ − 3x: its roots and points of interest in order. */
const STOPS = [-Math.sqrt(3), -1, 0, 1, Math.sqrt(3)];

describe('the keys', () => {
    /** @type {[string, string, boolean, import('../page/keys.js').Position, { t: number, grid: number | null, x: number } | null][]} */
    const CASES = [
        ['→ a hundredth', 'ArrowRight', false, onGrid(50, INTERVAL), { t: 0.51, grid: 51, x: INTERVAL.pointAt(0.51) }],
        ['← a hundredth', 'ArrowLeft', false, onGrid(50, INTERVAL), { t: 0.49, grid: 49, x: INTERVAL.pointAt(0.49) }],
        ['Shift+→ a tenth', 'ArrowRight', true, onGrid(50, INTERVAL), { t: 0.6, grid: 60, x: INTERVAL.pointAt(0.6) }],
        ['Shift+← stops at the start', 'ArrowLeft', true, onGrid(4, INTERVAL), { t: 0, grid: 0, x: -2 }],
        ['→ stays at the end', 'ArrowRight', false, onGrid(GRID, INTERVAL), { t: 1, grid: GRID, x: 2 }],
        // From a stop (off the hundredths) the same distance; the ends where it runs out.
        ['→ from a stop', 'ArrowRight', false, { x: -1, t: 0.25, grid: null }, { t: 0.26, grid: null, x: INTERVAL.pointAt(0.26) }],
        ['Shift+→ from a stop near the end', 'ArrowRight', true, { x: Math.sqrt(3), t: INTERVAL.fraction(Math.sqrt(3)), grid: null }, { t: 1, grid: GRID, x: 2 }],
        ['Home', 'Home', false, { x: 1, t: 0.75, grid: null }, { t: 0, grid: 0, x: -2 }],
        ['End', 'End', false, onGrid(3, INTERVAL), { t: 1, grid: GRID, x: 2 }],
        ['PageDown to the next stop', 'PageDown', false, onGrid(0, INTERVAL), { t: INTERVAL.fraction(-Math.sqrt(3)), grid: null, x: -Math.sqrt(3) }],
        ['PageDown from a stop to the one after it', 'PageDown', false, { x: -1, t: 0.25, grid: null }, { t: 0.5, grid: null, x: 0 }],
        ['PageUp from between two stops', 'PageUp', false, onGrid(60, INTERVAL), { t: 0.5, grid: null, x: 0 }],
        ['PageUp from a stop to the one before it', 'PageUp', false, { x: 0, t: 0.5, grid: null }, { t: 0.25, grid: null, x: -1 }],
        ['PageDown past the last stop: where it was', 'PageDown', false, onGrid(95, INTERVAL), onGrid(95, INTERVAL)],
        ['PageUp before the first stop: where it was', 'PageUp', false, onGrid(0, INTERVAL), onGrid(0, INTERVAL)],
        ['another key is not the graph\'s', 'Enter', false, onGrid(50, INTERVAL), null],
        ['nor ↑', 'ArrowUp', false, onGrid(50, INTERVAL), null],
    ];
    for (const [name, key, shift, from, expected] of CASES) {
        test(name, () => {
            const to = moveByKey(key, shift, from, STOPS, INTERVAL);
            if (expected === null || to === null) {
                assert.equal(to, expected);
                return;
            }
            assert.equal(to.grid, expected.grid);
            assert.ok(Math.abs(to.t - expected.t) < 1e-12, `t ${to.t}`);
            assert.equal(to.x, expected.x);
        });
    }

    test('a hundred → from the start reach the end on the hundredths, the engine asked for k / 100 each time', () => {
        /** @type {number[]} */
        const asked = [];
        const interval = { ...INTERVAL, pointAt: (/** @type {number} */ t) => (asked.push(t), INTERVAL.pointAt(t)) };
        let at = onGrid(0, interval);
        for (let k = 1; k <= GRID + 5; ++k) at = /** @type {import('../page/keys.js').Position} */ (moveByKey('ArrowRight', false, at, STOPS, interval));
        assert.deepEqual(asked, [...Array(GRID + 1).keys(), ...Array(5).fill(GRID)].map((k) => k / GRID));
        assert.equal(at.x, 2);
    });

    test('no stops: PageUp and PageDown leave the point', () => {
        const at = onGrid(30, INTERVAL);
        assert.equal(moveByKey('PageDown', false, at, [], INTERVAL), at);
        assert.equal(moveByKey('PageUp', false, at, [], INTERVAL), at);
    });
});

describe('the stops and their names', () => {
    test('roots and points of interest merged in order; one place with both is one stop with both names', () => {
        /** @type {import('../page/roots.js').PointOfInterest[]} */
        const points = [{ x: -1, kind: 'max', y: 2 }, { x: 0, kind: 'inflection', y: 0 }, { x: 1, kind: 'min', y: -2 }];
        assert.deepEqual(stopsOf([-Math.sqrt(3), 0, Math.sqrt(3)], points), [
            { x: -Math.sqrt(3), names: ['実数解'] }, { x: -1, names: ['極大'] }, { x: 0, names: ['実数解', '変曲点'] },
            { x: 1, names: ['極小'] }, { x: Math.sqrt(3), names: ['実数解'] }]);
        // A double root at a minimum, as x² − 1.4x + 0.49 at 0.7.
        assert.deepEqual(stopsOf([0.7], [{ x: 0.7, kind: 'min', y: 0 }]), [{ x: 0.7, names: ['実数解', '極小'] }]);
        assert.deepEqual(stopsOf([], []), []);
    });
});

describe('the tone', () => {
    test('its pitch rises with the point\'s height on the plot, the plot\'s edges beyond it', () => {
        assert.equal(pitchOf(0), LOWEST_HZ);
        assert.equal(pitchOf(1), LOWEST_HZ * 2 ** OCTAVES);
        assert.equal(pitchOf(0.5), LOWEST_HZ * 2 ** (OCTAVES / 2));
        assert.equal(pitchOf(-Infinity), pitchOf(0));
        assert.equal(pitchOf(Infinity), pitchOf(1));
        for (let f = 0; f < 1; f += 0.05) assert.ok(pitchOf(f + 0.05) > pitchOf(f));
    });

    test('a click for each root passed or landed on, either way; none for one left', () => {
        const roots = [-1, 0, 2];
        for (const [from, to, clicks] of /** @type {[number | null, number, number][]} */ ([
            [-2, 3, 3], [3, -2, 3], [-0.5, 0, 1], [0, 1, 0], [0, -1, 1], [0, 0, 0], [0.5, 1.5, 0], [null, 2, 1], [null, 1, 0],
        ])) {
            assert.equal(rootsPassed(roots, from, to), clicks, `${from} to ${to}`);
        }
    });
});
