/*
 * Drives the hero system through its calls and its reply handlers and checks three outputs: the
 * requests sent, one ordered log of toasts, events, sounds and statistics, and the parameters of
 * the screens it opens. No server answers: a request ends in the recording api, and a test passes
 * the reply to the matching response method itself. Hold sets up the heroes by handing the system
 * a hero list, and bag is what the item hooks answer from. Because hooks and events write to the
 * same log, the order between them is part of what is tested.
 */
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "App/Protobuf/Endpoints.h"
#include "App/Runtime/Heroes/HeroCommands.h"
#include "App/Runtime/Heroes/HeroEvents.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Heroes/HeroesFixture.h"

namespace App::Runtime::Heroes::Test {
namespace {

using ::testing::ElementsAre;

// The requests as the hero service would get them.
class RecordingHeroApi final : public HeroApi {
public:
    explicit RecordingHeroApi(std::vector<std::string>* sent) : sent_(sent) {}
    void ChangeGoIntoBattleRequest(std::int32_t id) override {
        Note(Oru::Endpoints::kChangeGoIntoBattle.path, id);
    }
    void UpHeroLevelRequest(std::int32_t id) override { Note(Oru::Endpoints::kUpHeroLevel.path, id); }
    void UpHeroStarRequest(std::int32_t id) override { Note(Oru::Endpoints::kUpHeroStar.path, id); }
    void HeroConversionRequest(std::int32_t debris, std::int32_t n) override {
        sent_->push_back(fmt::format("{} {} {}", Oru::Endpoints::kConversionDebris.path, debris, n));
    }

private:
    void Note(const char* path, std::int32_t id) { sent_->push_back(fmt::format("{} {}", path, id)); }
    std::vector<std::string>* sent_;
};

// Everything the system tells the world, in one ordered log.
class HeroSystemTest : public HeroesTest {
protected:
    void SetUp() override {
        HeroesTest::SetUp();
        heroes->SetApi(std::make_unique<RecordingHeroApi>(&sent));
        HeroSystemHooks& h = heroes->Hooks;
        h.Toast = [this](const std::string& t) { log.push_back("toast " + t); };
        h.ToastWith = [this](const Oru::Core::UI::UIToastParam& p) {
            log.push_back("toast " + p.content);
            fancy.push_back(p);
        };
        // Runs done at once, as if the gift check had ended, so what the system does afterwards
        // lands in the log right behind the push gift entry. Only the first id is logged, and at()
        // throws if the list is empty.
        h.PushGiftCheckProp = [this](std::vector<std::int32_t> ids, std::function<void()> done) {
            log.push_back(fmt::format("push gift {}", ids.at(0)));
            done();
        };
        // An item without an entry counts as 0, while HasItem below can tell a missing entry from
        // one whose count is 0.
        h.ItemCount = [this](std::int32_t id) {
            const auto it = bag.find(id);
            return it == bag.end() ? 0 : it->second;
        };
        h.HasItem = [this](std::int32_t id) { return bag.contains(id); };
        h.UserSet = [this](const std::string& k, std::int32_t v) {
            log.push_back(fmt::format("stats {}={}", k, v));
        };
        h.PlaySound = [this](const char* p) { log.push_back(std::string("sound ") + p); };
        h.OpenUpLevelSuccess = [this](std::shared_ptr<HeroUpLevelSuccessViewParam> p) {
            log.push_back("open level success");
            levelParam = std::move(p);
        };
        h.OpenUpStarSuccess = [this](std::shared_ptr<HeroUpStarSuccessViewParam> p) {
            log.push_back("open star success");
            starParam = std::move(p);
        };
        auto& arch = HeroesArchitecture::Interface();
        // Five kinds of event come through the hero architecture and HeroUpLevelEvent through the
        // global event system. The handlers capture this, so each handle is kept in subs for
        // TearDown.
        subs.push_back(
            arch.RegisterEvent<HeroUpLevelRedEvent>([this](const auto&) { log.push_back("level red"); }));
        subs.push_back(
            arch.RegisterEvent<HeroUpStarRedEvent>([this](const auto&) { log.push_back("star red"); }));
        subs.push_back(arch.RegisterEvent<HeroRefreshUIEvent>([this](const HeroRefreshUIEvent& e) {
            log.push_back(fmt::format("refresh {} skills {}", e.Hero->HeroId(), e.UpSkillDict.Count()));
        }));
        subs.push_back(arch.RegisterEvent<HeroGoToBattleEvent>(
            [this](const HeroGoToBattleEvent& e) { log.push_back(fmt::format("to battle {}", e.HeroId)); }));
        subs.push_back(arch.RegisterEvent<CombatCapacityChangeEvent>(
            [this](const auto&) { log.push_back("combat power"); }));
        subs.push_back(Oru::Core::EventSystems::TypeEventSystem::Global().Register<HeroUpLevelEvent>(
            Oru::Core::Action<const HeroUpLevelEvent&>([this](const HeroUpLevelEvent& e) {
                log.push_back(fmt::format("global level {}->{}", e.orginLevel, e.targetLevel));
            })));
    }

