#pragma once
#include <cstdint>
#include <vector>

#include "Vell/Core/Ref.h"
#include "Vell/UI/Selectable.h"

// How the battle screens hand their buttons and offers to auto-play, always
// through AutoTouchManager::SendEvent on the global bus. A ...ByBtnEvent only
// hands over buttons; a ...ByExecuteEvent asks auto-play to act.
namespace App::Runtime::BattleModes {

using ButtonRef = Vell::Ref<Vell::Button>;

struct SelectCheatsByBtnEvent {
    std::vector<ButtonRef> CheatsBtn;
};
struct SelectCheatsByExecuteEvent {
    bool IsStart = false;
    std::vector<std::int32_t> CheatsId;
};
struct RefreshShopCheatsByBtnEvent {
    ButtonRef RefreshBtn;
};
struct RefreshShopCheatsByExecuteEvent {};
struct SelectSkillByBtnEvent {
    std::vector<ButtonRef> SkillsBtn;
};
struct SelectSkillByExecuteEvent {
    bool IsStart = false;
    std::vector<std::int32_t> SkillsId;
};
struct RefreshShopSkillByBtnEvent {
    ButtonRef RefreshBtn;
};
struct RefreshShopSkillByExecuteEvent {};
struct CheatsBoxShowDetailByBtnEvent {
    ButtonRef ShowDetailBtn;
};
struct CheatsBoxShowDetailBtnByExecuteEvent {};
struct CheatsBoxCertainByBtnEvent {
    ButtonRef CertainBtn;
};
struct CheatsBoxCertainByExecuteEvent {};

}  // namespace App::Runtime::BattleModes
