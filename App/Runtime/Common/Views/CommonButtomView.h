#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Views/CanLockBtn.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Task.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Common {

// The tabs of the bottom bar.
enum class ViewType : std::int32_t { Shop = 0, Hero = 1, Challenge = 2, Cheats = 3, Dungeon = 4 };

// A request to select a tab, sent on the game architecture.
struct CommonButtonViewChangeEvent {
    Common::ViewType ViewType = Common::ViewType::Shop;
    cfg::ShopTagType ShopTagType = cfg::ShopTagType::ChouKa;
    std::function<void()> CallBack;
};

// The bottom tab bar of the common frame. Each tab owns its screens: a switch
// opens the new tab's screens before it closes the old tab's, so the frame
// is never empty. A locked tab's button refuses taps with its own tip; other
// features' switch requests go through regardless.
class CommonButtomView : public Oru::Core::UI::UIControllerOf<CommonButtomView, Vell::Behaviour> {
public:
    ORU_WIDGET(CanShadowed, Shop, "Shop");
    ORU_WIDGET(CanShadowed, Hero, "Hero");
    ORU_WIDGET(CanShadowed, Challenge, "Challenge");
    ORU_WIDGET(CanShadowed, Cheats, "Cheats");
    ORU_WIDGET(CanShadowed, Dungeon, "Dungeon");
    ORU_WIDGET(Vell::Transform, SelectImg, "SelectImg");
    Common::ViewType CurrViewType = Common::ViewType::Challenge;
    bool OpeningView = false;

    // A screen of a tab: its view name and the parameter it opens with.
    struct TabScreen {
        std::string name;
        std::shared_ptr<Oru::Core::UI::UIViewParam> param;
    };
    // In opening order; empty for a value outside the five tabs.
    static std::vector<TabScreen> ScreensOf(Common::ViewType type, cfg::ShopTagType shopTag);
    // In closing order.
    static std::vector<std::string> ClosedScreensOf(Common::ViewType type);

    void SetViewSelectStatus(Common::ViewType type, bool isSelect);
    void ChangeView(Common::ViewType selectView);
    void ChangeViewEvent(const CommonButtonViewChangeEvent& e);
    // The event switch; the task ends once the switch is done.
    Vell::Task<void> Onclick(CommonButtonViewChangeEvent e);
    Vell::Task<void> Onclick(Common::ViewType selectView);

protected:
    void Awake() override;

private:
    Vell::Ref<CanShadowed> TabButton(Common::ViewType type) const;
    static Vell::Task<void> Switch(Vell::Ref<CommonButtomView> self, CommonButtonViewChangeEvent e);
};

}  // namespace App::Runtime::Common
