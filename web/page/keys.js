// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The graph walked by keyboard: ← and → move the point by a hundredth of the
// interval (a tenth with Shift), Home and End to the ends, PageUp and
// PageDown to the previous and next root or point of interest. Where a key
// moves the point is worked out here apart from the DOM (node runs it in the
// unit tests); the engine gives the point at a fraction of the interval.

/**
 * @typedef {{ x: number, t: number, grid: number | null }} Position
 *   x: the point, a double of the interval; t: where it lies as a fraction of
 *   the interval (0 ... 1); grid: t in hundredths where the keys put it on
 *   them (from Home, End or the middle), else null
 * @typedef {{ pointAt(t: number): number, fraction(x: number): number }} Interval
 *   pointAt(): the engine's point at fraction t; fraction(): where x lies
 * @typedef {import('./trace.js').Trace} Trace
 */

/** Steps of ← and → across the interval. */
export const GRID = 100;
/** With Shift, this many steps at once. */
export const SHIFT_STEPS = 10;

/** The point at `grid` hundredths of the interval. @param {number} grid @param {Interval} interval @returns {Position} */
export function onGrid(grid, interval) {
    const t = grid / GRID;
    return { x: interval.pointAt(t), t, grid };
}

/**
 * Where a key moves the point from `at`, or null when the key is not the
 * graph's. A stop is a root or a point of interest (`stops` in increasing
 * order); beyond the last one PageDown leaves the point where it is.
 * @param {string} key KeyboardEvent.key @param {boolean} shift
 * @param {Position} at @param {readonly number[]} stops @param {Interval} interval
 * @returns {Position | null}
 */
export function moveByKey(key, shift, at, stops, interval) {
    switch (key) {
        case 'ArrowLeft':
        case 'ArrowRight': {
            const steps = (shift ? SHIFT_STEPS : 1) * (key === 'ArrowRight' ? 1 : -1);
            if (at.grid !== null) return onGrid(Math.min(Math.max(at.grid + steps, 0), GRID), interval);
            // From a stop or a pointer's place: the same distance, the ends where it runs out.
            const t = at.t + steps / GRID;
            if (t <= 0 || t >= 1) return onGrid(t <= 0 ? 0 : GRID, interval);
            return { x: interval.pointAt(t), t, grid: null };
        }
        case 'Home':
            return onGrid(0, interval);
        case 'End':
            return onGrid(GRID, interval);
        case 'PageUp':
        case 'PageDown': {
            const next = key === 'PageDown' ? stops.find((x) => x > at.x) : [...stops].reverse().find((x) => x < at.x);
            return next === undefined ? at : { x: next, t: interval.fraction(next), grid: null };
        }
        default:
            return null;
    }
}

/**
 * The graph's keys: a point in the middle when it takes the focus without
 * one, then each key moves it (and the page neither scrolls nor takes the key).
 * @param {SVGSVGElement} graph @param {Trace} trace
 */
export function listenForKeys(graph, trace) {
    graph.addEventListener('focus', () => {
        trace.startFromKeys();
    });
    graph.addEventListener('keydown', (e) => {
        if (e.altKey || e.ctrlKey || e.metaKey) return;
        if (trace.moveByKey(e.key, e.shiftKey)) e.preventDefault();
    });
}
