// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The graph read in a real headless Chromium: the points of interest listed
// and drawn, the marks on ｘ, the point under a mouse, a tap and the keys with
// the engine's numbers, the sentence once it rests, the tone only from its key,
// and every colour scheme. What the numbers must be comes from a second roots'
// engine that the test loads into the page apart from the page's own.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';

import { activeId, rootsEngineFiles, siteAndChromium, waitReady } from './browser.js';

const web = siteAndChromium(rootsEngineFiles());
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const WIDE = { viewport: { width: 1100, height: 900 } };
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const PHONE_320 = { viewport: { width: 320, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const BOXES = ['EditA0', 'EditA1', 'EditA2', 'EditA3', 'EditA4', 'EditA5', 'EditA6', 'EditMin', 'EditMax'];
const DEFAULTS = { EditA6: '0', EditA5: '0', EditA4: '1', EditA3: '2.58E6', EditA2: '-1.1342E8', EditA1: '-2.9263E14', EditA0: '-1.8875E20',
    EditMin: '10650', EditMax: '1000000' };
const ZERO = { EditA6: '0', EditA5: '0', EditA4: '0', EditA3: '0', EditA2: '0', EditA1: '0', EditA0: '0' };
/** x³ − 3x on [−2, 2]: roots −√3, 0, √3; a maximum at −1, an inflection at 0, a minimum at 1. */
const CUBIC = { ...ZERO, EditA3: '1', EditA1: '-3', EditMin: '-2', EditMax: '2' };
const SQUARE_MINUS_TWO = { ...ZERO, EditA2: '1', EditA0: '-2', EditMin: '-2', EditMax: '2' };
const TRIPLE = { ...ZERO, EditA3: '1', EditA2: '-0.3', EditA1: '0.03', EditA0: '-0.001', EditMin: '-1', EditMax: '1' };
const DOUBLE_AT_07 = { ...ZERO, EditA2: '1', EditA1: '-1.4', EditA0: '0.49', EditMin: '0', EditMax: '1' };
const KIND = { max: '極大', min: '極小', inflection: '変曲点' };

/**
 * The page with these texts solved, and the checking engine loaded beside the
 * page's own with the nine doubles 求める computed with (the texts here are
 * ones whose double Number() reads as the engine does).
 * @param {import('playwright-core').BrowserContextOptions} options @param {Record<string, string>} texts
 * @param {(context: import('playwright-core').BrowserContext) => Promise<void>} [before]
 */
async function open(options, texts, before) {
    const context = await web.chromium.newContext(options);
    await before?.(context);
    const page = await context.newPage();
    /** @type {string[]} */
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    page.on('console', (m) => {
        if (m.type() === 'error' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`);
    });
    await page.goto(web.site.url);
    await waitReady(page);
    await page.waitForFunction(() => performance.getEntriesByName('polyroot-answers-ready').length > 0);
    await solve(page, texts);
    return { context, page, problems };
}

/** @param {import('playwright-core').Page} page @param {Record<string, string>} texts */
async function solve(page, texts) {
    await page.evaluate((t) => {
        for (const [name, text] of Object.entries(t)) /** @type {HTMLInputElement} */ (document.getElementById(name)).value = text;
        delete /** @type {HTMLElement} */ (document.getElementById('Roots')).dataset.count;
    }, texts);
    await page.click('#ButtonJikkou');
    await page.waitForSelector('#Roots[data-count]', { state: 'attached' });
    const nine = await page.evaluate((boxes) => boxes.map((id) => Number(/** @type {HTMLInputElement} */ (document.getElementById(id)).value)), BOXES);
    await page.evaluate(async (n) => {
        const url = '/__roots/roots.js';
        const { loadRoots } = await import(url);
        const check = await loadRoots();
        check.find({ nine: n, digits: new Uint8Array(0), decimals: new Int32Array(27).fill(-1) }, '.');
        /** @type {any} */ (window).check = check;
    }, nine);
}

/**
 * What the checking engine says at x: its texts, p(x) and the readout and
 * sentence written from them with the names given.
 * @param {import('playwright-core').Page} page @param {number} x @param {string[]} [names]
 */
async function expected(page, x, names = []) {
    const { texts, value } = await page.evaluate((at) => {
        const check = /** @type {any} */ (window).check;
        return { texts: check.pointTexts(at, '.'), value: check.value(at) };
    }, x);
    return {
        x: String(x),
        value: String(value),
        readout: `ｘ＝${texts.x}　p(ｘ)＝${texts.y}${names.length ? `　${names.join('・')}` : ''}`,
        sentence: [`ｘ＝${texts.x}、p(ｘ)＝${texts.y}`, ...names].join('、'),
    };
}

/** The checking engine's point at fraction t. @param {import('playwright-core').Page} page @param {number} t @returns {Promise<number>} */
function pointAt(page, t) {
    return page.evaluate((f) => /** @type {any} */ (window).check.pointAt(f), t);
}

/** The point as the page shows it. @param {import('playwright-core').Page} page */
function shownPoint(page) {
    return page.evaluate(() => {
        const dot = /** @type {HTMLElement} */ (document.querySelector('#GraphTrace .dot'));
        const hair = /** @type {Element} */ (document.querySelector('#GraphTrace .hair')).getBoundingClientRect();
        const d = dot.getBoundingClientRect();
        return { x: dot.dataset.x, value: dot.dataset.value, readout: document.getElementById('GraphPoint')?.textContent,
            hairX: hair.left + hair.width / 2, dotX: d.left + d.width / 2, dotY: d.top + d.height / 2,
            shown: !(/** @type {HTMLElement} */ (document.getElementById('GraphTrace')).hidden) };
    });
}

/** The plot's box on the page (CSS px). @param {import('playwright-core').Page} page */
async function plotOf(page) {
    await page.locator('#Graph').scrollIntoViewIfNeeded();
    return page.evaluate(() => {
        const r = /** @type {Element} */ (document.querySelector('#Graph rect.plot')).getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width, y: r.top + r.height / 2 };
    });
}

/** The listed roots and points of interest: x and names, merged in order. @param {import('playwright-core').Page} page */
function stopsShown(page) {
    return page.evaluate((kinds) => {
        /** @type {Map<number, string[]>} */
        const stops = new Map();
        for (const li of document.querySelectorAll('#Roots li')) stops.set(Number(/** @type {HTMLElement} */ (li).dataset.x), ['実数解']);
        for (const li of document.querySelectorAll('#Turning li')) {
            const e = /** @type {HTMLElement} */ (li);
            stops.set(Number(e.dataset.x), [...(stops.get(Number(e.dataset.x)) ?? []), kinds[/** @type {keyof typeof kinds} */ (e.dataset.kind)]]);
        }
        return [...stops].sort((a, b) => a[0] - b[0]);
    }, KIND);
}

/** Each change of the graph's live region from now on, as its text. @param {import('playwright-core').Page} page */
async function listenToSpeech(page) {
    await page.evaluate(() => {
        const w = /** @type {any} */ (window);
        w.spoken = [];
        new MutationObserver(() => w.spoken.push(document.getElementById('GraphSpoken')?.textContent))
            .observe(/** @type {Node} */ (document.getElementById('GraphSpoken')), { childList: true, characterData: true, subtree: true });
    });
    return {
        /** @returns {Promise<string[]>} */
        all: () => page.evaluate(() => /** @type {any} */ (window).spoken),
        /** @param {number} n */
        until: (n) => page.waitForFunction((count) => /** @type {any} */ (window).spoken.length >= count, n, { timeout: 5000 }),
    };
}

describe('the points of interest', () => {
    /** name, texts, [kind, x as its double's text, the x text] of each, in order. @type {[string, Record<string, string>, [keyof typeof KIND, string, string][]][]} */
    const TABLE = [
        ['x³ − 3x on [−2, 2]', CUBIC, [['max', '-1', '-1.00000'], ['inflection', '0', '0.00000'], ['min', '1', '1.00000']]],
        ['x² − 1.4x + 0.49 on [0, 1]: the minimum of the decimals as typed, at 0.7', DOUBLE_AT_07, [['min', '0.7', '0.70000']]],
        ['(x − 0.1)³ typed as 1, −0.3, 0.03, −0.001: only the inflection at 0.1', TRIPLE, [['inflection', '0.1', '0.10000']]],
        ['x² − 2x on [1, 5]: the turn at the interval\'s end is not inside it', { ...ZERO, EditA2: '1', EditA1: '-2', EditMin: '1', EditMax: '5' }, []],
        ["the window's defaults: p rises all the way", DEFAULTS, []],
        ['x − 1: degree 1', { ...ZERO, EditA1: '1', EditA0: '-1', EditMin: '-5', EditMax: '5' }, []],
        ['the zero polynomial', { ...ZERO, EditMin: '0', EditMax: '1' }, []],
        ['x² on [3, 2]: min above max', { ...ZERO, EditA2: '1', EditMin: '3', EditMax: '2' }, []],
        ['x² on [0, 0]: one point', { ...ZERO, EditA2: '1', EditMin: '0', EditMax: '0' }, []],
    ];
    for (const [layout, options] of /** @type {const} */ ([['the window', WIDE], ['the narrow form', PHONE]])) {
        test(`${layout}: listed in order with the engine's texts, drawn on the curve with a shape of their own`, async () => {
            const { context, page, problems } = await open(options, CUBIC);
            for (const [name, texts, points] of TABLE) {
                await solve(page, texts);
                const shown = await page.evaluate(() => {
                    const list = /** @type {HTMLElement} */ (document.getElementById('Turning'));
                    return { count: list.dataset.count, hidden: list.hidden, note: /** @type {HTMLElement} */ (document.getElementById('TurningNote')).hidden,
                        items: [...list.children].map((li) => [/** @type {HTMLElement} */ (li).dataset.kind, /** @type {HTMLElement} */ (li).dataset.x, li.textContent]),
                        shapes: [...document.querySelectorAll('#Graph .turn')].map((e) => /** @type {SVGElement} */ (e).dataset.kind) };
                });
                /** @type {(string | undefined)[][]} */
                const items = [];
                for (const [kind, x, xText] of points) {
                    const y = (await page.evaluate((at) => /** @type {any} */ (window).check.pointTexts(at, '.'), Number(x))).y;
                    items.push([kind, x, `${KIND[kind]}　ｘ＝${xText}　p(ｘ)＝${y}`]);
                }
                assert.deepEqual(shown, { count: String(points.length), hidden: points.length === 0, note: points.length > 0, items,
                    shapes: points.map((p) => p[0]) }, name);
            }
            // Each shape sits where the point stops for PageDown, on the curve at the engine's p(x).
            await solve(page, CUBIC);
            await page.focus('#Graph');
            await page.keyboard.press('Home');
            // From −2: the root −√3, then the maximum; the inflection and the minimum one stop each after it.
            for (const [kind, presses] of /** @type {const} */ ([['max', 2], ['inflection', 1], ['min', 1]])) {
                for (let i = 0; i < presses; ++i) await page.keyboard.press('PageDown');
                const point = await shownPoint(page);
                const shape = await page.evaluate((k) => {
                    const r = /** @type {Element} */ (document.querySelector(`#Graph .turn[data-kind="${k}"]`)).getBoundingClientRect();
                    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
                }, kind);
                assert.ok(Math.abs(shape.x - point.dotX) < 1 && Math.abs(shape.y - point.dotY) < 2.5, `${kind}: ${JSON.stringify(shape)} at ${JSON.stringify(point)}`);
            }
            // The maximum above the minimum, and the legend names each shape.
            const [max, min] = await page.evaluate(() => ['max', 'min'].map((k) => /** @type {Element} */ (document.querySelector(`#Graph .turn[data-kind="${k}"]`)).getBoundingClientRect().top));
            assert.ok(max < min);
            assert.match(await page.textContent('#GraphFigure figcaption') ?? '', /▲ 極大　▼ 極小　□ 変曲点/);
            assert.deepEqual(problems, []);
            await context.close();
        });
    }
});

describe('the marks on ｘ', () => {
    for (const [screen, options, least] of /** @type {const} */ ([['wide', WIDE, 5], ['a 390-px phone', PHONE, 3], ['a 320-px phone', PHONE_320, 3]])) {
        test(`${screen}: round numbers where they belong, texts apart and inside the graph, at least ${least}; the bounds where they fit`, async () => {
            const { context, page } = await open(options, DEFAULTS);
            for (const texts of [DEFAULTS, CUBIC, TRIPLE, DOUBLE_AT_07, { ...CUBIC, EditMin: '10650', EditMax: '10651' }, { ...CUBIC, EditMin: '-1E-7', EditMax: '1E-7' }]) {
                await solve(page, texts);
                const [lo, hi] = [Number(texts.EditMin), Number(texts.EditMax)];
                const drawn = await page.evaluate(() => {
                    const box = (/** @type {Element} */ e) => {
                        const r = e.getBoundingClientRect();
                        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, text: e.textContent ?? '' };
                    };
                    const graph = /** @type {Element} */ (document.getElementById('Graph'));
                    return { graph: box(graph), plot: box(/** @type {Element} */ (graph.querySelector('rect.plot'))),
                        marks: [...graph.querySelectorAll('text.xtick')].map(box), bounds: [...graph.querySelectorAll('text.bound')].map(box),
                        notches: [...graph.querySelectorAll('line.notch')].map((e) => box(e).left) };
                });
                const where = `${screen}, [${lo}, ${hi}]`;
                assert.ok(drawn.marks.length >= least, `${where}: ${drawn.marks.map((m) => m.text)}`);
                // Every text inside the graph and apart from every other.
                const texts_ = [...drawn.marks, ...drawn.bounds];
                for (const t of texts_) assert.ok(t.left >= drawn.graph.left - 0.5 && t.right <= drawn.graph.right + 0.5, `${where}: ${t.text} inside`);
                for (let a = 0; a < texts_.length; ++a) {
                    for (let b = a + 1; b < texts_.length; ++b) {
                        assert.ok(texts_[a].right + 4 <= texts_[b].left || texts_[b].right + 4 <= texts_[a].left, `${where}: ${texts_[a].text} and ${texts_[b].text} apart`);
                    }
                }
                // Each a round number at its place: the same step between all, 1, 2 or 5 times a power of ten.
                const values = drawn.marks.map((m) => {
                    const [mantissa, power] = m.text.split('×10');
                    const k = power ? Number([...power].map((c) => ('⁰¹²³⁴⁵⁶⁷⁸⁹'.indexOf(c) < 0 ? '-' : '⁰¹²³⁴⁵⁶⁷⁸⁹'.indexOf(c))).join('')) : 0;
                    return Number(`${mantissa}e${k}`);
                });
                const width = drawn.plot.right - drawn.plot.left;
                values.forEach((v, i) => {
                    assert.ok(v >= lo && v <= hi, `${where}: ${v} inside`);
                    const at = drawn.plot.left + ((v - lo) / (hi - lo)) * width;
                    // Under its notch, or moved in only as far as the graph's edge.
                    const m = drawn.marks[i];
                    assert.ok(Math.abs((m.left + m.right) / 2 - at) < 1 || Math.abs(m.left - drawn.graph.left) < 1 || Math.abs(m.right - drawn.graph.right) < 1,
                        `${where}: ${m.text} at ${at}`);
                    assert.ok(m.left <= at && at <= m.right, `${where}: ${m.text} over ${at}`);
                    assert.ok(drawn.notches.some((x) => Math.abs(x - at) < 1.5), `${where}: a notch at ${drawn.marks[i].text}`);
                });
                const step = values[1] - values[0];
                const k = Math.floor(Math.log10(step) + 1e-9);
                assert.ok([1, 2, 5].some((s) => Math.abs(step / 10 ** k - s) < 1e-6), `${where}: the step ${step}`);
                for (let i = 1; i < values.length; ++i) assert.ok(Math.abs(values[i] - values[i - 1] - step) <= step * 1e-6, `${where}: even steps`);
                // A bound's text is the box's, at its end of the plot.
                for (const b of drawn.bounds) {
                    const atStart = Math.abs(b.left - drawn.plot.left) < 1;
                    assert.ok(atStart || Math.abs(b.right - drawn.plot.right) < 1, `${where}: ${b.text} at an end`);
                    assert.equal(b.text, atStart ? texts.EditMin : texts.EditMax);
                }
            }
            await context.close();
        });
    }

    test("wide, the defaults: the lower bound's text beside the marks; the upper bound a mark itself", async () => {
        const { context, page } = await open(WIDE, DEFAULTS);
        assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#Graph text.bound')].map((e) => e.textContent)), ['10650']);
        assert.equal(await page.evaluate(() => [...document.querySelectorAll('#Graph text.xtick')].at(-1)?.textContent), '1000000');
        await context.close();
    });
});

