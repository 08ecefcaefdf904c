// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The page on phones, tablets and zoomed desktops (Chromium's device
// emulation: a zoom of Z % on a W-px window is a W/(Z/100)-px viewport at
// device scale Z/100): everything in reach, the narrow form where the window
// does not fit, layouts switching live, and what a screen reader is given.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';

import { activeId, axTree, OUTPUT, result, siteAndChromium, waitReady } from './browser.js';
import { TAB_ORDER } from './design-table.js';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const web = siteAndChromium();

/** The window's outer width in CSS px (client area 980 and its frame): narrower viewports get the narrow form. */
const WINDOW_OUTER = 982;
const OVERFLOW = { EditA6: '9999999999999999999E27', EditMin: '9999999999999999999E27', EditMax: '9999999999999999999E27' };
const SQUARE_MINUS_TWO = { EditA6: '0', EditA5: '0', EditA4: '0', EditA3: '0', EditA2: '1', EditA1: '0', EditA0: '-2', EditMin: '-3', EditMax: '3' };

/** name, CSS viewport, device scale, touch */
const SCREENS = /** @type {const} */ ([
    ['phone 320 × 640', 320, 640, 2, true],
    ['phone 360 × 740', 360, 740, 3, true],
    ['phone 390 × 844', 390, 844, 3, true],
    ['phone turned 844 × 390', 844, 390, 3, true],
    ['tablet 768 × 1024', 768, 1024, 2, true],
    ['desktop 1280 × 800 at 100 %', 1280, 800, 1, false],
    ['desktop 1280 × 800 at 200 %', 640, 400, 2, false],
    ['desktop 1280 × 800 at 400 %', 320, 200, 4, false],
]);

/** @param {import('playwright-core').BrowserContextOptions} options @param {string} [hash] */
async function open(options, hash = '') {
    const context = await web.chromium.newContext(options);
    const page = await context.newPage();
    /** @type {string[]} */
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    await page.goto(web.site.url + hash);
    await waitReady(page);
    return { context, page, problems };
}

/** @param {number} width @param {number} height @param {number} scale @param {boolean} touch */
function screen(width, height, scale, touch) {
    return { viewport: { width, height }, deviceScaleFactor: scale, isMobile: touch, hasTouch: touch };
}

/** @param {import('playwright-core').Page} page */
function layoutOf(page) {
    return page.evaluate(() => (getComputedStyle(/** @type {Element} */ (document.getElementById('FormMain'))).display === 'flex' ? 'narrow' : 'window'));
}

/** The element's box against the visual viewport, and whether it lies inside. @param {import('playwright-core').Page} page @param {string} selector */
function placement(page, selector) {
    return page.evaluate((s) => {
        const e = /** @type {HTMLElement} */ (document.querySelector(s));
        const r = e.getBoundingClientRect();
        const v = /** @type {VisualViewport} */ (window.visualViewport);
        const inside = r.left >= -0.5 && r.top >= -0.5 && r.right <= v.width + 0.5 && r.bottom <= v.height + 0.5;
        return { inside, width: r.width, height: r.height, font: parseFloat(getComputedStyle(e).fontSize), where: `${r.left},${r.top},${r.right},${r.bottom} in ${v.width}x${v.height}` };
    }, selector);
}

/** Tap or click, as the screen is used. @param {import('playwright-core').Page} page @param {string} selector @param {boolean} touch */
async function press(page, selector, touch) {
    if (touch) await page.tap(selector);
    else await page.click(selector);
}

/** Each box tapped (or clicked), its text replaced by keys. @param {import('playwright-core').Page} page @param {Record<string, string>} texts @param {boolean} touch */
async function typeInto(page, texts, touch) {
    for (const [name, text] of Object.entries(texts)) {
        await page.locator(`#${name}`).scrollIntoViewIfNeeded();
        await press(page, `#${name}`, touch);
        await page.keyboard.press('Control+A');
        await page.keyboard.type(text);
    }
}

/** @param {import('playwright-core').Page} page */
function errorBoxOpen(page) {
    return page.evaluate(() => /** @type {HTMLDialogElement} */ (document.getElementById('ErrorBox')).open);
}

