// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The page's rules, run by node against the shared table of the rules' cases
// (form/rule_cases.h, written as JSON by the web build) and the real form model.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

import {
    applicationTitle, bytesFromBase64, decimalSeparator, formFontPx, layoutForm, mulDiv, ownFontPx, scaleRect, separatorFrom, tabChain,
    utf8Length, withFullStop,
} from '../page/rules.js';
import { formModel } from '../page/model.js';
import { DESIGN_TABLE, TAB_ORDER } from './design-table.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const placementsFile = process.env.POLYROOT_PLACEMENTS ?? path.join(root, 'build/web/web/placements.json');
if (!fs.existsSync(placementsFile)) throw new Error(`${placementsFile} is missing: build the web preset (cmake --build --preset web)`);
/** @type {{ tabChain: string[], placements: number[][] }} */
const placements = JSON.parse(fs.readFileSync(placementsFile, 'utf8'));
// The model as the site's build writes it: the description, its placements and tab chain.
const raw = {
    ...JSON.parse(execFileSync('/usr/bin/python3', [path.join(root, 'form/formgen.py'), '--json',
        path.join(root, 'window/formmain.ui')], { encoding: 'utf8' })),
    tabChain: placements.tabChain,
    placements: JSON.stringify(placements.placements),
};
const form = formModel(raw);

const casesFile = process.env.POLYROOT_RULE_CASES ?? path.join(root, 'build/web/web/rule_cases.json');
if (!fs.existsSync(casesFile)) throw new Error(`${casesFile} is missing: build the web preset (cmake --build --preset web)`);
/**
 * @type {{
 *   mulDiv: { a: number, b: number, c: number, expected: number }[],
 *   formFont: { designPixels: number, dpi: number, designDpi: number, expected: number }[],
 *   ownFont: { pixels: number, dpi: number, textHeight: number, designTextHeight: number, expected: number }[],
 *   title: { path: string, title: string }[],
 *   fullStop: { message: string, shown: string }[],
 *   separator: { setting: string, separator: string }[],
 * }}
 */
const shared = JSON.parse(fs.readFileSync(casesFile, 'utf8'));

/**
 * Runs one table of the shared cases: every row whose result differs is
 * reported, with what the page's rule gave.
 * @template {Record<string, any>} Row
 * @param {Row[]} rows @param {(row: Row) => unknown} rule @param {(row: Row) => unknown} expected
 */
function checkTable(rows, rule, expected) {
    assert.ok(Array.isArray(rows) && rows.length > 0, 'the shared table has this rule\'s cases');
    const wrong = rows.map((row) => ({ row, got: rule(row) })).filter(({ row, got }) => got !== expected(row));
    assert.deepEqual(wrong, []);
}

test('the shared cases: MulDiv rounds halves away from zero in exact integers', () => {
    checkTable(shared.mulDiv, (c) => mulDiv(c.a, c.b, c.c), (c) => c.expected);
});

test('the shared cases: the window font follows the resolution, own fonts go through whole points', () => {
    checkTable(shared.formFont, (c) => formFontPx(c.designPixels, c.dpi, c.designDpi), (c) => c.expected);
    checkTable(shared.ownFont, (c) => ownFontPx(c.pixels, c.dpi, c.textHeight, c.designTextHeight), (c) => c.expected);
});

test('the shared cases: the title from the program file\'s path', () => {
    checkTable(shared.title, (c) => applicationTitle(c.path), (c) => c.title);
});

test('the shared cases: the error box appends a full stop after a character above "."', () => {
    checkTable(shared.fullStop, (c) => withFullStop(c.message), (c) => c.shown);
});

test('the shared cases: the decimal separator from the setting\'s text', () => {
    checkTable(shared.separator, (c) => separatorFrom(c.setting), (c) => c.separator);
});

test('scaling moves the edges, so widths are differences of rounded edges', () => {
    // EditA5 at 147..247 scaled by 16/15: edges 156.8 -> 157 and 263.47 -> 263, width 106 (not 100*16/15 = 107).
    assert.deepEqual(scaleRect({ left: 147, top: 15, width: 100, height: 23 }, 16, 15),
        { left: 157, top: 16, width: 106, height: 25 });
});

test('at the design text height every control stands where the form description puts it', () => {
    const layout = layoutForm(form, 15);
    assert.equal(layout.width, 980);
    assert.equal(layout.height, 441);
    assert.equal(layout.rects.size, DESIGN_TABLE.length);
    for (const [name, parent, left, top, width, height] of DESIGN_TABLE) {
        assert.deepEqual(layout.rects.get(name), { left, top, width, height }, name);
        assert.equal(form.controls.find((c) => c.name === name)?.parent, parent, name);
    }
    assert.equal(layout.fontPx.get('EditA6'), 15);
    assert.equal(layout.fontPx.get('Label6ji'), 13);
    assert.equal(layout.fontPx.get('EditMin'), undefined, 'EditMin takes the window font');
});

