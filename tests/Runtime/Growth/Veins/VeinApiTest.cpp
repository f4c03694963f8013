// First, as it sets the http library's switches.
#include "tests/Runtime/Growth/RequestCases.h"

#include "App/Runtime/Growth/Veins/VeinApi.h"

namespace App::Runtime::Growth::Test {
namespace {

class VeinApiTest : public Vell::Test::EngineTest {};

// The arguments are chosen to differ from protobuf's defaults, because the getter of an unset
// field returns 0 or false and a forgotten field would otherwise pass. Requests without arguments
// can only be checked by the presence of their message.
TEST_F(VeinApiTest, EachVeinRequestGoesToItsPathInItsEnvelopeField) {
    using Message = ::Client::ClientMessage;
    // The send lambdas hold this by reference; it outlives them, as the helper below waits for the
    // replies before it returns.
    VeinApi api;
    // The order of the table matters: request i at the server is compared with case i. The
    // speed-up amount 1LL << 40 does not fit in 32 bits, so a narrowing on the way to the envelope
    // would show.
    ExpectEachRequestOnItsPath({
        {"/api/v1/Vein/PunchHole", [&](auto cb) { api.PunchHole(true, cb); },
         [](const Message& m) { return m.punchholerequest().isauto(); }},
        {"/api/v1/Vein/ChangeDecomposeState", [&](auto cb) { api.ChangeDecomposeState(true, cb); },
         [](const Message& m) { return m.changeveinreplacetodecomposerequest().state(); }},
        {"/api/v1/Vein/DressVein", [&](auto cb) { api.DressVein(cb); },
         [](const Message& m) { return m.has_dressveinrequest(); }},
        // The dress request's message, not the decompose one.
        {"/api/v1/Vein/DecomposeAdditionalVein", [&](auto cb) { api.DecomposeAdditionalVein(cb); },
         [](const Message& m) {
             // Both halves are needed: the first proves that the dress message is there, the
             // second that the message named like the path is not sent beside it.
             return m.has_dressveinrequest() && !m.has_decomposeadditionalveinrequest();
         }},
        {"/api/v1/Vein/SetAutoPunchHoleOption", [&](auto cb) { api.SetAutoPunchHoleOption(3, 2, cb); },
         [](const Message& m) {
             // Type 3 and option 2 differ, so swapped arguments would fail here.
             return m.setautopunchholeoptionrequest().autopunchtype() == 3 &&
                    m.setautopunchholeoptionrequest().option() == 2;
         }},
        {"/api/v1/Vein/ChangeAutoPunchHoleState", [&](auto cb) { api.ChangeAutoPunchHoleState(4, true, cb); },
         [](const Message& m) {
             // A state of true has to be written explicitly, as an unset field would read false.
             return m.setautopunchholestaterequest().autopunchtype() == 4 &&
                    m.setautopunchholestaterequest().state();
         }},
        {"/api/v1/Vein/ReserveAttrConditionChange", [&](auto cb) { api.ReserveAttrConditionChange(cb); },
         [](const Message& m) { return m.has_reserveattrconditionchangerequest(); }},
        {"/api/v1/Vein/PubicRegionStartUpLevel", [&](auto cb) { api.PubicRegionStartUpLevel(cb); },
         [](const Message& m) { return m.has_pubicregionstartuplevelrequest(); }},
        {"/api/v1/Vein/ReducePubicRegionUpLevelTime",
         [&](auto cb) { api.ReducePubicRegionUpLevelTime(1LL << 40, cb); },
         [](const Message& m) { return m.reducepubicregionupleveltimerequest().costnum() == 1LL << 40; }},
        {"/api/v1/Vein/PubicRegionUpLevel", [&](auto cb) { api.PubicRegionUpLevel(cb); },
         [](const Message& m) { return m.has_pubicregionuplevelrequest(); }},
        {"/api/v1/Vein/PromoteRealm", [&](auto cb) { api.PromoteRealm(cb); },
         [](const Message& m) { return m.has_veinrealmpromoterequest(); }},
        {"/api/v1/Vein/ReceiveFreeGift", [&](auto cb) { api.ReceiveFreeGift(7, cb); },
         [](const Message& m) { return m.receiveveingiftrewardrequest().id() == 7; }},
        {"/api/v1/Vein/EnterNewDay", [&](auto cb) { api.EnterNewDay(cb); },
         [](const Message& m) { return m.has_veinenternewdayrequest(); }},
        {"/api/v1/Vein/ReceiveVeinGrowthFundReward", [&](auto cb) { api.ReceiveTokenReward(41601, 1, cb); },
         [](const Message& m) {
             // The path and message say growth fund where the method says token; the id goes to
             // tokenid and the position to index, and a swap of 41601 and 1 would fail.
             return m.receiveveingrowthfundrewardrequest().tokenid() == 41601 &&
                    m.receiveveingrowthfundrewardrequest().index() == 1;
         }},
        {"/api/v1/Vein/QuickReceiveVeinGrowthFundReward", [&](auto cb) { api.QuickReceiveGrowthFund(cb); },
         [](const Message& m) { return m.has_quickreceiveveingrowthfundrewardrequest(); }},
    });
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
