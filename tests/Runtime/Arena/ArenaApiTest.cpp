/*
 * Checks the requests of the arena, leader board and combat APIs without a network. A recording
 * subclass overrides Send, so calling an API method leaves the path, a copy of the message and the
 * presence of a callback in a list. Each table row pairs an endpoint with a call and the expected
 * message text, and reflection on ClientMessage then confirms that the endpoint's envelope field
 * exists and has the type of the message sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"
#include "App/Runtime/Arena/ArenaApi.h"
#include "App/Runtime/Arena/LeaderBoardApi.h"
#include "App/Runtime/BattleModes/CombatApi.h"

namespace App::Runtime::Arena::Test {
namespace {

namespace E = Oru::Endpoints;

// Works for any API class whose Send is virtual with this signature, which lets one recorder serve
// all three APIs. It neither forwards the request nor calls the callback, so no reply ever
// arrives.
template <class Api>
class Recording final : public Api {
public:
    struct Sent {
        std::string path;
        std::unique_ptr<google::protobuf::Message> request;
        bool hasCallback = false;
    };
    std::vector<Sent> sent;

protected:
    void Send(const E::Endpoint& endpoint, const google::protobuf::Message& request,
              Oru::App::ReplyCallback cb) override {
        // The request comes in as a reference to the base class, so New makes an empty message of
        // the same concrete type and CopyFrom fills it. The copy outlives the call and keeps the
        // descriptor the tests compare.
        std::unique_ptr<google::protobuf::Message> copy(request.New());
        copy->CopyFrom(request);
        sent.push_back({endpoint.path, std::move(copy), static_cast<bool>(cb)});
    }
};

using RecordingArenaApi = Recording<ArenaApi>;

TEST(ArenaApiTest, EachRequestGoesInItsEnvelopeFieldOnItsPath) {
    RecordingArenaApi api;
    // The first id does not fit in 32 bits, so a narrowing on the way into the message would show
    // in the text.
    const std::int64_t ids[] = {5'000'000'000, 7};
    // Repeated and unsorted, to show that the picks are sent as given, neither sorted nor freed of
    // duplicates.
    const std::int32_t picks[] = {3, 1, 3};
    auto cb = [](const Oru::App::ReplyPtr&) {};
    const struct {
        E::Endpoint endpoint;
        std::function<void()> call;
        // An empty string means that no field is set. Values such as "index: 0" and
        // "IsFreeOfCharge: false" are expected in the text, so these fields must be set explicitly
        // even when they hold zero or false.
        std::string fields;  // the request as text
    } cases[] = {
        {E::kGetAreanPlayerBattleData, [&] { api.GetAreanPlayerBattleData(ids, cb); },
         "arenaids: 5000000000 arenaids: 7"},
        {E::kGetPlayerBattleData, [&] { api.GetPlayerBattleData(42, cb); }, "Uid: 42"},
        {E::kRecordArenaPrepareCheats, [&] { api.RecordArenaPrepareCheats(picks, cb); },
         "cheatsPrepare: 3 cheatsPrepare: 1 cheatsPrepare: 3"},
        {E::kRecordArenaPreparSkill, [&] { api.RecordArenaPreparSkill(picks, cb); },
         "skillPrepare: 3 skillPrepare: 1 skillPrepare: 3"},
        {E::kInitBattlePlayerData, [&] { api.InitBattlePlayerData(cb); }, ""},
        {E::kRefreshBattlePlayerData, [&] { api.RefreshBattlePlayerData(false, cb); },
         "IsFreeOfCharge: false"},
        {E::kArenaReceivedDayOrWeeklyReward, [&] { api.ArenaReceivedDayOrWeeklyReward(2, cb); },
         "RewardType: 2"},
        {E::kArenaExchangeChallengeToken, [&] { api.ArenaExchangeChallengeToken(cb); }, ""},
        {E::kGetBattleHistory, [&] { api.GetBattleHistory(cb); }, ""},
        {E::kArenaUpdateNewDayData, [&] { api.UpdateNewDayData(cb); }, ""},
        {E::kArenaUpdateDayReward, [&] { api.UpdateDayReward(cb); }, ""},
        {E::kArenaUpdateWeekReward, [&] { api.UpdateWeekReward(cb); }, ""},
        {E::kArenaUpdateWeekReset, [&] { api.UpdateWeekReset(cb); }, ""},
        {E::kTestPower, [&] { api.TestPower(cb); }, ""},
        {E::kRecordPlayerHistoryHighPower, [&] { api.RecordPlayerHistoryHighPower(0); },
         "HistoryHighPower: 0"},
        {E::kReceiveArenaTokenReward, [&] { api.ReceiveArenaTokenReward(3, 0, cb); }, "tokenid: 3 index: 0"},
        {E::kQuickReceiveArenaTokenReward, [&] { api.QuickReceiveArenaTokenReward(cb); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint.path);
        api.sent.clear();
        c.call();
        // Fatal, because the lines below read sent[0]; the list was cleared, so that entry belongs
        // to this call.
        ASSERT_EQ(api.sent.size(), 1u);
        EXPECT_EQ(api.sent[0].path, c.endpoint.path);
        const auto* field = ::Client::ClientMessage::descriptor()->FindFieldByName(c.endpoint.field);
        ASSERT_NE(field, nullptr) << c.endpoint.field;
        // Compares descriptors by address, which works because generated messages have one
        // descriptor per type. It catches an endpoint whose envelope field is meant for another
        // message.
        EXPECT_EQ(field->message_type(), api.sent[0].request->GetDescriptor());
        EXPECT_EQ(api.sent[0].request->ShortDebugString(), c.fields);
        // The power record alone is sent without a callback.
        EXPECT_EQ(api.sent[0].hasCallback,
                  c.endpoint.path != std::string(E::kRecordPlayerHistoryHighPower.path));
    }
    // This endpoint has no call in the table, so only its envelope field, message type and path
    // are checked.
    const auto* field = ::Client::ClientMessage::descriptor()->FindFieldByName(E::kActiveArenaToken.field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->message_type(), ::Client::ActiveArenaTokenRequest::descriptor());
    EXPECT_STREQ(E::kActiveArenaToken.path, "api/v1/Arena/ActiveArenaToken");
}

TEST(ArenaApiTest, EachRankingFormSetsOnlyItsFields) {
    Recording<LeaderBoardApi> api;
    const std::int64_t ids[] = {4, 5'000'000'000};
    const struct {
        E::Endpoint endpoint;
        std::function<void()> call;
        // The text follows the field numbers and not the argument order: in the range call the
        // second argument, 0, becomes serverid and the third, 77, becomes arenaid, which is
        // printed first. The form with ids has no arenaid, Start or End.
        std::string fields;
    } cases[] = {
        {E::kGetLeaderBoardByRange, [&] { api.GetLeaderBoardByRange(3, 0, 77, 1, 3, nullptr); },
         "leaderboardType: 3 arenaid: 77 serverid: 0 Start: 1 End: 3"},
        {E::kGetLeaderBoardByIDs, [&] { api.GetLeaderBoardByIDs(3, 5, ids, nullptr); },
         "leaderboardType: 3 serverid: 5 arenaids: 4 arenaids: 5000000000"},
        {E::kGetLeaderBoard, [&] { api.GetLeaderBoard(6, 2, 9001, nullptr); },
         "leaderboardType: 6 arenaid: 9001 serverid: 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint.path);
        api.sent.clear();
        c.call();
        ASSERT_EQ(api.sent.size(), 1u);
        EXPECT_EQ(api.sent[0].path, c.endpoint.path);
        const auto* field = ::Client::ClientMessage::descriptor()->FindFieldByName(c.endpoint.field);
        ASSERT_NE(field, nullptr) << c.endpoint.field;
        EXPECT_EQ(field->message_type(), api.sent[0].request->GetDescriptor());
        EXPECT_EQ(api.sent[0].request->ShortDebugString(), c.fields);
    }
}

// The envelope field numbers the server routes by, and the battle service's two arena requests.
TEST(ArenaApiTest, EveryArenaRequestTravelsInItsNumberedEnvelopeField) {
    // Protobuf identifies a field by its number in the binary form, so a renumbered field breaks
    // the exchange even when its name stays. The three ranking forms share number 183.
    const struct {
        E::Endpoint endpoint;
        int number;
    } numbers[] = {
        {E::kGetLeaderBoardByRange, 183},
        {E::kGetLeaderBoardByIDs, 183},
        {E::kGetLeaderBoard, 183},
        {E::kGetAreanPlayerBattleData, 193},
        {E::kGetPlayerBattleData, 213},
        {E::kRecordArenaPrepareCheats, 194},
        {E::kRecordArenaPreparSkill, 195},
        {E::kRefreshBattlePlayerData, 199},
        {E::kInitBattlePlayerData, 200},
        {E::kArenaChallengeResult, 204},
        {E::kGetBattleHistory, 205},
        {E::kArenaReceivedDayOrWeeklyReward, 206},
        {E::kArenaExchangeChallengeToken, 207},
        {E::kArenaChallenge, 229},
        {E::kArenaUpdateDayReward, 218},
        {E::kArenaUpdateWeekReward, 219},
        {E::kArenaUpdateWeekReset, 220},
        {E::kActiveArenaToken, 231},
        {E::kReceiveArenaTokenReward, 232},
        {E::kQuickReceiveArenaTokenReward, 233},
    };
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.endpoint.path);
        const auto* field = ::Client::ClientMessage::descriptor()->FindFieldByName(n.endpoint.field);
        ASSERT_NE(field, nullptr) << n.endpoint.field;
        EXPECT_EQ(field->number(), n.number);
    }
    // The same mapping taken the other way, from the number to the field, with the name it carries
    // in JSON.
    EXPECT_EQ(::Client::ClientMessage::descriptor()->FindFieldByNumber(207)->json_name(),
              "arenaExchangeChallengeTokenRequest");

    Recording<BattleModes::CombatApi> combat;
    const struct {
        E::Endpoint endpoint;
        std::function<void()> call;
        std::string fields;
    } cases[] = {
        {E::kArenaChallenge, [&] { combat.ArenaChallenge(20002, true, nullptr); },
         "challengeArenaID: 20002 isRefreshChallengePlayerData: true"},
        {E::kArenaChallengeResult, [&] { combat.ArenaChallengeResult(true, 10001, 20002, false, nullptr); },
         "IsVictory: true SelfArenaID: 10001 ChallengeArenaID: 20002 IsRevenge: false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint.path);
        combat.sent.clear();
        c.call();
        ASSERT_EQ(combat.sent.size(), 1u);
        EXPECT_EQ(combat.sent[0].path, c.endpoint.path);
        // The field is used without a null check, since the number table above has already
        // asserted that both names exist.
        EXPECT_EQ(::Client::ClientMessage::descriptor()->FindFieldByName(c.endpoint.field)->message_type(),
                  combat.sent[0].request->GetDescriptor());
        EXPECT_EQ(combat.sent[0].request->ShortDebugString(), c.fields);
    }
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
