/*
 * Hands tutorial steps one process-wide reward object, made on first use and dropped when the
 * engine resets.
 */
#include "App/Runtime/Common/TutorialRewardApi.h"

#include "Vell/Core/Engine.h"

namespace App::Runtime::Common {
namespace {

std::unique_ptr<TutorialRewardApi>& Slot() {
    static std::unique_ptr<TutorialRewardApi>* slot = [] {
        // The holder itself is never freed, so the reset hook's pointer to it stays valid.
        auto* p = new std::unique_ptr<TutorialRewardApi>();
        Vell::Engine::AddResetHook([p] { p->reset(); });
        return p;
    }();
    return *slot;
}

}  // namespace

TutorialRewardApi& TutorialRewardApi::Instance() {
    auto& slot = Slot();
    // Also refills the slot after a reset or SetInstance(nullptr).
    if (!slot) slot = std::make_unique<ServerCheckedTutorialReward>();
    return *slot;
}

void TutorialRewardApi::SetInstance(std::unique_ptr<TutorialRewardApi> api) {
    Slot() = std::move(api);
}

void ServerCheckedTutorialReward::GrantStepReward(std::int32_t, std::int32_t, std::int64_t) {}

}  // namespace App::Runtime::Common
