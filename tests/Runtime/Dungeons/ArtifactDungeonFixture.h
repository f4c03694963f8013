/*
 * Gives the artifact dungeon tests a running architecture with small hand-made tables, a pinned
 * clock and a recorder in place of the service. SetUp loads the tables and pins the time before it
 * fetches the model and the system, then gives the system the recorder and subscribes to the
 * events. A test feeds in a start state with Load and steps frames with Run; requests wait in the
 * recorder until Answer runs their callback. Toasts and watched events share one log, so their
 * order can be compared as well.
 */
#pragma once
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Dungeons/ArtifactDungeonEvents.h"
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"
#include "App/Runtime/Dungeons/ArtifactDungeonSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ScriptedReplies.h"

namespace App::Runtime::Dungeons::Test {

// The default of 10 is past both unlock chapters in the tables, 3 and 5. The chapter being played
// follows from passed, here 11, so a test sets one number and the two answers stay in step.
class FakeChapters final : public Common::IChapterQueries {
public:
    std::int32_t PassHighestChapter() const override { return passed; }
    std::int32_t PassingChapter() const override { return passed + 1; }
    std::int32_t passed = 10;
};

class ArtifactDungeonArchitecture
    : public Oru::Core::Architecture::Architecture<ArtifactDungeonArchitecture> {
public:
    // Static, so one object serves every test in the process. SetUp leaves passed alone: a value
    // set in one test stays until something sets it again.
    static inline std::shared_ptr<FakeChapters> chapters = std::make_shared<FakeChapters>();

protected:
    void Init() override {
        RegisterUtility<Common::IChapterQueries>(chapters);
        RegisterModel(std::make_shared<ArtifactDungeonModel>());
        RegisterSystem(std::make_shared<ArtifactDungeonSystem>());
    }
};

inline constexpr std::int32_t kGold = 100001;
inline constexpr std::int32_t kReel = 100040;
// Dungeon 1 (open from chapter 3) with levels 101-103 and shop items 11 (2 exchanges for 10 gold) and 12
// (5 for 1000 gold); dungeon 2 (from chapter 5) with level 201 and item 21. Milestones 1-3 need 10, 20
// and 30 vitality; 7001 and 7002 are hero skills.
inline constexpr std::int32_t kSkillA = 7001;
inline constexpr std::int32_t kSkillB = 7002;
// Monday 2023-11-13 12:00 UTC; the tests run in UTC.
inline constexpr std::int64_t kMonday = 1'699'876'800;
inline constexpr std::int64_t kDay = 86'400;

// The requests as the service would get them, each kept with its callback.
class RecordingArtifactDungeonApi final : public ArtifactDungeonApi {
public:
    struct Call {
        std::string what;
        Oru::App::ReplyCallback callback;
    };
    void RefreshArtifactDungeonShop(Oru::App::ReplyCallback cb) override { Note("shop", cb); }
    void ExchnageArtifactDungeonShopItem(std::int32_t d, std::int32_t item,
                                         Oru::App::ReplyCallback cb) override {
        Note(fmt::format("exchange {} {}", d, item), cb);
    }
    void ReceiveArtifactDungeonTokenReward(std::int32_t id, std::int32_t index,
                                           Oru::App::ReplyCallback cb) override {
        Note(fmt::format("receive {} {}", id, index), cb);
    }
    void QuickReceiveArtifactDungeonTokenReward(Oru::App::ReplyCallback cb) override { Note("quick", cb); }
    void RecordArtifactDungeonPrepareCheats(std::int32_t level, std::span<const std::int32_t> ids,
                                            Oru::App::ReplyCallback cb) override {
        // The ids are a borrowed span, so they are written into the text now instead of being
        // kept. Level 101 with ids 1 and 3 reads "cheats 101 [1,3]", and an empty span reads
        // "cheats 101 []".
        Note(fmt::format("cheats {} [{}]", level, fmt::join(ids, ",")), cb);
    }
    void RecordArtifactDungeonPrepareSkill(std::int32_t level, std::span<const std::int32_t> ids,
                                           Oru::App::ReplyCallback cb) override {
        Note(fmt::format("skills {} [{}]", level, fmt::join(ids, ",")), cb);
    }
    void UpdateArtifactDungeonTokenData(Oru::App::ReplyCallback cb) override { Note("token", cb); }
    void RefreshArtifactDungeonTime(Oru::App::ReplyCallback cb) override { Note("time", cb); }