test('another text height scales the client area and restacks the bands', () => {
    const layout = layoutForm(form, 18);
    assert.equal(layout.width, 1176);
    assert.equal(layout.height, mulDiv(441, 18, 15));
    // Bands: heights are differences of scaled edges (54 -> 65 or 64), stacked without gaps.
    let y = 0;
    for (const name of ['PanelTitle', 'PanelShiki', 'PanelNo', 'PanelHani', 'PanelKaiWo', 'PanelJikkou', 'PanelKekka', 'PanelSyuuruou']) {
        const r = /** @type {import('../page/rules.js').Rect} */ (layout.rects.get(name));
        assert.equal(r.top, y, name);
        assert.equal(r.width, 1176, name);
        y += r.height;
    }
    assert.equal(y, mulDiv(434, 18, 15));
    // EditA5: 147 -> 176.4, 247 -> 296.4, 15 -> 18, 38 -> 45.6.
    assert.deepEqual(layout.rects.get('EditA5'), { left: 176, top: 18, width: 120, height: 28 });
    assert.equal(layout.fontPx.get('EditA5'), 17);
});

test('Tab goes through the boxes, the interval and the two buttons', () => {
    assert.deepEqual(tabChain(form), TAB_ORDER);
});

test('the model carries the texts, the hint and the handlers', () => {
    const byName = new Map(form.controls.map((c) => [c.name, c]));
    assert.equal(form.caption, '高次方程式の解を求める');
    assert.equal(byName.get('ButtonJikkou')?.hint, '２重解，４重解，６重解は求められません');
    assert.equal(byName.get('ButtonJikkou')?.onClick, 'ButtonJikkouClick');
    assert.equal(byName.get('ButtonClose')?.onClick, 'ButtonCloseClick');
    assert.equal(byName.get('ButtonClose')?.hint, null);
    assert.deepEqual(['EditA0', 'EditA1', 'EditA2', 'EditA3', 'EditA4', 'EditA5', 'EditA6', 'EditMin', 'EditMax']
        .map((n) => byName.get(n)?.text), ['-1.8875E20', '-2.9263E14', '-1.1342E8', '2.58E6', '1', '0', '0', '10650', '1000000']);
});

test('the decimal separator follows the language (Intl), "." when it is not one ASCII character', () => {
    const cases = [['en-US', '.'], ['ja-JP', '.'], ['de-DE', ','], ['fr-FR', ','], ['ar-EG', '.'], ['not a tag!', '.']];
    for (const [language, want] of cases) assert.equal(decimalSeparator(language), want, language);
});

test('UTF-8 lengths agree with TextEncoder, lone surrogates included', () => {
    const encoder = new TextEncoder();
    const cases = ['', 'abc', '-1.8875E20', 'ｘ＝', '¼', '\u07ff\u0800', '😀', 'a\uD83D', '\uDE00b', '\uD83D\uD83D\uDE00', '\uDE00\uD83D', '解１２ '];
    for (const t of cases) assert.equal(utf8Length(t), encoder.encode(t).length, JSON.stringify(t));
});

// Node 20 has no built-in decoder; where it has one, that path runs too
// (Chromium's runs in the page's tests, which solve with the module it decodes).
const kBase64Paths = typeof (/** @type {any} */ (Uint8Array)).fromBase64 === 'function' ? [false, true] : [false];

test('base64 gives the bytes of node\'s Buffer, for each padding', () => {
    // Lengths 0 to 5 cover no, one and two padding characters; the last is the
    // size of the engine's module, every byte value included.
    for (const builtIn of kBase64Paths) {
        for (const n of [0, 1, 2, 3, 4, 5, 64072]) {
            const bytes = Buffer.from(Array.from({ length: n }, (_, i) => (i * 151 + 7) & 0xff));
            const decoded = bytesFromBase64(bytes.toString('base64'), builtIn);
            assert.ok(decoded instanceof Uint8Array);
            assert.deepEqual(Buffer.from(decoded), bytes, `${n} bytes, built-in ${builtIn}`);
        }
    }
});

test('text that is not base64 is refused', () => {
    for (const builtIn of kBase64Paths) {
        for (const text of ['AQ-D', 'AQ\u00e9D', 'A']) assert.throws(() => bytesFromBase64(text, builtIn), Error, text);
    }
});
