// The request and reply schemas as protoc compiled them, held against the figures agreed
// with the game server: any slip in a name, number, label or type shows up here.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"

namespace {

namespace pb = google::protobuf;

// Walks the descriptors linked into the program and compares them with constants here and with
// text tables loaded by ReadRows. kFiles pairs each schema with its expected names, counts and
// tables, so most checks are one loop over both files. They narrow from file header to messages,
// fields and presence, then turn to the envelopes, the imported types and the descriptor sizes.
// Label supplies the wording shared by the field census and ImportedTypeFields. The tables must be
// reachable from ORU_ROOT or the working directory.
const pb::FileDescriptor* ClientFile() {
    return ::Client::ClientMessage::descriptor()->file();
}
// Going through a message type needs no lookup by file name. The descriptor belongs to protobuf's
// generated pool, so callers must not delete it.
const pb::FileDescriptor* ServerFile() {
    return ::Server::ServerMessage::descriptor()->file();
}

using Rows = std::vector<std::vector<std::string>>;

// Splits each line on whitespace into one row and skips empty lines and those starting with '#'.
// Without ORU_ROOT the path is relative to the current directory.
Rows ReadRows(const std::string& name) {
    const char* root = std::getenv("ORU_ROOT");
    const std::string path = std::string(root ? root : ".") + "/tests/Protobuf/data/" + name;
    std::ifstream in(path);
    // A fatal ASSERT needs a void function, so a missing file is recorded here and yields no rows;
    // the callers' ASSERT on the row count then stops the test.
    EXPECT_TRUE(in.is_open()) << path;
    Rows rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        rows.push_back(row);
    }
    return rows;
}

// The result is the first half of keys such as "optional int32". "singular" means a field that is
// neither a list nor marked with the optional keyword.
std::string Label(const pb::FieldDescriptor* f) {
    if (f->is_repeated()) return "repeated";
    return f->has_optional_keyword() ? "optional" : "singular";
}

// file holds a function rather than a descriptor, so setting up kFiles at program start touches no
// descriptors. messages includes the envelope, which is declared first.
struct FileCase {
    const pb::FileDescriptor* (*file)();
    const char* name;
    const char* package;
    int messages;
    const char* messageTable;
    const char* envelopeTable;
};

// The order matters: the envelope test takes the request schema from index 0 and the reply schema
// from index 1.
const FileCase kFiles[] = {
    {ClientFile, "Client.proto", "Client", 218, "client_messages.txt", "client_envelope_fields.txt"},
    {ServerFile, "Server.proto", "Server", 236, "server_messages.txt", "server_envelope_fields.txt"},
};

TEST(SchemaFiles, HeaderHasBareImportsOneOptionAndOnlyTopLevelMessages) {
    // Options are compared in serialized form, so one extra option of whatever kind changes the
    // bytes and fails the test.
    pb::FileOptions onlyNamespace;
    onlyNamespace.set_csharp_namespace("App.Protobuf");
    for (const FileCase& c : kFiles) {
        SCOPED_TRACE(c.name);
        const pb::FileDescriptor* file = c.file();
        pb::FileDescriptorProto proto;
        file->CopyTo(&proto);
        EXPECT_EQ(proto.name(), c.name);
        EXPECT_EQ(proto.package(), c.package);
        EXPECT_EQ(proto.syntax(), "proto3");
        // Fatal, because the next two lines index the list.
        ASSERT_EQ(proto.dependency_size(), 2);
        EXPECT_EQ(proto.dependency(0), "Oru.proto");
        EXPECT_EQ(proto.dependency(1), "App.proto");
        EXPECT_EQ(proto.public_dependency_size() + proto.weak_dependency_size(), 0);
        EXPECT_EQ(proto.options().SerializeAsString(), onlyNamespace.SerializeAsString());
        EXPECT_EQ(proto.enum_type_size() + proto.service_size() + proto.extension_size(), 0);
        EXPECT_EQ(proto.message_type_size(), c.messages);
        for (const pb::DescriptorProto& m : proto.message_type()) {
            SCOPED_TRACE(m.name());
            // This also rules out map fields, since protoc turns each map into a nested entry
            // type.
            EXPECT_EQ(m.nested_type_size() + m.enum_type_size() + m.extension_size(), 0);
            EXPECT_EQ(m.extension_range_size() + m.reserved_range_size() + m.reserved_name_size(), 0);
            EXPECT_FALSE(m.has_options());
            for (const pb::FieldDescriptorProto& f : m.field())
                EXPECT_FALSE(f.has_default_value() || f.has_options()) << f.name();
        }
    }
}

