/*
 * Sets up the growth-card model and system over a small two-card table, with a chapter count that
 * tests can change and a log of the events raised. Tests feed card records through SetCards, which
 * hands them to the system's response handler without any network, and then look at the model, the
 * system and the order of entries in `log`. Claims in those records are given by position on the
 * card's track, not by reward row id, so the track's order by chapter matters to the expected
 * results.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Commerce/GrowthCardModel.h"
#include "App/Runtime/Commerce/GrowthCardSystem.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Commerce::Test {

inline constexpr std::int32_t kSilver = 3001;
inline constexpr std::int32_t kGold = 3002;

// Starts with no chapter passed, which meets silver's requirement of 0 but not gold's of 2.
class FakeChapters final : public Common::IChapterQueries {
public:
    std::int32_t passed = 0;
    std::int32_t PassHighestChapter() const override { return passed; }
    std::int32_t PassingChapter() const override { return passed + 1; }
};

class GrowthCardArchitecture : public Oru::Core::Architecture::Architecture<GrowthCardArchitecture> {
public:
    // Must be set before the architecture is first built, since Init registers whatever this
    // points to at that moment.
    static inline std::shared_ptr<FakeChapters> chapters;

protected:
    void Init() override {
        RegisterModel(std::make_shared<GrowthCardModel>());
        RegisterSystem(std::make_shared<GrowthCardSystem>());
        RegisterUtility<Common::IChapterQueries>(chapters);
    }
};

// One reward row in short form; LoadTables derives the reward amounts from its id.
struct TrackRow {
    std::int32_t id, card, chapter;
};

// Silver's track is listed out of chapter order (positions by chapter: rows 12, 10, 11); gold has one row.
class GrowthCardTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadTables({{10, kSilver, 2}, {11, kSilver, 3}, {12, kSilver, 1}, {20, kGold, 2}});
        // Shares the fixture's own object, so a test that changes `chapters->passed` changes what
        // the system reads.
        GrowthCardArchitecture::chapters = chapters;
        GrowthCardArchitecture::Interface();
        GrowthCardArchitecture::MakeSureArchitecture();
        auto& arch = GrowthCardArchitecture::Interface();
        model = arch.GetModel<GrowthCardModel>();
        system = arch.GetSystem<GrowthCardSystem>();
        // The three events write different words into one log, so a test can check their order as
        // well as their number.
        subs.push_back(arch.RegisterEvent<Common::GrowthCardEvent>(
            [this](const Common::GrowthCardEvent&) { log.push_back("list"); }));
        subs.push_back(arch.RegisterEvent<GrowthCardRefreshEvent>(
            [this](const GrowthCardRefreshEvent&) { log.push_back("refresh"); }));
        subs.push_back(arch.RegisterEvent<Common::GrowthCardRedDotEvent>(
            [this](const Common::GrowthCardRedDotEvent&) { log.push_back("dot"); }));
    }
    void TearDown() override {
        for (auto& s : subs)
            if (s) s->Unregister();
        EngineTest::TearDown();
    }

    static cfg::item::Simple Reward(std::int32_t id, std::int64_t num) {
        cfg::item::Simple s;
        s.Id = id;
        s.Num = num;
        return s;
    }

    // Amounts follow the row id so that a reward shows which row it came from: row 12 gives 12 of
    // item 1 free, and 120 of item 2 plus one of item 3 on the paid side. Silver needs chapter 0
    // and gold chapter 2. SetTables replaces the tables of the test before.
    static void LoadTables(const std::vector<TrackRow>& track) {
        std::vector<cfg::GrowthCardCfg> cards(2);
        cards[0].Id = kSilver;
        cards[0].PassChapter = 0;
        cards[0].PackageId = "mall.growth.silver";
        cards[1].Id = kGold;
        cards[1].PassChapter = 2;
        cards[1].PackageId = "mall.growth.gold";
        std::vector<cfg::GrowthRewardCfg> rows(track.size());
        for (std::size_t i = 0; i < track.size(); ++i) {
            rows[i].Id = track[i].id;
            rows[i].CardId = track[i].card;
            rows[i].PassChapter = track[i].chapter;
            rows[i].FreeReward = Reward(1, track[i].id);
            std::vector<cfg::item::Simple> paid;
            paid.push_back(Reward(2, track[i].id * 10));
            paid.push_back(Reward(3, 1));
            rows[i].PaidReward = std::move(paid);
        }
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf({{cfg::GrowthCard::kBlockName, cfg::WriteTable(cards)},
                                           {cfg::GrowthReward::kBlockName, cfg::WriteTable(rows)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // A card record; `claims` lists (position, free claimed, paid claimed).
    struct Claim {
        // A position counted from 0 in chapter order: on silver's track 0 is row 12, 1 is row 10
        // and 2 is row 11.
        std::int32_t at;
        bool free, paid;
    };
    // Positions without a claim get no status entry at all, rather than one with both flags false.
    static ::Server::GrowthCardInfoData Card(std::int32_t id, bool unlocked, bool bought,
                                             const std::vector<Claim>& claims = {}) {
        ::Server::GrowthCardInfoData c;
        c.set_growthcardid(id);
        c.set_isunlock(unlocked);
        c.set_isbuy(bought);
        for (const Claim& k : claims) {
            auto* s = c.add_growthrewardliststatus();
            s->set_rewardid(k.at);
            s->set_freerewardstatus(k.free);
            s->set_paidrewardstatus(k.paid);
        }
        return c;
    }
    // Delivers a complete card list as the server's response would; the records are copied into a
    // message that lives for this call.
    void SetCards(const std::vector<::Server::GrowthCardInfoData>& cards) {
        ::Server::GrowthCardDataResponse r;
        for (const auto& c : cards) *r.add_growthcardinfodatalist() = c;
        system->OnGrowthCardDataResponse(&r);
    }

    std::shared_ptr<FakeChapters> chapters = std::make_shared<FakeChapters>();
    GrowthCardModel* model = nullptr;
    GrowthCardSystem* system = nullptr;
    std::vector<std::string> log;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

}  // namespace App::Runtime::Commerce::Test
