/*
 * Runs calls of four request-sending classes and compares, as text, where each request would go. A
 * subclass overrides Send, so a call builds its message as usual but ends in a recorded line
 * instead of on the wire. The single test holds a table of calls with their expected lines, clears
 * the recorders before each row, runs the call and compares the lines of all four recorders
 * together. No server, login or reply is involved.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"
#include "App/Protobuf/Envelope.h"
#include "App/Runtime/BattleModes/CombatApi.h"
#include "App/Runtime/Dungeons/ArtifactDungeonApi.h"
#include "App/Runtime/Dungeons/GodWarDungeonApi.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonApi.h"

namespace App::Runtime::Dungeons::Test {
namespace {

// Where the transport would take it: the request as the envelope carries it,
// "path field(number) fields", with the endpoint's own field name checked
// against the field the transport actually fills.
template <class TApi>
class Captured final : public TApi {
public:
    // Takes the place of the base class's Send, so the path, field name and message are those the
    // API method chose. The callback is left unnamed and dropped, so no reply handling runs.
    void Send(const Oru::Endpoints::Endpoint& endpoint, const google::protobuf::Message& msg,
              Oru::App::ReplyCallback) override {
        ::Client::ClientMessage envelope;
        // A message type that has no place in the envelope becomes a line too. The row then fails
        // with a readable text that names the path.
        if (!Protocol::Pack(envelope, msg)) {
            lines.push_back(fmt::format("{} has no envelope field", endpoint.path));
            return;
        }
        // ListFields returns just the fields that are set, and a submessage counts as set even
        // when it has no content. Requests without arguments therefore still give a size of 1.
        std::vector<const google::protobuf::FieldDescriptor*> set;
        envelope.GetReflection()->ListFields(envelope, &set);
        if (set.size() != 1) {
            lines.push_back(fmt::format("{} fills {} envelope fields", endpoint.path, set.size()));
            return;
        }
        // Empty when both names agree, so the expected lines carry no trace of this check; a
        // mismatch adds a suffix and fails the row. The path can't stand in for the field name:
        // GodWarDungeonChallengeResult travels in GodWarDungeonBattleResultRequest.
        const std::string named =
            set[0]->name() == endpoint.field ? "" : " (endpoint names " + std::string(endpoint.field) + ")";
        // ShortDebugString puts the set fields on one line and yields nothing for an empty
        // message. The space before it stays, which is why expected lines for requests without
        // arguments end in a blank. Arguments of 0, such as "Slot: 0", are printed because the
        // field was explicitly set.
        lines.push_back(fmt::format("{} {}({}){} {}", endpoint.path, set[0]->name(), set[0]->number(), named,
                                    msg.ShortDebugString()));
    }
    // Gains one entry for each Send, failed packing included. Public so that the test can read and
    // clear it.
    std::vector<std::string> lines;
};

// One call with the line it must produce. The lambdas capture the test's local recorders and lists
// by reference, so a row must not outlive the test body.
struct Row {
    std::function<void()> send;
    std::string expected;
};

TEST(DungeonRequestTest, EachRequestGoesToItsPathInItsEnvelopeFieldWithTheArgumentsItWasGiven) {
    Captured<ArtifactDungeonApi> artifact;
    Captured<GodWarDungeonApi> godWar;
    Captured<LavaSecretDungeonApi> lava;
    Captured<BattleModes::CombatApi> combat;
    // Two ids show that a list arrives complete and in order, as in "Cheats: 1001 Cheats: 1002".
    // The empty list shows what is left without entries: the nested skillPrepare keeps its
    // dungeonLevelid, while ChangeGodWarDungeonSkills prints no fields.
    const std::vector<std::int32_t> ids{1001, 1002};
    const std::vector<std::int32_t> none;
    const std::string a = "api/v1/ArtifactDungeon/";
    const std::string g = "api/v1/GodWarDungeon/";
    const std::string l = "api/v1/LavaSecretDungeon/";
    const std::string c = "api/v1/ComBat/";
    const std::vector<Row> rows = {
        // The battle service.
        {[&] { combat.ArtifactDungeonChallenge(7, {}); },
         c + "ArtifactDungeonChallenge ArtifactDungeonChallengeRequest(143) ArtifactDungeonLevelId: 7"},
        {[&] { combat.ArtifactDungeonChallengeResult(7, true, {}); },
         c + "ArtifactDungeonChallengeResult ArtifactDungeonChallengeResultRequest(144) "
             "ArtifactDungeonLevelId: 7 IsSuccess: true"},
        {[&] { combat.GodWarDungeonChallengeResult(12, {}); },
         c + "GodWarDungeonChallengeResult GodWarDungeonBattleResultRequest(186) DungeonId: 12"},
        {[&] { combat.LavaSecretDungeonChallengeResult(12, {}); },
         c + "LavaSecretDungeonChallengeResult LavaSecretDungeonChallengeRequest(196) DungeonId: 12"},
        // The artifact dungeon.
        {[&] { artifact.RefreshArtifactDungeonShop({}); },
         a + "RefreshArtifactDungeonShop RefreshArtifactDungeonShopRequest(148) "},
        {[&] { artifact.ExchnageArtifactDungeonShopItem(1, 0, {}); },
         a + "ExchnageArtifactDungeonShopItem ExchnageArtifactDungeonShopItemRequest(149) "
             "ArtifactDungeonid: 1 ShopItemid: 0"},
        {[&] { artifact.ReceiveArtifactDungeonTokenReward(3, 2, {}); },
         a + "ReceiveArtifactDungeonTokenReward ReceiveArtifactDungeonTokenRewardRequest(150) "
             "ArtifactDungeonTokenRewardID: 3 ArtifactDungeonTokenRewardIndex: 2"},
        {[&] { artifact.QuickReceiveArtifactDungeonTokenReward({}); },
         a + "QuickReceiveArtifactDungeonTokenReward QuickReceiveArtifactDungeonTokenRewardRequest(151) "},
        {[&] { artifact.RecordArtifactDungeonPrepareCheats(3001, ids, {}); },
         a + "RecordArtifactDungeonPrepareCheats RecordArtifactDungeonPrepareCheatsRequest(153) "
             "cheatsPrepare { dungeonLevelid: 3001 sprepareDatas: 1001 sprepareDatas: 1002 }"},
        {[&] { artifact.RecordArtifactDungeonPrepareSkill(3001, none, {}); },
         a + "RecordArtifactDungeonPrepareSkill RecordArtifactDungeonPrepareSkillRequest(154) "
             "skillPrepare { dungeonLevelid: 3001 }"},
        {[&] { artifact.UpdateArtifactDungeonTokenData({}); },
         a + "UpdateArtifactDungeonTokenData UpdateArtifactDungeonTokenDataRequest(155) "},
        {[&] { artifact.RefreshArtifactDungeonTime({}); },
         a + "RefreshArtifactDungeonTime RefreshArtifactDungeonTimeRequest(221) "},
        // The god-war tower.
        {[&] { godWar.ChangeGodWarDungeonCheats(ids, {}); },
         g + "ChangeGodWarDungeonCheats ChangeGodWarDungeonCheatsRequest(184) Cheats: 1001 Cheats: 1002"},
        {[&] { godWar.ChangeGodWarDungeonSkills(none, {}); },
         g + "ChangeGodWarDungeonSkills ChangeGodWarDungeonSkillsRequest(185) "},
        {[&] { godWar.FastChallengeGodWarDungeon({}); },
         g + "FastChallengeGodWarDungeon FastChallengeGodWarDungeonRequest(187) "},
        {[&] { godWar.GiveUpSelectEnhance({}); }, g + "GiveUpSelectEnhance GiveUpEnhanceRequest(188) "},
        {[&] { godWar.SelectEnhance(7, 5, 0, {}); },
         g + "SelectEnhance SelectEnhanceRequest(189) Id: 7 ReplaceEnhance: 5 Slot: 0"},
        {[&] { godWar.EnterNewDay({}); }, g + "EnterNewDay GodWarDungeonTimeChangeRequest(190) "},
        {[&] { godWar.Challenge({}); }, g + "Challenge ChallengeGodWarDungeonRequest(208) "},
        {[&] { godWar.ReceiveTokenReward(3, 1, {}); },
         g + "ReceiveGodwarDungeonGrowthFundReward ReceiveGodwarDungeonGrowthFundRewardRequest(234) "
             "tokenid: 3 index: 1"},
        {[&] { godWar.QuickReceiveGodwarDungeonGrowthFund({}); },
         g + "QuickReceiveGodwarDungeonGrowthFundReward "
             "QuickReceiveGodwarDungeonGrowthFundRewardRequest(235) "},
        // The lava dungeon.
        {[&] { lava.Challenge({}); }, l + "Challenge ChallengeLavaSecretDungeonRequest(209) "},
        {[&] {
             // The temporary list lasts until the end of the call expression, which is long enough
             // because the text is rendered inside the call.
             lava.ChangeCheats(std::vector<std::int32_t>{101, 205}, {});
         },
         l + "ChangeCheats ChangeLavaSecretDungeonCheatsRequest(197) Cheats: 101 Cheats: 205"},
        {[&] { lava.ChangeSkills(none, {}); }, l + "ChangeSkills ChangeLavaSecretDungeonSkillsRequest(198) "},
        {[&] { lava.ReceiveReward(4, {}); }, l + "ReceiveReward ReceiveLavaSecretRewardRequest(201) Id: 4"},
        {[&] { lava.ReceiveTokenReward(3, 0, {}); },
         l + "ReceiveLavaSecretDungeonGrowthFundReward ReceiveLavaSecretDungeonGrowthFundRewardRequest(236) "
             "tokenid: 3 index: 0"},
        {[&] { lava.QuickReceiveGrowthFund({}); },
         l + "QuickReceiveLavaSecretDungeonGrowthFundReward "
             "QuickReceiveLavaSecretDungeonGrowthFundRewardRequest(237) "},
    };
    // EXPECT_EQ does not stop the loop, so one failing row leaves the later rows to be checked.
    for (const Row& row : rows) {
        // The recorders are shared by all rows; without clearing, a row would also see the lines
        // of the rows before it.
        for (auto* lines : {&artifact.lines, &godWar.lines, &lava.lines, &combat.lines}) lines->clear();
        row.send();
        std::vector<std::string> all;
        // Gathers from all four recorders, not just the one the row calls, so a request sent
        // through another of them would show up as well.
        for (auto* lines : {&artifact.lines, &godWar.lines, &lava.lines, &combat.lines})
            all.insert(all.end(), lines->begin(), lines->end());
        // Comparing with a one-element list also fails a call that sends nothing or sends twice.
        EXPECT_EQ(all, std::vector<std::string>{row.expected});
    }
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
