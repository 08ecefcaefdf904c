// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Start-up phase marks for the benchmark build of the program (polyroot_marks);
// the shipped program is built without them. Each mark goes to stderr as
// "mark NAME NANOSECONDS" on CLOCK_MONOTONIC, the clock Python's
// time.monotonic_ns() reads, so that the runner can measure from its exec.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace startup_marks {

inline void Mark(const char* name) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "mark %s %lld\n", name, static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
}

// Marks the window's first expose, and its end: by then every control has
// been painted into the backing store and the frame flushed to the server.
class FirstExpose : public QObject {
public:
    explicit FirstExpose(QWindow* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Expose) return false;
        window_->removeEventFilter(this);
        Mark("first_expose");
        const bool handled = static_cast<QObject*>(window_)->event(event);  // QObject::event is public
        Mark("first_frame_flushed");
        return handled;
    }

private:
    QWindow* window_;
};

}  // namespace startup_marks
