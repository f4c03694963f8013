/*
 * Drives the pet system from request to reply. A call is first checked against the model and the
 * gold held, then either refused with a toast, a callback value or silence, or recorded in sent;
 * Answer delivers the server's reply, which updates the model and appends the events to log in the
 * order they fire. The remaining tests cover what the system computes from the model: display
 * order, attack and HP under the wing's rates, and talent crit damage. HoldPets sets the starting
 * pets of a test or case.
 */
#include <gmock/gmock.h>

#include "Oru/App/Net/ApiManager.h"
#include "tests/Runtime/Growth/GrowthFixture.h"

namespace App::Runtime::Growth::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PetSystemTest : public GrowthTest {
protected:
    // Without a record the response is present but its pet field stays unset. A code other than 0
    // stands for a request the server refused.
    static Oru::App::ReplyPtr LevelUpReply(std::optional<::App::PetInfoData> record, int code = 0) {
        return Reply(
            [&](::Server::ServerMessage& m) {
                auto* r = m.mutable_petlevelupresponse();
                if (record) *r->mutable_petinfodata() = *record;
            },
            code);
    }
    static Oru::App::ReplyPtr QuickReply(std::vector<::App::PetInfoData> records) {
        return Reply([&](::Server::ServerMessage& m) {
            auto* r = m.mutable_petquicklevelupresponse();
            for (auto& p : records) *r->add_petinfodata() = p;
        });
    }
};

