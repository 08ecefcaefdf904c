// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The graph of p over the interval as an SVG drawing, from the engine's
// values: the vertical scale (scale.js) and the marks on ｘ (axis.js), the
// curve, every listed root on the axis, the root 求める found, where p turns
// and bends and the drag's band. The point's hair line and dot lie over it
// (trace.js), so that a move draws nothing here again.
import { chooseScale, fractionOf } from './scale.js';
import { xAxis } from './axis.js';

/**
 * @typedef {import('./engine.js').Solved} Solved
 * @typedef {import('./roots.js').Roots} Roots
 * @typedef {import('./roots.js').RootsAnswer} RootsAnswer
 * @typedef {import('./roots.js').PointOfInterest} PointOfInterest
 * @typedef {import('./scale.js').Scale} Scale
 * @typedef {{ solved: Solved, answer: RootsAnswer, points: PointOfInterest[], separator: string }} Shown
 * @typedef {{ left: number, right: number, top: number, bottom: number }} Plot
 * @typedef {{
 *   plot: Plot, lo: number, hi: number, single: boolean, scale: Scale, unit: number,
 *   xAt(x: number): number, yAt(value: number): number, band: SVGRectElement,
 * }} Drawn
 * What is drawn, for those that place things on it: xAt() the graph's x of
 * a point of the interval, yAt() the height of a value, clipped to the plot
 * (the drawing's units from its top left: CSS px but for the rounding of
 * the graph's size; unit: CSS px per unit).
 * @typedef {{ drawn: Drawn | null, name: string, scaleNote: string }} Drawing
 */

/** Room around the plot (CSS px): for the marks' texts below and the last one's half at the right. The left is as wide as the vertical marks' texts. */
const MARGIN = { right: 18, top: 10, bottom: 26, leftAtLeast: 24 };
/** Between a vertical mark's text and the plot. */
const TEXT_GAP = 6;
/** The shapes of the points of interest (CSS px from their centre). */
const TURN = 7;

/** @param {number} v */
export const px = (v) => (Math.round(v * 100) / 100).toString();

