// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// @ts-check
// The solve button's tooltip with the desktop's timing (the form description's
// hintPause and hintHidePause): shown once the pointer has rested over the
// button that long while the page has the focus, hidden after the other, by
// any key, any mouse button or leaving; shown again only after the
// pointer has left and come back. Until the first showing every movement
// restarts the wait; afterwards the wait runs from the moment the pointer
// enters. A `title` attribute would leave all of this to the browser.

// The tip stands just below the pointer's image, which is about this high.
const kPointerHeight = 20;

export class HintPolicy {
    /**
     * @param {HTMLElement} target @param {HTMLElement} tip
     * @param {{ delayMs: number, durationMs: number }} timing
     */
    constructor(target, tip, timing) {
        this.target = target;
        this.tip = tip;
        this.timing = timing;
        /** @type {number | undefined} */ this.waitTimer = undefined;
        /** @type {number | undefined} */ this.hideTimer = undefined;
        this.everShown = false;
        this.doneUntilLeave = false;
        this.inside = false;
        this.x = 0;
        this.y = 0;

        target.addEventListener('pointerenter', (e) => {
            this.inside = true;
            this.doneUntilLeave = false;
            this.track(e);
            this.startWait();
        });
        target.addEventListener('pointermove', (e) => {
            this.track(e);
            if (this.inside && !this.everShown && !this.doneUntilLeave) this.startWait();
        });
        target.addEventListener('pointerleave', () => {
            this.inside = false;
            this.doneUntilLeave = false;
            this.hide();
        });
        const dismiss = () => {
            if (this.inside) this.doneUntilLeave = true;
            this.hide();
        };
        // Capturing, so that keys and buttons anywhere on the page count.
        document.addEventListener('keydown', dismiss, true);
        document.addEventListener('pointerdown', dismiss, true);
        document.addEventListener('wheel', dismiss, { capture: true, passive: true });
        window.addEventListener('blur', () => this.hide());
    }

    /** @param {PointerEvent} e */
    track(e) {
        this.x = e.clientX;
        this.y = e.clientY;
    }

    startWait() {
        window.clearTimeout(this.waitTimer);
        this.waitTimer = window.setTimeout(() => this.show(), this.timing.delayMs);
    }

    show() {
        if (!this.inside || this.doneUntilLeave || !document.hasFocus()) return;
        this.everShown = true;
        this.doneUntilLeave = true;
        const tip = this.tip;
        tip.hidden = false;
        // Kept inside the viewport.
        const w = tip.offsetWidth;
        const h = tip.offsetHeight;
        const left = Math.max(0, Math.min(this.x, document.documentElement.clientWidth - w));
        let top = this.y + kPointerHeight;
        if (top + h > document.documentElement.clientHeight) top = Math.max(0, this.y - h);
        tip.style.left = `${left + window.scrollX}px`;
        tip.style.top = `${top + window.scrollY}px`;
        window.clearTimeout(this.hideTimer);
        this.hideTimer = window.setTimeout(() => this.hide(), this.timing.durationMs);
    }

    hide() {
        window.clearTimeout(this.waitTimer);
        window.clearTimeout(this.hideTimer);
        // Every key on the page comes here: no style to recompute when it is hidden already.
        if (!this.tip.hidden) this.tip.hidden = true;
    }
}
