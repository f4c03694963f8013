/*
 * Declares the tower's main screen and the widgets it binds by path. The view keeps pointers to
 * the dungeon system and model, which OnCreate looks up and the other methods read. The refresh
 * methods each redraw one part of the screen, so an event can call just those it needs.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "App/Runtime/Dungeons/Views/MonsterModelCtrl.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Timer.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Toggle.h"

namespace App::Runtime::Dungeons {

class GodWarDungeonModel;
class GodWarDungeonSystem;

class GodWarDungeonViewController : public Oru::Core::UI::UIControllerOf<GodWarDungeonViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Top/Title");
    ORU_WIDGET(Vell::Button, RuleBtn, "Top/RuleBtn");
    ORU_WIDGET(Vell::UI::Text, BattleValue, "Power/BattleValue");
    ORU_WIDGET(Vell::Button, LookAttrBtn, "Power/LookAttrBtn");
    ORU_WIDGET(Vell::Transform, FirstRewards, "Rewards/FirstRewards");
    ORU_WIDGET(Vell::Transform, ChallengeRewards, "Rewards/ChallengeRewards");
    ORU_WIDGET(Vell::Transform, EnhanceTrans, "Enhance/EnhanceTrans");
    ORU_WIDGET(Vell::UI::Text, ResetTime, "Top/ResetTime");
    ORU_WIDGET(Vell::Button, BattleBtn, "Bottom/BattleBtn");
    ORU_WIDGET(Vell::UI::Text, BattleBtnDesc, "Bottom/BattleBtn/Desc");
    ORU_WIDGET(Vell::Button, BackBtn, "Bottom/BackBtn");
    ORU_WIDGET(Vell::Button, PreViewRewardBtn, "Side/PreViewRewardBtn");
    ORU_WIDGET(Vell::Button, RankBtn, "Side/RankBtn");
    // The type is written with its namespace because the member has the same name and would
    // otherwise hide it inside this class.
    ORU_WIDGET(Dungeons::MonsterModelCtrl, MonsterModelCtrl, "Monster");
    ORU_WIDGET(Vell::GameObject, BossFrame, "BossFrame");
    ORU_WIDGET(Vell::Toggle, SkipEmbattleToggle, "Bottom/SkipEmbattleToggle");
    ORU_WIDGET(Vell::Button, GodwarDungeonGrowthFundBtn, "Side/GodwarDungeonGrowthFundBtn");
};

// The god-war tower: the level to challenge next, its monster and rewards,
// the enhancements held, the daily reset and the battle button.
class GodWarDungeonView : public Oru::Core::UI::UIViewOf<GodWarDungeonViewController> {
public:
    void OnBattleBtnClick();
    void OnTimeChange();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnFocus() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void OnShowRank();
    void OnShowRule();
    void OnShowMonsterAttr();
    void RefreshDungeonInfo();
    void RefreshRewards();
    void RefreshEnhance();
    void ShowMonsterModel();
    void HideMonsterModel();
    // Static because the command callback that calls it holds no view.
    static void OpenPrepare();

    // Looked up in OnCreate and not owned. Either may be null, so each use is preceded by a check.
    GodWarDungeonSystem* _system = nullptr;
    GodWarDungeonModel* _model = nullptr;
    // Started in OnCreate and cancelled in OnDestroy.
    Vell::Timer _timer;
    // The last reset text built, kept as a member so that the ticks reuse one string.
    std::string _resetText;
};

}  // namespace App::Runtime::Dungeons
