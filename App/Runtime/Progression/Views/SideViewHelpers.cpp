/*
 * Small helpers for opening a screen by name, entering an elite battle and playing a one-shot
 * skeleton animation, which report failure by log or return value.
 */
#include "App/Runtime/Progression/Views/SideViewHelpers.h"

#include <utility>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/EliteChapterBattleSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

void OpenViewByName(const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param) {
    if (!Oru::Core::UI::UIManager::OpenByName(name, std::move(param)))
        Vell::Log::Warning(name + " is not built yet");
}

void EnterEliteBattle(std::int32_t eliteChapterid) {
    auto* battle = GameArchitecture::Interface().GetSystem<System::EliteChapterBattleSystem>();
    if (!battle) {
        Vell::Log::Error("No elite battle to enter");
        return;
    }
    // The entry task is not awaited, so this returns before the battle has necessarily been
    // entered.
    battle->EnterBattle(eliteChapterid).Forget();
}

// True means the animation has started, not ended. On false, done is never called, so the caller
// must carry on by itself.
bool PlayOnce(const Vell::Ref<Vell::SkeletonGraphic>& spine, std::string_view animation,
              std::function<void()> done) {
    if (!spine.IsAlive()) return false;
    spine->Initialize(true);
    if (!spine->valid()) return false;
    try {
        // Looping is off, so the completion handler fires at the end of the single run; an empty
        // done is allowed.
        spine->SetAnimation(0, animation, false)->Complete.Add([done](Vell::TrackEntry&) {
            if (done) done();
        });
    } catch (const Vell::ArgumentError& e) {
        Vell::Log::Error(std::string("Skeleton: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace App::Runtime::Progression