describe('every screen', () => {
    for (const [name, width, height, scale, touch] of SCREENS) {
        test(`${name}: every control in reach, both answers, both error boxes`, async () => {
            const { context, page, problems } = await open(screen(width, height, scale, touch));
            const narrow = width < WINDOW_OUTER;
            assert.equal(await layoutOf(page), narrow ? 'narrow' : 'window');
            if (narrow) {
                // (Below zero where the room kept for a scroll bar is wider than what the page holds.)
                const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
                assert.ok(overflow <= 0, `no horizontal scrolling: ${overflow}`);
            }
            // Tab from the first box round the chain: each control is scrolled into view as it takes the focus.
            assert.equal(await activeId(page), TAB_ORDER[0]);
            for (const id of [...TAB_ORDER, TAB_ORDER[0]]) {
                assert.equal(await activeId(page), id);
                const p = await placement(page, `#${id}`);
                assert.ok(p.inside, `${id} inside the viewport after Tab: ${p.where}`);
                if (narrow) {
                    assert.ok(p.width >= 44 && p.height >= 44, `${id} is a 44 × 44 target: ${p.width} × ${p.height}`);
                    if (id.startsWith('Edit')) assert.ok(p.font >= 16, `${id}: text at ${p.font} px`);
                }
                await page.keyboard.press('Tab');
            }
            for (const id of ['CloseBox', 'FormMainCaption']) {
                await page.locator(`#${id}`).scrollIntoViewIfNeeded();
                const p = await placement(page, `#${id}`);
                assert.ok(p.inside, `${id} inside the viewport after scrollIntoView: ${p.where}`);
                if (narrow && id === 'CloseBox') assert.ok(p.width >= 44 && p.height >= 44, `the close box: ${p.width} × ${p.height}`);
            }

            await page.locator('#ButtonJikkou').scrollIntoViewIfNeeded();
            await press(page, '#ButtonJikkou', touch);
            assert.equal(await result(page), 'ｘ＝42505.27551');
            await typeInto(page, SQUARE_MINUS_TWO, touch);
            await page.locator('#ButtonJikkou').scrollIntoViewIfNeeded();
            await press(page, '#ButtonJikkou', touch);
            assert.equal(await result(page), 'ｘ＝-1.41421');
            // The roots and the graph under the window fit the width too.
            await page.waitForSelector('#Roots[data-count="2"]');
            if (narrow) {
                const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
                assert.ok(overflow <= 0, `no horizontal scrolling with the answers: ${overflow}`);
            }

            for (const texts of [{ EditA3: 'abc' }, OVERFLOW]) {
                await typeInto(page, texts, touch);
                await page.locator('#ButtonJikkou').scrollIntoViewIfNeeded();
                await press(page, '#ButtonJikkou', touch);
                assert.equal(await errorBoxOpen(page), true);
                for (const part of ['#ErrorBox', '#ErrorBoxOK']) {
                    const p = await placement(page, part);
                    assert.ok(p.inside, `${part} fits the viewport: ${p.where}`);
                }
                await press(page, '#ErrorBoxOK', touch);
                assert.equal(await errorBoxOpen(page), false);
            }
            assert.equal(await result(page), 'ｘ＝-1.41421');
            assert.deepEqual(problems, []);
            await context.close();
        });
    }
});

describe('turning the screen', () => {
    // A phone stays narrow when turned; a tablet turns from the narrow form to the window and back.
    for (const [name, from, to] of /** @type {const} */ ([
        ['a phone', [390, 844], [844, 390]],
        ['a tablet', [768, 1024], [1024, 768]],
    ])) {
        test(`${name}: texts, result, focus and an open error box are kept`, async () => {
            const { context, page, problems } = await open(screen(from[0], from[1], 2, true));
            const before = await layoutOf(page);
            await typeInto(page, { EditA2: '1', EditA0: '-2', EditA4: '0', EditA3: '0', EditA1: '0', EditMin: '-3', EditMax: '3' }, true);
            await page.tap('#ButtonJikkou');
            assert.equal(await result(page), 'ｘ＝-1.41421');
            await typeInto(page, { EditMax: 'x' }, true);
            /** @param {string} label */
            const turn = async (label) => {
                const [w, h] = label === 'to' ? to : from;
                await page.setViewportSize({ width: w, height: h });
                await page.waitForFunction((width) => window.innerWidth === width, w);
            };
            await turn('to');
            assert.equal(await activeId(page), 'EditMax', 'focus kept');
            assert.equal(await page.inputValue('#EditMax'), 'x');
            await page.tap('#ButtonJikkou');
            assert.equal(await errorBoxOpen(page), true);
            await turn('from');
            await turn('to');
            assert.equal(await errorBoxOpen(page), true, 'the error box stays open');
            assert.equal(await activeId(page), 'ErrorBoxOK');
            const p = await placement(page, '#ErrorBoxOK');
            assert.ok(p.inside, p.where);
            await page.tap('#ErrorBoxOK');
            assert.equal(await activeId(page), 'ButtonJikkou');
            assert.equal(await result(page), 'ｘ＝-1.41421', 'result kept');
            const texts = await page.evaluate(() => [...document.querySelectorAll('#FormMain input')].map((e) => /** @type {HTMLInputElement} */ (e).value));
            assert.deepEqual(texts, ['0', '0', '0', '0', '1', '0', '-2', '-3', 'x']);
            assert.equal(before, 'narrow');
            assert.equal(await layoutOf(page), to[0] < WINDOW_OUTER ? 'narrow' : 'window');
            assert.deepEqual(problems, []);
            await context.close();
        });
    }
});

