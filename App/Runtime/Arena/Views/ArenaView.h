#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "App/Runtime/Arena/ArenaPlayerBattleData.h"
#include "App/Runtime/Arena/Views/LeaderboardContentItemCtrl.h"
#include "App/Runtime/Arena/Views/LeaderboardMainFrameCtrl.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Arena {

class ArenaModel;
class ArenaSystem;

class ArenaViewController : public Oru::Core::UI::UIControllerOf<ArenaViewController> {
public:
    ORU_WIDGET(Vell::Button, NotificationBtn, "NotificationBtn");
    ORU_WIDGET(Vell::Button, RewardBtn, "RewardBtn");
    ORU_WIDGET(Vell::Button, TokenBtn, "TokenBtn");
    ORU_WIDGET(Arena::LeaderboardMainFrameCtrl, LeaderboardMainFrameCtrl, "Frame");
};

// The top three of the arena board as the podium shows them: ranks 1 to 3 only, by rank.
std::vector<LeaderboardContentItem> ArenaExcellentRows(const std::vector<::App::LeaderboardRankItem>& items);
// The week's buff line; empty without a row of that id.
std::string ArenaWeeklyBuffText(std::int32_t weeklyBuffId);

// The arena: the own row, up to three opponents, the podium and the week's buff.
class ArenaView : public Oru::Core::UI::UIViewOf<ArenaViewController> {
protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnFocus() override;
    void OnBlur() override;
    void OnClose() override;

private:
    void RefreshAll();
    void RefreshBuff();
    void RefreshSelfInfo();
    void RefreshChallenge();
    void RefreshExcellent();
    void ShowCard(const ArenaPlayerBattleData& data);

    ArenaSystem* _arenaSystem = nullptr;
    ArenaModel* _arenaModel = nullptr;
};

}  // namespace App::Runtime::Arena
