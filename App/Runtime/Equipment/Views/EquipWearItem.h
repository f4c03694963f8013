#pragma once
#include "App/Runtime/Equipment/EquipModel.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

// One worn slot of the equipment and resonance screens: an add marker while
// empty, the worn piece's look and an arrow when it can grow.
class EquipWearItem {
public:
    void Init(const Vell::Ref<Vell::Transform>& itemGme, bool IsOnclick);
    void OnRefresh(const EquipItemPtr& piece);

    const EquipItemPtr& Data() const { return _equipItemData; }
    bool IsWear() const { return _isWear; }

    // Whether the piece can be strengthened now, or take a jewel it has room for.
    static bool CanGrow(const EquipItemData& piece);

    Vell::Ref<Vell::GameObject> _rootGme;
    Vell::Ref<Vell::RectTransform> _rootRect;
    Vell::Ref<Vell::Button> _itemBtn;
    Vell::Ref<Vell::GameObject> _addGme;
    Vell::Ref<Vell::GameObject> _equipInfo;
    Vell::Ref<Vell::Image> _qualiyBg;
    Vell::Ref<Vell::Image> _icon;
    Vell::Ref<Vell::UI::Text> _level;
    Vell::Ref<Vell::GameObject> _lock;
    Vell::Ref<Vell::Image> _suitTypeImg;
    Vell::Ref<Vell::UI::Text> _stepTxt;
    Vell::Ref<Vell::GameObject> _levelUpArrow;
    Vell::Ref<Vell::GameObject> _ssrEffect;
    Vell::Ref<Vell::GameObject> _urEffect;

private:
    void OnClick() const;

    EquipItemPtr _equipItemData;
    bool _isOnclick = false;
    bool _isWear = false;
};

}  // namespace App::Runtime::Equipment
