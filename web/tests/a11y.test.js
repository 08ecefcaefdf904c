// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// axe-core on the page in its three states: the window, the error box over
// it, and the note after closing. Plus what axe cannot see: the names and
// roles a screen reader gets.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';

import { openWindow, siteAndChromium } from './browser.js';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const web = siteAndChromium();

/** @param {import('playwright-core').Page} page */
async function axe(page) {
    await page.addScriptTag({ content: axeSource });
    const violations = await page.evaluate(async () => {
        const r = await /** @type {any} */ (window).axe.run(document);
        return r.violations.map((/** @type {any} */ v) => `${v.id}: ${v.nodes.map((/** @type {any} */ n) => n.target.join(' ')).join(', ')}`);
    });
    return violations;
}

test('axe-core finds nothing in the window, the error box or the closing note', async () => {
    // The test's own script is injected inline, which only this context's CSP bypass allows.
    const context = await web.chromium.newContext({ bypassCSP: true });
    const { page } = await openWindow(context, web.site.url);
    assert.deepEqual(await axe(page), [], 'window');
    await page.click('#ButtonJikkou');
    await page.waitForSelector('#Roots[data-count]', { state: 'attached' });
    assert.deepEqual(await axe(page), [], 'window with a result, its roots and graph');
    await page.fill('#EditA1', 'abc');
    await page.click('#ButtonJikkou');
    assert.deepEqual(await axe(page), [], 'error box');
    await page.click('#ErrorBoxOK');
    await page.click('#ButtonClose');
    assert.deepEqual(await axe(page), [], 'closing note');
    await context.close();
});

test('boxes are named as on the desktop, the result is a polite live region, the error box an alert dialog', async () => {
    const context = await web.chromium.newContext();
    const { page } = await openWindow(context, web.site.url);
    const names = await page.evaluate(() => Object.fromEntries(
        [...document.querySelectorAll('#FormMain input')].map((e) => [e.id, e.getAttribute('aria-label')])));
    assert.deepEqual(names, { EditA6: 'x⁶ の係数', EditA5: 'x⁵ の係数', EditA4: 'x⁴ の係数', EditA3: 'x³ の係数',
        EditA2: 'x² の係数', EditA1: 'x の係数', EditA0: '定数項', EditMin: '下限', EditMax: '上限' });
    const snapshot = await page.locator('#FormMain').ariaSnapshot();
    for (const line of ['textbox "x⁶ の係数"', 'textbox "定数項"', 'textbox "下限"', 'textbox "上限"', 'button "求める"', 'button "終了"']) {
        assert.ok(snapshot.includes(line), `${line} in\n${snapshot}`);
    }
    assert.equal(await page.getAttribute('#PanelKekka', 'aria-live'), 'polite');
    assert.equal(await page.getAttribute('#ButtonJikkou', 'aria-describedby'), 'Hint');
    await page.fill('#EditA1', 'abc');
    await page.click('#ButtonJikkou');
    const dialog = page.getByRole('alertdialog', { name: 'polyroot' });
    assert.equal(await dialog.isVisible(), true);
    assert.match(await dialog.ariaSnapshot(), /'abc' は浮動小数点数ではありません\./);
    await context.close();
});
