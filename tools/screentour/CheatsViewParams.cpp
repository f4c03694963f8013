/*
 * Supplies the parameters of the level-up, book, fetter and skill tip screens. Nearly all of their
 * data comes from one fixed run, which acts as both the battle and the shop controller and is
 * shared by every screen built here. Its constructor fills the books, the offer and the hero's
 * skill chain from the configuration tables, and its methods then return that state or constants.
 * Names are looked up in a table of builder functions, so the run is not created until a screen's
 * parameters are requested.
 */
#include "tools/screentour/CheatsViewParams.h"

#include <algorithm>
#include <functional>
#include <map>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/BattleScreens/BattleCheatsPopups.h"
#include "App/Runtime/BattleScreens/BattleLevelupView.h"
#include "App/Runtime/BattleScreens/BattleSkillTips.h"

namespace ScreenTour {
namespace {

namespace Screens = App::Runtime::BattleScreens;
namespace BattleModes = App::Runtime::BattleModes;
using Make = std::function<std::shared_ptr<Oru::Core::UI::UIViewParam>()>;

// Dereferences without a check, so the configuration has to be loaded before the run is built or a
// skill row is looked up.
const cfg::Tables& Tables() {
    return *Oru::App::Config::ConfigManager::Tables();
}

// A run at level 3 with three of the shipped books, offered three more.
class TourRun final : public BattleModes::IBaseBattleSystem, public BattleModes::IBattleCheatsShopCtrl {
public:
    TourRun() {
        // (id, star, copies toward the next star) of the books taken into the run.
        for (const auto& [id, star, num] :
             {std::tuple{30001, 2, 1}, std::tuple{30003, 1, 1}, std::tuple{30005, 1, 1},
              std::tuple{30002, 0, 0}, std::tuple{30004, 0, 0}, std::tuple{30006, 0, 0}}) {
            BattleModes::BattleCheats c;
            c.id = id;
            c.level = 1;
            c.star = star;
            c.num = num;
            // The number of copies needed grows with the star: a book at star 2 holding 1 copy
            // shows 1 of 3, one at star 0 shows 0 of 1.
            c.max = star + 1;
            c.cfg = Tables().Cheats()->GetOrDefault(id);
            // A book at star 0 is valued as if it had star 1, so its value is computed from the
            // first star's figures.
            c.value = Vell::FP::FromDouble(
                BattleModes::DefaultBattleGrowth().GetCheatsFinalAttr(id, 1, std::max(star, 1)));
            // A book the table does not know is left out, so code reading this list can count on a
            // row being there.
            if (c.cfg) own.push_back(c);
        }
        // Mixes a book the run holds at star 1 (30003) with two it holds at star 0.
        offer = {30002, 30003, 30004};
        // The hero's chain, made of the shipped exclusive skill's three levels.
        hero.SkillType = 1;
        for (const int id : {1101, 1102, 1103})
            if (const auto* s = Tables().FFHeroSkills()->GetOrDefault(id)) subs.push_back(s);
        hero.SubIds_Ref = cfg::List<const cfg::Combat::FFHeroSkillsCfg*>(subs);
        // Both numbers become FP before the division, giving 0.5 for the first link and 0.3 for
        // the others; as integers, 50 / 100 would be 0.
        for (int k = 0; k < 3; ++k) links[k].nextSkillRate = Vell::FP(k == 0 ? 50 : 30) / Vell::FP(100);
        links[0].cooldown.SetCD(8000);
        heroSkill.Level = 1;
        // From here the record points at this object's own members. A copy of the run would still
        // point into the original, so it is used in place through Run().
        heroSkill.Cfg = &hero;
        heroSkill.SkillInfos = {{1101, 2}, {1102, 1}, {1103, 3}};
        heroSkill.LinkSkills = {&links[0], &links[1], &links[2]};
    }

    void OpenNeedPauseView(std::type_index) override {}
    void CloseNeedPauseView(std::type_index) override {}
    // The open and close calls above record nothing, so this list stays empty.
    const std::vector<std::type_index>& GetNeedPauseView() const override { return none; }
    // The same list that GetOwnCheats returns, by mutable reference: a change made through either
    // is seen through both.
    std::vector<BattleModes::BattleCheats>& GetCheats() override { return own; }
    std::int64_t GetCheatsLimit() override { return 3; }
    bool IsShowChallengeStartTip() override { return false; }
    const std::vector<BattleModes::BattleSkillInfo*>& GetCommonSkill1() override { return noSkills; }
    BattleModes::BattleSkillInfo* GetHeroSkill() override { return &heroSkill; }
    const std::vector<BattleModes::BattleSkillInfo*>& GetCommonSkill2() override { return noSkills; }
    App::Runtime::Battle::Role* GetPlayer() override { return nullptr; }
    float GetChallengeTime() override { return 180; }
    bool IsShowExpStatus() override { return true; }
    std::string GetExpStatusText() override { return "Lv.3"; }
    float GetExpStatusValue() override { return 0.4f; }
    std::string ProcessTimeText() override { return "01:05"; }
    const std::string& ProcessTimeRatioText() override {
        static const std::string ratio = "42.5%";
        return ratio;
    }
    // Counts learned books whose Fetter list holds the part, each book once however often it is
    // listed. If two learned books list part 1 and a third lists only part 2, the result for part
    // 1 is 2.
    int GetFetterNum(int partId) override {
        int n = 0;
        for (const auto& c : own)
            if (c.IsLearned() && c.cfg &&
                std::find(c.cfg->Fetter.begin(), c.cfg->Fetter.end(), partId) != c.cfg->Fetter.end())
                ++n;
        return n;
    }
    void Resume() override {}
    void Revive() override {}
    void CancelRevive() override {}
    Vell::Task<void> ExitBattle(bool) override { co_return; }
    bool IsBattleReady() const override { return true; }
    std::pair<int, int> GetReviveTimes() override { return {1, 2}; }
    BattleModes::IBattleLevelUpPanelCtrl* GetLevelUpPanelCtrl() override { return nullptr; }
    BattleModes::IHurtStatisticsCtrl* GetHurtStatisticsCtrl() override { return nullptr; }
    int GetOenSkillLevel(int) override { return 0; }
    bool FetterIsCanUp(int fetterId) override { return fetterId == 2; }
    bool IsShowChallengeGoal() override { return false; }
    std::string GetChallengeGoalContent() override { return {}; }
    bool IsShowKillGoalBar() override { return false; }
    std::string GetBossHpTxtContent() override { return {}; }
    float GetBossHpFillAmount() override { return 0; }
    App::Runtime::Battle::BattleRoleData GetHeroBattleRoleData(const AttrMap*) override { return {}; }

