/*
 * Connects the tutorial driver to two outside callers: ITutorialQueries, answered from the current
 * driver, and the battle modes' runDesignGuide hook. Neither keeps a driver pointer; both look the
 * driver up when they are called, so they go on working after an account switch has replaced it.
 */
#include "App/Runtime/Tutorial/GuideTempInstall.h"

#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/TutorialQueries.h"
#include "App/Runtime/Tutorial/GuideTempSystem.h"

namespace App::Runtime::Tutorial {
namespace {

// Answers from the driver that lives, without making one: a driver not yet
// made shows nothing.
class GuideTempQueries final : public Common::ITutorialQueries {
public:
    explicit GuideTempQueries(GameArchitecture&) {}
    bool IsGuideShowing() const override {
        const IGuideTempDriver* driver = IGuideTempDriver::Current();
        return driver && driver->IsGuideShowing();
    }
};

Vell::Task<void> RunDesignGuide(std::int32_t guideId) {
    const Vell::Ref<GuideTempSystem> driver = GuideTempSystem::Instance();
    // A dead driver ends the task quietly, so the code awaiting the hook just goes on.
    if (!driver.IsAlive()) co_return;
    co_await driver->RunDesignGuide(guideId);
}

}  // namespace

void InstallGuideTemp(Common::FeatureInstall& install) {
    install.Utility<GuideTempQueries, Common::ITutorialQueries>();
    BattleModes::Hooks().runDesignGuide = &RunDesignGuide;
}

}  // namespace App::Runtime::Tutorial
