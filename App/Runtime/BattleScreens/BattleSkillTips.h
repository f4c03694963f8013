#pragma once
#include <string>
#include <vector>

#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleScreens {

// ---- a common skill and its promotion ----

class BattleCommonSkillTipViewParam : public Oru::Core::UI::UIViewParam {
public:
    BattleModes::BattleSkillInfo battleSkillInfo;
    BattleModes::IBaseBattleSystem* BattleSystem = nullptr;
};

class BattleCommonSkillTipViewController
    : public Oru::Core::UI::UIControllerOf<BattleCommonSkillTipViewController> {
public:
    ORU_WIDGET(Vell::Image, SkillIconBG, "Panel/Skill/SkillIconBG");
    ORU_WIDGET(Vell::Image, SkillIcon, "Panel/Skill/SkillIcon");
    ORU_WIDGET(Vell::UI::Text, SkillName, "Panel/Skill/SkillName");
    ORU_WIDGET(Vell::UI::Text, SkillDes, "Panel/Skill/SkillDes");
    ORU_WIDGET(Vell::GameObject, StarGg, "Panel/Skill/StarGg");
    ORU_WIDGET(Vell::Transform, Star, "Panel/Skill/Star");
    ORU_WIDGET(Vell::GameObject, MaxStar, "Panel/Skill/MaxStar");
    ORU_WIDGET(Vell::GameObject, StarGg1, "Panel/Part1/StarGg1");
    ORU_WIDGET(Vell::Transform, Star1, "Panel/Part1/Star1");
    ORU_WIDGET(Vell::GameObject, FreeStar1, "Panel/Part1/FreeStar1");
    ORU_WIDGET(Vell::Image, SkillIconBG1, "Panel/Part1/SkillIconBG1");
    ORU_WIDGET(Vell::Image, SkillIcon1, "Panel/Part1/SkillIcon1");
    ORU_WIDGET(Vell::UI::Text, SkillName1, "Panel/Part1/SkillName1");
    ORU_WIDGET(Vell::GameObject, StarGg2, "Panel/Part2/StarGg2");
    ORU_WIDGET(Vell::Transform, Star2, "Panel/Part2/Star2");
    ORU_WIDGET(Vell::GameObject, FreeStar2, "Panel/Part2/FreeStar2");
    ORU_WIDGET(Vell::Image, SkillIconBG2, "Panel/Part2/SkillIconBG2");
    ORU_WIDGET(Vell::Image, SkillIcon2, "Panel/Part2/SkillIcon2");
    ORU_WIDGET(Vell::UI::Text, SkillName2, "Panel/Part2/SkillName2");
    ORU_WIDGET(Vell::Image, SkillIconBG3, "Panel/Super/SkillIconBG3");
    ORU_WIDGET(Vell::Image, SkillIcon3, "Panel/Super/SkillIcon3");
    ORU_WIDGET(Vell::UI::Text, SkillName3, "Panel/Super/SkillName3");
    ORU_WIDGET(Vell::Image, TypeImg, "Panel/Skill/TypeImg");
    ORU_WIDGET(Vell::UI::Text, TypeTxt, "Panel/Skill/TypeImg/TypeTxt");
};

class BattleCommonSkillTipView
    : public Oru::Core::UI::UIViewOf<BattleCommonSkillTipViewController, BattleCommonSkillTipViewParam> {
protected:
    void OnShow() override;
    void OnClose() override;

private:
    BattleModes::IBaseBattleSystem* _battleSystem = nullptr;
};

// The word and colours of a skill's kind of damage; empty and clear for other kinds.
struct HurtKindLook {
    std::string word;
    std::string text;   // "#RRGGBB", empty for clear
    std::string image;  // likewise
};
HurtKindLook HurtKindOf(cfg::HurtType type);

// ---- the hero's exclusive skill ----

class BattleExclusiveSkillTipViewParam : public Oru::Core::UI::UIViewParam {
public:
    BattleModes::IBaseBattleSystem* BattleSystem = nullptr;
};

class BattleExclusiveSkillTipViewController
    : public Oru::Core::UI::UIControllerOf<BattleExclusiveSkillTipViewController> {
public:
    ORU_WIDGET(Vell::Transform, Rows, "Panel/Rows");

    // One entry per sub-skill row, as many as the asset has rows; `Separates`
    // holds the separators between them, one fewer.
    std::vector<Vell::Ref<Vell::Image>> SkillBGs, SkillIcons;
    std::vector<Vell::Ref<Vell::UI::Text>> SkillNames;
    std::vector<Vell::Ref<Vell::Transform>> SkillStars, SkillMaxStars;
    std::vector<Vell::Ref<Vell::UI::Text>> SkillDess, SkillRatios;
    std::vector<Vell::Ref<Vell::GameObject>> SkillItems, Separates;

    // Fills the lists from the rows under `Rows`: row k is "SkillItem{k}" (with
    // BG, Icon, Name, Stars, MaxStars, Des, Ratio), the separator before it "Separate{k-1}".
    void CollectRows();
};

class BattleExclusiveSkillTipView : public Oru::Core::UI::UIViewOf<BattleExclusiveSkillTipViewController,
                                                                   BattleExclusiveSkillTipViewParam> {
protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    static Vell::Task<void> Fill(Vell::Ref<BattleExclusiveSkillTipViewController> c,
                                 BattleModes::IBaseBattleSystem* battle);

    BattleModes::IBaseBattleSystem* _battleSystem = nullptr;
};

// The damage figure of a sub-skill at its row's step and the hero skill's level, in percent of attack.
float ExclusiveDamageShow(const cfg::Combat::FFHeroSkillsCfg& sub, int step, int level);
// The second figure of a sub-skill's line in row `row`: the first cast's cooldown in whole
// seconds for row 0, the chance of reaching the row for later ones.
std::string ExclusiveDescSecond(const BattleModes::BattleSkillInfo& hero, std::size_t row);

// Lets the battle's skill slots open the two tips.
void InstallSkillTips();

}  // namespace App::Runtime::BattleScreens
