// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// Under the window, after each answer: every real root of the equation in
// its interval, listed exactly, where it turns and bends, and p drawn over
// the interval from the engine's values, with a point to read off by pointer
// or keys, and a tone to hear it by. A horizontal drag across the graph types
// a new interval into EditMin and EditMax; nothing is solved until 求める.
// The numbers are the engines': the page only places them. A script of its
// own with the roots' engine, which the page loads once the window is up
// (start-up time). This module ties the parts together and lists the roots.
import answersCss from './answers-css.js';
import { loadRoots } from './roots.js';
import { rootText } from './scale.js';
import { drawGraph } from './graph.js';
import { showTurning } from './turning.js';
import { Tone } from './tone.js';
import { Trace } from './trace.js';
import { listenForKeys } from './keys.js';
import { GraphPointer } from './pointer.js';

/**
 * @typedef {import('./engine.js').Engine} Engine
 * @typedef {import('./engine.js').Solved} Solved
 * @typedef {import('./roots.js').Roots} Roots
 * @typedef {import('./roots.js').RootsAnswer} RootsAnswer
 * @typedef {import('./roots.js').PointOfInterest} PointOfInterest
 * @typedef {import('./graph.js').Shown} Shown
 * @typedef {import('./graph.js').Drawn} Drawn
 * @typedef {Awaited<ReturnType<typeof startAnswers>>} AnswersPart
 */

/** The boxes in the engines' order: EditA0 ... EditA6, EditMin, EditMax. */
const BOXES = ['EditA0', 'EditA1', 'EditA2', 'EditA3', 'EditA4', 'EditA5', 'EditA6', 'EditMin', 'EditMax'];

/** @param {string} id */
function byId(id) {
    const e = document.getElementById(id);
    if (!e) throw new Error(`the page has no #${id}`);
    return e;
}

/**
 * Loads the roots' engine and takes over the answers' part of the page.
 * @param {Engine} engine the window's engine, whose last outcome is shown
 * @param {() => string} separator the decimal separator now
 * @param {HTMLInputElement} minBox @param {HTMLInputElement} maxBox
 */
export async function startAnswers(engine, separator, minBox, maxBox) {
    // Their style comes with them (a constructed sheet: the page's own is allowed by its hash alone).
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(answersCss);
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    const roots = await loadRoots();
    // The browser compiles a module's functions at their first call: made
    // here, while the page is idle, rather than at the first answer or move.
    roots.find({ nine: [-2, 0, 1, 0, 0, 0, 0, -2, 2], digits: new Uint8Array(0), decimals: new Int32Array(27).fill(-1) }, '.');
    roots.points();
    roots.curve(2);
    roots.pickText(0.25, 0.5, '.');
    roots.pointTexts(roots.pointAt(0.25), '.');
    roots.value(0.5);
    return new Answers(engine, roots, separator, minBox, maxBox);
}

class Answers {
    /**
     * @param {Engine} engine @param {Roots} roots @param {() => string} separator
     * @param {HTMLInputElement} minBox @param {HTMLInputElement} maxBox
     */
    constructor(engine, roots, separator, minBox, maxBox) {
        this.engine = engine;
        this.roots = roots;
        this.separator = separator;
        this.list = byId('Roots');
        this.note = byId('RootsNote');
        this.remarks = byId('RootsRemarks');
        this.turning = byId('Turning');
        this.turningNote = byId('TurningNote');
        this.turningPart = byId('TurningPart');
        this.figure = byId('GraphFigure');
        this.graph = /** @type {SVGSVGElement} */ (/** @type {unknown} */ (byId('Graph')));
        this.scaleNote = byId('GraphScale');
        this.toneKey = /** @type {HTMLButtonElement} */ (byId('GraphTone'));
        /** @type {Shown | null} */
        this.shown = null;
        /** @type {Drawn | null} */
        this.drawn = null;
        this.tone = new Tone(this.toneKey);
        this.trace = new Trace(roots, separator, byId('GraphTrace'), byId('GraphPoint'), byId('GraphSpoken'), this.tone);
        new GraphPointer(this.graph, roots, separator, minBox, maxBox, () => this.drawn, this.trace);
        listenForKeys(this.graph, this.trace);
        /** The graph's width (CSS px) when it was last drawn: it is drawn again when that changes. */
        this.drawnWidth = 0;
        new ResizeObserver(() => {
            const width = this.graph.getBoundingClientRect().width;
            // Hidden (the window ended): nothing to draw into.
            if (this.shown && width > 0 && width !== this.drawnWidth) this.draw();
        }).observe(this.graph);
        /** @type {Map<string, number>} */
        this.widths = new Map();
        this.measure = /** @type {CanvasRenderingContext2D} */ (document.createElement('canvas').getContext('2d'));
        this.measuredFont = '';
    }

