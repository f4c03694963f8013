/*
 * Checks the artifact model, its requests, its attribute sums and its server pushes against the
 * small tables of the fixture. A request test sets the records and the bag, calls the system or
 * sends a command, and compares what the recording api was asked for. It then answers with a
 * hand-made reply and looks at the model and the log. Events and statistics go into that one log,
 * so their order is part of what is checked, and tests clear it after a setup that writes to it.
 */
#include <gmock/gmock.h>

#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/Growth/Artifacts/ArtifactCommands.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Growth/Artifacts/ArtifactsFixture.h"

namespace App::Runtime::Growth::Artifacts::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// Leaves the result unset, so the error code reads as 0 and the reply counts as a success. The
// record sits in the level-up message, where the level-up callback looks for it.
std::shared_ptr<::Server::ServerMessage> LevelReply(const ::App::ArtifactDataInfo& r) {
    auto m = std::make_shared<::Server::ServerMessage>();
    *m->mutable_artifactuplevelresponse()->mutable_artifact() = r;
    return m;
}

// The star-up counterpart: a success with the record in the star-up message.
std::shared_ptr<::Server::ServerMessage> StarReply(const ::App::ArtifactDataInfo& r) {
    auto m = std::make_shared<::Server::ServerMessage>();
    *m->mutable_artifactupstarresponse()->mutable_artifact() = r;
    return m;
}

using ArtifactModelTest = ArtifactsTest;

TEST_F(ArtifactModelTest, MergesRecordsInPlaceAndKeepsThemAsSent) {
    // A login without artifact data is allowed and leaves the model empty.
    model->Load(nullptr);
    EXPECT_TRUE(model->Artifacts().empty());

    ::Server::GetArtifactDataResponse login;
    login.set_currbattleartifact(kSword);
    login.set_ishavenewartifact(true);
    *login.add_artifacts() = Record(kSword, 2, 1, 4, 1);
    *login.add_artifacts() = Record(987654);        // not in the design data
    *login.add_artifacts() = Record(kShield, -1);   // negative level
    *login.add_artifacts() = Record(kCrown, 0, 9);  // a star without a row
    model->Load(&login);
    EXPECT_EQ(model->CurrBattleArtifact, kSword);
    EXPECT_TRUE(model->IsHaveNewArtifact);
    // Records the design data cannot back are kept as sent; their uses skip them.
    ASSERT_EQ(model->Artifacts().size(), 4u);
    // This pointer is kept across the update below to show that the record is changed in place and
    // not swapped for a new object.
    const ArtifactInfo* sword = model->GetArtifactById(kSword);
    ASSERT_NE(sword, nullptr);
    ASSERT_NE(sword->Cfg, nullptr);
    EXPECT_EQ(sword->Cfg->Id, kSword);
    ASSERT_TRUE(model->IsHave(987654));
    // Being owned does not depend on the design data, so Cfg can be null on an owned artifact and
    // has to be tested before use.
    EXPECT_EQ(model->GetArtifactById(987654)->Cfg, nullptr);
    EXPECT_EQ(model->GetArtifactById(kShield)->Level, -1);
    EXPECT_EQ(model->GetArtifactById(kCrown)->Star, 9);

    // A later record replaces the copies, it does not add to them, and the
    // object stays the one a pending request tested.
    ArtifactModel::Records again;
    *again.Add() = Record(kSword, 3, 2, 1, 4);
    *again.Add() = Record(kShield);
    model->UpdateArtifacts(again);
    EXPECT_EQ(model->GetArtifactById(kSword), sword);
    EXPECT_EQ(sword->Level, 3);
    EXPECT_EQ(sword->Star, 2);
    // The old record had 4 copies and the new one has 1, so the result is 1 and not 5.
    EXPECT_EQ(sword->Num, 1);
    EXPECT_EQ(sword->SkillLevel, 4);
    EXPECT_TRUE(model->IsHave(kShield));

    // Each pair is an artifact id and its new skill level. The level is set, not added: the sword
    // goes from 4 to 7. A negative level is kept as sent, and a pair for an id that isn't owned
    // creates no record.
    ArtifactModel::SkillLevels pairs;
    auto* p = pairs.Add();
    p->set_key(kSword);
    p->set_value(7);
    p = pairs.Add();
    p->set_key(kShield);
    p->set_value(-3);
    p = pairs.Add();
    p->set_key(555);  // not owned
    p->set_value(9);
    model->UpdateArtifactSkillLevel(pairs);
    EXPECT_EQ(sword->SkillLevel, 7);
    EXPECT_EQ(model->GetArtifactById(kShield)->SkillLevel, -3);
    EXPECT_FALSE(model->IsHave(555));
}

