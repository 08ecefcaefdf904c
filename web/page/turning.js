// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The points of interest under the roots' list: where the equation as typed
// turns (its local maxima and minima) and bends (its inflections) strictly
// inside the interval, each as the engine writes x and p(x), and the names
// the graph's point uses for them and for the roots.

/**
 * @typedef {import('./roots.js').Roots} Roots
 * @typedef {import('./roots.js').PointOfInterest} PointOfInterest
 * @typedef {import('./roots.js').PointKind} PointKind
 */

/** @type {Record<PointKind, string>} */
export const KIND_NAMES = { max: '極大', min: '極小', inflection: '変曲点' };
export const ROOT_NAME = '実数解';

/**
 * A point's texts as the result band writes a root: "ｘ＝-1.00000　p(ｘ)＝2.00000".
 * @param {{ x: string, y: string }} texts the engine's (Roots.pointTexts)
 * @param {string} between what goes between x and p(x)
 */
export function pointText(texts, between) {
    return `ｘ＝${texts.x}${between}p(ｘ)＝${texts.y}`;
}

/**
 * Every x where the graph's point stops for PageUp and PageDown, in
 * increasing order, with the names of what lies there: the listed roots and
 * the points of interest, merged (a root that is also a point of interest, as
 * a double root at a minimum, is one stop with both names).
 * @param {readonly number[]} roots @param {readonly PointOfInterest[]} points
 * @returns {{ x: number, names: string[] }[]}
 */
export function stopsOf(roots, points) {
    /** @type {Map<number, string[]>} */
    const names = new Map();
    for (const x of roots) names.set(x, [ROOT_NAME]);
    for (const p of points) names.set(p.x, [...(names.get(p.x) ?? []), KIND_NAMES[p.kind]]);
    return [...names].map(([x, n]) => ({ x, names: n })).sort((a, b) => a.x - b.x);
}

/**
 * Fills the list (or hides it and shows the note) with the points of interest.
 * @param {HTMLElement} list the <ol> @param {HTMLElement} note
 * @param {readonly PointOfInterest[]} points @param {Roots} roots @param {string} separator
 */
export function showTurning(list, note, points, roots, separator) {
    list.replaceChildren(...points.map((p) => {
        const li = document.createElement('li');
        li.dataset.x = String(p.x);
        li.dataset.kind = p.kind;
        li.textContent = `${KIND_NAMES[p.kind]}　${pointText(roots.pointTexts(p.x, separator), '　')}`;
        return li;
    }));
    list.dataset.count = String(points.length);
    list.hidden = points.length === 0;
    note.hidden = points.length > 0;
}
