// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The solver, compiled to WebAssembly from the desktop program's own sources,
// reached through its plain C functions, called as the module's exports.
import createEngine from './polyroot-engine.js';
import moduleBase64 from './polyroot-engine-wasm.js';
import { bytesFromBase64, utf8Length } from './rules.js';

export const OUTCOME = 0;
export const CONVERT_ERROR = 1;
export const OVERFLOW = 2;

/**
 * @typedef {{ kind: number, text: string }} Answer
 * @typedef {{ nine: Float64Array, min: number, max: number, root: number | null, digits: Uint8Array, decimals: Int32Array }} Solved
 *   the doubles the last outcome's texts became (nine: A0 ... A6, min, max) and the root its search found;
 *   what the texts denote exactly, as the scan that read them gave it: their significant digits one
 *   after the other (ASCII), and for each text 1 for a minus sign, its number of digits, its power of ten
 * @typedef {{ solve(texts: readonly string[], separator: string): Answer, sampleSeed(): number,
 *             setSampleSeed(seed: number): void, solved(): Solved | null }} Engine
 * solved(): null before the first outcome.
 */

/** @returns {Promise<Engine>} */
export async function loadEngine() {
    // The module comes inside the script and is compiled here, before the
    // window's first layout: a separate file's bytes reach a script only when
    // the main thread is free again, after that layout (start-up time).
    // Browsers that refuse to compile or instantiate a module of this size at
    // once on the main thread (a RangeError) do it asynchronously.
    const bytes = bytesFromBase64(moduleBase64);
    /** @type {WebAssembly.Module} */
    let module;
    try {
        module = new WebAssembly.Module(bytes);
    } catch (e) {
        if (!(e instanceof RangeError)) throw e;
        module = await WebAssembly.compile(bytes);
    }
    /** @type {any} */
    const m = await new Promise((resolve, reject) => {
        createEngine({
            /** @param {WebAssembly.Imports} imports @param {(instance: WebAssembly.Instance) => void} receive */
            instantiateWasm(imports, receive) {
                // Errors are the promise's: the loader would only log one thrown from here.
                // Instantiated at once, the exports are returned: emscripten 3.1.69 takes
                // them from here (3.1.6 from receive); {} says they come later.
                try {
                    const instance = new WebAssembly.Instance(module, imports);
                    receive(instance);
                    return instance.exports;
                } catch (e) {
                    if (e instanceof RangeError) WebAssembly.instantiate(module, imports).then(receive, reject);
                    else reject(e);
                }
                return {};
            },
        }).then(resolve, reject);
    });
    m._polyroot_start();
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    // The request's room in the module, asked for again only when a request
    // needs more (a solve is a click: it should cost the engine, not the page).
    const lengthsAt = m._polyroot_request_lengths() >> 2;
    let capacity = 256;
    let textsAt = m._polyroot_request_texts(capacity);
    // The last answer's bytes and text: the same bytes are the same text.
    let lastBytes = new Uint8Array(0);
    let lastText = '';
    return {
        solve(texts, separator) {
            if (texts.length !== 9) throw new Error('nine texts expected');
            // Every UTF-16 unit takes at most three bytes.
            let room = 0;
            for (let i = 0; i < 9; ++i) room += 3 * texts[i].length;
            if (room > capacity) {
                capacity = room;
                textsAt = m._polyroot_request_texts(capacity);
            }
            // Read after the calls that may grow the memory: growth replaces the views.
            const heap = /** @type {Uint8Array} */ (m.HEAPU8);
            const lengths = /** @type {Uint32Array} */ (m.HEAPU32);
            let at = textsAt;
            for (let i = 0; i < 9; ++i) {
                // Each text on its own: a lone surrogate stays one (U+FFFD), it
                // never pairs with the next text's first unit.
                const t = texts[i];
                const start = at;
                let ascii = true;
                for (let j = 0; j < t.length; ++j) {
                    const c = t.charCodeAt(j);
                    if (c >= 0x80) {
                        ascii = false;
                        break;
                    }
                    heap[at++] = c;
                }
                if (!ascii) {
                    at = start + encoder.encodeInto(t, heap.subarray(start, start + utf8Length(t))).written;
                }
                lengths[lengthsAt + i] = at - start;
            }
            const kind = m._polyroot_solve(textsAt, lengthsAt << 2, separator.charCodeAt(0));
            const ptr = m._polyroot_text();
            const bytes = m.HEAPU8.subarray(ptr, ptr + m._polyroot_text_length());
            let same = bytes.length === lastBytes.length;
            for (let i = 0; same && i < bytes.length; ++i) same = bytes[i] === lastBytes[i];
            if (!same) {
                lastBytes = bytes.slice();
                lastText = decoder.decode(lastBytes);
            }
            return { kind, text: lastText };
        },
        sampleSeed() {
            return m._polyroot_sample_seed() >>> 0;
        },
        setSampleSeed(seed) {
            m._polyroot_set_sample_seed(seed >>> 0);
        },
        solved() {
            const state = m._polyroot_solved_state();
            if (state === 0) return null;
            const at = m._polyroot_solved() >> 3;
            const values = /** @type {Float64Array} */ (m.HEAPF64).slice(at, at + 10);
            const digitsAt = m._polyroot_solved_digits();
            const digits = /** @type {Uint8Array} */ (m.HEAPU8).slice(digitsAt, digitsAt + m._polyroot_solved_digits_length());
            const decimalsAt = m._polyroot_solved_decimals() >> 2;
            const decimals = new Int32Array(/** @type {Uint32Array} */ (m.HEAPU32).subarray(decimalsAt, decimalsAt + 27));
            return { nine: values.subarray(0, 9), min: values[7], max: values[8], root: state === 2 ? values[9] : null, digits, decimals };
        },
    };
}
