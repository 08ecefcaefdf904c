// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT
// The program's start-up hook as the benchmark build supplies it
// (polyroot_marks): each phase and the first frame as a mark on stderr.
#include "app/startup_hook.h"
#include "bench/startup_marks.h"

namespace startup_hook {

void PhaseEnded(const char* phase) { startup_marks::Mark(phase); }

void Shown(QWindow* window) {
    startup_marks::Mark("shown");
    new startup_marks::FirstExpose(window);
}

}  // namespace startup_hook
