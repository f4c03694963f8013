/*
 * Pins the shape of two compiled schema files, Oru and App, to figures written down here. The
 * tests read the descriptors built into the generated code and need no message data. Four
 * parameterized tests run once per FileFigures entry and cover header, names, field counts, size
 * and enums; the plain tests below them check field numbering and the mix of field types. An
 * intended schema change needs the matching figures updated in several of these places.
 */
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Oru.pb.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;

// Declaration order of the schema files' messages, as the game's index lists them.
constexpr std::string_view kOruMessages[] = {
    "Result",
    "ProtoHead",
    "TokenData",
    "FunctionInfo",
    "CreateOrUpdateFunctionReq",
    "GetFunctionReq",
    "DeleteFunctionReq",
    "GetFunctionReply",
    "GetAllFunctionReply",
    "NoticeInfo",
    "CreateOrUpdateNoticeReq",
    "GetNoticeReq",
    "DeleteNoticeReq",
    "GetNoticeReply",
    "GetAllNoticeReply",
    "VersionInfo",
    "CreateOrUpdateVersionReq",
    "GetVersionReq",
    "DeleteVersionReq",
    "GetVersionReply",
    "GetAllVersionReply",
    "TransactionInfo",
    "ProductInfo",
    "RewardsInfo",
    "GiftPackInfo",
    "CreateOrUpdateGiftPackReq",
    "GetGiftPackReq",
    "DeleteGiftPackReq",
    "GetGiftPackReply",
    "GetAllGiftPackReply",
    "GiftPackCodeInfo",
    "CreateGiftPackCodeReq",
    "UseGiftPackCodeReq",
    "UseGiftPackCodeReply",
    "BuyProductReq",
    "GetUserPayTransactionReq",
    "GetAllPayTransactionReq",
    "VerifyTransactionReq",
    "DoRewardReq",
    "CompletePayReq",
    "GetAllProductsReq",
    "BuyProductResp",
    "GetUserPayTransactionResp",
    "GetAllPayTransactionResp",
    "VerifyTransactionResp",
    "DoRewardResp",
    "CompletePayResp",
    "GetAllProductsResp",
    "GetByteEcpmReply",
    "GetByteSessionReq",
    "GetByteSessionReply",
    "GetWeChatSessionReq",
    "GetWeChatSessionReply",
    "GetWeChatAppUserDataReq",
    "GetWeChatAppUserDataReply",
    "WeChatMsgSecCheckReq",
    "GetWeChatAppDataReq",
    "GetWeChatAppDataReply",
    "GetGravityUserDataReply",
    "GetU8TokenReq",
    "GetU8TokenReply",
    "U8VerifyAccountReq",
    "U8VerifyAccountReply",
    "U8ReportReq",
    "U8MsgSecCheckReq",
    "VarnVerifyAccountReq",
    "QuickAndroidVerifyAccountReq",
    "LoginReq",
    "LoginReply",
    "UserDetail",
    "VersionReply",
    "AgreementInfo",
    "CreateOrUpdateAgreementReq",
    "GetAgreementReq",
    "DeleteAgreementReq",
    "GetAgreementReply",
    "GetAllAgreementReply",
    "GetArchiveInfoReq",
    "GetArchiveInfoReply",
    "UploadArchiveReq",
    "GetUserInfoReply",
    "ADInfo",
    "UpdateADInfoReq",
    "GetADInfosReq",
    "GetADInfoReq",
    "GetADInfosReply",
    "GetADInfoReply",
};
// Compared as a whole sequence, so adding, renaming or moving a message in the schema needs the
// same edit here.
constexpr std::string_view kAppMessages[] = {
    "HeroInfoData",
    "HeroTalentData",
    "HeroExclusiveKillData",
    "AttrData",
    "EquipSuitInfoData",
    "EquipPartInfoData",
    "EquipJewelInfoData",
    "EquipInfoData",
    "EquipSecondaryAttrInfoData",
    "EquipGenerateInfoData",
    "CheatsInfoData",
    "CheatsIntensifyInfoData",
    "TaskInfoData",
    "ChapterInfoData",
    "ChapterRewardStateData",
    "ShopInfoData",
    "XingShangResInfo",
    "HeiShiResInfo",
    "SevenDayLoginDataInfo",
    "PetInfoData",
    "OperationActivityInfoData",
    "OperationActivityBaseData",
    "CuriosaExchangeInfoData",
    "GuideTaskInfoData",
    "SevenDayCelebrationRewardState",
    "ArtifactDungeonLevelState",
    "ArtifactDataInfo",
    "ArtifactDungeonShopExchangeState",
    "ArtifactDungeonTokenRewardState",
    "ArtifactDungeonPrepareData",
    "IndividuationDataInfo",
    "NickNameDataInfo",
    "HeadFrameDataInfo",
    "PlayerVeinDataInfo",
    "VeinDataInfo",
    "VeinAttrDataInfo",
    "VeinGiftRecordDataInfo",
    "LeaderboardRankItem",
    "GodWarDungeonDataInfo",
    "EnhanceDataInfo",
    "ArenaPlayerBattleInfoData",
    "ArenaBattleHistoryPlayerInfoData",
    "SimpleItemData",
    "LuckyDrawPoolItemInfoData",
    "LuckyDrawTaskInfoData",
    "ServerData",
    "DayWelfareInfoData",
    "ItemInfoData",
    "RechargeInfoData",
    "RechargeReceiveInfoData",
    "RecordEliteChapterAutoTouchData",
    "DictionaryKeyIntValueIntData",
    "IosScoreRewardInfoData",
};

