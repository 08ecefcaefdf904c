// @ts-check
// The solver, compiled to WebAssembly from the desktop program's own sources,
// reached through its plain C functions (cwrap needs no eval).
import createEngine from './polyroot-engine.js';
import { utf8Length } from './rules.js';

export const OUTCOME = 0;
export const CONVERT_ERROR = 1;
export const OVERFLOW = 2;

/**
 * @typedef {{ kind: number, text: string }} Answer
 * @typedef {{ solve(texts: string[], separator: string): Answer, sampleSeed(): number,
 *             setSampleSeed(seed: number): void }} Engine
 */

// The module's fetch (from the page's preload) and compilation start as soon
// as the page's script runs, beside the rest of the start-up; a host that
// does not serve it as application/wasm gets the slower way.
const moduleUrl = new URL('polyroot-engine.wasm', import.meta.url);
const compiling = WebAssembly.compileStreaming(fetch(moduleUrl))
    .catch(() => fetch(moduleUrl).then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));

/** @returns {Promise<Engine>} */
export async function loadEngine() {
    /** @type {any} */
    const m = await new Promise((resolve, reject) => {
        createEngine({
            /** @param {WebAssembly.Imports} imports @param {(instance: WebAssembly.Instance) => void} receive */
            instantiateWasm(imports, receive) {
                compiling.then((module) => WebAssembly.instantiate(module, imports)).then(receive, reject);
                return {};
            },
        }).then(resolve, reject);
    });
    m._polyroot_start();
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    return {
        solve(texts, separator) {
            if (texts.length !== 9) throw new Error('nine texts expected');
            const lengths = texts.map(utf8Length);
            const total = lengths.reduce((n, l) => n + l, 0);
            const data = m._malloc(Math.max(1, total));
            const lengthsAt = m._malloc(4 * 9);
            try {
                // One encoding for all nine. A lone surrogate at the end of one
                // text could pair with the next, so the byte count is checked.
                const { written } = encoder.encodeInto(texts.join(''), m.HEAPU8.subarray(data, data + total));
                if (written !== total) {
                    let at = data;
                    texts.forEach((t, i) => {
                        const bytes = encoder.encode(t);
                        m.HEAPU8.set(bytes, at);
                        at += bytes.length;
                        lengths[i] = bytes.length;
                    });
                }
                lengths.forEach((l, i) => { m.HEAPU32[(lengthsAt >> 2) + i] = l; });
                const kind = m._polyroot_solve(data, lengthsAt, separator.charCodeAt(0));
                const ptr = m._polyroot_text();
                const text = decoder.decode(m.HEAPU8.subarray(ptr, ptr + m._polyroot_text_length()));
                return { kind, text };
            } finally {
                m._free(lengthsAt);
                m._free(data);
            }
        },
        sampleSeed() {
            return m._polyroot_sample_seed() >>> 0;
        },
        setSampleSeed(seed) {
            m._polyroot_set_sample_seed(seed >>> 0);
        },
    };
}
