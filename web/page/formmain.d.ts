// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The form model that the build generates from the form description.
declare const model: import('./model.js').RawModel;
export default model;