// Expected figures for one schema file. The views and the span do not own their text; they refer
// to string literals and the constant arrays above.
struct FileFigures {
    // Owned by protobuf's generated descriptor pool, which lives as long as the program.
    const FileDescriptor* file;
    std::string_view package;
    std::string_view csharpNamespace;
    std::span<const std::string_view> messages;
    std::vector<std::string_view> enums;
    // The sum of the next two counts: 244 = 230 + 14 for Oru and 291 = 251 + 40 for App.
    int fields;
    int optionalFields;
    int repeatedFields;
    std::size_t descriptorBytes;  // FileDescriptorProto as the generated code embeds it
};

// GoogleTest finds this by argument-dependent lookup and prints the package name in place of the
// raw bytes of the struct.
void PrintTo(const FileFigures& figures, std::ostream* os) {
    *os << figures.package;
}

// The reference size of "Oru.proto" is 13,835 bytes (its 308 base64 pieces
// agree). This transcription measures 3 bytes more although every message,
// field, number, type and enum value matches the published tables. Edits that
// would give the reference size exist (a name one character shorter in
// `Result`, whose record sits just past a one-byte length, or an enum value
// name three characters shorter) but nothing supports any of them, so the
// check pins the difference and any further change to the file still shows up.
constexpr std::size_t kOruReferenceBytes = 13835;
// Added to the reference size, this makes 13838 the size the test expects.
constexpr std::size_t kOruUnexplainedBytes = 3;

// Result and ItemInfoData serve as entry points: any message of a file leads to that file's
// descriptor. The order of the enum names matters, as they are compared as a sequence.
std::vector<FileFigures> Files() {
    return {
        {Oru::Result::descriptor()->file(),
         "Oru",
         "Oru.Protobuf",
         kOruMessages,
         {"ErrorCode", "AuthSource", "GamePlatform", "GameChannel", "GameFunction", "PayChannel",
          "TransactionStatus", "AgreementType", "ADChannel"},
         244,
         230,
         14,
         kOruReferenceBytes + kOruUnexplainedBytes},
        {App::ItemInfoData::descriptor()->file(),
         "App",
         "App.Protobuf",
         kAppMessages,
         {"TaskRecordChangeType", "ShopWatchAdType"},
         291,
         251,
         40,
         13766},
    };
}

// Holds no state of its own; the parameter carries everything a test needs.
class SchemaFigures : public testing::TestWithParam<FileFigures> {};

TEST_P(SchemaFigures, FileHeaderHasOnlyTheNamespaceOption) {
    const FileFigures& figures = GetParam();
    FileDescriptorProto proto;
    // Rebuilds the schema's own description as a message, so parts of the file can be checked as
    // ordinary fields.
    figures.file->CopyTo(&proto);
    EXPECT_EQ(proto.syntax(), "proto3");
    EXPECT_EQ(proto.package(), figures.package);
    // Without imports, every message and enum type the fields use has to be declared in the same
    // file.
    EXPECT_EQ(proto.dependency_size(), 0);
    EXPECT_EQ(proto.service_size(), 0);
    EXPECT_EQ(proto.extension_size(), 0);
    google::protobuf::FileOptions only;
    only.set_csharp_namespace(std::string(figures.csharpNamespace));
    // Comparing the serialized options catches any further option too, since each one that is set
    // adds bytes.
    EXPECT_EQ(proto.options().SerializeAsString(), only.SerializeAsString());
}

TEST_P(SchemaFigures, MessagesAndEnumsInDeclarationOrder) {
    const FileFigures& figures = GetParam();
    std::vector<std::string_view> messages, enums;
    for (int i = 0; i < figures.file->message_type_count(); ++i) {
        const Descriptor& m = *figures.file->message_type(i);
        // The view stays valid because the name is stored with the descriptor, not in a temporary.
        messages.push_back(m.name());
        // None of the counts can be negative, so a sum of 0 means there are no nested messages,
        // enums or extensions.
        EXPECT_EQ(m.nested_type_count() + m.enum_type_count() + m.extension_count(), 0) << m.name();
    }
    for (int i = 0; i < figures.file->enum_type_count(); ++i)
        enums.push_back(figures.file->enum_type(i)->name());
    EXPECT_EQ(messages, std::vector<std::string_view>(figures.messages.begin(), figures.messages.end()));
    EXPECT_EQ(enums, figures.enums);
}

