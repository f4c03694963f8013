#pragma once
#include <vector>

#include "App/Runtime/Heroes/HeroRecords.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Heroes {

class Hero;
class HeroModel;
class HeroSystem;

// One hero of the hero table: its icon, stars, level, skill levels, attack
// and HP, or its lock.
class HeroAttrItem : public Oru::Core::UI::UICellOf<HeroAttrItem> {
public:
    static constexpr const char* kHeroIconAtlas = "HeroIconAtlas";

    ORU_WIDGET(Vell::GameObject, Suo, "HeroIconBg/Suo");
    ORU_WIDGET(Vell::Image, HeroIcon, "HeroIconBg/HeroIcon");
    ORU_WIDGET(Vell::UI::Text, Level, "Level");
    ORU_WIDGET(Vell::GameObject, LevelTips, "LevelTips");
    ORU_WIDGET(Vell::UI::Text, SkillLevelText, "AttrContent/SkillLevel/Value");
    ORU_WIDGET(Vell::UI::Text, AttackText, "AttrContent/Attack/Value");
    ORU_WIDGET(Vell::UI::Text, HpText, "AttrContent/HP/Value");
    ORU_WIDGET(Vell::GameObject, AttrContent, "AttrContent");
    ORU_WIDGET(Vell::Transform, StarContent, "StarList");

    void UpdateViews(const HeroAttrItemData& row);

protected:
    void OnCollected() override;

private:
    // The icon's own material in the asset, kept before a cell is first drawn.
    Vell::Ref<Vell::Object> _uiGray;
    HeroAttrItemData _data;
    const Hero* _hero = nullptr;
};

class HeroAllAttrGridView
    : public Vell::Cloneable<HeroAllAttrGridView,
                             Vell::RecyclingListAdapter<HeroAttrItemData, HeroAttrItem>> {
protected:
    void UpdateViewsHolder(HeroAttrItem& holder, const HeroAttrItemData& item) override {
        holder.UpdateViews(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class HeroAllAttrViewController : public Oru::Core::UI::UIControllerOf<HeroAllAttrViewController> {
public:
    ORU_WIDGET(Vell::Button, SureBtn, "Bg/SureBtn");
    ORU_WIDGET(HeroAllAttrGridView, GridView, "Bg/GridView");
    ORU_WIDGET(Vell::UI::Text, AllHeroAttackText, "Bg/AllHeroAttack/Value");
    ORU_WIDGET(Vell::UI::Text, AllHeroHPText, "Bg/AllHeroHP/Value");
};

// The attack and HP of all heroes together, and every hero's own.
class HeroAllAttrView : public Oru::Core::UI::UIViewOf<HeroAllAttrViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshUI();

    HeroSystem* _heroSystem = nullptr;
    HeroModel* _heroModel = nullptr;
};

}  // namespace App::Runtime::Heroes
