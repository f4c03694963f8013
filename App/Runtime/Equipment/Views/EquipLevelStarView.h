/*
 * Declares the screens around raising a piece's star: the tab itself, the popup with the result
 * and the tip on the cap. Each view is paired through UIViewOf with a controller that holds its
 * widgets, and the tab and the popup also take a parameter object carrying the piece. The tab
 * keeps the current piece and the catalyst row between calls and hands both out through read
 * accessors. The tip takes no parameter and is opened through a static call.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/Views/EquipInfoItem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/Object.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

// Declarations are enough here: the system is held by pointer and the event is taken by reference.
// A source file that uses their members needs the full definitions.
class EquipSystem;
struct ChangeForgEquipEvent;

class EquipLevelStarViewParam : public Oru::Core::UI::UIViewParam {
public:
    // Starts empty, so a reader has to allow for a parameter without a piece.
    EquipItemPtr equipItemData;
};

// Each widget line ties a member to a node path in the layout. Renaming or moving a node means
// changing its path here as well.
class EquipLevelStarViewController : public Oru::Core::UI::UIControllerOf<EquipLevelStarViewController> {
public:
    ORU_WIDGET(Equipment::EquipInfoItem, EquipInfoItem, "EquipInfoItem");
    // The same spelling is used in the member and in the path, so a change to one side alone
    // breaks the pair.
    ORU_WIDGET(Vell::UI::Text, LevelLImit, "Limit/LevelLImit");
    ORU_WIDGET(Vell::Image, LevelLImitImage, "Limit/LevelLImitImage");
    ORU_WIDGET(Vell::Button, LevelStarTipBtn, "Limit/LevelStarTipBtn");
    ORU_WIDGET(Vell::UI::Text, Ratio, "Chance/Ratio");
    ORU_WIDGET(Vell::UI::Text, EnhanceRatio, "Chance/EnhanceRatio");
    // Two separate bars under the same parent, next to the two ratio texts above. The fail half of
    // the result popup repeats this set of four.
    ORU_WIDGET(Vell::RectTransform, Process, "Chance/Bar/Process");
    ORU_WIDGET(Vell::RectTransform, Process1, "Chance/Bar/Process1");
    ORU_WIDGET(Vell::UI::Text, MainAttrName, "Attr/MainAttrName");
    ORU_WIDGET(Vell::UI::Text, MainAttrValue, "Attr/MainAttrValue");
    ORU_WIDGET(Vell::UI::Text, TarMainAttrValue, "Attr/TarMainAttrValue");
    ORU_WIDGET(Vell::UI::Text, Cost1Name, "Cost1/Cost1Name");
    ORU_WIDGET(Vell::Image, Cost1Bg, "Cost1/Item1Btn/Cost1Bg");
    ORU_WIDGET(Vell::Image, Cost1Icon, "Cost1/Item1Btn/Cost1Icon");
    ORU_WIDGET(Vell::UI::Text, Cost1Count, "Cost1/Cost1Count");
    ORU_WIDGET(Vell::UI::Text, Cost1Ratio, "Cost1/Cost1Ratio");
    // The marker sits under Cost1Btn while the background and icon sit under Item1Btn, so a cost
    // block has two separate buttons. Hiding one of them hides just its own children.
    ORU_WIDGET(Vell::GameObject, Cost1Select, "Cost1/Cost1Btn/Cost1Select");
    ORU_WIDGET(Vell::Button, Cost1Btn, "Cost1/Cost1Btn");
    ORU_WIDGET(Vell::Button, Item1Btn, "Cost1/Item1Btn");
    ORU_WIDGET(Vell::UI::Text, Cost2Name, "Cost2/Cost2Name");
    // This block mirrors the first one, but the capitals differ: Cost2BG here against Cost1Bg
    // there. The member and its path agree within each block.
    ORU_WIDGET(Vell::Image, Cost2BG, "Cost2/Item2Btn/Cost2BG");
    ORU_WIDGET(Vell::Image, Cost2Icon, "Cost2/Item2Btn/Cost2Icon");
    ORU_WIDGET(Vell::UI::Text, Cost2Count, "Cost2/Cost2Count");
    ORU_WIDGET(Vell::UI::Text, Cost2Ratio, "Cost2/Cost2Ratio");
    ORU_WIDGET(Vell::GameObject, Cost2Select, "Cost2/Cost2Btn/Cost2Select");
    ORU_WIDGET(Vell::Button, Cost2Btn, "Cost2/Cost2Btn");
    ORU_WIDGET(Vell::Button, Item2Btn, "Cost2/Item2Btn");
    ORU_WIDGET(Vell::Button, LevelStarBtn, "LevelStarBtn");
    ORU_WIDGET(Vell::UI::Text, LevelStarTxt, "LevelStarBtn/LevelStarTxt");
};

// The forge's level-star tab: the chance of the part's next star, the two
// catalysts to add to it, the star cap and the attempt.
class EquipLevelStarView
    : public Oru::Core::UI::UIViewOf<EquipLevelStarViewController, EquipLevelStarViewParam> {
public:
    void RefreshView();
    // The record inside the event lives only while the event is sent, so a piece kept beyond this
    // call has to be the model's own record.
    void ChangeEquipData(const ChangeForgEquipEvent& e);
    void LevelStarBtnOnclick();
    // Row 0 or 1 of the catalyst table.
    void SelectCost(std::size_t row);
    void ShowCostItem(std::size_t row);
    void LevelStarTipBtnOnclick();
    // Returns a reference to the member, so it follows the view when another piece is set and ends
    // with the view. Copy the pointer to hold on to one particular piece, and test it for null.
    const EquipItemPtr& Piece() const { return _equipItemData; }
    // Null as long as no catalyst row has been set.
    const cfg::Equip::EquipLevelStarItemEnhanceRatioCfg* CostItemCfg() const { return _costItemCfg; }

protected:
    // Returns a Task, unlike OnCreate and OnShow, so this is the step that can wait for
    // asynchronous work.
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;

private:
    EquipItemPtr _equipItemData;
    // Points at a config row that the view does not own, so it must not be deleted here.
    const cfg::Equip::EquipLevelStarItemEnhanceRatioCfg* _costItemCfg = nullptr;
    Vell::Ref<Vell::Object> _uigaryMat;
    // Both pointers are borrowed and start null; code that may run before they are set has to
    // check them.
    EquipModel* _equipModel = nullptr;
    EquipSystem* _equipSystem = nullptr;
};

class EquipLevelStarResultViewParams : public Oru::Core::UI::UIViewParam {
public:
    EquipItemPtr equipItemData;
    // With the defaults untouched the parameter describes a failed attempt with ratio 0, so a
    // success has to be set explicitly.
    bool IsSuc = false;
    std::int64_t EnhanceRatio = 0;
};

// The widgets of the two outcomes hang under separate parents, SuccessGme and FailGme, so toggling
// a parent switches its whole half. The widgets under Panel/Equip belong to neither half and stay
// visible in both cases.
class EquipLevelStarResultViewController
    : public Oru::Core::UI::UIControllerOf<EquipLevelStarResultViewController> {
public:
    ORU_WIDGET(Vell::Image, EquipQualityBg, "Panel/Equip/EquipQualityBg");
    ORU_WIDGET(Vell::Image, EquipIcon, "Panel/Equip/EquipIcon");
    ORU_WIDGET(Vell::Image, SuitIcon, "Panel/Equip/SuitIcon");
    ORU_WIDGET(Vell::UI::Text, EquipLevel, "Panel/Equip/EquipLevel");
    ORU_WIDGET(Vell::GameObject, EquipLockGme, "Panel/Equip/EquipLockGme");
    ORU_WIDGET(Vell::UI::Text, StepTxt, "Panel/Equip/StepTxt");
    ORU_WIDGET(Vell::Transform, StarTran, "Panel/Equip/StarTran");
    ORU_WIDGET(Vell::GameObject, SuccessGme, "Panel/SuccessGme");
    ORU_WIDGET(Vell::UI::Text, AttrName, "Panel/SuccessGme/AttrName");
    ORU_WIDGET(Vell::UI::Text, AttrValue, "Panel/SuccessGme/AttrValue");
    ORU_WIDGET(Vell::GameObject, SuccessSk, "Panel/SuccessGme/SuccessSk");
    ORU_WIDGET(Vell::GameObject, FailGme, "Panel/FailGme");
    ORU_WIDGET(Vell::UI::Text, Ratio, "Panel/FailGme/Ratio");
    ORU_WIDGET(Vell::UI::Text, EnhanceRatio, "Panel/FailGme/EnhanceRatio");
    ORU_WIDGET(Vell::RectTransform, Process, "Panel/FailGme/Bar/Process");
    ORU_WIDGET(Vell::RectTransform, Process1, "Panel/FailGme/Bar/Process1");
    ORU_WIDGET(Vell::GameObject, FailSk, "Panel/FailGme/FailSk");
};

// After a star attempt: the new star's bonus, or the raised chance.
class EquipLevelStarResultView
    : public Oru::Core::UI::UIViewOf<EquipLevelStarResultViewController, EquipLevelStarResultViewParams> {
protected:
    void OnShow() override;
};

class EquipLevelStarTipViewController
    : public Oru::Core::UI::UIControllerOf<EquipLevelStarTipViewController> {
public:
    // Member and path share this spelling; keep them identical.
    ORU_WIDGET(Vell::Button, CertatinBtn, "Panel/CertatinBtn");
    ORU_WIDGET(Vell::Image, CurImg, "Panel/Cur/CurImg");
    ORU_WIDGET(Vell::UI::Text, CurStar, "Panel/Cur/CurStar");
    ORU_WIDGET(Vell::Image, TarImg, "Panel/Tar/TarImg");
    ORU_WIDGET(Vell::UI::Text, TarStar, "Panel/Tar/TarStar");
    ORU_WIDGET(Vell::UI::Text, Tip, "Panel/Tip");
};

// Why the star cap holds: no part rises more than one star above the lowest.
class EquipLevelStarTipView : public Oru::Core::UI::UIViewOf<EquipLevelStarTipViewController> {
public:
    // Static, so a caller needs neither an instance nor a parameter object; the view's base names
    // a controller type alone.
    static void Open();

protected:
    void OnCreate() override;
    void OnShow() override;
};

}  // namespace App::Runtime::Equipment