    void TearDown() override {
        // Has to happen before the fixture is gone: the global event system lives on, and a
        // handler left there would write to the log of a finished test.
        for (auto& s : subs) s->Unregister();
        HeroesTest::TearDown();
    }

    // Passes one record through the list reply, as the server would send it. Heroes already held
    // stay, so two calls with different ids hold two heroes, and a second call with the same id
    // updates the first. Only log is cleared at the end, so a test that loops has to clear sent
    // itself.
    void Hold(::App::HeroInfoData r) {
        ::Server::GetHeroDataListResponse list;
        *list.add_herodatalist() = std::move(r);
        heroes->OnGetHeroDataListResponse(list);
        log.clear();
    }

    std::vector<std::string> sent;
    // The answer callback of each go-into-battle request, in order.
    std::vector<std::string> log;
    std::vector<Oru::Core::UI::UIToastParam> fancy;
    std::map<std::int32_t, std::int64_t> bag;
    std::shared_ptr<HeroUpLevelSuccessViewParam> levelParam;
    std::shared_ptr<HeroUpStarSuccessViewParam> starParam;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

TEST_F(HeroSystemTest, LevelUpChecksTheHeroTheCapAndTheCost) {
    struct Case {
        const char* name;
        std::int32_t level, maxLevel;
        std::int64_t xuanYuan, chiYang;
        std::vector<std::string> wantLog;
        std::vector<std::string> wantSent;
    };
    // Level 5 costs 50 of item 100008 and 5 of item 100009. The cap comes before the cost, so 999
    // of each do not help at 10 of 10. Level 11 has no row and ends without a toast. With 4 of
    // 100009 the first id passed to the gift check is still 100008, although 100009 is the one
    // that is short.
    const Case cases[] = {
        {"at the cap", 10, 10, 999, 999, {"toast 当前达到最高等级"}, {}},
        {"no row for the next level", 10, 20, 999, 999, {}, {}},
        {"one item short", 4, 60, 50, 4, {"push gift 100008", "toast 升级所需道具不够"}, {}},
        {"enough", 4, 60, 50, 5, {}, {"api/v1/hero/UpHeroLevel 200001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(Record(200001, c.level, c.maxLevel));
        sent.clear();
        bag = {{100008, c.xuanYuan}, {100009, c.chiYang}};
        heroes->UpHeroLevel(200001);
        EXPECT_EQ(log, c.wantLog);
        EXPECT_EQ(sent, c.wantSent);
    }
    log.clear();
    heroes->UpHeroLevel(123);
    EXPECT_THAT(log, ElementsAre("toast 没有该英雄"));

    // A level whose row asks nothing is free: it is asked for, not taken as a missing row.
    std::vector<cfg::Hero::HeroUpLevelCfg> free(1);
    // Going from level 4 to 5 finds this row and no cost items in it. Next to the silent case
    // above, this pins the difference between a missing row, which stops the request, and an empty
    // cost, which sends it even with an empty bag.
    free[0].Level = 5;
    LoadTables({}, {{cfg::Hero::HeroUpLevel::kBlockName, cfg::WriteTable(free)}});
    Hold(Record(200001, 4, 60));
    sent.clear();
    bag.clear();
    heroes->UpHeroLevel(200001);
    EXPECT_THAT(sent, ElementsAre("api/v1/hero/UpHeroLevel 200001"));
}

TEST_F(HeroSystemTest, StarUpPaysTheNextStepOrTheUnlock) {
    struct Case {
        const char* name;
        std::int32_t heroId, star;
        bool unlocked;
        std::int64_t shards;
        std::int64_t wantCostNum;  // 0: no step
        bool wantAffordable;
        std::vector<std::string> wantLog;
        std::vector<std::string> wantSent;
    };
    // Hero 200001 pays 10 of item 210001 for the unlock, 20 for star 1 and 30 for star 2. The
    // unlock flag picks between the first two, since the star is 0 in both. After star 2 there is
    // no step, and hero 200002 has no star record at all; both are answered as full stars.
    const Case cases[] = {
        {"locked at star 0 pays the unlock",
         200001,
         0,
         false,
         10,
         10,
         true,
         {},
         {"api/v1/hero/UpHeroStar 200001"}},
        {"unlocked at star 1 pays star 2",
         200001,
         1,
         true,
         30,
         30,
         true,
         {},
         {"api/v1/hero/UpHeroStar 200001"}},
        {"short of shards", 200001, 0, true, 19, 20, false, {"push gift 210001", "toast 所需道具不够"}, {}},
        {"past the last step", 200001, 2, true, 99, 0, false, {"toast 已满星"}, {}},
        {"no star record", 200002, 0, true, 99, 0, false, {"toast 已满星"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::App::HeroInfoData r = Record(c.heroId);
        r.set_starlevel(c.star);
        r.set_unlock(c.unlocked);
        Hold(r);
        sent.clear();
        bag = {{210001, c.shards}};
        const Hero& hero = *heroes->GetHeroByHeroId(c.heroId);
        const cfg::item::Simple* cost = heroes->GetUpStarConsume(hero);
        // A null cost means that there is no next step. It is mapped to 0, which cannot be
        // mistaken for a step here, as the cheapest one costs 10.
        EXPECT_EQ(cost ? cost->Num : 0, c.wantCostNum);
        EXPECT_EQ(heroes->IsCanUpStarUp(hero).first, c.wantAffordable);
        heroes->UpHeroStar(c.heroId);
        EXPECT_EQ(log, c.wantLog);
        EXPECT_EQ(sent, c.wantSent);
    }
    // 30 held for a cost of 20 pays 20.
    ::App::HeroInfoData r = Record(200001);
    r.set_starlevel(0);
    Hold(r);
    bag = {{210001, 30}};
    const auto [ok, pay] = heroes->IsCanUpStarUp(*heroes->GetHeroByHeroId(200001));
    EXPECT_TRUE(ok);
    ASSERT_EQ(pay.size(), 1u);
    EXPECT_EQ(pay[0].Id, 210001);
    EXPECT_EQ(pay[0].Num, 20);
}

TEST_F(HeroSystemTest, LevelUpReplyUpdatesInPlaceThenRaisesEventsInOrder) {
    ::App::HeroInfoData before = Record(200002, 4);
    *before.add_heroattrdata() = Attr(AttrType::Attack, 1000);
    *before.add_heroattrdata() = Attr(AttrType::HP, 5000);
    *before.add_heroattrdata() = Attr(AttrType::CGSY, 10);
    *before.add_nextattrdata() = Attr(AttrType::Attack, 1120);
    *before.add_nextattrdata() = Attr(AttrType::HP, 5900);
    *before.add_nextattrdata() = Attr(AttrType::CGSY, 11);
    Hold(before);
    const Hero* kept = heroes->GetHeroByHeroId(200002);

    for (const bool withSkills : {false, true}) {
        SCOPED_TRACE(withSkills);
        log.clear();
        fancy.clear();
        levelParam.reset();
        Hold(before);
        ::Server::UpHeroLevelResponse reply;
        *reply.mutable_heroinfodata() = Record(200002, 5);
        reply.set_ishasupskill(withSkills);
        // Listed in both rounds. Without the ishasupskill flag it is ignored: no success screen
        // opens and the refresh event carries 0 skills.
        reply.add_skillupdata()->set_curid(5);
        heroes->OnUpHeroLevelResponse(reply);

        EXPECT_EQ(kept->Data.level(), 5);
        // The first gain is toasted at once, ahead of every event. The other two are missing from
        // the log here because no frame has run yet.
        std::vector<std::string> want = {"toast 攻击    +120"};
        if (withSkills) want.push_back("open level success");
        for (const char* s :
             {"stats role2_level=5", withSkills ? "refresh 200002 skills 1" : "refresh 200002 skills 0",
              "level red", "global level 4->5", "combat power", "sound FX/UI_Upgrade.mp3"})
            want.push_back(s);
        EXPECT_EQ(log, want);
        if (withSkills) {
            ASSERT_TRUE(levelParam);
            EXPECT_EQ(levelParam->LastAttrDict.at(AttrType::Attack), 1000);
            EXPECT_EQ(levelParam->Hero.get(), kept);
            EXPECT_EQ(levelParam->SkillUpDataDict.Count(), 1u);
        }
        // The gains of the level reached, half a second apart, then a second.
        ASSERT_EQ(fancy.size(), 1u);
        EXPECT_FALSE(fancy[0].bgShow);
        EXPECT_EQ(fancy[0].stay, 0.3f);
        EXPECT_EQ(fancy[0].fadeoutDuration, 1.0f);
        EXPECT_EQ(fancy[0].fadeoutOffset, 300.0f);
        // The checks lie 0.1 s on either side of the due times, 0.5 s and 1.5 s, so rounding in
        // the frame times cannot tip them. Running past the last toast also leaves none pending
        // for the second round.
        Frames(24, 1.0f / 60);  // 0.4 s
        EXPECT_EQ(fancy.size(), 1u);
        Frames(12, 1.0f / 60);  // 0.6 s
        ASSERT_EQ(fancy.size(), 2u);
        EXPECT_EQ(fancy[1].content, "生命    +900");
        Frames(48, 1.0f / 60);  // 1.4 s
        EXPECT_EQ(fancy.size(), 2u);
        Frames(12, 1.0f / 60);  // 1.6 s
        ASSERT_EQ(fancy.size(), 3u);
        EXPECT_EQ(fancy[2].content, "穿透    +1");
    }
}

TEST_F(HeroSystemTest, RepliesWithoutARecordOrForAHeroNotHeldChangeNothing) {
    Hold(Record(200001, 4));
    ::Server::UpHeroLevelResponse noRecord;
    noRecord.set_ishasupskill(true);
    noRecord.add_skillupdata()->set_curid(5);
    heroes->OnUpHeroLevelResponse(noRecord);
    ::Server::UpHeroStarResponse noStarRecord;
    heroes->OnUpHeroStarResponse(noStarRecord);
    EXPECT_THAT(log, ElementsAre("toast 升级失败", "toast 升星失败"));

    log.clear();
    ::Server::UpHeroLevelResponse stranger;
    *stranger.mutable_heroinfodata() = Record(200002, 9);
    // Hero 200002 is not held. A level or star reply for it is dropped without a toast or an
    // event, and it must not add the hero to the model.
    heroes->OnUpHeroLevelResponse(stranger);
    ::Server::UpHeroStarResponse strangerStar;
    *strangerStar.mutable_heroinfodata() = Record(200002, 9);
    heroes->OnUpHeroStarResponse(strangerStar);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(heroes->GetHeroByHeroId(200002), nullptr);
    EXPECT_EQ(heroes->GetHeroByHeroId(200001)->Data.level(), 4);
}

TEST_F(HeroSystemTest, StarUpReplyAlwaysOpensItsSuccessScreen) {
    Hold(Record(200001));
    ::Server::UpHeroStarResponse reply;
    *reply.mutable_heroinfodata() = Record(200001);
    reply.mutable_heroinfodata()->set_starlevel(2);
    // This skill reaches the List of the success screen but not the refresh event, which reports 0
    // skills.
    reply.add_skillupdata()->set_curid(31);
    heroes->OnUpHeroStarResponse(reply);
    EXPECT_THAT(log, ElementsAre("refresh 200001 skills 0", "open star success", "star red", "combat power"));
    ASSERT_TRUE(starParam);
    EXPECT_EQ(starParam->List.size(), 1u);
    EXPECT_EQ(starParam->hero->Data.starlevel(), 2);
}

// No callback waits on the request: each look-up asks until a reply marks a hero.
TEST_F(HeroSystemTest, ABattleHeroLookupAsksTheServerOnEveryCallUntilAHeroIsMarked) {
    Hold(Record(200001));
    Hold(Record(200002));
    for (int i = 0; i < 3; ++i) {
        // Neither record is marked, so the default hero 200001 is returned while a request to send
        // it into battle goes out. The look-up itself marks nothing; if it did, the second call
        // would find a marked hero and send no request.
        const Hero* stand = heroes->GetIsGoIntoBattle();
        ASSERT_NE(stand, nullptr);
        EXPECT_EQ(stand->HeroId(), 200001);
    }
    EXPECT_THAT(sent,
                ElementsAre("api/v1/hero/ChangeGoIntoBattle 200001", "api/v1/hero/ChangeGoIntoBattle 200001",
                            "api/v1/hero/ChangeGoIntoBattle 200001"));

    ::Server::ChangeGoIntoBattleResponse marked;
    marked.set_gointobattleheroid(200002);
    // Moves the mark to 200002 and stores the id in BattleHeroId. From here on the look-up finds a
    // marked hero, so sent stays at 3.
    heroes->OnChangeGoIntoBattleResponse(marked);
    EXPECT_THAT(log, ElementsAre("toast 上阵英雄更换成功", "to battle 200002", "combat power"));
    EXPECT_FALSE(heroes->GetHeroByHeroId(200001)->Data.isgointobattle());
    EXPECT_EQ(heroes->GetIsGoIntoBattle()->HeroId(), 200002);
    EXPECT_EQ(model->BattleHeroId, 200002);
    EXPECT_EQ(sent.size(), 3u);

    // A reply that marks no held hero leaves the look-up asking again.
    marked.set_gointobattleheroid(0);
    heroes->OnChangeGoIntoBattleResponse(marked);
    heroes->GetIsGoIntoBattle();
    EXPECT_EQ(sent.size(), 4u);
}

TEST_F(HeroSystemTest, ABattleHeroLookupWithoutTheDefaultHeroGivesNone) {
    Hold(Record(200002));
    // Holding 200002 is not enough: the look-up falls back on the default hero and not on the
    // first one held. A request goes out on each call even though the result is null, so callers
    // have to check it.
    EXPECT_EQ(heroes->GetIsGoIntoBattle(), nullptr);
    EXPECT_EQ(heroes->GetIsGoIntoBattle(), nullptr);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(HeroSystemTest, LevelAnalyticsKnowTwoHeroesByName) {
    // 200001 is the catalogue's first hero.
    for (const auto& [id, want] : std::vector<std::pair<std::int32_t, std::string>>{
             {200001, "stats role1_level=2"}, {200002, "stats role2_level=2"}}) {
        Hold(Record(id, 1));
        ::Server::UpHeroLevelResponse reply;
        *reply.mutable_heroinfodata() = Record(id, 2);
        heroes->OnUpHeroLevelResponse(reply);
        EXPECT_THAT(log, ::testing::Contains(want));
    }
}

TEST_F(HeroSystemTest, ConversionNeedsTheUniversalShards) {
    bag = {{210010, 5}};
    // The 5 held cover this request, and it takes nothing from bag, so the 6 asked for next is
    // measured against the same 5 and refused.
    heroes->Conversion(210001, 5);
    heroes->Conversion(210001, 6);
    // Any count the held shards cover is asked for; the server judges it.
    heroes->Conversion(210001, 0);
    bag.clear();
    heroes->Conversion(210001, 1);
    // A count of 0 would cover a request for 0, yet without an entry in bag it is refused: holding
    // the item at all is a condition of its own.
    heroes->Conversion(210001, 0);
    EXPECT_THAT(
        sent, ElementsAre("api/v1/hero/ConversionDebris 210001 5", "api/v1/hero/ConversionDebris 210001 0"));
    EXPECT_THAT(log, ElementsAre("toast 万能碎片不足", "toast 万能碎片不足", "toast 万能碎片不足"));
}

TEST_F(HeroSystemTest, ListsAndUnlocksMergeByIdAndKeepHeroesTheCatalogueLacks) {
    // Held before the reply arrives, 200002 keeps its place ahead of 200001 in the order below,
    // although the reply lists it second.
    Hold(Record(200002, 3));
    ::Server::UnLockHeroResponse unlock;
    *unlock.add_herodatalist() = Record(200001, 1);
    *unlock.add_herodatalist() = Record(200002, 8);
    *unlock.add_herodatalist() = Record(kUnknownHero, 1);
    Vell::Log::ClearEntries();
    heroes->OnUnLockHeroResponse(unlock);
    EXPECT_THAT(log, ElementsAre("level red", "star red", "combat power"));
    // The list received goes to the error log.
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "{heroId: 200002 level: 8 unLock: true maxLevel: 60}"));
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "heroId: 987654"));
    std::vector<std::int32_t> order;
    for (const HeroIconItemData& d : heroes->GetHeroIconItemDatas()) order.push_back(d.HeroId);
    EXPECT_THAT(order, ElementsAre(200002, 200001, kUnknownHero));
    EXPECT_EQ(heroes->GetHeroByHeroId(200002)->Data.level(), 8);
    EXPECT_EQ(heroes->GetHeroIconItemDatas()[0].HeroIconRes, "Icon_2");
    // A hero without a catalogue row is held, without an icon.
    EXPECT_EQ(heroes->GetHeroByHeroId(kUnknownHero)->HeroBaseCfg(), nullptr);
    EXPECT_EQ(heroes->GetHeroIconItemDatas()[2].HeroIconRes, "");
    // Every catalogue hero has a grid cell, held or not.
    EXPECT_EQ(heroes->GetHeroAttrItemDatas().size(), 2u);
}

}  // namespace
}  // namespace App::Runtime::Heroes::Test
