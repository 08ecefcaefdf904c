// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The window's markup made at build time carries the form's texts as text:
// characters that mean something in HTML are escaped in content and attributes.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { staticWindow } from '../tools/static_window.js';

/**
 * The placements the site's build adds to a model (form/placement.h), given
 * here for the design text height 15 only: the client size, then each
 * control's rectangle.
 * @param {number[]} row
 */
const placedAtDesignHeight = (row) => JSON.stringify([...Array(15).fill(null), row]);

test('texts with markup characters stay text in content and attributes', () => {
    const geometry = { left: 1, top: 2, width: 30, height: 20 };
    const raw = {
        form: { name: 'FormX', properties: { geometry: { left: 0, top: 0, width: 100, height: 50 }, windowTitle: 'a<b>&c' } },
        controls: [
            { name: 'PanelP', kind: 'Panel', properties: { geometry, text: '</div><script>x</script>' } },
            { name: 'EditE', kind: 'Edit', parent: 'PanelP', properties: { geometry, text: '"1" & \'2\'', accessibleName: '<x⁶ の係数>' } },
            { name: 'ButtonB', kind: 'Button', parent: 'PanelP', properties: { geometry, text: 'A&B' } },
        ],
        placements: placedAtDesignHeight([100, 50, 1, 2, 30, 20, 1, 2, 30, 20, 1, 2, 30, 20]),
    };
    const w = staticWindow(raw);
    assert.equal(w.caption, 'a&#60;b&#62;&#38;c');
    assert.equal(w.controls,
        '<div id="PanelP" class="Panel"><span class="caption">&#60;/div&#62;&#60;script&#62;x&#60;/script&#62;</span>' +
        '<input type="text" id="EditE" class="Edit" value="&#34;1&#34; &#38; &#39;2&#39;" inputmode="text" spellcheck="false"' +
        ' autocomplete="off" autocapitalize="off" autocorrect="off" aria-label="&#60;x⁶ の係数&#62;">' +
        '<button type="button" id="ButtonB" class="Button">A&#38;B</button></div>');
    // Positions relative to the parent; the bands' rule does not apply (no align top).
    assert.match(w.css, /^#EditE \{ left: 1px; top: 2px; width: 30px; height: 20px; \}$/m);
    assert.match(w.css, /^#FormX \{ width: 100px; height: 50px; font-family: "", "MS Gothic", "polyroot Gothic", monospace; font-size: 15px; \}$/m);
});

test('a box cannot hold controls', () => {
    const geometry = { left: 0, top: 0, width: 10, height: 10 };
    const raw = {
        form: { name: 'FormX', properties: { geometry } },
        controls: [
            { name: 'EditE', kind: 'Edit', properties: { geometry } },
            { name: 'LabelL', kind: 'Label', parent: 'EditE', properties: { geometry } },
        ],
        placements: placedAtDesignHeight([10, 10, 0, 0, 10, 10, 0, 0, 10, 10]),
    };
    assert.throws(() => staticWindow(raw), /EditE: a box cannot hold controls/);
});

test('the narrow form: a placeholder caption becomes the text after each box, exponents raised', () => {
    const geometry = (/** @type {number} */ left) => ({ left, top: 0, width: 10, height: 10 });
    const raw = {
        form: { name: 'FormX', properties: { geometry: { left: 0, top: 0, width: 100, height: 50 } } },
        controls: [
            { name: 'PanelShiki', kind: 'Panel', properties: { geometry: geometry(0), text: '□□ｘ ＋□□ｘ＋□□ ＝ ０', align: 'top' } },
            // Out of order in the description: the boxes are read from left to right.
            { name: 'EditB', kind: 'Edit', parent: 'PanelShiki', properties: { geometry: geometry(40) } },
            { name: 'EditA', kind: 'Edit', parent: 'PanelShiki', properties: { geometry: geometry(0) } },
            { name: 'EditC', kind: 'Edit', parent: 'PanelShiki', properties: { geometry: geometry(80) } },
            { name: 'Label2', kind: 'Label', parent: 'PanelShiki', properties: { geometry: geometry(20), text: '12' } },
        ],
        placements: placedAtDesignHeight([100, 50, 0, 0, 10, 10, 40, 0, 10, 10, 0, 0, 10, 10, 80, 0, 10, 10, 20, 0, 10, 10]),
    };
    const w = staticWindow(raw);
    assert.match(w.controls, /^<div id="PanelShiki" class="Panel" role="group" aria-label="方程式"><span class="caption" aria-hidden="true">/);
    const terms = [...w.controls.matchAll(/id="(Edit\w)"[^>]*><span class="Term" aria-hidden="true">([^<]*)<\/span>/g)].map((m) => [m[1], m[2]]);
    assert.deepEqual(terms, [['EditB', 'ｘ ＋'], ['EditA', 'ｘ¹² ＋'], ['EditC', '＝ ０']]);
    // Below the window's outer width (100 + its frame) the narrow form's rules apply; one row per term.
    assert.match(w.css, /@media \(max-width: 101\.98px\) \{/);
    assert.match(w.css, /#PanelShiki \{ order: 0; display: grid; grid-template-columns: minmax\(0, 1fr\) auto; \}/);

    const fewer = structuredClone(raw);
    fewer.controls[0].properties.text = '□□ｘ ＋□□ ＝ ０';
    assert.throws(() => staticWindow(fewer), /PanelShiki: its caption has 2 runs of □ for 3 boxes/);
    const unnamed = structuredClone(raw);
    unnamed.controls[0].name = 'PanelOther';
    for (const c of unnamed.controls) if (c.parent) c.parent = 'PanelOther';
    assert.throws(() => staticWindow(unnamed), /PanelOther: a band with boxes needs a group name/);
});
