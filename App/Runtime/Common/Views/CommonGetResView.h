/*
 * Declares a popup offering a single resource, its param and its widget bindings. The opener
 * supplies texts, resource id, amount and action through the param, which the view keeps from
 * OnShow until its buttons and OnClose need it.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "App/Runtime/Common/Queries/BattleModeQueries.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {

class CommonGetResViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::string Title;
    std::int32_t ResId = 0;
    std::int64_t ResNum = 0;
    std::string Desc;
    // Run on a tap of either button, just before the popup closes; may be empty.
    std::function<void()> GetResAction;
    // Takes effect together with BaseBattleSystem, which is not owned and has to outlive the
    // popup, since OnClose calls it again.
    bool IsBattlePause = false;
    // The running battle; used only with IsBattlePause.
    IBaseBattleSystem* BaseBattleSystem = nullptr;
};

class CommonGetResViewController : public Oru::Core::UI::UIControllerOf<CommonGetResViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Panel/Title");
    ORU_WIDGET(Vell::Image, ResBg, "Panel/ResBg");
    ORU_WIDGET(Vell::Image, ResIcon, "Panel/ResBg/ResIcon");
    ORU_WIDGET(Vell::UI::Text, ResNum, "Panel/ResNum");
    ORU_WIDGET(Vell::UI::Text, Desc, "Panel/Desc");
    ORU_WIDGET(Vell::Button, WatchADGetResBtn, "Panel/WatchADGetResBtn");
    ORU_WIDGET(Vell::Button, WatchADCostItemBtn, "Panel/WatchADCostItemBtn");
};

// One free resource with its amount; the opener's action gets it.
class CommonGetResView : public Oru::Core::UI::UIViewOf<CommonGetResViewController, CommonGetResViewParam> {
protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    // Null until OnShow, and also when the opener passed a param of another type.
    std::shared_ptr<CommonGetResViewParam> _param;
};

}  // namespace App::Runtime::Common
