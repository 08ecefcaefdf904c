// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The site as a whole: offline after the first visit, installable, nothing
// stored and nothing asked for beyond the site's own files, a strict
// Content-Security-Policy, and its size.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launch, openWindow, result, siteAndChromium, SITE, waitReady } from './browser.js';
import { serveSite } from './server.js';

/** Every file of the built site, relative to it. @param {string} [dir] @returns {string[]} */
function siteFiles(dir = '') {
    return fs.readdirSync(path.join(SITE, dir), { withFileTypes: true })
        .flatMap((e) => (e.isDirectory() ? siteFiles(path.posix.join(dir, e.name)) : [path.posix.join(dir, e.name)]))
        .sort();
}

test('after the first visit the page works with no server at all', async () => {
    const site = await serveSite(SITE);
    // A profile of its own (not an incognito context): as a visitor's browser, where pages can be installed.
    const browser = await launch();
    try {
        const context = browser.context;
        const { page, problems } = await openWindow(context, site.url);
        // Wait until the worker is active and controls the page.
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller) {
                await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
            }
        });
        const cached = await page.evaluate(async () => {
            const keys = await caches.keys();
            const cache = await caches.open(keys[0]);
            return { keys, entries: (await cache.keys()).map((r) => new URL(r.url).pathname).sort() };
        });
        assert.equal(cached.keys.length, 1);
        // Everything but the worker itself, which the browser keeps on its own, and
        // the checksums, which are for those who download the site, not for the page.
        const offline = siteFiles().filter((f) => f !== 'sw.js' && f !== 'SHA256SUMS');
        assert.deepEqual(cached.entries, ['/', ...offline.map((f) => `/${f}`)].sort());

        // Nothing is stored about the user, and nothing but the site's own files was asked for.
        const stored = await page.evaluate(() => ({ cookie: document.cookie, local: localStorage.length, session: sessionStorage.length }));
        assert.deepEqual(stored, { cookie: '', local: 0, session: 0 });
        assert.deepEqual(await context.cookies(), []);
        const known = new Set(['/', ...siteFiles().map((f) => `/${f}`)]);
        assert.deepEqual(site.requests.map((r) => r.path).filter((p) => !known.has(p)), []);
        assert.deepEqual(site.requests.filter((r) => r.headers.cookie), []);

        // Installable: Chromium's own check finds nothing missing.
        const cdp = await context.newCDPSession(page);
        const installability = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installability.installabilityErrors, []);

        await site.close();
        await page.reload();
        await waitReady(page);
        await page.click('#ButtonJikkou');
        assert.equal(await result(page), 'ｘ＝42505.27551');
        // A second tab, opened from a link while the server is down, works too.
        const second = await context.newPage();
        await second.goto(`${site.url}#a4=0&a3=0&a2=1&a1=0&a0=-2&min=-3&max=3`);
        await waitReady(second);
        assert.equal(await second.inputValue('#EditA0'), '-2');
        await second.click('#ButtonJikkou');
        assert.equal(await result(second), 'ｘ＝-1.41421');
        assert.deepEqual(problems, []);
    } finally {
        await browser.close();
        await site.close();
    }
});

test('the manifest makes the page installable with the program\'s icon', async () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(SITE, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.short_name, 'polyroot');
    assert.equal(manifest.display, 'standalone');
    assert.ok(manifest.start_url);
    for (const size of [192, 512]) {
        const icon = manifest.icons.find((/** @type {{ sizes: string }} */ i) => i.sizes === `${size}x${size}`);
        assert.ok(icon, `${size} px icon`);
        const png = fs.readFileSync(path.join(SITE, icon.src));
        // PNG signature, then IHDR's width and height.
        assert.equal(png.subarray(1, 4).toString(), 'PNG');
        assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size]);
    }
});

describe('the Content-Security-Policy', () => {
    const web = siteAndChromium();

    test('allows no inline script and no other origin', async () => {
        const html = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8');
        const csp = /http-equiv="Content-Security-Policy" content="([^"]*)"/.exec(html)?.[1] ?? '';
        const directives = Object.fromEntries(csp.split(';').map((d) => d.trim().split(/\s+/)).map(([k, ...v]) => [k, v]));
        assert.deepEqual(directives['default-src'], ["'none'"]);
        assert.deepEqual(directives['script-src'], ["'self'", "'wasm-unsafe-eval'"]);
        // The one inline style sheet (start-up time) is allowed by its hash and nothing else.
        const styles = [...html.matchAll(/<style>([^<]*)<\/style>/g)].map((m) => m[1]);
        assert.equal(styles.length, 1, 'one inline style sheet');
        const hash = `'sha256-${crypto.createHash('sha256').update(styles[0]).digest('base64')}'`;
        assert.deepEqual(directives['style-src'], [hash]);
        for (const [name, sources] of Object.entries(directives)) {
            for (const s of sources) {
                assert.ok(["'self'", "'none'", "'wasm-unsafe-eval'"].includes(s) || (name === 'style-src' && s === hash), `${name} ${s}`);
            }
        }
        assert.doesNotMatch(html, /<script(?![^>]*\bsrc=)[^>]*>/, 'no inline script');
        assert.doesNotMatch(html, /\son[a-z]+=/i, 'no inline handlers');
        assert.doesNotMatch(html, /\sstyle=/i, 'no inline styles');
        // And the browser agrees: the page runs under it without a single violation.
        const context = await web.chromium.newContext();
        const page = await context.newPage();
        /** @type {string[]} */
        const violations = [];
        await page.exposeFunction('reportViolation', (/** @type {string} */ v) => violations.push(v));
        await page.addInitScript(() => document.addEventListener('securitypolicyviolation',
            (e) => /** @type {any} */ (window).reportViolation(`${e.violatedDirective} ${e.blockedURI}`)));
        await page.goto(web.site.url);
        await waitReady(page);
        await page.click('#ButtonJikkou');
        await page.fill('#EditA3', '<b>x</b>');
        await page.click('#ButtonJikkou');
        await page.click('#ErrorBoxOK');
        assert.deepEqual(violations, []);
        await context.close();
    });
});

test('the whole site is at most 250 KB compressed', () => {
    let gzip = 0;
    let brotli = 0;
    let raw = 0;
    for (const f of siteFiles()) {
        const data = fs.readFileSync(path.join(SITE, f));
        raw += data.length;
        gzip += zlib.gzipSync(data, { level: 9 }).length;
        brotli += zlib.brotliCompressSync(data).length;
    }
    console.log(`site: ${siteFiles().length} files, ${raw} bytes, ${gzip} bytes gzip -9, ${brotli} bytes brotli`);
    assert.ok(gzip <= 250 * 1024, `${gzip} bytes gzip`);
});

test('the site carries its own licence and the font subset the font\'s', () => {
    const own = fs.readFileSync(path.join(SITE, 'LICENSE.txt'), 'utf-8');
    assert.match(own, /^MIT License\n\nCopyright \(c\) \d{4} The polyroot developers\n/);
    assert.match(own, /Permission is hereby granted, free of charge/);
    const font = fs.readFileSync(path.join(SITE, 'fonts', 'VL-Gothic-LICENSE.txt'), 'utf-8');
    assert.match(font, /^Upstream-Name: VLGothic$/m);
    assert.ok(siteFiles().includes('fonts/polyroot-gothic.woff2'));
});
