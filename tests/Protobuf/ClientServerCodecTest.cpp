// How the two envelopes decode, merge and round-trip. Replies come from outside, so
// malformed bodies must fail whole while foreign fields survive a re-encode untouched.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"

namespace {

namespace pb = google::protobuf;

// Puts ClientMessage and ServerMessage through the same checks by handling both as pb::Message,
// with a reply flag that picks the envelope in NewEnvelope. Fixed tables pin single decodes and
// merges; Bytes turns their spaced hex into raw bytes and Hex turns output back for comparison.
// RandomFiller then builds seeded envelopes, and the last test holds them to the same rules: size,
// re-encoding, and joined bytes decoding to what MergeFrom gives. Where both merge routes are
// compared, the messages are serialized first, because MergeFrom changes its target.
std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    // Reading as unsigned char keeps FF from sign-extending to -1, which %02X would print as eight
    // digits.
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", b);
        out += buf;
    }
    return out;
}

// Inverse of Hex. Steps three characters per byte, so it needs two digits and one separator each
// time: "1A 00" is read at 0 and 3 and gives two bytes.
std::string Bytes(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// ListFields reports set fields in field number order, whatever order they arrived in, and leaves
// out unknown ones.
std::string PresentFields(const pb::Message& m) {
    std::vector<const pb::FieldDescriptor*> fields;
    m.GetReflection()->ListFields(m, &fields);
    std::string out;
    for (const pb::FieldDescriptor* f : fields) out += (out.empty() ? "" : ",") + f->name();
    return out;
}

std::unique_ptr<pb::Message> NewEnvelope(bool reply) {
    if (reply) return std::make_unique<::Server::ServerMessage>();
    return std::make_unique<::Client::ClientMessage>();
}

// 0B opens a group with field number 1 and 0C closes it, so Nested(2) is "0B 0B 0C 0C". The
// opening half loses its last space because each closing tag brings its own.
std::string Nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "0B ";
        close += " 0C";
    }
    return open.substr(0, open.size() - 1) + close;
}

TEST(EnvelopeCodec, DecodeTable) {
    // A null reencoded means the output must equal the input. unknown counts top-level entries, so
    // a whole nest of groups is one.
    struct Case {
        bool reply;
        std::string input;
        bool ok;
        const char* present;
        int unknown;
        const char* reencoded;
    };
    // A tag is number * 8 + wire type: 1A is field 3 with a length, 18 is field 3 as a varint. The
    // failing rows cover field number 0 (00), an end-group without a start (1C), wire types 6 and
    // 7 (1E, 1F), lengths that are missing, exceed the data or run past ten varint bytes, and
    // nesting beyond protobuf's default limit of 100. The last row fails although its first field
    // is complete.
    const Case cases[] = {
        {false, "", true, "", 0, ""},
        {false, "1A 00", true, "getHeroDataListRequest", 0, "1A 00"},
        // Foreign numbers and known numbers with a foreign wire type are kept aside and
        // written after the known fields.
        {false, "08 05", true, "", 1, "08 05"},
        {false, "18 05 1A 00", true, "getHeroDataListRequest", 1, "1A 00 18 05"},
        {false, "2A 02 08 01", true, "", 1, "2A 02 08 01"},
        {false, "1B 08 01 1C", true, "", 1, "1B 08 01 1C"},
        {false, Nested(99), true, "", 1, nullptr},
        {false, "00", false, "", 0, ""},
        {false, "1C", false, "", 0, ""},
        {false, "1E", false, "", 0, ""},
        {false, "1F", false, "", 0, ""},
        {false, "1A", false, "", 0, ""},
        {false, "1A 05 08", false, "", 0, ""},
        {false, "1A FF FF FF FF 0F", false, "", 0, ""},
        {false, "1A 80 80 80 80 80 80 80 80 80 80 01", false, "", 0, ""},
        {false, Nested(101), false, "", 0, ""},
        {true, "", true, "", 0, ""},
        {true, "8A 0C 00", true, "EliteChapterChallengeResultResponse", 0, "8A 0C 00"},
        {true, "20 05 C2 02 00 E2 01 00", true, "CommonReward", 2, "E2 01 00 20 05 C2 02 00"},
        {true, "C8 82 AB 22 05", true, "", 1, "C8 82 AB 22 05"},
        {true, "E2 01 00 8A 0C 02 08", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.reply ? "reply " : "request ") + c.input.substr(0, 40));
        std::unique_ptr<pb::Message> env = NewEnvelope(c.reply);
        ASSERT_EQ(env->ParseFromString(Bytes(c.input)), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(PresentFields(*env), c.present);
        EXPECT_EQ(env->GetReflection()->GetUnknownFields(*env).field_count(), c.unknown);
        EXPECT_EQ(Hex(env->SerializeAsString()), c.reencoded ? std::string(c.reencoded) : c.input);
    }
}

