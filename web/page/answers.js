// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// Under the window, after each answer: every real root of the equation in
// its interval, listed exactly, and p drawn over the interval from the
// engine's values, the roots marked and the one 求める found highlighted. A
// horizontal drag across the graph types a new interval into EditMin and
// EditMax; nothing is solved until 求める. The numbers are the engines':
// the page only places them. A script of its own with the roots' engine,
// which the page loads once the window is up (start-up time).
import answersCss from './answers-css.js';
import { loadRoots } from './roots.js';
import { chooseScale, fractionOf, rootText } from './scale.js';

/**
 * @typedef {import('./engine.js').Engine} Engine
 * @typedef {import('./engine.js').Solved} Solved
 * @typedef {import('./roots.js').Roots} Roots
 * @typedef {import('./roots.js').RootsAnswer} RootsAnswer
 * @typedef {{ solved: Solved, answer: RootsAnswer, separator: string }} Shown
 * @typedef {Awaited<ReturnType<typeof startAnswers>>} AnswersPart
 */

/** The plot inside the graph, from its edges (CSS px): room for the marks' texts at the left and the bounds below. */
const MARGIN = { left: 84, right: 14, top: 10, bottom: 26 };
/** The boxes in the engines' order: EditA0 ... EditA6, EditMin, EditMax. */
const BOXES = ['EditA0', 'EditA1', 'EditA2', 'EditA3', 'EditA4', 'EditA5', 'EditA6', 'EditMin', 'EditMax'];
/** A press that moves less than this (CSS px) is no drag. */
const DRAG_THRESHOLD = 4;
/** The width of a character of the graph's 12-px texts, for what fits (CSS px). */
const CHAR_WIDTH = 7;

/** @param {string} id */
function byId(id) {
    const e = document.getElementById(id);
    if (!e) throw new Error(`the page has no #${id}`);
    return e;
}

