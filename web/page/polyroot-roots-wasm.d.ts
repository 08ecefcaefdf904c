// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The roots' WebAssembly module as base64, written into its script when the site is built.
declare const moduleBase64: string;
export default moduleBase64;