/** @param {string} text */
function escapeXml(text) {
    return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

/**
 * A point of interest's shape: ▲ a maximum, ▼ a minimum, □ an inflection.
 * @param {PointOfInterest['kind']} kind @param {number} x @param {number} y
 */
function turnShape(kind, x, y) {
    const at = `data-kind="${kind}"`;
    if (kind === 'inflection') {
        const r = TURN - 0.5;
        return `<rect class="turn inflection" ${at} x="${px(x - r)}" y="${px(y - r)}" width="${2 * r}" height="${2 * r}"/>`;
    }
    const d = kind === 'max' ? -1 : 1;  // the apex up for a maximum, down for a minimum
    return `<path class="turn ${kind}" ${at} d="M${px(x)} ${px(y + d * TURN * 1.2)}L${px(x + TURN)} ${px(y - d * TURN * 0.8)}` +
        `L${px(x - TURN)} ${px(y - d * TURN * 0.8)}Z"/>`;
}

/**
 * Draws what is shown into the graph at its present size and says what it is.
 * @param {SVGSVGElement} graph @param {Shown} shown @param {Roots} roots
 * @param {(text: string) => number} textWidth a 12-px text's width (CSS px)
 * @returns {Drawing | null} null where the graph has no size (hidden)
 */
export function drawGraph(graph, shown, roots, textWidth) {
    const { solved, answer, points, separator } = shown;
    const box = graph.getBoundingClientRect();
    if (box.width === 0 || box.height <= MARGIN.top + MARGIN.bottom) return null;
    const width = Math.max(Math.round(box.width), MARGIN.leftAtLeast + MARGIN.right + 2);
    const height = Math.round(box.height);
    const top = MARGIN.top;
    const bottom = height - MARGIN.bottom;
    const minText = roots.pickText(0, 0, separator);
    const maxText = roots.pickText(1, 1, separator);
    graph.setAttribute('viewBox', `0 0 ${width} ${height}`);
    // A sample for each pixel the plot can have; the plot's left end waits for the vertical marks' texts.
    const curve = roots.curve(Math.max(2, width - MARGIN.leftAtLeast - MARGIN.right + 1));
    if (!curve) {
        const middle = `x="${px(width / 2)}" y="${px((top + bottom) / 2)}"`;
        graph.innerHTML = `<g aria-hidden="true"><rect class="plot" x="${MARGIN.leftAtLeast}" y="${top}" ` +
            `width="${width - MARGIN.leftAtLeast - MARGIN.right}" height="${bottom - top}"/>` +
            `<text class="message" ${middle}>下限が上限より大きいので描く範囲がありません</text></g>`;
        return { drawn: null, name: `p(ｘ) のグラフ: 下限 ${minText} が上限 ${maxText} より大きく、描く範囲がありません`, scaleNote: '' };
    }
    const rootsX = answer.every ? [] : answer.roots.map((r) => r.x);
    const scale = chooseScale(curve.x, curve.y, rootsX, separator);
    const left = Math.max(MARGIN.leftAtLeast, Math.ceil(Math.max(0, ...scale.ticks.map((t) => textWidth(t.label)))) + TEXT_GAP + 4);
    const plot = { left, right: width - MARGIN.right, top, bottom };
    const plotWidth = plot.right - left;
    const plotHeight = bottom - top;
    const lo = solved.min;
    const hi = solved.max;
    const single = lo === hi;
    const xAt = (/** @type {number} */ x) => left + (single ? 0.5 : fractionOf(x, lo, hi)) * plotWidth;
    const yAt = (/** @type {number} */ v) => bottom - Math.min(Math.max(scale.at(v), 0), 1) * plotHeight;

    const parts = [`<defs><clipPath id="GraphPlotClip"><rect x="${left}" y="${top}" width="${plotWidth}" height="${plotHeight}"/></clipPath></defs>`,
        `<rect class="plot" x="${left}" y="${top}" width="${plotWidth}" height="${plotHeight}"/>`];
    for (const tick of scale.ticks) {
        const y = px(yAt(tick.value));
        parts.push(`<line class="${tick.value === 0 ? 'axis' : 'grid'}" x1="${left}" x2="${plot.right}" y1="${y}" y2="${y}"/>`,
            `<text class="tick" x="${left - TEXT_GAP}" y="${y}">${escapeXml(tick.label)}</text>`);
    }
    // The marks on ｘ: a grid line and a notch each, their texts under the plot, and the bounds' where they fit.
    const below = height - 8;
    const axis = single ? { marks: [], lo: false, hi: false } : xAxis({ lo, hi, left, right: plot.right, width, loText: minText, hiText: maxText, separator, textWidth });
    for (const mark of axis.marks) {
        const x = px(mark.at);
        parts.push(`<line class="grid" x1="${x}" x2="${x}" y1="${top}" y2="${bottom}"/>`,
            `<line class="notch" x1="${x}" x2="${x}" y1="${bottom}" y2="${bottom + 4}"/>`);
        if (mark.labelled) parts.push(`<text class="xtick" x="${px(mark.textAt)}" y="${below}">${escapeXml(mark.label)}</text>`);
    }
    // A single point: its bound's text once, under it.
    if (single) parts.push(`<text class="xtick" x="${px(xAt(lo))}" y="${below}">${escapeXml(minText)}</text>`);
    if (axis.lo) parts.push(`<text class="bound" x="${left}" y="${below}">${escapeXml(minText)}</text>`);
    if (axis.hi) parts.push(`<text class="bound end" x="${plot.right}" y="${below}">${escapeXml(maxText)}</text>`);

    const n = curve.x.length;
    if (single) {
        parts.push(`<circle class="point" cx="${px(xAt(lo))}" cy="${px(yAt(curve.y[0]))}" r="3"/>`);
    } else {
        const path = [];
        for (let i = 0; i < n; ++i) path.push(`${i === 0 ? 'M' : 'L'}${px(left + (i / (n - 1)) * plotWidth)} ${px(yAt(curve.y[i]))}`);
        parts.push(`<path class="curve" d="${path.join('')}"/>`);
    }
    const clipped = curve.y.some((v) => !Number.isFinite(v));
    const axisY = yAt(0);
    // The root 求める found: a dashed line across the plot and a diamond
    // around its place on the axis, where the listed root's dot still shows.
    if (solved.root !== null) {
        const x = xAt(solved.root);
        const r = 10;
        parts.push(`<line class="found-line" x1="${px(x)}" x2="${px(x)}" y1="${top}" y2="${bottom}"/>`,
            `<path class="found" d="M${px(x)} ${px(axisY - r)}L${px(x + r)} ${px(axisY)}L${px(x)} ${px(axisY + r)}L${px(x - r)} ${px(axisY)}Z"/>`);
    }
    // Where p turns and bends, on the curve; a shape cut by the plot's edge shows what is inside. A root there shows on top.
    parts.push(`<g clip-path="url(#GraphPlotClip)">${points.map((p) => turnShape(p.kind, xAt(p.x), yAt(p.y))).join('')}</g>`);
    for (const x of rootsX) parts.push(`<circle class="root" cx="${px(xAt(x))}" cy="${px(axisY)}" r="5"/>`);
    parts.push(`<rect class="pick" x="0" y="${top}" width="0" height="${plotHeight}" visibility="hidden"/>`);
    // The graph is read by its name and the live sentences; its parts are for the eye only.
    graph.innerHTML = `<g aria-hidden="true">${parts.join('')}</g>`;

    const count = answer.every ? 'すべての ｘ が解' : `実数解 ${answer.roots.length} 個`;
    const turning = points.length > 0 ? `、極大・極小・変曲点 ${points.length} 個` : '';
    const scaleName = scale.kind === 'linear' ? '線形目盛' : '符号付き対数目盛';
    return {
        drawn: { plot, lo, hi, single, scale, xAt, yAt, unit: box.width / width, band: /** @type {SVGRectElement} */ (graph.querySelector('.pick')) },
        name: `p(ｘ) のグラフ: ${minText} ≦ ｘ ≦ ${maxText}、${count}${turning}、縦軸は${scaleName}`,
        scaleNote: `縦軸 p(ｘ): ${scaleName}` +
            (scale.kind === 'symlog' ? `（|p(ｘ)| が ${scale.thresholdLabel} より小さいところはほぼ線形）` : '') +
            (clipped ? '。倍精度の範囲を超える値は上下の端に描いています' : ''),
    };
}
