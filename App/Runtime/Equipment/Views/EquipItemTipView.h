/*
 * Declares the equipment tip popup and the card it is built from. The view resolves its param into
 * pieces and hands them to the controller's two cards, and each card keeps its own piece, part
 * copy and close callback. Init comes first for a card, since it supplies the system, the model
 * and the button listeners; Show can then be called again for each new piece.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Views/TipViewParams.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Core/Component.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/LayoutGroup.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

// Forward declarations are enough, because this header uses both types only through pointers and
// references.
class EquipSystem;
struct EquipTipRequest;

using Common::EquipItemTipViewParam;

// The player's own part and piece of a part type.
const Equipment::EquipPartData* GetSelfEquipPartData(cfg::item::EquipPartType equipPartType);
// Null without a model, without a selected suit, or when that suit has no entry for the part type.
EquipItemPtr GetSelfEquipItemData(cfg::item::EquipPartType equipPartType);

// One card of the tip.
class EquipItemTip : public Oru::Core::UI::UIControllerOf<EquipItemTip, Vell::Behaviour> {
public:
    // The paths are relative to the card, so both cards can use the same set. A node that is
    // renamed or moved needs its string changed here.
    ORU_WIDGET(Vell::Transform, Root, "Root");
    ORU_WIDGET(Vell::Image, BG, "Root/BG");
    ORU_WIDGET(Vell::Image, EquipQualityBg, "Root/EquipQualityBg");
    ORU_WIDGET(Vell::Image, EquipIcon, "Root/EquipQualityBg/EquipIcon");
    ORU_WIDGET(Vell::Image, SuitIcon, "Root/EquipQualityBg/SuitIcon");
    ORU_WIDGET(Vell::UI::Text, EquipLevel, "Root/EquipQualityBg/EquipLevel");
    ORU_WIDGET(Vell::GameObject, EquipLockGme, "Root/EquipQualityBg/EquipLockGme");
    ORU_WIDGET(Vell::GameObject, Wear, "Root/EquipQualityBg/Wear");
    ORU_WIDGET(Vell::UI::Text, StepTxt, "Root/StepTxt");
    ORU_WIDGET(Vell::UI::Text, EquipName, "Root/EquipName");
    ORU_WIDGET(Vell::UI::Text, QualityStep, "Root/QualityStep");
    ORU_WIDGET(Vell::Image, QualityImgbg, "Root/QualityImgbg");
    ORU_WIDGET(Vell::Image, QualityImg, "Root/QualityImgbg/QualityImg");
    ORU_WIDGET(Vell::Transform, StarTran, "Root/StarTran");
    ORU_WIDGET(Vell::Button, EquipLockBtn, "Root/EquipLockBtn");
    // Switched together with EquipLockGme by ShowLock, while UnlockLockGme takes the opposite
    // state.
    ORU_WIDGET(Vell::GameObject, LockGme, "Root/EquipLockBtn/LockGme");
    ORU_WIDGET(Vell::GameObject, UnlockLockGme, "Root/EquipLockBtn/UnlockLockGme");
    ORU_WIDGET(Vell::VerticalLayoutGroup, AttrVerticalLayoutGroup, "Root/Attrs");
    ORU_WIDGET(Vell::UI::Text, MainAttrNameTxt, "Root/Attrs/MainAttr/MainAttrNameTxt");
    ORU_WIDGET(Vell::UI::Text, MainAttrValueTxt, "Root/Attrs/MainAttr/MainAttrValueTxt");
    ORU_WIDGET(Vell::Transform, StrengthAttrRoot, "Root/Attrs/StrengthAttrRoot");
    ORU_WIDGET(Vell::UI::Text, StrengthAttrValue, "Root/Attrs/StrengthAttrRoot/StrengthAttrValue");
    ORU_WIDGET(Vell::Transform, LevelStarAttrRoot, "Root/Attrs/LevelStarAttrRoot");
    ORU_WIDGET(Vell::UI::Text, LevelStarAttrValue, "Root/Attrs/LevelStarAttrRoot/LevelStarAttrValue");
    ORU_WIDGET(Vell::Transform, SecondaryAttrRoot, "Root/Attrs/SecondaryAttrRoot");
    // Holds the repeated rows; JewelAttrTran and SuitAttrTran do the same for their blocks. Their
    // child counts are set on each Show.
    ORU_WIDGET(Vell::Transform, SecondaryAttrTran, "Root/Attrs/SecondaryAttrRoot/SecondaryAttrTran");
    ORU_WIDGET(Vell::Transform, JewelAttrRoot, "Root/Attrs/JewelAttrRoot");
    ORU_WIDGET(Vell::Transform, JewelAttrTran, "Root/Attrs/JewelAttrRoot/JewelAttrTran");
    ORU_WIDGET(Vell::Transform, SuitAttrRoot, "Root/Attrs/SuitAttrRoot");
    ORU_WIDGET(Vell::Transform, SuitAttrTran, "Root/Attrs/SuitAttrRoot/SuitAttrTran");
    ORU_WIDGET(Vell::Transform, FunctionRoot, "Root/FunctionRoot");
    ORU_WIDGET(Vell::Transform, FuncBtn1, "Root/FunctionRoot/FuncBtn1");
    ORU_WIDGET(Vell::Transform, FuncBtn2, "Root/FunctionRoot/FuncBtn2");
    ORU_WIDGET(Vell::Button, StrengthBtn, "Root/FunctionRoot/FuncBtn2/StrengthBtn");
    ORU_WIDGET(Vell::Button, DecomposeBtn, "Root/FunctionRoot/FuncBtn1/DecomposeBtn");
    ORU_WIDGET(Vell::Button, WearBtn, "Root/FunctionRoot/FuncBtn1/WearBtn");

    // `close` closes the tip that holds the card.
    void Init(EquipSystem* equipSystem, EquipModel* equipModel, std::function<void()> close);
    // The part may be null, is ignored for an unworn piece, and is copied, so the pointer needs to
    // live only for the call. Step and SuitCount come from the caller because a preview's step is
    // not read from its row. IsCompare only allows the worn mark to show.
    void Show(const EquipItemPtr& equipItemData, const Equipment::EquipPartData* equipPartData,
              bool IsShowFunction, std::int32_t SuitCount, std::int32_t Step, bool IsCompare);
    // Null until the first Show, and again after a Show with a null piece.
    const EquipItemPtr& Piece() const { return _equipItemData; }
    // A copy of another loadout's piece: not in the bag, so nothing to lock.
    void SetReadOnly(bool readOnly) { _readOnly = readOnly; }

private:
    // The four handlers do nothing without a piece or while the card is read-only.
    void LockOnclick();
    void StrengthOnclick();
    void DecomposeOnclick();
    void WearOnclick();
    // Only redraws; the piece's own IsLock is left unchanged.
    void ShowLock(bool isLock);
    void ShowSecondary(const EquipItemData& piece);
    void ShowJewels(const cfg::Equip::EquipItemCfg& cfg);
    bool ShowSuit(const EquipItemData& piece, std::int32_t SuitCount, std::int32_t Step);

    EquipItemPtr _equipItemData;
    // Empty unless the shown piece is worn and came with a part. The level, star and jewel
    // sections test it to decide what to draw.
    std::optional<Equipment::EquipPartData> _partData;
    // Not owned. Without the system the lock and wear buttons do nothing; without the model there
    // are no secondary or jewel rows.
    EquipSystem* _equipSystem = nullptr;
    EquipModel* _equipModel = nullptr;
    std::function<void()> _close;
    bool _readOnly = false;
};

// The first card shows the main piece, and the second the piece it is compared with, hidden when
// there is none.
class EquipItemTipViewController : public Oru::Core::UI::UIControllerOf<EquipItemTipViewController> {
public:
    ORU_WIDGET(EquipItemTip, EquipItemTip1, "Cards/EquipItemTip1");
    ORU_WIDGET(EquipItemTip, EquipItemTip2, "Cards/EquipItemTip2");
};

// The popup describing one piece, or a worn piece beside another for its part.
class EquipItemTipView : public Oru::Core::UI::UIViewOf<EquipItemTipViewController, EquipItemTipViewParam> {
public:
    // Builds the param from the request and asks the UI manager for the view; the cards are filled
    // later, in OnShow.
    static void Open(const EquipTipRequest& request);
    // A piece as a design row describes it, with its row's number of empty lines.
    static EquipItemPtr CreateEquipItemData(std::int32_t Cid);

protected:
    void OnCreate() override;
    void OnShow() override;
};

}  // namespace App::Runtime::Equipment