using ArtifactRequestTest = ArtifactsTest;

// Which local tests let a request leave, and which keep it home silently.
TEST_F(ArtifactRequestTest, LevelUpAndStarUpGates) {
    // `sent` lists the requests expected to leave, in the order they are tried: level-up first,
    // then star-up.
    struct Case {
        const char* name;
        ::App::ArtifactDataInfo owned;
        std::int64_t gold;
        std::int64_t debris;
        std::vector<std::string> sent;
    };
    // Both requests are tried in every case, so the inputs let at most one through. The sword at
    // level 3 and star 1 stands at its cap of 3 x 1, which stops the level-up whatever the gold.
    // With 2 copies and 5 debris its star-up leaves, while 1 copy or 4 debris keeps it home.
    const std::vector<Case> cases = {
        {"level 0 pays row 0, not row 1", Record(kSword, 0, 1, 0), 10, 0, {"level 1"}},
        {"one gold short", Record(kSword, 0, 1, 0), 9, 0, {}},
        {"at the star's level cap", Record(kSword, 3, 1, 0), 1000, 0, {}},
        {"a higher star lifts the cap", Record(kSword, 3, 2, 0), 1000, 0, {"level 1"}},
        {"an empty cost list is enough", Record(kShield, 0, 1, 0), 0, 0, {"level 2"}},
        {"none of an item the bag lacks is not enough", Record(kShield, 4, 1, 0), 0, 0, {}},
        {"copies equal to the ask star up", Record(kSword, 3, 1, 2), 0, 5, {"star 1"}},
        {"one copy short", Record(kSword, 3, 1, 1), 0, 5, {}},
        {"the star's item short", Record(kSword, 3, 1, 2), 0, 4, {}},
        {"at the highest star", Record(kSword, 9, 3, 9), 0, 99, {}},
        {"above UR there are no star rules", Record(kCrown, 0, 1, 9), 5000, 99, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The requests are never answered here, so those of the previous case have to be dropped
        // by hand.
        api->calls.clear();
        Own({c.owned});
        Bag({{kGold, c.gold}, {kDebris, c.debris}});
        system->ArtifactUpLevel(c.owned.id());
        system->ArtifactUpStar(c.owned.id());
        EXPECT_EQ(Sent(), c.sent);
        // The query behind the red dot has to agree with the gates: true exactly when one of the
        // two requests left.
        EXPECT_EQ(system->HaveArtifactCanUpLevelOrStar(), !c.sent.empty());
    }
    // The last case left just the crown owned, so neither id below has a record, and nothing may
    // be sent.
    api->calls.clear();
    system->ArtifactUpLevel(987654);
    system->ArtifactUpStar(kCrown + 100);
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(ArtifactRequestTest, LevelUpReplyWritesLevelStarAndCopiesOfTheAskedArtifact) {
    // The sword starts with 0 copies and skill level 2. The reply below carries 3 copies and skill
    // level 9, so each value shows where it came from.
    Own({Record(kSword, 0, 1, 0, 2)});
    Bag({{kGold, 100}});
    log.clear();  // the balance change asked for the red dot
    Send(ArtifactUpLevelCommand(kSword));
    ASSERT_THAT(Sent(), ElementsAre("level 1"));
    // The record names another id and a skill level: neither is read.
    Answer(LevelReply(Record(kShield, 1, 1, 3, 9)));
    // The reply is written to the artifact that was asked for, so the sword changes although the
    // record names the shield, and no shield appears.
    const ArtifactInfo* sword = model->GetArtifactById(kSword);
    EXPECT_EQ(sword->Level, 1);
    EXPECT_EQ(sword->Num, 3);
    EXPECT_EQ(sword->SkillLevel, 2);
    EXPECT_FALSE(model->IsHave(kShield));
    // The event carries the attribute before and after: 100 + 0 x 10 = 100 and 100 + 1 x 10 = 110,
    // so the old value has to be taken before the reply is written. The statistics follow the
    // events, and the user text gives the level of an owned artifact, here 1.
    EXPECT_THAT(log, ElementsAre("levelled 1 100 -> 110", "can up", "power",
                                 "track artifact_upgrade artifact=风之剑 level=1",
                                 "user artifact=风之剑:1,雷之盾:未获得,炎之冠:未获得"));
}

TEST_F(ArtifactRequestTest, StarUpToBattleAndEnterApplyTheirReplies) {
    Own({Record(kSword, 3, 1, 2), Record(kShield)});
    model->IsHaveNewArtifact = true;
    Bag({{kDebris, 5}});
    log.clear();
    // Each request is answered before the next is sent, because Answer always takes the oldest one
    // waiting.
    Send(ArtifactUpStarCommand(kSword));
    Answer(StarReply(Record(kSword, 3, 2, 0)));
    EXPECT_EQ(model->GetArtifactById(kSword)->Star, 2);

    Send(ArtifactToBattleCommand(kShield));
    auto battle = Ok();
    battle->mutable_artifacttobattleresponse()->set_currtobattleartifact(kShield);
    Answer(battle);
    EXPECT_EQ(model->CurrBattleArtifact, kShield);
    // Already in battle, or not owned: nothing leaves.
    system->ToBattle(kShield);
    system->ToBattle(kCrown);
    EXPECT_THAT(Sent(), IsEmpty());

    Send(EnterArtifactCommand());
    auto enter = Ok();
    // Touching the mutable accessor is enough to make the empty message present. Without it the
    // reply would be a success lacking its message, which changes nothing.
    enter->mutable_enterartifactresponse();
    Answer(enter);
    EXPECT_FALSE(model->IsHaveNewArtifact);
    system->EnterArtifact();  // nothing new to clear
    EXPECT_THAT(Sent(), IsEmpty());

    // One list covers all three requests in order. The sword's 3 in the user text is its level,
    // not the star 2 it just reached. "new" is raised here because the flag was cleared, so the
    // event tells of a change in the flag and not just of an arrival.
    EXPECT_THAT(log,
                ElementsAre("starred 1", "can up", "power", "user artifact=风之剑:3,雷之盾:0,炎之冠:未获得",
                            "to battle", "user artifact=风之剑:3,雷之盾:0,炎之冠:未获得", "new"));

    // A to-battle reply without its id takes the artifact out of battle.
    system->ToBattle(kSword);
    // The message is present but its id is unset. Protobuf reads that as 0, which is also the
    // value for no battle artifact.
    auto none = Ok();
    none->mutable_artifacttobattleresponse();
    Answer(none);
    EXPECT_EQ(model->CurrBattleArtifact, 0);
}

// Refusals, a missing envelope and a success without the message read all leave the model as it was.
TEST_F(ArtifactRequestTest, FailedRepliesChangeNothingAndRaiseNothing) {
    const std::vector<std::pair<const char*, std::shared_ptr<::Server::ServerMessage>>> replies = {
        {"refused", Refused()}, {"no envelope", nullptr}, {"no message", Ok()}};
    for (const auto& [name, reply] : replies) {
        SCOPED_TRACE(name);
        // The state has to open all four gates at once: 100 gold against a cost of 10, 2 copies
        // with 5 debris, an owned shield that isn't in battle, and a new flag to clear. It is set
        // again for each reply, so one pass can't affect the next.
        Own({Record(kSword, 0, 1, 2), Record(kShield)});
        model->CurrBattleArtifact = 0;
        model->IsHaveNewArtifact = true;
        Bag({{kGold, 100}, {kDebris, 5}});
        log.clear();
        system->ArtifactUpLevel(kSword);
        system->ArtifactUpStar(kSword);
        system->ToBattle(kShield);
        system->EnterArtifact();
        // Stops here if a gate kept a request home, since the four answers below need four
        // requests waiting.
        ASSERT_EQ(api->calls.size(), 4u);
        // Copies the pointer and not the message, so the writes below change the entry in
        // `replies` itself. Each entry serves one pass only.
        auto refused = reply;
        if (refused) {
            // A refusal carries the messages too; the result code alone decides.
            if (refused->result().errcode() != 0) {
                *refused->mutable_artifactuplevelresponse()->mutable_artifact() = Record(kSword, 5, 3, 0);
                refused->mutable_artifacttobattleresponse()->set_currtobattleartifact(kShield);
            }
        }
        // Drops what was logged before the answers, so the errors counted below come from the four
        // replies.
        Vell::Log::ClearEntries();
        for (int i = 0; i < 4; ++i) Answer(refused);
        // A refusal logs its error message as it came, once per reply.
        if (refused && refused->result().errcode() != 0) {
            std::vector<std::string> errors;
            for (const Vell::LogEntry& e : Vell::Log::Entries())
                if (e.level == Vell::LogLevel::Error) errors.push_back(e.text);
            EXPECT_THAT(errors, ElementsAre("refused", "refused", "refused", "refused"));
        }
        // The sword still has the values set above. Had the refusal's record been applied, it
        // would be at level 5, star 3 with 0 copies.
        const ArtifactInfo* sword = model->GetArtifactById(kSword);
        EXPECT_EQ(sword->Level, 0);
        EXPECT_EQ(sword->Star, 1);
        EXPECT_EQ(sword->Num, 2);
        EXPECT_EQ(model->CurrBattleArtifact, 0);
        EXPECT_TRUE(model->IsHaveNewArtifact);
        EXPECT_THAT(log, IsEmpty());
    }
}

using ArtifactAttrTest = ArtifactsTest;

TEST_F(ArtifactAttrTest, EveryOwnedArtifactCountsAndPassiveSkillsScaleWithTheirLevel) {
    EXPECT_THAT(system->GetAllAttrTotalValue(), IsEmpty());
    // Not owned: the passive types at 0, the other kind nothing.
    EXPECT_THAT(system->GetPassiveArtifactSkillAttr(kSword),
                UnorderedElementsAre(Pair(AttrType::HP, 0), Pair(AttrType::CritHurtP, 0)));
    // The shield's design type is not the passive one, so its skill adds no attributes, owned or
    // not.
    EXPECT_THAT(system->GetPassiveArtifactSkillAttr(kShield), IsEmpty());
    // An artifact that isn't owned is valued at level 0, which leaves its start value of 100. An
    // id without design data gives 0.
    EXPECT_EQ(system->GetArtifactAttrValue(kSword), 100);
    EXPECT_EQ(system->GetArtifactAttrValue(987654), 0);

    Own({Record(kSword, 2, 1, 0, 3), Record(kShield, 4)});
    model->CurrBattleArtifact = kShield;
    // Two HP entries of 50 at skill level 3 give 300; each type is counted once.
    EXPECT_THAT(system->GetPassiveArtifactSkillAttr(kSword),
                UnorderedElementsAre(Pair(AttrType::HP, 300), Pair(AttrType::CritHurtP, 21)));
    // The shield is in battle, yet the sword counts as well. Attack is 100 + 2 x 10 = 120 from the
    // sword. HP is the sword's passive 300 plus the shield's 200 + 4 x 10 = 240. Crit damage is 7
    // x 3 = 21.
    EXPECT_THAT(system->GetAllAttrTotalValue(),
                UnorderedElementsAre(Pair(AttrType::Attack, 120), Pair(AttrType::HP, 300 + 240),
                                     Pair(AttrType::CritHurtP, 21)));
    EXPECT_EQ(system->GetAttrTotalValueByType(AttrType::HP), 540);
    EXPECT_EQ(system->GetAttrTotalValueByType(AttrType::CritHurtP), 21);
    EXPECT_EQ(system->GetAttrTotalValueByType(AttrType::CGSY), 0);
    // The pair is the skill level and its limit. The limit is 5 x star, so 5 at star 1. The crown
    // isn't owned and reports level 0 with the limit of star 1.
    EXPECT_EQ(system->GetSkillAndLevelAndLevelLimit(kSword), std::pair(3, 5));
    EXPECT_EQ(system->GetSkillAndLevelAndLevelLimit(kCrown), std::pair(0, 5));

    // Design values past 64 bits saturate instead of wrapping.
    model->GetArtifactById(kSword)->Level = std::numeric_limits<std::int32_t>::max();
    EXPECT_GT(system->GetArtifactAttrValue(kSword), 0);
}

TEST_F(ArtifactAttrTest, TheBattleTakesTheBattleArtifactItsTreasureAndEveryAttribute) {
    BattleModes::DefaultBattleGrowth growth;
    // Both ways of having no battle artifact give an empty result: no system set here, and a
    // system without one in battle below. The treasure id is then 0.
    EXPECT_FALSE(growth.GetCurrBattleArtifact());
    growth.artifacts = system;
    EXPECT_FALSE(growth.GetCurrBattleArtifact());
    EXPECT_EQ(growth.GetCurrBattleArtifactTreasureId(), 0);

    Own({Record(kSword, 2, 1, 0, 3), Record(kShield, 1, 2, 5)});
    model->CurrBattleArtifact = kShield;
    const auto arti = growth.GetCurrBattleArtifact();
    ASSERT_TRUE(arti);
    EXPECT_EQ(arti->Id, kShield);
    EXPECT_EQ(arti->Star, 2);
    EXPECT_EQ(arti->Num, 5);
    // The treasure follows both the artifact and its star: 900 + 10 x 2 + 2 = 922.
    EXPECT_EQ(growth.GetCurrBattleArtifactTreasureId(), 922);
    // The shield at level 1 gives 200 + 1 x 10 = 210 HP, added to the sword's passive 300. The
    // sword counts although it isn't in battle.
    EXPECT_THAT(growth.GetAllArtifactAttrTotalValue(),
                UnorderedElementsAre(Pair(AttrType::Attack, 120), Pair(AttrType::HP, 300 + 210),
                                     Pair(AttrType::CritHurtP, 21)));
}

using ArtifactPushTest = ArtifactsTest;

TEST_F(ArtifactPushTest, PushesMergeSetTheNewFlagAndRaiseTheirEvents) {
    model->IsHaveNewArtifact = true;
    ::Server::AddArtifactResponse push;
    system->OnAddArtifact(push);  // no flag: cleared, no new-artifact event
    EXPECT_FALSE(model->IsHaveNewArtifact);
    EXPECT_THAT(log, ElementsAre("can up", "power"));

    log.clear();
    *push.add_artifacts() = Record(kShield, 0, 1, 1);
    push.set_ishavenewartifact(true);
    // With the flag set, the new-artifact event and the user text come between the red dot and the
    // power change. The text already names the shield at level 0, so the merge has to come first.
    system->OnAddArtifact(push);
    EXPECT_TRUE(model->IsHave(kShield));
    EXPECT_THAT(log,
                ElementsAre("can up", "new", "user artifact=风之剑:未获得,雷之盾:0,炎之冠:未获得", "power"));

    log.clear();
    ::Server::AddArtifactSkillLevelResponse skills;
    auto* p = skills.add_artifactskillleveldata();
    p->set_key(kShield);
    p->set_value(4);
    system->UpdateArtifactSkillLevel(skills);
    // The handler takes a general message and checks its type. The single "power" below shows that
    // this call raised nothing.
    system->UpdateArtifactSkillLevel(push);  // another type is ignored
    EXPECT_EQ(model->GetArtifactById(kShield)->SkillLevel, 4);
    EXPECT_THAT(log, ElementsAre("power"));

    // A balance change asks for the red dot again; the item show action opens the tips.
    log.clear();
    // Both balances change, gold from 0 to 5 and debris from 0 to 1, and the log shows one red dot
    // request for each.
    Bag({{kGold, 5}, {kDebris, 1}});
    // 300002 is the item of the shield, so the item id is turned into artifact id 2 before the
    // tips are asked for.
    Common::ItemManager::Instance()->ShowItem(300002, 5, {}, 1, false);
    EXPECT_THAT(log, ElementsAre("can up", "can up", "tips 2"));
}

TEST_F(ArtifactPushTest, AfterClearDataNothingReachesTheSystem) {
    system->ClearData();
    ::Server::ServerMessage sm;
    *sm.mutable_addartifactresponse()->add_artifacts() = Record(kSword);
    // Goes through the message dispatch instead of calling the system, because the system's
    // subscription is what ClearData has to end. The fixture's own event handlers are still
    // registered, so an empty log means the system raised nothing.
    Oru::App::ApiManager::SendProtoMsg(std::make_shared<::Server::ServerMessage>(sm));
    Bag({{kGold, 5}});
    EXPECT_FALSE(model->IsHave(kSword));
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace App::Runtime::Growth::Artifacts::Test
