#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Toggle.h"

namespace App::Runtime::Dungeons {

class LavaSecretDungeonModel;
class LavaSecretDungeonBattleSystem;

class LavaSecretDungeonViewController
    : public Oru::Core::UI::UIControllerOf<LavaSecretDungeonViewController> {
public:
    ORU_WIDGET(Vell::Button, RuleBtn, "Panel/RuleBtn");
    ORU_WIDGET(Vell::Transform, Next2Level, "Panel/Floors/Next2Level");
    ORU_WIDGET(Vell::Transform, Next1Level, "Panel/Floors/Next1Level");
    ORU_WIDGET(Vell::Transform, CurrLevel, "Panel/Floors/CurrLevel");
    ORU_WIDGET(Vell::Button, ChallengeBtn, "Panel/ChallengeBtn");
    ORU_WIDGET(Vell::UI::Text, ChallengeBtnDesc, "Panel/ChallengeBtn/Text");
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
    ORU_WIDGET(Vell::Button, RewardBtn, "Panel/RewardBtn");
    ORU_WIDGET(Vell::Button, RankBtn, "Panel/RankBtn");
    ORU_WIDGET(Vell::Transform, HeroAnimationCtrl, "Panel/Hero");
    ORU_WIDGET(Vell::Toggle, SkipEmbattleToggle, "Panel/SkipEmbattleToggle");
    ORU_WIDGET(Vell::Button, TokenBtn, "Panel/TokenBtn");
};

// The lava tower: the floor to fight and the two above it, the player's
// hero, and the ways to the floor rewards, the board, the rules and the fund.
class LavaSecretDungeonView : public Oru::Core::UI::UIViewOf<LavaSecretDungeonViewController> {
public:
    static constexpr std::int32_t kLeaderboardType = 5;

    void OnChallenge();
    void RefreshLevels();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnFocus() override;
    void OnClose() override;

private:
    void SetLevelInfo(const Vell::Ref<Vell::Transform>& card, const cfg::LavaSecretDungeonCfg* f);
    void RefreshBtnDesc();
    void ShowHero();
    void HideHero();
    void HideMonster();
    void OnShowRule();
    void OnShowReward();
    void OnShowRank();

    LavaSecretDungeonModel* _model = nullptr;
    LavaSecretDungeonBattleSystem* _system = nullptr;
    // Per card, so that a model still loading for a floor no longer shown is dropped.
};

}  // namespace App::Runtime::Dungeons
