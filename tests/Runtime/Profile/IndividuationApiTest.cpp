// First, as it sets the http library's switches.
#include "tests/Runtime/Growth/RequestCases.h"

#include <gmock/gmock.h>

#include "App/Runtime/Profile/IndividuationApi.h"

namespace App::Runtime::Profile::Test {
namespace {

using Growth::Test::ExpectEachRequestOnItsPath;
using Message = ::Client::ClientMessage;

class IndividuationApiTest : public Vell::Test::EngineTest {};

TEST_F(IndividuationApiTest, EachProfileRequestGoesToItsPathInItsEnvelopeFieldWithItsFields) {
    // The calls below capture this object by reference, so it has to outlive the check.
    IndividuationApi api;
    // A case is the path, a call that takes the callback it is handed, and a test of the message
    // that went out.
    ExpectEachRequestOnItsPath({
        {"/api/v1/Individuation/Rename", [&](auto cb) { api.Rename("abc", cb); },
         [](const Message& m) {
             // The bytes are the tag of field 1, the length 3 and the text. The literal is split
             // because the hex escape would otherwise swallow the letters abc, which are hex
             // digits too.
             return m.renamerequest().name() == "abc" && m.renamerequest().SerializeAsString() ==
                                                             "\x0a\x03"
                                                             "abc";
         }},
        {"/api/v1/Individuation/ReplaceHeadPortrait", [&](auto cb) { api.ReplaceHeadPortrait(7, cb); },
         [](const Message& m) { return m.replaceheadportraitrequest().id() == 7; }},
        {"/api/v1/Individuation/ReplaceHeadFrame", [&](auto cb) { api.ReplaceHeadFrame(8, cb); },
         [](const Message& m) { return m.replaceheadframerequest().id() == 8; }},
        {"/api/v1/Individuation/ReplaceNickName", [&](auto cb) { api.ReplaceNickName(9, cb); },
         [](const Message& m) { return m.replacenicknamerequest().id() == 9; }},
        {"/api/v1/Individuation/EnterNewDay", [&](auto cb) { api.EnterNewDay(cb); },
         [](const Message& m) { return m.has_individuationenternewdayrequest(); }},
        {"/api/v1/Individuation/NickNamePastDue",
         [&](auto cb) {
             api.NickNamePastDue({3, 300}, cb);
         },
         [](const Message& m) {
             // A packed list: the tag of field 1, a length of 3 bytes, then 3 and 300. As a varint
             // 300 takes two bytes, since 300 = 2 x 128 + 44 and the low part comes first.
             return m.nicknamepastduerequest().SerializeAsString() == std::string("\x0a\x03\x03\xac\x02", 5);
         }},
        {"/api/v1/Individuation/HeadFramePastDue",
         [&](auto cb) {
             api.HeadFramePastDue({4, 5}, cb);
         },
         [](const Message& m) {
             // The size is compared first, so the two indexes are in range.
             const auto& ids = m.headframepastduerequest().pastdueheadframe();
             return ids.size() == 2 && ids[0] == 4 && ids[1] == 5;
         }},
    });
}

}  // namespace
}  // namespace App::Runtime::Profile::Test
