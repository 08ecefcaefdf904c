// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The speed goals, measured side by side on localhost: start-up against a
// blank page that loads the same font (and against the site as it was, when
// POLYROOT_BASELINE_SITE names that one's folder), a solve in the page against
// the native build of the same portable engine, a click on 求める to the
// roots and the graph painted, and the exact roots in WebAssembly against the
// native build on the same generated requests, and a move of the graph's
// point (a key, a mouse) to its paint on a phone with the processor slowed
// four times. A benchmark, run by hand
// (docs/performance.md), not part of the test command: timings on a shared
// machine say how fast, they do not decide whether the code is right.
//   node --test tests/perf.bench.js
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { result, siteAndChromium, SOURCE_ROOT, SITE } from './browser.js';
import { serveSite } from './server.js';

const ROUNDS = Number(process.env.PERF_ROUNDS ?? 21);
const NATIVE = process.env.POLYROOT_NATIVE_ENGINE_TABLE ?? path.join(SOURCE_ROOT, 'build/ci/web/engine_table');
const DEFAULTS_REQUEST = '-1.8875E20\t-2.9263E14\t-1.1342E8\t2.58E6\t1\t0\t0\t10650\t1000000\n';
const BASELINE = process.env.POLYROOT_BASELINE_SITE;
// The roots' engine natively and under node, on the exact roots' generated
// requests (tests/support/roots_requests.h; roots_bench's roots_requests/generated draws the same).
const NATIVE_ROOTS = process.env.POLYROOT_NATIVE_ROOTS_ENGINE_TABLE ?? path.join(SOURCE_ROOT, 'build/ci/web/roots_engine_table');
const WASM_ROOTS = path.join(path.dirname(SITE), 'web/roots_engine_table_node.js');
const ROOTS_REQUESTS = ['1000', '0x5eed0003', '7'];
const ROOTS_PAIRS = 5;

// The same font file, the same way, and a mark once it is drawn: the floor any page with this font pays.
const BLANK = fs.readFileSync(new URL('./blank.html', import.meta.url), 'utf8');