    int FreeRefreshCheatsAndSkillNum() const override { return 1; }
    const cfg::item::Simple* GetShopRefreshCost(BattleModes::RefreshShopType) override { return nullptr; }
    std::vector<int>& GetShopCheats() override { return offer; }
    std::vector<BattleModes::BattleCheats>& GetOwnCheats() override { return own; }
    // A purchase is refused and changes neither the books nor the offer.
    bool BuyCheats(int) override { return false; }
    // Reports success but leaves the offer as it was, so the same three books stay on show after a
    // refresh.
    Vell::Task<bool> RefreshShopCheats(bool) override { co_return true; }
    int GetHeroLevel() override { return 3; }
    bool AllCheatsIsFull() override { return false; }

private:
    std::vector<BattleModes::BattleCheats> own;
    std::vector<int> offer;
    std::vector<std::type_index> none;
    std::vector<BattleModes::BattleSkillInfo*> noSkills;
    std::vector<const cfg::Combat::FFHeroSkillsCfg*> subs;
    // Declared before heroSkill, which points at this row and at the links; members are destroyed
    // in reverse order, so the record goes before what it points to.
    cfg::Combat::FFHeroSkillsCfg hero;
    App::Runtime::Battle::Skill links[3];
    BattleModes::BattleSkillInfo heroSkill;
};

// Built on the first call and kept until the program ends, because the parameters hold plain
// pointers to it.
TourRun& Run() {
    static TourRun run;
    return run;
}

// Building this table only stores the functions, so asking whether a name is listed needs neither
// the run nor the configuration.
const std::map<std::string, Make>& Table() {
    static const std::map<std::string, Make> table = {
        {"BattleLevelupView",
         [] {
             auto p = std::make_shared<Screens::BattleLevelupViewParam>();
             p->BattleSystem = &Run();
             p->Ctrl = &Run();
             return p;
         }},
        {"BattleCheatsInfoView",
         [] {
             auto p = std::make_shared<Screens::BattleCheatsInfoParam>();
             p->Id = 30001;
             p->BattleSystem = &Run();
             return p;
         }},
        {"BattleFetterInfoView",
         [] {
             auto p = std::make_shared<Screens::BattleFetterInfoParam>();
             p->Id = 1;
             // Asks for the same part as Id above; the two have to change together or the count
             // would belong to another part.
             p->Num = Run().GetFetterNum(1);
             p->BattleSystem = &Run();
             return p;
         }},
        {"BattleAlreadyHaveCheatsView",
         [] {
             auto p = std::make_shared<Screens::BattleAlreadyHaveCheatsViewParam>();
             p->BattleSystem = &Run();
             return p;
         }},
        {"BattleCommonSkillTipView",
         [] {
             auto p = std::make_shared<Screens::BattleCommonSkillTipViewParam>();
             // This skill is written into the parameter itself, since the run's two common skill
             // lists are empty.
             p->battleSkillInfo.Id = 1002;
             p->battleSkillInfo.Level = 2;
             p->battleSkillInfo.Cfg = Tables().FFHeroSkills()->GetOrDefault(1002);
             p->BattleSystem = &Run();
             return p;
         }},
        {"BattleExclusiveSkillTipView",
         [] {
             auto p = std::make_shared<Screens::BattleExclusiveSkillTipViewParam>();
             // No skill is set here; the chain built in the run's constructor is reachable through
             // its GetHeroSkill.
             p->BattleSystem = &Run();
             return p;
         }},
    };
    return table;
}

}  // namespace

// Calls the builder at each request, so every opening gets its own parameter object while the run
// behind it is shared; an unknown name gives null.
std::shared_ptr<Oru::Core::UI::UIViewParam> CheatsParamFor(const std::string& viewName) {
    const auto it = Table().find(viewName);
    return it != Table().end() ? it->second() : nullptr;
}

bool IsCheatsScreen(const std::string& viewName) {
    return Table().contains(viewName);
}

}  // namespace ScreenTour
