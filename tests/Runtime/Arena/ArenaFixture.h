/*
 * Sets up the common ground for arena tests: small config tables built in memory, a clock pinned
 * to one moment, and an architecture with the arena and leaderboard models and systems registered.
 * SetUp installs tables and time before it asks for the architecture, then takes the ArenaModel
 * pointer the tests work on and starts counting token red-dot events. TearDown drops the event
 * subscriptions before the engine base is torn down. The chapter fake is static, so tests share
 * one object and SetUp puts its progress back.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Arena/ArenaEvents.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Arena/LeaderboardModel.h"
#include "App/Runtime/Arena/LeaderboardSystem.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Arena::Test {

class FakeChapters final : public Common::IChapterQueries {
public:
    std::int32_t PassHighestChapter() const override { return passed; }
    // Derived from passed, so a test moves both answers by setting one field: passed = 1 gives 1
    // as the highest passed chapter and 2 as the current one.
    std::int32_t PassingChapter() const override { return passed + 1; }
    std::int32_t passed = 1;
};

class ArenaArchitecture : public Oru::Core::Architecture::Architecture<ArenaArchitecture> {
public:
    // Init registers this object, and tests reach the same one through the class to change
    // progress.
    static inline std::shared_ptr<FakeChapters> chapters = std::make_shared<FakeChapters>();

protected:
    void Init() override {
        RegisterUtility<Common::IChapterQueries>(chapters);
        RegisterModel(std::make_shared<ArenaModel>());
        RegisterModel(std::make_shared<LeaderboardModel>());
        RegisterSystem(std::make_shared<ArenaSystem>());
        RegisterSystem(std::make_shared<LeaderboardSystem>());
    }
};

inline constexpr std::int32_t kGold = 100001;
inline constexpr std::int32_t kTicket = 100050;
// Monday 2023-11-13 12:00 UTC; the tests run in UTC.
inline constexpr std::int64_t kMonday = 1'699'876'800;
inline constexpr std::int64_t kDay = 86'400;

// Items gold and ticket; chapters 1-3 with skill points 10, 20, 30 and cheat points 1, 2, 3; battle-pass
// rows 1-3 reached at 5, 10 and 20 battles.
class ArenaTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadTables();
        // The device clock takes milliseconds and the server time seconds; the factor of 1000
        // keeps both at the same instant.
        Vell::DeviceClock::PinUnixMilliseconds(kMonday * 1000);
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(kMonday));
        // The fake outlives a single test, so progress left by an earlier one is reset here.
        ArenaArchitecture::chapters->passed = 1;
        ArenaArchitecture::Interface();
        ArenaArchitecture::MakeSureArchitecture();
        model = ArenaArchitecture::Interface().GetModel<ArenaModel>();
        // The callback captures this, so its handle goes into subs for TearDown to unregister
        // while the fixture still exists.
        subs.push_back(ArenaArchitecture::Interface().RegisterEvent<ArenaTokenRedDotEvent>(
            [this](const ArenaTokenRedDotEvent&) { ++tokenDots; }));
    }

    void TearDown() override {
        for (auto& s : subs)
            if (s) s->Unregister();
        EngineTest::TearDown();
    }

    static void LoadTables() {
        std::vector<cfg::Items::ItemCfg> items(2);
        items[0].ID = kGold;
        items[0].Name = "金币";
        items[1].ID = kTicket;
        items[1].Name = "挑战券";

        std::vector<cfg::Chapter::ChaptersCfg> chapters(3);
        for (std::int32_t i = 0; i < 3; ++i) {
            auto& c = chapters[static_cast<std::size_t>(i)];
            c.ID = i + 1;
            c.ArenaSkillPoint = 10 * (i + 1);
            c.ArenaCheatsPoint = i + 1;
        }

        std::vector<cfg::ArenaTokenRewardCfg> rows(3);
        const std::int32_t counts[] = {5, 10, 20};
        for (std::int32_t i = 0; i < 3; ++i) {
            rows[static_cast<std::size_t>(i)].ID = i + 1;
            rows[static_cast<std::size_t>(i)].BattleCount = counts[i];
        }

        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
            {cfg::Chapter::Chapters::kBlockName, cfg::WriteTable(chapters)},
            {cfg::ArenaTokenReward::kBlockName, cfg::WriteTable(rows)}};
        auto tables = std::make_shared<cfg::Tables>();
        // The blocks are moved into the loader, so the map must not be read after this line.
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    static ::App::DictionaryKeyIntValueIntData Mask(std::int32_t key, std::int32_t value) {
        ::App::DictionaryKeyIntValueIntData d;
        d.set_key(key);
        d.set_value(value);
        return d;
    }
    // Sets id and rank only; a test that needs a name adds it to the returned item.
    static ::App::LeaderboardRankItem Entry(std::int64_t id, std::int32_t rank) {
        ::App::LeaderboardRankItem e;
        e.set_id(id);
        e.set_rank(rank);
        return e;
    }

    // Borrowed from the architecture, not owned; null until SetUp has run.
    ArenaModel* model = nullptr;
    int tokenDots = 0;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

}  // namespace App::Runtime::Arena::Test