describe('the point under a mouse, a pen or a finger', () => {
    test('a mouse over the graph: the hair line, the dot and the texts of the engine\'s point under it; near a root or a turn it snaps to it and names it', async () => {
        const { context, page, problems } = await open(WIDE, CUBIC);
        const speech = await listenToSpeech(page);
        const plot = await plotOf(page);
        assert.equal((await shownPoint(page)).shown, false, 'no point before the pointer comes');
        const pixel = 4 / plot.width;  // the interval's width over the plot's
        for (const t of [0.1, 0.33, 0.61, 0.9]) {
            const mx = plot.left + t * plot.width;
            await page.mouse.move(mx, plot.y);
            const point = await shownPoint(page);
            const x = Number(point.x);
            // The engine's point within the pixel under the pointer, and its texts and value exactly.
            assert.ok(Math.abs(x - await pointAt(page, t)) <= pixel, `${x} at ${t}`);
            const want = await expected(page, x);
            assert.deepEqual({ readout: point.readout, value: point.value }, { readout: want.readout, value: want.value });
            assert.ok(Math.abs(point.hairX - mx) < 1 && Math.abs(point.dotX - mx) < 1, `${point.hairX} under ${mx}`);
        }
        // A few pixels beside each stop: that stop exactly, named.
        for (const [x, names] of await stopsShown(page)) {
            await page.mouse.move(plot.left + ((x + 2) / 4) * plot.width + 4, plot.y);
            const point = await shownPoint(page);
            assert.equal(point.x, String(x));
            assert.equal(point.readout, (await expected(page, x, names)).readout);
        }
        // Ten pixels beside: no snap.
        await page.mouse.move(plot.left + (1 / 4) * plot.width + 10, plot.y);
        assert.notEqual((await shownPoint(page)).x, '-1');
        // Hovering is not spoken; a click is, once it rests, and the keys go on from there.
        await page.waitForTimeout(900);
        assert.deepEqual(await speech.all(), []);
        await page.mouse.click(plot.left + (3 / 4) * plot.width + 2, plot.y);
        await speech.until(1);
        assert.deepEqual(await speech.all(), [(await expected(page, 1, ['極小'])).sentence]);
        assert.equal(await activeId(page), 'Graph');
        assert.deepEqual([await page.inputValue('#EditMin'), await page.inputValue('#EditMax')], ['-2', '2'], 'a click is no drag');
        await page.keyboard.press('PageDown');
        assert.equal((await shownPoint(page)).x, String(Math.sqrt(3)));
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('a pen hovering does the same', async () => {
        const { context, page } = await open(WIDE, CUBIC);
        const plot = await plotOf(page);
        const cdp = await context.newCDPSession(page);
        await cdp.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: plot.left + plot.width / 4 + 3, y: plot.y, pointerType: 'pen' });
        assert.equal((await shownPoint(page)).readout, (await expected(page, -1, ['極大'])).readout);
        await context.close();
    });

    test('a tap on a phone: the point there, snapped to a root a finger\'s width away, spoken; a drag still types the interval', async () => {
        const { context, page } = await open(PHONE, CUBIC);
        const speech = await listenToSpeech(page);
        const plot = await plotOf(page);
        const root = Math.sqrt(3);
        const rootX = plot.left + ((root + 2) / 4) * plot.width;
        await page.touchscreen.tap(rootX - 9, plot.y);
        await speech.until(1);
        const point = await shownPoint(page);
        assert.equal(point.x, String(root));
        const want = await expected(page, root, ['実数解']);
        assert.deepEqual([point.readout, ...(await speech.all())], [want.readout, want.sentence]);
        await page.touchscreen.tap(plot.left + plot.width * 0.4, plot.y);
        const x = Number((await shownPoint(page)).x);
        assert.ok(Math.abs(x - await pointAt(page, 0.4)) <= 4 / plot.width, `${x}`);
        assert.equal((await shownPoint(page)).readout, (await expected(page, x)).readout);
        assert.deepEqual([await page.inputValue('#EditMin'), await page.inputValue('#EditMax')], ['-2', '2'], 'a tap is no drag');
        await context.close();
    });
});

