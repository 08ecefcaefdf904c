// @ts-check
// The window, built from the form description's model and laid out by the
// desktop's scaling rule, with the desktop's keys, focus, tooltip, error box
// and closing.
import raw from './formmain.js';
import { formModel } from './model.js';
import { OUTCOME, loadEngine } from './engine.js';
import { HintPolicy } from './hint.js';
import { decimalSeparator, layoutForm, tabChain, textHeight, withFullStop } from './rules.js';

/** @typedef {import('./rules.js').Control} Control */

const form = formModel(raw);
const kAppTitle = 'polyroot';
const kWebFont = 'polyroot Gothic';
const kFontStack = `"${form.fontFamily}", "MS Gothic", "${kWebFont}", monospace`;

/** @param {string} id */
function byId(id) {
    const e = document.getElementById(id);
    if (!e) throw new Error(`the page has no #${id}`);
    return e;
}

/** @param {Control} c @returns {HTMLElement} */
function createControl(c) {
    /** @type {HTMLElement} */
    let e;
    switch (c.kind) {
        case 'Edit': {
            const input = document.createElement('input');
            input.type = 'text';
            input.value = c.text;
            input.spellcheck = false;
            input.autocomplete = 'off';
            input.setAttribute('autocapitalize', 'off');
            input.setAttribute('autocorrect', 'off');
            if (c.accessibleName) input.setAttribute('aria-label', c.accessibleName);
            e = input;
            break;
        }
        case 'Button': {
            const button = document.createElement('button');
            button.type = 'button';
            button.textContent = c.text;
            e = button;
            break;
        }
        case 'Label':
            e = document.createElement('div');
            e.textContent = c.text;
            // The exponents are drawn for the eye; the boxes carry the names.
            e.setAttribute('aria-hidden', 'true');
            break;
        default:
            e = document.createElement('div');
            e.append(Object.assign(document.createElement('span'), { className: 'caption', textContent: c.text }));
            break;
    }
    e.id = c.name;
    e.classList.add(c.kind);
    return e;
}

// The height of "0" in the chosen font at the form's design size, once the
// site's own font has arrived (or failed to).
async function measureTextHeight() {
    try {
        await document.fonts.load(`${form.fontPx}px "${kWebFont}"`, '0');
    } catch {
        // The stack falls through to the next font; the measurement says what it got.
    }
    const ctx = document.createElement('canvas').getContext('2d');
    if (!ctx) return form.designTextHeight;
    ctx.font = `${form.fontPx}px ${kFontStack}`;
    const m = ctx.measureText('0');
    return textHeight(m.fontBoundingBoxAscent, m.fontBoundingBoxDescent);
}

/** @param {number} h */
function buildWindow(h) {
    const root = byId(form.name);
    const layout = layoutForm(form, h);
    root.style.width = `${layout.width}px`;
    root.style.height = `${layout.height}px`;
    root.style.fontFamily = kFontStack;
    root.style.fontSize = `${form.fontPx}px`;
    byId('FormMainCaption').textContent = form.caption;
    byId('Window').style.width = `${layout.width}px`;
    /** @type {Map<string, HTMLElement>} */
    const elements = new Map([[form.name, root]]);
    // Parents come before their children in the model.
    for (const c of form.controls) {
        const e = createControl(c);
        const r = /** @type {import('./rules.js').Rect} */ (layout.rects.get(c.name));
        e.style.left = `${r.left}px`;
        e.style.top = `${r.top}px`;
        e.style.width = `${r.width}px`;
        e.style.height = `${r.height}px`;
        const px = layout.fontPx.get(c.name);
        if (px !== undefined) e.style.fontSize = `${px}px`;
        /** @type {HTMLElement} */ (elements.get(c.parent)).append(e);
        elements.set(c.name, e);
    }
    return elements;
}

/**
 * @param {Map<string, HTMLElement>} elements
 * @param {import('./engine.js').Engine} engine
 */
function runWindow(elements, engine) {
    const get = (/** @type {string} */ name) => /** @type {HTMLElement} */ (elements.get(name));
    const input = (/** @type {string} */ name) => /** @type {HTMLInputElement} */ (get(name));
    const chain = tabChain(form).map(get);
    const root = get(form.name);
    const errorBox = /** @type {HTMLDialogElement} */ (byId('ErrorBox'));

    let separator = decimalSeparator(navigator.language);
    window.addEventListener('languagechange', () => {
        separator = decimalSeparator(navigator.language);
    });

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

    const end = () => {
        byId('Window').hidden = true;
        byId('Ended').hidden = false;
        byId('StartAgain').focus();
        // An installed app's window goes away; a browser tab keeps the note.
        if (window.matchMedia('(display-mode: standalone)').matches) window.close();
    };

    // The request's boxes in the engine's order, looked up once; the band's
    // text is written only when it changes.
    const boxes = ['EditA0', 'EditA1', 'EditA2', 'EditA3', 'EditA4', 'EditA5', 'EditA6', 'EditMin', 'EditMax'].map(input);
    const texts = boxes.map((box) => box.value);
    let shown = kekkaCaption.textContent;
    /** @type {Record<string, () => void>} */
    const handlers = {
        ButtonJikkouClick() {
            for (let i = 0; i < boxes.length; ++i) texts[i] = boxes[i].value;
            const answer = engine.solve(texts, separator);
            if (answer.kind !== OUTCOME) {
                showError(answer.text);
            } else if (shown !== answer.text) {
                kekkaCaption.textContent = answer.text;
                shown = answer.text;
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
            new HintPolicy(get(c.name), tip);
        }
    }
    byId('CloseBox').addEventListener('click', end);
    byId('StartAgain').addEventListener('click', () => window.location.reload());

    // Tab and Shift+Tab go round the window's own chain (the error box has
    // only its OK button); entering a box by the keyboard selects its whole text.
    document.addEventListener('keydown', (e) => {
        if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey || byId('Window').hidden) return;
        e.preventDefault();
        if (errorBox.open) {
            byId('ErrorBoxOK').focus();
            return;
        }
        const n = chain.length;
        const at = chain.indexOf(/** @type {HTMLElement} */ (document.activeElement));
        const next = chain[at < 0 ? (e.shiftKey ? n - 1 : 0) : (at + (e.shiftKey ? n - 1 : 1)) % n];
        next.focus();
        if (next instanceof HTMLInputElement) next.select();
    });
    // Clicks on bands and labels leave the focus where it is, as on the desktop.
    root.addEventListener('mousedown', (e) => {
        const t = /** @type {HTMLElement} */ (e.target);
        if (!chain.some((c) => c === t || c.contains(t))) e.preventDefault();
    });

    byId('Window').classList.remove('loading');
    const first = chain[0];
    first.focus();
    if (first instanceof HTMLInputElement) first.select();
    // From here a click is answered; the browser tests time the start-up by it.
    performance.mark('polyroot-ready');
}

async function start() {
    document.title = kAppTitle;
    const [h, engine] = await Promise.all([measureTextHeight(), loadEngine()]);
    runWindow(buildWindow(h), engine);
    if ('serviceWorker' in navigator) {
        navigator.serviceWorker.register('sw.js').catch(() => {
            // Without the worker the page still works; it is only not offline.
        });
    }
}

start().catch((e) => {
    byId('Failed').hidden = false;
    byId('FailedDetail').textContent = String(e);
});
