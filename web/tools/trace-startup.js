// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// Where the page's start-up goes: loads the built site (and, for comparison,
// the blank page that loads the same font) in fresh headless Chromium
// contexts under Chromium's trace, and prints for each run the resource
// timings of every file and the main thread's work up to the ready mark,
// summed by kind, then the medians over the runs.
//
//   node tools/trace-startup.js [runs] [site folder ...]   (default: POLYROOT_SITE as for the tests)
//
// Besides the wall-clock times it sums the main thread's CPU time up to the
// mark (the trace's thread durations), which a loaded machine stretches far
// less than the wall clock.
import fs from 'node:fs';
import path from 'node:path';

import { launchBrowser, OUTPUT, SITE } from '../tests/browser.js';
import { serveSite } from '../tests/server.js';

const RUNS = Number(process.argv[2] ?? 5);
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8', 'v8.wasm', 'blink.user_timing',
    'loading', 'blink', 'disabled-by-default-v8.compile'];

/** The main thread's events, by the name the trace gives them, grouped into what a reader asks about. */
const KINDS = /** @type {Record<string, string>} */ ({
    ParseHTML: 'parse HTML',
    ParseAuthorStyleSheet: 'parse style sheet',
    EvaluateScript: 'script: evaluate (incl. compile)',
    'v8.compile': 'script: compile',
    'v8.compileModule': 'script: compile',
    'v8.evaluateModule': 'script: evaluate module',
    'v8.run': 'script: run',
    FunctionCall: 'script: callbacks',
    RunMicrotasks: 'script: microtasks',
    UpdateLayoutTree: 'style recalc',
    Layout: 'layout',
    PrePaint: 'pre-paint',
    Paint: 'paint',
    Layerize: 'layerize',
    UpdateLayer: 'paint',
    'wasm.CompileLazy': 'wasm: lazy compile',
    'wasm.SyncInstantiate': 'wasm: instantiate',
    'v8.wasm.streamFromResponseCallback': 'wasm: streaming start',
    'v8.wasm.compiledModule': 'wasm: compiled',
});

/** @param {number[]} v */
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

/**
 * @param {import('playwright-core').Browser} browser
 * @param {() => Promise<import('playwright-core').BrowserContext>} newContext
 * @param {string} url @param {string} mark
 */
