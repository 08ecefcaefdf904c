// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// Reads the form model that form/formgen.py writes from the form description
// into the shape the page lays out: one entry per control with its design
// rectangle, text, own font and settings.

/**
 * @typedef {{ name: string, class?: string, kind?: string, parent?: string,
 *             properties: Record<string, any> }} RawWidget
 * @typedef {{ form: RawWidget, controls: RawWidget[], tabChain?: string[], placements?: string }} RawModel
 */

/** The site's own font, a subset of VL Gothic; the window's list falls back to it. */
export const kWebFont = 'polyroot Gothic';

/**
 * The window's font list: the form's font under its Windows name and its
 * English name, then the site's own font.
 * @param {{ fontFamily: string }} form
 */
export function fontStack(form) {
    return `"${form.fontFamily}", "MS Gothic", "${kWebFont}", monospace`;
}

/** @param {RawWidget} w */
function ownFontPx(w) {
    return typeof w.properties.fontPixelSize === 'number' ? w.properties.fontPixelSize : null;
}

/**
 * @param {RawModel} raw
 * @returns {import('./rules.js').FormModel}
 */
export function formModel(raw) {
    const p = raw.form.properties;
    const geometry = p.geometry;
    if (!geometry) throw new Error(`${raw.form.name}: no geometry`);
    return {
        name: raw.form.name,
        caption: p.windowTitle ?? '',
        width: geometry.width,
        height: geometry.height,
        fontFamily: p.font?.family ?? '',
        fontPx: p.fontPixelSize ?? 15,
        designDpi: p.designDpi ?? 96,
        designTextHeight: p.designTextHeight ?? 15,
        hintPauseMs: p.hintPause ?? 0,
        hintHidePauseMs: p.hintHidePause ?? 0,
        tabChain: raw.tabChain ?? null,
        placements: raw.placements ?? null,
        controls: raw.controls.map((c) => {
            const q = c.properties;
            if (!q.geometry) throw new Error(`${c.name}: no geometry`);
            const anchors = String(q.anchors ?? '').split(',').map((a) => a.trim());
            return {
                name: c.name,
                kind: c.kind ?? String(c.class).replace(/^.*::/, ''),
                parent: c.parent ?? raw.form.name,
                left: q.geometry.left,
                top: q.geometry.top,
                width: q.geometry.width,
                height: q.geometry.height,
                text: q.text ?? '',
                fontPx: ownFontPx(c),
                tabOrder: typeof q.tabOrder === 'number' ? q.tabOrder : null,
                alignTop: q.align === 'top',
                anchoredLeftRight: anchors.includes('left') && anchors.includes('right'),
                hint: q.showHint === true && q.toolTip ? q.toolTip : null,
                onClick: q.onClick ?? null,
                accessibleName: q.accessibleName ?? null,
            };
        }),
    };
}
