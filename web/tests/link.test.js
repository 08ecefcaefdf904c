// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The equation in the address's fragment: read into the boxes as typed,
// written back on 求める without a new history entry, hostile fragments shown
// as text or ignored.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { LINK_KEYS, MAX_LINK_TEXT, fragmentFromTexts, textsFromFragment } from '../page/link.js';
import { result, siteAndChromium, waitReady } from './browser.js';

const DEFAULTS = { EditA6: '0', EditA5: '0', EditA4: '1', EditA3: '2.58E6', EditA2: '-1.1342E8', EditA1: '-2.9263E14',
    EditA0: '-1.8875E20', EditMin: '10650', EditMax: '1000000' };

describe('the fragment read and written', () => {
    const cases = /** @type {const} */ ([
        ['keys in any order, with or without "#"', '#max=3&a0=-2&a2=1&min=-3', { EditMax: '3', EditA0: '-2', EditA2: '1', EditMin: '-3' }],
        ['percent-encoded text, markup kept as text', 'a0=%3Cimg%20src%3Dx%3E&a1=1%2C5', { EditA0: '<img src=x>', EditA1: '1,5' }],
        ['"+" is a plus sign, not a space', 'a3=%2B1E%2B3&a4=+2', { EditA3: '+1E+3', EditA4: '+2' }],
        ['an empty text is a text', 'a5=', { EditA5: '' }],
        ['unknown keys, pairs without "=" and broken encoding are ignored', 'x=1&a7=2&a6&a0=%E0%A4%A&__proto__=1&min=%zz&max=5',
            { EditMax: '5' }],
        ['the first of a repeated key counts', 'a1=1&a1=2', { EditA1: '1' }],
        ['a text too long is ignored, the others kept', `a1=${'9'.repeat(MAX_LINK_TEXT + 1)}&a2=7`, { EditA2: '7' }],
        ['a megabyte is not read at all', `a2=7&a1=${'9'.repeat(1 << 20)}`, {}],
        ['nothing', '', {}],
    ]);
    for (const [name, hash, expected] of cases) {
        test(name, () => {
            assert.deepEqual(Object.fromEntries(textsFromFragment(hash)), expected);
        });
    }

    test('every text survives the round trip, in the order on screen; a lone surrogate, high or low, travels as U+FFFD', () => {
        const texts = { EditA6: ' 1 ', EditA5: '&=#%+?', EditA4: 'ｘ＝１', EditA3: '1E-3', EditA2: '-0', EditA1: '😀',
            EditA0: '\uDE002', EditMin: '<b>', EditMax: '1\uD83D' };
        const hash = fragmentFromTexts((box) => /** @type {Record<string, string>} */ (texts)[box]);
        assert.deepEqual(hash.slice(1).split('&').map((p) => p.split('=')[0]), LINK_KEYS.map(([k]) => k));
        assert.deepEqual(Object.fromEntries(textsFromFragment(hash)), { ...texts, EditA0: '\uFFFD2', EditMax: '1\uFFFD' });
    });
});

describe('a link in the browser', () => {
    const web = siteAndChromium();

    /** @param {import('playwright-core').Page} page */
    const boxes = (page) => page.evaluate(() => Object.fromEntries(
        [...document.querySelectorAll('#FormMain input')].map((e) => [e.id, /** @type {HTMLInputElement} */ (e).value])));

    test('opens with its texts unsolved, 求める writes the address in place, the address opens the same', async () => {
        const context = await web.chromium.newContext();
        const page = await context.newPage();
        await page.goto(`${web.site.url}#a2=1&a0=-2&min=-3&max=3&a4=0&a3=0&a1=0`);
        await waitReady(page);
        assert.deepEqual(await boxes(page), { ...DEFAULTS, EditA4: '0', EditA3: '0', EditA2: '1', EditA1: '0', EditA0: '-2', EditMin: '-3', EditMax: '3' });
        assert.equal(await result(page), '', 'nothing solved until 求める');
        const history = await page.evaluate(() => window.history.length);
        await page.fill('#EditMax', '3 ');
        await page.click('#ButtonJikkou');
        assert.equal(await result(page), 'ｘ＝-1.41421');
        const url = page.url();
        assert.equal(new URL(url).hash, '#a6=0&a5=0&a4=0&a3=0&a2=1&a1=0&a0=-2&min=-3&max=3%20');
        assert.equal(await page.evaluate(() => window.history.length), history, 'no new history entry');
        // A link pasted into the open page fills the boxes too.
        await page.goto(`${web.site.url}#a0=-3`);
        assert.equal(await page.inputValue('#EditA0'), '-3');

        const second = await context.newPage();
        await second.goto(url);
        await waitReady(second);
        assert.deepEqual(await boxes(second), await boxes(page).then((b) => ({ ...b, EditA0: '-2' })));
        await second.click('#ButtonJikkou');
        assert.equal(await result(second), 'ｘ＝-1.41421');
        await context.close();
    });

    test('hostile fragments show as text or are ignored, with the defaults kept', async () => {
        const context = await web.chromium.newContext();
        const page = await context.newPage();
        /** @type {string[]} */
        const problems = [];
        page.on('pageerror', (e) => problems.push(e.message));
        page.on('dialog', (d) => { problems.push(`dialog: ${d.message()}`); void d.dismiss(); });
        for (const [hash, expected] of /** @type {const} */ ([
            ['#a0=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E&a1=%22%3E%3Cscript%3Ealert(2)%3C%2Fscript%3E',
                { ...DEFAULTS, EditA0: '<img src=x onerror=alert(1)>', EditA1: '"><script>alert(2)</script>' }],
            [`#a3=${'%41'.repeat(1 << 18)}&a2=5`, DEFAULTS],
            ['#a0=%E0%A4%A&a1=%&max=%C0%AF&min=7', { ...DEFAULTS, EditMin: '7' }],
            ['#constructor=1&__proto__=2&min=1&min=2&toString=3', { ...DEFAULTS, EditMin: '1' }],
        ])) {
            await page.goto('about:blank');
            await page.goto(web.site.url + hash);
            await waitReady(page);
            assert.deepEqual(await boxes(page), expected, hash.slice(0, 60));
            assert.equal(await page.evaluate(() => document.querySelectorAll('#FormMain img, #FormMain script').length), 0);
        }
        await page.click('#ButtonJikkou');
        assert.equal(await result(page), 'ｘ＝42505.27551');
        assert.deepEqual(problems, []);
        await context.close();
    });
});