describe('screen readers', () => {
    for (const [layout, options] of /** @type {const} */ ([['the window', screen(1100, 600, 1, false)], ['the narrow form', screen(390, 844, 3, true)]])) {
        test(`${layout}: one named group in the equation's order, no placeholder text, every answer on the live region`, async () => {
            const { context, page } = await open(options);
            const tree = await axTree(page);
            assert.deepEqual(tree.visible.filter((n) => String(n.name?.value ?? '').includes('□')).map((n) => n.role.value), [],
                'the placeholder captions are hidden');
            const group = tree.visible.find((n) => n.role.value === 'group' && n.name?.value === '方程式');
            assert.ok(group, 'the equation band is a named group');
            assert.deepEqual(tree.children(group).map((n) => `${n.role.value} ${n.name?.value ?? ''}`),
                ['textbox x⁶ の係数', 'textbox x⁵ の係数', 'textbox x⁴ の係数', 'textbox x³ の係数', 'textbox x² の係数',
                    'textbox x の係数', 'textbox 定数項'],
                'the group reads the boxes from x⁶ to the constant and nothing else');

            // The answers: a new text, the same text again, an error (the band keeps its text), the first again.
            /** @type {string[]} */
            const seen = [];
            let lastTextNode = '';
            for (const [texts, expected] of /** @type {const} */ ([
                [{}, 'ｘ＝42505.27551'],
                [{}, 'ｘ＝42505.27551'],
                [SQUARE_MINUS_TWO, 'ｘ＝-1.41421'],
                [SQUARE_MINUS_TWO, 'ｘ＝-1.41421'],
            ])) {
                await page.evaluate((t) => {
                    for (const [name, text] of Object.entries(t)) /** @type {HTMLInputElement} */ (document.getElementById(name)).value = text;
                }, texts);
                await page.click('#ButtonJikkou');
                const now = await axTree(page);
                const region = now.visible.find((n) => now.prop(n, 'live') === 'polite');
                assert.ok(region, 'a polite live region');
                assert.equal(now.prop(region, 'atomic'), true);
                const text = now.shown(region).filter((n) => n.role.value === 'StaticText');
                assert.deepEqual(text.map((n) => n.name.value), [expected]);
                // A new node each time: Chromium reports it as an addition to the region, which is spoken.
                assert.notEqual(text[0].nodeId, lastTextNode, `${expected}: announced again`);
                lastTextNode = text[0].nodeId;
                seen.push(text[0].name.value);
            }
            assert.equal(seen.length, 4);
            await context.close();
        });
    }

    for (const [layout, size] of /** @type {const} */ ([['the window', screen(1100, 700, 1, false)], ['the narrow form', screen(390, 844, 3, true)]])) {
        for (const scheme of /** @type {const} */ (['light', 'dark', 'forced'])) {
            test(`axe finds nothing in ${layout}, ${scheme} colours, with an answer and with the error box`, async () => {
                const { context, page } = await open({ ...size, bypassCSP: true,
                    colorScheme: scheme === 'dark' ? 'dark' : 'light', forcedColors: scheme === 'forced' ? 'active' : 'none' });
                await page.addScriptTag({ content: axeSource });
                const axe = () => page.evaluate(async () => {
                    const r = await /** @type {any} */ (window).axe.run(document);
                    return r.violations.map((/** @type {any} */ v) => `${v.id}: ${v.nodes.map((/** @type {any} */ n) => n.target.join(' ')).join(', ')}`);
                });
                await page.click('#ButtonJikkou');
                await page.waitForSelector('#Roots[data-count]', { state: 'attached' });
                assert.deepEqual(await axe(), [], 'with an answer, its roots and graph');
                await page.fill('#EditA1', 'abc');
                await page.click('#ButtonJikkou');
                assert.deepEqual(await axe(), [], 'with the error box');
                await context.close();
            });
        }
    }
});

