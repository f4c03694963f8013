/*
 * Runs the card model and system in a small architecture of their own, over a recording API, four
 * card rows and a clock the tests set. A request the system makes waits in sent until Answer hands
 * a reply to its callback, while payments and watched events are written to log in the order they
 * happen. The tables and the clock are in place before the architecture is made, so the code that
 * starts up there already finds them.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Commerce/CardApi.h"
#include "App/Runtime/Commerce/CardEvents.h"
#include "App/Runtime/Commerce/CardModel.h"
#include "App/Runtime/Commerce/CardSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Commerce/RecordingApi.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/ScriptedReplies.h"

namespace App::Runtime::Commerce::Test {

using Oru::Test::Replies::Ok;
using Oru::Test::Replies::Refused;
using Oru::Test::Replies::Reply;

class CardArchitecture : public Oru::Core::Architecture::Architecture<CardArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<CardModel>());
        RegisterSystem(std::make_shared<CardSystem>());
    }
};

using CardSent = Sent;

// Sends nothing: the endpoint and its callback go to Keep, so a reply arrives only when a test
// gives one through Answer.
class RecordingCardApi final : public RecordingApi<CardApi> {
public:
    using RecordingApi::RecordingApi;

protected:
    void SendHeadOnly(const Oru::Endpoints::Endpoint& endpoint, Oru::App::ReplyCallback cb) override {
        Keep(endpoint, std::move(cb));
    }
};

// Monday 2023-11-13 12:00 UTC; the tests run in UTC.
inline constexpr std::int64_t kNoon = 1'699'876'800;
// Spans in whole seconds, the unit of kNoon; Now turns them into milliseconds for the device
// clock.
inline constexpr std::int64_t kMinute = 60;
inline constexpr std::int64_t kHour = 3'600;
inline constexpr std::int64_t kDay = 86'400;
// Tuesday 00:00, the midnight after kNoon.
inline constexpr std::int64_t kMidnight = kNoon + 12 * kHour;

// The card model and system over a recorded endpoint and four card rows
// whose packages the test's payment hook records.
class CardTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadTables();
        Now(kNoon);
        CardArchitecture::Interface();
        CardArchitecture::MakeSureArchitecture();
        auto& arch = CardArchitecture::Interface();
        model = arch.GetModel<CardModel>();
        system = arch.GetSystem<CardSystem>();
        // The API gets a pointer to the fixture's own list, which is how a request made deep in
        // the system shows up in sent.
        system->SetApi(std::make_unique<RecordingCardApi>(&sent));
        // Replaces the real payment: buying the month card leaves "pay pack.month" in log and
        // charges nothing.
        system->PayBuyProduct = [this](const std::string& id) { log.push_back("pay " + id); };
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are unregistered before it goes away.
        for (auto& s : subs)
            if (s) s->Unregister();
        EngineTest::TearDown();
    }

    // Pins the device clock and the server time to the same instant, so it does not matter which
    // of the two the code under test reads.
    static void Now(std::int64_t unixSeconds) {
        Vell::DeviceClock::PinUnixMilliseconds(unixSeconds * 1000);
        Oru::Core::Utils::TimeUtil::SetServerTime(static_cast<double>(unixSeconds));
    }
    // Logs the name each time E is raised and ignores what the event carries. The handle is kept
    // in subs, from which TearDown unregisters it.
    template <class E>
    void Watch(std::string name) {
        subs.push_back(
            CardArchitecture::Interface().RegisterEvent<E>([this, name](const E&) { log.push_back(name); }));
    }
    // Answers the oldest request first. The request leaves sent before its callback runs, so the
    // callback may send another one without disturbing the entry in use.
    void Answer(const Reply& reply) {
        ASSERT_FALSE(sent.empty());
        CardSent s = std::move(sent.front());
        sent.erase(sent.begin());
        s.callback(reply);
    }
    // Counts only the requests still waiting, since Answer removes the ones it replies to.
    std::size_t Count(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& s : sent) n += s.path == path ? 1 : 0;
        return n;
    }

    static void LoadTables() {
        std::vector<cfg::CardCfg> cards(4);
        const char* packages[] = {"pack.month", "pack.permanent", "pack.freead", "pack.book"};
        for (int i = 0; i < 4; ++i) {
            // Ids run on from MonthCardId in the order of packages, so i = 2 is the free-ad card.
            // Only the month card, i = 0, gets a duration: 30.
            cards[i].Id = CardSystem::MonthCardId + i;
            cards[i].PackageId = packages[i];
            cards[i].Name = i == 2 ? "免广告卡" : "卡";
            cards[i].Duration = i == 0 ? 30 : 0;
        }
        // The rows are written out as a table block and read back through the loader, the path
        // that real tables take.
        std::map<std::string, cfg::Bytes> blocks = {{cfg::Shop::Card::kBlockName, cfg::WriteTable(cards)}};
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    CardModel* model = nullptr;
    CardSystem* system = nullptr;
    std::vector<CardSent> sent;
    std::vector<std::string> log;
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs;
};

}  // namespace App::Runtime::Commerce::Test
