// @ts-check
// The solver, compiled to WebAssembly from the desktop program's own sources,
// reached through its plain C functions (cwrap needs no eval).
import createEngine from './polyroot-engine.js';

export const OUTCOME = 0;
export const CONVERT_ERROR = 1;
export const OVERFLOW = 2;

/**
 * @typedef {{ kind: number, text: string }} Answer
 * @typedef {{ solve(texts: string[], separator: string): Answer, sampleSeed(): number,
 *             setSampleSeed(seed: number): void }} Engine
 */

/** @returns {Promise<Engine>} */
export async function loadEngine() {
    /** @type {any} */
    const m = await createEngine();
    m._polyroot_start();
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    return {
        solve(texts, separator) {
            if (texts.length !== 9) throw new Error('nine texts expected');
            const parts = texts.map((t) => encoder.encode(t));
            const total = parts.reduce((n, p) => n + p.length, 0);
            const data = m._malloc(Math.max(1, total));
            const lengths = m._malloc(4 * 9);
            try {
                let at = data;
                parts.forEach((p, i) => {
                    m.HEAPU8.set(p, at);
                    at += p.length;
                    m.HEAPU32[(lengths >> 2) + i] = p.length;
                });
                const kind = m._polyroot_solve(data, lengths, separator.charCodeAt(0));
                const ptr = m._polyroot_text();
                const text = decoder.decode(m.HEAPU8.subarray(ptr, ptr + m._polyroot_text_length()));
                return { kind, text };
            } finally {
                m._free(lengths);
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
