// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// What the build-time generators of the page's markup share: they import
// this, never each other.

/** @param {string} text */
export function escapeHtml(text) {
    return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

/** The window's frame, both sides together (CSS px): its outer width is its client area's and this. */
export const FRAME = 2;