// The page's engine module with the loader and the module the site bundles,
// served as modules beside the site for a page that solves without a button
// in front.
const PAGE_SOURCES = new URL('../page/', import.meta.url);
const ENGINE_BUILD = path.join(path.dirname(SITE), 'web/engine');
const ROOTS_BUILD = path.join(path.dirname(SITE), 'web/roots');
const BENCH = {
    '/__solve.html': fs.readFileSync(new URL('./solve-bench.html', import.meta.url), 'utf8'),
    '/__roots.html': { body: fs.readFileSync(new URL('./roots-bench.html', import.meta.url), 'utf8'),
        headers: { 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' } },
    '/__bench/roots.js': fs.readFileSync(new URL('roots.js', PAGE_SOURCES), 'utf8'),
    '/__bench/polyroot-roots-engine.js': fs.readFileSync(path.join(ROOTS_BUILD, 'polyroot-roots-engine.js'), 'utf8'),
    '/__bench/polyroot-roots-wasm.js':
        `export default '${fs.readFileSync(path.join(ROOTS_BUILD, 'polyroot-roots-engine.wasm')).toString('base64')}';\n`,
    '/__bench/engine.js': fs.readFileSync(new URL('engine.js', PAGE_SOURCES), 'utf8'),
    '/__bench/rules.js': fs.readFileSync(new URL('rules.js', PAGE_SOURCES), 'utf8'),
    '/__bench/polyroot-engine.js': fs.readFileSync(path.join(ENGINE_BUILD, 'polyroot-engine.js'), 'utf8'),
    '/__bench/polyroot-engine-wasm.js':
        `export default '${fs.readFileSync(path.join(ENGINE_BUILD, 'polyroot-engine.wasm')).toString('base64')}';\n`,
};

/** @param {number[]} v */
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// Native and page solves alternate this many times, each side the fastest of
// 31 rounds; the ratio is the median of the pairs' ratios, so that a shift in
// the machine's speed between the two sides does not become the ratio.
const SOLVE_PAIRS = 5;

/** @typedef {{ work: number[], latency: number[] }} Moves */
/** @type {{ windowTimes: number[], windowShownTimes: number[], windowReadyTimes: number[], blankTimes: number[], baselineTimes: number[], engineNs: number, clickNs: number, dispatchNs: number, nativeNs: number, solveRatio: number, paintedMs: number[], rootsNativeUs: number[], rootsWasmUs: number[], rootsRatio: number, rootsPageUs: number[], rootsPageRatio: number, keyMove: Moves, pointerMove: Moves, idleKey: Moves }} */
const measured = { windowTimes: [], windowShownTimes: [], windowReadyTimes: [], blankTimes: [], baselineTimes: [], engineNs: NaN, clickNs: NaN, dispatchNs: NaN, nativeNs: NaN, solveRatio: NaN,
    paintedMs: [], rootsNativeUs: [], rootsWasmUs: [], rootsRatio: NaN, rootsPageUs: [], rootsPageRatio: NaN,
    keyMove: { work: [], latency: [] }, pointerMove: { work: [], latency: [] }, idleKey: { work: [], latency: [] } };
/** The processor slowed this many times for the graph's point (a phone's). */
const PHONE_SLOWDOWN = 4;
/** Moves of the point timed, each way. */
const MOVES = Number(process.env.PERF_MOVES ?? 61);

/** A roots' engine table's --time: the median of each request's fastest time, in microseconds. @param {string[]} command */
function timeRoots(command) {
    const out = execFileSync(command[0], [...command.slice(1), '--time', ...ROOTS_REQUESTS], { encoding: 'utf8' });
    return { median: Number(/median ([0-9.]+)/.exec(out)?.[1]) };
}

/** The native portable engine's defaults, fastest of 31 rounds of 2,000, in ns. */
const timeNative = () => Number(execFileSync(NATIVE, ['--time', '2000'], { input: DEFAULTS_REQUEST, encoding: 'utf8' }).trim());

// The site with a blank page and the solve page beside it, for the comparisons.
const web = siteAndChromium({ '/__blank.html': BLANK, ...BENCH });

/**
 * The nanoseconds of one call of the page's `window.benchWork`, warmed up, in
 * the fastest of 31 rounds, as for the native engine: the round least
 * disturbed by other work on a shared machine. A round is 2,000 calls, long
 * enough for the browser's coarse clock (0.1 ms steps).
 * @param {import('playwright-core').Page} page
 */
function timeBenchWork(page) {
    return page.evaluate(() => {
        const work = /** @type {() => void} */ (/** @type {any} */ (window).benchWork);
        for (let i = 0; i < 2000; ++i) work();
        let fastest = Infinity;
        for (let r = 0; r < 31; ++r) {
            const n = 2000;
            const start = performance.now();
            for (let i = 0; i < n; ++i) work();
            fastest = Math.min(fastest, ((performance.now() - start) * 1e6) / n);
        }
        return fastest;
    });
}

before(async () => {
    await web.ready;
    const { site, chromium } = web;
    // The window counts from when it is both shown (its first contentful
    // paint) and answering clicks (its ready mark; it is drawn from the first
    // paint but takes no input before), the blank page from the paint of its
    // text in the font: both to a paint, the browser's own measure.
    /** @param {string} url @param {string} mark */
    const timeTo = async (url, mark) => {
        const context = await chromium.newContext();
        const page = await context.newPage();
        await page.goto(url);
        await page.waitForFunction((m) => performance.getEntriesByName(m).length > 0
            && performance.getEntriesByName('first-contentful-paint').length > 0, mark, { timeout: 20000 });
        const [ready, shown] = await page.evaluate((m) => [performance.getEntriesByName(m)[0].startTime,
            performance.getEntriesByName('first-contentful-paint')[0].startTime], mark);
        return { context, page, ready, shown };
    };
    const baseline = BASELINE ? await serveSite(path.resolve(BASELINE)) : null;
    // Side by side, alternating, each in a fresh context (nothing cached).
    for (let i = 0; i < ROUNDS; ++i) {
        if (baseline) {
            const w = await timeTo(baseline.url, 'polyroot-ready');
            measured.baselineTimes.push(Math.max(w.shown, w.ready));
            await w.context.close();
        }
        const w = await timeTo(site.url, 'polyroot-ready');
        // It answers a click.
        await w.page.click('#ButtonJikkou');
        assert.equal(await result(w.page), 'ｘ＝42505.27551');
        measured.windowTimes.push(Math.max(w.shown, w.ready));
        measured.windowShownTimes.push(w.shown);
        measured.windowReadyTimes.push(w.ready);
        await w.context.close();
        const b = await timeTo(`${site.url}__blank.html`, 'blank-ready');
        measured.blankTimes.push(b.shown);
        await b.context.close();
    }
    await baseline?.close();

    // A click on 求める (real input through the browser) to the roots and the
    // graph painted: from the click event's time stamp to a task after the
    // next frame, the default equation, once the answers' script is there.
    {
        const context = await chromium.newContext({ viewport: { width: 1100, height: 1000 } });
        const page = await context.newPage();
        await page.goto(site.url);
        await page.waitForFunction(() => performance.getEntriesByName('polyroot-answers-ready').length > 0, undefined, { timeout: 20000 });
        await page.evaluate(() => {
            const w = /** @type {any} */ (window);
            w.painted = [];
            document.addEventListener('click', (e) => {
                if (e.target !== document.getElementById('ButtonJikkou')) return;
                // After the button's own handler (a listener on the button runs first).
                requestAnimationFrame(() => setTimeout(() => w.painted.push(performance.now() - e.timeStamp), 0));
            });
        });
        const button = /** @type {{ x: number, y: number, width: number, height: number }} */ (await page.locator('#ButtonJikkou').boundingBox());
        for (let i = 0; i < ROUNDS; ++i) {
            await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
            await page.waitForFunction((n) => /** @type {any} */ (window).painted.length === n, i + 1);
            await page.waitForTimeout(50);
        }
        assert.equal(await page.evaluate(() => document.getElementById('Roots')?.textContent), 'ｘ＝42505.27551');
        measured.paintedMs = await page.evaluate(() => /** @type {any} */ (window).painted);
        await context.close();
    }

    // A move of the graph's point to its paint: real keys on the focused graph
    // and a real mouse over it (through the browser's input), x³ − 3x on
    // [−2, 2], on a phone's viewport with the processor slowed (CDP), every
    // move counted. Two figures each: its work on the main thread (the
    // event's handlers, from the first listener of all to one after the
    // page's, and the frame that paints it, from its requestAnimationFrame to
    // a task after it), which must fit in a frame, and the latency from the
    // event's time stamp to that task, which adds the wait for the frame;
    // the same latency for a key on an element that does nothing is the
    // browser's own floor here.
    {
        const context = await chromium.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
        const page = await context.newPage();
        await page.goto(`${site.url}#a6=0&a5=0&a4=0&a3=1&a2=0&a1=-3&a0=0&min=-2&max=2`);
        await page.waitForFunction(() => performance.getEntriesByName('polyroot-answers-ready').length > 0, undefined, { timeout: 20000 });
        await page.click('#ButtonJikkou');
        await page.waitForSelector('#Roots[data-count="3"]');
        await page.locator('#Graph').scrollIntoViewIfNeeded();
        const cdp = await context.newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: PHONE_SLOWDOWN });
        await page.evaluate(() => {
            const w = /** @type {any} */ (window);
            w.moved = { key: [], pointer: [], idle: [] };
            const idle = Object.assign(document.createElement('div'), { id: 'Idle', tabIndex: 0, textContent: '-' });
            document.body.append(idle);
            let start = 0;
            for (const [type, target, list] of /** @type {const} */ ([['keydown', 'Graph', 'key'], ['pointermove', 'Graph', 'pointer'], ['keydown', 'Idle', 'idle']])) {
                window.addEventListener(type, () => { start = performance.now(); }, true);
                // After the page's own listeners (added before this one).
                /** @type {Element} */ (document.getElementById(target)).addEventListener(type, (e) => {
                    const handled = performance.now();
                    requestAnimationFrame(() => {
                        const frame = performance.now();
                        setTimeout(() => {
                            const painted = performance.now();
                            w.moved[list].push({ work: handled - start + (painted - frame), latency: painted - e.timeStamp });
                        }, 0);
                    });
                });
            }
        });
        /** @param {'key' | 'pointer' | 'idle'} list @param {(i: number) => Promise<void>} move */
        const time = async (list, move) => {
            for (let i = 0; i < MOVES; ++i) {
                await move(i);
                await page.waitForFunction(([l, n]) => /** @type {any} */ (window).moved[l].length === n, /** @type {const} */ ([list, i + 1]));
                await page.waitForTimeout(30);
            }
        };
        await page.focus('#Graph');
        await time('key', (i) => page.keyboard.press(Math.floor(i / 10) % 2 ? 'ArrowLeft' : 'ArrowRight'));
        const plot = /** @type {{ x: number, y: number, width: number, height: number }} */ (await page.locator('#Graph rect.plot').boundingBox());
        await time('pointer', (i) => page.mouse.move(plot.x + ((i * 37) % Math.floor(plot.width)), plot.y + plot.height / 2));
        assert.match(await page.textContent('#GraphPoint') ?? '', /^ｘ＝.*p\(ｘ\)＝/);
        await page.focus('#Idle');
        await time('idle', () => page.keyboard.press('ArrowRight'));
        const moved = await page.evaluate(() => /** @type {any} */ (window).moved);
        for (const [list, into] of /** @type {const} */ ([['key', measured.keyMove], ['pointer', measured.pointerMove], ['idle', measured.idleKey]])) {
            into.work = moved[list].map((/** @type {any} */ m) => m.work);
            into.latency = moved[list].map((/** @type {any} */ m) => m.latency);
        }
        await context.close();
    }

    // The exact roots: native, WebAssembly under node and in the page
    // alternating, each the median of the requests' fastest times, each ratio
    // the median of its pairs'.
    if (fs.existsSync(NATIVE_ROOTS) && fs.existsSync(WASM_ROOTS)) {
        const bits = execFileSync(NATIVE_ROOTS, ['--generate', ROOTS_REQUESTS[0], ROOTS_REQUESTS[1]], { encoding: 'utf8' })
            .trim().split('\n').flatMap((line) => line.split(' | ')[0].trim().split(' '));
        const rootsContext = await chromium.newContext();
        const rootsPage = await rootsContext.newPage();
        await rootsPage.goto(`${site.url}__roots.html`);
        await rootsPage.waitForFunction(() => performance.getEntriesByName('bench-ready').length > 0);
        const ratios = [];
        const pageRatios = [];
        for (let i = 0; i < ROOTS_PAIRS; ++i) {
            const native = timeRoots([NATIVE_ROOTS]);
            const wasm = timeRoots(['node', '--no-experimental-fetch', WASM_ROOTS]);
            const page = await rootsPage.evaluate(([b, r]) => /** @type {any} */ (window).timeRoots(b, r), /** @type {const} */ ([bits, Number(ROOTS_REQUESTS[2])]));
            assert.equal(page.isolated, true, 'the roots\' bench page has the fine clock');
            measured.rootsNativeUs.push(native.median);
            measured.rootsWasmUs.push(wasm.median);
            measured.rootsPageUs.push(page.median);
            ratios.push(wasm.median / native.median);
            pageRatios.push(page.median / native.median);
        }
        measured.rootsRatio = median(ratios);
        measured.rootsPageRatio = median(pageRatios);
        await rootsContext.close();
    }

    // The defaults (38 bisection steps, no sampling), three ways. First the page's
    // engine module as the button's handler calls it.
    const bench = await chromium.newContext();
    const benchPage = await bench.newPage();
    await benchPage.goto(`${site.url}__solve.html`);
    await benchPage.waitForFunction(() => performance.getEntriesByName('bench-ready').length > 0);
    assert.equal(await benchPage.evaluate(() => /** @type {any} */ (window).benchAnswer), 'ｘ＝42505.27551');
    if (fs.existsSync(NATIVE)) {
        const pageNs = [];
        const nativeNs = [];
        const ratios = [];
        for (let i = 0; i < SOLVE_PAIRS; ++i) {
            nativeNs.push(timeNative());
            pageNs.push(await timeBenchWork(benchPage));
            ratios.push(pageNs[i] / nativeNs[i]);
        }
        measured.engineNs = median(pageNs);
        measured.nativeNs = median(nativeNs);
        measured.solveRatio = median(ratios);
    } else {
        measured.engineNs = await timeBenchWork(benchPage);
    }
    await bench.close();

    // Then a click on 求める, and a click on an empty button of the same window:
    // what the browser's dispatch of a click costs before any page code runs.
    const context = await chromium.newContext();
    const page = await context.newPage();
    await page.goto(site.url);
    await page.waitForFunction(() => performance.getEntriesByName('polyroot-ready').length > 0);
    await page.evaluate(() => {
        const button = /** @type {HTMLButtonElement} */ (document.getElementById('ButtonJikkou'));
        /** @type {any} */ (window).benchWork = () => button.click();
    });
    measured.clickNs = await timeBenchWork(page);
    assert.equal(await result(page), 'ｘ＝42505.27551');
    await page.evaluate(() => {
        const empty = document.createElement('button');
        empty.addEventListener('click', () => {});
        /** @type {HTMLElement} */ (document.getElementById('FormMain')).append(empty);
        /** @type {any} */ (window).benchWork = () => empty.click();
    });
    measured.dispatchNs = await timeBenchWork(page);
    await context.close();
});

