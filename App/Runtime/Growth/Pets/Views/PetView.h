/*
 * Declares the pet screen, its widget bindings and its talent slots. PetView keeps the selection,
 * the sorted list and a pool of loaded models between refreshes, and its slots remember their last
 * talent. Grid cells reach the view through SelectPet, CurSelectCID and GreyMaterial; the rest is
 * driven by the view's lifecycle methods and RefreshView.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Growth/Pets/Views/PetViewGrid.h"
#include "App/Runtime/Growth/Pets/Views/PetViewSkillTip.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {

// A forward declaration is enough, as this header uses the type only through pointers and
// references.
class PetData;

class PetViewController : public Oru::Core::UI::UIControllerOf<PetViewController> {
public:
    ORU_WIDGET(Vell::Image, PetQualityIcon, "Info/PetQualityIcon");
    // Its children become the talent slots, one for each, counted once in OnCreate.
    ORU_WIDGET(Vell::Transform, SkillGme, "Info/SkillGme");
    ORU_WIDGET(Vell::UI::Text, PetNameTxt, "Info/PetNameTxt");
    ORU_WIDGET(Vell::UI::Text, LevelTxt, "Info/LevelTxt");
    ORU_WIDGET(Vell::RectTransform, ProcessRect, "Info/Process/ProcessRect");
    ORU_WIDGET(Vell::UI::Text, ProcessTxt, "Info/Process/ProcessTxt");
    ORU_WIDGET(Vell::UI::Text, AttackAttrValue, "Info/Attrs/AttackAttrValue");
    ORU_WIDGET(Vell::UI::Text, TarAttackAttrValue, "Info/Attrs/TarAttackAttrValue");
    ORU_WIDGET(Vell::UI::Text, HPAttrValue, "Info/Attrs/HPAttrValue");
    ORU_WIDGET(Vell::UI::Text, TarHPAttrValue, "Info/Attrs/TarHPAttrValue");
    ORU_WIDGET(Vell::UI::Text, BagContentTip, "BagContentTip");
    ORU_WIDGET(Vell::Button, BagTipBtn, "BagTipBtn");
    // Parent of both cost buttons, so hiding it at the top level hides them together.
    ORU_WIDGET(Vell::Transform, CostRoot, "Info/CostRoot");
    ORU_WIDGET(Vell::Image, CostItem1QualityIcon, "Info/CostRoot/CostBtn1/CostItem1QualityIcon");
    ORU_WIDGET(Vell::Image, CostItem1Icon, "Info/CostRoot/CostBtn1/CostItem1Icon");
    ORU_WIDGET(Vell::UI::Text, CostItem1Value, "Info/CostRoot/CostBtn1/CostItem1Value");
    ORU_WIDGET(Vell::Transform, CostItem1SSR, "Info/CostRoot/CostBtn1/SSREffect");
    ORU_WIDGET(Vell::Transform, CostItem1UR, "Info/CostRoot/CostBtn1/UREffect");
    ORU_WIDGET(Vell::Image, CostItem2QualityIcon, "Info/CostRoot/CostBtn2/CostItem2QualityIcon");
    ORU_WIDGET(Vell::Image, CostItem2Icon, "Info/CostRoot/CostBtn2/CostItem2Icon");
    ORU_WIDGET(Vell::UI::Text, CostItem2Value, "Info/CostRoot/CostBtn2/CostItem2Value");
    ORU_WIDGET(Vell::Transform, CostItem2SSR, "Info/CostRoot/CostBtn2/SSREffect");
    ORU_WIDGET(Vell::Transform, CostItem2UR, "Info/CostRoot/CostBtn2/UREffect");
    ORU_WIDGET(Vell::Transform, MaxTipGme, "Info/MaxTipGme");
    ORU_WIDGET(Vell::Button, QuickLevelUp, "QuickLevelUp");
    ORU_WIDGET(Vell::Button, WearBtn, "Info/WearBtn");
    ORU_WIDGET(Vell::Button, LevelUpBtn, "Info/LevelUpBtn");
    ORU_WIDGET(Vell::Button, LevelMaxBtn, "Info/LevelMaxBtn");
    ORU_WIDGET(Vell::Button, WearedBtn, "Info/WearedBtn");
    ORU_WIDGET(Vell::Button, BackBtn, "BackBtn");
    ORU_WIDGET(Vell::Button, CostBtn1, "Info/CostRoot/CostBtn1");
    ORU_WIDGET(Vell::Button, CostBtn2, "Info/CostRoot/CostBtn2");
    ORU_WIDGET(Vell::Button, WingBtn, "WingBtn");
    ORU_WIDGET(PetViewGridAdpter, petViewGridAdpter, "Grid");
    // Loaded pet models are parented here, which lets focus changes hide or show them all with one
    // switch.
    ORU_WIDGET(Vell::Transform, PetModelRoot, "PetModelRoot");
    ORU_WIDGET(Vell::UI::Text, Tip, "Tip");
};

// One talent widget of the pet screen: icon, lock and the unlock animation;
// a tap opens the talent's tip.
class PetSkillItem {
public:
    // The tap handler it registers holds this object's address, so the item must not move
    // afterwards.
    void Init(const Vell::Ref<Vell::Transform>& widget);
    void RefreshView(bool shown, const PetViewSkillTipParam& param, const Vell::Ref<Vell::Material>& grey);
    // A locked talent's icon and background in the grey material, an unlocked one's in the default.
    void ApplyMaterial(const Vell::Ref<Vell::Material>& grey);

private:
    Vell::Ref<Vell::Button> _btn;
    Vell::Ref<Vell::Image> _icon;
    Vell::Ref<Vell::Image> _bg;
    Vell::Ref<Vell::GameObject> _lockTip;
    Vell::Ref<Vell::UI::Text> _lockTxt;
    Vell::Ref<Vell::GameObject> _lock;
    Vell::Ref<Vell::SkeletonGraphic> _unlockAni;
    // The last talent drawn, empty before the first one. It feeds the tap, the material and the
    // comparison that detects an unlock, and it survives the slot being hidden.
    std::optional<PetViewSkillTipParam> _param;
    bool _shown = false;
};

// Every pet, the selected one's level, attributes, costs and talents.
class PetView : public Oru::Core::UI::UIViewOf<PetViewController> {
public:
    // Config id of the selected pet, with 0 for none. Grid cells read it to mark themselves, so it
    // has to be set before the grid is refilled.
    std::int32_t CurSelectCID = 0;
    void RefreshView();
    // A grid cell's tap: another pet becomes the selected one.
    void SelectPet(std::int32_t cid);
    // "UIGray" for the locked pets' cells; unset until it is loaded.
    const Vell::Ref<Vell::Material>& GreyMaterial() const { return _grey; }

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnFocus() override;
    void OnBlur() override;
    void OnDestroy() override;

private:
    // Called when the selected pet differs from the last one drawn.
    void SwitchModel(const cfg::Pets::PetCfg& row);
    void RefreshCosts(const PetData& pet, const cfg::Items::ItemCfg* item);
    void RefreshGrid();

    // Owned by the model and looked up again at each refresh; null when the model does not hold
    // the selected id.
    PetData* _petData = nullptr;
    // Items behind the two cost buttons, pointing into the config tables; null while no price is
    // shown.
    const cfg::Items::ItemCfg* _cost1 = nullptr;
    const cfg::Items::ItemCfg* _cost2 = nullptr;
    // The sorted pets of the last refresh, kept so that the grid can be refilled when the grey
    // material arrives. The pointers are not owned.
    std::vector<PetData*> _list;
    // Width of a full progress bar, which every partial width is scaled from.
    float _barWidth = 340.0f;
    std::vector<PetSkillItem> _petSkillItems;
    // Model resource -> its holder; unset while the model loads.
    std::map<std::string, Vell::Ref<Vell::GameObject>> _petPool;
    // The holder now visible, hidden at the next switch; empty while a model loads or when the pet
    // has none.
    Vell::Ref<Vell::GameObject> _lastShowPetModel;
    // The pet last drawn in the panel, as opposed to the one selected; the two differ until a
    // refresh catches up.
    std::int32_t _lastPetId = 0;
    // "UIGray", once loaded.
    Vell::Ref<Vell::Material> _grey;
    // Shared with load callbacks through weak pointers and set to false in OnDestroy.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Growth
