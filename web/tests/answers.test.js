// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// Under the window, in a real headless Chromium: every real root listed, the
// graph and its name, an error leaving both alone, choosing the interval by
// dragging across the graph with a mouse and a finger, and what a screen
// reader is given, in the window and in the narrow form.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { axTree, launchBrowser, result, siteAndChromium, waitReady } from './browser.js';

const web = siteAndChromium();

const WIDE = { viewport: { width: 1100, height: 900 } };
const NARROW = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

/** @param {import('playwright-core').BrowserContextOptions} options @param {string} [hash] */
async function open(options, hash = '') {
    const context = await web.chromium.newContext(options);
    const page = await context.newPage();
    /** @type {string[]} */
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    page.on('console', (m) => {
        if (m.type() === 'error' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`);
    });
    await page.goto(web.site.url + hash);
    await waitReady(page);
    return { context, page, problems };
}

/** Every box's text from a map of name to text (the others keep theirs). @param {import('playwright-core').Page} page @param {Record<string, string>} texts */
function fill(page, texts) {
    return page.evaluate((t) => {
        for (const [name, text] of Object.entries(t)) /** @type {HTMLInputElement} */ (document.getElementById(name)).value = text;
    }, texts);
}

/** 求める, then the list and the graph as they stand once the answer is shown. @param {import('playwright-core').Page} page */
async function solve(page) {
    await page.evaluate(() => { delete /** @type {HTMLElement} */ (document.getElementById('Roots')).dataset.count; });
    await page.click('#ButtonJikkou');
    await page.waitForSelector('#Roots[data-count]', { state: 'attached' });
    return answers(page);
}

/** @param {import('playwright-core').Page} page */
function answers(page) {
    return page.evaluate(() => {
        const byId = (/** @type {string} */ id) => /** @type {HTMLElement} */ (document.getElementById(id));
        const graph = byId('Graph');
        const note = byId('RootsNote');
        return {
            count: byId('Roots').dataset.count,
            roots: [...byId('Roots').children].map((li) => [/** @type {HTMLElement} */ (li).dataset.x,
                /** @type {HTMLElement} */ (li).dataset.multiplicity, li.textContent]),
            note: note.hidden ? '' : note.textContent,
            remarks: byId('RootsRemarks').hidden ? [] : [...byId('RootsRemarks').children].map((p) => p.textContent),
            name: graph.getAttribute('aria-label'),
            marks: graph.querySelectorAll('circle.root').length,
            turning: byId('Turning').dataset.count,
            turns: graph.querySelectorAll('.turn').length,
            found: graph.querySelectorAll('path.found').length,
            // The curve, or a point where min = max.
            curve: graph.querySelectorAll('path.curve, circle.point').length,
            scale: byId('GraphScale').textContent,
        };
    });
}

/** The texts of x² − 2 (A6 ... A0 zero but A2 = 1, A0 = -2) on [−2, 2], and so on: each row's boxes. */
const ZERO = { EditA6: '0', EditA5: '0', EditA4: '0', EditA3: '0', EditA2: '0', EditA1: '0', EditA0: '0' };
const LOG = '縦軸は符号付き対数目盛';
const TWO_TO_200 = '1606938044258990275541962092341162602522202993782792835301376';
const TWO_TO_400 = '2582249878086908589655919172003011874329705792829223512830659356540647622016841194629645353280137831435903171972747493376';
const LINEAR = '縦軸は線形目盛';
const DOUBLES_DIFFER = '「求める」は倍精度に丸めた係数で計算するので、その実数解はこの一覧と異なります。';

/**
 * name, the boxes' texts, and what is listed and drawn. The roots are the
 * README's (x² − 2x + 1, x² − 2, (x − 0.1)³ as typed, (x − 1)⁶) or exact
 * (whole numbers); the defaults' root bisected in Python fractions to 120
 * bits and rounded (one sign change in the interval).
 * The typed decimals' roots come from their factors ((x − 0.7)², (x − 1.1)², (x − 0.1)³).
 * The points of interest in the names are counted by hand from p′ and p″ (sign changes inside the interval).
 * @type {[string, Record<string, string>, { count: string, roots: string[][], note: string, remarks: string[], name: string, found: number }][]}
 */
const TABLE = [
    ["the window's defaults", {}, { count: '1', roots: [['42505.27550794977', '1', 'ｘ＝42505.27551']], note: '', remarks: [],
        name: `p(ｘ) のグラフ: 10650 ≦ ｘ ≦ 1000000、実数解 1 個、${LOG}`, found: 1 }],
    ['x² − 2x + 1 on [−5, 5]: the touch that 求める cannot find', { ...ZERO, EditA2: '1', EditA1: '-2', EditA0: '1', EditMin: '-5', EditMax: '5' },
        { count: '1', roots: [['1', '2', 'ｘ＝1.00000（２重解）']], note: '', remarks: [], name: `p(ｘ) のグラフ: -5 ≦ ｘ ≦ 5、実数解 1 個、極大・極小・変曲点 1 個、${LINEAR}`, found: 0 }],
    ['x² − 2 on [−2, 2]: both roots', { ...ZERO, EditA2: '1', EditA0: '-2', EditMin: '-2', EditMax: '2' },
        { count: '2', roots: [['-1.4142135623730951', '1', 'ｘ＝-1.41421'], ['1.4142135623730951', '1', 'ｘ＝1.41421']], note: '', remarks: [],
            name: `p(ｘ) のグラフ: -2 ≦ ｘ ≦ 2、実数解 2 個、極大・極小・変曲点 1 個、${LINEAR}`, found: 1 }],
    ['(x − 0.1)³ typed as 1, −0.3, 0.03, −0.001: the decimals\' triple root, not the doubles\' simple one', { ...ZERO, EditA3: '1', EditA2: '-0.3', EditA1: '0.03', EditA0: '-0.001', EditMin: '-1', EditMax: '1' },
        { count: '1', roots: [['0.1', '3', 'ｘ＝0.10000（３重解）']], note: '', remarks: [DOUBLES_DIFFER], name: `p(ｘ) のグラフ: -1 ≦ ｘ ≦ 1、実数解 1 個、極大・極小・変曲点 1 個、${LINEAR}`, found: 1 }],
    ['x² − 1.4x + 0.49 on [0, 1]: the double root at 0.7 that the doubles miss', { ...ZERO, EditA2: '1', EditA1: '-1.4', EditA0: '0.49', EditMin: '0', EditMax: '1' },
        { count: '1', roots: [['0.7', '2', 'ｘ＝0.70000（２重解）']], note: '', remarks: [DOUBLES_DIFFER], name: `p(ｘ) のグラフ: 0 ≦ ｘ ≦ 1、実数解 1 個、極大・極小・変曲点 1 個、${LINEAR}`, found: 0 }],
    ['x² − 2.2x + 1.21 on [0, 3]: one double root where the doubles have two', { ...ZERO, EditA2: '1', EditA1: '-2.2', EditA0: '1.21', EditMin: '0', EditMax: '3' },
        { count: '1', roots: [['1.1', '2', 'ｘ＝1.10000（２重解）']], note: '', remarks: [DOUBLES_DIFFER], name: `p(ｘ) のグラフ: 0 ≦ ｘ ≦ 3、実数解 1 個、極大・極小・変曲点 1 個、${LINEAR}`, found: 0 }],
    ['x − 0.7 on [0.70000000000000001, 0.7]: min above max as typed, though their doubles are one', { ...ZERO, EditA1: '1', EditA0: '-0.7', EditMin: '0.70000000000000001', EditMax: '0.7' },
        { count: '0', roots: [], note: '実数解はありません（下限が上限より大きい範囲です）', remarks: [DOUBLES_DIFFER],
            name: `p(ｘ) のグラフ: 0.7 ≦ ｘ ≦ 0.7、実数解 0 個、${LINEAR}`, found: 1 }],
    ['(x − 1)⁶ expanded: one root of multiplicity 6', { EditA6: '1', EditA5: '-6', EditA4: '15', EditA3: '-20', EditA2: '15', EditA1: '-6', EditA0: '1', EditMin: '-5', EditMax: '5' },
        { count: '1', roots: [['1', '6', 'ｘ＝1.00000（６重解）']], note: '', remarks: [], name: `p(ｘ) のグラフ: -5 ≦ ｘ ≦ 5、実数解 1 個、極大・極小・変曲点 1 個、${LOG}`, found: 0 }],
    ['(x² − 1)(x² − 4) on [−3, 3]: four roots in order', { ...ZERO, EditA4: '1', EditA2: '-5', EditA0: '4', EditMin: '-3', EditMax: '3' },
        { count: '4', roots: [['-2', '1', 'ｘ＝-2.00000'], ['-1', '1', 'ｘ＝-1.00000'], ['1', '1', 'ｘ＝1.00000'], ['2', '1', 'ｘ＝2.00000']], note: '', remarks: [],
            name: `p(ｘ) のグラフ: -3 ≦ ｘ ≦ 3、実数解 4 個、極大・極小・変曲点 5 個、${LINEAR}`, found: 1 }],
    ['x² + 1: no real root', { ...ZERO, EditA2: '1', EditA0: '1', EditMin: '-5', EditMax: '5' },
        { count: '0', roots: [], note: '実数解はありません', remarks: [], name: `p(ｘ) のグラフ: -5 ≦ ｘ ≦ 5、実数解 0 個、極大・極小・変曲点 1 個、${LINEAR}`, found: 0 }],
    ['a root at a bound is inside', { ...ZERO, EditA1: '1', EditA0: '-1', EditMin: '1', EditMax: '1' },
        { count: '1', roots: [['1', '1', 'ｘ＝1.00000']], note: '', remarks: [], name: `p(ｘ) のグラフ: 1 ≦ ｘ ≦ 1、実数解 1 個、${LINEAR}`, found: 1 }],
    ['the zero polynomial: every x', { ...ZERO, EditMin: '0', EditMax: '1' },
        { count: 'all', roots: [], note: 'すべての ｘ が解です', remarks: [], name: `p(ｘ) のグラフ: 0 ≦ ｘ ≦ 1、すべての ｘ が解、${LINEAR}`, found: 1 }],
    ['min above max: no roots and nothing to draw', { ...ZERO, EditA1: '1', EditA0: '-1', EditMin: '3', EditMax: '2' },
        { count: '0', roots: [], note: '実数解はありません（下限が上限より大きい範囲です）', remarks: [],
            name: 'p(ｘ) のグラフ: 下限 3 が上限 2 より大きく、描く範囲がありません', found: 0 }],
    // Beyond the exact limits: a power of ten past ±363, and 200,001 significant digits.
    ['x + 1E-4000 on [−1, 1]: the constant taken as its double, 0', { ...ZERO, EditA1: '1', EditA0: '1E-4000', EditMin: '-1', EditMax: '1' },
        { count: '1', roots: [['0', '1', 'ｘ＝0.00000']], note: '', remarks: ['定数項は正確に扱える範囲を超える数なので、倍精度に丸めて解を求めました。'],
            name: `p(ｘ) のグラフ: -1 ≦ ｘ ≦ 1、実数解 1 個、${LINEAR}`, found: 1 }],
    ['x² − 2 with a 200,001-digit x² coefficient: taken as its double, 1', { ...ZERO, EditA2: `1.${'0'.repeat(199999)}1`, EditA0: '-2', EditMin: '-2', EditMax: '2' },
        { count: '2', roots: [['-1.4142135623730951', '1', 'ｘ＝-1.41421'], ['1.4142135623730951', '1', 'ｘ＝1.41421']], note: '',
            remarks: ['x² の係数は正確に扱える範囲を超える数なので、倍精度に丸めて解を求めました。'],
            name: `p(ｘ) のグラフ: -2 ≦ ｘ ≦ 2、実数解 2 個、極大・極小・変曲点 1 個、${LINEAR}`, found: 1 }],
    // x⁴ (2²⁰⁰ − x)(2²⁰⁰ + x): zero at both ends, beyond the double range between them.
    ['−x⁶ + 2⁴⁰⁰x⁴ on [−2²⁰⁰, 2²⁰⁰]: values beyond the double range drawn at the edge',
        { ...ZERO, EditA6: '-1', EditA4: TWO_TO_400, EditMin: `-${TWO_TO_200}`, EditMax: TWO_TO_200 },
        { count: '3', roots: [['-1.6069380442589903e+60', '1', 'ｘ＝-1.60693804425899028E60'], ['0', '4', 'ｘ＝0.00000（４重解）'],
            ['1.6069380442589903e+60', '1', 'ｘ＝1.60693804425899028E60']], note: '',
            remarks: ['x⁴ の係数、下限、上限は正確に扱える範囲を超える数なので、倍精度に丸めて解を求めました。'],
        name: `p(ｘ) のグラフ: -1.6069380442589903E60 ≦ ｘ ≦ 1.6069380442589903E60、実数解 3 個、極大・極小・変曲点 5 個、${LINEAR}`, found: 1 }],
];

for (const [layout, options] of /** @type {const} */ ([['the window', WIDE], ['the narrow form', NARROW]])) {
    describe(`every real root and the graph, ${layout}`, () => {
        test('a table of equations, one after the other in one page', async () => {
            const { context, page, problems } = await open(options);
            for (const [name, texts, expected] of TABLE) {
                await fill(page, texts);
                const shown = await solve(page);
                assert.deepEqual({ count: shown.count, roots: shown.roots, note: shown.note, remarks: shown.remarks, name: shown.name,
                    found: shown.found }, expected, name);
                const drawn = expected.name.includes('描く範囲がありません') ? 0 : 1;
                assert.equal(shown.curve, drawn, `${name}: the curve`);
                assert.equal(shown.marks, drawn * expected.roots.length, `${name}: a mark for each root`);
                // A shape for each point of interest listed, as many as the name says.
                assert.equal(shown.turns, drawn * Number(shown.turning), `${name}: a shape for each point of interest`);
                assert.equal(Number(shown.turning), Number(/変曲点 (\d+) 個/.exec(expected.name)?.[1] ?? 0), `${name}: the points of interest`);
                // The found root is highlighted exactly when the band shows one.
                assert.equal(expected.found, (await result(page)).startsWith('ｘ＝') ? 1 : 0, `${name}: the band`);
                if (name.startsWith('−x⁶')) assert.match(shown.scale ?? '', /倍精度の範囲を超える値は上下の端に描いています/);
            }
            // No horizontal overflow, whatever was listed and drawn.
            assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth));
            assert.deepEqual(problems, []);
            await context.close();
        });
    });
}

describe('the answers and the window', () => {
    test('an error box leaves the list and the graph as they were, like the result band', async () => {
        const { context, page } = await open(WIDE);
        await solve(page);
        const before = await page.evaluate(() => /** @type {HTMLElement} */ (document.getElementById('Answers')).innerHTML);
        for (const texts of /** @type {Record<string, string>[]} */ ([{ EditA3: 'abc' }, { EditA6: '1', EditMin: '1E60', EditMax: '1E61' }])) {
            await fill(page, texts);
            await page.click('#ButtonJikkou');
            assert.equal(await page.evaluate(() => /** @type {HTMLDialogElement} */ (document.getElementById('ErrorBox')).open), true);
            assert.equal(await page.evaluate(() => /** @type {HTMLElement} */ (document.getElementById('Answers')).innerHTML), before);
            await page.keyboard.press('Enter');
            assert.equal(await page.evaluate(() => /** @type {HTMLElement} */ (document.getElementById('Answers')).innerHTML), before);
        }
        await context.close();
    });

    test("the list waits for its script when 求める comes first, and the band does not", async () => {
        const context = await web.chromium.newContext(WIDE);
        /** @type {() => void} */
        let release = () => {};
        const held = new Promise((resolve) => { release = () => resolve(undefined); });
        await context.route('**/answers.js', async (route) => {
            await held;
            await route.continue();
        });
        const page = await context.newPage();
        await page.goto(web.site.url);
        await waitReady(page);
        // Until its script is there, the page is the window alone, as it starts.
        assert.equal(await page.isHidden('#Answers'), true);
        await page.click('#ButtonJikkou');
        assert.equal(await result(page), 'ｘ＝42505.27551');
        assert.equal(await page.isVisible('#RootsNote'), true);
        assert.equal(await page.textContent('#RootsNote'), '実数解を求めています…');
        release();
        await page.waitForSelector('#Roots[data-count="1"]');
        assert.equal(await page.textContent('#Roots'), 'ｘ＝42505.27551');
        assert.equal(await page.isHidden('#RootsNote'), true);
        await context.close();
    });

    test('the roots are text: selected and copied as shown; the decimal separator is the page\'s', async () => {
        const { context, page } = await open({ ...WIDE, locale: 'de-DE', permissions: ['clipboard-read', 'clipboard-write'] });
        await fill(page, { ...ZERO, EditA2: '1', EditA0: '-2', EditMin: '-2', EditMax: '2' });
        const shown = await solve(page);
        assert.deepEqual(shown.roots, [['-1.4142135623730951', '1', 'ｘ＝-1,41421'], ['1.4142135623730951', '1', 'ｘ＝1,41421']]);
        await page.locator('#Roots').selectText();
        await page.keyboard.press('Control+C');
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'ｘ＝-1,41421\nｘ＝1,41421');
        await context.close();
    });

    test('a link carries the nine texts only: after 求める they give the list and the graph', async () => {
        const { context, page } = await open(WIDE, '#a6=0&a5=0&a4=0&a3=0&a2=1&a1=-2&a0=1&min=-5&max=5');
        assert.equal(await page.evaluate(() => document.getElementById('Roots')?.dataset.count), undefined, 'nothing before 求める');
        const shown = await solve(page);
        assert.deepEqual(shown.roots, [['1', '2', 'ｘ＝1.00000（２重解）']]);
        assert.equal(await page.evaluate(() => new URLSearchParams(window.location.hash.slice(1)).size), 9);
        await context.close();
    });

    test('the window keeps its place when the answers under it make the page scroll', async () => {
        // Scroll bars that take room, as on a desktop: the first list and graph bring one.
        const desktop = await launchBrowser({}, { scrollBars: true });
        for (const width of [1100, 1920]) {
            const context = await desktop.newContext({ viewport: { width, height: 700 } });
            const page = await context.newPage();
            await page.goto(web.site.url);
            await waitReady(page);
            const left = () => page.evaluate(() => /** @type {HTMLElement} */ (document.getElementById('Window')).getBoundingClientRect().left);
            const before = await left();
            await solve(page);
            assert.ok(await page.evaluate(() => document.documentElement.scrollHeight > window.innerHeight), 'the page scrolls');
            assert.equal(await left(), before, `at ${width} px`);
            await context.close();
        }
        await desktop.browser.close();
    });

    test('終了 takes the answers away with the window', async () => {
        const { context, page, problems } = await open(WIDE);
        await solve(page);
        await page.click('#ButtonClose');
        assert.equal(await page.isHidden('#Answers'), true);
        // Hidden, the graph is not drawn again (at no size).
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
        assert.deepEqual(problems, []);
        await context.close();
    });
});

/**
 * The plot's extent on the page (CSS px) and the graph's interval: where a
 * drag starts and ends.
 * @param {import('playwright-core').Page} page
 */
async function plotOf(page) {
    await page.locator('#Graph').scrollIntoViewIfNeeded();
    return page.evaluate(() => {
        const plot = /** @type {SVGRectElement} */ (document.querySelector('#Graph rect.plot')).getBoundingClientRect();
        return { left: plot.left, right: plot.right, top: plot.top, bottom: plot.bottom, y: plot.top + plot.height / 2 };
    });
}

/**
 * Whether `text` reads inside what the pixel at plot x `at` covers of [min,
 * max] (the points lo(1 - t) + hi t at the pixel's edges), and its
 * significant digits no more than that width asks for.
 * @param {string} text @param {number} at @param {{ left: number, right: number }} plot @param {number} min @param {number} max
 */
function readsInsidePixel(text, at, plot, min, max) {
    const width = plot.right - plot.left;
    const point = (/** @type {number} */ t) => min * (1 - t) + max * t;
    const lo = point(Math.max((at - 0.5) / width, 0));
    const hi = point(Math.min((at + 0.5) / width, 1));
    const v = Number(text);
    const digits = text.replace(/^-/, '').replace(/E.*$/, '').replace('.', '').replace(/^0+|0+$/g, '').length;
    const allowed = Math.ceil(Math.log10(Math.max(Math.abs(lo), Math.abs(hi)) / (hi - lo))) + 1;
    return v >= lo - (hi - lo) * 1e-9 && v <= hi + (hi - lo) * 1e-9 && digits <= allowed;
}

describe('choosing the interval on the graph', () => {
    test('a mouse drag types its ends into EditMin and EditMax, as if typed; 求める then solves them', async () => {
        const { context, page, problems } = await open(WIDE);
        await solve(page);
        const band = await result(page);
        const plot = await plotOf(page);
        /** @type {string[]} */
        const typed = [];
        await page.evaluate(() => {
            for (const id of ['EditMin', 'EditMax']) {
                document.getElementById(id)?.addEventListener('input', (e) => /** @type {any} */ (window).typed?.push(id) ?? ((/** @type {any} */ (window).typed = [id])));
            }
        });
        // From beyond the left end to beyond the right: the bounds themselves.
        await page.mouse.move(plot.left - 30, plot.y);
        await page.mouse.down();
        await page.mouse.move(plot.right + 30, plot.y + 20, { steps: 8 });
        await page.mouse.up();
        assert.deepEqual([await page.inputValue('#EditMin'), await page.inputValue('#EditMax')], ['10650', '1000000']);
        // From a quarter to a half of the plot, right to left: the shortest texts inside each end's pixel.
        const width = plot.right - plot.left;
        const [a, b] = [Math.round(width / 2), Math.round(width / 4)];
        await page.mouse.move(plot.left + a, plot.y);
        await page.mouse.down();
        await page.mouse.move(plot.left + b, plot.y - 15, { steps: 8 });
        await page.mouse.up();
        const min = await page.inputValue('#EditMin');
        const max = await page.inputValue('#EditMax');
        assert.ok(readsInsidePixel(min, b, plot, 10650, 1e6), `EditMin ${min} at plot x ${b}`);
        assert.ok(readsInsidePixel(max, a, plot, 10650, 1e6), `EditMax ${max} at plot x ${a}`);
        typed.push(...await page.evaluate(() => /** @type {any} */ (window).typed ?? []));
        assert.ok(typed.includes('EditMin') && typed.includes('EditMax'), 'input events');
        // Nothing was solved: the band and the list are the defaults'.
        assert.equal(await result(page), band);
        assert.equal(await page.evaluate(() => document.getElementById('Roots')?.dataset.count), '1');
        // A click without a drag changes nothing.
        await page.mouse.click(plot.left + 10, plot.y);
        assert.deepEqual([await page.inputValue('#EditMin'), await page.inputValue('#EditMax')], [min, max]);
        // 求める solves the dragged interval: no root of the defaults lies there.
        const shown = await solve(page);
        assert.equal(shown.count, '0');
        assert.equal(shown.name, `p(ｘ) のグラフ: ${min} ≦ ｘ ≦ ${max}、実数解 0 個、縦軸は線形目盛`);
        assert.equal(await result(page), '見つかりませんでした');
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('a finger drags the same way, and the page neither scrolls nor zooms meanwhile', async () => {
        const { context, page } = await open(NARROW);
        await fill(page, { ...ZERO, EditA2: '1', EditA0: '-2', EditMin: '-2', EditMax: '2' });
        await page.locator('#ButtonJikkou').scrollIntoViewIfNeeded();
        await page.tap('#ButtonJikkou');
        await page.waitForSelector('#Roots[data-count="2"]');
        const plot = await plotOf(page);
        const cdp = await context.newCDPSession(page);
        const touch = (/** @type {'touchStart' | 'touchMove' | 'touchEnd'} */ type, /** @type {number} */ x, /** @type {number} */ y) =>
            cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
        const view = () => page.evaluate(() => [window.scrollX, window.scrollY, /** @type {VisualViewport} */ (window.visualViewport).scale]);
        const before = await view();
        const width = plot.right - plot.left;
        // Sideways first, then drifting down and up as a thumb does.
        await touch('touchStart', plot.left + width * 0.1, plot.y);
        for (let i = 1; i <= 12; ++i) {
            await touch('touchMove', plot.left + width * (0.1 + 0.05 * i), plot.y + (i < 6 ? 4 * i : 4 * (12 - i)));
            assert.deepEqual(await view(), before, `step ${i}: no scroll, no zoom`);
        }
        await touch('touchEnd', 0, 0);
        assert.deepEqual(await view(), before);
        const [min, max] = [await page.inputValue('#EditMin'), await page.inputValue('#EditMax')];
        assert.ok(readsInsidePixel(min, width * 0.1, plot, -2, 2), `EditMin ${min}`);
        assert.ok(readsInsidePixel(max, width * 0.7, plot, -2, 2), `EditMax ${max}`);
        // A tap on the graph is no drag.
        await page.tap('#Graph');
        assert.deepEqual([await page.inputValue('#EditMin'), await page.inputValue('#EditMax')], [min, max]);
        await context.close();
    });
});

describe('for every person', () => {
    for (const [layout, options] of /** @type {const} */ ([['the window', WIDE], ['the narrow form', NARROW]])) {
        test(`${layout}: a region with a heading, the roots and the points of interest as lists, the graph an application named by its summary, the tone a toggle; the band's and the point's live regions`, async () => {
            const { context, page } = await open(options);
            await fill(page, { ...ZERO, EditA2: '1', EditA0: '-2', EditMin: '-2', EditMax: '2' });
            await solve(page);
            const tree = await axTree(page);
            const region = tree.visible.find((n) => n.role.value === 'region' && n.name?.value === '範囲にある実数解');
            assert.ok(region, 'a region named by its heading');
            const inside = tree.shown(region).filter((n) => !['StaticText', 'InlineTextBox', 'generic', 'paragraph', 'figure', 'Figcaption']
                .includes(n.role.value)).map((n) => `${n.role.value} ${n.name?.value ?? ''}`.trim());
            assert.deepEqual(inside, ['heading 範囲にある実数解', 'list', 'listitem', 'listitem', 'heading 極大・極小・変曲点', 'list 極大・極小・変曲点',
                'listitem', 'button 音', 'application p(ｘ) のグラフ: -2 ≦ ｘ ≦ 2、実数解 2 個、極大・極小・変曲点 1 個、縦軸は線形目盛']);
            const items = tree.shown(region).filter((n) => n.role.value === 'listitem');
            assert.deepEqual(items.map((n) => tree.shown(n).filter((c) => c.role.value === 'StaticText').map((c) => c.name.value).join('')),
                ['ｘ＝-1.41421', 'ｘ＝1.41421', '極小　ｘ＝0.00000　p(ｘ)＝-2.00000']);
            // The graph takes the focus, says how its keys go, and its parts are no separate nodes.
            const graph = tree.visible.find((n) => n.role.value === 'application');
            assert.equal(tree.prop(graph, 'focusable'), true);
            assert.equal(graph.description?.value, await page.textContent('#GraphKeys'));
            assert.match(graph.description?.value, /PageUp と PageDown で前後の実数解・極大・極小・変曲点へ移ります/);
            assert.deepEqual(tree.shown(graph).filter((n) => n.role.value !== 'generic'), []);
            const tone = tree.visible.find((n) => n.role.value === 'button' && n.name?.value === '音');
            assert.equal(tree.prop(tone, 'pressed'), 'false');
            assert.equal(tone.description?.value, await page.textContent('#GraphToneHelp'));
            // The result band speaks each answer; the graph's own region its point once it rests, nothing before.
            /** @param {Awaited<ReturnType<typeof axTree>>} t */
            const liveRegions = (t) => {
                const live = t.visible.filter((n) => t.prop(n, 'live') === 'polite' || t.prop(n, 'live') === 'assertive');
                return live.filter((n) => !live.some((m) => m !== n && t.shown(m).includes(n)))
                    .map((n) => ({ live: t.prop(n, 'live'), atomic: t.prop(n, 'atomic'),
                        text: t.shown(n).filter((c) => c.role.value === 'StaticText').map((c) => c.name.value) }));
            };
            assert.deepEqual(liveRegions(tree), [{ live: 'polite', atomic: true, text: [await result(page)] }, { live: 'polite', atomic: true, text: [] }]);
            await page.focus('#Graph');
            await page.keyboard.press('End');
            await page.waitForFunction(() => document.getElementById('GraphSpoken')?.textContent !== '');
            assert.deepEqual(liveRegions(await axTree(page)),
                [{ live: 'polite', atomic: true, text: [await result(page)] }, { live: 'polite', atomic: true, text: ['ｘ＝2.00000、p(ｘ)＝2.00000'] }]);
            await context.close();
        });
    }
});
