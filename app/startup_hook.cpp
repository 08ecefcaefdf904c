#include "app/startup_hook.h"

namespace startup_hook {

void PhaseEnded(const char*) {}
void Shown(QWindow*) {}

}  // namespace startup_hook
