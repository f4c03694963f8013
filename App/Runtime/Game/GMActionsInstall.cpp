// The developer panel's reach into the features: it exists only where the GM senders do.
#if ORU_DEV_TOOLS
#include <optional>

#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Commerce/MallModel.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/GuideTaskQueries.h"
#include "App/Runtime/Common/Views/GMActions.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "App/Runtime/Game/GameInstall.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "App/Runtime/Progression/EliteChapterSystem.h"
#include "App/Runtime/Tutorial/GuideTaskModel.h"
#include "App/Runtime/Tutorial/GuideTaskSystem.h"
#include "App/Runtime/Tutorial/GuideTempSystem.h"

namespace App::Runtime::Game {

// Fills the shared GMActions object with callbacks. They capture nothing and look up their system,
// model or driver when called, so this may run before those exist; a call that finds none does
// nothing or returns an empty optional. Installing again just replaces the callbacks.
void InstallGMActions() {
    auto& gm = Common::GMActions::Instance();
    gm.GenerateEveryEquip = [] {
        if (auto* equipment = GameArchitecture::Interface().GetSystem<Equipment::EquipSystem>())
            equipment->GenerateEveryEquip();
    };
    gm.EndAllGuides = [](bool functionGuides) {
        if (const auto driver = Tutorial::GuideTempSystem::Instance(); driver.IsAlive())
            driver->EndAllGuides(functionGuides);
    };
    gm.TestPower = [] {
        if (auto* arena = GameArchitecture::Interface().GetSystem<Arena::ArenaSystem>()) arena->TestPower();
    };
    gm.PassChapter = [](std::int32_t chapter, bool elite) {
        GameArchitecture& game = GameArchitecture::Interface();
        // Elite and normal chapters belong to different systems, so the same chapter number
        // reaches just the one chosen by the flag.
        if (elite) {
            if (auto* s = game.GetSystem<Progression::EliteChapterSystem>()) s->PassChapter(chapter);
        } else if (auto* s = game.GetSystem<Progression::ChapterSystem>()) {
            s->PassChapter(chapter);
        }
    };
    gm.AddRecharge = [](std::int32_t price) -> std::optional<std::int64_t> {
        auto* mall = GameArchitecture::Interface().GetModel<Commerce::MallModel>();
        if (!mall) return std::nullopt;
        // The purchase is booked before the total is read, so the returned figure is the one after
        // this price. An empty result means there is no mall model, which differs from a total of
        // 0.
        mall->AfterBuyUseRMB(price);
        return mall->CumulativeCharge();
    };
    gm.GuideTaskChainDone = []() -> std::optional<bool> {
        auto* chain = GameArchitecture::Interface().GetSystem<Tutorial::GuideTaskSystem>();
        // Empty says there is no task system, while false says the chain is still unfinished.
        if (!chain) return std::nullopt;
        return chain->IsGuideComplete();
    };
    gm.ApplySkippedGuideTask = [](const ::Server::SkipCurrGuideTaskResponse& r) {
        GameArchitecture& architecture = GameArchitecture::Interface();
        auto* model = architecture.GetModel<Tutorial::GuideTaskModel>();
        if (!model) return;
        // An unset protobuf message field reads as a default object, so its absence is passed on
        // as null. The pointer refers into the response and is valid only as long as that is.
        model->SetGuideTaskData(r.has_lasttaskdata() ? &r.lasttaskdata() : nullptr);
        model->SetCurrActiveTask(r.curractivetask());
        // Sent last, so listeners that read the model find both the task data and the active task
        // updated.
        architecture.SendEvent(Common::CurrGuideTaskChangeEvent{});
    };
}

}  // namespace App::Runtime::Game
#endif
