// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// 2,000 random clicks, keys and texts on the page, which must stay alive and
// answer correctly afterwards. The sequence is seeded (MONKEY_SEED) and so
// repeatable.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { openWindow, result, siteAndChromium, waitReady } from './browser.js';

const EVENTS = Number(process.env.MONKEY_EVENTS ?? 2000);
const SEED = Number(process.env.MONKEY_SEED ?? 20261215);

/** @param {number} seed */
function random(seed) {
    let a = seed >>> 0;
    return () => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const KEYS = ['Tab', 'Shift+Tab', 'Enter', 'Space', 'Escape', 'Backspace', 'Delete', 'ArrowLeft', 'ArrowRight',
    'Home', 'End', 'Control+a', 'Alt+s', 'Alt+F4', 'F1', 'a', '1', '.', ',', '-', 'E'];
const PIECES = ['0', '1', '-2', '3.5', '1E300', '9999999999999999999E27', '-1e-5', ' 7 ', '.', ',5', 'abc', '１２',
    '解', '', '1E5000', '+', '  ', '1.2.3', '<b>', '1e', 'x'];

const web = siteAndChromium();

test(`${EVENTS} random events leave the page alive and answering`, async () => {
    const next = random(SEED);
    /** @template T @param {readonly T[]} list */
    const pick = (list) => list[Math.floor(next() * list.length)];
    const counts = { click: 0, key: 0, type: 0, restart: 0, outcomes: 0, errorBoxes: 0 };
    const context = await web.chromium.newContext();
    const { page, problems } = await openWindow(context, web.site.url);
    // Outcomes shown and error boxes closed, counted per run of the page.
    const instrument = () => page.evaluate(() => {
        const w = /** @type {any} */ (window);
        w.monkey = { outcomes: 0, errorBoxes: 0 };
        new MutationObserver(() => { w.monkey.outcomes += 1; })
            .observe(/** @type {Node} */ (document.getElementById('PanelKekka')), { childList: true, subtree: true, characterData: true });
        document.getElementById('ErrorBox')?.addEventListener('close', () => { w.monkey.errorBoxes += 1; });
    });
    const harvest = async () => {
        const seen = await page.evaluate(() => /** @type {any} */ (window).monkey);
        counts.outcomes += seen.outcomes;
        counts.errorBoxes += seen.errorBoxes;
    };
    await instrument();
    const area = await page.locator('#Window').boundingBox();
    assert.ok(area);
    for (let i = 0; i < EVENTS; ++i) {
        if (await page.isVisible('#Ended')) {
            await harvest();
            await page.click('#StartAgain');
            await waitReady(page);
            await instrument();
            counts.restart += 1;
            continue;
        }
        const r = next();
        if (r < 0.05) {
            // Now and then every box a number, so that solves find roots too.
            for (const name of ['EditA0', 'EditA1', 'EditA2', 'EditA3', 'EditA4', 'EditA5', 'EditA6', 'EditMin', 'EditMax']) {
                await page.fill(`#${name}`, String(Math.round((next() - 0.5) * 20)));
            }
            await page.fill('#EditMin', '-10');
            await page.fill('#EditMax', '10');
            counts.type += 1;
        } else if (r < 0.4) {
            // Mostly the controls, sometimes anywhere in the window.
            if (next() < 0.7) {
                const target = pick(['#ButtonJikkou', '#ButtonJikkou', '#ButtonClose', '#EditA0', '#EditA3', '#EditA6', '#EditMin',
                    '#EditMax', '#PanelKekka', '#ErrorBoxOK']);
                const box = await page.locator(target).boundingBox();
                if (box) await page.mouse.click(box.x + next() * box.width, box.y + next() * box.height);
            } else {
                await page.mouse.click(area.x + next() * area.width, area.y + next() * area.height);
            }
            counts.click += 1;
        } else if (r < 0.75) {
            await page.keyboard.press(pick(KEYS));
            counts.key += 1;
        } else {
            await page.keyboard.insertText(pick(PIECES) + pick(PIECES));
            counts.type += 1;
        }
    }
    // Alive: it answers a script, and once the box is closed a solve gives the desktop's answer.
    assert.equal(await page.evaluate(() => 1 + 1), 2);
    if (await page.isVisible('#Ended')) {
        await harvest();
        await page.click('#StartAgain');
        await waitReady(page);
        await instrument();
    }
    if (await page.evaluate(() => /** @type {HTMLDialogElement} */ (document.getElementById('ErrorBox')).open)) {
        await page.click('#ErrorBoxOK');
    }
    const defaults = { EditA6: '0', EditA5: '0', EditA4: '1', EditA3: '2.58E6', EditA2: '-1.1342E8', EditA1: '-2.9263E14',
        EditA0: '-1.8875E20', EditMin: '10650', EditMax: '1000000' };
    for (const [name, text] of Object.entries(defaults)) await page.fill(`#${name}`, text);
    await page.click('#ButtonJikkou');
    assert.equal(await result(page), 'ｘ＝42505.27551');
    await harvest();
    console.log(`monkey (seed ${SEED}): ${JSON.stringify(counts)}`);
    assert.deepEqual(problems, []);
    // The run must have solved, failed and closed, or it proves little.
    assert.ok(counts.outcomes > 1 && counts.errorBoxes > 0 && counts.restart > 0, JSON.stringify(counts));
    await context.close();
});