TEST(SchemaFiles, MessagesKeepTheirDeclarationIndexAndFieldCount) {
    for (const FileCase& c : kFiles) {
        SCOPED_TRACE(c.name);
        const pb::FileDescriptor* file = c.file();
        const Rows rows = ReadRows(c.messageTable);
        ASSERT_EQ(static_cast<int>(rows.size()), file->message_type_count());
        // Columns are declaration index, name and field count, optionally followed by the numbers
        // of optional and repeated fields. Rows with fewer than five words skip those last two
        // checks.
        for (const auto& row : rows) {
            const int index = std::stoi(row[0]);
            ASSERT_LT(index, file->message_type_count());
            const pb::Descriptor* m = file->message_type(index);
            EXPECT_EQ(m->name(), row[1]) << "index " << index;
            EXPECT_EQ(m->field_count(), std::stoi(row[2])) << row[1];
            if (row.size() < 5) continue;
            int optional = 0, repeated = 0;
            for (int i = 0; i < m->field_count(); ++i) {
                optional += m->field(i)->has_optional_keyword();
                repeated += m->field(i)->is_repeated();
            }
            EXPECT_EQ(optional, std::stoi(row[3])) << row[1];
            EXPECT_EQ(repeated, std::stoi(row[4])) << row[1];
        }
    }
}

TEST(SchemaFiles, FieldCensusMatchesAgreedFigures) {
    // withoutPresence is compared as a list, so its names must stand in declaration order. An
    // unset messagesWithOnlyRepeated leaves that figure unchecked for the file.
    struct Census {
        const pb::FileDescriptor* (*file)();
        int fields;
        std::map<std::string, int> byLabelAndType;
        std::vector<std::string> withoutPresence;
        int messagesWithoutFields;
        std::optional<int> messagesWithOnlyRepeated;
    };
    // The histogram must add up to fields: for the requests 260 + 4 + 121 + 10 + 23 + 3 + 1 + 17 +
    // 5 + 1 = 445. Adding a field to a schema means changing both figures.
    const Census cases[] = {
        {ClientFile,
         445,
         {{"optional message", 260},
          {"repeated message", 4},
          {"optional int32", 121},
          {"repeated int32", 10},
          {"optional int64", 23},
          {"repeated int64", 3},
          {"singular int64", 1},
          {"optional bool", 17},
          {"optional string", 5},
          {"optional enum", 1}},
         {"Client.GetPlayerBattleDataRequest.Uid"},
         89,
         std::nullopt},
        {ServerFile,
         749,
         {{"optional message", 295},
          {"repeated message", 98},
          {"optional int32", 185},
          {"repeated int32", 28},
          {"optional int64", 57},
          {"repeated int64", 5},
          {"optional bool", 62},
          {"optional double", 13},
          {"optional string", 6}},
         {},
         8,
         60},
    };
    for (const Census& c : cases) {
        const pb::FileDescriptor* file = c.file();
        SCOPED_TRACE(file->name());
        int fields = 0, withoutFields = 0, onlyRepeated = 0;
        std::map<std::string, int> histogram;
        std::vector<std::string> withoutPresence;
        for (int i = 0; i < file->message_type_count(); ++i) {
            const pb::Descriptor* m = file->message_type(i);
            int repeated = 0;
            for (int j = 0; j < m->field_count(); ++j) {
                const pb::FieldDescriptor* f = m->field(j);
                ++fields;
                // A combination that nobody expected creates a new key, so the comparison of whole
                // maps fails even if the total still fits.
                ++histogram[Label(f) + " " + f->type_name()];
                repeated += f->is_repeated();
                // Lists have no presence by nature and would flood the result, so they are left
                // out.
                if (!f->is_repeated() && !f->has_presence()) withoutPresence.push_back(f->full_name());
            }
            withoutFields += m->field_count() == 0;
            // Without the first condition an empty message would count too, as 0 == 0.
            onlyRepeated += m->field_count() > 0 && repeated == m->field_count();
        }
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(histogram, c.byLabelAndType);
        EXPECT_EQ(withoutPresence, c.withoutPresence);
        EXPECT_EQ(withoutFields, c.messagesWithoutFields);
        if (c.messagesWithOnlyRepeated) {
            EXPECT_EQ(onlyRepeated, *c.messagesWithOnlyRepeated);
        }
    }
}

