/*
 * Plugs chapter progression and the player into the game by handing a FeatureInstall the
 * main-screen buttons, models, systems, query utilities and one red-dot handler. Models and
 * systems are listed with the interfaces they answer to, so that other features can ask for an
 * interface without knowing the class. Two small adapter classes answer queries whose data sits in
 * a model or system that is not registered under that interface, and they look that object up on
 * each call.
 */
#include "App/Runtime/Progression/ProgressionInstall.h"

#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/FunctionLockQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/ChapterSystem.h"
#include "App/Runtime/Progression/CombatPrepareModel.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/EliteChapterBattleSystem.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/EliteChapterSystem.h"
#include "App/Runtime/Progression/IndividuationModel.h"
#include "App/Runtime/Progression/PlayerModel.h"
#include "App/Runtime/Progression/PlayerSystem.h"

namespace App::Runtime::Progression {
namespace {

using Common::IChapterQueries;
using Common::IShopQueries;
using Common::RedDotSystem;
using Common::TodayNotEnterEnergyEvent;

// Resolves the model per call instead of keeping it, so the adapter can be built before the model
// is there; without a model the answer is 0.
class EliteChapterProgress final : public Common::IEliteChapterQueries {
public:
    explicit EliteChapterProgress(Oru::Core::Architecture::IArchitecture& architecture)
        : architecture_(&architecture) {}
    std::int32_t PassHighestChapter() const override {
        const auto* model = architecture_->GetModel<EliteChapterModel>();
        return model ? model->PassHighestChapter : 0;
    }

private:
    // Not owned; the architecture has to outlive this adapter.
    Oru::Core::Architecture::IArchitecture* architecture_;
};

// Without a ChapterSystem the answer is false, the same as when no unlock popup is up.
class FunctionLockView final : public Common::IFunctionLockViewQueries {
public:
    explicit FunctionLockView(Oru::Core::Architecture::IArchitecture& architecture)
        : architecture_(&architecture) {}
    bool IsShowFunctionLockView() const override {
        const auto* chapters = architecture_->GetSystem<ChapterSystem>();
        return chapters && chapters->IsShowFunctionLockView;
    }

private:
    Oru::Core::Architecture::IArchitecture* architecture_;
};

}  // namespace

void InstallProgression(Common::FeatureInstall& install) {
    install.MainScreen("Chapter/EliteAutoTouchGme/EliteAutoTouchBtn", "EliteChapterAutoTouchPrepareView");
    // The lock button opens no view; it shows a toast saying that the monthly card unlocks the
    // feature.
    install.MainScreen("Chapter/EliteAutoTouchGme/EliteAutoTouchLockBtn",
                       [] { Common::StaticHelper::ShowToast("购买月卡后解锁该功能！"); });
    install.Model<PlayerModel>();
    install.Model<ChapterModle, Common::IChapterQueries, Common::IHangUpGoldQueries>();
    install.Model<CombatPrepareModel, Common::IBattleSpeedQueries, BattleModes::IBattleRewardQueries,
                  BattleModes::IBattleRewardStore>();
    install.Model<ChapterBattleModel>();
    install.Model<IndividuationModel, Common::IPlayerLookQueries>();
    install.Model<EliteChapterModel>();
    install.Model<EliteChapterBattleModel>();
    install.System<ChapterSystem, Common::IMainViewLockQueries>();
    install.System<PlayerSystem, Common::IPlayerQueries, BattleModes::IPlayerSkillMarks>();
    install.System<System::ChapterBattleSystem, BattleModes::IChapterBattleMode>();
    install.System<CombatPrepareSystem, BattleModes::IChapterCombatActions,
                   BattleModes::ICombatPrepareChallenges>();
    install.System<EliteChapterSystem, Common::IAutoTouchCheatsFetterQueries>();
    install.System<System::EliteChapterBattleSystem, BattleModes::IEliteChapterBattleMode>();
    install.Utility<EliteChapterProgress, Common::IEliteChapterQueries>();
    install.Utility<FunctionLockView, Common::IFunctionLockViewQueries>();
    install.RedDots(32, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<TodayNotEnterEnergyEvent>([d] {
            // Both sources are asked at the time of the event. If either is not registered, false
            // is sent.
            const auto* shop = d->Query<IShopQueries>();
            const auto* chapter = d->Query<IChapterQueries>();
            // The result is sent whether true or false, so the event can clear the dot as well as
            // light it. PassingChapter 9 gives false and 10 gives true, provided
            // TodayIsEnterBuyEnergy is still false.
            RedDotSystem::SentRedDot(RedDotSystem::Energy(), shop && chapter &&
                                                                 !shop->TodayIsEnterBuyEnergy() &&
                                                                 chapter->PassingChapter() > 9);
        });
    });
}

}  // namespace App::Runtime::Progression
