/*
 * Checks how owned books are ordered and found, when an upgrade request goes out, and what a
 * reply, a refusal or a push then changes. The upgrade tests load books, set the gold, act,
 * compare the request text, run the stored callback and compare books and log. Levels and copies
 * move only on a success reply, so the state is checked after refusals as well. Answer needs
 * exactly one waiting request, which is why older ones are cleared or set aside first.
 */
#include <gmock/gmock.h>

#include "Vell/Core/Time.h"
#include "tests/Runtime/Growth/Cheats/CheatsFixture.h"

namespace App::Runtime::Growth::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

Oru::App::ReplyPtr OneKeyReply(std::vector<::App::CheatsInfoData> records, int code = 0) {
    return Reply(
        [&](::Server::ServerMessage& m) {
            auto* r = m.mutable_onekeyintensifycheatsresponse();
            for (auto& b : records) *r->add_cheatsinfodata() = b;
        },
        code);
}

::Server::AddCheatsResponse Push(std::vector<std::pair<std::int32_t, std::int64_t>> entries) {
    ::Server::AddCheatsResponse push;
    for (const auto& [id, num] : entries) {
        auto* e = push.add_cheatslist();
        e->set_id(id);
        e->set_num(num);
    }
    return push;
}

using CheatsModelTest = CheatsTest;

TEST_F(CheatsModelTest, BooksWalkByQualityThenItemIdAndPushesKeepThatOrder) {
    // The order sent does not matter: books sort from the highest quality down, then by id, giving
    // SR 303 and 305 before R 302. The second 305 record, level 4 with 9 copies, is dropped whole
    // and not merged.
    Hold({Book(305, 2, 0), Book(302, 1, 0), Book(303, 1, 4), Book(305, 4, 9)});
    // The first record of a book stays.
    EXPECT_THAT(Owned(), ElementsAre("303 L1 x4", "305 L2 x0", "302 L1 x0"));

    // A new book comes at level 1 with the first copy as the book; an owned one gains every copy.
    system->OnAddEuip(Push({{301, 3}, {303, 2}, {304, 1}}));
    // 301 came with 3 copies and has 3 - 1 = 2 to spare, 304 has 1 - 1 = 0, and 303 goes from 4 to
    // 4 + 2 = 6. Three entries in one push still log a single power change.
    EXPECT_THAT(Owned(), ElementsAre("304 L1 x0", "303 L1 x6", "305 L2 x0", "302 L1 x0", "301 L1 x2"));
    EXPECT_THAT(log, ElementsAre("power"));
    EXPECT_EQ(model->GetAlreadyHaveCheatsCount(), 5);

    // Records stay put for the screens that hold them.
    const ::App::CheatsInfoData* held = model->GetCheatsById(303);
    system->OnAddEuip(Push({{305, 1}}));
    EXPECT_EQ(model->GetCheatsById(303), held);
}

TEST_F(CheatsModelTest, TableLookupsByOwnershipAndQuality) {
    Hold({Book(305, 1, 0), Book(301, 1, 0)});
    auto ids = [](const auto& rows) {
        std::vector<std::int32_t> out;
        for (const auto* r : rows) out.push_back(r->ID);
        return out;
    };
    // Config rows come with 301 first, the reverse of the owned order, where SR 305 stands before
    // N 301.
    EXPECT_THAT(ids(model->GetAlreadyHaveCheatsCfgs()), ElementsAre(301, 305));
    EXPECT_THAT(ids(system->GetCheatsCfgsByQuality(TypeQuality::SR)), ElementsAre(303, 305));
    EXPECT_THAT(ids(system->GetFetterCheatss(1)), ElementsAre(301, 303));
    EXPECT_EQ(system->GetPartsByType(2).size(), 2u);
    const auto dic = model->GetCheatsCfgDicByQuality(TypeQuality::SR);
    ASSERT_EQ(dic.size(), 2u);
    // Indexed by position and not by id: entry 1 is the second SR book.
    EXPECT_EQ(dic[1].first, 305);
    EXPECT_TRUE(system->IsHave(305));
    EXPECT_FALSE(system->IsHave(303));
    EXPECT_EQ(model->GetCheatsCfg(999), nullptr);
}

