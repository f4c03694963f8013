// Byte strings the game server and the client agree on. Each case builds a message from
// text, so a wrong field number, integer width, label or packing changes the bytes.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"

namespace {

namespace pb = google::protobuf;

// Ties message text to exact bytes through tables of Golden rows. NewMessage creates a message
// from its type name, TextFormat fills it from the row's text, and Hex and Bytes convert between
// raw bytes and the hex column. The first test goes both ways, encoding the text and decoding the
// hex. The second only decodes, since its inputs are legal forms that the encoder itself would not
// write. New rows need no further code as long as the type is in one of the linked schemas.
std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    // The loop variable is unsigned so that bytes from 80 up, common in varints, reach %02X as two
    // digits instead of a sign-extended int.
    for (unsigned char b : bytes) {
        // The first byte gets no leading space, so the result can be compared with a table entry
        // directly. The buffer of four holds a space, two digits and the terminator.
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", b);
        out += buf;
    }
    return out;
}

// Expects what Hex writes: two digits per byte with one separator between. "0A 00" is read at
// positions 0 and 3. std::stoi throws if a pair does not start with a hex digit, so such a typo in
// a table ends the test with an exception.
std::string Bytes(const std::string& hex) {
    std::string out;
    // Comparing i + 1 with the size lets an empty string, used for messages with nothing set, skip
    // the loop; size() - 1 would wrap around to a huge number.
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Looks the type up by its full name, package included, as in "Client.RenameRequest". An unknown
// name gives null, which callers have to check before use.
std::unique_ptr<pb::Message> NewMessage(const std::string& fullName) {
    // Touch both envelopes so their files are registered before the lookup.
    ::Client::ClientMessage::descriptor();
    ::Server::ServerMessage::descriptor();
    const pb::Descriptor* d = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
    if (!d) return nullptr;
    // The prototype is a shared default instance owned by the factory and must not be changed;
    // New() makes an empty message of the same type that the caller owns.
    return std::unique_ptr<pb::Message>(pb::MessageFactory::generated_factory()->GetPrototype(d)->New());
}

// One agreed encoding. text is the body in protobuf text format, without the type name, and an
// empty text sets no field. hex must use capitals and single spaces, because it is compared as a
// string with the output of Hex.
struct Golden {
    const char* type;
    const char* text;
    const char* hex;
};

// A varint carries 7 bits per byte, lowest first, with the top bit set on all but the last: 99999
// splits into 31, 13 and 6 and becomes 9F 8D 06. A negative int32 is widened to 64 bits, so -1
// takes ten bytes. Lists of numbers are packed: [101, 205] is tag 0A, length 3, then 65 and CD 01.
// Tags are number * 8 + wire type, so field 15 with a length is 122 or 7A, while field 16 is 130
// and needs two bytes, 82 01. Known fields are written in number order, whatever order the text
// uses.
const Golden kGoldens[] = {
    // Set zeros and falses are written: presence, not value, decides.
    {"Client.BattleInfoSyncRequest", "processState: 61 goldGain: 0 chapterType: 1 IsQuickBattle: false",
     "08 3D 10 00 18 01 20 00"},
    {"Client.PassChapterRequest", "Chapter: -1", "08 FF FF FF FF FF FF FF FF FF 01"},
    {"Client.SetDoubleSpeedBattleRequest", "IsDoubleSpeedBattle: false", "08 00"},
    {"Client.RecordPlayerHistoryHighPowerRequest", "HistoryHighPower: 99999", "08 9F 8D 06"},
    {"Client.ChapterSweepRequest", "", ""},
    {"Client.EliteChapterChallengeRequest", "elitechapterid: 5", "08 05"},
    {"Client.EliteChapterChallengeResultRequest",
     "elitechapterid: 12 isSuc: false processState: 95 GoldGain: 30", "08 0C 10 00 18 5F 20 1E"},
    {"Client.RecordArtifactDungeonPrepareCheatsRequest",
     "cheatsPrepare { dungeonLevelid: 3001 sprepareDatas: [1, 2] }", "0A 07 08 B9 17 12 02 01 02"},
    {"Client.RecordArtifactDungeonPrepareCheatsRequest", "cheatsPrepare { dungeonLevelid: 3001 }",
     "0A 03 08 B9 17"},
    {"Client.ArtifactDungeonChallengeResultRequest", "ArtifactDungeonLevelId: 7 IsSuccess: true",
     "08 07 10 01"},
    {"Client.SelectEnhanceRequest", "Id: 5 ReplaceEnhance: 0 Slot: 2", "08 05 10 00 18 02"},
    {"Client.SelectEnhanceRequest", "Id: 7 ReplaceEnhance: 5 Slot: 0", "08 07 10 05 18 00"},
    {"Client.ChangeGodWarDungeonCheatsRequest", "Cheats: [1001, 1002]", "0A 04 E9 07 EA 07"},
    {"Client.ChangeGodWarDungeonCheatsRequest", "", ""},
    {"Client.GodWarDungeonBattleResultRequest", "DungeonId: 12", "08 0C"},
    {"Client.ReceiveGodwarDungeonGrowthFundRewardRequest", "tokenid: 3 index: 1", "08 03 10 01"},
    {"Client.ChangeLavaSecretDungeonCheatsRequest", "Cheats: [101, 205]", "0A 03 65 CD 01"},
    {"Client.LavaSecretDungeonChallengeRequest", "DungeonId: 12", "08 0C"},
    {"Client.ReceiveLavaSecretDungeonGrowthFundRewardRequest", "tokenid: 3 index: 0", "08 03 10 00"},
    {"Client.GetLeaderboardRequest", "leaderboardType: 3 arenaid: 300 serverid: 7 Start: 1 End: 100",
     "08 03 10 AC 02 18 07 20 01 28 64"},
    {"Client.GetLeaderboardRequest", "leaderboardType: 3 serverid: 7 arenaids: [100, 200]",
     "08 03 18 07 32 03 64 C8 01"},
    {"Client.GetLeaderboardRequest", "leaderboardType: -1", "08 FF FF FF FF FF FF FF FF FF 01"},
    {"Client.RefreshAreneBattlePlayerDataRequest", "IsFreeOfCharge: false", "08 00"},
    {"Client.ArenaChallengeResultRequest",
     "IsVictory: true SelfArenaID: 10001 ChallengeArenaID: 20002 IsRevenge: false",
     "08 01 10 91 4E 18 A2 9C 01 20 00"},
    {"Client.ArenaChallengeRequest", "challengeArenaID: 20002 isRefreshChallengePlayerData: true",
     "08 A2 9C 01 10 01"},
    // The one field without presence: a zero is not written.
    {"Client.GetPlayerBattleDataRequest", "Uid: 42", "08 2A"},
    {"Client.GetPlayerBattleDataRequest", "Uid: 0", ""},
    {"Client.UpHeroStarRequest", "heroId: 200001", "08 C1 9A 0C"},
    {"Client.UpHeroStarRequest", "heroId: 0", "08 00"},
    {"Client.PetLevelUpRequest", "petCid: 3", "08 03"},
    {"Client.UnlockWingRequest", "unlockWingCid: 12", "08 0C"},
    {"Client.PutOnDecorationRequest", "id: 1 type: 1 heroId: 200001", "08 01 10 01 18 C1 9A 0C"},
    {"Client.RenameRequest", "Name: \"abc\"", "0A 03 61 62 63"},
    {"Client.NickNamePastDueRequest", "PastDueNickName: [3, 300]", "0A 03 03 AC 02"},
    {"Client.PunchHoleRequest", "IsAuto: true", "08 01"},
    {"Client.PunchHoleRequest", "IsAuto: false", "08 00"},
    {"Client.SetAutoPunchHoleOptionRequest", "AutoPunchType: 1 Option: -1",
     "08 01 10 FF FF FF FF FF FF FF FF FF 01"},
    {"Client.ReducePubicRegionUpLevelTimeRequest", "CostNum: 300", "08 AC 02"},
    {"Client.ReceiveVeinGrowthFundRewardRequest", "tokenid: 5 index: 0", "08 05 10 00"},
    {"Client.ShopSingleLotteryRequest", "CardPoolType: 0", "08 00"},
    {"Client.ShopSingleLotteryRequest", "CardPoolType: 1", "08 01"},
    {"Client.RefreshXingShangResRequest", "IsManualRefresh: true", "08 01"},
    {"Client.ShopWatchAdRequest", "WatchAdType: ShopWatchAdType_Energy", "08 00"},
    {"Client.GetActivityDataRequest", "ActivityType: 3 ActivityId: 7", "08 03 10 07"},
    {"Client.ReceiveTaskRewardRequest", "Id: 0", "08 00"},
    {"Client.GMAddItemRequest", "itemID: 100001 itemCount: 1 isShow: false", "08 A1 8D 06 10 01 18 00"},
    {"Client.GMAddItemRequest", "itemCount: 1000000000000", "10 80 A0 94 A5 8D 1D"},
    {"Client.GMOrderRequest", "Key: \"\"", "0A 00"},
    {"Client.WishBoxMultipleLotteryRequest", "LotteryType: 1", "08 01"},
    {"Client.SignLuckyDrawCardRequset", "isSingleDraw: false", "08 00"},
    // An empty request is still a present envelope field of length 0; its tag is the
    // envelope field number, which follows no other order.
    {"Client.ClientMessage", "getHeroDataListRequest {}", "1A 00"},
    {"Client.ClientMessage", "EquipWashRequest {}", "7A 00"},
    {"Client.ClientMessage", "EquipLockRequest {}", "82 01 00"},
    {"Client.ClientMessage", "EquipResonanceLevelUpRequest {}", "9A 02 00"},
    {"Client.ClientMessage", "playerInfoDataRequest {}", "FA 01 00"},
    {"Client.ClientMessage", "TaskTimeChangeRequest {}", "92 02 00"},
    {"Client.ClientMessage", "OneKeyReceiveTaskRewardRequest {}", "AA 02 00"},
    {"Client.ClientMessage", "GetShopDataRequest {}", "E2 02 00"},
    {"Client.ClientMessage", "ShopWatchAdRequest {}", "8A 03 00"},
    {"Client.ClientMessage", "ShopEnterNewDayRequest {}", "AA 03 00"},
    {"Client.ClientMessage", "privilegBuyGirtRequest {}", "C2 03 00"},
    {"Client.ClientMessage", "GetCardDataRequest {}", "9A 04 00"},
    {"Client.ClientMessage", "updatePlayerInfoDataRequest {}", "D2 05 00"},
    {"Client.ClientMessage", "WatchAdRequest {}", "CA 07 00"},
    {"Client.ClientMessage", "BuyEnergyRequest {}", "E2 09 00"},
    {"Client.ClientMessage", "GodWarDungeonTimeChangeRequest {}", "F2 0B 00"},
    {"Client.ClientMessage", "arenaExchangeChallengeTokenRequest {}", "FA 0C 00"},
    {"Client.ClientMessage", "ChallengeGodWarDungeonRequest {}", "82 0D 00"},
    {"Client.ClientMessage", "ArenaUpdateDayRewardRequest {}", "D2 0D 00"},
    {"Client.ClientMessage", "SetScoreIosScoreRewardRequest {}", "AA 0F 00"},
    {"Client.ClientMessage", "GMAddItemRequest {}", "B2 3E 00"},
    {"Client.ClientMessage", "GMOrderRequest {}", "BA 3E 00"},
    {"Client.ClientMessage", "protoHead {}", "CA 82 AB 22 00"},
    {"Client.ClientMessage", "getADInfoReq {}", "DA F0 B0 22 00"},
    // The head follows every game request on the wire.
    {"Client.ClientMessage", "protoHead { userId: 5 } getHeroDataListRequest {}",
     "1A 00 CA 82 AB 22 02 30 05"},

    {"Server.UpHeroLevelResponse", "isHasUpSkill: true skillUpData { curId: 5 }", "10 01 1A 02 10 05"},
    {"Server.EquipQuickLevelStarResponse", "costEquipuids: [5, 300, 7]", "12 04 05 AC 02 07"},
    {"Server.ChargeGiftData", "IsComplete: false", "30 00"},
    {"Server.ReceiveSevenDayLoginRewardResponse", "TodayIsReceived: false", "10 00"},
    {"Server.PlayerInfoDataResponse", "accumulatedCount: 1", "A0 01 01"},
    {"Server.UpdatePlayerInfoDataResponse", "accumulatedCount: 1", "30 01"},
    {"Server.ServerMessage", "getHeroDataListResponse {}", "22 00"},
    {"Server.ServerMessage", "EquipWashResponse {}", "82 01 00"},
    {"Server.ServerMessage", "CommonReward {}", "E2 01 00"},
    {"Server.ServerMessage", "GMOrderResponse {}", "BA 3E 00"},
    {"Server.ServerMessage", "result {}", "CA 82 AB 22 00"},
    {"Server.ServerMessage", "result { errCode: 0 }", "CA 82 AB 22 02 08 00"},
    {"Server.ServerMessage", "getADInfoReply {}", "D2 ED B1 22 00"},
    // The result is published after every game reply and before the later framework replies.
    {"Server.ServerMessage", "getUserInfoReply {} result {} getHeroDataListResponse {}",
     "22 00 CA 82 AB 22 00 8A AF B1 22 00"},
};

// Covers both directions for each row. A failed ASSERT ends the whole test and hides later rows,
// while a failed EXPECT lets the loop go on.
TEST(SchemaWire, MessagesEncodeToTheAgreedBytesAndDecodeBack) {
    for (const Golden& g : kGoldens) {
        SCOPED_TRACE(std::string(g.type) + " { " + g.text + " }");
        std::unique_ptr<pb::Message> msg = NewMessage(g.type);
        ASSERT_NE(msg, nullptr);
        // Text parsing finds fields by name, so a renamed or missing field fails here before its
        // bytes are compared.
        ASSERT_TRUE(pb::TextFormat::ParseFromString(g.text, msg.get()));
        const std::string bytes = msg->SerializeAsString();
        EXPECT_EQ(Hex(bytes), g.hex);
        // The size is computed separately from the writing and has to agree with it, as length
        // prefixes of nested records rely on such sizes.
        EXPECT_EQ(msg->ByteSizeLong(), bytes.size());
        // Makes an empty message of the same type without a second lookup by name.
        std::unique_ptr<pb::Message> back(msg->New());
        // Decodes the table's bytes rather than those just produced, so this direction is still
        // tested against the agreed form when the encoding check above has failed.
        ASSERT_TRUE(back->ParseFromString(Bytes(g.hex)));
        EXPECT_TRUE(pb::util::MessageDifferencer::Equals(*back, *msg)) << back->ShortDebugString();
    }
}

// Decoding goes by number and wire type alone: repeated occurrences merge, and packed and
// unpacked lists read the same.
TEST(SchemaWire, DecodingMergesOccurrencesAndAcceptsBothListForms) {
    // Here hex is the input and text the expected result. In the first row field 6 (tag 32) occurs
    // twice with heroId 5 and then 7, and the later value wins; in the second the repeat is empty,
    // so 5 stays. In the third, field 19 (tag 9A 01) comes twice with one uid each, and the lists
    // join to [1, 2]. The next three repeat the tag for each element, 08 65 08 CD 01 giving [101,
    // 205] just as the packed form does. The last has its envelope fields out of number order.
    const Golden cases[] = {
        {"Client.ClientMessage", "changeGoIntoBattleRequest { heroId: 7 }", "32 02 08 05 32 02 08 07"},
        {"Client.ClientMessage", "changeGoIntoBattleRequest { heroId: 5 }", "32 02 08 05 32 00"},
        {"Client.ClientMessage", "EquipDecomposeRequest { uids: [1, 2] }", "9A 01 02 08 01 9A 01 02 08 02"},
        {"Client.ChangeLavaSecretDungeonCheatsRequest", "Cheats: [101, 205]", "08 65 08 CD 01"},
        {"Client.NickNamePastDueRequest", "PastDueNickName: [3, 300]", "08 03 08 AC 02"},
        {"Server.EquipQuickLevelStarResponse", "costEquipuids: [5, 300, 7]", "10 05 10 AC 02 10 07"},
        {"Server.ServerMessage", "getHeroDataListResponse {} result {}", "CA 82 AB 22 00 22 00"},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.hex);
        std::unique_ptr<pb::Message> decoded = NewMessage(c.type);
        std::unique_ptr<pb::Message> expected = NewMessage(c.type);
        // One check is enough for both messages, as they come from the same type name.
        ASSERT_NE(decoded, nullptr);
        ASSERT_TRUE(pb::TextFormat::ParseFromString(c.text, expected.get()));
        ASSERT_TRUE(decoded->ParseFromString(Bytes(c.hex)));
        // Compares messages and not bytes: encoding the result again would merge the repeated
        // records, pack the lists and sort the fields, and so differ from the input. The order of
        // list elements still counts in this comparison.
        EXPECT_TRUE(pb::util::MessageDifferencer::Equals(*decoded, *expected)) << decoded->ShortDebugString();
    }
}

}  // namespace
