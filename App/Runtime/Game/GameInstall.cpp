#include "App/Runtime/Game/GameInstall.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/MiniGame/PuzzleScene.h"
#include "App/Runtime/Arena/Views/LeaderboardPodium.h"
#include "App/Runtime/Arena/Views/LeaderboardView.h"
#include "App/Runtime/Battle/View/BattleScene.h"
#include "App/Runtime/Battle/View/FFAllPopupText.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Battle/Controllers/BattleDropRewardCtrl.h"
#include "App/Runtime/BattleScreens/BattleLevelUpPanelCtrl.h"
#include "App/Runtime/BattleScreens/BattleScreens.h"
#include "App/Runtime/BattleScreens/HurtStatisticsCtrl.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/ItemStats.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/SwitchAccountManager.h"
#include "App/Runtime/Common/Views/DeveloperViews.h"
#include "App/Runtime/Common/Views/GMView.h"
#include "App/Runtime/Dungeons/Views/GodWarDungeonView.h"
#include "App/Runtime/Equipment/Views/EquipView.h"
#include "App/Runtime/Game/GameStart.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/Views/ArtifactModelCtrl.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Vell/Core/Engine.h"

namespace App::Runtime::Game {
namespace {

Common::IHeroModelDisplay* HeroDisplay() {
    return GameArchitecture::Interface().GetUtility<Common::IHeroModelDisplay>();
}

// The equipment screens show the battle hero and artifact, which their own features draw.
void InstallEquipDisplays() {
    auto& displays = Equipment::EquipModelDisplays::Instance();
    displays.ShowBattleHero = [](const Vell::Ref<Vell::Transform>& root) {
        if (auto* heroes = HeroDisplay()) heroes->LoadBattleHero(root);
    };
    displays.ShowBattleArtifact = [](const Vell::Ref<Vell::Transform>& root) {
        using Growth::Artifacts::ArtifactModelCtrl;
        const auto* artifacts = GameArchitecture::Interface().GetModel<Growth::Artifacts::ArtifactModel>();
        if (!root.IsAlive() || !artifacts || artifacts->CurrBattleArtifact == 0) return;
        if (const auto ctrl = ArtifactModelCtrl::Of(root); ctrl.IsAlive())
            ctrl->SetArtifact(artifacts->CurrBattleArtifact, Growth::Artifacts::ArtifactShowPos::EquipView)
                .Forget();
    };
    displays.SetShown = [](const Vell::Ref<Vell::Transform>& root, bool shown) {
        if (root.IsAlive()) root->gameObject()->SetActive(shown);
    };
    displays.SetIdle = [](const Vell::Ref<Vell::Transform>& root) {
        if (auto* heroes = HeroDisplay()) heroes->SetIdle(root);
    };
}

// The chapter results reach the channel state log from the game's own bus,
// where they are sent. The log subscribes at analytics start, long before the
// game's architecture exists, and the architecture must not be made that early
// (it would then outlive the bag at exit), so its results come through here.
struct StateLogRelay {
    Oru::Core::EventSystems::TypeEventSystem results;
    Oru::Core::EventSystems::UnregisterHandle onGame;
};

std::shared_ptr<StateLogRelay>& Relay() {
    static std::shared_ptr<StateLogRelay> relay = [] {
        Vell::Engine::AddResetHook([] { Relay().reset(); });
        return std::shared_ptr<StateLogRelay>();
    }();
    return relay;
}

// The state log also names the battle hero with its first exclusive skill.
void InstallStateLogSources() {
    auto relay = std::make_shared<StateLogRelay>();
    Relay() = relay;
    Oru::App::Stats::StatsEnvironment& env = Oru::App::Stats::Environment();
    env.chapterResults = [relay](std::function<void(const Oru::App::Stats::ChapterResult&)> sink) {
        return relay->results.Register<Oru::App::Stats::ChapterResult>(
            [sink = std::move(sink)](const Oru::App::Stats::ChapterResult& r) { sink(r); });
    };
    env.battleHero = []() -> std::optional<Oru::App::Stats::BattleHeroNames> {
        auto* heroes = GameArchitecture::Interface().GetSystem<Heroes::HeroSystem>();
        const Heroes::Hero* hero = heroes ? heroes->GetIsGoIntoBattle() : nullptr;
        const cfg::Hero::HeroBaseCfg* base = hero ? hero->HeroBaseCfg() : nullptr;
        if (!base) return std::nullopt;
        Oru::App::Stats::BattleHeroNames names{std::string(base->HeroName), std::nullopt};
        const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
        const auto* record = tables && tables->HeroExclusiveKillUp()
                                 ? tables->HeroExclusiveKillUp()->GetOrDefault(base->ID)
                                 : nullptr;
        if (record && !record->TalentSkillData.empty() && !record->TalentSkillData[0].LevelUpSkill.empty())
            names.skill = std::string(record->TalentSkillData[0].LevelUpSkill[0].Name);
        return names;
    };
}

// The leaderboard podium shows other players' heroes and artifacts, which their own features draw.
void InstallLeaderboardDisplays() {
    auto& displays = Arena::LeaderboardModelDisplays::Instance();
    displays.ShowHero = [](const Vell::Ref<Vell::Transform>& root, const ::App::LeaderboardRankItem& item) {
        // An entry without a known skin has no model to show.
        if (auto* heroes = HeroDisplay())
            heroes->LoadHeroModel(root, item.herocid(), item.skincid(), item.skinstar(), item.weaponcid(),
                                  item.weaponstar(), item.wingcid());
    };
    displays.ShowArtifact = [](const Vell::Ref<Vell::Transform>& root, std::int32_t cid) {
        using Growth::Artifacts::ArtifactModelCtrl;
        if (!root.IsAlive() || cid <= 0) return;
        if (const auto ctrl = ArtifactModelCtrl::Of(root); ctrl.IsAlive())
            ctrl->SetArtifact(cid, Growth::Artifacts::ArtifactShowPos::EquipView).Forget();
    };
    displays.SetIdle = [](const Vell::Ref<Vell::Transform>& root) {
        if (auto* heroes = HeroDisplay()) heroes->SetIdle(root);
    };
}

}  // namespace

void HookStateLog(GameArchitecture& game) {
    const std::shared_ptr<StateLogRelay> relay = Relay();
    if (!relay) return;
    if (relay->onGame) relay->onGame->Unregister();
    using Progression::ChapterChallengeResultEvent;
    relay->onGame = game.RegisterEvent<ChapterChallengeResultEvent>(
        [weak = std::weak_ptr<StateLogRelay>(relay)](const ChapterChallengeResultEvent& e) {
            if (const auto r = weak.lock())
                r->results.Send(Oru::App::Stats::ChapterResult{e.ChallengeChapterID, e.IsVictory});
        });
}

void InstallGame(bool enableGuide) {
    InstallEquipDisplays();
    InstallLeaderboardDisplays();
    GameStart::RegisterScene(enableGuide);
    // The login leads into the puzzle when the server's transition switch is on.
    Pinewick::Game::PuzzleScene::Register();
    BattleModes::Hooks().makeBattleScene = &Battle::BattleScene::Create;
    BattleModes::Hooks().makeLevelUpPanel = [] {
        return std::make_unique<BattleScreens::BattleLevelUpPanelCtrl>();
    };
    BattleModes::Hooks().makeHurtStatistics = [] {
        return std::make_unique<BattleScreens::HurtStatisticsCtrl>();
    };
    BattleModes::Hooks().makeDropRewardCtrl = [] {
        return std::make_unique<Battle::Controllers::BattleDropRewardCtrl>();
    };
    // The damage numbers read as the rest of the game's numbers do.
    Battle::FFAllPopupText::Instance().LongFormat = [](std::int64_t value) {
        return Common::StaticHelper::LongFormat(value);
    };
    BattleScreens::InstallBattleScreens();
    Common::StaticHelper::InstallLinks();
    Common::InstallItemStats();
    InstallStateLogSources();
    // The channel SDK may ask for an account switch from the entry screen on,
    // before any game scene has started.
    Common::SwitchAccountManager::InstallNativeSwitch();
#if ORU_DEV_TOOLS
    InstallGMActions();
    auto& developer = Common::DeveloperViews();
    if (std::find(developer.begin(), developer.end(), std::type_index(typeid(Common::GMView))) ==
        developer.end())
        developer.emplace_back(typeid(Common::GMView));
#endif
}

}  // namespace App::Runtime::Game