// Presence lives in the descriptor as one synthetic one-of per optional field; JSON text
// and reflection both read it from there.
TEST(SchemaFiles, OptionalFieldsOwnSyntheticOneofsInFieldOrder) {
    for (const FileCase& c : kFiles) {
        const pb::FileDescriptor* file = c.file();
        SCOPED_TRACE(c.name);
        for (int i = 0; i < file->message_type_count(); ++i) {
            const pb::Descriptor* m = file->message_type(i);
            SCOPED_TRACE(m->name());
            // With no real one-ofs, the oneof_decl list walked below holds synthetic ones alone.
            EXPECT_EQ(m->real_oneof_decl_count(), 0);
            // k is the next one-of not yet claimed. It advances with optional fields only, which
            // proves the two lists run in the same order.
            int k = 0;
            for (int j = 0; j < m->field_count(); ++j) {
                const pb::FieldDescriptor* f = m->field(j);
                if (j > 0) {
                    EXPECT_LT(m->field(j - 1)->number(), f->number());
                }
                // protoc derives the JSON name by dropping underscores and capitalizing the letter
                // after each, so a name without underscores passes through unchanged.
                EXPECT_EQ(f->json_name(), f->name());
                if (!f->has_optional_keyword()) {
                    EXPECT_EQ(f->containing_oneof(), nullptr) << f->name();
                    continue;
                }
                ASSERT_LT(k, m->oneof_decl_count()) << f->name();
                const pb::OneofDescriptor* o = m->oneof_decl(k++);
                EXPECT_TRUE(o->is_synthetic());
                EXPECT_EQ(o->name(), "_" + f->name());
                EXPECT_EQ(o->field_count(), 1);
                EXPECT_EQ(f->containing_oneof(), o);
            }
            // Nothing may be left over: a one-of without its optional field would make the list
            // longer than k.
            EXPECT_EQ(k, m->oneof_decl_count());
        }
    }
}

TEST(ClientSchema, RequestsNumberTheirFieldsFromOneWithoutGaps) {
    const pb::FileDescriptor* file = ClientFile();
    // Starts at 1 to skip the envelope at index 0, whose field numbers have gaps.
    for (int i = 1; i < file->message_type_count(); ++i) {
        const pb::Descriptor* m = file->message_type(i);
        for (int j = 0; j < m->field_count(); ++j) EXPECT_EQ(m->field(j)->number(), j + 1) << m->name();
    }
}