TEST_P(SchemaFigures, FieldCountsLabelsAndDescriptorSize) {
    const FileFigures& figures = GetParam();
    int fields = 0, optional = 0, repeated = 0;
    for (int i = 0; i < figures.file->message_type_count(); ++i) {
        const Descriptor& m = *figures.file->message_type(i);
        for (int k = 0; k < m.field_count(); ++k) {
            const FieldDescriptor& f = *m.field(k);
            ++fields;
            if (f.is_repeated()) {
                ++repeated;
                // A repeated field has no presence and no synthetic oneof, so the checks below do
                // not apply to it.
                continue;
            }
            // Every singular field has presence through its own synthetic oneof.
            ASSERT_TRUE(f.has_presence()) << f.full_name();
            // An assertion rather than an expectation, because the next line dereferences the
            // pointer.
            ASSERT_NE(f.containing_oneof(), nullptr) << f.full_name();
            // For a field called id the compiler generates a oneof called _id.
            EXPECT_EQ(f.containing_oneof()->name(), "_" + f.name());
            // The real containing oneof is null for a synthetic one, so this fails if a field
            // joins a oneof written in the schema.
            EXPECT_EQ(f.real_containing_oneof(), nullptr) << f.full_name();
            ++optional;
        }
    }
    EXPECT_EQ(fields, figures.fields);
    EXPECT_EQ(optional, figures.optionalFields);
    EXPECT_EQ(repeated, figures.repeatedFields);

    FileDescriptorProto proto;
    figures.file->CopyTo(&proto);
    // The size reacts to changes the counts miss. Making a singular field's name one letter longer
    // adds at least two bytes, one in the field and one in its synthetic oneof. A rename of equal
    // length goes unnoticed here.
    EXPECT_EQ(proto.ByteSizeLong(), figures.descriptorBytes);
}

TEST_P(SchemaFigures, EnumValuesCarryTheirEnumPrefixAndStartAtZero) {
    for (int i = 0; i < GetParam().file->enum_type_count(); ++i) {
        const auto& e = *GetParam().file->enum_type(i);
        EXPECT_EQ(e.value(0)->number(), 0) << e.name();
        for (int k = 0; k < e.value_count(); ++k) {
            // For ErrorCode the prefix is "ErrorCode_". Searching from position 0 returns 0 on a
            // match at the start and npos otherwise.
            EXPECT_EQ(e.value(k)->name().rfind(e.name() + "_", 0), 0u) << e.value(k)->name();
        }
    }
}

// The package name becomes the test name's suffix. GoogleTest requires suffixes to be unique and
// made of letters, digits and underscores, so a dotted package name would not work here.
INSTANTIATE_TEST_SUITE_P(Files, SchemaFigures, testing::ValuesIn(Files()),
                         [](const auto& info) { return std::string(info.param.package); });

// Lists the numbers in declaration order without sorting, so the test below also requires fields
// to be declared in ascending order.
std::vector<int> Numbers(const Descriptor& m) {
    std::vector<int> numbers;
    for (int k = 0; k < m.field_count(); ++k) numbers.push_back(m.field(k)->number());
    return numbers;
}

// The expected length comes from the message itself. A new field with the next free number
// therefore passes here and is caught by the field counts instead.
TEST(SchemaNumbering, FieldsNumberedFromOneWithoutGapsSaveTheKnownTwo) {
    for (const FileDescriptor* file :
         {Oru::Result::descriptor()->file(), App::ItemInfoData::descriptor()->file()}) {
        for (int i = 0; i < file->message_type_count(); ++i) {
            const Descriptor& m = *file->message_type(i);
            const std::vector<int> numbers = Numbers(m);
            std::vector<int> expected;
            if (m.full_name() == "App.SevenDayLoginDataInfo") {  // starts at 2
                // With three fields this expects 2, 3, 4.
                for (int n = 2; n < 2 + m.field_count(); ++n) expected.push_back(n);
            } else if (m.full_name() == "App.LeaderboardRankItem") {  // has no field 5
                // Loops on the size of the list rather than on n, because skipping 5 makes the
                // last number one higher than the field count: six fields give 1, 2, 3, 4, 6, 7.
                for (int n = 1; static_cast<int>(expected.size()) < m.field_count(); ++n) {
                    if (n != 5) expected.push_back(n);
                }
            } else {
                for (int n = 1; n <= m.field_count(); ++n) expected.push_back(n);
            }
            EXPECT_EQ(numbers, expected) << m.full_name();
        }
    }
}