using CheatsSystemTest = CheatsTest;

TEST_F(CheatsSystemTest, SingleIntensifyIsSilentUntilPaidForAndAppliesOneLevelPerSuccess) {
    struct Case {
        const char* name;
        ::App::CheatsInfoData book;
        std::int64_t gold;
        bool sends;
    };
    // The step from level 2 costs an SR book 30 x 2 = 60 gold, so 59 and 60 lie on either side of
    // the limit.
    const Case cases[] = {
        {"at the top", Book(303, kTop, 9), 9999, false},
        {"no spare copy", Book(303, 2, 0), 9999, false},
        {"a gold short", Book(303, 2, 1), 59, false},
        {"just enough", Book(303, 2, 1), 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold({c.book});
        // Hold leaves old requests in place, so each case drops them. The last case's request
        // stays waiting after the loop: the call for 304 must not add to it, and the refusal below
        // answers it.
        sent.clear();
        bag[kGold] = c.gold;
        system->IntensifyCheats(303);
        EXPECT_EQ(Sent(), c.sends ? std::vector<std::string>{"Intensify 303"} : std::vector<std::string>{});
        EXPECT_THAT(log, IsEmpty());
    }
    system->IntensifyCheats(304);  // not owned
    EXPECT_EQ(sent.size(), 1u);

    Answer(Reply({}, 1));
    EXPECT_THAT(Owned(), ElementsAre("303 L2 x1"));
    EXPECT_THAT(log, IsEmpty());

    // Two quick taps both go; each success applies one level.
    bag[kGold] = 9999;
    Hold({Book(303, 2, 5)});
    system->IntensifyCheats(303);
    // Set aside so that the second tap happens while the first request is still out, and Answer
    // then finds just one.
    auto first = std::move(sent.front().callback);
    sent.clear();
    system->IntensifyCheats(303);
    first(Reply({}));
    Answer(Reply({}));
    // Each reply raises the level as it stands at that moment, 2 to 3 and then 3 to 4, and takes
    // one copy, leaving 5 - 2 = 3.
    EXPECT_THAT(Owned(), ElementsAre("303 L4 x3"));
    EXPECT_THAT(log,
                ElementsAre("intensified", "sound", "track esoterica_upgrade esoterica=丙 level=3", "power",
                            "intensified", "sound", "track esoterica_upgrade esoterica=丙 level=4", "power"));
}

TEST_F(CheatsSystemTest, OneKeyPlansGreedilyInModelOrderOverTheSharedBalance) {
    struct Case {
        const char* name;
        std::vector<::App::CheatsInfoData> books;
        std::int64_t gold;
        const char* want;  // empty: nothing sent
    };
    // 304 is planned first though listed second, since UR comes before SR in the model. With 29
    // gold neither first step fits, 50 for UR and 30 for SR. Book 301 has gold to spare but only 2
    // copies, so it goes from 1 to 3.
    const Case cases[] = {
        // UR 304 pays 50 + 100 and stops at 150 more; SR 303 gets 30 of the 50 left.
        {"the first book takes what it can, the next the rest",
         {Book(303, 1, 9), Book(304, 1, 9)},
         200,
         "OneKey 304>3 303>2"},
        {"no affordable first step", {Book(303, 1, 9), Book(304, 1, 9)}, 29, ""},
        {"copies run out first", {Book(301, 1, 2)}, 9999, "OneKey 301>3"},
        {"to the top and no further; a book at the top is left out",
         {Book(301, kTop - 1, 9), Book(302, kTop, 9)},
         9999,
         "OneKey 301>4"},
        {"a book at the top alone", {Book(302, kTop, 9)}, 9999, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.books);
        sent.clear();
        bag[kGold] = c.gold;
        system->OneKeyIntensify();
        EXPECT_EQ(Sent(), *c.want ? std::vector<std::string>{c.want} : std::vector<std::string>{});
        EXPECT_EQ(system->IsUpdating(), *c.want != 0);
        // A refusal must lower the updating flag too; if it stayed up, the next case could send
        // nothing.
        if (!sent.empty()) Answer(OneKeyReply({}, 1));
        EXPECT_FALSE(system->IsUpdating());
    }

    // Without the currency in the bag at all, not even a nought is affordable.
    bag.clear();
    Hold({Book(301, 1, 9)});
    system->OneKeyIntensify();
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(CheatsSystemTest, OneKeyReplyAppliesTheLevelsItNamesAndKeepsOneRequestInFlight) {
    bag[kGold] = 9999;
    Hold({Book(303, 1, 9), Book(301, 2, 9)});
    system->OneKeyIntensify();
    system->OneKeyIntensify();
    // The second call adds nothing while the first is unanswered. 303 needs 30 + 60 + 90 = 180
    // gold and 301 needs 20 + 30 = 50, so both reach the top.
    ASSERT_THAT(Sent(), ElementsAre("OneKey 303>4 301>4"));

    // The server's levels count, not the plan; its copy counts are not read.
    Answer(OneKeyReply({Book(303, 3, 77), Book(302, 4, 0), Book(301, 2, 0)}));
    // 303 rises from 1 to 3 and keeps 9 - 2 = 7 copies, whatever the 77 says; 301 is named at its
    // present level and pays nothing. 302 is not owned, so no book is made and the tracking line
    // omits it, yet the success event still lists its id.
    EXPECT_THAT(Owned(), ElementsAre("303 L3 x7", "301 L2 x9"));
    EXPECT_THAT(log, ElementsAre("one-key 303 302 301", "sound",
                                 "track esoterica_upgrade esoterica=丙,甲 level=3,2", "power"));
    EXPECT_FALSE(system->IsUpdating());

    system->OneKeyIntensify();
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(CheatsSystemTest, UpgradeTestsLookAtEachBookAlone) {
    struct Case {
        const char* name;
        std::vector<::App::CheatsInfoData> books;
        std::int64_t gold;
        bool can;
        bool costShort;
    };
    // costShort holds only when a book below the top has copies and gold is all that is missing.
    // Without copies, or at the top, both answers are false however little gold there is.
    const Case cases[] = {
        {"none owned", {}, 9999, false, false},
        {"affordable", {Book(301, 1, 1)}, 10, true, false},
        {"copies but a gold short", {Book(301, 1, 1)}, 9, false, true},
        {"no copies", {Book(301, 1, 0)}, 9, false, false},
        {"the only book with copies is at the top", {Book(301, kTop, 9)}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.books);
        bag[kGold] = c.gold;
        EXPECT_EQ(system->HaveCanIntensifyCheats(), c.can);
        EXPECT_EQ(system->IsIntensifyCostNotEnough(), c.costShort);
    }
    EXPECT_TRUE(system->IsLevelUplimit(Book(301, kTop, 0)));
    EXPECT_FALSE(system->IsLevelUplimit(Book(301, kTop - 1, 0)));
}

TEST_F(CheatsSystemTest, CostsOverLevelsAndTheBonusFormula) {
    Hold({Book(303, 1, 0)});
    // Target 9 is cut to the top level 4, leaving the steps from 1, 2 and 3. All are paid in gold,
    // so they add up to one entry.
    const auto cost = system->GetCurrLevelToTargetLevelCost(303, 1, 9);
    ASSERT_TRUE(cost.has_value());
    ASSERT_EQ(cost->size(), 1u);
    EXPECT_EQ((*cost)[0].Id, kGold);
    EXPECT_EQ((*cost)[0].Num, 30 + 60 + 90);
    EXPECT_EQ(system->GetCurrLevelToTargetLevelCostSelfNum(303, 2, 4), 2);
    // With no step left to take, the result is empty and not a cost of zero.
    EXPECT_FALSE(system->GetCurrLevelToTargetLevelCost(303, kTop, 9).has_value());
    EXPECT_FALSE(system->GetCurrLevelToTargetLevelCost(304, 1, 2).has_value());  // not owned
    EXPECT_EQ(system->GetCurrLevelToTargetLevelCostSelfNum(999, 1, 3), 0);
    EXPECT_EQ(system->GetTargetLevelIntensifyCost(304, 1), nullptr);

    // Levels scale the star's percentage and are not added to it: star 2 gives 10 percent, and two
    // levels above the first make it 10 x (1 + 2 x 0.1) = 12. Stars outside 1 to 3 and unknown
    // books give 0.
    EXPECT_FLOAT_EQ(system->GetCheatsFinalAttr(303, 3, 2), 0.12f);
    EXPECT_FLOAT_EQ(system->GetCheatsFinalAttr(303, 1, 3), 0.20f);
    EXPECT_EQ(system->GetCheatsFinalAttr(303, 1, 4), 0.0f);
    EXPECT_EQ(system->GetCheatsFinalAttr(303, 1, 0), 0.0f);
    EXPECT_EQ(system->GetCheatsFinalAttr(999, 1, 1), 0.0f);
}

TEST_F(CheatsSystemTest, ItemShowOpensTheFirstLookTipAndClearDataStopsListening) {
    Hold({});
    // The last argument reaches the tip hook inverted, and 999, which has no item row, opens no
    // tip.
    system->ShowTips(303, 1, {}, true);
    system->ShowTips(303, 1, {}, false);
    system->ShowTips(999, 1, {}, false);
    EXPECT_THAT(log, ElementsAre("tip 303 false", "tip 303 true"));

    auto push = std::make_shared<::Server::ServerMessage>();
    *push->mutable_addcheatsresponse() = Push({{301, 1}});
    Oru::App::ApiManager::SendProtoMsg(push);
    EXPECT_TRUE(system->IsHave(301));
    // Stops the listening but keeps the books: 302 is not added by the second push, and 301 stays
    // owned.
    system->ClearData();
    *push->mutable_addcheatsresponse() = Push({{302, 1}});
    Oru::App::ApiManager::SendProtoMsg(push);
    EXPECT_FALSE(system->IsHave(302));
    EXPECT_TRUE(system->IsHave(301));
}

TEST_F(CheatsSystemTest, BattleBooksComeFromTheServerAfterTheFramePump) {
    Hold({Book(301, 3, 0)});
    Vell::Task<std::vector<Common::BattleCheatState>> task = system->GetBattleCheats();
    // The request is out before any frame runs, but frames alone do not complete the task; it
    // needs the reply.
    ASSERT_THAT(Sent(), ElementsAre("GetAlreadyHave"));
    Frames(2);
    EXPECT_FALSE(task.IsCompleted());
    Answer(Reply([](::Server::ServerMessage& m) {
        auto* r = m.mutable_getalreadyhavecheatssresponse();
        *r->add_cheatslist() = Book(304, 2, 5);
        *r->add_cheatslist() = Book(302, 1, 0);
    }));
    Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    const auto& books = task.Result();
    ASSERT_EQ(books.size(), 2u);
    EXPECT_EQ(books[0].Id, 304);
    EXPECT_EQ(books[0].Level, 2);
    EXPECT_EQ(books[1].Id, 302);
    // The local books are neither read nor changed.
    EXPECT_THAT(Owned(), ElementsAre("301 L3 x0"));

    struct Case {
        const char* name;
        Oru::App::ReplyPtr reply;
    };
    // A refusal and a null reply both have to complete the task with an empty list, or whoever
    // awaits it would be left waiting.
    const Case failures[] = {{"refused", Reply({}, 3)}, {"absent", nullptr}};
    for (const Case& c : failures) {
        SCOPED_TRACE(c.name);
        auto failed = system->GetBattleCheats();
        Answer(c.reply);
        Frames(1);
        ASSERT_TRUE(failed.IsCompleted());
        EXPECT_THAT(failed.Result(), IsEmpty());
    }

    // However late the reply, the battle waits for it rather than starting without the books.
    auto late = system->GetBattleCheats();
    // No time limit ends the wait within these 120 frames; the task is still open, and a reply
    // followed by one frame completes it.
    Frames(120, 1.0f);
    EXPECT_FALSE(late.IsCompleted());
    Answer(Reply([](::Server::ServerMessage& m) {
        *m.mutable_getalreadyhavecheatssresponse()->add_cheatslist() = Book(303, 2, 1);
    }));
    Frames(1);
    ASSERT_TRUE(late.IsCompleted());
    ASSERT_EQ(late.Result().size(), 1u);
    EXPECT_EQ(late.Result()[0].Id, 303);
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
