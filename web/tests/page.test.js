// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The web edition in a real headless Chromium: the window as the desktop
// shows it and everything it does.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { activeId, openWindow, OUTPUT, result, siteAndChromium } from './browser.js';
import { DESIGN_TABLE, TAB_ORDER } from './design-table.js';

const HINT = '２重解，４重解，６重解は求められません';
const BOXES = ['EditA0', 'EditA1', 'EditA2', 'EditA3', 'EditA4', 'EditA5', 'EditA6', 'EditMin', 'EditMax'];

const web = siteAndChromium();

/** @param {import('playwright-core').BrowserContextOptions} [options] */
async function fresh(options) {
    const context = await web.chromium.newContext(options);
    const { page, problems } = await openWindow(context, web.site.url);
    return { context, page, problems };
}

/** Sets boxes from a map of name to text (others keep theirs). @param {import('playwright-core').Page} page @param {Record<string, string>} texts */
async function fill(page, texts) {
    // Set in the page, where "{D83D}" becomes that UTF-16 unit: a lone surrogate
    // would not survive the trip through the protocol.
    await page.evaluate((t) => {
        for (const [name, text] of Object.entries(t)) {
            /** @type {HTMLInputElement} */ (document.getElementById(name)).value =
                text.replace(/\{([0-9A-F]{4})\}/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
        }
    }, texts);
}

describe('the window as the desktop shows it', () => {
    test('every control stands at the table position, in CSS pixels', async () => {
        const { context, page, problems } = await fresh();
        const rects = await page.evaluate(() => {
            /** @type {Record<string, { x: number, y: number, width: number, height: number }>} */
            const out = {};
            for (const e of document.querySelectorAll('#FormMain, #FormMain *[id]')) {
                const r = e.getBoundingClientRect();
                out[e.id] = { x: r.x, y: r.y, width: r.width, height: r.height };
            }
            return out;
        });
        assert.deepEqual([rects.FormMain.width, rects.FormMain.height], [980, 441]);
        for (const [name, parent, left, top, width, height] of DESIGN_TABLE) {
            const r = rects[name];
            const p = rects[parent];
            assert.ok(r, `${name} is on the page`);
            assert.deepEqual({ left: r.x - p.x, top: r.y - p.y, width: r.width, height: r.height },
                { left, top, width, height }, name);
        }
        const texts = await page.evaluate(() => Object.fromEntries(
            [...document.querySelectorAll('#FormMain input')].map((e) => [e.id, /** @type {HTMLInputElement} */ (e).value])));
        assert.deepEqual(texts, { EditA6: '0', EditA5: '0', EditA4: '1', EditA3: '2.58E6', EditA2: '-1.1342E8',
            EditA1: '-2.9263E14', EditA0: '-1.8875E20', EditMin: '10650', EditMax: '1000000' });
        const captions = await page.evaluate(() => ({
            title: document.getElementById('FormMainCaption')?.textContent,
            jikkou: document.getElementById('ButtonJikkou')?.textContent,
            close: document.getElementById('ButtonClose')?.textContent,
            bands: ['PanelTitle', 'PanelShiki', 'PanelNo', 'PanelHani', 'PanelKaiWo', 'PanelJikkou', 'PanelKekka', 'PanelSyuuruou']
                .map((id) => document.querySelector(`#${id} > .caption`)?.textContent),
            labels: ['Label6ji', 'Label5ji', 'Label4ji', 'Label3ji', 'Label2ji'].map((id) => document.getElementById(id)?.textContent),
        }));
        assert.deepEqual(captions, {
            title: '高次方程式の解を求める', jikkou: '求める', close: '終了',
            bands: ['高次方程式（高々６次）',
                '□□□□□□ｘ ＋□□□□□□ｘ ＋□□□□□□ｘ ＋□□□□□□ｘ ＋□□□□□□ｘ ＋□□□□□□ｘ＋□□□□□□ ＝ ０',
                'の', '□□□≦ｘ≦□□□', 'の範囲にある解を', '', '', ''],
            labels: ['6', '5', '4', '3', '2'],
        });
        // The site's own font was chosen, and its "0" measures 15 pixels, so nothing was scaled.
        const font = await page.evaluate(() => document.fonts.check('15px "polyroot Gothic"'));
        assert.equal(font, true);
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('the window is drawn before its script has run and takes no input until it answers', async () => {
        const context = await web.chromium.newContext();
        // The script held back: the page as it stands from its first paint.
        /** @type {() => void} */
        let release = () => {};
        const held = new Promise((resolve) => { release = () => resolve(undefined); });
        await context.route('**/polyroot.js', async (route) => {
            await held;
            await route.continue();
        });
        const page = await context.newPage();
        await page.goto(web.site.url, { waitUntil: 'commit' });
        await page.locator('#ButtonJikkou').waitFor({ state: 'visible' });
        const before = await result(page);
        const button = /** @type {{ x: number, y: number, width: number, height: number }} */ (
            await page.locator('#ButtonJikkou').boundingBox());
        const box = /** @type {{ x: number, y: number, width: number, height: number }} */ (
            await page.locator('#EditA3').boundingBox());
        await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
        await page.mouse.click(box.x + 4, box.y + box.height / 2);
        await page.keyboard.press('Tab');
        await page.keyboard.type('7');
        assert.deepEqual(await page.evaluate(() => [document.activeElement?.id ?? '', performance.getEntriesByName('polyroot-ready').length]),
            ['', 0]);
        assert.equal(await result(page), before);
        assert.equal(await page.inputValue('#EditA3'), '2.58E6');
        release();
        await page.waitForFunction(() => performance.getEntriesByName('polyroot-ready').length > 0);
        assert.equal(await activeId(page), 'EditA6');
        await page.click('#ButtonJikkou');
        assert.equal(await result(page), 'ｘ＝42505.27551');
        await context.close();
    });

    test('a browser that will not compile or instantiate the module at once on the main thread still gets the engine', async () => {
        const context = await web.chromium.newContext();
        // As some browsers refuse large modules on the main thread: a RangeError from both constructors.
        await context.addInitScript(() => {
            function refuse() {
                throw new RangeError('not on the main thread');
            }
            /** @type {any} */ (WebAssembly).Module = refuse;
            /** @type {any} */ (WebAssembly).Instance = refuse;
        });
        const { page, problems } = await openWindow(context, web.site.url);
        await page.click('#ButtonJikkou');
        assert.equal(await result(page), 'ｘ＝42505.27551');
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('a font whose "0" is not 15 pixels high scales every edge by H/15', async () => {
        const context = await web.chromium.newContext();
        // DejaVu Sans in place of the site's font: its text height at 15 px is 18 (measured by Qt too).
        await context.route('**/fonts/polyroot-gothic.woff2', (route) =>
            route.fulfill({ path: '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', contentType: 'font/ttf' }));
        const { page } = await openWindow(context, web.site.url);
        const size = await page.evaluate(() => {
            const r = /** @type {HTMLElement} */ (document.getElementById('FormMain')).getBoundingClientRect();
            const a5 = /** @type {HTMLElement} */ (document.getElementById('EditA5')).getBoundingClientRect();
            const shiki = /** @type {HTMLElement} */ (document.getElementById('PanelShiki')).getBoundingClientRect();
            return { width: r.width, height: r.height, a5: [a5.x - shiki.x, a5.y - shiki.y, a5.width, a5.height],
                a5font: getComputedStyle(/** @type {HTMLElement} */ (document.getElementById('EditA5'))).fontSize };
        });
        // 980 * 18/15 = 1176, 441 * 18/15 = 529.2; EditA5's edges 147, 15, 247, 38 -> 176, 18, 296, 46;
        // its own 15 px font is 11 pt -> 13 pt (13.2) -> 17 px (17.33).
        assert.deepEqual(size, { width: 1176, height: 529, a5: [176, 18, 120, 28], a5font: '17px' });
        await context.close();
    });

    test('screenshots at device pixel ratio 1 and 2', async () => {
        for (const dpr of [1, 2]) {
            const { context, page } = await fresh({ deviceScaleFactor: dpr });
            await page.click('#ButtonJikkou');
            await page.locator('#Window').screenshot({ path: `${OUTPUT}/window-dpr${dpr}.png` });
            const shot = await page.evaluate(() => window.devicePixelRatio);
            assert.equal(shot, dpr);
            await context.close();
        }
    });
});

describe('solving', () => {
    test('the defaults give ｘ＝42505.27551, twice', async () => {
        const { context, page, problems } = await fresh();
        assert.equal(await result(page), '');
        await page.click('#ButtonJikkou');
        assert.equal(await result(page), 'ｘ＝42505.27551');
        await page.click('#ButtonJikkou');
        assert.equal(await result(page), 'ｘ＝42505.27551');
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('texts longer than the page has room for in the module, then short ones again', async () => {
        const { context, page, problems } = await fresh();
        const defaults = await page.evaluate(() => ['EditA0', 'EditA1', 'EditA2', 'EditA3', 'EditA4', 'EditA5', 'EditA6', 'EditMin', 'EditMax']
            .map((id) => /** @type {HTMLInputElement} */ (document.getElementById(id)).value));
        const square = { EditA0: '-2', EditA1: '0', EditA2: '1', EditA3: '0', EditA4: '0', EditA5: '0', EditA6: '0', EditMin: '0', EditMax: '3' };
        await fill(page, square);
        await page.click('#ButtonJikkou');
        const short = await result(page);
        assert.match(short, /^ｘ＝1\.4142\d$/);
        // The same value written with 600 zeros: the request outgrows its first room in the module.
        await fill(page, { EditA0: `-2.${'0'.repeat(600)}` });
        await page.click('#ButtonJikkou');
        assert.equal(await result(page), short);
        // 300 full-width letters (900 bytes of UTF-8) come back in the message unchanged.
        const letters = 'ｘ'.repeat(300);
        await fill(page, { EditA3: letters });
        await page.click('#ButtonJikkou');
        assert.equal(await page.textContent('#ErrorBoxMessage'), `'${letters}' は浮動小数点数ではありません.`);
        await page.click('#ErrorBoxOK');
        await fill(page, Object.fromEntries(Object.keys(square).map((id, i) => [id, defaults[i]])));
        await page.click('#ButtonJikkou');
        assert.equal(await result(page), 'ｘ＝42505.27551');
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('x² − 2 typed by keyboard gives ｘ＝-1.41421 twice; Enter and Space press the focused button', async () => {
        const { context, page } = await fresh();
        assert.equal(await activeId(page), 'EditA6');
        // Keyboard entry selects the whole text, so typing replaces it.
        for (const text of ['0', '0', '0', '0', '1', '0', '-2', '-3', '3']) {
            await page.keyboard.type(text);
            await page.keyboard.press('Tab');
        }
        assert.equal(await activeId(page), 'ButtonJikkou');
        await page.keyboard.press('Enter');
        assert.equal(await result(page), 'ｘ＝-1.41421');
        await page.keyboard.press('Space');
        assert.equal(await result(page), 'ｘ＝-1.41421');
        // Enter in a box and Esc do nothing.
        await page.click('#EditMax');
        await page.keyboard.press('Enter');
        await page.keyboard.press('Escape');
        assert.equal(await result(page), 'ｘ＝-1.41421');
        assert.equal(await activeId(page), 'EditMax');
        await context.close();
    });

    test('the sampling state runs on from solve to solve and starts again with the page', async () => {
        const { context, page } = await fresh();
        // (x² − 1)(x² − 4) = x⁴ − 5x² + 4 on [−3, 3]: the first three searches after start find
        // -2, -2 and 1 (the bracket depends on the samples drawn before).
        const quartic = { EditA0: '4', EditA1: '0', EditA2: '-5', EditA3: '0', EditA4: '1', EditA5: '0', EditA6: '0', EditMin: '-3', EditMax: '3' };
        const three = async () => {
            await fill(page, quartic);
            /** @type {string[]} */
            const seen = [];
            for (let i = 0; i < 3; ++i) {
                await page.click('#ButtonJikkou');
                seen.push(await result(page));
            }
            return seen;
        };
        assert.deepEqual(await three(), ['ｘ＝-2.00000', 'ｘ＝-2.00000', 'ｘ＝1.00000']);
        await page.reload();
        await page.waitForFunction(() => performance.getEntriesByName('polyroot-ready').length > 0);
        assert.deepEqual(await three(), ['ｘ＝-2.00000', 'ｘ＝-2.00000', 'ｘ＝1.00000'], 'a reload is a new run');
        await context.close();
    });

    test('a click places the caret, keyboard entry selects all', async () => {
        const { context, page } = await fresh();
        const selection = () => page.evaluate(() => {
            const e = /** @type {HTMLInputElement} */ (document.activeElement);
            return [e.id, e.selectionStart, e.selectionEnd];
        });
        assert.deepEqual(await selection(), ['EditA6', 0, 1]);
        const box = await page.locator('#EditA3').boundingBox();
        assert.ok(box);
        await page.mouse.click(box.x + box.width - 4, box.y + box.height / 2);
        assert.deepEqual(await selection(), ['EditA3', 6, 6]);
        await page.keyboard.press('Tab');
        assert.deepEqual(await selection(), ['EditA2', 0, 9]);
        await context.close();
    });

    test('both errors show the error box with their exact texts; the result band keeps its text', async () => {
        const { context, page, problems } = await fresh();
        /** @type {{ texts: Record<string, string>, message: string }[]} */
        const cases = [
            { texts: { EditA3: 'abc' }, message: "'abc' は浮動小数点数ではありません." },
            // 9999999999999999999E27 ≈ 1E46 to the 7th power leaves the range of a double.
            { texts: { EditA6: '9999999999999999999E27', EditMin: '9999999999999999999E27', EditMax: '9999999999999999999E27' },
              message: '浮動小数点数のオーバーフロー.' },
            // The user's text goes to the page as text, never as markup.
            { texts: { EditA0: '<img src=x onerror=alert(1)>' }, message: "'<img src=x onerror=alert(1)>' は浮動小数点数ではありません." },
            // Half a surrogate pair in a box (the other half in the next) is shown as U+FFFD.
            { texts: { EditA0: '1{D83D}', EditA1: '{DE00}2' }, message: "'1\uFFFD' は浮動小数点数ではありません." },
        ];
        // First with an empty band, then after a solve.
        for (const before of ['', 'ｘ＝42505.27551']) {
            for (const c of cases) {
                // The page as first opened: a reload would keep the texts the address now links to.
                await page.goto('about:blank');
                await page.goto(web.site.url);
                await page.waitForFunction(() => performance.getEntriesByName('polyroot-ready').length > 0);
                if (before) await page.click('#ButtonJikkou');
                await fill(page, c.texts);
                await page.click('#ButtonJikkou');
                const box = await page.evaluate(() => {
                    const d = /** @type {HTMLDialogElement} */ (document.getElementById('ErrorBox'));
                    return { open: d.open, role: d.getAttribute('role'), caption: document.getElementById('ErrorBoxCaption')?.textContent,
                        message: document.getElementById('ErrorBoxMessage')?.textContent,
                        images: document.querySelectorAll('#ErrorBoxMessage *').length, focus: document.activeElement?.id };
                });
                assert.deepEqual(box, { open: true, role: 'alertdialog', caption: 'polyroot', message: c.message, images: 0, focus: 'ErrorBoxOK' });
                assert.equal(await result(page), before);
                // The window is modal-blocked: a click on it does nothing.
                await page.locator('#ButtonClose').click({ force: true, timeout: 2000 }).catch(() => {});
                assert.equal(await page.isVisible('#Window'), true);
                await page.keyboard.press('Enter');
                assert.equal(await page.evaluate(() => /** @type {HTMLDialogElement} */ (document.getElementById('ErrorBox')).open), false);
                assert.equal(await activeId(page), 'ButtonJikkou', 'the focus is back where it was');
                assert.equal(await result(page), before);
            }
        }
        assert.deepEqual(problems.filter((p) => !p.includes('favicon')), []);
        await context.close();
    });

    test('a language that writes "," reads and writes ","; a language change is read again', async () => {
        const { context, page } = await fresh({ locale: 'de-DE' });
        assert.equal(await page.evaluate(() => navigator.language), 'de-DE');
        // The defaults are written with "." and so no numbers here; EditA0 is read first.
        await page.click('#ButtonJikkou');
        assert.equal(await page.textContent('#ErrorBoxMessage'), "'-1.8875E20' は浮動小数点数ではありません.");
        await page.click('#ErrorBoxOK');
        await fill(page, { EditA0: '-2,0', EditA1: '0', EditA2: '1,', EditA3: '0', EditA4: '0', EditA5: ',0', EditMin: '-3', EditMax: '3' });
        await page.click('#ButtonJikkou');
        assert.equal(await result(page), 'ｘ＝-1,41421');
        // The browser's language changes while the page runs.
        await page.evaluate(() => {
            Object.defineProperty(navigator, 'language', { configurable: true, get: () => 'en-US' });
            window.dispatchEvent(new Event('languagechange'));
        });
        await page.click('#ButtonJikkou');
        assert.equal(await page.textContent('#ErrorBoxMessage'), "'-2,0' は浮動小数点数ではありません.");
        await page.click('#ErrorBoxOK');
        await fill(page, { EditA0: '-2.0', EditA2: '1.', EditA5: '.0' });
        await page.click('#ButtonJikkou');
        assert.equal(await result(page), 'ｘ＝-1.41421');
        await context.close();
    });
});

describe('keys, focus and tooltip', () => {
    test('Tab and Shift+Tab go round the window; panels and labels never take the focus', async () => {
        const { context, page } = await fresh();
        /** @type {string[]} */
        const forward = [];
        for (let i = 0; i < TAB_ORDER.length + 1; ++i) {
            forward.push(await activeId(page));
            await page.keyboard.press('Tab');
        }
        assert.deepEqual(forward, [...TAB_ORDER, 'EditA6']);
        /** @type {string[]} */
        const backward = [];
        for (let i = 0; i < TAB_ORDER.length + 1; ++i) {
            backward.push(await activeId(page));
            await page.keyboard.press('Shift+Tab');
        }
        assert.deepEqual(backward, [TAB_ORDER[1], TAB_ORDER[0], ...[...TAB_ORDER].reverse().slice(0, -1)]);
        // A click on a band or a label leaves the focus where it was.
        await page.click('#EditMin');
        await page.click('#PanelTitle');
        await page.click('#Label4ji', { force: true });
        assert.equal(await activeId(page), 'EditMin');
        // No accelerators: Alt with a letter does nothing.
        await page.keyboard.press('Alt+S');
        assert.equal(await activeId(page), 'EditMin');
        assert.equal(await result(page), '');
        await context.close();
    });

    test('the tooltip shows after 500 ms of rest for 2500 ms, once until the pointer leaves', async () => {
        const { context, page } = await fresh();
        await page.bringToFront();
        // Every change of the tip's visibility, with the time it happened.
        await page.evaluate(() => {
            const tip = /** @type {HTMLElement} */ (document.getElementById('Hint'));
            /** @type {any} */ (window).hintLog = [];
            new MutationObserver(() => /** @type {any} */ (window).hintLog.push([tip.hidden ? 'hide' : 'show', performance.now()]))
                .observe(tip, { attributes: true, attributeFilter: ['hidden'] });
            document.getElementById('ButtonJikkou')?.addEventListener('pointerenter', () => /** @type {any} */ (window).hintLog.push(['enter', performance.now()]));
            document.getElementById('ButtonJikkou')?.addEventListener('pointermove', () => /** @type {any} */ (window).hintLog.push(['move', performance.now()]));
        });
        const box = await page.locator('#ButtonJikkou').boundingBox();
        assert.ok(box);
        const log = async () => /** @type {[string, number][]} */ (await page.evaluate(() => /** @type {any} */ (window).hintLog.splice(0)));
        await page.mouse.move(box.x - 30, box.y - 30);
        // Moving inside restarts the wait until the first showing.
        await page.mouse.move(box.x + 10, box.y + 10);
        for (let i = 0; i < 4; ++i) {
            await page.waitForTimeout(250);
            await page.mouse.move(box.x + 12 + i * 3, box.y + 12);
        }
        await page.waitForTimeout(4500);
        const first = await log();
        const lastMove = Math.max(...first.filter(([k]) => k === 'move').map(([, t]) => t));
        const shows = first.filter(([k]) => k === 'show');
        const hides = first.filter(([k]) => k === 'hide');
        assert.equal(shows.length, 1, JSON.stringify(first));
        assert.equal(hides.length, 1, JSON.stringify(first));
        const wait = shows[0][1] - lastMove;
        const shown = hides[0][1] - shows[0][1];
        // Never early; late by at most what a busy two-core machine delays a timer.
        assert.ok(wait >= 500 && wait < 1100, `shown ${wait} ms after the last movement`);
        assert.ok(shown >= 2500 && shown < 3100, `visible for ${shown} ms`);
        assert.equal(await page.textContent('#Hint'), HINT);
        // Still over the button: no second showing.
        await page.mouse.move(box.x + 20, box.y + 20);
        await page.waitForTimeout(1200);
        assert.deepEqual((await log()).filter(([k]) => k === 'show'), []);
        // Leave and come back: after the first showing the wait runs from entering.
        await page.mouse.move(box.x - 30, box.y - 30);
        await page.mouse.move(box.x + 10, box.y + 10);
        await page.waitForTimeout(300);
        await page.mouse.move(box.x + 15, box.y + 15);
        await page.waitForTimeout(1000);
        const again = await log();
        const enter = again.find(([k]) => k === 'enter');
        const show = again.find(([k]) => k === 'show');
        assert.ok(enter && show, JSON.stringify(again));
        assert.ok(show[1] - enter[1] >= 500 && show[1] - enter[1] < 1100, `shown ${show[1] - enter[1]} ms after entering`);
        // Placed just below the pointer.
        const tip = await page.locator('#Hint').boundingBox();
        assert.ok(tip && tip.y > box.y + 10 && tip.y < box.y + 10 + 40, JSON.stringify(tip));
        // A key hides it, and it stays hidden until the pointer leaves and returns.
        await page.keyboard.press('Shift');
        assert.equal(await page.isHidden('#Hint'), true);
        await page.waitForTimeout(800);
        assert.equal(await page.isHidden('#Hint'), true);
        // Only 求める has a tooltip, and no control has a title for the browser's own.
        await page.mouse.move(box.x - 30, box.y - 30);
        const closeBox = await page.locator('#ButtonClose').boundingBox();
        assert.ok(closeBox);
        await page.mouse.move(closeBox.x + 5, closeBox.y + 5);
        await page.waitForTimeout(800);
        assert.equal(await page.isHidden('#Hint'), true);
        assert.equal(await page.locator('#FormMain [title]').count(), 0);
        await context.close();
    });
});

describe('closing', () => {
    test('終了 ends the run, the page says so, and one button starts again', async () => {
        const { context, page, problems } = await fresh();
        await page.click('#ButtonJikkou');
        await page.click('#ButtonClose');
        assert.equal(await page.isHidden('#Window'), true);
        assert.equal(await page.isVisible('#Ended'), true);
        assert.match(await page.textContent('#Ended') ?? '', /終了しました/);
        assert.equal(await page.locator('#Ended button').count(), 1);
        await page.click('#StartAgain');
        await page.waitForFunction(() => performance.getEntriesByName('polyroot-ready').length > 0);
        assert.equal(await page.isVisible('#Window'), true);
        assert.equal(await result(page), '', 'a new run starts empty');
        assert.equal(await activeId(page), 'EditA6');
        // The caption's close box takes the same road.
        await page.click('#CloseBox');
        assert.equal(await page.isVisible('#Ended'), true);
        assert.deepEqual(problems, []);
        await context.close();
    });
});
