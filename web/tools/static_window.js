// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The window as markup and a style sheet, made when the site is built: the
// controls from the form model and their positions at the design text height
// by the page's own layout rule, so that the browser lays the window out with
// the page's first paint instead of after the script has run. The page moves
// the controls only when the measured text height differs.
//
//   node static_window.js MODEL.json    (the output of form/formgen.py --json)
// prints {"caption": text, "controls": markup inside #FormMain, "css": style sheet}.
import fs from 'node:fs';

import { fontStack, formModel } from '../page/model.js';
import { CSS_DPI, formFontPx, layoutForm } from '../page/rules.js';
import { escapeHtml, FRAME } from './markup.js';
import { bandAccessibility, narrowAfter, narrowCss } from './narrow_form.js';

/** @typedef {import('../page/rules.js').Control} Control */

/**
 * One control's element, its children inside it.
 * @param {import('../page/rules.js').FormModel} form @param {Control} c @param {string} inner
 */
function controlMarkup(form, c, inner) {
    const id = `id="${escapeHtml(c.name)}" class="${escapeHtml(c.kind)}"`;
    const text = escapeHtml(c.text);
    switch (c.kind) {
        case 'Edit': {
            const label = c.accessibleName ? ` aria-label="${escapeHtml(c.accessibleName)}"` : '';
            // inputmode "text": a phone's "decimal" keypad lacks the sign and the E that numbers may carry.
            return `<input type="text" ${id} value="${text}" inputmode="text" spellcheck="false" autocomplete="off"` +
                ` autocapitalize="off" autocorrect="off"${label}>${inner}`;
        }
        case 'Button':
            return `<button type="button" ${id}>${text}${inner}</button>`;
        case 'Label':
            // The exponents are drawn for the eye; the boxes carry the names.
            return `<div ${id} aria-hidden="true">${text}${inner}</div>`;
        default: {
            const a = bandAccessibility(c);
            return `<div ${id}${a.band}><span class="caption"${a.caption}>${text}</span>${inner}</div>`;
        }
    }
}

/** @param {import('../page/model.js').RawModel} raw */
export function staticWindow(raw) {
    const form = formModel(raw);
    const layout = layoutForm(form, form.designTextHeight);
    const after = narrowAfter(form);
    /** @param {string} parent @returns {string} */
    const children = (parent) => form.controls.filter((c) => c.parent === parent)
        .map((c) => controlMarkup(form, c, children(c.name)) + (after.get(c.name) ?? '')).join('');
    for (const c of form.controls) {
        if (c.kind === 'Edit' && form.controls.some((d) => d.parent === c.name)) throw new Error(`${c.name}: a box cannot hold controls`);
    }
    const css = [
        '/* The window at the design text height, generated from the form description. */',
        `#Window { width: ${layout.width}px; }`,
        `#${form.name} { width: ${layout.width}px; height: ${layout.height}px; font-family: ${fontStack(form)}; font-size: ${formFontPx(form.fontPx, CSS_DPI, form.designDpi)}px; }`,
        // The answers under the window: as wide as it with its frame, the roots in its font.
        `#Answers { width: ${layout.width + FRAME}px; font-family: ${fontStack(form)}; }`,
        ...form.controls.map((c) => {
            const r = /** @type {import('../page/rules.js').Rect} */ (layout.rects.get(c.name));
            const px = layout.fontPx.get(c.name);
            return `#${c.name} { left: ${r.left}px; top: ${r.top}px; width: ${r.width}px; height: ${r.height}px;` +
                `${px === undefined ? '' : ` font-size: ${px}px;`} }`;
        }),
    ].join('\n') + '\n' + narrowCss(form, layout.width);
    return { caption: escapeHtml(form.caption), controls: children(form.name), css };
}

if (process.argv[1] && fs.realpathSync(process.argv[1]) === fs.realpathSync(new URL(import.meta.url).pathname)) {
    process.stdout.write(JSON.stringify(staticWindow(JSON.parse(fs.readFileSync(process.argv[2], 'utf8')))));
}
