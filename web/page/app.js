// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The window, written into the page from the form description's model when
// the site is built and laid out by the desktop's scaling rule, with the
// desktop's keys, focus, tooltip, error box and closing.
import raw from './formmain.js';
import { fontStack, formModel, kWebFont } from './model.js';
import { OUTCOME, loadEngine } from './engine.js';
import { HintPolicy } from './hint.js';
import { fragmentFromTexts, textsFromFragment } from './link.js';
import { CSS_DPI, applicationTitle, decimalSeparator, formFontPx, layoutForm, tabChain, textHeight, withFullStop } from './rules.js';

const form = formModel(raw);
// A page has no program file of its own: the title rule applied to the program's name.
const kAppTitle = applicationTitle('polyroot');
const kFontPx = formFontPx(form.fontPx, CSS_DPI, form.designDpi);
const kFontStack = fontStack(form);

/** @param {string} id */
function byId(id) {
    const e = document.getElementById(id);
    if (!e) throw new Error(`the page has no #${id}`);
    return e;
}

// The height of "0" in the chosen font at the form's design size, once the
// site's own font has arrived (or failed to).
async function measureTextHeight() {
    try {
        await document.fonts.load(`${kFontPx}px "${kWebFont}"`, '0');
    } catch {
        // The stack falls through to the next font; the measurement says what it got.
    }
    const ctx = document.createElement('canvas').getContext('2d');
    if (!ctx) return form.designTextHeight;
    ctx.font = `${kFontPx}px ${kFontStack}`;
    const m = ctx.measureText('0');
    return textHeight(m.fontBoundingBoxAscent, m.fontBoundingBoxDescent);
}

/**
 * The window's elements, which the site's build wrote into the page with
 * their positions at the design text height; moved here only when the
 * measured height `h` differs.
 * @param {number} h
 */
function windowElements(h) {
    /** @type {Map<string, HTMLElement>} */
    const elements = new Map([[form.name, byId(form.name)]]);
    for (const c of form.controls) elements.set(c.name, byId(c.name));
    if (h === form.designTextHeight) return elements;
    const layout = layoutForm(form, h);
    const root = byId(form.name);
    root.style.width = `${layout.width}px`;
    root.style.height = `${layout.height}px`;
    byId('Window').style.width = `${layout.width}px`;
    // The answers below are as wide as the window with its 1-px frame.
    byId('Answers').style.width = `${layout.width + 2}px`;
    for (const c of form.controls) {
        const e = /** @type {HTMLElement} */ (elements.get(c.name));
        const r = /** @type {import('./rules.js').Rect} */ (layout.rects.get(c.name));
        e.style.left = `${r.left}px`;
        e.style.top = `${r.top}px`;
        e.style.width = `${r.width}px`;
        e.style.height = `${r.height}px`;
        const px = layout.fontPx.get(c.name);
        if (px !== undefined) e.style.fontSize = `${px}px`;
    }
    return elements;
}

/**
 * The decimal separator of the browser's language, read again when the
 * language changes. A renderer's first Intl.NumberFormat takes tens of
 * milliseconds (its locale data), so it is read when first asked for, which
 * the page does once the window is up and the browser is idle.
 */
class LanguageSeparator {
    constructor() {
        /** @type {string | null} */ this.known = null;
        window.addEventListener('languagechange', () => {
            this.known = null;
        });
    }

    get value() {
        return (this.known ??= decimalSeparator(navigator.language));
    }
}

/** @param {() => void} work */
function whenIdle(work) {
    if ('requestIdleCallback' in window) window.requestIdleCallback(work, { timeout: 1000 });
    else setTimeout(work, 0);
}

/**
 * @param {Map<string, HTMLElement>} elements
 * @param {import('./engine.js').Engine} engine
 * @param {LanguageSeparator} separator
 */
