// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The window's rules that need no browser: rounding, scaling, tab order, the
// decimal separator, the title and the error box's full stop. Kept free of the
// DOM so that node runs them in the unit tests.

/**
 * @typedef {{ left: number, top: number, width: number, height: number }} Rect
 * @typedef {{
 *   name: string, kind: string, parent: string, left: number, top: number,
 *   width: number, height: number, text: string, fontPx: number | null,
 *   tabOrder: number | null, alignTop: boolean, anchoredLeftRight: boolean,
 *   hint: string | null, onClick: string | null, accessibleName: string | null
 * }} Control
 * @typedef {{
 *   name: string, caption: string, width: number, height: number, fontFamily: string,
 *   fontPx: number, designDpi: number, designTextHeight: number,
 *   hintPauseMs: number, hintHidePauseMs: number, controls: Control[],
 *   tabChain: string[] | null, placements: string | null
 * }} FormModel
 * The site's build adds the tab chain and, as JSON text, the placement of every
 * control for each text height (form/placement.h, run at build time): index h
 * holds [client width, client height, then left, top, width, height of each
 * control in the model's order].
 */

/**
 * a * b / c rounded to the nearest integer, halves away from zero, in exact
 * integer arithmetic (the desktop's MulDiv).
 * @param {number} a @param {number} b @param {number} c
 */
export function mulDiv(a, b, c) {
    const n = BigInt(a) * BigInt(b);
    const d = BigInt(c);
    let q = n / d;
    const r = n - q * d;
    const twice = 2n * (r < 0n ? -r : r);
    if (twice >= (d < 0n ? -d : d)) q += (n < 0n) !== (d < 0n) ? -1n : 1n;
    return Number(q);
}

/**
 * Scales a rectangle's four edges by num / den; width and height are the
 * differences of the scaled edges.
 * @param {Rect} r @param {number} num @param {number} den @returns {Rect}
 */
export function scaleRect(r, num, den) {
    const left = mulDiv(r.left, num, den);
    const top = mulDiv(r.top, num, den);
    const right = mulDiv(r.left + r.width, num, den);
    const bottom = mulDiv(r.top + r.height, num, den);
    return { left, top, width: right - left, height: bottom - top };
}

/** CSS pixels to the inch, whatever the screen: the browser's resolution for the scaling rules. */
export const CSS_DPI = 96;

/**
 * The window font's pixel size on a screen of `dpi` for a layout designed at
 * `designDpi`: scaled by dpi / designDpi to the nearest pixel.
 * @param {number} designPx @param {number} dpi @param {number} designDpi
 */
export function formFontPx(designPx, dpi, designDpi) {
    return dpi === designDpi ? designPx : mulDiv(designPx, dpi, designDpi);
}

/**
 * A control's own font after the layout is scaled by h / designH: its size in
 * whole points at `dpi`, scaled and rounded to whole points, back in pixels.
 * Unchanged when h equals designH, where a round trip through whole points
 * could move it.
 * @param {number} px @param {number} dpi @param {number} h @param {number} designH
 */
export function ownFontPx(px, dpi, h, designH) {
    if (h === designH) return px;
    const points = mulDiv(px, 72, dpi);
    return mulDiv(mulDiv(points, h, designH), dpi, 72);
}

/**
 * The text height the scaling rule measures: the font's ascent plus descent,
 * each rounded to whole pixels.
 * @param {number} ascent @param {number} descent
 */
export function textHeight(ascent, descent) {
    return Math.round(ascent) + Math.round(descent);
}

/** @type {WeakMap<FormModel, number[][]>} */
const placementsOf = new WeakMap();

/**
 * Positions of every control for a measured text height `h`, as the desktop
 * programs place them (form/placement.h, computed when the site is built):
 * each edge and the client size scaled by h / designTextHeight, bands (align
 * top) stacked from the top across the full width. Own fonts by ownFontPx.
 * @param {FormModel} form @param {number} h
 * @returns {{ width: number, height: number, rects: Map<string, Rect>, fontPx: Map<string, number> }}
 */
