/*
 * Declares three screens about one piece of equipment: two forge tabs and the result screen for an
 * enhance. A params class carries the piece in, a controller class binds the widgets by their
 * paths, and a view class, tied to both through UIViewOf, holds the behaviour. The two tabs keep
 * the piece in a member, and ChangeEquipData takes the event through which another piece can
 * arrive while the tab exists. The result screen declares no state of its own and does its work in
 * OnShow.
 */
#pragma once
#include <memory>

#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/Views/EquipInfoItem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

// Forward declarations are enough here, because the views use these types just as a pointer and a
// const reference. A source file that calls into them needs the full headers.
class EquipSystem;
struct ChangeForgEquipEvent;

class EquipStrengthViewParams : public Oru::Core::UI::UIViewParam {
public:
    EquipItemPtr equipItemData;
};

// CostRoot's cells have the children "Icon" and "Value".
class EquipStrengthViewController : public Oru::Core::UI::UIControllerOf<EquipStrengthViewController> {
public:
    // The second argument becomes the member name and the third is the object's path, with a slash
    // between parent and child. Moving or renaming an object in the layout has to be matched here.
    ORU_WIDGET(Equipment::EquipInfoItem, EquipInfoItem, "EquipInfoItem");
    ORU_WIDGET(Vell::UI::Text, ProcessTxt, "Process/ProcessTxt");
    ORU_WIDGET(Vell::RectTransform, ProcessRect, "Process/ProcessRect");
    ORU_WIDGET(Vell::UI::Text, MainAttrName, "Attr/MainAttrName");
    ORU_WIDGET(Vell::UI::Text, MainAttrStrengthValue, "Attr/MainAttrStrengthValue");
    ORU_WIDGET(Vell::UI::Text, TarMainAttrStrengthValue, "Attr/TarMainAttrStrengthValue");
    ORU_WIDGET(Vell::Transform, CostRoot, "CostRoot");
    ORU_WIDGET(Vell::Button, StrengthBtn, "StrengthBtn");
    ORU_WIDGET(Vell::Button, QuickStrengthBtn, "QuickStrengthBtn");
    ORU_WIDGET(Vell::GameObject, LevelUpSk, "LevelUpSk");
};

// The forge's strengthen tab: the part's level against its cap, the main
// value's strength bonus now and next, and the next level's cost.
class EquipStrengthView
    : public Oru::Core::UI::UIViewOf<EquipStrengthViewController, EquipStrengthViewParams> {
public:
    void RefreshView();
    void ChangeEquipData(const ChangeForgEquipEvent& e);
    void StrengthBtnOnclick();
    void QuickStrengthBtnOnclick();
    void TipBtnOnclick();
    // Returns a reference to the view's own pointer, so what it refers to changes when the tab
    // takes another piece. Copy the pointer to hold on to one piece.
    const EquipItemPtr& Piece() const { return _equipItemData; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void PlayLevelUp();

    EquipItemPtr _equipItemData;
    // Both pointers start null and are not owned by the view, which declares no destructor to
    // release them. They have to be set before a method uses them.
    EquipModel* _equipModel = nullptr;
    EquipSystem* _equipSystem = nullptr;
};

class EquipEnhanceViewParams : public Oru::Core::UI::UIViewParam {
public:
    EquipItemPtr equipItemData;
};

// SecondaryRoot's rows have "AttrName", "AttrValue", "TargetAttrValue" and "Sk".
class EquipEnhanceViewController : public Oru::Core::UI::UIControllerOf<EquipEnhanceViewController> {
public:
    ORU_WIDGET(Equipment::EquipInfoItem, EquipInfoItem, "EquipInfoItem");
    ORU_WIDGET(Vell::GameObject, AddProcessGme, "Process/AddProcessGme");
    ORU_WIDGET(Vell::Transform, AddProcessTran, "Process/AddProcessTran");
    ORU_WIDGET(Vell::UI::Text, ProcessTxt, "Process/ProcessTxt");
    ORU_WIDGET(Vell::RectTransform, ProcessRect, "Process/ProcessRect");
    ORU_WIDGET(Vell::UI::Text, MainAttrName, "Attr/MainAttrName");
    ORU_WIDGET(Vell::UI::Text, MainAttrValue, "Attr/MainAttrValue");
    ORU_WIDGET(Vell::UI::Text, TarMainAttrValue, "Attr/TarMainAttrValue");
    ORU_WIDGET(Vell::Transform, SecondaryRoot, "SecondaryRoot");
    ORU_WIDGET(Vell::Image, Cost1Icon, "Cost/Cost1Icon");
    ORU_WIDGET(Vell::UI::Text, Cost1Value, "Cost/Cost1Value");
    ORU_WIDGET(Vell::Button, StrengthBtn, "StrengthBtn");
    ORU_WIDGET(Vell::GameObject, EnhanceSk, "EnhanceSk");
};

// The forge's enhance tab: progress within the piece's quality, its values
// now and after the next enhance, and the cost.
class EquipEnhanceView : public Oru::Core::UI::UIViewOf<EquipEnhanceViewController, EquipEnhanceViewParams> {
public:
    void RefreshView();
    // Has the same signature as the strengthen tab's handler, so one event type can move both tabs
    // to another piece.
    void ChangeEquipData(const ChangeForgEquipEvent& e);
    void StrengthBtnOnclick();
    void TipBtnOnclick();
    const EquipItemPtr& Piece() const { return _equipItemData; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void PlayEnhance();

    // Null until a piece is given, so Piece() can return a null pointer before then.
    EquipItemPtr _equipItemData;
    EquipModel* _equipModel = nullptr;
    EquipSystem* _equipSystem = nullptr;
};

class EquipEnhanceSuccessViewParams : public Oru::Core::UI::UIViewParam {
public:
    EquipItemPtr equipItemData;
};

// SecondaryAttrRoot's rows have "AttrName" and "AttrValue".
class EquipEnhanceSuccessViewController
    : public Oru::Core::UI::UIControllerOf<EquipEnhanceSuccessViewController> {
public:
    ORU_WIDGET(Vell::Image, EquipQualityBg, "Panel/Equip/EquipQualityBg");
    ORU_WIDGET(Vell::Image, EquipIcon, "Panel/Equip/EquipIcon");
    ORU_WIDGET(Vell::UI::Text, EquipLevel, "Panel/Equip/EquipLevel");
    ORU_WIDGET(Vell::GameObject, EquipLockGme, "Panel/Equip/EquipLockGme");
    ORU_WIDGET(Vell::UI::Text, StepTxt, "Panel/Equip/StepTxt");
    ORU_WIDGET(Vell::Image, SuitIcon, "Panel/Equip/SuitIcon");
    ORU_WIDGET(Vell::GameObject, TitleSk, "Panel/TitleSk");
    ORU_WIDGET(Vell::UI::Text, MainAttrName, "Panel/Main/MainAttrName");
    ORU_WIDGET(Vell::UI::Text, MainAttrValue, "Panel/Main/MainAttrValue");
    ORU_WIDGET(Vell::Transform, SecondaryAttrRoot, "Panel/SecondaryAttrRoot");
};

// After an enhance that raised the piece's quality: the improved piece.
class EquipEnhanceSuccessView
    : public Oru::Core::UI::UIViewOf<EquipEnhanceSuccessViewController, EquipEnhanceSuccessViewParams> {
protected:
    // The sole override: this screen declares no refresh method or event handler, so what it shows
    // is settled when it opens.
    void OnShow() override;
};

}  // namespace App::Runtime::Equipment
