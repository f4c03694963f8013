/*
 * Checks the requests that the equipment calls build, with no server involved. RecordingEquipApi
 * writes each request and its path into a vector owned by the test. The table pairs a call with
 * its endpoint and the expected protobuf text, and the ClientMessage descriptor shows whether the
 * endpoint's envelope field really carries that message type. The second test covers input that
 * must be held back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "tests/Runtime/Equipment/EquipFixture.h"

namespace App::Runtime::Equipment::Test {
namespace {

namespace E = Oru::Endpoints;

TEST(EquipApiTest, EachActionSendsItsRequestInItsEnvelopeFieldOnItsPath) {
    std::vector<RecordingEquipApi::Sent> sent;
    RecordingEquipApi api(&sent);
    const std::pair<std::int32_t, std::int32_t> generate[] = {{1101, 2}, {1201, 1}};
    // The second uid does not fit in 32 bits: cut to that width, 5,000,000,000 would become
    // 705,032,704.
    const std::int64_t uids[] = {-1, 5'000'000'000};
    // Parts travel zero-based: PartOne is 0, PartThree 2 and PartSix 5. An empty decomposition is
    // still sent, unlike an empty generation.
    const struct {
        E::Endpoint endpoint;
        std::function<void()> call;
        // The text is generated from the message definition, so field names must keep its exact
        // spelling. Fields set to 0 or false are printed as well, which tells them from fields
        // that were not set.
        std::string fields;  // the request as text
    } cases[] = {
        {E::kEquipAllData, [&] { api.GetAllEquipItemData(nullptr); }, ""},
        {E::kEquipGenerate, [&] { api.EquipGenerate(generate, nullptr); },
         "EquipGenerateDatas { EquipCid: 1101 count: 2 } EquipGenerateDatas { EquipCid: 1201 count: 1 }"},
        {E::kEquipLevelUp, [&] { api.EquipLevelUp(-1, nullptr); }, "uid: -1"},
        {E::kEquipQuickLevelUp, [&] { api.EquipQuickLevelUp(5'000'000'000, nullptr); }, "uid: 5000000000"},
        {E::kEquipWear, [&] { api.EquipWear(7, EquipPartType::PartOne, 0, nullptr); },
         "uid: 7 waerPart: 0 suitIndex: 0"},
        {E::kEquipUnload, [&] { api.EquipUnload(7, EquipPartType::PartSix, 2, nullptr); },
         "uid: 7 unloadPart: 5 suitIndex: 2"},
        {E::kEquipLevelStar, [&] { api.EquipLevelStar(EquipPartType::PartThree, 100040, nullptr); },
         "partType: 2 costItemId: 100040"},
        {E::kEquipQuickLevelStar, [&] { api.EquipQuickLevelStar(3, nullptr); }, "qualityLevel: 3"},
        {E::kEquipWash, [&] { api.EquipWash(8, nullptr); }, "uid: 8"},
        {E::kEquipLock, [&] { api.EquipLock(8, false, nullptr); }, "uid: 8 isLock: false"},
        {E::kEquipRefining, [&] { api.EquipRefining(8, nullptr); }, "uid: 8"},
        {E::kEquipDecompose, [&] { api.EquipDecompose(uids, nullptr); }, "uids: -1 uids: 5000000000"},
        {E::kEquipDecompose, [&] { api.EquipDecompose({}, nullptr); }, ""},
        {E::kEquipSetSuitIndex, [&] { api.EquipSetSuitIndex(1, nullptr); }, "suitIndex: 1"},
        {E::kEquipResonanceLevelUp, [&] { api.EquipResonanceLevelUp(nullptr); }, ""},
        {E::kSetEquipSecondaryAttrLock, [&] { api.SetEquipSecondaryAttrLock(-5, 2, nullptr); },
         "equipUid: -5 index: 2"},
        {E::kQuickWearEquip, [&] { api.QuickWearEquip(nullptr); }, ""},
        {E::kEquipEnhance, [&] { api.EquipEnhance(5'000'000'000, nullptr); }, "equipuId: 5000000000"},
        {E::kWearEquipJewel, [&] { api.WearEquipJewel(1, 900, 10, nullptr); },
         "wearIndex: 1 jewelUid: 900 equipuid: 10"},
        {E::kUnWearEquipJewel, [&] { api.UnWearEquipJewel(900, nullptr); }, "jewelUid: 900"},
        {E::kSynthesisJewel, [&] { api.SynthesisJewel(1, nullptr); }, "jewelAttrType: 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint.path);
        // Leaves the current case's request at index 0.
        sent.clear();
        c.call();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].path, c.endpoint.path);
        const auto* field = ::Client::ClientMessage::descriptor()->FindFieldByName(c.endpoint.field);
        ASSERT_NE(field, nullptr) << c.endpoint.field;
        // Descriptors are unique per message type in the generated pool, so comparing pointers
        // compares types.
        EXPECT_EQ(field->message_type(), sent[0].request->GetDescriptor());
        std::string text = sent[0].request->ShortDebugString();
        EXPECT_EQ(text, c.fields);
    }
}

TEST(EquipApiTest, NothingIsSentForAnEmptyGenerationOrALineLockUidBeyondItsField) {
    std::vector<RecordingEquipApi::Sent> sent;
    RecordingEquipApi api(&sent);
    api.EquipGenerate({}, nullptr);
    // The uid field is a signed 32-bit number. 2^31 = 2,147,483,648 is one above its range and
    // -2^31 - 1 one below, so both are refused with false; 2^31 - 1 is the largest accepted.
    EXPECT_FALSE(api.SetEquipSecondaryAttrLock(std::int64_t{1} << 31, 0, nullptr));
    EXPECT_FALSE(api.SetEquipSecondaryAttrLock(-(std::int64_t{1} << 31) - 1, 0, nullptr));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(api.SetEquipSecondaryAttrLock((std::int64_t{1} << 31) - 1, 0, nullptr));
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