/** @param {string} text */
function escapeXml(text) {
    return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

/** @param {number} v */
const px = (v) => (Math.round(v * 100) / 100).toString();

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
    // here, while the page is idle, rather than at the first answer.
    roots.find({ nine: [-2, 0, 1, 0, 0, 0, 0, -2, 2], digits: new Uint8Array(0), decimals: new Int32Array(27).fill(-1) }, '.');
    roots.curve(2);
    roots.pickText(0.25, 0.5, '.');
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
        this.minBox = minBox;
        this.maxBox = maxBox;
        this.list = byId('Roots');
        this.note = byId('RootsNote');
        this.remarks = byId('RootsRemarks');
        this.figure = byId('GraphFigure');
        this.graph = byId('Graph');
        this.scaleNote = byId('GraphScale');
        /** @type {Shown | null} */
        this.shown = null;
        /** The plot's extent in the graph as last drawn (CSS px). */
        this.plot = { left: 0, right: 0, top: 0, bottom: 0 };
        /** @type {{ pointer: number, start: number, moved: boolean, before: [string, string] } | null} */
        this.drag = null;
        /** @type {SVGRectElement | null} */
        this.band = null;
        /** The graph's width (CSS px) when it was last drawn: it is drawn again when that changes. */
        this.drawnWidth = 0;
        new ResizeObserver(() => {
            const width = this.graph.getBoundingClientRect().width;
            // Hidden (the window ended): nothing to draw into.
            if (this.shown && width > 0 && width !== this.drawnWidth) this.draw();
        }).observe(this.graph);
        this.listenForDrags();
    }

    /** After an outcome of 求める: the list and the graph for the engine's last outcome. */
    show() {
        const solved = this.engine.solved();
        if (!solved) return;
        const separator = this.separator();
        this.render(solved, this.roots.find(solved, separator), separator);
    }

    /** @param {Solved} solved @param {RootsAnswer} answer @param {string} separator */
    render(solved, answer, separator) {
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
            remarks.push(`${names.join('、')}は桁が多すぎるので、倍精度に丸めた数として解を求めました。`);
        }
        if (answer.doublesDiffer) remarks.push('「求める」は倍精度に丸めた係数で計算するので、その実数解はこの一覧と異なります。');
        this.remarks.replaceChildren(...remarks.map((text) => Object.assign(document.createElement('p'), { textContent: text })));
        this.remarks.hidden = remarks.length === 0;
        this.shown = { solved, answer, separator };
        this.figure.hidden = false;
        this.draw();
    }

    /** The graph of what is shown, at the graph's present size. */
    draw() {
        const shown = /** @type {Shown} */ (this.shown);
        const { solved, answer, separator } = shown;
        const box = this.graph.getBoundingClientRect();
        if (box.width === 0 || box.height <= MARGIN.top + MARGIN.bottom) return;
        this.drawnWidth = box.width;
        const width = Math.max(Math.round(box.width), MARGIN.left + MARGIN.right + 2);
        const height = Math.round(box.height);
        const plot = { left: MARGIN.left, right: width - MARGIN.right, top: MARGIN.top, bottom: height - MARGIN.bottom };
        this.plot = plot;
        const plotWidth = plot.right - plot.left;
        const plotHeight = plot.bottom - plot.top;
        const roots = this.roots;
        const minText = roots.pickText(0, 0, separator);
        const maxText = roots.pickText(1, 1, separator);
        this.graph.setAttribute('viewBox', `0 0 ${width} ${height}`);
        const parts = [`<rect class="plot" x="${plot.left}" y="${plot.top}" width="${plotWidth}" height="${plotHeight}"/>`];
        const curve = roots.curve(Math.max(2, Math.round(plotWidth) + 1));
        if (!curve) {
            parts.push(`<text class="message" x="${px(plot.left + plotWidth / 2)}" y="${px(plot.top + plotHeight / 2)}">` +
                '下限が上限より大きいので描く範囲がありません</text>');
            this.graph.setAttribute('aria-label', `p(ｘ) のグラフ: 下限 ${minText} が上限 ${maxText} より大きく、描く範囲がありません`);
            this.scaleNote.textContent = '';
            this.graph.innerHTML = `<g aria-hidden="true">${parts.join('')}</g>`;
            this.band = null;
            return;
        }
        const rootsX = answer.every ? [] : answer.roots.map((r) => r.x);
        const scale = chooseScale(curve.x, curve.y, rootsX, separator);
        const yOf = (/** @type {number} */ v) => plot.bottom - Math.min(Math.max(scale.at(v), 0), 1) * plotHeight;
        const n = curve.x.length;
        const single = solved.min === solved.max;
        const xOf = (/** @type {number} */ i) => (single ? plot.left + plotWidth / 2 : plot.left + (i / (n - 1)) * plotWidth);

        for (const tick of scale.ticks) {
            const y = px(yOf(tick.value));
            parts.push(`<line class="${tick.value === 0 ? 'axis' : 'grid'}" x1="${plot.left}" x2="${plot.right}" y1="${y}" y2="${y}"/>`,
                `<text class="tick" x="${plot.left - 6}" y="${y}">${escapeXml(tick.label)}</text>`);
        }
        if (single) {
            parts.push(`<circle class="point" cx="${px(xOf(0))}" cy="${px(yOf(curve.y[0]))}" r="3"/>`);
        } else {
            const path = [];
            for (let i = 0; i < n; ++i) path.push(`${i === 0 ? 'M' : 'L'}${px(xOf(i))} ${px(yOf(curve.y[i]))}`);
            parts.push(`<path class="curve" d="${path.join('')}"/>`);
        }
        const clipped = curve.y.some((v) => !Number.isFinite(v));
        const axis = yOf(0);
        const rootX = (/** @type {number} */ x) => px(plot.left + fractionOf(x, solved.min, solved.max) * plotWidth);
        // The root 求める found: a dashed line across the plot and a diamond
        // around its place on the axis, where the listed root's dot still shows.
        if (solved.root !== null) {
            const x = Number(rootX(solved.root));
            const r = 10;
            parts.push(`<line class="found-line" x1="${px(x)}" x2="${px(x)}" y1="${plot.top}" y2="${plot.bottom}"/>`,
                `<path class="found" d="M${px(x)} ${px(axis - r)}L${px(x + r)} ${px(axis)}L${px(x)} ${px(axis + r)}L${px(x - r)} ${px(axis)}Z"/>`);
        }
        for (const x of rootsX) parts.push(`<circle class="root" cx="${rootX(x)}" cy="${px(axis)}" r="5"/>`);
        // The bounds under the ends of the axis, where both fit.
        const below = height - 8;
        if ((minText.length + maxText.length + 2) * CHAR_WIDTH <= plotWidth) {
            parts.push(`<text class="bound" x="${plot.left}" y="${below}">${escapeXml(minText)}</text>`,
                `<text class="bound end" x="${plot.right}" y="${below}">${escapeXml(maxText)}</text>`);
        }
        parts.push(`<rect class="pick" x="0" y="${plot.top}" width="0" height="${plotHeight}" visibility="hidden"/>`);
        // An image is read by its name; its parts are for the eye only.
        this.graph.innerHTML = `<g aria-hidden="true">${parts.join('')}</g>`;
        this.band = /** @type {SVGRectElement} */ (this.graph.querySelector('.pick'));

        const count = answer.every ? 'すべての ｘ が解' : `実数解 ${answer.roots.length} 個`;
        const scaleName = scale.kind === 'linear' ? '線形目盛' : '符号付き対数目盛';
        this.graph.setAttribute('aria-label', `p(ｘ) のグラフ: ${minText} ≦ ｘ ≦ ${maxText}、${count}、縦軸は${scaleName}`);
        this.scaleNote.textContent = `縦軸 p(ｘ): ${scaleName}` +
            (scale.kind === 'symlog' ? `（|p(ｘ)| が ${scale.thresholdLabel} より小さいところはほぼ線形）` : '') +
            (clipped ? '。倍精度の範囲を超える値は上下の端に描いています' : '');
    }

    /** The graph's x (CSS px, from its left edge) of a pointer event. @param {PointerEvent} e */
    pointerX(e) {
        return e.clientX - this.graph.getBoundingClientRect().left;
    }

    /**
     * The range of fractions of the interval under the pixel at graph x: the
     * bound itself at or beyond an end of the plot.
     * @param {number} x @returns {[number, number]}
     */
    fractionsAt(x) {
        const { left, right } = this.plot;
        if (x <= left) return [0, 0];
        if (x >= right) return [1, 1];
        const width = right - left;
        return [Math.max((x - 0.5 - left) / width, 0), Math.min((x + 0.5 - left) / width, 1)];
    }

    /** The boxes' texts for a drag from graph x `a` to `b`, typed as if by hand. @param {number} a @param {number} b */
    typeInterval(a, b) {
        const separator = this.separator();
        const [lo, hi] = a <= b ? [a, b] : [b, a];
        const from = this.fractionsAt(lo);
        const to = this.fractionsAt(hi);
        this.setBox(this.minBox, this.roots.pickText(from[0], from[1], separator));
        this.setBox(this.maxBox, this.roots.pickText(to[0], to[1], separator));
        if (this.band) {
            const left = Math.max(lo, this.plot.left);
            this.band.setAttribute('x', px(left));
            this.band.setAttribute('width', px(Math.max(Math.min(hi, this.plot.right) - left, 0)));
            this.band.setAttribute('visibility', 'visible');
        }
    }

    /** @param {HTMLInputElement} box @param {string} text */
    setBox(box, text) {
        if (box.value === text) return;
        box.value = text;
        box.dispatchEvent(new Event('input', { bubbles: true }));
    }

    listenForDrags() {
        const graph = this.graph;
        graph.addEventListener('pointerdown', (e) => {
            const shown = this.shown;
            if (this.drag || !shown || !(shown.solved.min < shown.solved.max)) return;
            if (e.pointerType === 'mouse' && e.button !== 0) return;
            // No text selection or focus change from the mouse; touch scrolls only vertically (touch-action).
            if (e.pointerType === 'mouse') e.preventDefault();
            graph.setPointerCapture(e.pointerId);
            this.drag = { pointer: e.pointerId, start: this.pointerX(e), moved: false, before: [this.minBox.value, this.maxBox.value] };
        });
        graph.addEventListener('pointermove', (e) => {
            const drag = this.drag;
            if (!drag || e.pointerId !== drag.pointer) return;
            const x = this.pointerX(e);
            if (!drag.moved && Math.abs(x - drag.start) < DRAG_THRESHOLD) return;
            drag.moved = true;
            this.typeInterval(drag.start, x);
        });
        graph.addEventListener('pointerup', (e) => {
            const drag = this.drag;
            if (!drag || e.pointerId !== drag.pointer) return;
            if (drag.moved) this.typeInterval(drag.start, this.pointerX(e));
            this.drag = null;
        });
        // The browser took the gesture over (a scroll): the boxes as they were.
        graph.addEventListener('pointercancel', (e) => {
            const drag = this.drag;
            if (!drag || e.pointerId !== drag.pointer) return;
            if (drag.moved) {
                this.setBox(this.minBox, drag.before[0]);
                this.setBox(this.maxBox, drag.before[1]);
                this.band?.setAttribute('visibility', 'hidden');
            }
            this.drag = null;
        });
    }
}