after(() => {
    const { windowTimes, windowShownTimes, windowReadyTimes, blankTimes, baselineTimes, engineNs, clickNs, dispatchNs, nativeNs, solveRatio,
        paintedMs, rootsNativeUs, rootsWasmUs, rootsRatio, rootsPageUs, rootsPageRatio, keyMove, pointerMove, idleKey } = measured;
    const ratio = (/** @type {number} */ ns) => (ns / nativeNs).toFixed(2);
    const lines = [
        `start-up to a window that is shown and answers a click: median ${median(windowTimes).toFixed(1)} ms over ${ROUNDS} (${windowTimes.map((t) => t.toFixed(0)).join(' ')})`,
        `  (first shown at a median ${median(windowShownTimes).toFixed(1)} ms, answering from ${median(windowReadyTimes).toFixed(1)} ms)`,
        `blank page with the same font, its text first shown: median ${median(blankTimes).toFixed(1)} ms (${blankTimes.map((t) => t.toFixed(0)).join(' ')})`,
        `start-up ratio ${(median(windowTimes) / median(blankTimes)).toFixed(2)} (goal <= 1.5)`,
        Number.isNaN(nativeNs) ? `native portable solve: ${NATIVE} not built`
            : `native portable solve (${path.relative(SOURCE_ROOT, NATIVE)}, defaults, fastest of 31 rounds of 2000, median of ${SOLVE_PAIRS}): ${nativeNs.toFixed(0)} ns`,
        `solve in the page, the page's engine module (same rounds, alternating with the native): ${engineNs.toFixed(0)} ns, ratio ${solveRatio.toFixed(2)} (median of the pairs' ratios; goal <= 2)`,
        `a click on the solve button, answered: ${clickNs.toFixed(0)} ns, ratio ${ratio(clickNs)}`,
        `a click on an empty button of the window: ${dispatchNs.toFixed(0)} ns, ratio ${ratio(dispatchNs)}`,
        baselineTimes.length ? `the site before (${BASELINE}), shown and answering: median ${median(baselineTimes).toFixed(1)} ms ` +
            `(${baselineTimes.map((t) => t.toFixed(0)).join(' ')}); now / before ${(median(windowTimes) / median(baselineTimes)).toFixed(2)}` : 'no baseline site',
        `a click on 求める to the roots and the graph painted (defaults, ${paintedMs.length} clicks): median ${median(paintedMs).toFixed(1)} ms ` +
            `(${paintedMs.map((t) => t.toFixed(0)).join(' ')}; goal <= 50)`,
        `a move of the graph's point to its paint, phone viewport, processor ${PHONE_SLOWDOWN}× slower (${MOVES} moves each), medians: ` +
            `by key, work ${median(keyMove.work).toFixed(1)} ms, latency ${median(keyMove.latency).toFixed(1)} ms; ` +
            `by mouse, work ${median(pointerMove.work).toFixed(1)} ms, latency ${median(pointerMove.latency).toFixed(1)} ms (work goal <= 16); ` +
            `a key on an element that does nothing, latency ${median(idleKey.latency).toFixed(1)} ms`,
        `  key work ${keyMove.work.map((t) => t.toFixed(0)).join(' ')}; mouse work ${pointerMove.work.map((t) => t.toFixed(0)).join(' ')}`,
        Number.isNaN(rootsRatio) ? 'the roots\' engine tables are not built'
            : `exact roots, median per request of ${ROOTS_REQUESTS[0]} generated requests (seed ${ROOTS_REQUESTS[1]}, fastest of ${ROOTS_REQUESTS[2]}): ` +
              `native ${rootsNativeUs.map((t) => t.toFixed(1)).join(' ')} µs; in the page ${rootsPageUs.map((t) => t.toFixed(1)).join(' ')} µs, ` +
              `ratio ${rootsPageRatio.toFixed(2)}; WebAssembly under node ${rootsWasmUs.map((t) => t.toFixed(1)).join(' ')} µs, ` +
              `ratio ${rootsRatio.toFixed(2)} (medians of the pairs' ratios; goal <= 2)`,
    ];
    for (const l of lines) console.log(l);
    fs.writeFileSync(path.join(path.dirname(SITE), 'perf.txt'), lines.join('\n') + '\n');
});

