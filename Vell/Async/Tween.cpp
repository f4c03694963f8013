#include "Vell/Async/Detail/Hub.h"

namespace Vell::Detail {
void TickTweens() {}
void ResetTweens() {}
}  // namespace Vell::Detail
