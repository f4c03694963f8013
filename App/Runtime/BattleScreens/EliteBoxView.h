#pragma once
#include <memory>
#include <string>

#include "App/Runtime/BattleModes/BattleShopCtrls.h"
#include "App/Runtime/BattleScreens/BattleRefreshCheatsArea.h"
#include "App/Runtime/Common/Queries/BattleModeQueries.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleScreens {

class EliteBoxParam : public Oru::Core::UI::UIViewParam {
public:
    Common::IBaseBattleSystem* BattleSystem = nullptr;
    BattleModes::IEliteBoxCtrl* Ctrl = nullptr;
};

class EliteBoxController : public Oru::Core::UI::UIControllerOf<EliteBoxController> {
public:
    ORU_WIDGET(BattleScreens::BattleRefreshCheatsArea, BattleRefreshCheatsArea,
               "Panel/BattleRefreshCheatsArea");
    ORU_WIDGET(Vell::Button, Confirm, "Panel/Confirm");
    ORU_WIDGET(Vell::Button, WatchAd, "Panel/WatchAd");
    ORU_WIDGET(Vell::Button, ShowDetail, "Panel/ShowDetail");
    ORU_WIDGET(Vell::UI::Text, Title, "Panel/Title");
    ORU_WIDGET(Vell::GameObject, SkeletonGraphicRoot, "Panel/SkeletonGraphicRoot");
    ORU_WIDGET(Vell::GameObject, UnknownCheatsItem, "Panel/UnknownCheatsItem");
};

// The cheats box an elite drops: opened face down, revealed on the details
// button, taken on confirm, and drawn again for an advert a few times.
class EliteBoxView : public Oru::Core::UI::UIViewOf<EliteBoxController, EliteBoxParam> {
public:
    static constexpr const char* text1 = "我看你骨骼精奇，是个练武的好苗子，我这有几本心法，你尽管拿去！";
    static constexpr const char* text2 = "不满意啊？我这还有呢！";
    static constexpr const char* kStartData = "fx_XinFaBox_start_SkeletonData";
    static constexpr const char* kOpenData = "fx_XinFaBox_open_SkeletonData";

    void OnShowDetail();
    void OnWatchAd();
    void OnConfirm();
    int WatchAdLeft() const { return _watchAdNum; }
    // The data of the animation `play` is let go, unless a later one has started.
    void ReleaseBoxData(int play);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void SetData();
    void ShowUnknownCheatsItem();
    void StartShown();
    void Revealed();
    // Plays an animation of the box once; without its art the steps run at once.
    // `loaded` runs once the art is there, before the animation shows.
    void PlayBox(const char* data, std::string animation, std::function<void()> loaded,
                 std::function<void()> card, std::function<void()> done);

    bool _isShowDetail = false;
    int _watchAdNum = 0;
    BattleModes::IEliteBoxCtrl* _ctrl = nullptr;
    Common::IBaseBattleSystem* _battleSystem = nullptr;
    // Shows of this screen object; an animation of an earlier one is ignored.
    int _show = 0;
    // Animations played; the data of one that ended goes unless another has started since.
    int _plays = 0;
};

}  // namespace App::Runtime::BattleScreens
