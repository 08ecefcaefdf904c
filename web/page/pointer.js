// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// A mouse, a pen or a finger on the graph: a horizontal drag types its ends
// into EditMin and EditMax as if typed (nothing is solved until 求める); a
// mouse or a pen over the graph, a click or a tap places the graph's point.
import { px } from './graph.js';

/**
 * @typedef {import('./roots.js').Roots} Roots
 * @typedef {import('./graph.js').Drawn} Drawn
 * @typedef {import('./trace.js').Trace} Trace
 */

/** A press that moves less than this (CSS px) is no drag. */
const DRAG_THRESHOLD = 4;

export class GraphPointer {
    /**
     * @param {SVGSVGElement} graph @param {Roots} roots @param {() => string} separator
     * @param {HTMLInputElement} minBox @param {HTMLInputElement} maxBox
     * @param {() => Drawn | null} drawn what is drawn now (null: nothing to drag across)
     * @param {Trace} trace
     */
    constructor(graph, roots, separator, minBox, maxBox, drawn, trace) {
        this.graph = graph;
        this.roots = roots;
        this.separator = separator;
        this.minBox = minBox;
        this.maxBox = maxBox;
        this.drawn = drawn;
        this.trace = trace;
        /** @type {{ pointer: number, start: number, moved: boolean, before: [string, string] } | null} */
        this.drag = null;
        this.listen();
    }

    /** The graph's x (CSS px, from its left edge) of a pointer event. @param {PointerEvent} e */
    pointerX(e) {
        return e.clientX - this.graph.getBoundingClientRect().left;
    }

    /**
     * The range of fractions of the interval under the pixel at graph x: the
     * bound itself at or beyond an end of the plot.
     * @param {Drawn} drawn @param {number} x @returns {[number, number]}
     */
    fractionsAt(drawn, x) {
        const { left, right } = drawn.plot;
        if (x <= left) return [0, 0];
        if (x >= right) return [1, 1];
        const width = right - left;
        return [Math.max((x - 0.5 - left) / width, 0), Math.min((x + 0.5 - left) / width, 1)];
    }

    /** The boxes' texts for a drag from graph x `a` to `b`, typed as if by hand. @param {Drawn} drawn @param {number} a @param {number} b */
    typeInterval(drawn, a, b) {
        const separator = this.separator();
        const [lo, hi] = a <= b ? [a, b] : [b, a];
        const from = this.fractionsAt(drawn, lo);
        const to = this.fractionsAt(drawn, hi);
        this.setBox(this.minBox, this.roots.pickText(from[0], from[1], separator));
        this.setBox(this.maxBox, this.roots.pickText(to[0], to[1], separator));
        const left = Math.max(lo, drawn.plot.left);
        drawn.band.setAttribute('x', px(left));
        drawn.band.setAttribute('width', px(Math.max(Math.min(hi, drawn.plot.right) - left, 0)));
        drawn.band.setAttribute('visibility', 'visible');
    }

    /** @param {HTMLInputElement} box @param {string} text */
    setBox(box, text) {
        if (box.value === text) return;
        box.value = text;
        box.dispatchEvent(new Event('input', { bubbles: true }));
    }

    listen() {
        const graph = this.graph;
        graph.addEventListener('pointerdown', (e) => {
            const drawn = this.drawn();
            if (this.drag || !drawn) return;
            if (e.pointerType === 'mouse' && e.button !== 0) return;
            // No text selection or focus change from the mouse (a click focuses the graph itself);
            // touch scrolls only vertically (touch-action).
            if (e.pointerType === 'mouse') e.preventDefault();
            graph.setPointerCapture(e.pointerId);
            this.drag = { pointer: e.pointerId, start: this.pointerX(e), moved: false, before: [this.minBox.value, this.maxBox.value] };
        });
        graph.addEventListener('pointermove', (e) => {
            const drag = this.drag;
            const x = this.pointerX(e);
            if (!drag || e.pointerId !== drag.pointer) {
                // Hovering: a mouse or a pen over the graph, no button down.
                if (!drag && e.pointerType !== 'touch' && e.buttons === 0) this.trace.moveToPixel(x, e.pointerType, false);
                return;
            }
            const drawn = this.drawn();
            // A single point (min = max) has no interval to drag across.
            if (!drawn || drawn.single) return;
            if (!drag.moved && Math.abs(x - drag.start) < DRAG_THRESHOLD) return;
            drag.moved = true;
            this.typeInterval(drawn, drag.start, x);
        });
        graph.addEventListener('pointerup', (e) => {
            const drag = this.drag;
            if (!drag || e.pointerId !== drag.pointer) return;
            const drawn = this.drawn();
            this.drag = null;
            if (!drawn) return;
            if (drag.moved) {
                this.typeInterval(drawn, drag.start, this.pointerX(e));
                return;
            }
            // A click or a tap: the point there, spoken once it rests, and the keys go on from it.
            this.trace.moveToPixel(this.pointerX(e), e.pointerType, true);
            graph.focus({ preventScroll: true });
        });
        // The browser took the gesture over (a scroll): the boxes as they were.
        graph.addEventListener('pointercancel', (e) => {
            const drag = this.drag;
            if (!drag || e.pointerId !== drag.pointer) return;
            if (drag.moved) {
                this.setBox(this.minBox, drag.before[0]);
                this.setBox(this.maxBox, drag.before[1]);
                this.drawn()?.band.setAttribute('visibility', 'hidden');
            }
            this.drag = null;
        });
    }
}
