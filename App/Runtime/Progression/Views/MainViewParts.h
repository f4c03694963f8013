#pragma once
#include <functional>
#include <string>

#include "App/Config/Tables.h"
#include "App/Runtime/Common/Queries/ChargeGiftQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CanLockBtn.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

// What the main screen's parts (lifecycle, chapter panel, chapter actions,
// feature buttons) share; only MainView*.cpp include it.
namespace App::Runtime::Progression::MainViewParts {

using namespace Common::ViewKit;
using Oru::Core::Manager::ResManager;
using Oru::Core::UI::UIManager;

inline constexpr const char* kBagFull = "装备背包已满请清理后再试!";
inline constexpr const char* kGray = "UIGray";
inline constexpr const char* kNotBuilt = "该功能暂未解锁，敬请期待！";
inline constexpr const char* kModeChangeSkeleton = "ChapterModeChange";
inline constexpr const char* kTaskSkeleton = "TaskBtnSpine";
inline constexpr const char* kTaskAnimation = "PGFX_103";
// The idle box opens from this span on, in single precision as the rule is written.
inline constexpr float kHangUpMinMinutes = 1.016f;

inline const cfg::Vertical* Vertical() {
    const cfg::Tables* t = Tables();
    return t ? t->Vertical() : nullptr;
}

inline bool PaidEntriesAllowed() {
    return StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed();
}

// The commerce feature's answer; none while it is not installed.
inline bool FirstRechargeGiftOffered() {
    const auto* gift = UtilityOf<Common::IChargeGiftQueries>();
    return gift && gift->CheckFirstRechargeGift();
}

inline void Bind(const Vell::Ref<Vell::Button>& button, std::function<void()> action) {
    StaticHelper::BtnAddlistener(button, std::move(action));
}

inline void Bind(const Vell::Ref<Common::CanHideBtn>& button, std::function<void()> action) {
    if (button.IsAlive()) StaticHelper::BtnAddlistener(&button->onClick, std::move(action));
}

inline std::string ChapterTitle(std::int32_t id) {
    return "第" + StaticHelper::NumberToChinese(id) + "章";
}

}  // namespace App::Runtime::Progression::MainViewParts
