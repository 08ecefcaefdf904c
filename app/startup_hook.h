// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT
// Where a start-up measurement hooks into the program. main() calls these at
// the end of each phase; the program's own definitions (startup_hook.cpp) do
// nothing, and a measuring build links its definitions in their place
// (bench/startup_hook_marks.cpp), so the product knows no benchmark.
#pragma once

class QWindow;

namespace startup_hook {

// A phase has ended: "main", "application", "form_built".
void PhaseEnded(const char* phase);

// The main window has been shown; its first frame is still to come.
void Shown(QWindow* window);

}  // namespace startup_hook
