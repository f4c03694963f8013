/*
 * Feeds damaged pet data to the pet model and system by five routes: the start state, a pushed
 * list, and the replies to the level-up, one-key and battle-pet requests. Each route pairs a
 * delivery with a check and a reset. Records turns a case into pet records, Faults inspects the
 * model afterwards and returns an empty string when all is in order, and Affordable restores a
 * state from which requests are sent instead of refused.
 */
#include <algorithm>
#include <limits>

#include "tests/Runtime/Growth/GrowthFixture.h"
#include "tests/Support/BadReplies.h"

namespace App::Runtime::Growth::Test {
namespace {

using Oru::Test::BadReply;
using Oru::Test::Narrow;

class PetBadRepliesTest : public GrowthTest {
protected:
    // The case's records: its count as copies and level, the first one in battle.
    static google::protobuf::RepeatedPtrField<::App::PetInfoData> Records(const BadReply& c) {
        google::protobuf::RepeatedPtrField<::App::PetInfoData> out;
        for (int i = 0; i < c.entries; ++i)
            for (int k = 0; k < c.copies; ++k)
                *out.Add() = Pet(c.unknownId ? Oru::Test::kUnknownId + i : 1 + i % 3, Narrow(c.count),
                                 c.count, i == 0);
        return out;
    }

    // What the pets kept against what the case sent: a known pet's copies and
    // level as sent, even when negative or past the top level.
    std::string Faults(const BadReply& c, bool applied = true) const {
        const auto all = petModel->GetAllPetDatas();
        if (all.size() != 3) return fmt::format("{} pets for a table of 3", all.size());
        for (const PetData* p : all) {
            if (!p->GetCfg()) return fmt::format("pet {}, which the table lacks", p->Cid);
            // Only pet 1 is compared: it is the first known id Records makes, and the level-up
            // reply carries just that first record.
            if (!applied || c.unknownId || p->Cid != 1) continue;
            if (p->Count != c.count || p->Level != Narrow(c.count))
                return fmt::format("pet {} kept {} copies at level {} of {} sent", p->Cid, p->Count, p->Level,
                                   c.count);
        }
        if (petModel->OwnPetCount < 0 || petModel->OwnPetCount > 3)
            return fmt::format("{} pets counted as owned", petModel->OwnPetCount);
        // The pointer and the flag both tell which pet is in battle, so they have to agree.
        if (petModel->BattlePet && !petModel->BattlePet->IsBattle)
            return fmt::format("pet {} in battle without its flag", petModel->BattlePet->Cid);
        // Reading the sums must not trip on what was applied.
        (void)pets->GetPetFinalAttackAndHp();
        (void)pets->GetAllPetDataBySort();
        return "";
    }

    void Affordable() {
        // Five copies at level 0 with unlimited gold pass the local checks of both level-up
        // requests. No record is flagged for battle, so pet 2 can be asked for.
        HoldPets({Pet(1, 0, 5), Pet(2, 0, 5), Pet(3, 0, 5)});
        gold = std::numeric_limits<std::int64_t>::max();
        sent.clear();
    }
};

TEST_F(PetBadRepliesTest, EveryPetReplyIsKeptAsSentAndBounded) {
    // With a wing held, the sums Faults reads also run through the wing's rates.
    wingModel->UnlockWing(1);
    const auto check = [this](const BadReply& c) { return Faults(c); };
    const auto reset = [this] { Affordable(); };
    Oru::Test::ExpectBadRepliesBounded({
        {"the start state",
         [this](const BadReply& c) {
             const auto list = Records(c);
             petModel->InitPetData(&list);
         },
         check, reset},
        {"a pushed pet list",
         [this](const BadReply& c) {
             ::Server::PetGenerateResponse push;
             *push.mutable_petinfodata() = Records(c);
             pets->PetGenerate(push);
         },
         check, reset},
        {"the level-up reply",
         [this](const BadReply& c) {
             pets->PetLevelUp(1);
             const auto list = Records(c);
             // The message has room for one record, so a case needs at least one entry here.
             Answer(Reply([&](::Server::ServerMessage& m) {
                 *m.mutable_petlevelupresponse()->mutable_petinfodata() = list.Get(0);
             }));
         },
         check, reset},
        {"the one-key reply",
         [this](const BadReply& c) {
             pets->PetQuickLevelUp();
             const auto list = Records(c);
             Answer(Reply([&](::Server::ServerMessage& m) {
                 *m.mutable_petquicklevelupresponse()->mutable_petinfodata() = list;
             }));
         },
         check, reset},
        {"the battle-pet reply",
         [this](const BadReply& c) {
             pets->SetBattlePet(2);
             Answer(Reply([&](::Server::ServerMessage& m) {
                 // An id comes back and no record, so the check runs with applied false and
                 // compares no copies or level.
                 m.mutable_setbattlepetresponse()->set_petcid(c.unknownId ? Oru::Test::kUnknownId
                                                                          : Narrow(c.count));
             }));
         },
         [this](const BadReply& c) { return Faults(c, false); }, reset},
    });
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
