// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The answers' style sheet (answers.css) as text, written into their script when the site is built.
declare const css: string;
export default css;