TEST(Envelopes, FieldsMatchTheTablesAndAreNamedAfterTheirTypes) {
    struct EnvelopeCase {
        const FileCase& file;
        const pb::Descriptor* envelope;
        // Number of envelope fields whose name starts with a lower-case letter; the comparison of
        // first letters below ignores case and would not notice a change.
        int lowerInitials;
    };
    const EnvelopeCase cases[] = {
        {kFiles[0], ::Client::ClientMessage::descriptor(), 57},
        {kFiles[1], ::Server::ServerMessage::descriptor(), 45},
    };
    for (const EnvelopeCase& c : cases) {
        const pb::Descriptor* env = c.envelope;
        SCOPED_TRACE(env->full_name());
        EXPECT_EQ(env->index(), 0);
        const Rows rows = ReadRows(c.file.envelopeTable);
        // Rows and fields are paired by position, so the table must list number, name and full
        // type name in the descriptor's field order.
        ASSERT_EQ(static_cast<int>(rows.size()), env->field_count());
        int lower = 0;
        for (int i = 0; i < env->field_count(); ++i) {
            const pb::FieldDescriptor* f = env->field(i);
            EXPECT_EQ(std::to_string(f->number()), rows[i][0]);
            EXPECT_EQ(f->name(), rows[i][1]);
            // Fatal, because message_type() is null for a field that is not a message.
            ASSERT_EQ(f->type(), pb::FieldDescriptor::TYPE_MESSAGE) << f->name();
            EXPECT_EQ(f->message_type()->full_name(), rows[i][2]);
            EXPECT_TRUE(f->has_optional_keyword()) << f->name();
            // Requests are placed by type name, so the two may differ only in the first letter.
            const std::string& type = f->message_type()->name();
            EXPECT_EQ(f->name().substr(1), type.substr(1));
            // A field getHeroDataListRequest needs a type GetHeroDataListRequest; a field already
            // starting with a capital must match exactly. The cast is there because toupper is
            // undefined for negative char values.
            EXPECT_EQ(std::toupper(static_cast<unsigned char>(f->name()[0])), type[0]) << f->name();
            lower += std::islower(static_cast<unsigned char>(f->name()[0])) != 0;
        }
        EXPECT_EQ(lower, c.lowerInitials);
    }
}

TEST(Envelopes, EachTypeHasAtMostOneFieldAndOnlyTheListedTypesHaveNone) {
    // The figures depend on each other. The request file has 218 messages; without the envelope
    // and the 3 types not carried, 214 remain, the count given for Client.proto. For replies it is
    // 236 - 1 - 10 = 225.
    struct CoverageCase {
        const pb::Descriptor* envelope;
        std::set<std::string> notCarried;
        std::map<std::string, int> fieldsByTypeFile;
    };
    const CoverageCase cases[] = {
        {::Client::ClientMessage::descriptor(),
         {"UnLockHeroRequest", "GetFreeAdCardStatusRequest", "CardOverdueRequest"},
         {{"Client.proto", 214}, {"Oru.proto", 43}}},
        {::Server::ServerMessage::descriptor(),
         {"SkillUpData", "RecordTaskProgressResponse", "FunctionData", "ActivityBaseData", "ChargeGiftData",
          "QuestionnaireData", "PushGiftData", "GrowthCardInfoData", "GrowthRewardStatus", "DecorationData"},
         {{"Server.proto", 225}, {"App.proto", 1}, {"Oru.proto", 34}}},
    };
    for (const CoverageCase& c : cases) {
        const pb::Descriptor* env = c.envelope;
        SCOPED_TRACE(env->full_name());
        std::map<const pb::Descriptor*, int> carried;
        std::map<std::string, int> byFile;
        for (int i = 0; i < env->field_count(); ++i) {
            const pb::Descriptor* type = env->field(i)->message_type();
            // Each type has a single descriptor, so its address serves as the key. The first visit
            // gives 1 and a second field of the same type gives 2 and fails.
            EXPECT_EQ(++carried[type], 1) << type->full_name();
            ++byFile[type->file()->name()];
        }
        EXPECT_EQ(byFile, c.fieldsByTypeFile);
        const pb::FileDescriptor* file = env->file();
        std::set<std::string> notCarried;
        for (int i = 1; i < file->message_type_count(); ++i)
            if (!carried.count(file->message_type(i))) notCarried.insert(file->message_type(i)->name());
        EXPECT_EQ(notCarried, c.notCarried);
    }
}

