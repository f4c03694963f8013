// First, as it sets the http library's switches.
#include "tests/Runtime/Growth/RequestCases.h"

#include "App/Runtime/Growth/Pets/PetApi.h"
#include "App/Runtime/Growth/Wings/WingApi.h"

namespace App::Runtime::Growth::Test {
namespace {

// Needs no tables or architecture, as the api objects are made directly.
class GrowthApiTest : public Vell::Test::EngineTest {};

// Each case gives a path, a call that sends the request and a check on the envelope. Requests with
// an argument are checked by its value: protobuf reads an unset message as zeros, so a nonzero id
// proves both the right field and the right number. Those without one can only be checked for
// presence.
TEST_F(GrowthApiTest, EachPetAndWingRequestGoesToItsPathInItsEnvelopeField) {
    using Message = ::Client::ClientMessage;
    // The real api classes, not the recorders of the fixtures.
    PetApi pets;
    WingApi wings;
    // The calls are generic lambdas, so the helper decides which callback to pass. They capture by
    // reference, and both apis outlive this statement.
    ExpectEachRequestOnItsPath({
        {"/api/v1/Pet/GetAllPetData", [&](auto cb) { pets.GetAllPetData(cb); },
         [](const Message& m) { return m.has_getallpetdatarequest(); }},
        {"/api/v1/Pet/PetLevelUp", [&](auto cb) { pets.PetLevelUp(3, cb); },
         [](const Message& m) { return m.petleveluprequest().petcid() == 3; }},
        {"/api/v1/Pet/SetBattlePet", [&](auto cb) { pets.SetBattlePet(2, cb); },
         [](const Message& m) { return m.setbattlepetrequest().petcid() == 2; }},
        {"/api/v1/Pet/PetQuickLevelUp", [&](auto cb) { pets.PetQuickLevelUp(cb); },
         [](const Message& m) { return m.has_petquickleveluprequest(); }},
        {"/api/v1/Wing/WearWing", [&](auto cb) { wings.WearWing(4, cb); },
         [](const Message& m) { return m.wearwingreruest().wingcid() == 4; }},
        {"/api/v1/Wing/UnlockWing", [&](auto cb) { wings.UnlockWing(5, cb); },
         [](const Message& m) { return m.unlockwingrequest().unlockwingcid() == 5; }},
        {"/api/v1/Wing/UseWingSpiritItem", [&](auto cb) { wings.UseWingSpiritItem(201, cb); },
         [](const Message& m) { return m.usewingspirititemrequest().wingspiritid() == 201; }},
        {"/api/v1/Wing/QuickUseWingSpiritItem", [&](auto cb) { wings.QuickUseWingSpiritItem(cb); },
         [](const Message& m) { return m.has_quickusewingspirititemrequest(); }},
    });
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
