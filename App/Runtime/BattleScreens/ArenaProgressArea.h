#pragma once
#include <cstdint>
#include <string>

#include "App/Runtime/BattleModes/IArenaBattleSystem.h"
#include "App/Runtime/Common/Queries/BattleModeQueries.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/Component.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Mask.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Battle {
class Role;
}

namespace App::Runtime::BattleScreens {

using BattleModes::ArenaPlayerBattleData;
using BattleModes::IArenaBattleSystem;

// The widgets of one side of the arena bar.
class ArenaProgressPlayer : public Oru::Core::UI::UIControllerOf<ArenaProgressPlayer, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::UI::Text, Name, "Name");
    ORU_WIDGET(Vell::RectMask2D, HP, "HP");
    ORU_WIDGET(Vell::UI::Text, HPText, "HPText");
    ORU_WIDGET(Vell::Image, Icon, "Icon");
};

struct ArenaPlayer {
    Battle::Role* Role = nullptr;
    std::int32_t HeadPortrait = 0;
    std::string Name;
    bool set = false;
};

// The arena's time and the two fighters' portraits, names and health.
class ArenaProgressArea : public Oru::Core::UI::UIControllerOf<ArenaProgressArea, Vell::Behaviour> {
public:
    static constexpr float kHpBarWidth = 412.0f;

    ORU_WIDGET(Vell::UI::Text, ProcessTimeText, "ProcessTimeText");
    ORU_WIDGET(BattleScreens::ArenaProgressPlayer, ArenaProgressPlayer1, "Player1");
    ORU_WIDGET(BattleScreens::ArenaProgressPlayer, ArenaProgressPlayer2, "Player2");

    void Init(Common::IBaseBattleSystem* battleSystem, IArenaBattleSystem* arenaBattleSystem);

protected:
    void Update() override;

private:
    static void InitPlayer(const ArenaPlayer& player, const Vell::Ref<ArenaProgressPlayer>& widgets);
    // The opponent's bar empties from its left end, the player's from its right.
    void RefreshSide(ArenaPlayer& player, const Vell::Ref<ArenaProgressPlayer>& widgets, bool left);

    ArenaPlayer player1, player2;
    Common::IBaseBattleSystem* _battleSystem = nullptr;
    IArenaBattleSystem* _arenaBattleSystem = nullptr;
    std::int32_t shownPercent1_ = -1, shownPercent2_ = -1;
    std::int64_t shownStamp_ = -1;
};

// The integer part of a health share × 100, as the arena bar's text shows it.
std::string ArenaHpText(float ratio);

}  // namespace App::Runtime::BattleScreens
