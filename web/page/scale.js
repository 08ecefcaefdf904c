// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The graph's vertical scale, chosen from p's values over the interval and
// its real roots, and the texts of its marks. Zero stays zero: every sign
// change and every touch of the axis stays where it is. Free of the DOM so
// that node runs it in the unit tests.

/**
 * @typedef {{ value: number, label: string }} Tick
 * @typedef {{
 *   kind: 'linear' | 'symlog',
 *   threshold: number,
 *   thresholdLabel: string,
 *   at(value: number): number,
 *   ticks: Tick[],
 * }} Scale
 * at(): the height of a finite value as a fraction of the plot (0 at the
 * bottom, 1 at the top; zero always inside); an infinity (a value beyond the
 * double range) goes beyond 0 or 1, where the plot clips it at its edge.
 * threshold: for 'symlog', the power of ten t below which |p| is drawn
 * nearly linearly, y -> sign(y) log10(1 + |y| / t); 0 for 'linear'.
 */

/** A lobe (the curve between two roots, or a root and an end) smaller than this part of the largest is not "comparable". */
export const COMPARABLE = 1 / 20;
/** The curve is "flat" where |p| is below this part of its largest value ... */
export const FLAT = 1 / 100;
/** ... and a linear axis hides its shape where more than this part of the samples is flat. */
export const MOST_FLAT = 1 / 4;
/** The symmetric logarithm shows at least this many decades above t when the lobes are comparable. */
export const DECADES = 4;
/** Room above and below the values, as parts of the plot's height. */
const PAD = 0.05;

const SUPERSCRIPT = '⁰¹²³⁴⁵⁶⁷⁸⁹';

/** "10" with a raised power: 24 -> "10²⁴", -7 -> "10⁻⁷". @param {number} k */
function tenToThe(k) {
    return `10${k < 0 ? '⁻' : ''}${Array.from(String(Math.abs(k)), (d) => SUPERSCRIPT[Number(d)]).join('')}`;
}

/** A power of ten as a mark's text: 0 ... 4 written out ("1" ... "10000"), else raised: 24 -> "10²⁴". @param {number} k */
export function powerOfTenLabel(k) {
    return k >= 0 && k <= 4 ? `1${'0'.repeat(k)}` : tenToThe(k);
}

/** n · 10^k's digits without trailing zeros: [digits, power], for a whole n ≠ 0. @param {number} n @param {number} k @returns {[string, number]} */
function trimmed(n, k) {
    let digits = String(Math.abs(n));
    let power = k;
    while (digits.length > 1 && digits.endsWith('0')) {
        digits = digits.slice(0, -1);
        ++power;
    }
    return [digits, power];
}

/**
 * The text of n · 10^k for a whole number n and a whole k, built from their
 * digits (no floating-point formatting): fixed where it is short, else
 * "d.dd×10ᵏ". (15, -1, ".") -> "1.5"; (3, 5, ".") -> "300000"; (25, 7, ",") -> "2,5×10⁸".
 * @param {number} n @param {number} k @param {string} separator
 */
export function tickLabel(n, k, separator) {
    if (n === 0) return '0';
    const [digits, power] = trimmed(n, k);
    const sign = n < 0 ? '-' : '';
    const first = power + digits.length - 1;
    if (power >= 0 && first < 7) return sign + digits + '0'.repeat(power);
    if (power < 0 && first >= -4) {
        const point = digits.length + power;  // digits before the separator
        return sign + (point > 0 ? `${digits.slice(0, point)}${separator}${digits.slice(point)}`
            : `0${separator}${'0'.repeat(-point)}${digits}`);
    }
    return scientificLabel(n, k, separator);
}

/**
 * n · 10^k always as "d.dd×10ᵏ" (0 as "0"), from its digits: the shorter
 * form where fixed texts do not fit. (2, 5, ".") -> "2×10⁵"; (-15, -4, ",") -> "-1,5×10⁻³".
 * @param {number} n @param {number} k @param {string} separator
 */
export function scientificLabel(n, k, separator) {
    if (n === 0) return '0';
    const [digits, power] = trimmed(n, k);
    const mantissa = digits.length > 1 ? `${digits[0]}${separator}${digits.slice(1)}` : digits;
    return `${n < 0 ? '-' : ''}${mantissa}×${tenToThe(power + digits.length - 1)}`;
}

/** Half the value: the scale's sums and differences of halves cannot overflow. @param {number} v */
const half = (v) => v / 2;

/**
 * The largest |p| of each lobe: the samples between two neighbouring roots
 * (or a root and an end), each lobe that holds a sample; infinities count as
 * `largest`. `roots` in increasing order.
 * @param {ArrayLike<number>} x @param {ArrayLike<number>} y @param {readonly number[]} roots @param {number} largest
 */
export function lobeHeights(x, y, roots, largest) {
    /** @type {Map<number, number>} */
    const lobes = new Map();
    let lobe = 0;
    for (let i = 0; i < x.length; ++i) {
        while (lobe < roots.length && roots[lobe] < x[i]) ++lobe;
        // A sample on a root belongs to neither side: its value is zero.
        if (lobe < roots.length && roots[lobe] === x[i]) continue;
        const v = Number.isFinite(y[i]) ? Math.abs(y[i]) : largest;
        lobes.set(lobe, Math.max(lobes.get(lobe) ?? 0, v));
    }
    return [...lobes.values()];
}