// A later occurrence of a field merges into the earlier one, field by field.
TEST(EnvelopeCodec, RepeatedOccurrencesAndMergesCombineFieldByField) {
    struct Case {
        bool reply;
        const char* here;
        const char* other;
        const char* merged;
    };
    // Presence decides the winner: errCode: 0 is set, so it replaces 1, while the unset errMsg
    // leaves "x" alone. Lists are appended, and a set but empty record makes the field present in
    // the result.
    const Case cases[] = {
        {false, "EquipWearRequest { uid: 4 }", "EquipWearRequest { suitIndex: 2 }",
         "EquipWearRequest { uid: 4 suitIndex: 2 }"},
        {false, "EquipWearRequest { uid: 4 }", "EquipWearRequest { uid: 9 }", "EquipWearRequest { uid: 9 }"},
        {false, "protoHead { userId: 1 }", "getHeroDataListRequest {}",
         "protoHead { userId: 1 } getHeroDataListRequest {}"},
        {true, "result { errCode: 1 errMsg: \"x\" }", "result { errCode: 0 }",
         "result { errCode: 0 errMsg: \"x\" }"},
        {true, "getHeroDataListResponse { heroDataList { heroId: 1 } heroDataList { heroId: 2 } }",
         "getHeroDataListResponse { heroDataList { heroId: 3 } heroDataList { heroId: 4 } heroDataList { "
         "heroId: 5 } }",
         "getHeroDataListResponse { heroDataList { heroId: 1 } heroDataList { heroId: 2 } heroDataList { "
         "heroId: 3 } "
         "heroDataList { heroId: 4 } heroDataList { heroId: 5 } }"},
        {true, "", "EquipWearResponse {}", "EquipWearResponse {}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.here) + " + " + c.other);
        std::unique_ptr<pb::Message> here = NewEnvelope(c.reply), other = NewEnvelope(c.reply),
                                     expected = NewEnvelope(c.reply);
        ASSERT_TRUE(pb::TextFormat::ParseFromString(c.here, here.get()));
        ASSERT_TRUE(pb::TextFormat::ParseFromString(c.other, other.get()));
        ASSERT_TRUE(pb::TextFormat::ParseFromString(c.merged, expected.get()));

        // Serialized messages joined end to end decode as their merge. This has to run before the
        // MergeFrom below, which changes here.
        std::unique_ptr<pb::Message> decoded = NewEnvelope(c.reply);
        ASSERT_TRUE(decoded->ParseFromString(here->SerializeAsString() + other->SerializeAsString()));
        EXPECT_TRUE(pb::util::MessageDifferencer::Equals(*decoded, *expected)) << decoded->ShortDebugString();

        here->MergeFrom(*other);
        EXPECT_TRUE(pb::util::MessageDifferencer::Equals(*here, *expected)) << here->ShortDebugString();
    }
}

TEST(EnvelopeCodec, MergedUnknownFieldsAreWrittenAfterKnownOnes) {
    ::Server::ServerMessage here, other;
    ASSERT_TRUE(other.ParseFromString(Bytes("C2 02 01 07")));
    // Asking for the mutable record marks it present, which yields the empty E2 01 00.
    here.mutable_commonreward();
    here.MergeFrom(other);
    EXPECT_EQ(Hex(here.SerializeAsString()), "E2 01 00 C2 02 01 07");
    // Merging copies the unknown field and leaves the source intact.
    EXPECT_EQ(other.GetReflection()->GetUnknownFields(other).field_count(), 1);
}

// Fills a random subset of fields, down to a few levels of records.
class RandomFiller {
public:
    // A fixed seed repeats the same messages for a given standard library; the distribution,
    // unlike mt19937 itself, may map draws differently in another one.
    explicit RandomFiller(uint32_t seed) : rng_(seed) {}

    // Draws fields with replacement: a singular field drawn twice is overwritten, a list drawn
    // twice grows. The field_count() test also protects Pick, whose argument must be at least 1.
    void Fill(pb::Message* m, int depth) {
        const pb::Descriptor* d = m->GetDescriptor();
        const pb::Reflection* r = m->GetReflection();
        const int wanted = depth == 0 ? 6 : 3;
        for (int n = 0; n < wanted && d->field_count() > 0; ++n) {
            const pb::FieldDescriptor* f = d->field(Pick(d->field_count()));
            for (int k = f->is_repeated() ? Pick(4) : 1; k > 0; --k) Put(m, r, f, depth);
        }
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    int64_t Any64() {
        // Edges first: zero, signs and the varint length steps are where codecs slip.
        static const int64_t edges[] = {0,     1,         -1,        127,       128,      16383,
                                        16384, INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN};
        if (Pick(3) == 0) return edges[Pick(static_cast<int>(std::size(edges)))];
        return static_cast<int64_t>(rng_()) << 32 | rng_();
    }
    // Zero to eleven ASCII letters, so the text is valid UTF-8 as proto3 strings require; an empty
    // string still counts as set.
    std::string AnyText() {
        std::string s;
        for (int k = Pick(12); k > 0; --k) s.push_back(static_cast<char>('a' + Pick(26)));
        return s;
    }
    // No NaN here: it does not equal itself, so the comparison after the round trip would fail.
    double AnyDouble() {
        static const double edges[] = {0.0, -0.0, 1.5, -2.25, 1e300};
        return edges[Pick(static_cast<int>(std::size(edges)))];
    }

    // One value into a singular field, or one more element into a repeated one.
    void Put(pb::Message* m, const pb::Reflection* r, const pb::FieldDescriptor* f, int depth) {
        using T = pb::FieldDescriptor;
        const bool list = f->is_repeated();
        switch (f->cpp_type()) {
            case T::CPPTYPE_INT32: {
                // Keeps the low 32 bits: INT64_MAX becomes -1 and INT64_MIN becomes 0.
                const auto v = static_cast<int32_t>(Any64());
                list ? r->AddInt32(m, f, v) : r->SetInt32(m, f, v);
                break;
            }
            case T::CPPTYPE_INT64: {
                const int64_t v = Any64();
                list ? r->AddInt64(m, f, v) : r->SetInt64(m, f, v);
                break;
            }
            case T::CPPTYPE_BOOL: {
                const bool v = Pick(2) == 1;
                list ? r->AddBool(m, f, v) : r->SetBool(m, f, v);
                break;
            }
            case T::CPPTYPE_DOUBLE: {
                const double v = AnyDouble();
                list ? r->AddDouble(m, f, v) : r->SetDouble(m, f, v);
                break;
            }
            case T::CPPTYPE_STRING: {
                const std::string v = AnyText();
                list ? r->AddString(m, f, v) : r->SetString(m, f, v);
                break;
            }
            case T::CPPTYPE_ENUM: {
                // Picks by position, then takes the number, since enum numbers need not be
                // consecutive.
                const int v = f->enum_type()->value(Pick(f->enum_type()->value_count()))->number();
                list ? r->AddEnumValue(m, f, v) : r->SetEnumValue(m, f, v);
                break;
            }
            case T::CPPTYPE_MESSAGE: {
                pb::Message* child = list ? r->AddMessage(m, f) : r->MutableMessage(m, f);
                // The child is present even if left empty. The limit bounds recursion for types
                // that contain themselves: levels 0 to 3 are filled, level 4 stays empty.
                if (depth < 3) Fill(child, depth + 1);
                break;
            }
            default:
                FAIL() << "unexpected type of " << f->full_name();
        }
    }

    std::mt19937 rng_;
};

TEST(EnvelopeCodec, RandomEnvelopesRoundTripWithTheirOwnSize) {
    for (bool reply : {false, true}) {
        RandomFiller filler(reply ? 20240501u : 19700101u);
        for (int i = 0; i < 300; ++i) {
            SCOPED_TRACE((reply ? "reply #" : "request #") + std::to_string(i));
            std::unique_ptr<pb::Message> a = NewEnvelope(reply), b = NewEnvelope(reply);
            filler.Fill(a.get(), 0);
            filler.Fill(b.get(), 0);
            const std::string bytesA = a->SerializeAsString(), bytesB = b->SerializeAsString();
            ASSERT_EQ(a->ByteSizeLong(), bytesA.size());

            std::unique_ptr<pb::Message> back = NewEnvelope(reply);
            ASSERT_TRUE(back->ParseFromString(bytesA));
            ASSERT_TRUE(pb::util::MessageDifferencer::Equals(*back, *a)) << a->ShortDebugString();
            // Catches what Equals lets through, such as 0.0 against -0.0, which compare equal but
            // have different bytes.
            EXPECT_EQ(back->SerializeAsString(), bytesA);

            std::unique_ptr<pb::Message> both = NewEnvelope(reply);
            ASSERT_TRUE(both->ParseFromString(bytesA + bytesB));
            a->MergeFrom(*b);
            EXPECT_TRUE(pb::util::MessageDifferencer::Equals(*both, *a));
        }
    }
}

}  // namespace
