#include "App/Runtime/Common/TutorialRewardApi.h"

#include <string>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {
namespace {

std::unique_ptr<TutorialRewardApi>& Slot() {
    static std::unique_ptr<TutorialRewardApi>* slot = [] {
        auto* p = new std::unique_ptr<TutorialRewardApi>();
        Vell::Engine::AddResetHook([p] { p->reset(); });
        return p;
    }();
    return *slot;
}

}  // namespace

TutorialRewardApi& TutorialRewardApi::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ServerCheckedTutorialReward>();
    return *slot;
}

void TutorialRewardApi::SetInstance(std::unique_ptr<TutorialRewardApi> api) {
    Slot() = std::move(api);
}

void ServerCheckedTutorialReward::GrantStepReward(std::int32_t step, std::int32_t itemId,
                                                  std::int64_t count) {
    Vell::Log::Info("Tutorial step " + std::to_string(step) + " rewards item " + std::to_string(itemId) +
                    " x" + std::to_string(count) + " through the server's record of the step");
}

}  // namespace App::Runtime::Common