    std::deque<Call> calls;

private:
    void Note(std::string what, Oru::App::ReplyCallback cb) {
        // Nothing is answered here: the callback is only stored, so a test can look at the state
        // while a request is still open.
        calls.push_back({std::move(what), std::move(cb)});
    }
};

using Oru::Test::Replies::Ok;
using Oru::Test::Replies::Refused;
using Oru::Test::Replies::Reply;

// A start state with every day mark on today, so no sync is due.
inline ::Server::GetArtifactDungeonDataResponse Start() {
    ::Server::GetArtifactDungeonDataResponse s;
    s.set_recorshopdatetime(kMonday);
    s.set_lastlogintime(kMonday);
    // The period runs from a week before kMonday to a week after it, so the pinned time lies in
    // its middle.
    s.set_tokenstatrtime(kMonday - 7 * kDay);
    s.set_tokenendtime(kMonday + 7 * kDay);
    return s;
}

class ArtifactDungeonTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadTables();
        Now(kMonday);
        ArtifactDungeonArchitecture::Interface();
        ArtifactDungeonArchitecture::MakeSureArchitecture();
        auto& arch = ArtifactDungeonArchitecture::Interface();
        model = arch.GetModel<ArtifactDungeonModel>();
        system = arch.GetSystem<ArtifactDungeonSystem>();
        auto recording = std::make_unique<RecordingArtifactDungeonApi>();
        // The raw pointer is taken before the move, since recording is null afterwards. The system
        // owns the recorder from then on, and api is good only as long as the system keeps it.
        api = recording.get();
        system->SetApi(std::move(recording));
        system->Hooks.Toast = [this](const std::string& text) { log.push_back("toast " + text); };
        Watch<RefreshArtifactDungeonShopEvent>("shop reset");
        Watch<ExchnageArtifactDungeonShopItemEvent>("exchanged");
        Watch<UpdateArtifactDungeonTokenDataEvent>("new period");
        Watch<ReceiveArtifactDungeonTokenRewardEvent>("received");
        Watch<BuyArtifactDungeonTokonRewardEvent>("bought");
        Watch<ArtifactDungeonTokenRewardReddotEvent>("dot");
        Watch<ArtifactDungeonTrailReelChangeEvent>("reels");
    }

    void TearDown() override {
        // The handlers capture this and write to log, so they are dropped before the rest of the
        // fixture is torn down.
        subs.Clear();
        EngineTest::TearDown();
    }

    // E appears in no parameter, so each call has to name it. The event's content is ignored; the
    // log gets the name alone.
    template <class E>
    void Watch(std::string name) {
        subs.Add(ArtifactDungeonArchitecture::Interface().RegisterEvent<E>(
            [this, name](const E&) { log.push_back(name); }));
    }

    static void Now(std::int64_t unixSeconds) {
        // Device clock and server time are set together so that the two agree; the first takes
        // milliseconds, the second seconds.
        Vell::DeviceClock::PinUnixMilliseconds(unixSeconds * 1000);
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(unixSeconds));
    }

    static void LoadTables() {
        std::vector<cfg::Items::ItemCfg> items(2);
        items[0].ID = kGold;
        items[0].Name = "金币";
        items[0].Flag = "Gold";
        items[1].ID = kReel;
        items[1].Name = "试炼卷轴";
        items[1].Flag = "TrialReel";

        std::vector<cfg::ArtifactDungeonCfg> dungeons(2);
        dungeons[0].ID = 1;
        dungeons[0].UnlockCondition = 3;
        dungeons[1].ID = 2;
        dungeons[1].UnlockCondition = 5;

        std::vector<cfg::ArtifactDungeonLevelCfg> levels(4);
        const std::pair<std::int32_t, std::int32_t> ids[] = {{101, 1}, {102, 1}, {103, 1}, {201, 2}};
        // The loop counts by levels, so the vector's size and the number of pairs in ids have to
        // change together.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            levels[i].ID = ids[i].first;
            levels[i].DungeonID = ids[i].second;
        }

        auto goods = [](std::int32_t id, std::int64_t cost, std::int32_t count) {
            cfg::ArtifactDungeonShopExchangeItem e;
            e.Id = id;
            e.ExchangeCostItem.Id = kGold;
            e.ExchangeCostItem.Num = cost;
            e.ExchangeCount = count;
            return e;
        };
        std::vector<cfg::ArtifactDungeonShopCfg> shops(2);
        shops[0].ID = 1;
        shops[0].ExchangeItem.push_back(goods(11, 10, 2));
        shops[0].ExchangeItem.push_back(goods(12, 1000, 5));
        shops[1].ID = 2;
        shops[1].ExchangeItem.push_back(goods(21, 10, 1));

        std::vector<cfg::ArtifactDungeonTokenRewardCfg> milestones(3);
        for (std::int32_t i = 0; i < 3; ++i) {
            milestones[static_cast<std::size_t>(i)].ID = i + 1;
            milestones[static_cast<std::size_t>(i)].Vitality = 10 * (i + 1);
        }

        std::vector<cfg::Combat::FFHeroSkillsCfg> skills(2);
        skills[0].ID = kSkillA;
        skills[1].ID = kSkillB;

        // The rows are written to bytes and read back by Tables::Load, so they pass through the
        // table reader. A further table needs its own entry here under its block name.
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
            {cfg::ArtifactDungeon::kBlockName, cfg::WriteTable(dungeons)},
            {cfg::ArtifactDungeonLevel::kBlockName, cfg::WriteTable(levels)},
            {cfg::ArtifactDungeonShop::kBlockName, cfg::WriteTable(shops)},
            {cfg::ArtifactDungeonTokenReward::kBlockName, cfg::WriteTable(milestones)},
            {cfg::Combat::FFHeroSkills::kBlockName, cfg::WriteTable(skills)}};
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    static void Bag(std::int64_t gold) {
        ::Server::GetItemInfoDataListResponse list;
        auto* r = list.add_iteminfodatalist();
        r->set_id(kGold);
        r->set_num(gold);
        r->set_flag("Gold");
        Common::ItemManager::Instance()->OnItemInfoDataList(list);
    }

    void Load(const ::Server::GetArtifactDungeonDataResponse& s) { system->GetArtifactDungeonData(&s); }

    // Frames of `dt` seconds for `seconds` in all.
    void Run(float seconds, float dt = 0.25f) {
        // dt must be above zero or the loop never ends. Frames are whole: Run(1) makes four of
        // 0.25, while Run(0.3f) makes two and so passes 0.5 seconds. 0.25 is exact in binary, so
        // adding it up does not drift.
        for (float t = 0; t < seconds; t += dt) system->Update(dt);
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& c : api->calls) out.push_back(c.what);
        return out;
    }
    // Answers the oldest request.
    void Answer(Reply reply) {
        // On an empty queue this fails the test but ends only Answer; the test body goes on.
        ASSERT_FALSE(api->calls.empty());
        // The entry leaves the queue before its callback runs, so a request sent from inside the
        // callback joins the back and the answered one no longer shows in Sent().
        auto call = std::move(api->calls.front());
        api->calls.pop_front();
        call.callback(reply);
    }

    // None of these three pointers owns its object: the model and the system were registered with
    // the architecture, and the recorder went to the system.
    ArtifactDungeonModel* model = nullptr;
    ArtifactDungeonSystem* system = nullptr;
    RecordingArtifactDungeonApi* api = nullptr;
    std::vector<std::string> log;
    Common::Subscriptions subs;
};

}  // namespace App::Runtime::Dungeons::Test