// Maps full field names to label and type for fields whose type is declared in the file named
// from. The envelope at index 0 is skipped, so its many imported types do not show up here.
std::map<std::string, std::string> ImportedTypeFields(const pb::FileDescriptor* file,
                                                      const std::string& from) {
    std::map<std::string, std::string> out;
    for (int i = 1; i < file->message_type_count(); ++i) {
        const pb::Descriptor* m = file->message_type(i);
        for (int j = 0; j < m->field_count(); ++j) {
            const pb::FieldDescriptor* f = m->field(j);
            const pb::Descriptor* mt = f->message_type();
            const pb::EnumDescriptor* et = f->enum_type();
            // A field has a message type, an enum type or neither; scalars end with null and are
            // passed over.
            const pb::FileDescriptor* typeFile = mt ? mt->file() : et ? et->file() : nullptr;
            if (typeFile && typeFile->name() == from)
                out[f->full_name()] = Label(f) + " " + (mt ? mt->full_name() : et->full_name());
        }
    }
    return out;
}

// These eight account for the rest of the request census: the 4 repeated messages, the 1 enum, and
// the 3 optional messages beyond the envelope's 257.
TEST(ClientSchema, OnlyEightRequestFieldsUseSharedRecordsAndNoneUsesFrameworkTypes) {
    const std::map<std::string, std::string> expected = {
        {"Client.EquipGenerateRequest.EquipGenerateDatas", "repeated App.EquipGenerateInfoData"},
        {"Client.AddCheatssRequest.CheatsList", "repeated App.ItemInfoData"},
        {"Client.OneKeyIntensifyCheatsRequest.CheatsIntensifyInfoData",
         "repeated App.CheatsIntensifyInfoData"},
        {"Client.ShopWatchAdRequest.WatchAdType", "optional App.ShopWatchAdType"},
        {"Client.PurchaseGoodsRequest.ItemList", "repeated App.ItemInfoData"},
        {"Client.RecordArtifactDungeonPrepareCheatsRequest.cheatsPrepare",
         "optional App.ArtifactDungeonPrepareData"},
        {"Client.RecordArtifactDungeonPrepareSkillRequest.skillPrepare",
         "optional App.ArtifactDungeonPrepareData"},
        {"Client.RecordEliteChapterAutoTouchDataRequest.AutoTouchData",
         "optional App.RecordEliteChapterAutoTouchData"},
    };
    EXPECT_EQ(ImportedTypeFields(ClientFile(), "App.proto"), expected);
    EXPECT_TRUE(ImportedTypeFields(ClientFile(), "Oru.proto").empty());
}

TEST(ServerSchema, RepliesUse47SharedRecordsIn118FieldsAndTwoFrameworkRewardLists) {
    const auto app = ImportedTypeFields(ServerFile(), "App.proto");
    std::set<std::string> types;
    // Cuts off the label, so "repeated App.X" and "optional App.X" count as one type.
    for (const auto& [field, type] : app) types.insert(type.substr(type.find(' ') + 1));
    EXPECT_EQ(app.size(), 118u);
    EXPECT_EQ(types.size(), 47u);
    const std::map<std::string, std::string> oru = {
        {"Server.BattleInfoSyncResponse.rewards", "repeated Oru.RewardsInfo"},
        {"Server.ArenaChallengeResultResponse.rewards", "repeated Oru.RewardsInfo"},
    };
    EXPECT_EQ(ImportedTypeFields(ServerFile(), "Oru.proto"), oru);
}

// CopyTo leaves out JSON names, so they do not add to the size.
size_t SerializedSize(const pb::FileDescriptor* file) {
    pb::FileDescriptorProto proto;
    file->CopyTo(&proto);
    return proto.ByteSizeLong();
}

// The server pins the reply schema's exact size; for the request schema it pins only how
// many 60-character base64 pieces the descriptor fills.
TEST(SchemaFiles, SerializedDescriptorsHaveTheAgreedSize) {
    EXPECT_EQ(SerializedSize(ServerFile()), 59473u);
    // Base64 turns each started group of 3 bytes into 4 characters; adding 2 before the division
    // rounds up. The next line rounds up to pieces of 60 in the same way, so 909 pieces accept a
    // descriptor of 40861 to 40905 bytes.
    const size_t base64 = (SerializedSize(ClientFile()) + 2) / 3 * 4;
    EXPECT_EQ((base64 + 59) / 60, 909u);
}

}  // namespace
