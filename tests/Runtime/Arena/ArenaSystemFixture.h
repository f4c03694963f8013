/*
 * Puts the arena system between two fake endpoints: a request is written as a line of text into
 * the shared CallLog with its callback, and no reply comes until the test runs that callback.
 * SetUp loads small tables, hands the fakes to the system and routes toasts, opened views and
 * events into `log`, so `requests` shows what was asked and `log` what came of it. A test then
 * sets the state with Load, Now and Bag, drives the system directly or with Run, and plays the
 * server with Answer or AnswerOf.
 */
#pragma once
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Runtime/Common/ItemManager.h"
#include "tests/Runtime/Arena/ArenaFixture.h"
#include "tests/Support/ScriptedReplies.h"

namespace App::Runtime::Arena::Test {

using Oru::Test::Replies::Ok;
using Oru::Test::Replies::Refused;
using Oru::Test::Replies::Reply;
using Strings = std::vector<std::string>;

// Requests of both endpoints in the order sent, each kept with its callback.
struct CallLog {
    struct Call {
        std::string what;
        Oru::App::ReplyCallback callback;
    };
    std::deque<Call> calls;
    void Note(std::string what, Oru::App::ReplyCallback cb) {
        calls.push_back({std::move(what), std::move(cb)});
    }
};

// The log is borrowed, not owned. Both endpoints write to the same one, which is what keeps their
// requests in a common order.
class RecordingArenaApi final : public ArenaApi {
public:
    explicit RecordingArenaApi(CallLog* log) : log_(log) {}
    // The ids are turned into text at once because a span does not own its elements. Ids 41 and 42
    // give "loadouts [41,42]", an empty span "loadouts []".
    void GetAreanPlayerBattleData(std::span<const std::int64_t> ids, Oru::App::ReplyCallback cb) override {
        log_->Note(fmt::format("loadouts [{}]", fmt::join(ids, ",")), std::move(cb));
    }
    void InitBattlePlayerData(Oru::App::ReplyCallback cb) override {
        log_->Note("first opponents", std::move(cb));
    }
    void RefreshBattlePlayerData(bool free, Oru::App::ReplyCallback cb) override {
        log_->Note(free ? "free refresh" : "paid refresh", std::move(cb));
    }
    void ArenaReceivedDayOrWeeklyReward(std::int32_t type, Oru::App::ReplyCallback cb) override {
        log_->Note(fmt::format("claim {}", type), std::move(cb));
    }
    void ArenaExchangeChallengeToken(Oru::App::ReplyCallback cb) override {
        log_->Note("exchange", std::move(cb));
    }
    void GetBattleHistory(Oru::App::ReplyCallback cb) override { log_->Note("history", std::move(cb)); }
    void UpdateNewDayData(Oru::App::ReplyCallback cb) override { log_->Note("new day", std::move(cb)); }
    void UpdateDayReward(Oru::App::ReplyCallback cb) override { log_->Note("day reward", std::move(cb)); }
    void UpdateWeekReward(Oru::App::ReplyCallback cb) override { log_->Note("week reward", std::move(cb)); }
    void UpdateWeekReset(Oru::App::ReplyCallback cb) override { log_->Note("week reset", std::move(cb)); }

private:
    CallLog* log_;
};

class RecordingLeaderBoardApi final : public LeaderBoardApi {
public:
    explicit RecordingLeaderBoardApi(CallLog* log) : log_(log) {}
    // The text keeps the argument order, so "range 3 7 300 1-3" is type 3, server 7, id 300, first
    // 1 and last 3.
    void GetLeaderBoardByRange(std::int32_t type, std::int32_t server, std::int64_t id, std::int32_t first,
                               std::int32_t last, Oru::App::ReplyCallback cb) override {
        log_->Note(fmt::format("range {} {} {} {}-{}", type, server, id, first, last), std::move(cb));
    }
    void GetLeaderBoardByIDs(std::int32_t type, std::int32_t server, std::span<const std::int64_t> ids,
                             Oru::App::ReplyCallback cb) override {
        log_->Note(fmt::format("by ids {} {} [{}]", type, server, fmt::join(ids, ",")), std::move(cb));
    }

private:
    CallLog* log_;
};

// The arena system over recording endpoints. The start state puts every moment a day ahead, so nothing is
// due until a test says so. Constants: a challenge costs 1 gold, a refresh 2, an exchange 5.
class ArenaSystemTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        LoadSystemTables();
        auto& arch = ArenaArchitecture::Interface();
        system = arch.GetSystem<ArenaSystem>();
        system->SetApi(std::make_unique<RecordingArenaApi>(&requests));
        system->SetLeaderBoardApi(std::make_unique<RecordingLeaderBoardApi>(&requests));
        system->Hooks.Toast = [this](const std::string& text) { log.push_back("toast " + text); };
        // Read at each call, so a test can flip arenaOpen midway. An id other than 20 is reported
        // as locked even while the arena is open.
        system->Hooks.IsUnlockFunction = [this](std::int32_t id) { return id == 20 && arenaOpen; };
        system->Hooks.OpenView = [this](const std::string& name) {
            log.push_back("open " + name);
            return true;
        };
        // Logs the same text as OpenView and drops the parameter, so a test does not depend on
        // which of the two hooks the system picks.
        system->Hooks.OpenViewWith = [this](const std::string& name,
                                            std::shared_ptr<Oru::Core::UI::UIViewParam>) {
            log.push_back("open " + name);
            return true;
        };
        Watch<UpdateArenaNewDayDataEvent>("new day");
        Watch<ArenaUpdateDayRewardEvent>("day reward");
        Watch<ArenaUpdateWeekRewardEvent>("week reward");
        Watch<ArenaUpdateWeekResetEvent>("week reset");
        Watch<ArenaReceivedDayOrWeeklyRewardEvent>("claimed");
        Watch<ArenaDayRewardRedDotEvent>("day dot");
        Watch<ArenaWeekRewardRedDotEvent>("week dot");
    }

    // The rows are written to bytes and read back through the loader, so the system sees tables
    // that went through real loading. All three costs are in kGold, which lets Bag alone decide
    // what can be paid.
    static void LoadSystemTables() {
        std::vector<cfg::Items::ItemCfg> items(1);
        items[0].ID = kGold;
        items[0].Name = "金币";
        items[0].Flag = "Gold";
        std::vector<cfg::VerticalDefine> vertical(1);
        vertical[0].ArenaChallengeRefreshCost.Id = kGold;
        vertical[0].ArenaChallengeRefreshCost.Num = 2;
        vertical[0].ArenaChallengeTokenExchangeCost.Id = kGold;
        vertical[0].ArenaChallengeTokenExchangeCost.Num = 5;
        vertical[0].ArenaChallengeCost.Id = kGold;
        vertical[0].ArenaChallengeCost.Num = 1;
        std::map<std::string, cfg::Bytes> blocks = {{cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
                                                    {cfg::Vertical::kBlockName, cfg::WriteTable(vertical)}};
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // The name is copied into the listener, which outlives this call. The event's content is
    // ignored: one raise adds one line. Tests may watch further events later on.
    template <class E>
    void Watch(std::string name) {
        subs.push_back(
            ArenaArchitecture::Interface().RegisterEvent<E>([this, name](const E&) { log.push_back(name); }));
    }

    // Device clock and server time are set together so that they agree; the device clock takes
    // milliseconds. Run does not call this, so a test that needs a later date must set it itself.
    static void Now(std::int64_t unixSeconds) {
        Vell::DeviceClock::PinUnixMilliseconds(unixSeconds * 1000);
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(unixSeconds));
    }

    // Every moment a day ahead of now, today's new-day record.
    static ::Server::GetPlayerArenaInfoDataResponse Start() {
        ::Server::GetPlayerArenaInfoDataResponse s;
        // These ids come back in later requests, as in "range 3 7 300 1-3", and 300 is also the id
        // of the player's own ranking entry.
        s.set_arenaid(300);
        s.set_serverid(7);
        s.set_recordtime(kMonday);
        s.set_dayrewardrecordtime(kMonday + kDay);
        s.set_weekrewardrecordtime(kMonday + kDay);
        s.set_weekresetrecordtime(kMonday + kDay);
        return s;
    }
    void Load(const ::Server::GetPlayerArenaInfoDataResponse& s) { system->GetArenaData(&s); }

    // Goes through the item manager's handler for the server's item list. Bag(1) is one short of a
    // refresh, Bag(2) just enough.
    static void Bag(std::int64_t gold) {
        ::Server::GetItemInfoDataListResponse list;
        auto* r = list.add_iteminfodatalist();
        r->set_id(kGold);
        r->set_num(gold);
        r->set_flag("Gold");
        Common::ItemManager::Instance()->OnItemInfoDataList(list);
    }

    // Frames of `dt` seconds for `seconds` in all.
    void Run(float seconds, float dt = 0.25f) {
        // Run(1) makes four frames, at t = 0, 0.25, 0.5 and 0.75. A quarter is exact in binary, so
        // long runs do not drift by a frame.
        for (float t = 0; t < seconds; t += dt) system->OnUpdate(dt);
    }
    // Lists what is still unanswered, oldest first, and removes nothing; answered requests have
    // already left the queue.
    Strings Sent() const {
        Strings out;
        for (const auto& c : requests.calls) out.push_back(c.what);
        return out;
    }
    // Answers the oldest request.
    void Answer(const Reply& reply) {
        ASSERT_FALSE(requests.calls.empty());
        // Taken out of the queue before the callback runs, since the callback may send a follow-up
        // or raise an event whose listener reads Sent(). Either would otherwise still find the
        // answered request there.
        auto call = std::move(requests.calls.front());
        requests.calls.pop_front();
        call.callback(reply);
    }
    // Answers the oldest request of that name.
    void AnswerOf(const std::string& what, const Reply& reply) {
        for (auto it = requests.calls.begin(); it != requests.calls.end(); ++it)
            if (it->what == what) {
                // Moved out before the erase, which invalidates the iterator; the callback may
                // also append to the queue, so the loop must not go on after it.
                auto call = std::move(*it);
                requests.calls.erase(it);
                call.callback(reply);
                return;
            }
        ADD_FAILURE() << "no request " << what;
    }

    static Reply Opponents(std::vector<std::int64_t> ids) {
        auto r = Ok();
        auto* o = r->mutable_refresharenebattleplayerdataresponse();
        for (const auto id : ids) o->add_arenaids(id);
        return r;
    }
    // Each pair is id, then rank, and rank 0 stands for unranked. The order is kept as given, so a
    // test can send entries unsorted.
    static Reply Ranking(std::vector<std::pair<std::int64_t, std::int32_t>> entries) {
        auto r = Ok();
        auto* board = r->mutable_getleaderboardresponse();
        for (const auto& [id, rank] : entries) *board->add_ranklist() = Entry(id, rank);
        return r;
    }

    ArenaSystem* system = nullptr;
    CallLog requests;
    Strings log;
    bool arenaOpen = true;
};

}  // namespace App::Runtime::Arena::Test
