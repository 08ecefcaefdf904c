// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The engine's WebAssembly module as base64, written into the site's script when it is built.
declare const moduleBase64: string;
export default moduleBase64;
