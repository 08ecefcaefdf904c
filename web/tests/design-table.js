// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The window's controls as the program's description tables give them:
// name, parent, left, top, width, height (design pixels, relative to the
// parent). Written out here, independently of the form description, so that
// the tests catch a model or layout that drifts from the table.
export const DESIGN_TABLE = /** @type {const} */ ([
    ['PanelTitle', 'FormMain', 0, 0, 980, 54], ['PanelShiki', 'FormMain', 0, 54, 980, 56],
    ['PanelNo', 'FormMain', 0, 110, 980, 54], ['PanelHani', 'FormMain', 0, 164, 980, 54],
    ['PanelKaiWo', 'FormMain', 0, 218, 980, 54], ['PanelJikkou', 'FormMain', 0, 272, 980, 54],
    ['PanelKekka', 'FormMain', 0, 326, 980, 54], ['PanelSyuuruou', 'FormMain', 0, 380, 980, 54],
    ['EditA6', 'PanelShiki', 10, 16, 100, 23], ['EditA5', 'PanelShiki', 147, 15, 100, 23],
    ['EditA4', 'PanelShiki', 284, 16, 100, 23], ['EditA3', 'PanelShiki', 421, 18, 100, 23],
    ['EditA2', 'PanelShiki', 556, 17, 100, 23], ['EditA1', 'PanelShiki', 693, 17, 100, 23],
    ['EditA0', 'PanelShiki', 822, 17, 100, 23], ['Label6ji', 'PanelShiki', 122, 12, 14, 17],
    ['Label5ji', 'PanelShiki', 258, 14, 14, 17], ['Label4ji', 'PanelShiki', 398, 10, 14, 17],
    ['Label3ji', 'PanelShiki', 530, 11, 14, 17], ['Label2ji', 'PanelShiki', 666, 12, 14, 17],
    ['EditMin', 'PanelHani', 364, 15, 100, 23], ['EditMax', 'PanelHani', 515, 15, 100, 23],
    ['ButtonJikkou', 'PanelJikkou', 451, 8, 81, 37], ['ButtonClose', 'PanelSyuuruou', 461, 17, 75, 25],
]);

export const TAB_ORDER = ['EditA6', 'EditA5', 'EditA4', 'EditA3', 'EditA2', 'EditA1', 'EditA0', 'EditMin', 'EditMax',
    'ButtonJikkou', 'ButtonClose'];
