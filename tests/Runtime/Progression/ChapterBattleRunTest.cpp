/*
 * Runs chapter battles against the battle fixture's design data and checks the rules of a run:
 * levels, picks, refreshes, cheats and their fetters, skill slots, quick starts, elites, the boss
 * and the progress texts. A test normally sets up tables, best times or services first, because
 * Enter reads them while it builds the mode, and then drives the mode by direct calls, hand-made
 * ticks or engine steps. Results are read from the run's model and from counters on the game-wide
 * events. Most offers are written straight into the model, so that a purchase does not depend on a
 * random draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Growth/Cheats/CheatsApi.h"
#include "App/Runtime/Growth/Cheats/CheatsSystem.h"
#include "App/Runtime/Progression/BaseChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterBattleModel.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/EliteChapterBattleSystem.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Progression/BattleRunFixture.h"

namespace App::Runtime::Progression::Test {
namespace {

using namespace App::Runtime::Battle;

// Only a chapter run's model makes a chapter battle mode.
template <class T>
concept ChapterModeOver = requires {
    typename System::BaseChapterBattleSystem<T>;
};
static_assert(ChapterModeOver<ChapterBattleModel> && ChapterModeOver<EliteChapterBattleModel>);
// Naming the specialization does not instantiate its body, so the refusal has to come from the
// template's own constraint.
static_assert(!ChapterModeOver<BattleModes::BaseBattleModel>);
// Each chapter mode is also the battle base over its own model, as the dungeons are.
static_assert(
    std::derived_from<System::ChapterBattleSystem, System::BaseBattleSystem<ChapterBattleModel>> &&
    std::derived_from<System::EliteChapterBattleSystem, System::BaseBattleSystem<EliteChapterBattleModel>>);

class ChapterBattleRunTest : public BattleRunFixture {
protected:
    ChapterBattleModel& Run() { return *Mode().BattleModel(); }
    // The id must be in the run's list, since the search result is dereferenced as it is. The
    // reference points into a vector and goes stale once the list is cleared or grows.
    BattleModes::BattleCheats& Cheat(int id) {
        auto& list = Run().Cheats();
        return *std::find_if(list.begin(), list.end(),
                             [id](const BattleModes::BattleCheats& c) { return c.id == id; });
    }
    // Counts events of type E from this call on and returns the index to pass to Seen. The handler
    // shares ownership of its number, so it stays valid while the vector of counters grows. Events
    // sent on the battle logic's own Events() are registered for separately in the tests that need
    // them.
    template <class E>
    int Count() {
        auto n = std::make_shared<int>(0);
        subs.push_back(GameArchitecture::Interface().RegisterEvent<E>([n](const E&) { ++*n; }));
        counters.push_back(n);
        return static_cast<int>(counters.size()) - 1;
    }
    const cfg::Cheatsment::CheatsCfg* Cheat11Cfg() { return Cheat(11).cfg; }
    int Seen(int counter) const { return *counters[static_cast<std::size_t>(counter)]; }

    std::vector<std::shared_ptr<int>> counters;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

TEST_F(ChapterBattleRunTest, ModelsResetInPlaceWithSevenEmptySlotsAndTheFirstCounters) {
    ChapterBattleModel& model = Run();
    std::vector<int>& shop = model.ShopCheats();
    shop.push_back(5);
    model.HeroLevel(999);
    EXPECT_EQ(model.HeroLevel(), 6) << "capped at the last run level";
    model.ResetData();
    EXPECT_TRUE(shop.empty());
    // The reset empties the same list object, so a reference taken before it still shows the live
    // offer.
    EXPECT_EQ(&shop, &model.ShopCheats());
    EXPECT_EQ(model.BuyCheatsCount, 1);
    EXPECT_EQ(model.BuySkillCount, 1);
    EXPECT_EQ(model.SkillLevelStep, 999);
    const BattleModes::BattleHeroSkills& skills = model.BattleHeroSkills();
    ASSERT_EQ(skills.AllSkills().size(), 7u);
    // Pointers are compared, not contents: the flat list shows the very slots of the rows. Indexes
    // 0 to 2 are the first row, 3 is the hero skill and 4 to 6 are the second row.
    EXPECT_EQ(skills.AllSkills()[2], skills.CommonSkill1()[2]);
    EXPECT_EQ(skills.AllSkills()[3], skills.HeroSkill());
    EXPECT_EQ(skills.AllSkills()[4], skills.CommonSkill2()[0]);
    for (const BattleModes::BattleSkillInfo* s : skills.AllSkills()) EXPECT_EQ(s->Id, 0);
}

TEST_F(ChapterBattleRunTest, TheCheatSumsCountStarredCheatsOnceUntilReset) {
    Enter();
    BattleModes::BattleCheatAttrCache& cache = Run().BattleCheatAttrCache();
    // This read already stores the empty sum, which is why the stars given next do not show until
    // Reset.
    EXPECT_TRUE(cache.Attrs().empty()) << "no cheat has a star yet";
    Cheat(11).star = 1;
    Cheat(11).value = Vell::FP::FromDouble(0.5);
    Cheat(12).star = 2;
    Cheat(12).value = Vell::FP::FromDouble(0.25);
    EXPECT_TRUE(cache.Attrs().empty()) << "summed once until reset";
    cache.Reset();
    ASSERT_EQ(cache.Attrs().size(), 1u);
    // Both cheats raise the same attribute, so there is one entry: 0.5 + 0.25 = 0.75, kept as 7500
    // ten-thousandths. The star count does not multiply the value.
    EXPECT_EQ(cache.Attrs()[0].second, 7500);
}

TEST_F(ChapterBattleRunTest, ExperienceRaisesOneLevelPerGainAndGrantsItsRefreshes) {
    System::ChapterBattleSystem& mode = Enter();
    const int levelUps = Count<BattleLevelUpEvent>();
    const int free = mode.FreeRefreshCheatsAndSkillNum();
    mode.OnBattleExpChange({30});
    EXPECT_EQ(Run().HeroLevel(), 1);
    mode.OnBattleExpChange({30});
    EXPECT_EQ(Run().HeroLevel(), 2);
    // 60 points were gained and 11 are left, so the first level cost 49; the rest carries over.
    EXPECT_EQ(Run().HeroExp(), 11);
    mode.OnBattleExpChange({150});
    EXPECT_EQ(Run().HeroLevel(), 3) << "one level per gain";
    EXPECT_EQ(Seen(levelUps), 2);
    const int per = Oru::App::Config::ConfigManager::Tables()->Vertical()->BattleRefreshCheatsAndSkillNum();
    EXPECT_EQ(mode.FreeRefreshCheatsAndSkillNum(), free + 2 * per);
}

// Chapter 1 (180 s) with one quick row whose level lies far past the last level row.
class FarQuickRowTest : public ChapterBattleRunTest {
protected:
    void SetUp() override {
        std::vector<cfg::QuickBattleDataCfg> rows(1);
        rows[0].Minute = 1;
        rows[0].Level = 999;
        // Put in before the base SetUp runs, so that the tables are built with this block in
        // place.
        replacedBlocks.emplace("quickbattledata", cfg::WriteTable(rows));
        ChapterBattleRunTest::SetUp();
    }
};

// The refreshes of the levels the row skips are counted by the row's level,
// past the last level row.
TEST_F(FarQuickRowTest, AQuickBattlesRefreshesCountTheLevelsItsRowSkips) {
    const int per = Oru::App::Config::ConfigManager::Tables()->Vertical()->BattleRefreshCheatsAndSkillNum();
    // With a grant of 0 the comparison below would hold whatever number of levels was counted.
    ASSERT_GT(per, 0);
    GameArchitecture::Interface().GetModel<ChapterModle>()->RecordChapterProcess(1, 180);
    int free = 0;
    // The plain entry comes first because it measures the refreshes a run starts with, which the
    // quick entry is compared to.
    for (const bool quick : {false, true}) {
        System::ChapterBattleSystem& mode = Enter(quick);
        if (quick) {
            EXPECT_EQ(Run().HeroLevel(), 6) << "read up to the last level row";
            // From level 1 to the row's 999 is 998 levels, although the hero's own level stops at
            // 6.
            EXPECT_EQ(mode.FreeRefreshCheatsAndSkillNum(), free + 998 * per);
        } else {
            free = mode.FreeRefreshCheatsAndSkillNum();
        }
        mode.ExitBattle().Forget();
        // The battle scene unloads over a frame.
        for (int i = 0; i < 10 && mode.IsRunning(); ++i) Vell::Engine::Step(0);
    }
}

TEST_F(ChapterBattleRunTest, ACopyLearnsRaisesStarsAndFettersAndTheLimitRefusesOnlyNewCheats) {
    System::ChapterBattleSystem& mode = Enter();
    Run().InLevelCheatsMaxCount = 2;
    const int full = Count<CheatsFullEvent>();
    EXPECT_EQ(Cheat(11).max, 1);
    EXPECT_TRUE(mode.AddCheatInternal(11).first);
    EXPECT_EQ(Cheat(11).star, 1);
    // The first copy was spent on the star, so none is left over.
    EXPECT_EQ(Cheat(11).num, 0);
    EXPECT_EQ(Cheat(11).max, 2) << "the next star's cost";
    // The second member of fetters 100 and 200 reaches both their first levels at once.
    const auto [added, fetters] = mode.AddCheatInternal(12);
    EXPECT_TRUE(added);
    // Each pair is a fetter id and the index of the level reached, counted from 0.
    EXPECT_EQ(fetters, (std::vector<std::pair<int, int>>{{100, 0}, {200, 0}}));
    EXPECT_EQ(mode.UpLevelFetterList, (std::vector<int>{100, 200}));
    EXPECT_TRUE(mode.CheckAndAddFetter().empty()) << "a level is reached once per battle";
    EXPECT_FALSE(mode.AddCheatInternal(13).first) << "a new cheat beyond the limit";
    EXPECT_EQ(Seen(full), 1);
    EXPECT_TRUE(mode.AddCheatInternal(11).first) << "a learned one still gathers copies";
    // The second star costs 2 copies, so this one is held until another arrives.
    EXPECT_EQ(Cheat(11).num, 1);
    EXPECT_FALSE(mode.AllCheatsIsFull()) << "learned cheats can still rise";
    const std::vector<const BattleModes::BattleCheats*> pool = mode.GetRefreshCheats();
    // With the limit of 2 reached, only cheats 11 and 12 remain in the pool.
    EXPECT_EQ(pool.size(), 2u) << "a full run is offered only what it can raise";
}

// The player's books as the cheats feature asks the server for them, with the
// bonus the design data gives a book at its level.
struct OwnedBooksGrowth final : FakeGrowth {
    // The qualified call skips virtual dispatch and so bypasses whatever FakeGrowth puts in its
    // place; GetCheatsFinalAttr below does the same.
    Vell::Task<std::vector<CheatsInfoData>> GetBattleCheats() override {
        return BattleModes::DefaultBattleGrowth::GetBattleCheats();
    }
    double GetCheatsFinalAttr(int id, int level, int star) const override {
        return BattleModes::DefaultBattleGrowth::GetCheatsFinalAttr(id, level, star);
    }
};

// Answers the battle's book list at once with (id, level) pairs.
class ServerBooks final : public Growth::CheatsApi {
public:
    explicit ServerBooks(std::vector<std::pair<int, int>> books) : books_(std::move(books)) {}
    // The callback runs before this function returns, so the caller has its books without an
    // engine step. With no books the response field is never touched and stays unset.
    void GetAlreadyHaveCheats(Oru::App::ReplyCallback cb) override {
        auto m = std::make_shared<::Server::ServerMessage>();
        for (const auto& [id, level] : books_) {
            ::App::CheatsInfoData* b = m->mutable_getalreadyhavecheatssresponse()->add_cheatslist();
            b->set_id(id);
            b->set_level(level);
        }
        cb(m);
    }

private:
    std::vector<std::pair<int, int>> books_;
};

TEST_F(ChapterBattleRunTest, TheOwnedBooksEnterAtTheirLevelsAndTheLevelRaisesTheirBonus) {
    GameArchitecture& game = GameArchitecture::Interface();
    // The growth service and the book list have to be in place before Enter, which fills the run's
    // cheats from them.
    game.RegisterUtility<BattleModes::IBattleGrowth>(std::make_shared<OwnedBooksGrowth>());
    auto* books = game.GetSystem<Growth::CheatsSystem>();
    ASSERT_NE(books, nullptr);
    // 99 is no book of the tables; 12 and 13 are not owned.
    books->SetApi(std::make_unique<ServerBooks>(std::vector<std::pair<int, int>>{{11, 3}, {21, 2}, {99, 4}}));
    System::ChapterBattleSystem& mode = Enter();
    std::vector<std::pair<int, int>> entered;
    for (const BattleModes::BattleCheats& c : Run().Cheats()) entered.emplace_back(c.id, c.level);
    EXPECT_EQ(entered, (std::vector<std::pair<int, int>>{{11, 3}, {21, 2}}));
    // R: 5 % at star 1 and 10 % at star 2, each level above 1 adding a tenth of that.
    EXPECT_NEAR(Cheat(11).value.AsDouble(), 0.06, 1e-4);
    // The first copy gives star 1 and the next two pay for star 2, whose bonus at level 3 is 10 %
    // × 1.2 = 0.12.
    ASSERT_TRUE(mode.AddCheatInternal(11).first);
    ASSERT_TRUE(mode.AddCheatInternal(11).first);
    ASSERT_TRUE(mode.AddCheatInternal(11).first);
    ASSERT_EQ(Cheat(11).star, 2);
    EXPECT_NEAR(Cheat(11).value.AsDouble(), 0.12, 1e-4);
    // The learned book alone adds to its attribute, in ten-thousandths.
    const auto& attrs = Run().BattleCheatAttrCache().Attrs();
    // Book 21 is owned but not learned in this run, so it adds no entry; 0.12 becomes 1200.
    ASSERT_EQ(attrs.size(), 1u);
    EXPECT_EQ(attrs[0].first, cfg::Role::AttrType::Attack);
    EXPECT_NEAR(static_cast<double>(attrs[0].second), 1200.0, 1.0);
}

TEST_F(ChapterBattleRunTest, AFetterCanRiseWhenOneMoreMemberReachesItsNextLevel) {
    System::ChapterBattleSystem& mode = Enter();
    // Fetched before the loop clears the list through which it is found.
    const cfg::Cheatsment::CheatsCfg* member = Cheat(11).cfg;
    struct Case {
        int members;
        bool canUp;
    };
    // The first level needs 2 members and the next one 4. With 1 or 3 the run is one short, with 0
    // it is two short, and at 4 or 6 one more member reaches nothing new.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{3, true}, Case{4, false}, Case{6, false}}) {
        Run().Cheats().clear();
        // The same cheat is repeated, which is enough because members are counted by entry and not
        // by distinct id.
        for (int i = 0; i < c.members; ++i)
            Run().Cheats().push_back(BattleModes::BattleCheats{11, 1, 0, 1, 2, {}, member});
        EXPECT_EQ(mode.FetterIsCanUp(100), c.canUp) << c.members;
    }
    EXPECT_FALSE(mode.FetterIsCanUp(999)) << "no such fetter";
}

// A learned cheat counts towards the first two fetters of its list, and a
// list of one counts that one: fetter 300 is active from a single member.
TEST_F(ChapterBattleRunTest, ACheatCountsTowardsTheFettersItListsUpToTwo) {
    cfg::Cheatsment::CheatsCfg one;
    one.ID = 31;
    one.Fetter = {300};
    cfg::Cheatsment::CheatsCfg three;
    three.ID = 32;
    // Only 200 and 100 count here, with one member each, which is too few for either. Fetter 300
    // would be active with one member, but it stands third and is passed over, hence 0.
    three.Fetter = {200, 100, 300};
    const struct {
        const cfg::Cheatsment::CheatsCfg* cheat;
        int active;
    } cases[] = {{&one, 1}, {&three, 0}};
    for (const auto& c : cases) {
        const std::vector<BattleModes::BattleCheats> learned{
            BattleModes::BattleCheats{c.cheat->ID, 1, 0, 1, 2, {}, c.cheat}};
        EXPECT_EQ(System::BattleSystemBase::GetActiveFetterNum(learned, 0), c.active) << c.cheat->ID;
    }
}

TEST_F(ChapterBattleRunTest, ALearnCheatsTraitAddsItsValueForEveryCopyAndStarCostOfItsFetter) {
    Enter();
    Run().Cheats().clear();
    Run().Cheats().push_back(BattleModes::BattleCheats{11, 1, 1, 2, 2, {}, Cheat11Cfg()});
    BattleModes::BattleCheatAttrCache& cache = Run().BattleCheatAttrCache();
    // The cache is pointed at the list itself, so the list has to outlive its use.
    cache.SetBattleCheats(&Run().Cheats());
    cfg::Combat::FFTraitCfg trait;
    trait.TraitType = cfg::TraitType::LearnCheatsEnhance;
    auto param = std::make_unique<cfg::LearnCheatsEhance>();
    param->FetterId = 100;
    param->Type = cfg::Role::AttrType::DamageEnhance;
    param->Value = 100;
    trait.TraitParam = std::move(param);
    Battle::Role& hero = Hero();
    // The hero keeps a bare pointer to this local trait, so it is popped again before the test
    // ends.
    hero.TraitDataList.push_back(&trait);
    Battle::AttributeDataRoleBase attrs;
    System::BattleSystemBase::ModifyAttr(hero, cache, attrs);
    hero.TraitDataList.pop_back();
    // Two copies and the first star's cost of one (quality R: 1).
    EXPECT_EQ(attrs.GetValue(cfg::Role::AttrType::DamageEnhance), 100 * (2 + 1));
}

TEST_F(ChapterBattleRunTest, TheDrawOffersOnlyListedQualitiesAndNeverAMaxedCheat) {
    System::ChapterBattleSystem& mode = Enter();
    // A max of 0 marks a cheat with no star left to gain. It stays in the pool below, so it is the
    // draw itself that must pass it over.
    Cheat(21).max = 0;
    std::vector<const BattleModes::BattleCheats*> pool;
    for (const BattleModes::BattleCheats& c : Run().Cheats()) pool.push_back(&c);
    // The draw is random, so one offer without the maxed cheat would prove little.
    for (int i = 0; i < 20; ++i) {
        const std::vector<int> offer = mode.GetNewCheatsInternal(pool, 3);
        EXPECT_EQ(offer.size(), 3u);
        EXPECT_EQ(std::count(offer.begin(), offer.end(), 21), 0);
        EXPECT_EQ(mode.GetNewCheatsInternal(pool, 1).size(), 1u);
    }
}

TEST_F(ChapterBattleRunTest, APickIsUsedOnlyByACheatTheRunTakes) {
    System::ChapterBattleSystem& mode = Enter();
    Run().InLevelCheatsMaxCount = 1;
    // Reaching level 2 is what makes the first pick due; the count of picks starts at 1.
    mode.OnBattleExpChange({60});
    ASSERT_TRUE(mode.IsBuyCheats());
    Run().ShopCheats() = {11, 13};
    EXPECT_FALSE(mode.BuyCheats(12)) << "not on offer";
    EXPECT_EQ(Run().BuyCheatsCount, 1);
    EXPECT_TRUE(mode.BuyCheats(11));
    EXPECT_EQ(Run().BuyCheatsCount, 2);
    // Taking one cheat clears the whole offer, so 13 cannot be bought with the same pick.
    EXPECT_TRUE(Run().ShopCheats().empty());
    mode.OnBattleExpChange({60});
    Run().ShopCheats() = {13};
    // The cheat is on offer, but 11 already fills the limit of 1. The refusal must leave the pick
    // count alone, or the player would lose the pick.
    EXPECT_FALSE(mode.BuyCheats(13)) << "beyond the limit";
    EXPECT_EQ(Run().BuyCheatsCount, 2) << "the pick is still owed";
}

TEST_F(ChapterBattleRunTest, FreeRefreshesComeBeforeThePriceAndThePriceClimbsByGradient) {
    System::ChapterBattleSystem& mode = Enter();
    mode.OnBattleExpChange({60});
    const int free = mode.FreeRefreshCheatsAndSkillNum();
    ASSERT_GE(free, 1);
    // Read before the free rolls, to show afterwards that they did not move the price.
    const std::int64_t first = mode.GetShopRefreshCost(BattleModes::RefreshShopType::Cheats)->Num;
    for (int i = 0; i < free; ++i) {
        const Vell::Task<bool> roll = mode.RefreshShopCheats(true);
        // The task is expected to finish without an engine step, and its result is read only once
        // it has completed.
        ASSERT_TRUE(roll.IsCompleted() && roll.Result());
    }
    EXPECT_EQ(mode.FreeRefreshCheatsAndSkillNum(), 0);
    EXPECT_EQ(mode.GetShopRefreshCost(BattleModes::RefreshShopType::Cheats)->Num, first)
        << "free rolls cost nothing";
    // A value outside the shop types yields no cost at all instead of a default price.
    EXPECT_EQ(mode.GetShopRefreshCost(static_cast<BattleModes::RefreshShopType>(7)), nullptr);
}

TEST_F(ChapterBattleRunTest, SkillOffersFollowTheSlotsAndASuperSkillReplacesItsGroup) {
    System::ChapterBattleSystem& mode = Enter();
    BattleModes::BattleHeroSkills& slots = Run().BattleHeroSkills();
    ASSERT_EQ(slots.CommonSkill1()[0]->Id, 1001) << "chapter 1's preset skill";
    // The first offer holds the chapter's first skill beside the upgrade.
    const Vell::Task<bool> roll = mode.RefreshShopSkill(false);
    ASSERT_TRUE(roll.IsCompleted() && roll.Result());
    EXPECT_EQ(Run().ShopSkills(), (std::vector<int>{1002, 1001}));
    EXPECT_TRUE(mode.BuySkill(1002));
    EXPECT_EQ(slots.CommonSkill1()[0]->Level, 2);
    // A sold place becomes 0 instead of being removed, so the other offers keep their positions.
    EXPECT_EQ(Run().ShopSkills(), (std::vector<int>{0, 1001}));
    EXPECT_FALSE(mode.BuySkill(1002)) << "sold";

    const auto* rows = Oru::App::Config::ConfigManager::Tables()->FFHeroSkills();
    // Writes a slot directly, with none of the effects of a purchase. An id without a row leaves
    // Cfg at whatever the lookup gives by default.
    auto fill = [&](BattleModes::BattleSkillInfo& s, int id, int group, int level) {
        s.Id = id;
        s.GroupId = group;
        s.Level = level;
        s.Cfg = rows->GetOrDefault(id);
    };
    BattleModes::BattleSkillInfo& one = *slots.CommonSkill1()[0];
    // Skill 1021 is offered once groups 1 and 2 both stand at level 3, so both slots are raised by
    // hand.
    fill(one, 1003, 1, 3);
    fill(*slots.CommonSkill2()[0], 1013, 2, 3);
    const auto offered = mode.GetRefreshSkillsCfgs();
    ASSERT_TRUE(std::any_of(offered.begin(), offered.end(), [](const auto* r) { return r->ID == 1021; }));
    Run().ShopSkills() = {1021};
    EXPECT_TRUE(mode.BuySkill(1021));
    // The super skill takes over the slot of the skill it grew from. The old group is remembered
    // in OldSkillGroup, and its rows drop out of later offers.
    EXPECT_EQ(one.Id, 1021);
    EXPECT_EQ(mode.OldSkillGroup, std::vector<int>{1});
    for (const auto* r : mode.GetRefreshSkillsCfgs()) EXPECT_NE(r->GroupId, 1);

    const int fullRows = Count<SkillFullEvent>();
    int group = 50;
    // Groups 50, 51 and 52 fill all three slots of the second row, so 1011 finds neither its own
    // group nor an empty slot.
    for (BattleModes::BattleSkillInfo* s : slots.CommonSkill2()) fill(*s, 9, group++, 1);
    Run().ShopSkills() = {1011};
    EXPECT_FALSE(mode.BuySkill(1011)) << "row 2 holds three other skills";
    EXPECT_EQ(Seen(fullRows), 1);
}

TEST_F(ChapterBattleRunTest, TheEliteBoxHoldsLearnedCheatsThatCanRiseAndTakesNoPick) {
    System::ChapterBattleSystem& mode = Enter();
    mode.AddCheatInternal(11);
    mode.AddCheatInternal(21);
    // Leaves 11 as the only cheat the box may hold: 21 can rise no further and 12 has no star.
    Cheat(21).max = 0;
    // A copy gathered without a star yet is no learned cheat for the box.
    Cheat(12).num = 1;
    ASSERT_EQ(Cheat(12).star, 0);
    const int ends = Count<BuyCheatsEndEvent>();
    int drawn = 0;
    for (int i = 0; i < 10; ++i) {
        mode.RefreshEliteBox();
        EXPECT_LE(mode.GetBoxCheats().size(), 1u);
        for (int id : mode.GetBoxCheats()) EXPECT_EQ(id, 11);
        // A draw may leave the box empty, so the test asks for at least one hit over ten draws and
        // not for one in each.
        drawn += static_cast<int>(mode.GetBoxCheats().size());
    }
    EXPECT_GT(drawn, 0);
    // Set by hand, so that the reward does not hang on the last draw.
    mode.GetBoxCheats() = {11};
    mode.GetBoxReward();
    EXPECT_EQ(Cheat(11).num, 1);
    EXPECT_TRUE(mode.GetBoxCheats().empty());
    // The box ends with the same event as a purchase but uses up no pick.
    EXPECT_EQ(Run().BuyCheatsCount, 1);
    EXPECT_EQ(Seen(ends), 1);
}

TEST_F(ChapterBattleRunTest, AQuickBattleStartsAtTheMinuteOfTheBestTime) {
    struct Case {
        int best;
        int level;
        std::int64_t processMs;
    };
    // Chapter 1 lasts 180 s; the quick rows start at minute 1.
    for (const Case c : {Case{170, 1, 0}, Case{180, 5, 60000}, Case{999, 5, 60000}}) {
        SCOPED_TRACE(c.best);
        GameArchitecture::Interface().GetModel<ChapterModle>()->RecordChapterProcess(1, c.best);
        // Every pass registers a fresh counter, so events of earlier passes are not included.
        const int ups = Count<BattleLevelUpEvent>();
        System::ChapterBattleSystem& mode = Enter(true);
        EXPECT_EQ(Run().HeroLevel(), c.level);
        EXPECT_EQ(mode.ProcessTime, Vell::FP::FromInt64(c.processMs));
        // What is left until the boss shrinks by the time skipped: 180000 − 60000 = 120000 ms.
        EXPECT_EQ(mode.BossOutTime, Vell::FP::FromInt64(180000 - c.processMs));
        // The simulation's clock, which the waves and elites read, starts at the skipped minute.
        if (c.processMs > 0) {
            EXPECT_DOUBLE_EQ(mode.GetLogic()->PassTime.AsDouble(), c.processMs / 1000.0);
        }
        // The jump from level 1 to level 5 is announced once, not once per level.
        EXPECT_EQ(Seen(ups), c.processMs > 0 ? 1 : 0);
        ASSERT_NE(mode._nextEliteRefreshCfg, nullptr) << "the elite at 90 s is still to come";
        EXPECT_EQ(mode._nextEliteRefreshCfg->Time, 90);
        mode.ExitBattle().Forget();
        // The battle scene unloads over a frame.
        for (int i = 0; i < 10 && mode.IsRunning(); ++i) Vell::Engine::Step(0);
    }
}

// Chapter 1's rules change at 60 s from monster 2001 to 2002.
TEST_F(ChapterBattleRunTest, TheNextRulesFighterIsLoadedAheadAndTheOneItReplacesIsLetGo) {
    // Every offer is answered at once with its first entry, or 0 if it is empty. A pick left open
    // would pause the battle and keep it from reaching the times below.
    BattleModes::Hooks().cheatPickResponder = [](BattleModes::IBattleCheatsShopCtrl& shop,
                                                 std::function<void(int)> choose) {
        choose(shop.GetShopCheats().empty() ? 0 : shop.GetShopCheats().front());
    };
    BattleModes::Hooks().skillPickResponder = [](BattleModes::IBattleSkillShopCtrl& shop,
                                                 std::function<void(int)> choose) {
        choose(shop.GetShopSkills().empty() ? 0 : shop.GetShopSkills().front());
    };
    System::ChapterBattleSystem& mode = Enter();
    const BattleModes::ChapterBattleResManager& cache = *mode.BattleResManager();
    Vell::Time::fixedDeltaTime = 0.034f;
    const auto runTo = [&](std::int64_t ms) {
        // The cap of 5000 frames is 170 s of battle, enough for the 75 s needed here, and a flow
        // that ends early also leaves the loop. The assertion after it only returns from the
        // lambda, so the test body continues after a failure.
        for (int frame = 0; frame < 5000 && mode.FlowRunning() && mode.TotalTime() * 1000 < ms; ++frame)
            Vell::Engine::Step(0.034f);
        ASSERT_GE(mode.TotalTime() * 1000, ms);
    };
    // Five seconds before the change at 60 s is 55 s, so the checks sit one second on either side
    // of it.
    runTo(54000);
    EXPECT_EQ(cache.HeroResDict.Find(2002), nullptr);
    runTo(56000);
    EXPECT_NE(cache.HeroResDict.Find(2002), nullptr) << "loaded 5 s ahead";
    EXPECT_NE(cache.HeroResDict.Find(2001), nullptr);
    runTo(75000);
    EXPECT_EQ(cache.HeroResDict.Find(2001), nullptr) << "let go once a wave of 2002 came";
    EXPECT_NE(cache.HeroResDict.Find(2002), nullptr);
}

// Chapter 1's one elite is listed at 90 s.
TEST_F(ChapterBattleRunTest, AnEliteComesOnceOnTheFirstTickPastItsTime) {
    System::ChapterBattleSystem& mode = Enter();
    Logic& logic = *mode.GetLogic();
    std::vector<double> bornAt;
    // Elites are announced on the logic's own events, so the fixture's Count would not see them.
    const auto sub = logic.Events().Register<EliteBornEvent>(
        [&](const EliteBornEvent&) { bornAt.push_back(logic.PassTime.AsDouble()); });
    while (logic.PassTime < Vell::FP(95)) {
        // The clock is moved by hand because no engine step runs here. PassTime is in seconds,
        // while OnBattleUpdate takes milliseconds.
        logic.PassTime += Vell::FP(34) / Vell::FP(1000);
        mode.OnBattleUpdate(Vell::FP(34));
    }
    ASSERT_EQ(bornAt.size(), 1u);
    EXPECT_GT(bornAt[0], 90.0);
    // A tick is 0.034 s, so the first one past 90 s lies at most that far beyond it; the last
    // thousandth allows for fixed-point rounding. Running on to 95 s would expose a second birth.
    EXPECT_LE(bornAt[0], 90.035);
    EXPECT_EQ(mode._nextEliteRefreshCfg, nullptr);
}

TEST_F(ChapterBattleRunTest, AnElitesWarningIsPutAwayThreeSecondsOfGameTimeAfterItShowed) {
    std::function<void(void*)> shown;
    // The test stands in for the warning screen: it keeps the callback and later hands it the
    // effect object.
    subs.push_back(GameArchitecture::Interface().RegisterEvent<ShowBossEarlyWarnEvent>(
        [&shown](const ShowBossEarlyWarnEvent& e) { shown = e.ShowCallBack; }));
    System::ChapterBattleSystem& mode = Enter();
    mode.GetLogic()->Events().Send(EliteBornEvent{nullptr});
    ASSERT_TRUE(shown);
    const Vell::Ref<Vell::GameObject> effect = Vell::GameObject::Create("UI_BossEarlyWarn");
    // The three seconds run from this call, not from the elite's birth.
    shown(effect.get());
    // Game time: the battle is not paused meanwhile (no pick is owed this early).
    const auto run = [](float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) Vell::Engine::Step(0.02f);
    };
    run(2.9f);
    EXPECT_TRUE(effect->activeSelf());
    // 2.9 s and 0.2 s make 3.1 s, just past the limit.
    run(0.2f);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(ChapterBattleRunTest, ProgressTextsShowMinutesAndThePercentOfTheChallenge) {
    System::ChapterBattleSystem& mode = Enter();
    // 65.008 s of the chapter's 180 s is 36.1 %.
    for (int i = 0; i < 1912; ++i) mode.OnBattleUpdate(Vell::FP(34));  // 65.008 s
    EXPECT_EQ(mode.ProcessTimeText(), "01:05");
    EXPECT_EQ(mode.ProcessTimeRatioText(), "关卡进度：36.1%");
    EXPECT_EQ(mode.GetExpStatusText(), "Lv.1");

    // The stamp a screen asks by moves whenever a text does, and hardly more.
    std::int64_t stamp = mode.ProgressStamp();
    std::string time = mode.ProcessTimeText(), ratio = mode.ProcessTimeRatioText();
    int stampMoves = 0, textMoves = 0;
    for (int i = 0; i < 3000; ++i) {  // to 167 s
        mode.OnBattleUpdate(Vell::FP(34));
        const bool moved = mode.ProgressStamp() != stamp;
        const bool changed = mode.ProcessTimeText() != time || mode.ProcessTimeRatioText() != ratio;
        // A moved text without a moved stamp would leave a screen showing the old text, so this is
        // checked on every tick.
        ASSERT_TRUE(moved || !changed) << i << ": " << mode.ProcessTimeRatioText();
        stampMoves += moved;
        textMoves += changed;
        stamp = mode.ProgressStamp();
        time = mode.ProcessTimeText();
        ratio = mode.ProcessTimeRatioText();
    }
    // One tenth of a percent of 180 s is 0.18 s, so the ratio alone changes about 567 times in
    // these 102 s.
    EXPECT_GT(textMoves, 500);
    EXPECT_EQ(stampMoves, textMoves);
}

// Chapter 1 with its boss's loot row taken out: the boss cannot be made.
class BosslessChapterTest : public ChapterBattleRunTest {
protected:
    void SetUp() override {
        // The shipped tables are loaded once just to find the boss's id and to copy the other loot
        // rows from. They must stay alive while the row pointers are in use.
        const auto shipped = ConfigTest::ContainerTablesWith(ORU_PLAYSERVER_DESIGN_DATA, {});
        const int boss = shipped->Chapters()->Get(1).Boss;
        std::vector<cfg::Combat::FFMonsterLootCfg> loot;
        for (const cfg::Combat::FFMonsterLootCfg* row : shipped->FFMonsterLoot()->DataList()) {
            if (row->ID == boss) continue;
            // The fields are copied one by one, so a column missing from this list would be
            // written with its default value.
            cfg::Combat::FFMonsterLootCfg& copy = loot.emplace_back();
            copy.ID = row->ID;
            copy.MonserType = row->MonserType;
            copy.DropExp.Num = row->DropExp.Num;
            copy.DropExp.Rating = row->DropExp.Rating;
            copy.DropFiaryStone.Num = row->DropFiaryStone.Num;
            copy.DropFiaryStone.Rating = row->DropFiaryStone.Rating;
            std::vector<cfg::Role::AddAttr> attrs;
            for (const cfg::Role::AddAttr& a : row->BaseAttrs) attrs.emplace_back(a.Type, a.Value);
            copy.BaseAttrs = std::move(attrs);
        }
        replacedBlocks.emplace("combat_ffmonsterloot", cfg::WriteTable(loot));
        ChapterBattleRunTest::SetUp();
    }
};

TEST_F(BosslessChapterTest, ABossThatNeverCameWinsNothingUntilABossDies) {
    System::ChapterBattleSystem& mode = Enter();
    Logic& logic = *mode.GetLogic();
    // One 34 ms tick: clock first, then the mode, then the check for a result.
    const auto tick = [&mode, &logic] {
        logic.PassTime += Vell::FP(34) / Vell::FP(1000);
        mode.OnBattleUpdate(Vell::FP(34));
        mode.checkFFBattleResultFunction(34);
    };
    while (mode.BossOutTime > Vell::FP{}) tick();
    // 200 ticks are 6.8 s, well past the moment the boss was due.
    for (int i = 0; i < 200; ++i) tick();  // the boss was due 3 s after its warning
    // Having no living boss must not be taken for a beaten one.
    EXPECT_FALSE(logic.RoundEnd);
    logic.Events().Send(BossDieEvent{0});
    // The death is only noted when the event arrives; the round ends at the next check.
    tick();
    EXPECT_TRUE(logic.RoundEnd);
}

// Chapter 1 presets a level-3 skill of each line, a level-1 skill of the first
// line after it, and a skill of no common line.
class PresetSkillsTest : public ChapterBattleRunTest {
protected:
    void SetUp() override {
        std::vector<cfg::ChapterCommonSkillLimitCfg> rows(1);
        rows[0].Chapterid = 1;
        // The entry of no common line stands between the others, so the test also shows that
        // skipping it leaves no gap in the rows.
        rows[0].BattleSkillDatas = std::vector<std::int32_t>{1003, 1021, 1013, 1001};
        rows[0].FirstRefreshSkill = 1001;
        replacedBlocks.emplace("chaptercommonskilllimit", cfg::WriteTable(rows));
        ChapterBattleRunTest::SetUp();
    }
};

TEST_F(PresetSkillsTest, PresetsTakeEveryLevelsTreasureAndLinkTheTopLevelsSkill) {
    // Registered before Enter, because the presets are applied while the mode is being entered.
    const int bought = Count<BattleBuySkillEvent>();
    Enter();
    const BattleModes::BattleHeroSkills& slots = Run().BattleHeroSkills();
    struct Case {
        const BattleModes::BattleSkillInfo* slot;
        int id, level, linked;
    };
    // The second preset of the first line takes the next slot of its row, although a skill of that
    // line is already placed.
    for (const Case& c : {Case{slots.CommonSkill1()[0], 1003, 3, 11003}, Case{slots.CommonSkill1()[1], 1001, 1, 11001},
                          Case{slots.CommonSkill2()[0], 1013, 3, 11013}}) {
        EXPECT_EQ(c.slot->Id, c.id);
        EXPECT_EQ(c.slot->Level, c.level) << c.id;
        ASSERT_NE(c.slot->LinkSkill, nullptr) << c.id;
        EXPECT_EQ(c.slot->LinkSkill->ID, c.linked) << "the last level's treasure links its skill";
    }
    for (const BattleModes::BattleSkillInfo* s : slots.AllSkills()) EXPECT_NE(s->Id, 1021) << "no common line";
    std::vector<int> owned;
    for (const cfg::Combat::FFTreasureCfg* t : Hero().treasureList) owned.push_back(t->ID);
    for (int id : {9002, 9003, 9012, 9013})
        EXPECT_NE(std::find(owned.begin(), owned.end(), id), owned.end()) << "the lower levels' treasure " << id;
    EXPECT_EQ(std::find(owned.begin(), owned.end(), 9021), owned.end());
    // Three slots were filled, yet only a single event is sent.
    EXPECT_EQ(Seen(bought), 1) << "the slots are redrawn once";
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
