// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The loader that emscripten writes for the roots' engine (a module factory).
export default function createRootsEngine(options?: object): Promise<unknown>;
