/*
 * Builds the parameters of three hero popups from data made up here, not from the player's own
 * heroes. TourHero fills a protobuf message and constructs a Hero from it, while NextSteps holds
 * the skill entries offered at a level-up. The two skill ids tie these together: the hero's skill
 * list, the entries and the success popup's dictionary all use them, so a changed id has to change
 * for all three.
 */
#include "tools/screentour/HeroViewParams.h"

#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Heroes/Hero.h"
#include "App/Runtime/Heroes/HeroRecords.h"
#include "App/Runtime/Heroes/Views/HeroUpLevelTipView.h"

namespace ScreenTour {
namespace {

namespace Heroes = App::Runtime::Heroes;

constexpr std::int32_t kHero = 1, kSword = 3001, kThunder = 3002;

::App::AttrData Attr(cfg::Role::AttrType type, std::int64_t value) {
    ::App::AttrData a;
    a.set_attrtype(static_cast<std::int32_t>(type));
    a.set_value(value);
    return a;
}

// The tour player's hero at `level` and `star`: one skill raised from level 3,
// one still to be learnt.
std::shared_ptr<Heroes::Hero> TourHero(std::int32_t level, std::int32_t star) {
    ::App::HeroInfoData d;
    d.set_heroid(kHero);
    d.set_level(level);
    d.set_maxlevel(30);
    d.set_starlevel(star);
    d.set_unlock(true);
    d.set_isgointobattle(true);
    *d.add_heroattrdata() = Attr(cfg::Role::AttrType::Attack, 1350);
    *d.add_heroattrdata() = Attr(cfg::Role::AttrType::HP, 13500);
    // Each row is site, skill id and level.
    const std::int32_t skills[][3] = {{1, kSword, 3}, {2, kThunder, 0}};
    for (const auto& s : skills) {
        ::App::HeroExclusiveKillData* k = d.add_exclusivekilldatalist();
        k->set_siteid(s[0]);
        k->set_skillid(s[1]);
        k->set_level(s[2]);
        // Unlocking follows from the level: the sword skill at 3 is unlocked, the thunder skill at
        // 0 is not.
        k->set_isunlock(s[2] > 0);
    }
    return std::make_shared<Heroes::Hero>(&App::Runtime::GameArchitecture::Interface(), d);
}

// The next-level entries of the two skills, as the design data would give them.
const std::vector<cfg::Hero::LevelUpSkillS>& NextSteps() {
    // Static because the level-up popup's parameter stores raw pointers to these entries: they
    // must outlive it, and the vector must not be resized once built.
    static const std::vector<cfg::Hero::LevelUpSkillS> steps = [] {
        std::vector<cfg::Hero::LevelUpSkillS> v(2);
        v[0].Id = kSword;
        v[0].Name = "剑气";
        v[0].Icon = "SkillIcon_Placeholder";
        v[1].Id = kThunder;
        v[1].Name = "雷击";
        v[1].Icon = "SkillIcon_Placeholder";
        return v;
    }();
    return steps;
}

}  // namespace

std::shared_ptr<Oru::Core::UI::UIViewParam> HeroParamFor(const std::string& viewName) {
    if (viewName == "HeroUpLevelTipView") {
        auto p = std::make_shared<Heroes::HeroUpLevelTipViewParam>();
        p->HeroData = TourHero(3, 2);
        // The loop variable has to be a reference: the address of a copy would dangle as soon as
        // its iteration ended.
        for (const auto& step : NextSteps()) p->DataList.push_back(&step);
        // A callback that does nothing, so the popup has something to call without any effect on
        // the tour.
        p->CallBack = [] {};
        return p;
    }
    if (viewName == "HeroUpLevelSuccessView") {
        auto p = std::make_shared<Heroes::HeroUpLevelSuccessViewParam>();
        p->Hero = TourHero(4, 2);
        // The values before the level-up. TourHero gives 1350 attack and 13500 HP, so the gains
        // are 150 and 1500.
        p->LastAttrDict[cfg::Role::AttrType::Attack] = 1200;
        p->LastAttrDict[cfg::Role::AttrType::HP] = 12000;
        for (std::int32_t id : {kSword, kThunder}) {
            ::Server::SkillUpData u;
            // The id is both the dictionary key and the message's curid, so the two agree for each
            // skill.
            u.set_curid(id);
            p->SkillUpDataDict.Add(id, u);
        }
        return p;
    }
    if (viewName == "HeroUpStarSuccessView") {
        auto p = std::make_shared<Heroes::HeroUpStarSuccessViewParam>();
        // Level 20 stays below the maximum of 30 that TourHero sets.
        p->hero = TourHero(20, 3);
        return p;
    }
    return nullptr;
}

}  // namespace ScreenTour