describe('the keys', () => {
    test('Tab reaches the graph and the tone\'s key after the window; the arrows, Home and End move the point by hundredths of the interval', async () => {
        const { context, page, problems } = await open(WIDE, CUBIC);
        await page.focus('#ButtonClose');
        await page.keyboard.press('Tab');
        assert.equal(await activeId(page), 'Graph');
        // Taking the focus puts the point in the middle: here the root and inflection at 0.
        assert.equal((await shownPoint(page)).readout, (await expected(page, await pointAt(page, 0.5), ['実数解', '変曲点'])).readout);
        for (const [keys, t] of /** @type {[string[], number][]} */ ([
            [['Home'], 0], [['ArrowRight', 'ArrowRight', 'ArrowRight'], 3], [['Shift+ArrowRight'], 13], [['ArrowLeft'], 12],
            [['End'], 100], [['ArrowLeft'], 99], [['Shift+ArrowRight'], 100], [Array(12).fill('Shift+ArrowLeft'), 0],
        ])) {
            for (const key of keys) await page.keyboard.press(key);
            const x = await pointAt(page, t / 100);
            const point = await shownPoint(page);
            assert.equal(point.x, String(x), `${keys} to ${t} / 100`);
            const names = Math.abs(x) === 2 ? [] : (await stopsShown(page)).find(([s]) => s === x)?.[1] ?? [];
            assert.deepEqual({ readout: point.readout, value: point.value }, { readout: (await expected(page, x, names)).readout, value: (await expected(page, x)).value });
        }
        // The page did not scroll under the keys.
        const scrolled = await page.evaluate(() => window.scrollY);
        await page.keyboard.press('PageDown');
        assert.equal(await page.evaluate(() => window.scrollY), scrolled);
        await page.keyboard.press('Tab');
        assert.equal(await activeId(page), 'GraphTone');
        await page.keyboard.press('Tab');
        assert.equal(await activeId(page), 'EditA6');
        await page.keyboard.press('Shift+Tab');
        assert.equal(await activeId(page), 'GraphTone');
        await page.keyboard.press('Shift+Tab');
        assert.equal(await activeId(page), 'Graph');
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('PageDown and PageUp walk the roots and the points of interest in order, and each is spoken', async () => {
        const { context, page } = await open(WIDE, CUBIC);
        const stops = await stopsShown(page);
        assert.deepEqual(stops.map(([, names]) => names.join('・')), ['実数解', '極大', '実数解・変曲点', '極小', '実数解']);
        await page.focus('#Graph');
        await page.keyboard.press('Home');
        const speech = await listenToSpeech(page);
        /** @type {string[]} */
        const heard = [];
        // Down to the last, once more (it stays), then up to the first.
        const walk = [...stops, stops[stops.length - 1], ...[...stops].reverse().slice(1)];
        for (let i = 0; i < walk.length; ++i) {
            await page.keyboard.press(i <= stops.length ? 'PageDown' : 'PageUp');
            await speech.until(i + 1);
            const [x, names] = walk[i];
            const want = await expected(page, x, names);
            const point = await shownPoint(page);
            assert.deepEqual([point.x, point.readout], [want.x, want.readout]);
            heard.push(want.sentence);
        }
        assert.deepEqual(await speech.all(), heard);
        assert.equal(heard[2], 'ｘ＝0.00000、p(ｘ)＝0.00000、実数解、変曲点');
        await context.close();
    });

    test('a held key\'s 50 repeats move the point each time and are spoken once, where it rests', async () => {
        const { context, page } = await open(WIDE, CUBIC);
        await page.focus('#Graph');
        await page.keyboard.press('Home');
        const speech = await listenToSpeech(page);
        for (let i = 0; i < 50; ++i) await page.keyboard.down('ArrowRight');
        await page.keyboard.up('ArrowRight');
        const x = await pointAt(page, 0.5);
        assert.equal((await shownPoint(page)).x, String(x));
        await speech.until(1);
        await page.waitForTimeout(1000);
        assert.deepEqual(await speech.all(), [(await expected(page, x, ['実数解', '変曲点'])).sentence]);
        await context.close();
    });

    test('a move shifts the hair line and the dot and changes the texts only: the drawing under them stays as it is', async () => {
        const { context, page } = await open(WIDE, CUBIC);
        const plot = await plotOf(page);
        await page.mouse.move(plot.left + 5, plot.y);
        await page.evaluate(() => {
            const w = /** @type {any} */ (window);
            w.changed = new Set();
            const observer = new MutationObserver((records) => {
                for (const r of records) {
                    const e = /** @type {Element} */ (r.type === 'attributes' ? r.target : r.target.parentElement);
                    w.changed.add(`${e.id || e.className} ${r.type === 'attributes' ? r.attributeName : r.type}`);
                }
            });
            for (const id of ['Graph', 'GraphTrace']) {
                observer.observe(/** @type {Node} */ (document.getElementById(id)), { subtree: true, childList: true, attributes: true, characterData: true });
            }
        });
        for (let i = 1; i <= 20; ++i) await page.mouse.move(plot.left + (i / 21) * plot.width, plot.y);
        await page.focus('#Graph');
        for (const key of ['ArrowRight', 'PageDown', 'End', 'Home']) await page.keyboard.press(key);
        assert.deepEqual((await page.evaluate(() => [.../** @type {any} */ (window).changed])).sort(),
            ['dot data-value', 'dot data-x', 'dot style', 'hair style']);
        // Each on a layer of its own, so that a shift paints nothing.
        assert.deepEqual(await page.evaluate(() => ['.hair', '.dot'].map((s) => getComputedStyle(/** @type {Element} */ (document.querySelector(`#GraphTrace ${s}`))).willChange)),
            ['transform', 'transform']);
        await context.close();
    });
});

describe('the tone', () => {
    test('no audio until its key; then a pitch that follows p, another waveform below the axis, a click at each root passed', async () => {
        const { context, page, problems } = await open(WIDE, CUBIC, async (c) => {
            await c.addInitScript(() => {
                /** @type {{ contexts: number, notes: { hz: number, type: string }[], clicks: number }} */
                const log = { contexts: 0, notes: [], clicks: 0 };
                /** @type {any} */ (window).audioLog = log;
                const Original = window.AudioContext;
                window.AudioContext = class extends Original {
                    /** @param {AudioContextOptions} [options] */
                    constructor(options) {
                        super(options);
                        log.contexts += 1;
                    }
                };
                /** @type {WeakMap<AudioParam, OscillatorNode>} */
                const pitches = new WeakMap();
                const create = BaseAudioContext.prototype.createOscillator;
                BaseAudioContext.prototype.createOscillator = function () {
                    const o = create.call(this);
                    pitches.set(o.frequency, o);
                    return o;
                };
                const target = AudioParam.prototype.setTargetAtTime;
                AudioParam.prototype.setTargetAtTime = function (value, time, constant) {
                    const o = pitches.get(this);
                    if (o) log.notes.push({ hz: value, type: o.type });
                    return target.call(this, value, time, constant);
                };
                const start = AudioBufferSourceNode.prototype.start;
                AudioBufferSourceNode.prototype.start = function (...args) {
                    log.clicks += 1;
                    return start.apply(this, args);
                };
            });
        });
        /** @returns {Promise<{ contexts: number, notes: { hz: number, type: string }[], clicks: number }>} */
        const log = () => page.evaluate(() => /** @type {any} */ (window).audioLog);
        // Loading, an answer, a hover, a click and keys on the graph: no audio.
        const plot = await plotOf(page);
        await page.mouse.move(plot.left + 20, plot.y);
        await page.mouse.click(plot.left + 40, plot.y);
        for (const key of ['Home', 'PageDown', 'End']) await page.keyboard.press(key);
        assert.equal((await log()).contexts, 0);
        assert.equal(await page.getAttribute('#GraphTone', 'aria-pressed'), 'false');

        await page.click('#GraphTone');
        assert.equal(await page.getAttribute('#GraphTone', 'aria-pressed'), 'true');
        assert.equal((await log()).contexts, 1);
        await page.focus('#Graph');
        // From −2 (p = −2, below the axis) up across the root −√3 to the maximum at −1 (p = 2).
        // From the end back to −2: across the three roots.
        await page.keyboard.press('Home');
        assert.equal((await log()).clicks, 3);
        await page.keyboard.press('Shift+ArrowRight');
        await page.keyboard.press('PageDown');
        const heard = await log();
        const notes = heard.notes.slice(-3);
        assert.deepEqual(notes.map((n) => n.type), ['square', 'sine', 'sine'], JSON.stringify(heard));
        assert.ok(notes[0].hz < notes[1].hz && notes[1].hz < notes[2].hz, JSON.stringify(notes));
        assert.ok(notes.every((n) => n.hz >= 220 && n.hz <= 1760));
        assert.equal(heard.clicks, 4, 'the root −√3 passed, none between −1.6 and the maximum');
        // To the end: across 0 and √3.
        await page.keyboard.press('End');
        assert.equal((await log()).clicks, 6);
        // Off: nothing more is played, and the audio is suspended; on again, the same context.
        await page.click('#GraphTone');
        assert.equal(await page.getAttribute('#GraphTone', 'aria-pressed'), 'false');
        const count = (await log()).notes.length;
        await page.focus('#Graph');
        await page.keyboard.press('Home');
        assert.equal((await log()).notes.length, count);
        await page.click('#GraphTone');
        assert.equal((await log()).contexts, 1);
        assert.deepEqual(problems, []);
        await context.close();
    });
});

describe('every colour scheme', () => {
    for (const [layout, size] of /** @type {const} */ ([['the window', WIDE], ['the narrow form', PHONE]])) {
        for (const scheme of /** @type {const} */ (['light', 'dark', 'forced'])) {
            test(`${layout}, ${scheme}: the focus and the point stand out from the graph's ground; axe finds nothing with every part shown`, async () => {
                const { context, page } = await open({ ...size, bypassCSP: true, colorScheme: scheme === 'dark' ? 'dark' : 'light',
                    forcedColors: scheme === 'forced' ? 'active' : 'none' }, CUBIC);
                await page.focus('#ButtonClose');
                await page.keyboard.press('Tab');
                await page.keyboard.press('PageDown');
                await page.keyboard.press('Tab');
                await page.keyboard.press('Space');
                assert.equal(await page.getAttribute('#GraphTone', 'aria-pressed'), 'true');
                await page.keyboard.press('Shift+Tab');
                await page.waitForFunction(() => document.getElementById('GraphSpoken')?.textContent !== '');
                const colours = await page.evaluate(() => {
                    const style = (/** @type {string} */ s) => getComputedStyle(/** @type {Element} */ (document.querySelector(s)));
                    return { ground: style('#Answers').backgroundColor, hair: style('#GraphTrace .hair').backgroundColor, dot: style('#GraphTrace .dot').backgroundColor,
                        outline: style('#Graph').outlineColor, outlineStyle: style('#Graph').outlineStyle, toneOn: style('#GraphTone').backgroundColor,
                        toneText: style('#GraphTone').color, turn: style('#Graph .turn.max').fill };
                });
                /** Relative luminance of "rgb(r, g, b)". @param {string} rgb */
                const luminance = (rgb) => {
                    const [r, g, b] = (rgb.match(/[\d.]+/g) ?? []).slice(0, 3).map((c) => Number(c) / 255)
                        .map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
                    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
                };
                const contrast = (/** @type {string} */ a, /** @type {string} */ b) => {
                    const [hi, lo] = [luminance(a), luminance(b)].sort((p, q) => q - p);
                    return (hi + 0.05) / (lo + 0.05);
                };
                for (const part of /** @type {const} */ (['hair', 'dot', 'outline', 'turn'])) {
                    assert.ok(contrast(colours[part], colours.ground) >= 3, `${part} ${colours[part]} on ${colours.ground}`);
                }
                assert.equal(colours.outlineStyle, 'solid');
                // The tone's key when on: its text on its own ground.
                assert.ok(contrast(colours.toneText, colours.toneOn) >= 4.5, `${colours.toneText} on ${colours.toneOn}`);
                await page.addScriptTag({ content: axeSource });
                const violations = await page.evaluate(async () => {
                    const r = await /** @type {any} */ (window).axe.run(document);
                    return r.violations.map((/** @type {any} */ v) => `${v.id}: ${v.nodes.map((/** @type {any} */ n) => n.target.join(' ')).join(', ')}`);
                });
                assert.deepEqual(violations, []);
                await context.close();
            });
        }
    }
});
