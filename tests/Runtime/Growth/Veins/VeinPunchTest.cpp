/*
 * Drives the vein system without a screen and checks how it prices, sends and settles a punch,
 * when the automatic loop goes on or stops, and when the time scale is raised and put back. A test
 * loads a player state with Hold, calls the system, then hands a built reply to the oldest waiting
 * request with Answer. Price checks are recorded in asked, requests in sent, and events, toasts
 * and tracking in log, so the expected lists check order as well as content.
 */
#include <gmock/gmock.h>

#include "tests/Runtime/Growth/Veins/VeinFixture.h"

namespace App::Runtime::Growth::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class VeinPunchTest : public VeinTest {
protected:
    // Builds a punch reply. The vein's unique id decides its fate: 0 marks a vein that was
    // decomposed at once, any other id one that is kept.
    static Oru::App::ReplyPtr Punched(const ::App::VeinDataInfo& vein, std::int32_t level = 1,
                                      std::int32_t exp = 5, std::int32_t count = 1) {
        return Reply([&](::Server::ServerMessage& m) {
            auto* r = m.mutable_punchholeresponse();
            *r->mutable_newvein() = vein;
            r->set_curpunchholecount(count);
            r->set_veinlevel(level);
            r->set_veinexp(exp);
        });
    }
    // Puts the same vein list into either the dress or the decompose reply, the two answers after
    // which the automatic loop may go on.
    static Oru::App::ReplyPtr Veins(std::vector<::App::VeinDataInfo> list, bool dress = true) {
        return Reply([&](::Server::ServerMessage& m) {
            auto* field = dress ? m.mutable_dressveinresponse()->mutable_haveveins()
                                : m.mutable_decomposeadditionalveinresponse()->mutable_haveveins();
            for (auto& v : list) *field->Add() = v;
        });
    }
};

// The stored rate counts only when the punch is automatic and the rate is ticked. Rate 2 then
// costs three, so the rate is a key to be looked up and not the amount itself. The bag of ten
// covers each case.
TEST_F(VeinPunchTest, APunchIsPricedAtRateOneUnlessAnAutomaticPunchHasTheRateTicked) {
    struct Case {
        bool isAuto, rateTicked;
        const char* cost;
    } cases[] = {
        {false, false, "500 x1"}, {false, true, "500 x1"}, {true, false, "500 x1"}, {true, true, "500 x3"}};
    bag[kMedicine] = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("auto {} ticked {}", c.isAuto, c.rateTicked));
        Hold({}, [&](auto& p) {
            p.set_isselectpunchholerate(c.rateTicked);
            p.set_punchholerate(2);
        });
        asked.clear();
        sent.clear();
        EXPECT_TRUE(veins->PunchHole(c.isAuto));
        EXPECT_THAT(asked, ElementsAre(c.cost));
        EXPECT_THAT(Sent(), ElementsAre(c.isAuto ? "PunchHole auto" : "PunchHole"));
    }
}