    /**
     * The part's own stops for Tab after the window's chain, while the graph is shown.
     * @returns {(HTMLElement | SVGSVGElement)[]}
     */
    focusables() {
        if (this.figure.hidden) return [];
        return [this.graph, ...(this.toneKey.hidden ? [] : [this.toneKey])];
    }

    /** After an outcome of 求める: the lists and the graph for the engine's last outcome. */
    show() {
        const solved = this.engine.solved();
        if (!solved) return;
        const separator = this.separator();
        const answer = this.roots.find(solved, separator);
        this.render({ solved, answer, points: this.roots.points(), separator });
    }

    /** @param {Shown} shown */
    render(shown) {
        const { answer, points, separator } = shown;
        const items = answer.roots.map((r) => {
            const li = document.createElement('li');
            li.dataset.x = String(r.x);
            li.dataset.multiplicity = String(r.multiplicity);
            li.textContent = rootText(r.text, r.multiplicity);
            return li;
        });
        this.list.replaceChildren(...items);
        this.list.dataset.count = answer.every ? 'all' : String(items.length);
        this.list.hidden = items.length === 0;
        this.note.textContent = answer.every ? 'すべての ｘ が解です'
            : answer.empty ? '実数解はありません（下限が上限より大きい範囲です）'
                : items.length === 0 ? '実数解はありません' : '';
        this.note.hidden = this.note.textContent === '';
        // What the list is of, where that is not what 求める computed with.
        const remarks = [];
        if (answer.rounded.length > 0) {
            const names = answer.rounded.map((i) => byId(BOXES[i]).getAttribute('aria-label') ?? BOXES[i]);
            remarks.push(`${names.join('、')}は正確に扱える範囲を超える数なので、倍精度に丸めて解を求めました。`);
        }
        if (answer.doublesDiffer) remarks.push('「求める」は倍精度に丸めた係数で計算するので、その実数解はこの一覧と異なります。');
        this.remarks.replaceChildren(...remarks.map((text) => Object.assign(document.createElement('p'), { textContent: text })));
        this.remarks.hidden = remarks.length === 0;
        showTurning(this.turning, this.turningNote, points, this.roots, separator);
        this.turningPart.hidden = false;
        this.shown = shown;
        this.figure.hidden = false;
        this.draw();
    }

    /** The graph of what is shown, at the graph's present size; the point goes with it. */
    draw() {
        const shown = /** @type {Shown} */ (this.shown);
        const font = `12px ${getComputedStyle(this.graph).fontFamily}`;
        if (this.measuredFont !== font) {
            this.measure.font = this.measuredFont = font;
            this.widths.clear();
        }
        const drawing = drawGraph(this.graph, shown, this.roots, (text) => {
            let w = this.widths.get(text);
            if (w === undefined) this.widths.set(text, (w = this.measure.measureText(text).width));
            return w;
        });
        if (!drawing) return;
        this.drawnWidth = this.graph.getBoundingClientRect().width;
        this.drawn = drawing.drawn;
        this.graph.setAttribute('aria-label', drawing.name);
        this.scaleNote.textContent = drawing.scaleNote;
        this.trace.attach(this.drawn, shown);
    }
}
