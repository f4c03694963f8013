/*
 * Declares three battle popups: one for a single cheat, one for a fetter with its member cheats,
 * and one for the cheats already held. Each popup is a trio: a param the opener fills, a
 * controller whose ORU_WIDGET fields bind prefab nodes by path, and a view that overrides the
 * framework's show and close hooks. The views keep private fields that match their param's, so the
 * values can outlast the show call. FetterMembers is a free function, so the listing order can be
 * worked out without a view.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "App/Runtime/BattleScreens/BattleCheatsGrid.h"
#include "App/Runtime/BattleScreens/BattleCheatsWidgets.h"
#include "App/Runtime/BattleScreens/BattleProgressArea.h"
#include "App/Runtime/Growth/Cheats/CheatsSystem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::BattleScreens {

// ---- one cheat ----

class BattleCheatsInfoParam : public Oru::Core::UI::UIViewParam {
public:
    int Id = 0;
    // Opened outside a running battle: nothing is paused or resumed.
    bool IsForceOpen = false;
    // Borrowed, not owned: the battle system must outlive any popup that still holds this pointer.
    BattleModes::IBaseBattleSystem* BattleSystem = nullptr;
};

class BattleCheatsInfoController : public Oru::Core::UI::UIControllerOf<BattleCheatsInfoController> {
public:
    ORU_WIDGET(Vell::Image, RankBg, "Root/Top/RankBg");
    ORU_WIDGET(Vell::Image, CheatsIcon, "Root/Top/CheatsIcon");
    ORU_WIDGET(Vell::Image, Rank, "Root/Top/Rank");
    ORU_WIDGET(Vell::UI::Text, Name, "Root/Top/Name");
    ORU_WIDGET(BattleCheatsStars, Stars, "Root/Top/Stars");
    ORU_WIDGET(BattleCheatsProgress, Progress, "Root/Top/Progress");
    ORU_WIDGET(Vell::Transform, StarDescRoot, "Root/StarDescRoot");
    // Bound beside StarDescRoot, not under it, so emptying the root with DestroyChildren leaves
    // this object alive.
    ORU_WIDGET(Vell::GameObject, StarDescItem, "Root/StarDescItem");
    // Two fixed slots: the prefab has room for at most two fetters on one cheat.
    ORU_WIDGET(BattleFetterDescItem, FetterDescItem1, "Root/FetterRect1/FetterDescRect1");
    ORU_WIDGET(BattleFetterDescItem, FetterDescItem2, "Root/FetterRect2/FetterDescRect2");
    // Same node as FetterDescItem1, bound a second time as a RectTransform to reach its layout
    // rather than its texts. FetterRect1 below is its parent. The second slot follows the same
    // pattern.
    ORU_WIDGET(Vell::RectTransform, FetterDescRect1, "Root/FetterRect1/FetterDescRect1");
    ORU_WIDGET(Vell::RectTransform, FetterRect1, "Root/FetterRect1");
    ORU_WIDGET(Vell::RectTransform, FetterDescRect2, "Root/FetterRect2/FetterDescRect2");
    ORU_WIDGET(Vell::RectTransform, FetterRect2, "Root/FetterRect2");
    ORU_WIDGET(Vell::RectTransform, RootRect, "Root");
};

// The fields below carry the popup's state from one hook to the next and across the awaits of its
// fill.
class BattleCheatsInfoView
    : public Oru::Core::UI::UIViewOf<BattleCheatsInfoController, BattleCheatsInfoParam> {
public:
    // "攻击力" for AttackP, "血量上限" for HPP, else empty.
    static std::string GetAttrName(cfg::Role::AttrType type);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    // Static and given a weak pointer, so a fill waiting on an await does not keep a closed view
    // alive; the pointer has to be locked again after each await. The fill argument is the serial
    // to hold against fillSerial_.
    static Vell::Task<void> FillCheatsInfo(std::weak_ptr<BattleCheatsInfoView> weak, int fill);

    bool _isForceOpen = false;
    int _CheatsId = 0;
    BattleModes::IBaseBattleSystem* _battleSystem = nullptr;
    Growth::CheatsSystem* _cheatsSystem = nullptr;
    // A fill that a newer show has overtaken stops at its next await.
    int fillSerial_ = 0;
};

// ---- one fetter ----

class BattleFetterInfoParam : public Oru::Core::UI::UIViewParam {
public:
    int Id = 0;
    // The run's count toward this fetter.
    int Num = 0;
    bool IsForceOpen = false;
    BattleModes::IBaseBattleSystem* BattleSystem = nullptr;
};

class BattleFetterInfoController : public Oru::Core::UI::UIControllerOf<BattleFetterInfoController> {
public:
    // The type is qualified because the field has the same name, which would otherwise change the
    // meaning of that name inside the class.
    ORU_WIDGET(BattleScreens::BattleFetterDescItem, BattleFetterDescItem,
               "Root/FetterInfoRect/FetterDescRect");
    ORU_WIDGET(Vell::Transform, CheatsRoot, "Root/CheatsRect/CheatsRoot");
    // A sibling of CheatsRoot, so clearing the root's children does not destroy it.
    ORU_WIDGET(Vell::GameObject, CheatsItem, "Root/CheatsRect/CheatsItem");
    ORU_WIDGET(Vell::RectTransform, TopRect, "Root/TopRect");
    ORU_WIDGET(Vell::RectTransform, CheatsRect, "Root/CheatsRect");
    ORU_WIDGET(Vell::RectTransform, RootRect, "Root");
    ORU_WIDGET(Vell::RectTransform, FetterDescRect, "Root/FetterInfoRect/FetterDescRect");
    ORU_WIDGET(Vell::RectTransform, FetterInfoRect, "Root/FetterInfoRect");
};

class BattleFetterInfoView
    : public Oru::Core::UI::UIViewOf<BattleFetterInfoController, BattleFetterInfoParam> {
protected:
    void OnShow() override;
    void OnClose() override;

private:
    BattleModes::IBaseBattleSystem* _battleSystem = nullptr;
    int id = 0;
    int num = 0;
    bool _isForceOpen = false;
};

// The members of a fetter in the order the popup lists them: owned in the run,
// then taken into it, then the rest by quality, highest first.
std::vector<const cfg::Cheatsment::CheatsCfg*> FetterMembers(
    int fetterId, const std::vector<BattleModes::BattleCheats>& run);

// ---- the owned cheats ----

class BattleAlreadyHaveCheatsViewParam : public Oru::Core::UI::UIViewParam {
public:
    // The only input: unlike the other two params, this one has no force-open flag.
    BattleModes::IBaseBattleSystem* BattleSystem = nullptr;
};

class BattleAlreadyHaveCheatsViewController
    : public Oru::Core::UI::UIControllerOf<BattleAlreadyHaveCheatsViewController> {
public:
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    // Qualified for the same reason as BattleFetterDescItem above: field and type share one name.
    ORU_WIDGET(BattleScreens::BattleCheatsGrid, BattleCheatsGrid, "Panel/BattleCheatsGrid");
    ORU_WIDGET(BattleScreens::BattleProgressArea, BattleProgressArea, "Panel/BattleProgressArea");
};

class BattleAlreadyHaveCheatsView : public Oru::Core::UI::UIViewOf<BattleAlreadyHaveCheatsViewController,
                                                                   BattleAlreadyHaveCheatsViewParam> {
protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    BattleModes::IBaseBattleSystem* _battleSystem = nullptr;
};

}  // namespace App::Runtime::BattleScreens