TEST_F(VeinPunchTest, APendingVeinOrAShortBagSendsNoPunch) {
    bag[kMedicine] = 5;
    Hold({VeinInfo(7, 1, false)});
    EXPECT_FALSE(veins->PunchHole(false));
    EXPECT_THAT(Sent(), IsEmpty());
    // Nothing shown; the screen only hears that its punch did not go.
    EXPECT_THAT(log, ElementsAre("punch failed"));

    // With the pending vein gone, the empty bag is the one reason left to refuse. An automatic
    // punch that can't be paid ends the loop: the mode goes off, with its event ahead of the
    // toast, and the scale returns to 1.
    Hold({});
    bag[kMedicine] = 0;
    veins->SetOpenAutoPunchHoleState(true);
    veins->SetTimeScale(2);
    log.clear();
    EXPECT_FALSE(veins->PunchHole(true));
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_FALSE(veins->IsOpeningAutoPunchHole);
    EXPECT_EQ(Vell::Time::timeScale, 1.0f);
    EXPECT_THAT(log, ElementsAre("auto state", "toast 经脉丹不足"));

    // A rate the table lacks: nothing is sent, and the running loop is left as it is.
    Hold({}, [](auto& p) {
        p.set_isselectpunchholerate(true);
        p.set_punchholerate(99);
    });
    // Ten pills rule out the bag as the reason, so the unknown rate 99 alone stops this punch.
    bag[kMedicine] = 10;
    veins->SetOpenAutoPunchHoleState(true);
    veins->SetTimeScale(2);
    log.clear();
    EXPECT_FALSE(veins->PunchHole(true));
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_TRUE(veins->IsOpeningAutoPunchHole);
    EXPECT_EQ(Vell::Time::timeScale, 2.0f);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(VeinPunchTest, AKeptVeinBecomesThePendingOneAndADecomposedOneLeavesNone) {
    bag[kMedicine] = 5;
    Hold({});
    veins->PunchHole(false);
    // Unique id 0 leaves nothing pending, yet the punch count is still taken over from the reply.
    // The level stays at 1, so no upgrade is tracked.
    Answer(Punched(VeinInfo(0, 3, false)));
    EXPECT_EQ(model->AdditionalVein, nullptr);
    EXPECT_EQ(model->CurPunchHoleCount, 1);
    EXPECT_THAT(log,
                ElementsAre("punched auto=false vein=3 decomposed=true", "dantian dot", "track meridians"));

    log.clear();
    veins->PunchHole(false);
    // The reply's level has to be in the model before tracking starts; otherwise the user property
    // would still say 1.
    Answer(Punched(VeinInfo(42, 2, false, {{1, 30}}), 2, 0, 2));
    ASSERT_NE(model->AdditionalVein, nullptr);
    EXPECT_EQ(model->AdditionalVein->OnlyId, 42);
    ASSERT_NE(model->AdditionalVein->Cfg, nullptr);
    EXPECT_EQ(model->AdditionalVein->Cfg->VeinName, "灵·任脉");
    EXPECT_EQ(model->VeinLevel, 2);
    // The level rose: its event and the user property, which reads the new level.
    EXPECT_THAT(log,
                ElementsAre("track meridians_upgrade level=2", "user meridians=2,炼气,1",
                            "punched auto=false vein=2 decomposed=false", "dantian dot", "track meridians"));
    // Of several undressed veins, one unique id repeated among them, the last is the pending one.
    Hold({VeinInfo(7, 1, false), VeinInfo(7, 3, false)});
    ASSERT_NE(model->AdditionalVein, nullptr);
    EXPECT_EQ(model->AdditionalVein->Id, 3);
}

TEST_F(VeinPunchTest, TheTimeScaleIsTwoOnlyBetweenASpedUpAutomaticPunchAndItsEnd) {
    bag[kMedicine] = 50;
    Hold({}, [](auto& p) { p.set_isaddpunchholespeed(true); });
    veins->SetOpenAutoPunchHoleState(true);
    veins->PunchHole(true);
    Answer(Punched(VeinInfo(0, 1, false)));
    EXPECT_EQ(Vell::Time::timeScale, 2.0f);
    // A refused automatic punch stalls the loop as it stands: still running, still fast, no event.
    log.clear();
    veins->PunchHole(true);
    Answer(Reply({}, 3));
    EXPECT_TRUE(veins->IsOpeningAutoPunchHole);
    EXPECT_EQ(Vell::Time::timeScale, 2.0f);
    EXPECT_THAT(log, IsEmpty());
    // Clearing the account's data leaves the mode as it is.
    veins->ClearData();
    EXPECT_TRUE(veins->IsOpeningAutoPunchHole);
    // Every exit puts it back: a manual punch, the mode switched off, the kept vein shown.
    const std::vector<std::pair<const char*, std::function<void()>>> exits = {
        {"a manual punch",
         [&] {
             veins->PunchHole(false);
             Answer(Punched(VeinInfo(0, 1, false)));
         }},
        {"automatic mode off", [&] { veins->SetOpenAutoPunchHoleState(false); }},
        {"the kept vein shown", [&] { veins->SetTimeScale(1); }},
    };
    for (const auto& [name, exit] : exits) {
        SCOPED_TRACE(name);
        // The exit before left the scale at 1, so it is raised again for each case. The ASSERT
        // keeps an exit from passing merely because there was nothing to undo.
        veins->SetTimeScale(2);
        ASSERT_EQ(Vell::Time::timeScale, 2.0f);
        exit();
        EXPECT_EQ(Vell::Time::timeScale, 1.0f);
    }
}

TEST_F(VeinPunchTest, ADressThatLeavesAVeinPendingStopsTheAutomaticLoop) {
    bag[kMedicine] = 50;
    Hold({VeinInfo(1, 1, true), VeinInfo(2, 2, false)});
    veins->SetOpenAutoPunchHoleState(true);
    log.clear();
    veins->DressVein();
    // The replaced vein came back pending.
    Answer(Veins({VeinInfo(2, 2, true), VeinInfo(1, 1, false)}));
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_THAT(log, ElementsAre("dressed 2 1", "power"));

    log.clear();
    veins->DressVein();
    // This reply lists one dressed vein and none pending, so the system sends the next automatic
    // punch by itself, with no screen asking for it.
    Answer(Veins({VeinInfo(1, 1, true)}));
    EXPECT_THAT(Sent(), ElementsAre("PunchHole auto"));
    EXPECT_THAT(log, ElementsAre("dressed 0 0", "power"));

    // The automatic punch is still waiting, and Answer serves the oldest request first. Without
    // the clear, the punch would receive the decompose reply.
    sent.clear();
    model->AdditionalVein = model->MakeVein(VeinInfo(3, 3, false));
    veins->DecomposeAdditionalVein();
    Answer(Veins({VeinInfo(1, 1, true)}, false));
    EXPECT_EQ(model->AdditionalVein, nullptr);
    EXPECT_THAT(Sent(), ElementsAre("PunchHole auto"));
}

TEST_F(VeinPunchTest, SettingsSendOnlyWhatChangesAndTheSpeedUpOnlyFromItsPrivilege) {
    Hold({}, [](auto& p) {
        p.set_reserveveinquality(2);
        p.set_isafterreplacetodecompose(true);
    });
    // Three calls with nothing to send: the quality is already 2, decomposing is already on, and
    // the speed-up is asked for without its privilege.
    veins->SetAutoPunchHoleOption(AutoPunchHoleType::ReserveVeinQuality, 2);
    veins->ChangeDecomposeState(true);
    veins->ChangeAutoPunchHoleState(AutoPunchHoleType::PcunchHoleUpSpeed);
    EXPECT_THAT(Sent(), IsEmpty());

    privilege = 3;
    // ChangeAutoPunchHoleState is given no target value; the system works it out, here true
    // because the speed-up is off. Type 9, which has no setting of its own, is still sent, with
    // false.
    veins->ChangeAutoPunchHoleState(AutoPunchHoleType::PcunchHoleUpSpeed);
    veins->SetAutoPunchHoleOption(AutoPunchHoleType::ReserveVeinQuality, 1);
    veins->ChangeAutoPunchHoleState(static_cast<AutoPunchHoleType>(9));
    EXPECT_THAT(Sent(), ElementsAre("ChangeAutoPunchHoleState 4 true", "SetAutoPunchHoleOption 0 1",
                                    "ChangeAutoPunchHoleState 9 false"));
    // The replies follow the order of the requests, state first and option second; the third
    // request stays unanswered.
    Answer(Reply([](auto& m) {
        m.mutable_setautopunchholestateresponse()->set_autopunchtype(4);
        m.mutable_setautopunchholestateresponse()->set_state(true);
    }));
    Answer(Reply([](auto& m) {
        m.mutable_setautopunchholeoptionresponse()->set_autopunchtype(0);
        m.mutable_setautopunchholeoptionresponse()->set_option(1);
    }));
    EXPECT_TRUE(model->IsAddPunchHoleSpeed);
    EXPECT_EQ(model->ReserveVeinQuality, 1);
}

}  // namespace
}  // namespace App::Runtime::Growth::Test

namespace App::Runtime::Growth::Test {
namespace {

// The override ends with its holder whatever path leaves it.
TEST(VeinTimeScaleTest, TheOverrideEndsWithItsHolder) {
    // The scale is a process-wide static, so the test sets its own starting value and puts 1 back
    // at the end for the tests that follow.
    Vell::Time::timeScale = 1.0f;
    {
        VeinTimeScale scale;
        scale.Set(2);
        EXPECT_EQ(Vell::Time::timeScale, 2.0f);
    }
    EXPECT_EQ(Vell::Time::timeScale, 1.0f);
    // One that never held the scale leaves another's alone.
    Vell::Time::timeScale = 3.0f;
    { VeinTimeScale idle; }
    EXPECT_EQ(Vell::Time::timeScale, 3.0f);
    Vell::Time::timeScale = 1.0f;
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
