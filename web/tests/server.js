// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// A static server for the built site on 127.0.0.1, for the browser tests and
// tools/serve-web.sh: the right content types, no caching headers of its own,
// and a log of every request so that tests can see what the page asked for.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.woff2': 'font/woff2',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.txt': 'text/plain; charset=utf-8',
};

/**
 * @param {string} root the site's folder
 * @param {number} [port] 0 picks a free port
 * @param {Record<string, string | Buffer | { body: string, headers: Record<string, string> }>} [extra] further files by
 *   path, for tests, typed by their extension (HTML without one), some with headers of their own
 * @returns {Promise<{ url: string, port: number, requests: { path: string, headers: http.IncomingHttpHeaders }[], close(): Promise<void> }>}
 */
export async function serveSite(root, port = 0, extra = {}) {
    /** @type {{ path: string, headers: http.IncomingHttpHeaders }[]} */
    const requests = [];
    /** @type {Set<import('node:net').Socket>} */
    const sockets = new Set();
    /** @type {Map<string, Buffer>} */
    const cache = new Map();
    const server = http.createServer((req, res) => {
        const url = new URL(req.url ?? '/', 'http://127.0.0.1');
        requests.push({ path: url.pathname, headers: req.headers });
        if (Object.hasOwn(extra, url.pathname)) {
            const type = TYPES[/** @type {keyof typeof TYPES} */ (path.extname(url.pathname))] ?? TYPES['.html'];
            const file = extra[url.pathname];
            if (typeof file === 'object' && 'body' in file) res.writeHead(200, { 'content-type': type, ...file.headers }).end(file.body);
            else res.writeHead(200, { 'content-type': type }).end(file);
            return;
        }
        let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
        if (!file.startsWith(path.normalize(root))) {
            res.writeHead(403).end();
            return;
        }
        if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
        // Files are read once and then served from memory, as a static host serves from its cache.
        const cached = cache.get(file);
        const reply = (/** @type {Buffer} */ data) => {
            const type = TYPES[/** @type {keyof typeof TYPES} */ (path.extname(file))] ?? 'application/octet-stream';
            res.writeHead(200, { 'content-type': type, 'content-length': data.length });
            res.end(data);
        };
        if (cached) {
            reply(cached);
            return;
        }
        fs.readFile(file, (err, data) => {
            if (err) {
                res.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
                return;
            }
            cache.set(file, data);
            reply(data);
        });
    });
    server.on('connection', (s) => {
        sockets.add(s);
        s.on('close', () => sockets.delete(s));
    });
    await new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(undefined)));
    const address = /** @type {import('node:net').AddressInfo} */ (server.address());
    return {
        url: `http://127.0.0.1:${address.port}/`,
        port: address.port,
        requests,
        close() {
            for (const s of sockets) s.destroy();
            return new Promise((resolve) => server.close(() => resolve()));
        },
    };
}
