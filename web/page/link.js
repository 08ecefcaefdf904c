// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The equation in the address's fragment, "#a6=…&a5=…&…&a0=…&min=…&max=…",
// each text percent-encoded: a link that opens the page with those texts in
// the boxes. The fragment never reaches a server. Free of the DOM so that
// node runs it in the unit tests.

/** The fragment's keys in the boxes' order on screen, with the box each fills. */
export const LINK_KEYS = /** @type {const} */ ([
    ['a6', 'EditA6'], ['a5', 'EditA5'], ['a4', 'EditA4'], ['a3', 'EditA3'], ['a2', 'EditA2'],
    ['a1', 'EditA1'], ['a0', 'EditA0'], ['min', 'EditMin'], ['max', 'EditMax'],
]);

/** A text longer than this (UTF-16 units) in a link is left out: no number needs it. */
export const MAX_LINK_TEXT = 1000;
/** A fragment longer than this is not read at all (nine texts at their longest, encoded). */
const MAX_FRAGMENT = LINK_KEYS.length * (MAX_LINK_TEXT * 9 + 8);

/**
 * The boxes' texts a fragment carries, by box name; what is missing, unknown,
 * repeated (the first counts), not decodable or too long is left out.
 * "#a0=-2&a2=1" -> { EditA0: "-2", EditA2: "1" }
 * @param {string} hash location.hash, with or without its "#"
 * @returns {Map<string, string>}
 */
export function textsFromFragment(hash) {
    /** @type {Map<string, string>} */
    const texts = new Map();
    const fragment = hash.startsWith('#') ? hash.slice(1) : hash;
    if (fragment.length > MAX_FRAGMENT) return texts;
    const boxes = new Map(/** @type {[string, string][]} */ (LINK_KEYS.map(([k, b]) => [k, b])));
    for (const pair of fragment.split('&')) {
        const eq = pair.indexOf('=');
        if (eq < 0) continue;
        const box = boxes.get(pair.slice(0, eq));
        if (box === undefined || texts.has(box)) continue;
        let text;
        try {
            text = decodeURIComponent(pair.slice(eq + 1));
        } catch {
            continue;
        }
        if (text.length <= MAX_LINK_TEXT) texts.set(box, text);
    }
    return texts;
}

/**
 * The fragment for the boxes' texts, in the order on screen.
 * { EditA6: "0", …, EditMax: "1 0" } -> "#a6=0&…&max=1%200"
 * @param {(box: string) => string} textOf
 */
export function fragmentFromTexts(textOf) {
    // A lone surrogate cannot be percent-encoded; it travels as U+FFFD. (Pairs
    // are matched first; no look-behind, which older Safari cannot parse.)
    const wellFormed = (/** @type {string} */ t) => t.replace(/[\ud800-\udbff][\udc00-\udfff]|[\ud800-\udfff]/g, (m) => (m.length === 2 ? m : '\ufffd'));
    return '#' + LINK_KEYS.map(([k, box]) => `${k}=${encodeURIComponent(wellFormed(textOf(box)))}`).join('&');
}