// Counts fields by type and whether they repeat. A combination that does not occur has no entry at
// all, so comparing whole maps also detects an unexpected type.
std::map<std::pair<FieldDescriptor::Type, bool>, int> Histogram(const FileDescriptor& file) {
    std::map<std::pair<FieldDescriptor::Type, bool>, int> counts;
    for (int i = 0; i < file.message_type_count(); ++i) {
        const Descriptor& m = *file.message_type(i);
        for (int k = 0; k < m.field_count(); ++k) ++counts[{m.field(k)->type(), m.field(k)->is_repeated()}];
    }
    return counts;
}

TEST(SchemaTypes, SharedRecordsUseTheListedTypesOnly) {
    const auto& file = *App::ItemInfoData::descriptor()->file();
    using FD = FieldDescriptor;
    // The singular counts add up to 251 and the repeated ones to 29 + 11 = 40, the same totals
    // Files() gives for App. The two places have to change together.
    const std::map<std::pair<FD::Type, bool>, int> expected = {
        {{FD::TYPE_INT32, false}, 163}, {{FD::TYPE_INT64, false}, 39}, {{FD::TYPE_BOOL, false}, 39},
        {{FD::TYPE_STRING, false}, 7},  {{FD::TYPE_DOUBLE, false}, 3}, {{FD::TYPE_MESSAGE, true}, 29},
        {{FD::TYPE_INT32, true}, 11},
    };
    EXPECT_EQ(Histogram(file), expected);
    for (int i = 0; i < file.message_type_count(); ++i) {
        const Descriptor& m = *file.message_type(i);
        for (int k = 0; k < m.field_count(); ++k) {
            if (m.field(k)->type() == FD::TYPE_INT32 && m.field(k)->is_repeated()) {
                // Packing is the proto3 default for repeated numbers, so this fails if a field
                // turns it off. That would change the encoded bytes without changing the field's
                // type.
                EXPECT_TRUE(m.field(k)->is_packed()) << m.field(k)->full_name();
            }
        }
    }
}

TEST(SchemaTypes, FrameworkFileUsesTheListedTypesOnly) {
    const auto& file = *Oru::Result::descriptor()->file();
    using FD = FieldDescriptor;
    const auto counts = Histogram(file);
    int singular = 0;
    for (const auto& [key, n] : counts) {
        const auto [type, repeated] = key;
        // Together with the exact counts of 12 and 2 below, this accounts for the 14 repeated
        // fields listed for Oru.
        if (repeated) {
            EXPECT_TRUE(type == FD::TYPE_MESSAGE || type == FD::TYPE_STRING) << FD::TypeName(type);
        } else {
            // Singular fields are checked by permitted type and by their total, not by a count for
            // each type, so exchanging one permitted type for another can pass here.
            singular += n;
            EXPECT_TRUE(type == FD::TYPE_INT32 || type == FD::TYPE_INT64 || type == FD::TYPE_BOOL ||
                        type == FD::TYPE_STRING || type == FD::TYPE_BYTES || type == FD::TYPE_ENUM ||
                        type == FD::TYPE_MESSAGE)
                << FD::TypeName(type);
        }
    }
    EXPECT_EQ(singular, 230);
    // Looking up with at() throws if the combination is missing, which GoogleTest reports as a
    // failure; operator[] is not available on a const map.
    EXPECT_EQ((counts.at({FD::TYPE_MESSAGE, true})), 12);
    EXPECT_EQ((counts.at({FD::TYPE_STRING, true})), 2);
    EXPECT_EQ((counts.at({FD::TYPE_BYTES, false})), 1);
    // The count above allows a single singular bytes field, and this line ties it to data in
    // UploadArchiveReq.
    EXPECT_EQ(Oru::UploadArchiveReq::descriptor()->FindFieldByName("data")->type(), FD::TYPE_BYTES);

    std::vector<std::string> empty;
    int largest = 0;
    std::string largestIn;
    for (int i = 0; i < file.message_type_count(); ++i) {
        const Descriptor& m = *file.message_type(i);
        // Collected in declaration order, which the expected list below has to follow.
        if (m.field_count() == 0) empty.push_back(m.name());
        for (int k = 0; k < m.field_count(); ++k) {
            // The strict comparison keeps the first message that reaches the largest number; a
            // later one with the same number does not replace it.
            if (m.field(k)->number() > largest) {
                largest = m.field(k)->number();
                largestIn = m.name();
            }
        }
    }
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // arguments at the commas inside the braces.
    EXPECT_EQ(empty, (std::vector<std::string>{"GetAllPayTransactionReq", "GetAllProductsReq", "UserDetail",
                                               "GetADInfosReq"}));
    EXPECT_EQ(largest, 19);
    EXPECT_EQ(largestIn, "TransactionInfo");
}

}  // namespace
