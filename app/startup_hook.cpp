// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "app/startup_hook.h"

namespace startup_hook {

void PhaseEnded(const char*) {}
void Shown(QWindow*) {}

}  // namespace startup_hook
