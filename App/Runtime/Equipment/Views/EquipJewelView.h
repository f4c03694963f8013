#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/Views/EquipInfoItem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/ScrollRect.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

class EquipSystem;
struct ChangeForgEquipEvent;

class EquipJewelViewParams : public Oru::Core::UI::UIViewParam {
public:
    EquipItemPtr equipItemData;
};

class EquipJewelViewController : public Oru::Core::UI::UIControllerOf<EquipJewelViewController> {
public:
    // The piece card; its tip button opens the jewel rules.
    ORU_WIDGET(Equipment::EquipInfoItem, EquipInfoItem, "EquipInfoItem");
    // Its first child is the slot template.
    ORU_WIDGET(Vell::Transform, WearJewelRoot, "JewelScrollRect/Viewport/Content");
    ORU_WIDGET(Vell::ScrollRect, JewelScrollRect, "JewelScrollRect");
};

// One jewel slot of the piece's part: filled, open or locked.
class JewelWearItem {
public:
    JewelWearItem(const Vell::Ref<Vell::Transform>& root, std::string tipStr, std::int32_t index);

    // Binds the slot's buttons; the slot must not move afterwards.
    void Bind();
    void RefreshView(const EquipJewelData* jewel, bool isCanWear, const EquipItemPtr& piece,
                     cfg::item::EquipPartType partType, bool isWear);
    void OpenBag();

    enum class State { Info, Null, Lock };
    State Shown() const;
    bool RedDotShown() const;
    bool Playing() const;
    const std::string& TipStr() const { return _tipStr; }

private:
    Vell::Ref<Vell::Transform> _root;
    Vell::Ref<Vell::GameObject> _infoGme;
    Vell::Ref<Vell::Image> _jewelQualityBg;
    Vell::Ref<Vell::Image> _jewelIcon;
    Vell::Ref<Vell::UI::Text> _jewelName;
    Vell::Ref<Vell::UI::Text> _jewelAttr;
    Vell::Ref<Vell::Button> _changeBtn;
    Vell::Ref<Vell::Button> _removeBtn;
    Vell::Ref<Vell::GameObject> _animation;
    Vell::Ref<Vell::GameObject> _nullGme;
    Vell::Ref<Vell::Button> _addBnt;
    Vell::Ref<Vell::GameObject> _lockGme;
    Vell::Ref<Vell::Button> _lockTipBtn;
    Vell::Ref<Vell::UI::Text> _tiptext;
    Vell::Ref<Vell::GameObject> _redDotTip;
    std::string _tipStr;
    std::int32_t _index = 0;
    EquipItemPtr _equipItemData;
    cfg::item::EquipPartType _equipPartType = cfg::item::EquipPartType::PartOne;
    // Compared by uid: the model may hand out a new record for the same jewel.
    std::int64_t _jewelUid = 0;
    bool _hasJewel = false;
};

// The forge's jewel tab: the piece card and one slot per jewel slot of the hero.
class EquipJewelView : public Oru::Core::UI::UIViewOf<EquipJewelViewController, EquipJewelViewParams> {
public:
    void RefreshView(bool isWearEvent = false);
    void ChangeEquipData(const ChangeForgEquipEvent& e);
    void TipbtnOnclick();
    const std::vector<JewelWearItem>& JewelWearItems() const { return _jewelWearItems; }
    const EquipItemPtr& Piece() const { return _equipItemData; }

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    EquipModel* _equipModel = nullptr;
    EquipSystem* _equipSystem = nullptr;
    EquipItemPtr _equipItemData;
    std::int32_t _jewelCount = 0;
    std::vector<JewelWearItem> _jewelWearItems;
};

}  // namespace App::Runtime::Equipment