function runWindow(elements, engine, separator) {
    const get = (/** @type {string} */ name) => /** @type {HTMLElement} */ (elements.get(name));
    const input = (/** @type {string} */ name) => /** @type {HTMLInputElement} */ (get(name));
    const chain = tabChain(form).map(get);
    const root = get(form.name);
    const errorBox = /** @type {HTMLDialogElement} */ (byId('ErrorBox'));

    const kekka = get('PanelKekka');
    kekka.setAttribute('aria-live', 'polite');
    kekka.setAttribute('aria-atomic', 'true');
    const kekkaCaption = /** @type {HTMLElement} */ (kekka.querySelector('.caption'));

    /** @type {HTMLElement | null} */
    let focusBeforeError = null;
    /** @param {string} message */
    const showError = (message) => {
        focusBeforeError = document.activeElement instanceof HTMLElement ? document.activeElement : null;
        byId('ErrorBoxMessage').textContent = withFullStop(message);
        errorBox.showModal();
    };
    errorBox.addEventListener('close', () => {
        if (focusBeforeError && focusBeforeError.isConnected) focusBeforeError.focus();
    });
    byId('ErrorBoxOK').addEventListener('click', () => errorBox.close());
    // While the box is up the window is disabled: a click anywhere but on OK
    // (the backdrop counts as the box itself) leaves the focus on OK.
    document.addEventListener('mousedown', (e) => {
        if (errorBox.open && e.target !== byId('ErrorBoxOK')) e.preventDefault();
    }, true);

    // What the page shows under the window comes in a script of its own with
    // the roots' engine, loaded once the window is up or at the first answer.
    /** @type {import('./answers.js').AnswersPart | null} */
    let answers = null;
    /** @type {Promise<import('./answers.js').AnswersPart> | null} */
    let loading = null;
    const loadAnswers = () => (loading ??= import('./answers.js')
        .then((m) => m.startAnswers(engine, () => separator.value, input('EditMin'), input('EditMax')))
        .then((a) => {
            if (!byId('Window').hidden) byId('Answers').hidden = false;
            performance.mark('polyroot-answers-ready');
            return (answers = a);
        }, (/** @type {unknown} */ e) => {
            loading = null;  // the next answer tries again
            throw e;
        }));
    // Drawn with the frame that paints the band: clicks faster than frames
    // draw the last answer once, and the click itself answers at once.
    let drawing = false;
    const showAnswers = () => {
        if (answers) {
            const part = answers;
            if (!drawing) {
                drawing = true;
                requestAnimationFrame(() => {
                    drawing = false;
                    part.show();
                });
            }
            return;
        }
        const note = byId('RootsNote');
        note.textContent = '実数解を求めています…';
        byId('Answers').hidden = false;
        loadAnswers().then((a) => a.show(), (/** @type {unknown} */ e) => {
            note.textContent = `実数解とグラフを求められませんでした（${String(e)}）`;
        });
    };

    const end = () => {
        byId('Window').hidden = true;
        byId('Answers').hidden = true;
        byId('Ended').hidden = false;
        byId('StartAgain').focus();
        // An installed app's window goes away; a browser tab keeps the note.
        if (window.matchMedia('(display-mode: standalone)').matches) window.close();
    };

    // The request's boxes in the engine's order, looked up once.
    const boxes = ['EditA0', 'EditA1', 'EditA2', 'EditA3', 'EditA4', 'EditA5', 'EditA6', 'EditMin', 'EditMax'].map(input);
    const texts = boxes.map((box) => box.value);
    // A link's texts go into the boxes as if typed; nothing is solved until 求める.
    /** The texts the address links to, once written; a solve of the same texts leaves it alone. */
    let linked = '';
    const takeLink = () => {
        for (const [name, text] of textsFromFragment(window.location.hash)) input(name).value = text;
        linked = '';
    };
    takeLink();
    window.addEventListener('hashchange', takeLink);
    /** @type {Record<string, () => void>} */
    const handlers = {
        ButtonJikkouClick() {
            for (let i = 0; i < boxes.length; ++i) texts[i] = boxes[i].value;
            // The address links to the equation on screen, with no new history
            // entry; written only when the texts changed (the browser's history
            // call costs far more than a solve, and it throttles frequent ones).
            const now = texts.join('\n');
            if (now !== linked) {
                window.history.replaceState(window.history.state, '', fragmentFromTexts((name) => input(name).value));
                linked = now;
            }
            const answer = engine.solve(texts, separator.value);
            if (answer.kind !== OUTCOME) {
                showError(answer.text);
            } else {
                // A new text node each time: the live region speaks the answer
                // again also when it is the same text.
                kekkaCaption.replaceChildren(document.createTextNode(answer.text));
                showAnswers();
            }
        },
        ButtonCloseClick: end,
    };
    for (const c of form.controls) {
        if (c.onClick && handlers[c.onClick]) get(c.name).addEventListener('click', handlers[c.onClick]);
        if (c.hint) {
            const tip = byId('Hint');
            tip.textContent = c.hint;
            get(c.name).setAttribute('aria-describedby', 'Hint');
            new HintPolicy(get(c.name), tip, { delayMs: form.hintPauseMs, durationMs: form.hintHidePauseMs });
        }
    }
    byId('CloseBox').addEventListener('click', end);
    byId('StartAgain').addEventListener('click', () => window.location.reload());

    // Tab and Shift+Tab go round the window's own chain (the error box has
    // only its OK button), and through the graph and its tone's key under the
    // window while they are shown; entering a box by the keyboard selects its whole text.
    document.addEventListener('keydown', (e) => {
        if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey || byId('Window').hidden) return;
        e.preventDefault();
        if (errorBox.open) {
            byId('ErrorBoxOK').focus();
            return;
        }
        /** @type {(HTMLElement | SVGSVGElement)[]} */
        const round = [...chain, ...(answers?.focusables() ?? [])];
        const n = round.length;
        const at = round.indexOf(/** @type {HTMLElement | SVGSVGElement} */ (document.activeElement));
        const next = round[at < 0 ? (e.shiftKey ? n - 1 : 0) : (at + (e.shiftKey ? n - 1 : 1)) % n];
        next.focus();
        if (next instanceof HTMLInputElement) next.select();
    });
    // Clicks on bands and labels leave the focus where it is, as on the desktop;
    // the answer's text can still be selected for copying.
    root.addEventListener('mousedown', (e) => {
        const t = /** @type {HTMLElement} */ (e.target);
        if (!chain.some((c) => c === t || c.contains(t)) && !kekkaCaption.contains(t)) e.preventDefault();
    });

    // The window is drawn from the page's first paint, before its script has
    // run (start-up time); until here it takes no input.
    byId('Window').inert = false;
    const first = chain[0];
    first.focus();
    if (first instanceof HTMLInputElement) first.select();
    // From here a click is answered; the browser tests time the start-up by it.
    performance.mark('polyroot-ready');
    return loadAnswers;
}

async function start() {
    document.title = kAppTitle;
    const [h, engine] = await Promise.all([measureTextHeight(), loadEngine()]);
    const separator = new LanguageSeparator();
    const loadAnswers = runWindow(windowElements(h), engine, separator);
    // What the window does not need for its first click waits until the browser is idle.
    whenIdle(() => {
        void separator.value;
        loadAnswers().catch(() => {
            // The first answer tries again and says what failed.
        });
        if ('serviceWorker' in navigator) {
            navigator.serviceWorker.register('sw.js').catch(() => {
                // Without the worker the page still works; it is only not offline.
            });
        }
    });
}

start().catch((e) => {
    byId('Window').hidden = true;
    byId('Answers').hidden = true;
    byId('Failed').hidden = false;
    byId('FailedDetail').textContent = String(e);
});