describe('the answer', () => {
    test('can be selected and copied; the band takes no focus and Tab goes on as before', async () => {
        const { context, page } = await open({ ...screen(1100, 600, 1, false), permissions: ['clipboard-read', 'clipboard-write'] });
        await page.click('#ButtonJikkou');
        await page.click('#EditMin');
        await page.locator('#PanelKekka .caption').selectText();
        assert.equal(await page.evaluate(() => String(window.getSelection())), 'ｘ＝42505.27551');
        await page.keyboard.press('Control+C');
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'ｘ＝42505.27551');
        assert.notEqual(await activeId(page), 'PanelKekka');
        assert.equal(await page.getAttribute('#PanelKekka', 'tabindex'), null);
        await context.close();
    });
});

/** The texts of an equation in the boxes. @param {import('playwright-core').Page} page @param {Record<string, string>} texts */
function fill(page, texts) {
    return page.evaluate((t) => {
        for (const [name, text] of Object.entries(t)) /** @type {HTMLInputElement} */ (document.getElementById(name)).value = text;
    }, texts);
}

describe('screenshots', () => {
    test('the page with its roots, its points of interest and graph and the point on it: the window light and dark, the narrow form light and dark at device scale 3', async () => {
        const zero = { EditA6: '0', EditA5: '0', EditA4: '0', EditA3: '0', EditA2: '0', EditA1: '0', EditA0: '0' };
        // How the point is placed: the mouse a few pixels beside x (it snaps there), keys on the graph, or a finger at x.
        /** @typedef {{ hover: number } | { keys: string[] } | { tap: number }} Placing */
        for (const [file, options, texts, placing] of /** @type {[string, import('playwright-core').BrowserContextOptions, Record<string, string>, Placing][]} */ ([
            // x³ − 3x on [−2, 2]: three roots, the maximum under the mouse.
            ['web-screenshot.png', { ...screen(1100, 1100, 1, false), colorScheme: 'light' },
                { ...zero, EditA3: '1', EditA1: '-3', EditMin: '-2', EditMax: '2' }, { hover: -1 }],
            // (x² − 1)(x² − 4) on [−3, 3]: four roots, five points of interest, the keys walked to the first inflection.
            ['web-window-dark.png', { ...screen(1100, 1200, 1, false), colorScheme: 'dark' },
                { ...zero, EditA4: '1', EditA2: '-5', EditA0: '4', EditMin: '-3', EditMax: '3' }, { keys: ['Home', 'PageDown', 'PageDown', 'PageDown', 'PageDown'] }],
            // The same on a phone, a finger at the maximum.
            ['web-phone-light.png', { ...screen(390, 844, 3, true), colorScheme: 'light' },
                { ...zero, EditA4: '1', EditA2: '-5', EditA0: '4', EditMin: '-3', EditMax: '3' }, { tap: 0 }],
            // (x − 0.1)³ as typed: one real root, where it bends.
            ['web-phone-dark.png', { ...screen(390, 844, 3, true), colorScheme: 'dark' },
                { ...zero, EditA3: '1', EditA2: '-0.3', EditA1: '0.03', EditA0: '-0.001', EditMin: '-1', EditMax: '1' }, { tap: 0.1 }],
        ])) {
            const { context, page } = await open(options);
            await fill(page, texts);
            await page.click('#ButtonJikkou');
            await page.waitForSelector('#Roots[data-count]', { state: 'attached' });
            await page.locator('#Graph').scrollIntoViewIfNeeded();
            const plot = await page.evaluate(() => {
                const r = /** @type {Element} */ (document.querySelector('#Graph rect.plot')).getBoundingClientRect();
                return { left: r.left, width: r.width, y: r.top + r.height / 2 };
            });
            const at = (/** @type {number} */ x) => plot.left + ((x - Number(texts.EditMin)) / (Number(texts.EditMax) - Number(texts.EditMin))) * plot.width + 3;
            if ('hover' in placing) await page.mouse.move(at(placing.hover), plot.y);
            if ('tap' in placing) await page.touchscreen.tap(at(placing.tap), plot.y);
            if ('keys' in placing) {
                await page.focus('#ButtonClose');
                await page.keyboard.press('Tab');
                for (const key of placing.keys) await page.keyboard.press(key);
            }
            assert.notEqual(await page.textContent('#GraphPoint'), '');
            await page.evaluate(() => window.scrollTo(0, 0));
            await page.locator('main').screenshot({ path: `${OUTPUT}/${file}` });
            assert.ok(fs.statSync(`${OUTPUT}/${file}`).size > 0);
            await context.close();
        }
    });
});