/**
 * The vertical scale for p's samples y at the points x over the interval with
 * these real roots (in increasing order): linear where the lobes are
 * comparable and the curve is not mostly flat against its largest value;
 * otherwise the symmetric logarithm with t a power of ten at most a tenth of
 * the smallest lobe (so that lobe stands at least a decade high) and at most
 * 10^-DECADES of the largest value.
 * @param {ArrayLike<number>} x @param {ArrayLike<number>} y @param {readonly number[]} roots @param {string} separator
 * @returns {Scale}
 */
export function chooseScale(x, y, roots, separator) {
    let lowest = 0;
    let highest = 0;
    let flat = 0;
    let finite = 0;
    for (let i = 0; i < y.length; ++i) {
        if (!Number.isFinite(y[i])) continue;
        lowest = Math.min(lowest, y[i]);
        highest = Math.max(highest, y[i]);
    }
    const largest = Math.max(-lowest, highest);
    if (largest === 0) return linear(-1, 1, separator);
    for (let i = 0; i < y.length; ++i) {
        if (!Number.isFinite(y[i])) continue;
        ++finite;
        if (Math.abs(y[i]) < largest * FLAT) ++flat;
    }
    const lobes = lobeHeights(x, y, roots, largest).filter((h) => h > 0);
    const smallest = Math.min(...lobes, largest);
    if (smallest >= largest * COMPARABLE && flat <= finite * MOST_FLAT) return linear(lowest, highest, separator);
    const k = Math.floor(Math.log10(Math.min(smallest / 10, largest / 10 ** DECADES)));
    return symlog(lowest, highest, Math.max(k, -307), separator);
}

/** @param {number} lowest @param {number} highest @param {string} separator @returns {Scale} */
function linear(lowest, highest, separator) {
    const halfSpan = half(highest) - half(lowest);
    // A step of 1, 2 or 5 times a power of ten, at least a sixth of the values' span.
    let k = Math.max(Math.floor(Math.log10(halfSpan / 3)), -307);
    const f = halfSpan / 3 / 10 ** k;
    let s = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    if (s === 10) {
        s = 1;
        ++k;
    }
    const step = s * 10 ** k;
    /** @type {Tick[]} */
    const ticks = [];
    for (let j = Math.ceil(lowest / step); j <= Math.floor(highest / step); ++j) {
        ticks.push({ value: j * step, label: tickLabel(j * s, k, separator) });
    }
    const pad = halfSpan * 2 * PAD;
    const bottom = half(lowest) - pad;
    const whole = halfSpan + 2 * pad;
    return {
        kind: 'linear',
        threshold: 0,
        thresholdLabel: '',
        at: (v) => (Number.isFinite(v) ? (half(v) - bottom) / whole : v > 0 ? Infinity : -Infinity),
        ticks,
    };
}

/** @param {number} lowest @param {number} highest @param {number} k @param {string} separator @returns {Scale} */
function symlog(lowest, highest, k, separator) {
    const t = 10 ** k;
    const f = (/** @type {number} */ v) => {
        const u = Math.abs(v) / t;
        const h = Number.isFinite(u) ? Math.log1p(u) / Math.LN10 : Math.log10(Math.abs(v)) - k;
        return v < 0 ? -h : h;
    };
    const low = f(lowest);
    const high = f(highest);
    const pad = (high - low) * PAD;
    const bottom = low - pad;
    const whole = high - low + 2 * pad;
    // Zero, and on each side the power of ten below its largest value, then
    // every `stride` decades down (at most four a side, none nearer zero than
    // a stride but that first one).
    const top = (/** @type {number} */ v) => (v > 0 ? Math.floor(Math.log10(v)) - k : 0);
    const above = top(highest);
    const below = top(-lowest);
    const stride = Math.max(1, Math.ceil(Math.max(above, below) / 4));
    /** @type {Tick[]} */
    const ticks = [{ value: 0, label: '0' }];
    for (let d = above; d >= 1 && (d === above || d >= stride); d -= stride) {
        ticks.push({ value: 10 ** (k + d), label: powerOfTenLabel(k + d) });
    }
    for (let d = below; d >= 1 && (d === below || d >= stride); d -= stride) {
        ticks.push({ value: -(10 ** (k + d)), label: `-${powerOfTenLabel(k + d)}` });
    }
    ticks.sort((a, b) => a.value - b.value);
    return {
        kind: 'symlog',
        threshold: t,
        thresholdLabel: powerOfTenLabel(k),
        at: (v) => (Number.isFinite(v) ? (f(v) - bottom) / whole : v > 0 ? Infinity : -Infinity),
        ticks,
    };
}

/**
 * Where x lies in [lo, hi] as a fraction (0 at lo, 1 at hi; 0.5 when lo = hi),
 * for the marks of the roots; in halves, which cannot overflow.
 * @param {number} x @param {number} lo @param {number} hi
 */
export function fractionOf(x, lo, hi) {
    if (hi === lo) return 0.5;
    return (half(x) - half(lo)) / (half(hi) - half(lo));
}

/** The full-width digits, for "２重解". */
const FULL_WIDTH_DIGITS = '０１２３４５６７８９';

/**
 * A listed root's text: the result text with its multiplicity after it where
 * it is 2 or more. ("ｘ＝1.00000", 2) -> "ｘ＝1.00000（２重解）".
 * @param {string} text @param {number} multiplicity
 */
export function rootText(text, multiplicity) {
    if (multiplicity < 2) return text;
    return `${text}（${Array.from(String(multiplicity), (d) => FULL_WIDTH_DIGITS[Number(d)]).join('')}重解）`;
}
