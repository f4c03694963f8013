/*
 * Declares the wash tab, its widget bindings, the parameter that names the piece to open with, and
 * the row class for one secondary line. The view owns its rows and passes each a callback into
 * AttrLock, so a row knows its line index but not the piece or the system.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/Views/EquipInfoItem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

class EquipSystem;
struct ChangeForgEquipEvent;

class EquipWashViewParams : public Oru::Core::UI::UIViewParam {
public:
    // May be null; the tab then opens with no lines and no cost.
    EquipItemPtr equipItemData;
};

class EquipWashViewController : public Oru::Core::UI::UIControllerOf<EquipWashViewController> {
public:
    ORU_WIDGET(Equipment::EquipInfoItem, EquipInfoItem, "EquipInfoItem");
    ORU_WIDGET(Vell::Transform, Attrs, "Attrs");
    // Cells with the children "Icon" and "Value".
    ORU_WIDGET(Vell::Transform, CostContent, "Cost/CostContent");
    ORU_WIDGET(Vell::UI::Text, CostValue, "Cost/CostValue");
    ORU_WIDGET(Vell::Button, WashBtn, "WashBtn");
};

// The forge's wash tab: re-rolls the piece's unlocked secondary lines.
class EquipWashView : public Oru::Core::UI::UIViewOf<EquipWashViewController, EquipWashViewParams> {
public:
    // One secondary line row.
    class AttrItem {
    public:
        AttrItem(const Vell::Ref<Vell::Transform>& root, std::function<void(std::int32_t)> setLock);
        // The index is stored for the lock button, with -1 marking a row that locks nothing;
        // animate has no effect on a locked line.
        void RefreshView(const std::string& name, const std::string& value, bool isLock, std::int32_t index,
                         bool animate);
        bool Animating() const;

    private:
        Vell::Ref<Vell::Transform> _root;
        Vell::Ref<Vell::UI::Text> _name;
        Vell::Ref<Vell::UI::Text> _value;
        Vell::Ref<Vell::Button> _lock;
        Vell::Ref<Vell::GameObject> _lockMark;
        Vell::Ref<Vell::GameObject> _unlockMark;
        Vell::Ref<Vell::GameObject> _animation;
        // Shared with the lock button, which reads the line the row shows now.
        std::shared_ptr<std::int32_t> _index = std::make_shared<std::int32_t>(0);
    };

    // Nothing locked: 1; all locked: 0; otherwise one more than the locked lines.
    static std::int32_t PriceMultiple(const EquipItemData& piece);

    // True only after a wash, so that unlocked rows play their effect.
    void RefreshView(bool isWashEvent = false);
    void RefreshAttr(bool isWashEvent);
    void ChangeEquipData(const ChangeForgEquipEvent& e);
    void AttrLock(std::int32_t index);
    void WashBtnOnclick();
    void TipBtnOnclick();
    const EquipItemPtr& Piece() const { return _equipItemData; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // Borrowed pointers filled in OnCreate; they can be null, so they are checked before use.
    EquipModel* _equipModel = nullptr;
    EquipSystem* _equipSystem = nullptr;
    EquipItemPtr _equipItemData;
    // Entry i wraps child i of Attrs. The list never shrinks, so a piece with fewer lines leaves
    // later entries unused until they are needed again.
    std::vector<AttrItem> attrItems;
};

}  // namespace App::Runtime::Equipment
