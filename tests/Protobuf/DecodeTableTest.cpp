/*
 * Drives P::Decode and P::Encode with hand-written wire bytes and pins down what survives the
 * trip. The two envelope tables go through RunRows, which decodes a row, encodes the result again
 * and compares both byte strings before the row's own check runs. Malformed input takes a separate
 * path, where a null envelope and an error text are expected. The last tests cover text that is
 * not UTF-8, which depends on whether a KeepTextAsSent object is alive, and the rule that joined
 * encodings decode as a merge.
 */
#include <google/protobuf/stubs/logging.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Envelope.h"
#include "App/Protobuf/KeepTextAsSent.h"
#include "App/Protobuf/Server.pb.h"
#include "tests/Protobuf/Hex.h"
#include "tests/Protobuf/MessageEquality.h"

namespace {

namespace P = App::Runtime::Protocol;
using P::Test::Bytes;
using P::Test::Hex;

template <class T>
struct Row {
    const char* what;
    std::string input;
    // Differs from input where decoding normalises: occurrences of one field are joined, known
    // fields come out in number order, and unknown ones follow them.
    std::string reencoded;  // what the decoded envelope encodes to
    // May be empty (nullptr in a table) when the byte comparison already says everything.
    std::function<void(const T&)> check;
};

// The ASSERTs return from this function at the first row that fails, so later rows of that table
// do not run. T has to be named by the caller, since a braced list gives nothing to deduce it
// from.
template <class T>
void RunRows(const std::vector<Row<T>>& rows) {
    for (const Row<T>& row : rows) {
        SCOPED_TRACE(row.what);
        const P::Decoded<T> decoded = P::Decode<T>(Bytes(row.input));
        ASSERT_TRUE(decoded) << decoded.error;
        std::string bytes;
        ASSERT_TRUE(P::Encode(*decoded.envelope, bytes));
        // Passing the expected text through Bytes and Hex evens out its spacing, so a mismatch
        // prints as two comparable hex strings.
        EXPECT_EQ(Hex(bytes), Hex(Bytes(row.reencoded)));
        if (row.check) row.check(*decoded.envelope);
    }
}

// Looks at the unknown fields of m itself only; those inside a nested message are not seen.
bool NoUnknown(const google::protobuf::Message& m) {
    return m.GetReflection()->GetUnknownFields(m).empty();
}

TEST(DecodeTable, RequestEnvelopeInputs) {
    using M = Client::ClientMessage;
    // A tag is the field number times 8 plus the wire type: 1A is 26, field 3 with type 2
    // (length-delimited), while 18 is field 3 as a varint and 1B is field 3 opening a group. In
    // the list row two unpacked elements, 08 01 and 08 02, come back packed as 0A 02 01 02.
    RunRows<M>({
        {"empty input", "", "", [](const M& m) { EXPECT_TRUE(NoUnknown(m)); }},
        {"present empty request", "1A 00", "1A 00",
         [](const M& m) { EXPECT_TRUE(m.has_getherodatalistrequest()); }},
        {"a field twice keeps the later value", "32 02 08 05 32 02 08 07", "32 02 08 07",
         [](const M& m) { EXPECT_EQ(m.changegointobattlerequest().heroid(), 7); }},
        {"an empty second occurrence changes nothing", "32 02 08 05 32 00", "32 02 08 05",
         [](const M& m) { EXPECT_EQ(m.changegointobattlerequest().heroid(), 5); }},
        {"occurrences merge field by field", "5A 02 08 05 5A 02 18 02", "5A 04 08 05 18 02",
         [](const M& m) {
             EXPECT_EQ(m.equipwearrequest().uid(), 5);
             EXPECT_EQ(m.equipwearrequest().suitindex(), 2);
         }},
        {"lists of repeated occurrences append", "9A 01 02 08 01 9A 01 02 08 02", "9A 01 04 0A 02 01 02",
         [](const M& m) {
             ASSERT_EQ(m.equipdecomposerequest().uids_size(), 2);
             EXPECT_EQ(m.equipdecomposerequest().uids(0), 1);
             EXPECT_EQ(m.equipdecomposerequest().uids(1), 2);
         }},
        {"unknown number kept", "08 05", "08 05", [](const M& m) { EXPECT_FALSE(NoUnknown(m)); }},
        {"known number with another wire type is unknown", "18 05 1A 00", "1A 00 18 05",
         [](const M& m) { EXPECT_TRUE(m.has_getherodatalistrequest()); }},
        {"undeclared message field kept uninterpreted", "2A 02 08 01", "2A 02 08 01", nullptr},
        {"group kept as unknown", "1B 08 01 1C", "1B 08 01 1C",
         [](const M& m) { EXPECT_FALSE(m.has_getherodatalistrequest()); }},
    });
}

TEST(DecodeTable, ReplyEnvelopeInputs) {
    using M = Server::ServerMessage;
    // Tags above field 15 take several bytes: 8A 0C is 10 + 12 * 128 = 1546, field 193 with type
    // 2. CA 82 AB 22 is field 9001001, the result, and C8 82 AB 22 is the same number as a varint.
    RunRows<M>({
        {"empty body", "", "", [](const M& m) { EXPECT_FALSE(m.has_result()); }},
        {"field of length 0 is present", "8A 0C 00", "8A 0C 00",
         [](const M& m) { EXPECT_TRUE(m.has_elitechapterchallengeresultresponse()); }},
        {"two occurrences merge", "8A 0C 02 08 01 8A 0C 02 10 02", "8A 0C 04 08 01 10 02",
         [](const M& m) {
             EXPECT_EQ(m.elitechapterchallengeresultresponse().chapterid(), 1);
             EXPECT_EQ(m.elitechapterchallengeresultresponse().passhighestchapter(), 2);
         }},
        {"a later success code overrides and the text stays",
         "CA 82 AB 22 05 08 05 12 01 61 CA 82 AB 22 02 08 00", "CA 82 AB 22 05 08 00 12 01 61",
         [](const M& m) {
             // The second occurrence carries 08 00, an explicit zero. It counts as present, so it
             // replaces the 5, whereas the absent text leaves "a" in place.
             EXPECT_EQ(m.result().errcode(), Oru::ErrorCode_Success);
             EXPECT_EQ(m.result().errmsg(), "a");
         }},
        {"result anywhere on the wire", "CA 82 AB 22 00 22 00", "22 00 CA 82 AB 22 00", nullptr},
        {"reply field as a varint is unknown", "20 01 C8 82 AB 22 01", "20 01 C8 82 AB 22 01",
         [](const M& m) {
             EXPECT_FALSE(m.has_getherodatalistresponse());
             EXPECT_FALSE(m.has_result());
         }},
        {"undeclared number written after declared fields", "C2 02 00 22 00", "22 00 C2 02 00", nullptr},
    });
}

// Each row must give a null envelope, even where fields before the fault were complete: in the cut
// reply, 22 00 is a whole field and is still not handed out.
TEST(DecodeTable, MalformedInputFailsAndKeepsNothing) {
    std::string deep;
    // Each 1B opens a group inside the one before, 101 levels in all and so one past the limit.
    // The matching 1C bytes close every group, which leaves depth as the only thing wrong.
    for (int i = 0; i < 101; ++i) deep += "1B ";
    for (int i = 0; i < 101; ++i) deep += "1C ";
    enum Which { Both, Request, Reply };
    const struct {
        const char* what;
        std::string input;
        // Rows that leave this out run against both envelopes. The UTF-8 row is for requests
        // alone, because replies are decoded below with their text kept as sent.
        Which which = Both;
    } rows[] = {
        {"field number 0", "00"},
        {"end-group with no group open", "1C"},
        {"wire type 6", "1E"},
        {"wire type 7", "1F"},
        {"input ends after a tag", "1A"},
        {"input ends inside a field", "1A 05 08"},
        {"negative length", "1A FF FF FF FF 0F"},
        {"eleven-byte length varint", "1A FF FF FF FF FF FF FF FF FF FF 01"},
        {"nesting deeper than 100", deep},
        {"reply cut inside its value", "22 00 CA 82 AB 22 05 08"},
        {"head text that is not UTF-8", "CA 82 AB 22 03 22 01 FF", Request},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.which != Reply) {
            const auto request = P::Decode<Client::ClientMessage>(Bytes(row.input));
            EXPECT_EQ(request.envelope, nullptr);
            EXPECT_NE(request.error.find("Client.ClientMessage"), std::string::npos) << request.error;
        }
        if (row.which != Request) {
            // Lives for this block only, so the next row's request is decoded with text checking
            // in force again. With it, a reply row has to fail for its structure and not for its
            // text.
            const P::KeepTextAsSent text;
            const auto reply = P::Decode<Server::ServerMessage>(Bytes(row.input), P::Storage::Arena);
            EXPECT_EQ(reply.envelope, nullptr);
            EXPECT_FALSE(reply.error.empty());
        }
    }
}

