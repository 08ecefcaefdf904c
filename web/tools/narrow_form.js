// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The form for viewports narrower than the window, made when the site is
// built from the same model: the same elements, restyled by one media query,
// so that turning a phone keeps texts, result, focus and an open error box.
// Bands stack in their order; a band's placeholder caption (runs of "□" where
// the boxes stand) becomes a text beside each box: the equation one row per
// term ("ｘ⁶ ＋" … "＝ ０"), a band of two boxes one row ("[min] ≦ ｘ ≦ [max]").
import { escapeHtml, FRAME } from './markup.js';

/** @typedef {import('../page/rules.js').Control} Control @typedef {import('../page/rules.js').FormModel} FormModel */

const SUPERSCRIPT = '⁰¹²³⁴⁵⁶⁷⁸⁹';
/** The bands that hold boxes, as one named group each for assistive technology. */
const GROUP_NAMES = new Map([['PanelShiki', '方程式'], ['PanelHani', '範囲']]);
/** The smallest touch target (CSS px) and box text that keeps phones from zooming on focus. */
const TARGET = 44;
const BOX_FONT = 16;

/** "ｘ" with the exponent's digits raised: ("ｘ ＋", "6") -> "ｘ⁶ ＋". @param {string} piece @param {string} exponent */
function withExponent(piece, exponent) {
    const raised = Array.from(exponent).map((d) => (d >= '0' && d <= '9' ? SUPERSCRIPT[Number(d)] : d)).join('');
    return exponent === '' ? piece : piece.replace(/ｘ|x/, (x) => x + raised);
}

/** One space around the operators, none at the ends: "ｘ＋" -> "ｘ ＋", " ＝ ０" -> "＝ ０". @param {string} text */
function spaced(text) {
    return text.replace(/\s*([＋＝≦])\s*/g, ' $1 ').replace(/\s+/g, ' ').trim();
}

/** A caption drawn around boxes: runs of "□" where they stand. @param {Control} band */
function isPlaceholder(band) {
    return band.text.includes('□');
}

/**
 * The text that follows each box in a band whose caption has one run of "□"
 * for each box, exponent labels standing after a box raised into its text.
 * Empty for bands without such a caption.
 * @param {FormModel} form @param {Control} band @returns {Map<string, string>}
 */
export function termTexts(form, band) {
    const inside = form.controls.filter((c) => c.parent === band.name);
    const boxes = inside.filter((c) => c.kind === 'Edit').sort((a, b) => a.left - b.left);
    /** @type {Map<string, string>} */
    const terms = new Map();
    if (!isPlaceholder(band)) return terms;
    const pieces = band.text.split(/□+/);
    if (pieces.length !== boxes.length + 1) {
        throw new Error(`${band.name}: its caption has ${pieces.length - 1} runs of □ for ${boxes.length} boxes`);
    }
    boxes.forEach((box, i) => {
        const end = i + 1 < boxes.length ? boxes[i + 1].left : Infinity;
        const exponent = inside.filter((c) => c.kind === 'Label' && c.left >= box.left + box.width && c.left < end)
            .map((c) => c.text).join('');
        terms.set(box.name, spaced(withExponent(pieces[i + 1], exponent)));
    });
    return terms;
}

/**
 * What the narrow form adds to the window's markup: after each box its term,
 * shown only in the narrow form and hidden from assistive technology (the
 * boxes carry the names). Keyed by the box's name.
 * @param {FormModel} form @returns {Map<string, string>}
 */
export function narrowAfter(form) {
    /** @type {Map<string, string>} */
    const after = new Map();
    for (const band of form.controls.filter((c) => c.kind === 'Panel')) {
        for (const [name, text] of termTexts(form, band)) {
            if (text !== '') after.set(name, `<span class="Term" aria-hidden="true">${escapeHtml(text)}</span>`);
        }
    }
    return after;
}

/**
 * A band's attributes and its caption's: a band whose caption is drawn
 * around boxes is a named group, the caption for the eye only.
 * @param {Control} band
 * @returns {{ band: string, caption: string }}
 */
export function bandAccessibility(band) {
    if (!isPlaceholder(band)) return { band: '', caption: '' };
    const name = GROUP_NAMES.get(band.name);
    if (name === undefined) throw new Error(`${band.name}: a band with boxes needs a group name`);
    return { band: ` role="group" aria-label="${escapeHtml(name)}"`, caption: ' aria-hidden="true"' };
}

/**
 * The narrow form's style sheet for a window `width` CSS px wide (client area).
 * @param {FormModel} form @param {number} width
 */
export function narrowCss(form, width) {
    const bands = form.controls.filter((c) => c.kind === 'Panel' && c.parent === form.name).sort((a, b) => a.top - b.top);
    const rows = bands.map((band, i) => {
        const boxes = isPlaceholder(band) ? form.controls.filter((c) => c.parent === band.name && c.kind === 'Edit').length : 0;
        // Two boxes and the text between them fit 320 px in one row; more go one row each.
        const grid = boxes === 0 ? '' : boxes <= 2
            ? ' display: grid; grid-template-columns: minmax(0, 1fr) auto minmax(0, 1fr);'
            : ' display: grid; grid-template-columns: minmax(0, 1fr) auto;';
        return `  #${band.name} { order: ${i};${grid} }`;
    });
    const outer = width + FRAME;
    return [
        `/* The narrow form, below the window's outer width (${outer} CSS px); generated from the form description. */`,
        '.Term { display: none; }',
        `@media (max-width: ${outer - 0.02}px) {`,
        '  #Window { box-sizing: border-box; width: 100% !important; max-width: 36rem; box-shadow: none; }',
        `  .titlebar { height: ${TARGET}px; }`,
        `  #CloseBox { width: ${TARGET}px; height: ${TARGET}px; }`,
        `  #${form.name} { display: flex; flex-direction: column; width: auto !important; height: auto !important; overflow: visible; line-height: 1.25; }`,
        `  #${form.name}, #${form.name} * { font-size: ${BOX_FONT}px !important; }`,
        `  #${form.name} > *, #${form.name} .Panel > * { position: static !important; width: auto !important; height: auto !important; }`,
        `  #${form.name} > .Panel { min-height: ${TARGET}px; padding: 8px 12px; gap: 8px 10px; align-items: center; box-sizing: border-box; }`,
        '  .Panel > .caption { white-space: pre-wrap; overflow-wrap: anywhere; text-align: center; }',
        '  .Panel[role="group"] > .caption, .Panel > .Label { display: none; }',
        '  .Panel > .caption:empty { display: none; }',
        `  #${form.name} .Edit { min-width: 0; height: ${TARGET}px !important; padding: 0 6px; scroll-margin: 8px; }`,
        '  .Term { display: block; white-space: pre; }',
        `  #${form.name} .Button { min-width: 8rem; min-height: ${TARGET}px; padding: 0 16px; scroll-margin: 8px; }`,
        `  #ErrorBox { max-width: calc(100vw - 16px); max-height: calc(100dvh - 16px); overflow: auto; }`,
        // The window at the top as before, the answers under it.
        '  main { padding-block: 0 16px; }',
        '  #Answers { width: 100% !important; max-width: 36rem; }',
        `  #ErrorBox .buttons button { min-width: ${TARGET * 2}px; min-height: ${TARGET}px; font-size: ${BOX_FONT}px; }`,
        `  #ErrorBox p { font-size: ${BOX_FONT}px; }`,
        ...rows,
        '}',
    ].join('\n') + '\n';
}
