#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Item.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Tween.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Slider.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {

class ItemTipsViewParam : public Oru::Core::UI::UIViewParam {
public:
    const cfg::Items::ItemCfg* itemCfg = nullptr;
    // For the pets' selection variant only.
    bool IsUseSelectBtn = false;
    std::function<void()> SelectAction;
};

class ItemTipsViewController : public Oru::Core::UI::UIControllerOf<ItemTipsViewController> {
public:
    ORU_WIDGET(Vell::Image, QualityIcon, "Panel/QualityIcon");
    ORU_WIDGET(Vell::Image, Icon, "Panel/QualityIcon/Icon");
    ORU_WIDGET(Vell::UI::Text, NameText, "Panel/NameText");
    ORU_WIDGET(Vell::UI::Text, DetailText, "Panel/DetailText");
    ORU_WIDGET(Vell::Button, SelectBtn, "Panel/SelectBtn");
    ORU_WIDGET(Vell::Image, SelectBtnIcon, "Panel/SelectBtn/Icon");
    ORU_WIDGET(Vell::UI::Text, SelectBtnDesc, "Panel/SelectBtn/Desc");
    ORU_WIDGET(Vell::Image, Bg, "Panel");
};

// The tip of one item: icon, quality frame, coloured name and description.
class ItemTipsView : public Oru::Core::UI::UIViewOf<ItemTipsViewController, ItemTipsViewParam> {
protected:
    void OnShow() override;
};

class RulesViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::string Title = "规则说明";
    // Lines separated by "\n".
    std::string ShowContent;
};

class RulesViewController : public Oru::Core::UI::UIControllerOf<RulesViewController> {
public:
    ORU_WIDGET(Vell::RectTransform, ScrollContentRect, "Panel/Scroll/Content");
    ORU_WIDGET(Vell::Transform, ContentRoot, "Panel/Scroll/Content");
    ORU_WIDGET(Vell::UI::Text, Title, "Panel/Title");
};

// A rule text, one child of the content per line.
class RulesView : public Oru::Core::UI::UIViewOf<RulesViewController, RulesViewParam> {
protected:
    void OnShow() override;
};

class RoleAttrViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::map<cfg::Role::AttrType, std::int64_t> Attrs;
    // Per ten thousand.
    std::int64_t AttackRate = 0;
    std::int64_t HpRate = 0;
};

class RoleAttrViewController : public Oru::Core::UI::UIControllerOf<RoleAttrViewController> {
public:
    ORU_WIDGET(Vell::Transform, AttrRoot, "Bg/Attrs");
    ORU_WIDGET(Vell::RectTransform, BgRect, "Bg");
    ORU_WIDGET(Vell::RectTransform, AttrRect, "Bg/Attrs");
};

// A list of attribute lines, the monsters' of a dungeon level.
class RoleAttrView : public Oru::Core::UI::UIViewOf<RoleAttrViewController, RoleAttrViewParam> {
public:
    // One line as the list writes it.
    static std::string Line(cfg::Role::AttrType type, std::int64_t value, const RoleAttrViewParam& p);

protected:
    void OnShow() override;
};

class SkillTipViewParams : public Oru::Core::UI::UIViewParam {
public:
    std::int32_t SkillId = 0;
};

class SkillTipViewController : public Oru::Core::UI::UIControllerOf<SkillTipViewController> {
public:
    ORU_WIDGET(Vell::Image, QualityBg, "Panel/QualityBg");
    ORU_WIDGET(Vell::Image, Icon, "Panel/QualityBg/Icon");
    ORU_WIDGET(Vell::UI::Text, SkillName, "Panel/SkillName");
    ORU_WIDGET(Vell::Transform, StarRoot, "Panel/Stars/StarRoot");
    ORU_WIDGET(Vell::Transform, MaxStar, "Panel/Stars/MaxStar");
    ORU_WIDGET(Vell::Transform, Starbg, "Panel/Stars/Starbg");
    ORU_WIDGET(Vell::UI::Text, SkillDes, "Panel/SkillDes");
    ORU_WIDGET(Vell::UI::Text, SkillTypeTxt, "Panel/SkillTypeImg/SkillTypeTxt");
    ORU_WIDGET(Vell::Image, SkillTypeImg, "Panel/SkillTypeImg");
};

// The tip of a hero skill: icon, stars, name, description and damage kind.
class SkillTipView : public Oru::Core::UI::UIViewOf<SkillTipViewController, SkillTipViewParams> {
protected:
    void OnShow() override;
};

class CombatCapacityChangeViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::int64_t BeforeCombatCapacity = 0;
    std::int64_t CurrCombatCapacity = 0;
};

class CombatCapacityChangeViewController
    : public Oru::Core::UI::UIControllerOf<CombatCapacityChangeViewController> {
public:
    ORU_WIDGET(Vell::CanvasGroup, BattleValueCanvasGroup, "Banner");
    ORU_WIDGET(Vell::UI::Text, CurrBattleValue, "Banner/CurrBattleValue");
    ORU_WIDGET(Vell::UI::Text, AddBattleValue, "Banner/AddBattleValue");
    ORU_WIDGET(Vell::UI::Text, SubBattleValue, "Banner/SubBattleValue");
};

// A banner that counts the combat power from the old value to the new one
// and closes itself, on unscaled time.
class CombatCapacityChangeView
    : public Oru::Core::UI::UIViewOf<CombatCapacityChangeViewController, CombatCapacityChangeViewParam> {
protected:
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void Transparent() const;
    Vell::Sequence _sequence;
};

// A progress bar with a level-of-max text.
class BattaleProcessSliderShow
    : public Oru::Core::UI::UIControllerOf<BattaleProcessSliderShow, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::UI::Text, ChapterText, "ChapterText");
    ORU_WIDGET(Vell::Image, Fill, "Fill");
    Vell::Ref<Vell::Sprite> Pass;
    Vell::Ref<Vell::Sprite> Fail;

    void Show(std::int32_t level, std::int32_t max);
};

// Shown only while ads are replaced by spending the chartered book; follows
// the count the player owns. The choice is made once, when created.
class WatchADCostWidget : public Vell::Behaviour {
public:
    Vell::Ref<Vell::Image> IconImg;
    bool _isCost = false;

protected:
    WatchADCostWidget() = default;
    WatchADCostWidget(const WatchADCostWidget& other) : Behaviour(other), IconImg(other.IconImg) {}
    void Awake() override;
    void OnDestroy() override;
    virtual void OnCount(std::int64_t count) = 0;

private:
    ItemHasEvent::ValueListener listener_;
};

// The count owned.
class WatchADCostItem : public Vell::Cloneable<WatchADCostItem, WatchADCostWidget> {
public:
    Vell::Ref<Vell::UI::Text> OwnNumTxt;

protected:
    void OnCount(std::int64_t count) override;
    void Remap(const Vell::RefRemap& remap) override {
        remap(IconImg);
        remap(OwnNumTxt);
    }
};

// The spend-item button's cost, red while the player owns none.
class WatchADCostItemBtn : public Vell::Cloneable<WatchADCostItemBtn, WatchADCostWidget> {
public:
    Vell::Ref<Vell::Graphic> CostNumTxt;

protected:
    void OnCount(std::int64_t count) override;
    void Remap(const Vell::RefRemap& remap) override {
        remap(IconImg);
        remap(CostNumTxt);
    }
};

}  // namespace App::Runtime::Common
