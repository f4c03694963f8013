/*
 * Runs the leaderboard screen after a real login, with scripted APIs holding each board and card
 * request until the test answers it. Choosing a board makes the view ask LeaderboardSystem; the
 * answer then fills the list, the podium and the player's own row, which the helpers read back as
 * short strings. Because requests stay open, a test can answer late, out of order or with a
 * failure and see what the screen keeps. Frames must run between an action and its check, as the
 * view shows changes only over the following frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Runtime/Arena/LeaderboardSystem.h"
#include "App/Runtime/Arena/Views/LeaderboardView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ProfileQueries.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/ScriptedReplies.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Arena::Test {
namespace {

using Progression::Test::SideScreensFixture;

// Keeps every board request for the test to answer.
class ScriptedBoards final : public LeaderBoardApi {
public:
    struct Asked {
        std::int32_t type;
        Oru::App::ReplyCallback reply;
    };
    void GetLeaderBoardByRange(std::int32_t type, std::int32_t, std::int64_t, std::int32_t, std::int32_t,
                               Oru::App::ReplyCallback cb) override {
        asked->push_back({type, std::move(cb)});
    }
    // Shared so that the fixture can hold on to the list once the API itself has been moved into
    // the system.
    std::shared_ptr<std::vector<Asked>> asked = std::make_shared<std::vector<Asked>>();
};

// Keeps every card request for the test to answer.
class ScriptedLoadouts final : public ArenaApi {
public:
    struct Asked {
        std::int64_t uid;
        Oru::App::ReplyCallback reply;
    };
    void GetPlayerBattleData(std::int64_t uid, Oru::App::ReplyCallback cb) override {
        asked->push_back({uid, std::move(cb)});
    }
    // Shared with the fixture for the same reason as the board requests, and likewise in the order
    // asked.
    std::shared_ptr<std::vector<Asked>> asked = std::make_shared<std::vector<Asked>>();
};

Oru::App::ReplyPtr Loadout(std::int64_t uid, std::string name, bool robot = false) {
    auto m = Oru::Test::Replies::Ok();
    auto* d = m->mutable_getareanplayerbattledataresponse()->add_arenaplayerbattleinfodatas();
    // A reply with a single record, as the card is taken from the first one.
    d->set_userid(uid);
    d->set_name(std::move(name));
    d->set_isrobot(robot);
    return m;
}

::App::LeaderboardRankItem Entry(std::int32_t rank, std::string name, std::int64_t value,
                                 std::int64_t uid = 0) {
    ::App::LeaderboardRankItem e;
    // The entry id differs from both the rank and the user id, so a view using the wrong field
    // shows up. A user id of 0 means the entry has no player to look up.
    e.set_id(100 + rank);
    e.set_rank(rank);
    e.set_name(std::move(name));
    e.set_rankvalue(value);
    e.set_uid(uid);
    return e;
}

Oru::App::ReplyPtr Board(const std::vector<::App::LeaderboardRankItem>& entries,
                         const ::App::LeaderboardRankItem& own) {
    auto m = std::make_shared<::Server::ServerMessage>();
    // Entries keep the order given, and the own entry is set in every reply; a rank of 0 in it
    // stands for unranked.
    auto* r = m->mutable_getleaderboardresponse();
    for (const auto& e : entries) *r->add_ranklist() = e;
    *r->mutable_myrankinfo() = own;
    return m;
}

Oru::App::ReplyPtr Failed() {
    auto m = std::make_shared<::Server::ServerMessage>();
    // Carries an error code and no ranking body.
    m->mutable_result()->set_errcode(::Oru::ErrorCode_Fail);
    return m;
}

constexpr const char* kFrame = "Frame/";

// Indexes into asked and cards count requests since Start, in the order the view made them.
// Entries are not removed when answered, so an index stays good for the whole test.
class LeaderboardViewTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        // Kept apart from Start so that a derived fixture can change the player's progress before
        // the login.
        Start();
    }
    void Start() {
        // The login comes first and uses the ordinary transport; only the leaderboard's two APIs
        // are replaced afterwards, before any view can ask for a board.
        Login();
        auto api = std::make_unique<ScriptedBoards>();
        asked = api->asked;
        auto* system = GameArchitecture::Interface().GetSystem<LeaderboardSystem>();
        system->SetApi(std::move(api));
        auto loadouts = std::make_unique<ScriptedLoadouts>();
        cards = loadouts->asked;
        system->SetArenaApi(std::move(loadouts));
    }
    // The parameter of the open profile card; null when none is open.
    static std::shared_ptr<const Common::IndividuationViewParams> OpenCard() {
        const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName("IndividuationView");
        if (!entry) return nullptr;
        const auto view = Oru::Core::UI::UIManager::Instance()->GetSingletonView(entry->type);
        if (!view) return nullptr;
        // Null as well when the view was opened with a parameter of another type.
        return std::dynamic_pointer_cast<const Common::IndividuationViewParams>(view->Param);
    }

    std::shared_ptr<LeaderboardView> OpenOn(LeaderboardType type) {
        auto p = std::make_shared<LeaderboardViewParam>();
        p->LeaderboardType = type;
        return Open<LeaderboardView>(p);
    }
    void Answer(std::size_t i, Oru::App::ReplyPtr reply) {
        // A failed ASSERT leaves only this helper and the test carries on, so check the request
        // count in the test first where later steps depend on it.
        ASSERT_LT(i, asked->size());
        (*asked)[i].reply(reply);
        Frames(2);
    }
    // Name and score of one podium place, for example "甲|90"; an empty place reads "暂无玩家|-".
    static std::string Plate(const std::shared_ptr<LeaderboardView>& v, const char* place) {
        return TextAt(v, std::string(kFrame) + "RankInfo/" + place + "/Name") + "|" +
               TextAt(v, std::string(kFrame) + "RankInfo/" + place + "/RankValue");
    }
    // The list's rows as rank|name|score, in list order.
    static std::vector<std::string> Rows(const std::shared_ptr<LeaderboardView>& v) {
        std::vector<std::string> out;
        const auto list = Find(v, "Panel/List");
        const auto adapter = list.IsAlive() ? list->GetComponent<LeaderboardViewListAdapter>() : nullptr;
        // A missing list or adapter also gives an empty result, so a check for no rows says
        // nothing about whether the list exists. Rows outside the visible part are skipped below.
        if (!adapter.IsAlive()) return out;
        for (int i = 0; i < adapter->itemsCount(); ++i)
            if (const auto* cell = adapter->GetHolderIfVisible(i))
                out.push_back(TextAt(*cell, "Rank") + "|" + TextAt(*cell, "Name") + "|" +
                              TextAt(*cell, "RankValue1"));
        return out;
    }
    // The index is the position in the dropdown, not the board type: position 0 is the power
    // board, whose requests carry type 6.
    static void Choose(const std::shared_ptr<LeaderboardView>& v, int index) {
        const auto node = Find(v, "Panel/Dropdown");
        ASSERT_TRUE(node.IsAlive());
        node->GetComponent<Vell::Dropdown>()->value(index);
    }

    std::shared_ptr<std::vector<ScriptedBoards::Asked>> asked;
    std::shared_ptr<std::vector<ScriptedLoadouts::Asked>> cards;
};

TEST_F(LeaderboardViewTest, TheBoardsRowsPodiumAndOwnRowFollowTheReply) {
    const auto view = OpenOn(LeaderboardType::Arena);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Title"), "演武场排行");
    EXPECT_EQ(TextAt(view, "Panel/ValueTitle"), "积分");
    EXPECT_EQ(TextAt(view, "Panel/Dropdown/Label"), "演武场排行");
    EXPECT_TRUE(Shown(view, "Panel/TodoBtn"));
    ASSERT_EQ(asked->size(), 1u);
    EXPECT_EQ((*asked)[0].type, 3);

    // The podium takes ranks 1 to 3 sorted, whatever the reply's order; the own entry is unranked.
    Answer(0, Board({Entry(3, "丙", 70), Entry(1, "甲", 90), Entry(4, "丁", 60), Entry(2, "乙", 80)},
                    Entry(0, "我", 5)));
    // The list keeps the server's order, rank 3 first, while the podium below is filled by rank.
    EXPECT_EQ(Rows(view), (std::vector<std::string>{"3|丙|70", "1|甲|90", "4|丁|60", "2|乙|80"}));
    EXPECT_EQ(Plate(view, "One"), "甲|90");
    EXPECT_EQ(Plate(view, "Two"), "乙|80");
    EXPECT_EQ(Plate(view, "Three"), "丙|70");
    const std::string own = std::string(kFrame) + "SelfContentItem/";
    // The own entry came with rank 0, which is shown as text instead of a number.
    EXPECT_EQ(TextAt(view, own + "Rank"), "未上榜");
    EXPECT_EQ(TextAt(view, own + "Name"), "我");
    EXPECT_EQ(TextAt(view, own + "RankValue1"), "5");
    EXPECT_FALSE(Shown(view, own + "ChallengeBtn"));

    // The power board: two ranked players leave the third place empty.
    Choose(view, 0);
    Frames(2);
    EXPECT_EQ(TextAt(view, "Panel/Title"), "战斗力排行");
    EXPECT_EQ(TextAt(view, "Panel/ValueTitle"), "战斗");
    EXPECT_FALSE(Shown(view, "Panel/TodoBtn"));
    ASSERT_EQ(asked->size(), 2u);
    EXPECT_EQ((*asked)[1].type, 6);
    Answer(1, Board({Entry(1, "甲", 123456), Entry(2, "乙", 9000)}, Entry(7, "我", 100)));
    // Scores from ten thousand up are shown in units of 万 with one decimal, so 123456 becomes
    // 12.3万, while 9000 stays as it is.
    EXPECT_EQ(Rows(view), (std::vector<std::string>{"1|甲|12.3万", "2|乙|9000"}));
    EXPECT_EQ(Plate(view, "Three"), "暂无玩家|-");
    EXPECT_EQ(TextAt(view, own + "Rank"), "7");

    // Back to a board seen in this showing: from the cache.
    Choose(view, 3);
    Frames(2);
    // Still two requests: the arena board is drawn from the cached reply.
    EXPECT_EQ(asked->size(), 2u);
    EXPECT_EQ(Plate(view, "One"), "甲|90");

    // Another showing asks again.
    view->Close(true);
    // Gives the closing time to finish before the view is opened anew; that new showing then
    // accounts for the third request.
    Frames(30);
    const auto again = OpenOn(LeaderboardType::Arena);
    ASSERT_TRUE(again);
    EXPECT_EQ(asked->size(), 3u);
}

TEST_F(LeaderboardViewTest, TappingAnotherPlayerOpensTheirCard) {
    // OpenCard also returns null for a view that isn't registered. Without this check, the later
    // expectations of no card could pass for the wrong reason.
    ASSERT_NE(Oru::Core::UI::UIViewRegistry::FindByName("IndividuationView"), nullptr);
    const auto view = OpenOn(LeaderboardType::Power);
    ASSERT_TRUE(view);
    // The first entry has no user id, the second has 55 and the third 66; the podium and list taps
    // below rely on these.
    Answer(0, Board({Entry(1, "甲", 90), Entry(2, "乙", 80, 55), Entry(3, "丙", 70, 66)}, Entry(0, "我", 5)));
    const auto list = Find(view, "Panel/List");
    ASSERT_TRUE(list.IsAlive());
    const auto adapter = list->GetComponent<LeaderboardViewListAdapter>();
    ASSERT_TRUE(adapter.IsAlive());
    const auto tapRow = [&](int i) {
        const auto* cell = adapter->GetHolderIfVisible(i);
        // Inside a lambda a failed ASSERT ends the lambda only, which is enough to keep a null
        // cell from being tapped.
        ASSERT_NE(cell, nullptr);
        Click(*cell, "HeadBtn");
        Frames(2);
    };

    // A row without a user id asks nothing, on the list and on the podium.
    tapRow(0);
    Click(view, std::string(kFrame) + "RankInfo/One/InfoBtn");
    Frames(2);
    EXPECT_TRUE(cards->empty());

    tapRow(1);
    ASSERT_EQ(cards->size(), 1u);
    EXPECT_EQ((*cards)[0].uid, 55);
    EXPECT_EQ(OpenCard(), nullptr) << "no card before the reply";
    (*cards)[0].reply(Loadout(55, "乙"));
    Frames(30);
    auto card = OpenCard();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->Data.has_value());
    EXPECT_EQ(card->Data->Name, "乙");
    EXPECT_EQ(card->Data->Userid, 55);
    EXPECT_FALSE(card->IsSelf);
    const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName("IndividuationView");
    // The card has to be gone before the robot is tapped, or the check for no card there would see
    // this one.
    Oru::Core::UI::UIManager::Instance()->GetSingletonView(entry->type)->Close(true);
    Frames(30);
    ASSERT_EQ(OpenCard(), nullptr);

    // The podium: a robot opens nothing; a player seen before opens from the cache.
    Click(view, std::string(kFrame) + "RankInfo/Three/InfoBtn");
    Frames(2);
    ASSERT_EQ(cards->size(), 2u);
    EXPECT_EQ((*cards)[1].uid, 66);
    (*cards)[1].reply(Loadout(66, "", true));
    // As many frames as the real card was given above, so a card opened by mistake would have
    // appeared by now.
    Frames(30);
    EXPECT_EQ(OpenCard(), nullptr);
    Click(view, std::string(kFrame) + "RankInfo/Two/InfoBtn");
    Frames(30);
    // User 55 was fetched by the tap on the list row, so the podium tap adds no request; both
    // places share one cache.
    EXPECT_EQ(cards->size(), 2u);
    card = OpenCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Data->Name, "乙");
    EXPECT_FALSE(card->IsSelf);
}

TEST_F(LeaderboardViewTest, ABoardChangeLeavesNoRowsOfTheBoardBefore) {
    const auto view = OpenOn(LeaderboardType::CommonChapter);
    ASSERT_TRUE(view);
    Answer(0, Board({Entry(1, "甲", 12)}, Entry(1, "甲", 12)));
    // The chapter board turns the score 12 into the text 第12章.
    EXPECT_EQ(Rows(view), (std::vector<std::string>{"1|甲|第12章"}));

    // A failed reply of the next board keeps the old rows off the new title, and says it failed.
    Choose(view, 2);
    Frames(2);
    Answer(1, Failed());
    EXPECT_EQ(TextAt(view, "Panel/Title"), "精英章节排行");
    EXPECT_TRUE(Rows(view).empty());
    EXPECT_EQ(Plate(view, "One"), "暂无玩家|-");
    const auto toasts = Oru::Test::ToastTexts();
    // Exactly one toast: the failure must be told, and not repeated over the frames that follow.
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "排行榜获取失败，请稍后再试"), 1);

    // A reply that comes after yet another board was chosen fills nothing.
    Choose(view, 4);
    Frames(2);
    Choose(view, 5);
    Frames(2);
    // The requests so far are position 1's, position 2's, then those of positions 4 and 5. Number
    // 2 therefore belongs to position 4 while position 5 is on screen, and its late answer must
    // change neither title nor rows.
    ASSERT_EQ(asked->size(), 4u);
    Answer(2, Board({Entry(1, "甲", 1)}, Entry(1, "甲", 1)));
    EXPECT_EQ(TextAt(view, "Panel/Title"), "熔火秘境排行");
    EXPECT_TRUE(Rows(view).empty());
}

// A plain TEST without the fixture, so no design data is loaded and the dungeon boards have
// nothing to look their scores up in.
TEST(LeaderboardDefTest, EachBoardReadsItsScoreAsItsDefinitionSays) {
    const std::vector<LeaderboardDef> defs = MakeLeaderboardDefs();
    ASSERT_EQ(defs.size(), 6u);
    struct Case {
        std::size_t board;
        std::int64_t score;
        const char* text;
    };
    // Without design data the dungeon boards find no row.
    for (const Case& c : {Case{0, 123456, "12.3万"}, Case{0, 9999, "9999"}, Case{1, 12, "第12章"},
                          Case{2, 3, "第3章"}, Case{3, 57, "57"}, Case{4, 2, "0"}, Case{5, 1LL << 40, "0"}}) {
        SCOPED_TRACE(c.text);
        // A score with no matching row reads "0", also for 1LL << 40, which is beyond the 32-bit
        // range. Power switches to 万 at ten thousand: 9999 stays whole.
        EXPECT_EQ(defs[c.board].ValueText(c.score), c.text);
    }
    // The lookup goes from board type to position. For type 3 both happen to be 3, but type 6 sits
    // at position 0, so the two must not be swapped.
    EXPECT_EQ(LeaderboardDefIndex(defs, 3), 3u);
    EXPECT_EQ(LeaderboardDefIndex(defs, 99), 0u) << "an unknown board shows the power board";
}

TEST_F(LeaderboardViewTest, TheDungeonBoardsReadTheirFloorsFromTheDesignData) {
    const std::vector<LeaderboardDef> defs = MakeLeaderboardDefs();
    // With the fixture's design data loaded, score 2 is found and reads as "1-2", where the plain
    // test above gets "0". An unknown score such as 999999 still gives "0".
    EXPECT_EQ(defs[4].ValueText(2), "1-2");
    EXPECT_EQ(defs[4].ValueText(999999), "0");
    EXPECT_EQ(defs[5].ValueText(3), "3");
}

// A player past the chapter that opens the leaderboard button.
class LeaderboardFromMainScreenTest : public LeaderboardViewTest {
protected:
    void SetUp() override {
        // Calls the base fixture directly, skipping LeaderboardViewTest's SetUp: that one would
        // log in at once, before PassChapters has moved the player on.
        SideScreensFixture::SetUp();
        PassChapters(5);
        Start();
    }
};

TEST_F(LeaderboardFromMainScreenTest, TheMainScreensButtonOpensTheArenaBoard) {
    const auto main = Open<Progression::MainView>();
    ASSERT_TRUE(main);
    Click(main, "Right/Row/LeaderboardBtn");
    // Lets the tap take effect and the view open before it is looked up.
    Frames(20);
    const auto view = Oru::Core::UI::UIManager::Instance()->GetSingletonView<LeaderboardView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Title"), "演武场排行");
}

TEST_F(LeaderboardViewTest, ALockedGameModeAnswersItsButtonWithTheUnlockToast) {
    const auto view = OpenOn(LeaderboardType::Arena);
    ASSERT_TRUE(view);
    // A new player has not reached the arena's chapter.
    Click(view, "Panel/TodoBtn");
    Frames(2);
    const auto toasts = Oru::Test::ToastTexts();
    // Searches among all toasts, since others may have been shown as well. The board must also
    // stay open, as a locked mode leads nowhere.
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "通关第3解锁"), toasts.end());
    EXPECT_TRUE(IsOpen<LeaderboardView>());
}

TEST_F(LeaderboardViewTest, IdleFramesWithTheBoardOpenAllocateNothing) {
    const auto view = OpenOn(LeaderboardType::Power);
    ASSERT_TRUE(view);
    Answer(0, Board({Entry(1, "甲", 123456, 5), Entry(2, "乙", 9000, 6), Entry(3, "丙", 10, 7)},
                    Entry(2, "乙", 9000)));
    // Opening the view and filling the rows may allocate. These frames let that settle, so the
    // measurement below covers idle frames alone.
    Frames(300);
    // The login's own requests answered: the transport is idle.
    ASSERT_TRUE(Answered());
    using Progression::Test::ThreadAllocations;
    // Counts steps that allocated, out of 120, so a single allocating frame is enough to fail.
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
