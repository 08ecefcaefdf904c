// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The loader that emscripten writes for the engine (a module factory).
export default function createEngine(options?: object): Promise<unknown>;
