#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "App/Runtime/Common/Views/PetAnimationCtrl.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/Views/EquipWearItem.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Timer.h"
#include "Vell/UI/Dropdown.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

// One bag cell: the piece's look, its lock and an arrow when it would score
// above what the selected suit wears on its part.
class EquipItemViewsHolder : public Oru::Core::UI::UICellOf<EquipItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Button, _itemBtn, "Views");
    ORU_WIDGET(Vell::Image, _itemQuatilyBg, "Views/IconQuatilyBG");
    ORU_WIDGET(Vell::Image, _itemIcon, "Views/Icon");
    ORU_WIDGET(Vell::UI::Text, _step, "Views/Step/Step");
    ORU_WIDGET(Vell::Image, _suitTypeImg, "Views/SuitIcon");
    ORU_WIDGET(Vell::GameObject, _ssrEffect, "Views/SSREffect");
    ORU_WIDGET(Vell::GameObject, _urEffect, "Views/UREffect");
    ORU_WIDGET(Vell::GameObject, _lockGme, "Views/Lock");
    ORU_WIDGET(Vell::GameObject, _enhanceArrow, "Views/EnhanceArrow");
    EquipItemPtr equipItemData;

    void UpdateIetmInfo(const EquipItemPtr& piece);

protected:
    void OnCollected() override;
};

class EquipBagViewGridAdapter
    : public Vell::Cloneable<EquipBagViewGridAdapter,
                             Vell::RecyclingListAdapter<EquipItemPtr, EquipItemViewsHolder>> {
protected:
    void UpdateViewsHolder(EquipItemViewsHolder& holder, const EquipItemPtr& item) override {
        holder.UpdateIetmInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class EquipViewController : public Oru::Core::UI::UIControllerOf<EquipViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, HeroName, "Hero/HeroName");
    ORU_WIDGET(Vell::Transform, HeroAniCtrl, "Hero/Model/HeroAniCtrl");
    ORU_WIDGET(Common::PetAnimationCtrl, PetAniCtrl, "Hero/Model/PetAniCtrl");
    ORU_WIDGET(Vell::Transform, ArtifactModelCtrl, "Hero/Model/ArtifactModelCtrl");
    // Its children are the worn slots, in part order.
    ORU_WIDGET(Vell::Transform, EquipWearItem, "Wear");
    ORU_WIDGET(Vell::UI::Text, AttackValue, "Attr/Attack/AttackValue");
    ORU_WIDGET(Vell::UI::Text, HpValue, "Attr/Hp/HpValue");
    ORU_WIDGET(Vell::GameObject, ValueChangeAttackGme, "Attr/Attack/ValueChangeAttackGme");
    ORU_WIDGET(Vell::GameObject, ValueChangeAttackHighGme, "Attr/Attack/ValueChangeAttackGme/High");
    ORU_WIDGET(Vell::GameObject, ValueChangeAttackLowGme, "Attr/Attack/ValueChangeAttackGme/Low");
    ORU_WIDGET(Vell::UI::Text, ValueChangeAttackTxt, "Attr/Attack/ValueChangeAttackGme/ValueChangeAttackTxt");
    ORU_WIDGET(Vell::GameObject, ValueChangeHpGme, "Attr/Hp/ValueChangeHpGme");
    ORU_WIDGET(Vell::GameObject, ValueChangeHpHighGme, "Attr/Hp/ValueChangeHpGme/High");
    ORU_WIDGET(Vell::GameObject, ValueChangeHpLowGme, "Attr/Hp/ValueChangeHpGme/Low");
    ORU_WIDGET(Vell::UI::Text, ValueChangeHpTxt, "Attr/Hp/ValueChangeHpGme/ValueChangeHpTxt");
    ORU_WIDGET(Vell::Dropdown, EquipSuitDropDown, "EquipSuitDropDown");
    ORU_WIDGET(EquipBagViewGridAdapter, EquipBagViewGrid, "Bag/EquipBagViewGrid");
    ORU_WIDGET(Vell::UI::Text, BagTipTxt, "Bag/BagTipTxt");
    ORU_WIDGET(Vell::Button, BagTipBtn, "Bag/BagTipBtn");
    ORU_WIDGET(Vell::Button, EquipResonanceBtn, "Side/EquipResonanceBtn");
    ORU_WIDGET(Vell::UI::Text, EquipResonanceLevelTxt, "Side/EquipResonanceBtn/EquipResonanceLevelTxt");
    ORU_WIDGET(Vell::Button, LockEquipResonanceBtn, "Side/LockEquipResonanceBtn");
    ORU_WIDGET(Vell::UI::Text, LockEquipResonanceTip, "Side/LockEquipResonanceBtn/LockEquipResonanceTip");
    ORU_WIDGET(Vell::Button, QuicklyWearBtn, "Bag/QuicklyWearBtn");
    ORU_WIDGET(Vell::Button, DecomposeBtn, "Bag/DecomposeBtn");
    ORU_WIDGET(Vell::Button, HeroBtn, "Side/HeroBtn");
    ORU_WIDGET(Vell::Button, PetBtn, "Side/PetBtn");
    ORU_WIDGET(Vell::Button, WingBtn, "Side/WingBtn");
    ORU_WIDGET(Vell::Button, ClotheBtn, "Side/ClotheBtn");
    ORU_WIDGET(Vell::Button, ArtifactBtn, "Side/ArtifactBtn");
    ORU_WIDGET(Vell::Button, VeinBtn, "Side/VeinBtn");
};

// The models of the battle hero and artifact on the equipment screens, which
// the heroes and artifacts features draw. Unset, the screens show none.
struct EquipModelDisplays {
    std::function<void(const Vell::Ref<Vell::Transform>& root)> ShowBattleHero;
    std::function<void(const Vell::Ref<Vell::Transform>& root)> ShowBattleArtifact;
    std::function<void(const Vell::Ref<Vell::Transform>& root, bool shown)> SetShown;
    // Starts the shown hero's idle again, keeping its model.
    std::function<void(const Vell::Ref<Vell::Transform>& root)> SetIdle;

    static EquipModelDisplays& Instance();
};

// The hero tab: the battle hero, the six slots of the selected suit, the
// totals with their last change, the suit choice and the bag.
class EquipView : public Oru::Core::UI::UIViewOf<EquipViewController> {
public:
    static constexpr float kChangeShownSeconds = 3.0f;

    std::int32_t _suitIndex = 0;
    // Each slot's button holds its slot, so the slots never move.
    std::vector<std::unique_ptr<EquipWearItem>> _equipWearItems;

    void RefreshAll();
    void RefreshEquipBag();
    void RefreshEquipWearItem();
    void EquipSuitDropDownChang(int index);
    void ShowSelectedSuit();

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnShow() override;
    void OnFocus() override;
    void OnBlur() override;
    void OnDestroy() override;

private:
    void SetHeroModel();
    void SetPetModel();
    void ShowArtifact();
    void ShowChange(std::int64_t attack, std::int64_t hp);
    void ShowDisplays(bool shown);
    bool CanvasEnabled() const;

    Vell::Timer _timer;
    float _changeShownFor = 0.0f;
    // The frame whose show composed the worn suit's totals; -1 when none did.
    int _wearShownFrame = -1;
};

}  // namespace App::Runtime::Equipment
