/*
 * Maps a battle screen's name to a function that builds its parameters. The pause, attribute and
 * elite entry screens take the chapter battle in progress when there is one; the rest, and those
 * three when there is none, get stand-still battles with fixed values. These battles, the hero and
 * the skill records are function statics, built on first use and shared by every later call,
 * because the parameters hold plain pointers to them. The lookup table also answers whether a name
 * is a battle screen.
 */
#include "tools/screentour/BattleViewParams.h"

#include <functional>
#include <map>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleScreens/BattleAttrView.h"
#include "App/Runtime/BattleScreens/BattlePauseView.h"
#include "App/Runtime/BattleScreens/BattleResultView.h"
#include "App/Runtime/BattleScreens/BattleReviveView.h"
#include "App/Runtime/BattleScreens/BattleShopView.h"
#include "App/Runtime/BattleScreens/BattleView.h"
#include "App/Runtime/BattleScreens/EliteBoxView.h"
#include "App/Runtime/BattleScreens/HurtStatisticsView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "tests/Support/FakeRunBattle.h"
#include "tools/screentour/CheatsViewParams.h"

namespace ScreenTour {
namespace {

namespace Screens = App::Runtime::BattleScreens;
using Make = std::function<std::shared_ptr<Oru::Core::UI::UIViewParam>()>;

// A chapter battle a minute in, with one revive of two left.
class TourBattle final : public App::Runtime::Common::IBaseBattleSystem {
public:
    // Nothing moves in this battle, so pausing and resuming have no state to change.
    void OpenNeedPauseView(std::type_index) override {}
    void CloseNeedPauseView(std::type_index) override {}
    Vell::Task<void> ExitBattle(bool) override { co_return; }
    bool IsBattleReady() const override { return true; }
    std::pair<int, int> GetReviveTimes() override { return {1, 2}; }
    std::string ProcessTimeText() override { return "01:05"; }
    // Handed out by reference, so the text has to outlive the call; a plain local would leave the
    // caller with a dangling reference.
    const std::string& ProcessTimeRatioText() override {
        static const std::string ratio = "42.5%";
        return ratio;
    }
    bool IsShowExpStatus() override { return true; }
    std::string GetExpStatusText() override { return "Lv.3"; }
    float GetExpStatusValue() override { return 0.4f; }
};

TourBattle& Battle() {
    static TourBattle battle;
    return battle;
}

// The chapter battle the tour entered, while it runs.
App::Runtime::System::ChapterBattleSystem* Running() {
    auto* mode =
        App::Runtime::GameArchitecture::Interface().GetSystem<App::Runtime::System::ChapterBattleSystem>();
    // The player is checked as well as the battle, because callers pass GetPlayer() straight into
    // a screen's parameters. Null tells them to fall back to the fixed battle and hero.
    return mode != nullptr && mode->IsBattleReady() && mode->GetPlayer() != nullptr ? mode : nullptr;
}

App::Runtime::Battle::Role& Hero() {
    using cfg::Role::AttrType;
    static App::Runtime::Battle::AttributeDataRoleBase attrs;
    static App::Runtime::Battle::Role hero;
    // The null Attributes pointer marks a hero not yet filled in, so the values are set on the
    // first call only. The attribute set is static too, since the hero keeps only its address.
    if (hero.Attributes == nullptr) {
        for (const auto& [type, value] :
             {std::pair{AttrType::Attack, 12800LL}, std::pair{AttrType::HP, 356000LL},
              std::pair{AttrType::CritRate, 1234LL}, std::pair{AttrType::Dodge, 500LL}})
            attrs.SetValue(type, value);
        hero.Attributes = &attrs;
    }
    return hero;
}

// A chapter run with two skills learned, damage dealt and a skill offer.
Screens::Test::FakeRunBattle& Run() {
    static Screens::Test::FakeRunBattle run;
    static App::Runtime::BattleScreens::HurtStatisticsCtrl hurt;
    static App::Runtime::BattleModes::BattleSkillInfo sword, thunder;
    // The unset hurt pointer marks the first call. It is assigned last in the block, so later
    // calls return the same run without adding the skills or the damage again.
    if (run.hurt == nullptr) {
        const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
        const auto skill = [t](App::Runtime::BattleModes::BattleSkillInfo& s, int id) {
            s.Id = id;
            // Without the table the skill keeps a null row and group 0, but still has its id and
            // level.
            s.Cfg = t && t->FFHeroSkills() ? t->FFHeroSkills()->GetOrDefault(id) : nullptr;
            s.GroupId = s.Cfg ? s.Cfg->GroupId : 0;
            s.Level = 1;
        };
        skill(sword, 1001);
        skill(thunder, 1011);
        skill(run.hero, 1101);
        // The run stores the addresses of the two skill records, which is why they are static and
        // not locals.
        run.common1 = {&sword};
        run.common2 = {&thunder};
        run.levels = {{1, 1}, {2, 1}};
        run.offer = {1002, 1012, 1021};
        run.freeRefreshes = 1;
        run.box = {1, 2, 3};
        hurt.Init(run);
        // The two amounts come to 5400 + 2600 = 8000, so the normal skill accounts for 67.5% and
        // the hero skill for 32.5%. Recording them outside this first-call block would raise the
        // totals with each screen opened.
        hurt.HurtStatistics({0, true, cfg::SkillCategory::NORMAL_SKILL, 5400});
        hurt.HurtStatistics({0, false, cfg::SkillCategory::HERO_SKILL, 2600});
        run.hurt = &hurt;
    }
    return run;
}

std::vector<Screens::BattleReward> Rewards() {
    std::vector<Screens::BattleReward> out;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    if (!t || !t->Item()) return out;
    for (const auto& [id, num, first] : {std::tuple{100001, 12800LL, false}, std::tuple{2, 50LL, true},
                                         std::tuple{4, 320LL, false}, std::tuple{105, 2LL, false}}) {
        Screens::BattleReward r;
        r.cid = id;
        r.Cfg = t->Item()->GetOrDefault(id);
        r.Num = num;
        r.IsFirstReward = first;
        // An id without a row in the item table is dropped, so the list may hold fewer than four
        // rewards, and it is empty when there is no item table.
        if (r.Cfg) out.push_back(r);
    }
    return out;
}

// The entries are functions, not finished parameters: each opening gets a fresh object, and
// whether a chapter battle is running is decided at that moment, not when the table is built.
const std::map<std::string, Make>& Table() {
    static const std::map<std::string, Make> table = {
        {"BattleResultView",
         [] {
             auto p = std::make_shared<Screens::BattleResultViewParam>();
             p->BattleSystem = &Battle();
             p->IsSuccess = true;
             p->TotalTime = 95;
             p->Reward = Rewards();
             return p;
         }},
        {"BattlePauseView",
         [] {
             auto p = std::make_shared<Screens::BattlePauseViewParam>();
             if (auto* running = Running())
                 p->BattleSystem = running;
             else
                 p->BattleSystem = &Battle();
             return p;
         }},
        {"BattleAttrView",
         [] {
             auto p = std::make_shared<Screens::BattleAttrViewParam>();
             auto* running = Running();
             // The two arms are pointers to unrelated classes, so one is cast to the shared base
             // to give the conditional a single type.
             p->BattleSystem =
                 running ? static_cast<App::Runtime::Common::IBaseBattleSystem*>(running) : &Battle();
             // Chosen by the same pointer as the battle above, so the hero on show belongs to that
             // battle and never mixes a running one with the fixed one.
             p->Role = running ? running->GetPlayer() : &Hero();
             return p;
         }},
        {"BattleEliteEntryTipsView",
         [] {
             auto p = std::make_shared<Screens::BattleEliteEntryTipsViewParam>();
             auto* running = Running();
             p->BattleSystem =
                 running ? static_cast<App::Runtime::Common::IBaseBattleSystem*>(running) : &Battle();
             p->Role = running ? running->GetPlayer() : &Hero();
             return p;
         }},
        {"BattleView",
         [] {
             auto p = std::make_shared<Screens::BattleViewParam>();
             p->BattleSystem = &Battle();
             return p;
         }},
        {"HurtStatisticsView",
         [] {
             auto p = std::make_shared<Screens::HurtStatisticsViewParam>();
             p->BaseBattleSystem = &Run();
             return p;
         }},
        {"BattleShopView",
         [] {
             auto p = std::make_shared<Screens::BattleShopViewParam>();
             // One object serves as both the battle and the controller, so the offers and the run
             // they belong to agree.
             p->BattleSystem = &Run();
             p->Ctrl = &Run();
             return p;
         }},
        {"EliteBoxView",
         [] {
             auto p = std::make_shared<Screens::EliteBoxParam>();
             p->BattleSystem = &Run();
             p->Ctrl = &Run();
             return p;
         }},
        {"BattleReviveView",
         [] {
             auto p = std::make_shared<Screens::BattleReviveParam>();
             p->BattleSystem = &Battle();
             p->IsShowAd = true;
             return p;
         }},
    };
    return table;
}

}  // namespace

std::shared_ptr<Oru::Core::UI::UIViewParam> BattleParamFor(const std::string& viewName) {
    // find is used rather than operator[], which would add an entry for an unknown name and does
    // not compile on a const map.
    const auto it = Table().find(viewName);
    return it != Table().end() ? it->second() : nullptr;
}

bool IsBattleScreen(const std::string& viewName) {
    // Wider than BattleParamFor: a name known only to the cheats table is a battle screen here,
    // yet BattleParamFor returns null for it and CheatsParamFor has to supply its parameters.
    return Table().contains(viewName) || IsCheatsScreen(viewName);
}

}  // namespace ScreenTour
