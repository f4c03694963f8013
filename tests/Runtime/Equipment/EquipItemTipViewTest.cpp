/*
 * Opens the item tip through the equipment system and reads the live widgets back: which cards
 * show, what they say, and what their buttons send or open. One login in SetUp feeds the whole
 * fixture; most tests then open the tip by uid with OpenTip and address widgets through Card.
 * Requests pile up in `sent`, and Answer(index, ...) plays the server's reply to one of them.
 * Screens open and close over frames, so the tests run Frames() before they look. The system is
 * also registered as the IEquipTips utility while a test runs, and TearDown has to take it out
 * again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "App/Runtime/BattleScreens/BattleEquipGrid.h"
#include "App/Runtime/Equipment/Views/EquipDisassembleView.h"
#include "App/Runtime/Equipment/Views/EquipForgView.h"
#include "App/Runtime/Equipment/Views/EquipItemTipView.h"
#include "Vell/UI/Canvas.h"
#include "tests/Runtime/Equipment/EquipViewFixture.h"

namespace App::Runtime::Equipment::Test {
namespace {

using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

// Piece 1 (the UR sword 1301, attack and crit lines, attack suit) is worn on
// part three with strength 10, star 2 and two jewels; piece 2 (1301 too) and
// piece 3 (the SR 1101, one jewel slot filled on its part) lie in the bag.
class EquipItemTipViewTest : public EquipViewWorld {
protected:
    void SetUp() override {
        EquipViewWorld::SetUp();
        // The tip as the game opens it, not the recording the system tests use.
        system->Hooks.OpenItemTip = EquipSystem().Hooks.OpenItemTip;
        // The aliasing constructor with an empty owner gives a shared_ptr that points at the
        // system but owns nothing. Dropping it deletes nothing, and holding it does not keep the
        // system alive, so the registration must not outlast the fixture.
        GameArchitecture::Interface().RegisterUtility<Common::IEquipTips>(
            std::shared_ptr<Common::IEquipTips>(std::shared_ptr<void>(), system));
        ::Server::GetPlayerEquipDataResponse data;
        *data.add_equipdatas() =
            Piece(1, 1301, 0, cfg::EquipSuitType::AttackSuit, {AttrType::Attack, AttrType::CritRate});
        *data.add_equipdatas() = Piece(2, 1301, 0);
        *data.add_equipdatas() = Piece(3, 1101, 0);
        Wear(data, 1);
        // Jewels 11 and 12 fill slots 0 and 1 of this part. Jewel 13 sits on part one, where no
        // piece is worn, so the tip of bag piece 3 can prove that it leaves the part's jewel out.
        Part(data, EquipPartType::PartThree, 10, 2);
        *data.add_equipjewelinfodatas() = Jewel(11, 501, true, 0, EquipPartType::PartThree);
        *data.add_equipjewelinfodatas() = Jewel(12, 510, true, 1, EquipPartType::PartThree);
        *data.add_equipjewelinfodatas() = Jewel(13, 501, true, 0, EquipPartType::PartOne);
        // Login takes the finished message, so every piece, part and jewel has to be added before
        // this call.
        Login(data);
    }
    void TearDown() override {
        // Goes before the base teardown: the registered pointer owns nothing and would dangle once
        // the system is gone.
        GameArchitecture::Interface().RegisterUtility<Common::IEquipTips>(nullptr);
        EquipViewWorld::TearDown();
    }
    // `buttons` feeds both trailing flags, so a test gets the function buttons altogether or not
    // at all. The system call hands no view back, so the tip is looked up by type after the frames
    // that open it.
    std::shared_ptr<EquipItemTipView> OpenTip(std::int64_t uid, bool compare, bool buttons = false) {
        system->ShowEquipItemTipByUid(uid, compare, buttons, buttons);
        Frames();
        return Opened<EquipItemTipView>();
    }
    // n counts from 1: Card(2, "StepTxt") gives "Cards/EquipItemTip2/Root/StepTxt".
    static std::string Card(int n, const std::string& path) {
        return "Cards/EquipItemTip" + std::to_string(n) + "/Root/" + path;
    }
    // Reads the card node itself, one level above the Root that Card points into, because that
    // node is what moves: x is 0 for a lone card and -267 or 267 for a compared pair.
    static float CardX(const Oru::Core::UI::ViewPtr& tip, int n) {
        return Oru::Test::FindWidget(tip, "Cards/EquipItemTip" + std::to_string(n))
            ->transform()
            ->localPosition()
            .x;
    }
};

TEST_F(EquipItemTipViewTest, PressingABattleGridCellOpensTheTipOfThatPiece) {
    Vell::RecyclingListView::bindAllMode(true);
    // Without ORU_ROOT the path is relative, so the test must be started from the directory that
    // holds assets. A file that cannot be opened makes the JSON parse below throw, which fails the
    // test at that point.
    const std::filesystem::path file =
        std::filesystem::path(std::getenv("ORU_ROOT") ? std::getenv("ORU_ROOT") : ".") /
        "assets/ui/BattleEquipGridAdapter.json";
    const auto prefab =
        Vell::PrefabLoader::Load(nlohmann::json::parse(std::ifstream(file)), "BattleEquipGridAdapter")
            .As<Vell::GameObject>();
    // The grid belongs to no screen here, so the test makes a canvas to be its parent.
    auto canvas = Vell::GameObject::Create<Vell::RectTransform>("Canvas");
    canvas->AddComponent<Vell::Canvas>();
    const auto grid = Vell::GameObject::Instantiate(prefab, canvas->transform());
    // Piece 3 is the only item, hence list index 0 below. The two frames let the list bind its
    // cell before the holder is asked for.
    grid->GetComponent<BattleScreens::BattleEquipGridAdapter>()->SetItems({model->GetEquipItemData(3)});
    Frames(2);
    auto* holder = grid->GetComponent<Vell::RecyclingListView>()->GetHolderIfVisible(0);
    ASSERT_NE(holder, nullptr);
    // Invokes the click handlers directly instead of going through TapWidget, so this step does
    // not depend on where the cell lies on the canvas.
    Oru::Test::FindWidget(Vell::Ref<Vell::Transform>(holder->root), "Views")
        ->GetComponent<Vell::Button>()
        ->onClick.Invoke();
    Frames();
    const auto tip = Opened<EquipItemTipView>();
    ASSERT_TRUE(tip);
    // Nothing is worn on the sword's part: one centred card without the part's sections.
    EXPECT_FALSE(WidgetShown(tip, "Cards/EquipItemTip2"));
    EXPECT_EQ(CardX(tip, 1), 0.0f);
    EXPECT_EQ(WidgetText(tip, Card(1, "EquipName")), "青锋剑");
    EXPECT_FALSE(WidgetShown(tip, Card(1, "Attrs/StrengthAttrRoot")));
    EXPECT_FALSE(WidgetShown(tip, Card(1, "Attrs/LevelStarAttrRoot")));
    EXPECT_FALSE(WidgetShown(tip, Card(1, "EquipQualityBg/EquipLevel")));
    EXPECT_FALSE(WidgetShown(tip, Card(1, "FunctionRoot")));
    // The part's jewel is not the bag piece's.
    EXPECT_EQ(WidgetText(tip, Card(1, "Attrs/JewelAttrRoot/JewelAttrTran/Row/AttrName")), "未镶嵌");
}

// Pieces 1 and 2 share row 1301 and therefore the part, which makes piece 1 the worn counterpart
// of bag piece 2. Their names still differ, because only piece 1 belongs to a suit.
TEST_F(EquipItemTipViewTest, ComparingPutsTheWornPieceWithItsPartLeftAndTheBagPieceRight) {
    const auto tip = OpenTip(2, true);
    ASSERT_TRUE(tip);
    EXPECT_EQ(CardX(tip, 1), -267.0f);
    EXPECT_EQ(CardX(tip, 2), 267.0f);
    ASSERT_TRUE(WidgetShown(tip, "Cards/EquipItemTip2"));
    EXPECT_EQ(WidgetText(tip, Card(1, "EquipName")), "赤霄·战神");
    EXPECT_EQ(WidgetText(tip, Card(2, "EquipName")), "赤霄");
    EXPECT_TRUE(WidgetShown(tip, Card(1, "EquipQualityBg/Wear")));
    EXPECT_FALSE(WidgetShown(tip, Card(2, "EquipQualityBg/Wear")));
    EXPECT_EQ(WidgetText(tip, Card(1, "EquipQualityBg/EquipLevel")), "+10");
    EXPECT_EQ(WidgetText(tip, Card(1, "StepTxt")), "3阶");
    EXPECT_EQ(WidgetText(tip, Card(1, "Attrs/MainAttr/MainAttrNameTxt")), "攻击");
    EXPECT_EQ(WidgetText(tip, Card(1, "Attrs/MainAttr/MainAttrValueTxt")), "+5100");
    EXPECT_EQ(WidgetText(tip, Card(1, "Attrs/StrengthAttrRoot/StrengthAttrValue")),
              "+1530");  // 0.03 x 5100 x 10
    // The star bonus is taken from the plain main value, not from the strengthened one: 0.2 x 5100
    // = 1020, where 0.2 x (5100 + 1530) would give 1326.
    EXPECT_EQ(WidgetText(tip, Card(1, "Attrs/LevelStarAttrRoot/LevelStarAttrValue")),
              "+1020");  // 20% at star 2
    // Walks however many star nodes the layout has: the first two are on and the rest must be off,
    // not merely dim.
    const auto stars = Oru::Test::FindWidget(tip, Card(1, "StarTran"))->transform();
    for (int i = 0; i < stars->childCount(); ++i)
        EXPECT_EQ(stars->GetChild(i)->gameObject()->activeSelf(), i < 2) << i;
    // Strength and stars belong to the part and not to the piece, so the bag card shows neither,
    // although its piece would go on the same part.
    EXPECT_FALSE(WidgetShown(tip, Card(2, "Attrs/StrengthAttrRoot")));
    EXPECT_FALSE(WidgetShown(tip, Card(2, "Attrs/LevelStarAttrRoot")));
    EXPECT_FALSE(WidgetShown(tip, Card(2, "StarTran/Star1")));
}

TEST_F(EquipItemTipViewTest, SecondaryAndJewelRowsShowValuesEmptySlotsAndWhatOpensTheRest) {
    const auto tip = OpenTip(1, false);
    ASSERT_TRUE(tip);
    const auto rowsOf = [&](const char* path) {
        return Oru::Test::FindWidget(tip, Card(1, path))->transform();
    };
    // For a jewel row a null value means an empty slot. For a secondary line the value is never
    // null: a locked line must show an empty text.
    struct Row {
        const char *name, *value;
        bool lock;
    };
    // Attack 300 x 2.2 / 100 = 6.6 shows its whole part; crit 200 x 2.2 / 10000 is 4.4%.
    const Row secondary[] = {
        {"攻击", "+6", false}, {"暴击", "+4.4%", false}, {"史诗解锁", "", true}, {"传说解锁", "", true}};
    const auto lines = rowsOf("Attrs/SecondaryAttrRoot/SecondaryAttrTran");
    ASSERT_GE(lines->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto row = lines->GetChild(i);
        EXPECT_TRUE(row->gameObject()->activeSelf());
        EXPECT_EQ(WidgetText(row, "AttrName"), secondary[i].name);
        EXPECT_EQ(WidgetText(row, "AttrValue"), secondary[i].value);
        EXPECT_EQ(WidgetShown(row, "Lock"), secondary[i].lock);
    }
    // The row opens one slot but two jewels are worn on the part: two open slots.
    const Row jewels[] = {{"攻击Lv.1", "+120", false},
                          {"攻击Lv.10", "+9000", false},
                          {"3阶级装备解锁", nullptr, true},
                          {"4阶级装备解锁", nullptr, true}};
    const auto slots = rowsOf("Attrs/JewelAttrRoot/JewelAttrTran");
    ASSERT_GE(slots->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto row = slots->GetChild(i);
        EXPECT_EQ(WidgetText(row, "AttrName"), jewels[i].name);
        // Icon and "null" exclude each other: a slot with a jewel shows the first, an empty one
        // the second.
        EXPECT_EQ(WidgetShown(row, "Icon"), jewels[i].value != nullptr);
        EXPECT_EQ(WidgetShown(row, "null"), jewels[i].value == nullptr);
        // An empty slot has no value text to check, and a null const char* must not reach the
        // string comparison.
        if (jewels[i].value) {
            EXPECT_EQ(WidgetText(row, "AttrValue"), jewels[i].value);
        }
        EXPECT_EQ(WidgetShown(row, "Lock"), jewels[i].lock);
    }
}

TEST_F(EquipItemTipViewTest, SuitRowsReachedByTheCountAreGreen) {
    // The parameter is built by hand so that the suit count can be 4 while the fixture wears a
    // single piece. Four reaches the rows for 2 and 4 pieces but not the one for 6, which stays
    // without colour tags.
    auto p = std::make_shared<EquipItemTipViewParam>();
    p->EquipItemData = model->GetEquipItemData(1);
    p->SuitCount = 4;
    const auto tip = Oru::Test::OpenScreen<EquipItemTipView>(p);
    ASSERT_TRUE(tip);
    EXPECT_TRUE(WidgetShown(tip, Card(1, "EquipQualityBg/SuitIcon")));
    EXPECT_EQ(WidgetText(tip, Card(1, "Attrs/SuitAttrRoot/AttrName")), "【战神】3阶套装");
    EXPECT_EQ(WidgetText(tip, Card(1, "Attrs/SuitAttrRoot/SuitTip")), "已穿戴<color=#71BF41>4</color>/6");
    const auto rows = Oru::Test::FindWidget(tip, Card(1, "Attrs/SuitAttrRoot/SuitAttrTran"))->transform();
    ASSERT_GE(rows->childCount(), 3);
    // Attack bonuses 400, 900 and 2000 times the step's 1.15.
    const std::pair<const char*, const char*> want[] = {
        {"<color=#71BF41>【2】攻击</color>", "<color=#71BF41>+460</color>"},
        {"<color=#71BF41>【4】攻击</color>", "<color=#71BF41>+1035</color>"},
        {"【6】攻击", "+2300"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(WidgetText(rows->GetChild(i), "AttrName"), want[i].first) << i;
        EXPECT_EQ(WidgetText(rows->GetChild(i), "AttrValue"), want[i].second) << i;
    }
    // A piece of no suit shows no suit section and no suit name.
    tip->Close(true);
    // Lets the close finish before the same screen type is opened again for piece 2.
    Frames();
    const auto plain = OpenTip(2, false);
    EXPECT_FALSE(WidgetShown(plain, Card(1, "Attrs/SuitAttrRoot")));
    EXPECT_FALSE(WidgetShown(plain, Card(1, "EquipQualityBg/SuitIcon")));
}

TEST_F(EquipItemTipViewTest, APreviewOfADesignRowShowsItsCallersStepAndOnlyLockedLines) {
    // Part one has no worn piece: the preview stands alone.
    system->ShowEquipInfo(1101, 1, {3, 5}, false);
    // The preview is made from row 1101 and no owned piece, so there are no rolled attributes and
    // no strength to show. The step on the card, 5, comes from the pair the caller passed.
    Frames();
    const auto tip = Opened<EquipItemTipView>();
    ASSERT_TRUE(tip);
    EXPECT_FALSE(WidgetShown(tip, "Cards/EquipItemTip2"));
    EXPECT_EQ(WidgetText(tip, Card(1, "StepTxt")), "5阶");
    EXPECT_FALSE(WidgetShown(tip, Card(1, "Attrs/StrengthAttrRoot")));
    const auto lines =
        Oru::Test::FindWidget(tip, Card(1, "Attrs/SecondaryAttrRoot/SecondaryAttrTran"))->transform();
    // The names climb by quality, one per line. The last two are the same ones that piece 1 still
    // shows as locked beneath its two rolled lines.
    const char* names[] = {"精良解锁", "稀有解锁", "史诗解锁", "传说解锁"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(WidgetText(lines->GetChild(i), "AttrName"), names[i]) << i;
        EXPECT_TRUE(WidgetShown(lines->GetChild(i), "Lock")) << i;
    }
}

TEST_F(EquipItemTipViewTest, AForeignParameterClosesTheTip) {
    // The plain base parameter is not the EquipItemTipViewParam the tip works from. The tip must
    // end up closed instead of staying open without a piece.
    auto task = Oru::Core::UI::UIManager::Instance()->OpenView(
        typeid(EquipItemTipView), std::make_shared<Oru::Core::UI::UIViewParam>());
    Frames();
    EXPECT_FALSE(Oru::Test::IsScreenOpen<EquipItemTipView>());
    // Empties the log so that entries from this open do not reach a later check of it.
    Vell::Log::ClearEntries();
}

TEST_F(EquipItemTipViewTest, TheLockButtonFollowsTheReplyAndWearingClosesTheTipOnSuccess) {
    const auto tip = OpenTip(3, false, true);
    ASSERT_TRUE(tip);
    EXPECT_TRUE(WidgetShown(tip, Card(1, "FunctionRoot/FuncBtn1")));  // not worn
    EXPECT_FALSE(WidgetShown(tip, Card(1, "FunctionRoot/FuncBtn2")));
    EXPECT_FALSE(WidgetShown(tip, Card(1, "EquipLockBtn/LockGme")));
    ASSERT_TRUE(Oru::Test::TapWidget(tip, Card(1, "EquipLockBtn")));
    ASSERT_EQ(sent.size(), 1u);
    ::Server::ServerMessage locked;
    // The lock widgets follow islock in the reply, not the tap. They are read right after Answer,
    // with no frames between, so the redraw has to happen while the reply is handled.
    locked.mutable_equiplockresponse()->set_islock(true);
    Answer(0, locked);
    EXPECT_TRUE(WidgetShown(tip, Card(1, "EquipLockBtn/LockGme")));
    EXPECT_FALSE(WidgetShown(tip, Card(1, "EquipLockBtn/UnlockLockGme")));
    EXPECT_TRUE(WidgetShown(tip, Card(1, "EquipQualityBg/EquipLockGme")));

    ASSERT_TRUE(Oru::Test::TapWidget(tip, Card(1, "FunctionRoot/FuncBtn1/WearBtn")));
    ASSERT_EQ(sent.size(), 2u);
    // Request 1 is answered twice, first with a failure and then with success. Frames run after
    // the failure too, so a wrongly started close would have had time to show.
    Answer(1, FailedReply());
    Frames();
    EXPECT_TRUE(Oru::Test::IsScreenOpen<EquipItemTipView>());
    Answer(1);
    Frames();
    EXPECT_FALSE(Oru::Test::IsScreenOpen<EquipItemTipView>());
}

TEST_F(EquipItemTipViewTest, StrengthenAndDecomposeOpenTheirScreensOnThePieceAndCloseTheTip) {
    auto tip = OpenTip(1, false, true);
    ASSERT_TRUE(tip);
    EXPECT_FALSE(WidgetShown(tip, Card(1, "FunctionRoot/FuncBtn1")));  // worn
    ASSERT_TRUE(Oru::Test::TapWidget(tip, Card(1, "FunctionRoot/FuncBtn2/StrengthBtn")));
    Frames();
    EXPECT_FALSE(Oru::Test::IsScreenOpen<EquipItemTipView>());
    const auto forge = Opened<EquipForgView>();
    ASSERT_TRUE(forge);
    // Param is held as the base type; the cast gives null if the forge was opened with some other
    // parameter.
    const auto forgeArgs = std::dynamic_pointer_cast<EquipForgViewParams>(forge->Param);
    ASSERT_TRUE(forgeArgs);
    EXPECT_EQ(forgeArgs->ViewType, EquipForgViewType::StrengthView);
    EXPECT_EQ(forgeArgs->PartType, EquipPartType::PartThree);
    // The forge is closed before the second half, which starts again from a fresh tip on bag piece
    // 3.
    forge->Close(true);
    Frames();

    tip = OpenTip(3, false, true);
    ASSERT_TRUE(Oru::Test::TapWidget(tip, Card(1, "FunctionRoot/FuncBtn1/DecomposeBtn")));
    Frames();
    EXPECT_FALSE(Oru::Test::IsScreenOpen<EquipItemTipView>());
    const auto decompose = Opened<EquipDisassembleView>();
    ASSERT_TRUE(decompose);
    const auto args = std::dynamic_pointer_cast<EquipDisassembleViewParam>(decompose->Param);
    ASSERT_TRUE(args);
    // Compares pointers: the screen must be given the model's own object, not a copy with equal
    // contents.
    EXPECT_EQ(args->EquipItemData, model->GetEquipItemData(3));
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