TEST_F(PetSystemTest, LevelUpIsRefusedLocallyUntilACopyBeyondTheFirstAndTheGoldAreThere) {
    struct Case {
        const char* name;
        ::App::PetInfoData pet;
        std::int64_t gold;
        std::vector<std::string> wantLog;
        std::vector<std::string> wantSent;
    };
    // Level 2 of pet 1 costs 1 copy and 300 gold, and the first copy is kept back, so 2 copies and
    // 300 gold are the least that sends a request.
    const Case cases[] = {
        {"at the top", Pet(1, kMaxLevel, 9), 99999, {"toast 已满级！"}, {}},
        {"the one copy is never spent", Pet(1, 2, 1), 99999, {"toast 资源不足无法升级！"}, {}},
        {"a gold short", Pet(1, 2, 2), 299, {"toast 资源不足无法升级！"}, {}},
        {"enough", Pet(1, 2, 2), 300, {}, {"PetLevelUp 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldPets({c.pet});
        // Each case compares the whole log, so HoldPets has to leave it empty; only the sent list
        // is reset here.
        sent.clear();
        gold = c.gold;
        pets->PetLevelUp(1);
        EXPECT_EQ(log, c.wantLog);
        EXPECT_EQ(Sent(), c.wantSent);
        // The query has to agree with the request: true just for the case that was sent. No reply
        // has been applied yet, so the pet is still as the case set it.
        EXPECT_EQ(pets->IsContentLevelUpPet(), !c.wantSent.empty());
    }
    log.clear();
    // An id the table lacks is dropped without even a toast.
    pets->PetLevelUp(99);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(PetSystemTest, LevelUpReplyWritesThePetThenTellsInOrder) {
    HoldPets({Pet(1, 2, 3)});
    gold = 99999;
    pets->PetLevelUp(1);
    // A refused reply writes nothing and fires no event, although it carries a record.
    Answer(LevelUpReply(Pet(1, 3, 1), -1));
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(petModel->GetPetData(1)->Level, 2);

    pets->PetLevelUp(1);
    // The 2 copies left matter below: one is spare, so the later requests for pet 1 still pass the
    // local check.
    Answer(LevelUpReply(Pet(1, 3, 2)));
    EXPECT_EQ(petModel->GetPetData(1)->Level, 3);
    EXPECT_THAT(petModel->GetPetData(1)->UnlockSkillID, ElementsAre(11, 12));
    EXPECT_THAT(log, ElementsAre("level event", "pet dot", "power", "track pet_upgrade pet=火狐 level=3"));

    // The statistics name the pet that was asked for, whatever the reply carries.
    for (const std::optional<::App::PetInfoData>& record :
         {std::optional<::App::PetInfoData>(), std::optional(Pet(2, 4, 1))}) {
        log.clear();
        // Neither reply has a record for pet 1, so it stays at level 3 and the tracked line is the
        // same both times, even when pet 2's record arrives.
        pets->PetLevelUp(1);
        Answer(LevelUpReply(record));
        EXPECT_THAT(log,
                    ElementsAre("level event", "pet dot", "power", "track pet_upgrade pet=火狐 level=3"));
    }
}

TEST_F(PetSystemTest, OneKeyLevelUpSendsOnceOrTellsWhyNot) {
    struct Case {
        const char* name;
        std::vector<::App::PetInfoData> pets;
        std::int64_t gold;
        int want;  // 2: a request went
    };
    // An unowned pet counts as below the top, so two topped pets out of three give -1, and 0 needs
    // all three at the top. The gold cases sit on either side of the 100 that level 0 of pet 1
    // costs.
    const Case cases[] = {
        {"every owned pet at the top, one not owned",
         {Pet(1, kMaxLevel, 1), Pet(2, kMaxLevel, 1)},
         99999,
         -1},
        {"every pet at the top",
         {Pet(1, kMaxLevel, 1), Pet(2, kMaxLevel, 1), Pet(3, kMaxLevel, 1)},
         99999,
         0},
        {"below the top but short of gold",
         {Pet(1, 0, 5), Pet(2, kMaxLevel, 1), Pet(3, kMaxLevel, 1)},
         99,
         -1},
        {"one affordable", {Pet(1, 0, 5), Pet(2, kMaxLevel, 1)}, 100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldPets(c.pets);
        sent.clear();
        gold = c.gold;
        // The callback is not run when a request goes out, so got keeps this starting value of 2
        // until a reply comes.
        int got = 2;
        pets->PetQuickLevelUp([&](int v) { got = v; });
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(Sent(),
                  c.want == 2 ? std::vector<std::string>{"PetQuickLevelUp"} : std::vector<std::string>{});
    }
}

TEST_F(PetSystemTest, OneKeyReplyAppliesTheListAndReportsNamesAndLevels) {
    HoldPets({Pet(1, 0, 5), Pet(2, 0, 5)});
    gold = 99999;
    int got = 0;
    pets->PetQuickLevelUp([&](int v) {
        got = v;
        log.push_back("callback");
    });
    // Names and levels are joined in the order of the reply's list, which gives 4,2 below. The
    // callback gets 1 and runs after the dot is refreshed but before the power.
    Answer(QuickReply({Pet(1, 4, 1), Pet(2, 2, 3)}));
    EXPECT_EQ(got, 1);
    EXPECT_EQ(petModel->GetPetData(2)->Level, 2);
    EXPECT_THAT(log, ElementsAre("level event", "pet dot", "callback", "power",
                                 "track pet_upgrade pet=火狐,雷鸟 level=4,2"));

    log.clear();
    // Pet 2 still has spare copies, so this request goes out too. An empty list with no callback
    // given fires the events but tracks nothing.
    pets->PetQuickLevelUp();
    Answer(QuickReply({}));
    EXPECT_THAT(log, ElementsAre("level event", "pet dot", "power"));
}

TEST_F(PetSystemTest, BattlePetFollowsTheReplyAndTellsEvenWhenNothingMoves) {
    HoldPets({Pet(1, 1, 1, true), Pet(2, 1, 1)});
    // Pet 1 is already in battle and pet 99 is not in the table; neither is worth a request.
    pets->SetBattlePet(1);
    pets->SetBattlePet(99);
    EXPECT_THAT(Sent(), IsEmpty());

    pets->SetBattlePet(2);
    // Code 3 marks a refusal, so the battle pet named in the reply is ignored and no event fires.
    Answer(Reply([](::Server::ServerMessage& m) { m.mutable_setbattlepetresponse()->set_petcid(2); }, 3));
    EXPECT_EQ(petModel->BattlePetCid(), 1);
    EXPECT_THAT(log, IsEmpty());

    pets->SetBattlePet(2);
    Answer(Reply([](::Server::ServerMessage& m) { m.mutable_setbattlepetresponse()->set_petcid(2); }));
    EXPECT_EQ(petModel->BattlePetCid(), 2);
    EXPECT_THAT(log, ElementsAre("battle pet event", "power"));

    log.clear();
    pets->SetBattlePet(1);
    // A reply naming a pet not owned moves nothing.
    Answer(Reply([](::Server::ServerMessage& m) { m.mutable_setbattlepetresponse()->set_petcid(3); }));
    EXPECT_EQ(petModel->BattlePetCid(), 2);
    EXPECT_THAT(log, ElementsAre("battle pet event", "power"));
}

TEST_F(PetSystemTest, DisplayOrderPutsOwnedFirstThenLevelAndIdWithinAQuality) {
    // Unowned pets are sorted by the same rules behind the owned ones. In the first case pets 2
    // and 3 are both unowned at level 0, so the higher id puts 3 ahead of 2; in the last, pet 1's
    // level 5 does not lift it over pet 2.
    struct Case {
        const char* name;
        std::vector<::App::PetInfoData> pets;
        std::vector<std::int32_t> want;
    };
    // Pets 2 and 3 share their item quality; pet 1's is lower, and so is its pet quality.
    const Case cases[] = {
        {"owned first", {Pet(1, 0, 1)}, {1, 3, 2}},
        {"one item quality: the higher level first", {Pet(2, 1, 1), Pet(3, 0, 1)}, {2, 3, 1}},
        {"one item quality and level: the higher id first", {Pet(2, 1, 1), Pet(3, 1, 1)}, {3, 2, 1}},
        {"unlike item qualities: the pet quality, not the level", {Pet(1, 5, 1), Pet(2, 0, 1)}, {2, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldPets(c.pets);
        std::vector<std::int32_t> order;
        for (const PetData* p : pets->GetAllPetDataBySort()) order.push_back(p->Cid);
        EXPECT_EQ(order, c.want);
    }
}

TEST_F(PetSystemTest, AttackAndHpTakeTheHighestWingsRates) {
    wingModel->UnlockWing(1);  // PE 20, UB 50
    // Level 4 of R is 500 attack, level 1 of SR is 400 attack, 4000 HP; SSR 0 is 300 / 3000.
    HoldPets({Pet(1, 4, 1), Pet(2, 1, 1)});
    EXPECT_EQ(pets->GetBattlePetAttackAndHp(), (std::pair<std::int64_t, std::int64_t>{0, 0}));
    // No battle pet: both count as benched, 900 attack: trunc(0.5 x 1080) = 540.
    EXPECT_EQ(pets->GetUnBattlePetAttackAndHp(), (std::pair<std::int64_t, std::int64_t>{540, 5400}));

    HoldPets({Pet(1, 4, 1, true), Pet(2, 0, 1), Pet(3, 0, 1)});
    // Benched 200 + 300 attack, 2000 + 3000 HP; battle 500 and 5000 at +20 %.
    EXPECT_EQ(pets->GetBattlePetAttackAndHp(), (std::pair<std::int64_t, std::int64_t>{600, 6000}));
    // Benched 500 attack at +20 % is 600, and half of it counts: 300. HP goes the same way, 5000
    // to 6000 to 3000.
    EXPECT_EQ(pets->GetUnBattlePetAttackAndHp(), (std::pair<std::int64_t, std::int64_t>{300, 3000}));
    EXPECT_EQ(pets->GetPetFinalAttackAndHp(), (std::pair<std::int64_t, std::int64_t>{900, 9000}));

    // A highest wing the table lacks gives no bonus rather than failing.
    wingModel->WingHighestCid = 7;
    // With no rates the benched pets' share is 0 and the battle pet loses its 20 %, which leaves
    // pet 1's plain 500 and 5000.
    EXPECT_EQ(pets->GetPetFinalAttackAndHp(), (std::pair<std::int64_t, std::int64_t>{500, 5000}));
}

TEST_F(PetSystemTest, CritDamageSumsTheTalentsOfOwnedPets) {
    // The crit values are keyed by pet. Pet 3 is not owned, so its 1000 stays out and the sum is
    // 150 + 25 = 175.
    talents->crit = {{1, 150.0f}, {2, 25.0f}, {3, 1000.0f}};
    HoldPets({Pet(1, 2, 1), Pet(2, 1, 1)});
    const auto attrs = pets->GetAllPetFinalAttr();
    ASSERT_EQ(attrs.size(), 1u);
    EXPECT_EQ(attrs[0].first, AttrType::CritHurtP);
    EXPECT_FLOAT_EQ(attrs[0].second, 175.0f);
}

TEST_F(PetSystemTest, PushedPetsApplyWhateverEnvelopeCarriesThemUntilTheAccountChanges) {
    HoldPets({});
    auto envelope = std::make_shared<::Server::ServerMessage>();
    *envelope->mutable_petgenerateresponse()->add_petinfodata() = Pet(2, 1, 1);
    envelope->mutable_wearwingresponse()->set_wearwingcid(1);  // riding on an unrelated reply
    // The envelope goes out as a message no request asked for; the system picks the pet part out
    // of it.
    Oru::App::ApiManager::SendProtoMsg(envelope);
    EXPECT_TRUE(petModel->GetPetData(2)->IsUnLock());
    EXPECT_EQ(petModel->OwnPetCount, 1);
    EXPECT_THAT(log, ElementsAre("pet dot", "power"));

    // Clearing ends the system's listening but does not touch the model, so the same envelope sent
    // again below has no effect.
    pets->ClearData();
    ASSERT_TRUE(petModel->GetPetData(2));
    EXPECT_TRUE(petModel->GetPetData(2)->IsUnLock()) << "the pets stay until the next start state";
    log.clear();
    Oru::App::ApiManager::SendProtoMsg(envelope);
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