// Not met on the development machine (docs/performance.md): it runs as a
// to-do test, reported with its figures, until it is.
test('start-up within 1.5 times a blank page that loads the same font', { todo: 'not met yet, see docs/performance.md' }, () => {
    const ratio = median(measured.windowTimes) / median(measured.blankTimes);
    assert.ok(ratio <= 1.5, `start-up ratio ${ratio.toFixed(2)}`);
});

test('a solve in the page within 2 times the native portable solve', (t) => {
    if (Number.isNaN(measured.nativeNs)) {
        t.skip('the native engine table is not built');
        return;
    }
    const ratio = measured.solveRatio;
    assert.ok(ratio <= 2, `solve ratio ${ratio.toFixed(2)}: ${measured.engineNs.toFixed(0)} ns against ${measured.nativeNs.toFixed(0)} ns`);
});

// The browser's dispatch of one click alone costs about what a native solve
// does, so a click cannot be answered within twice a native solve.
test('a click on the solve button answered within 2 times the native portable solve', { todo: 'the click dispatch alone is about 1.2 times a native solve, see docs/performance.md' }, (t) => {
    if (Number.isNaN(measured.nativeNs)) {
        t.skip('the native engine table is not built');
        return;
    }
    const ratio = measured.clickNs / measured.nativeNs;
    assert.ok(ratio <= 2, `click ratio ${ratio.toFixed(2)}, of which the dispatch ${(measured.dispatchNs / measured.nativeNs).toFixed(2)}`);
});

