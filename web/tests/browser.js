// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// Headless Chromium from Debian driven by playwright-core, and helpers the
// browser tests share.
import { chromium } from 'playwright-core';
import { after, before } from 'node:test';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serveSite } from './server.js';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SOURCE_ROOT = path.resolve(here, '..', '..');
export const SITE = path.resolve(process.env.POLYROOT_SITE ?? path.join(SOURCE_ROOT, 'build/web/site'));
export const OUTPUT = path.resolve(process.env.POLYROOT_WEB_OUTPUT ?? path.join(SOURCE_ROOT, 'build/web/test-output'));
fs.mkdirSync(OUTPUT, { recursive: true });

export const CHROMIUM_FLAGS = ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];

/** A fresh profile each time, so that no cache or worker survives between runs. */
export async function launch() {
    const profile = fs.mkdtempSync(path.join(OUTPUT, 'profile-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.POLYROOT_CHROMIUM ?? '/usr/bin/chromium',
        args: CHROMIUM_FLAGS,
        headless: true,
        viewport: { width: 1100, height: 600 },
        locale: 'ja-JP',
    });
    return {
        context,
        async close() {
            await context.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

/**
 * @param {import('playwright-core').BrowserContextOptions} options
 * @param {{ scrollBars?: boolean }} [how] scrollBars: scroll bars that take room, as a desktop browser's
 *   (playwright hides them in headless Chromium unless told otherwise)
 */
export async function launchBrowser(options = {}, how = {}) {
    const browser = await chromium.launch({
        executablePath: process.env.POLYROOT_CHROMIUM ?? '/usr/bin/chromium',
        args: CHROMIUM_FLAGS,
        headless: true,
        ignoreDefaultArgs: how.scrollBars ? ['--hide-scrollbars'] : [],
    });
    return {
        browser,
        /** @param {import('playwright-core').BrowserContextOptions} more */
        newContext(more = {}) {
            return browser.newContext({ viewport: { width: 1100, height: 600 }, locale: 'ja-JP', ...options, ...more });
        },
    };
}

/**
 * The built site served on localhost and one headless Chromium for the tests
 * of the file (or the describe block) that calls this: both started before
 * its first test and closed after its last, also when a test fails. A hook of
 * the caller's that uses them awaits `ready` first: node starts the hooks at
 * the top level of a file together.
 * @param {Parameters<typeof serveSite>[2]} [extra] further files by path, as serveSite takes them
 */
export function siteAndChromium(extra = {}) {
    /** @type {Awaited<ReturnType<typeof serveSite>> | undefined} */
    let site;
    /** @type {Awaited<ReturnType<typeof launchBrowser>> | undefined} */
    let browser;
    /** @type {(started: boolean) => void} */
    let settle = () => {};
    /** @type {Promise<boolean>} */
    const started = new Promise((resolve) => { settle = resolve; });
    before(async () => {
        try {
            site = await serveSite(SITE, 0, extra);
            browser = await launchBrowser();
        } finally {
            settle(browser !== undefined);
        }
    });
    after(async () => {
        await browser?.browser.close();
        await site?.close();
    });
    return {
        /** Resolves once both run; rejects when they could not be started (the fixture's hook says why). */
        get ready() {
            return started.then((ok) => {
                if (!ok) throw new Error('the site or Chromium did not start');
            });
        },
        get site() {
            if (!site) throw new Error('the site is served only while the tests run');
            return site;
        },
        get chromium() {
            if (!browser) throw new Error('Chromium runs only while the tests run');
            return browser;
        },
    };
}

/**
 * Opens the page and waits until the window answers clicks. Page errors and
 * console errors are collected for the test to check.
 * @param {import('playwright-core').BrowserContext} context @param {string} url
 */
export async function openWindow(context, url) {
    const page = await context.newPage();
    /** @type {string[]} */
    const problems = [];
    page.on('pageerror', (e) => problems.push(`pageerror: ${e.message}`));
    page.on('console', (m) => {
        if (m.type() === 'error' || m.type() === 'warning') problems.push(`console ${m.type()}: ${m.text()}`);
    });
    await page.goto(url);
    await waitReady(page);
    return { page, problems };
}

/** @param {import('playwright-core').Page} page */
export async function waitReady(page) {
    await page.waitForFunction(() => performance.getEntriesByName('polyroot-ready').length > 0, undefined, { timeout: 20000 });
}

/** @param {import('playwright-core').Page} page */
export function activeId(page) {
    return page.evaluate(() => document.activeElement?.id ?? '');
}

/** @param {import('playwright-core').Page} page */
export function result(page) {
    return page.evaluate(() => document.getElementById('PanelKekka')?.textContent ?? '');
}

/**
 * Chromium's accessibility tree as a screen reader gets it: the nodes that are
 * not ignored, each with its role, name, live settings and children.
 * @param {import('playwright-core').Page} page
 */
export async function axTree(page) {
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = /** @type {{ nodes: any[] }} */ (await cdp.send('Accessibility.getFullAXTree'));
    await cdp.detach();
    /** @type {Map<string, any>} */
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    /** @param {any} n @returns {any[]} the node's children that are not ignored (through ignored ones), in order */
    const children = (n) => (n.childIds ?? []).flatMap((/** @type {string} */ id) => {
        const c = byId.get(id);
        if (!c) return [];
        return c.ignored ? children(c) : [c];
    });
    /** @param {any} n @returns {any[]} all its descendants that are not ignored */
    const shown = (n) => children(n).flatMap((c) => [c, ...shown(c)]);
    const prop = (/** @type {any} */ n, /** @type {string} */ key) => n.properties?.find((/** @type {any} */ p) => p.name === key)?.value?.value;
    const visible = nodes.filter((n) => !n.ignored);
    return { visible, children, shown, prop };
}

/**
 * The page's roots.js with the roots' engine as built, served under /__roots/
 * (pass to siteAndChromium): a second engine, apart from the page's own, that
 * a test loads into the page to ask what the numbers at a point must be.
 */
export function rootsEngineFiles() {
    const page = path.join(SOURCE_ROOT, 'web/page');
    const build = path.join(path.dirname(SITE), 'web/roots');
    return {
        '/__roots/roots.js': fs.readFileSync(path.join(page, 'roots.js'), 'utf8'),
        '/__roots/rules.js': fs.readFileSync(path.join(page, 'rules.js'), 'utf8'),
        '/__roots/polyroot-roots-engine.js': fs.readFileSync(path.join(build, 'polyroot-roots-engine.js'), 'utf8'),
        '/__roots/polyroot-roots-wasm.js': `export default '${fs.readFileSync(path.join(build, 'polyroot-roots-engine.wasm')).toString('base64')}';\n`,
    };
}
