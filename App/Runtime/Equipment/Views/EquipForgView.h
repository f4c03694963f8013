/*
 * Declares the forge screen, its open parameters, its widget paths and the slot type of its
 * equipment strip. The view owns the slots and the current piece, while each slot holds its own
 * piece and calls back to the view for the jewel red dot. Callers enter through the static Open;
 * afterwards clicks and events drive the public methods.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Views/CanLockBtn.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Task.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

class EquipSystem;

enum class EquipForgViewType : std::int32_t {
    None = 0,
    StrengthView = 1,
    WashView = 2,
    // The tab opened for this value is registered as EquipEnhanceView, not under a level-up name.
    LevelUpView = 3,
    JewelView = 4,
    LevelStarView = 5,
};

class EquipForgViewParams : public Oru::Core::UI::UIViewParam {
public:
    // Params created without further settings lead to the strength tab, whereas showing the view
    // with no params at all opens no tab.
    EquipForgViewType ViewType = EquipForgViewType::StrengthView;
    cfg::item::EquipPartType PartType = cfg::item::EquipPartType::PartOne;
};

// Equips' child 0 is the slot selection marker; children 1..6 are the slots in part order.
class EquipForgViewController : public Oru::Core::UI::UIControllerOf<EquipForgViewController> {
public:
    ORU_WIDGET(Vell::Button, BackBtn, "Panel/BackBtn");
    ORU_WIDGET(Vell::Button, StrengthBtn, "Panel/Tabs/StrengthBtn");
    ORU_WIDGET(Vell::Button, WashBtn, "Panel/Tabs/WashBtn");
    // The three CanShadowed tabs can be locked, and are bound through their own onClick instead of
    // as plain buttons.
    ORU_WIDGET(Common::CanShadowed, LevelUpBtn, "Panel/Tabs/LevelUpBtn");
    ORU_WIDGET(Common::CanShadowed, JewelBtn, "Panel/Tabs/JewelBtn");
    ORU_WIDGET(Common::CanShadowed, LevelStarBtn, "Panel/Tabs/LevelStarBtn");
    ORU_WIDGET(Vell::GameObject, JewelRedDotGme, "Panel/Tabs/JewelBtn/RedDot");
    ORU_WIDGET(Vell::Transform, SelectTran, "Panel/Tabs/SelectTran");
    ORU_WIDGET(Vell::Transform, ChildViewRoot, "Panel/ChildViewRoot");
    ORU_WIDGET(Vell::Transform, Equips, "Panel/Equips");
    ORU_WIDGET(Vell::Transform, SelectEquipImg, "Panel/Equips/SelectEquipImg");
};

// The forge: the six worn pieces of the selected suit as a strip and one of
// five tabs working on the selected one.
class EquipForgView : public Oru::Core::UI::UIViewOf<EquipForgViewController, EquipForgViewParams> {
public:
    // One slot of the strip.
    class EquipItem {
    public:
        cfg::item::EquipPartType PartType = cfg::item::EquipPartType::PartOne;
        Vell::Ref<Vell::Transform> Root;
        Vell::Ref<Vell::GameObject> Info;
        Vell::Ref<Vell::GameObject> Null;
        Vell::Ref<Vell::Button> Btn;
        Vell::Ref<Vell::Image> Bg;
        Vell::Ref<Vell::Image> Icon;
        Vell::Ref<Vell::UI::Text> Level;
        Vell::Ref<Vell::UI::Text> Step;
        Vell::Ref<Vell::GameObject> Lock;
        Vell::Ref<Vell::Image> SuitIcon;
        // One marker shared by the slots; whichever slot is selected moves it onto itself.
        Vell::Ref<Vell::Transform> SelectImg;
        // Bound weakly to the owning view, so a slot does not keep the view alive.
        std::function<void(const EquipItemPtr&)> _showJewelReddot;
        // Null while the slot is empty.
        EquipItemPtr _equipItemData;
        EquipModel* _equipModel = nullptr;

        // Draws the given piece, or the empty look for null. The marker moves only when isSelect
        // is true and there is a piece.
        void RefreshView(const EquipItemPtr& item, bool isSelect);
        void Onclick();
    };

    static void Open(EquipForgViewType viewType, cfg::item::EquipPartType partType);

    // Opens the tab on the current piece, so that piece must be set first.
    void ChangeView(EquipForgViewType t);
    void ChangeEquipData(const ChangeForgEquipEvent& e);
    void RefreshView();
    void ShowJewelReddot(const EquipItemPtr& item);
    // Checks the view's current piece; the overload above takes the piece from its caller.
    void ShowJewelReddot() { ShowJewelReddot(_equipItemData); }

    EquipForgViewType CurViewType() const { return _curViewType; }
    const EquipItemPtr& CurEquip() const { return _equipItemData; }
    const std::vector<EquipItem>& EquipItems() const { return _equipItems; }

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;

private:
    Vell::Ref<Vell::Transform> TabButton(EquipForgViewType t) const;

    EquipItemPtr _equipItemData;
    std::vector<EquipItem> _equipItems;
    // Button of the last opened tab, kept so that its icon can be lowered on the next change.
    Vell::Ref<Vell::Transform> _lastBtn;
    // Set back to None on each show, so that the requested tab is opened again.
    EquipForgViewType _curViewType = EquipForgViewType::None;
    EquipModel* _equipModel = nullptr;
    EquipSystem* _equipSystem = nullptr;
};

}  // namespace App::Runtime::Equipment