// A reply never fails for what its text holds: the bytes are kept as sent.
// A request's text must be UTF-8.
TEST(DecodeTable, ReplyTextThatIsNotUtf8IsKeptAsSent) {
    google::protobuf::LogSilencer quiet;  // the runtime logs bad UTF-8
    Server::ServerMessage reply;
    // The explicit length is four characters plus two bytes, FF and FE, that cannot occur in
    // UTF-8.
    reply.mutable_result()->set_errmsg(std::string("bad \xFF\xFE", 6));
    reply.mutable_getherodatalistresponse()->add_herodatalist()->set_heroid(3);
    const std::string bytes = reply.SerializeAsString();
    for (const P::Storage storage : {P::Storage::Heap, P::Storage::Arena}) {
        // Has to run before the KeepTextAsSent below exists. On the second pass it also shows that
        // the first pass's object stopped having effect when its scope ended.
        EXPECT_FALSE(P::Decode<Server::ServerMessage>(bytes, storage)) << "checked text refuses it";
        const P::KeepTextAsSent text;
        const auto kept = P::Decode<Server::ServerMessage>(bytes, storage);
        ASSERT_TRUE(kept) << kept.error;
        EXPECT_EQ(kept.envelope->result().errmsg(), std::string("bad \xFF\xFE", 6));
        EXPECT_EQ(kept.envelope->getherodatalistresponse().herodatalist(0).heroid(), 3);
    }
    // No KeepTextAsSent is alive here, so the request's text is checked: the head holds field 4
    // with the single byte FF.
    EXPECT_FALSE(P::Decode<Client::ClientMessage>(Bytes("CA 82 AB 22 03 22 01 FF")));
}

// The wire format lets two encodings of one message type be joined end to end. The hero lists
// append in wire order, 1, 2 and then 3, 4, 5, so element i holds i + 1.
TEST(DecodeTable, ConcatenatedRepliesDecodeAsTheirMerge) {
    Server::ServerMessage first, second;
    for (int id : {1, 2}) first.mutable_getherodatalistresponse()->add_herodatalist()->set_heroid(id);
    for (int id : {3, 4, 5}) second.mutable_getherodatalistresponse()->add_herodatalist()->set_heroid(id);
    second.mutable_result()->set_errcode(Oru::ErrorCode_Success);

    const auto joined =
        P::Decode<Server::ServerMessage>(first.SerializeAsString() + second.SerializeAsString());
    ASSERT_TRUE(joined) << joined.error;
    const auto& heroes = joined.envelope->getherodatalistresponse().herodatalist();
    ASSERT_EQ(heroes.size(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(heroes[i].heroid(), i + 1);

    // MergeFrom is the reference: merging the objects has to equal decoding the joined bytes,
    // including the result that only the second reply has.
    Server::ServerMessage merged = first;
    merged.MergeFrom(second);
    EXPECT_TRUE(P::Test::MessageEquals(*joined.envelope, merged));
}

}  // namespace