test('the site starts no slower than before the roots and the graph', (t) => {
    if (!measured.baselineTimes.length) {
        t.skip('POLYROOT_BASELINE_SITE not given');
        return;
    }
    // Within the run-to-run noise of one run on this machine (5 %).
    const ratio = median(measured.windowTimes) / median(measured.baselineTimes);
    assert.ok(ratio <= 1.05, `now / before ${ratio.toFixed(2)}`);
});

test('a click on 求める to the roots and the graph painted within 50 ms (median)', () => {
    const m = median(measured.paintedMs);
    assert.ok(m <= 50, `median ${m.toFixed(1)} ms`);
});

test('a move of the graph\'s point painted within one frame on a phone with the processor slowed 4 times (median work)', () => {
    for (const [how, moves] of /** @type {const} */ ([['key', measured.keyMove], ['mouse', measured.pointerMove]])) {
        assert.ok(median(moves.work) <= 16, `by ${how}: median ${median(moves.work).toFixed(1)} ms`);
    }
});

test('the exact roots in the page within 2 times native on the same requests', (t) => {
    if (Number.isNaN(measured.rootsPageRatio)) {
        t.skip('the roots\' engine tables are not built');
        return;
    }
    assert.ok(measured.rootsPageRatio <= 2, `median request: ratio ${measured.rootsPageRatio.toFixed(2)}`);
});

// The same module under node 20 (an older V8 than the browser's): at the goal's edge.
test('the exact roots under node within 2 times native, per request', { todo: 'about 2.0 under node 20, see docs/performance.md' }, (t) => {
    if (Number.isNaN(measured.rootsRatio)) {
        t.skip('the roots\' engine tables are not built');
        return;
    }
    assert.ok(measured.rootsRatio <= 2, `median request: ratio ${measured.rootsRatio.toFixed(2)}`);
});