async function traceOnce(browser, newContext, url, mark) {
    const context = await newContext();
    const page = await context.newPage();
    const file = path.join(OUTPUT, 'startup-trace.json');
    await browser.startTracing(page, { path: file, categories: CATEGORIES });
    await page.goto(url);
    await page.waitForFunction((m) => performance.getEntriesByName(m).length > 0, mark, { timeout: 20000 });
    const timing = await page.evaluate((m) => {
        const nav = /** @type {PerformanceNavigationTiming} */ (performance.getEntriesByType('navigation')[0]);
        return {
            ready: performance.getEntriesByName(m)[0].startTime,
            html: nav.responseEnd,
            domInteractive: nav.domInteractive,
            domContentLoaded: nav.domContentLoadedEventEnd,
            resources: performance.getEntriesByType('resource').map((e) => {
                const r = /** @type {PerformanceResourceTiming} */ (e);
                return { name: new URL(r.name).pathname.replace(/^\//, ''), start: r.startTime, end: r.responseEnd };
            }),
            marks: performance.getEntriesByType('mark').map((e) => ({ name: e.name, t: e.startTime })),
            fcp: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
        };
    }, mark);
    await browser.stopTracing();
    await context.close();
    const trace = JSON.parse(fs.readFileSync(file, 'utf8'));
    /** @type {any[]} */
    const events = trace.traceEvents ?? trace;
    // The renderer's main thread: the one that ran the page's HTML parse.
    const parse = events.find((e) => e.name === 'ParseHTML');
    const navStart = events.find((e) => e.name === 'navigationStart' && e.pid === parse?.pid);
    const markEvent = events.find((e) => e.name === mark && e.pid === parse?.pid);
    /** @type {Record<string, number>} */
    const byKind = {};
    if (parse && navStart) {
        const end = markEvent ? markEvent.ts : Infinity;
        let cpu = 0;
        let busy = 0;
        for (const e of events) {
            if (e.pid !== parse.pid || e.tid !== parse.tid || e.ph !== 'X' || e.name !== 'RunTask' || e.ts < navStart.ts || e.ts > end) continue;
            cpu += (e.tdur ?? 0) / 1000;
            busy += (e.dur ?? 0) / 1000;
        }
        byKind['main thread CPU (all tasks)'] = cpu;
        byKind['main thread busy, wall clock (all tasks)'] = busy;
        for (const e of events) {
            if (e.pid !== parse.pid || e.ph !== 'X' || e.ts < navStart.ts || e.ts > end) continue;
            const kind = KINDS[e.name];
            if (!kind) continue;
            // Only top-level occurrences per kind: nested events of the same kind are not counted twice.
            byKind[kind] = (byKind[kind] ?? 0) + (e.dur ?? 0) / 1000;
        }
        // Work off the main thread: the module's compilation.
        for (const e of events) {
            if (e.pid !== parse.pid || e.ph !== 'X' || e.ts < navStart.ts || e.ts > end) continue;
            if (e.name.startsWith('wasm.') || e.name.startsWith('v8.wasm.')) {
                const k = `wasm: ${e.name} (${e.tid === parse.tid ? 'main' : 'worker'} thread)`;
                byKind[k] = (byKind[k] ?? 0) + (e.dur ?? 0) / 1000;
            }
        }
    }
    return { timing, byKind };
}

const folders = process.argv.length > 3 ? process.argv.slice(3) : [SITE];
const blankPage = fs.readFileSync(new URL('../tests/blank.html', import.meta.url), 'utf8');
const sites = await Promise.all(folders.map((f) => serveSite(path.resolve(f), 0, { '/__blank.html': blankPage })));
const chromium = await launchBrowser();
try {
    /** @type {[string, string, string][]} */
    const pages = [...sites.map((s, i) => /** @type {[string, string, string]} */ ([folders[i], s.url, 'polyroot-ready'])),
        ['blank', `${sites[0].url}__blank.html`, 'blank-ready']];
    /** @type {Record<string, Record<string, number[]>>} */
    const all = {};
    const add = (/** @type {string} */ which, /** @type {string} */ k, /** @type {number} */ v) => {
        ((all[which] ??= {})[k] ??= []).push(v);
    };
    for (let i = 0; i < RUNS; ++i) {
        for (const [which, url, mark] of pages) {
            const { timing, byKind } = await traceOnce(chromium.browser, () => chromium.newContext(), url, mark);
            const files = timing.resources.map((r) => `${r.name} ${r.start.toFixed(0)}-${r.end.toFixed(0)}`).join(', ');
            const marks = timing.marks.map((m) => `${m.name} ${m.t.toFixed(0)}`).join(', ');
            console.log(`${which} run ${i + 1}: ready ${timing.ready.toFixed(1)} ms; html ${timing.html.toFixed(0)}, ` +
                `interactive ${timing.domInteractive.toFixed(0)}, DOMContentLoaded ${timing.domContentLoaded.toFixed(0)}, ` +
                `first paint ${timing.fcp.toFixed(0)}; files: ${files}; marks: ${marks}`);
            console.log('   main thread: ' + Object.entries(byKind).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', '));
            add(which, 'ready', timing.ready);
            for (const [k, v] of Object.entries(byKind)) add(which, k, v);
            for (const r of timing.resources) add(which, `file ${r.name} done`, r.end);
        }
    }
    for (const [which, values] of Object.entries(all)) {
        console.log(`\n${which}, medians over ${RUNS} runs (ms):`);
        for (const [k, v] of Object.entries(values)) console.log(`  ${k}: ${median(v).toFixed(1)}`);
    }
} finally {
    await chromium.browser.close();
    await Promise.all(sites.map((s) => s.close()));
}
