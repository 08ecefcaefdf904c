// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The site's offline copy: everything is cached when the worker installs, old
// versions are dropped when it takes over, and requests are answered from the
// cache first. The list and the version are filled in when the site is built.
// @ts-check
const VERSION = '@VERSION@';
/** @type {string[]} */
const FILES = [/* @FILES@ */];
const CACHE = `polyroot-${VERSION}`;
const worker = /** @type {ServiceWorkerGlobalScope} */ (/** @type {unknown} */ (self));

worker.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => worker.skipWaiting()));
});

worker.addEventListener('activate', (event) => {
    event.waitUntil(
        caches.keys()
            .then((keys) => Promise.all(keys.filter((k) => k.startsWith('polyroot-') && k !== CACHE).map((k) => caches.delete(k))))
            .then(() => worker.clients.claim()),
    );
});

worker.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== worker.location.origin) return;
    event.respondWith(
        caches.open(CACHE).then((cache) =>
            cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))),
    );
});
