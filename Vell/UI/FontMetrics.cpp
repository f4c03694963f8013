/*
 * Holds the one default set of metrics, which starts as the fixed metrics and returns to them when
 * the engine resets.
 */
#include "Vell/UI/FontMetrics.h"

#include "Vell/Core/Engine.h"

namespace Vell {
namespace {

std::shared_ptr<const IFontMetrics>& Current() {
    static std::shared_ptr<const IFontMetrics> current = std::make_shared<FixedFontMetrics>();
    static const bool hooked = [] {
        Engine::AddResetHook([] { current = std::make_shared<FixedFontMetrics>(); });
        return true;
    }();
    (void)hooked;
    return current;
}

}  // namespace

const IFontMetrics& FontMetrics::Default() {
    return *Current();
}

// Null brings the fixed metrics back, so Default has an object to return.
void FontMetrics::SetDefault(std::shared_ptr<const IFontMetrics> metrics) {
    Current() = metrics ? std::move(metrics) : std::make_shared<FixedFontMetrics>();
}

}  // namespace Vell