export function layoutForm(form, h) {
    if (form.placements === null) throw new Error(`${form.name}: the model carries no placements (the site's build adds them)`);
    let table = placementsOf.get(form);
    if (!table) {
        table = /** @type {number[][]} */ (JSON.parse(form.placements));
        placementsOf.set(form, table);
    }
    // Text heights beyond the table's do not occur in a 15-pixel font; the nearest one stands in.
    const row = table[Math.min(Math.max(Math.round(h), 1), table.length - 1)];
    /** @type {Map<string, Rect>} */
    const rects = new Map();
    /** @type {Map<string, number>} */
    const fontPx = new Map();
    form.controls.forEach((c, i) => {
        const [left, top, width, height] = row.slice(2 + 4 * i, 6 + 4 * i);
        rects.set(c.name, { left, top, width, height });
        if (c.fontPx !== null) fontPx.set(c.name, ownFontPx(c.fontPx, CSS_DPI, h, form.designTextHeight));
    });
    return { width: row[0], height: row[1], rects, fontPx };
}

/**
 * The order in which Tab visits the controls, as the desktop programs chain
 * them (form/placement.h): depth first through the tabOrder of each parent's
 * children; only boxes and buttons take the focus.
 * @param {FormModel} form @returns {string[]}
 */
export function tabChain(form) {
    if (form.tabChain === null) throw new Error(`${form.name}: the model carries no tab chain (the site's build adds it)`);
    return form.tabChain;
}

/**
 * The decimal separator from the regional setting's text: its character when
 * it is exactly one printable ASCII character (a space included), "."
 * otherwise (longer, empty, or beyond ASCII).
 * @param {string} setting
 */
export function separatorFrom(setting) {
    const chars = Array.from(setting);
    const code = chars.length === 1 ? /** @type {number} */ (setting.codePointAt(0)) : 0;
    return code >= 0x20 && code < 0x7f ? setting : '.';
}

/**
 * The decimal separator for a language: the setting is the separator the
 * language writes in 1.5; "." when the language is not known.
 * @param {string | undefined} language
 */
export function decimalSeparator(language) {
    try {
        const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
        return separatorFrom(part ? part.value : '');
    } catch {
        return '.';
    }
}

/**
 * The application title from the program file's path: its name without the
 * folder ("/" or "\\"), cut at the first ".", every character after the first
 * in lower case.
 * @param {string} path
 */
export function applicationTitle(path) {
    const name = path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1).split('.')[0];
    const [first = '', ...rest] = Array.from(name);
    return first + rest.join('').toLowerCase();
}

/**
 * The error box's text: a "." is appended when the message's last character
 * (a whole code point) sorts above ".".
 * @param {string} message
 */
export function withFullStop(message) {
    if (message === '') return message;
    const chars = Array.from(message);
    const last = /** @type {number} */ (chars[chars.length - 1].codePointAt(0));
    return last > 0x2e ? message + '.' : message;
}

/**
 * The length of a text in UTF-8 as TextEncoder writes it (a lone surrogate
 * becomes U+FFFD, three bytes).
 * @param {string} text
 */
export function utf8Length(text) {
    let n = 0;
    for (let i = 0; i < text.length; ++i) {
        const c = text.charCodeAt(i);
        if (c < 0x80) n += 1;
        else if (c < 0x800) n += 2;
        else if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.length && (text.charCodeAt(i + 1) & 0xfc00) === 0xdc00) {
            n += 4;
            ++i;
        } else n += 3;
    }
    return n;
}

/**
 * The bytes of base64 text, for the engine's module that the script carries:
 * "AQID" -> [1, 2, 3]. The browser's own decoder where there is one (a loop
 * in script costs the start-up several milliseconds), else atob's text.
 * Text that is not base64 throws.
 * @param {string} text
 * @param {boolean} [builtIn] false: atob even where the decoder is built in (tests)
 * @returns {Uint8Array<ArrayBuffer>}
 */
export function bytesFromBase64(text, builtIn = true) {
    const fromBase64 = /** @type {any} */ (Uint8Array).fromBase64;
    if (builtIn && typeof fromBase64 === 'function') return fromBase64.call(Uint8Array, text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
}
