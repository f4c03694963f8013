/*
 * Drives the two screens that break equipment down, from taps on their widgets to the request that
 * goes out. The fixture adds two pieces to the base set, opens the bulk screen and keeps its
 * controller, through which tests set the dropdowns and reach the grid cells. Quality and step
 * choose the list, confirming sends the ticked uids, and the success toast waits for the server's
 * answer. Other tests cover the merging of refunds, the popup for a single piece and idle frames.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Equipment/Views/EquipDisassembleView.h"
#include "App/Runtime/Equipment/Views/EquipQuickDisassembleView.h"
#include "tests/Runtime/Equipment/EquipScreensFixture.h"

namespace App::Runtime::Equipment::Test {
namespace {

using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

using Gains = std::vector<std::pair<std::int32_t, std::int64_t>>;

std::vector<cfg::item::Simple> Simples(const Gains& gains) {
    std::vector<cfg::item::Simple> out(gains.size());
    for (std::size_t i = 0; i < gains.size(); ++i) {
        out[i].Id = gains[i].first;
        out[i].Num = gains[i].second;
    }
    return out;
}

TEST(EquipDisassembleGains, EntriesOfAnIdAddUpAndAnIdStartsOnlyWithAPositiveAmount) {
    struct Case {
        const char* what;
        Gains in, out;
    };
    // In the third case -4 finds no row for id 1 and is dropped, 6 starts one, and -1 lowers it to
    // 5. In the last, INT64_MAX + 9 would overflow, so the amount stays at the maximum.
    const Case cases[] = {
        {"nothing given back", {{1, 0}}, {}},
        {"first-seen order", {{7, 5}, {1, 2}, {7, 3}}, {{7, 8}, {1, 2}}},
        {"a late positive entry starts the row", {{1, -4}, {1, 6}, {1, -1}}, {{1, 5}}},
        {"held at the top", {{1, INT64_MAX}, {1, 9}}, {{1, INT64_MAX}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gains got;
        // Turned back into pairs so that one comparison covers ids, amounts and order.
        for (const auto& g : EquipDisassembleView::MergeGains(Simples(c.in))) got.emplace_back(g.Id, g.Num);
        EXPECT_EQ(got, c.out);
    }
}

class EquipDisassembleViewsTest : public EquipScreens {
protected:
    void SetUp() override {
        EquipScreens::SetUp();
        ::google::protobuf::RepeatedPtrField<::App::EquipInfoData> more;
        *more.Add() = Piece(4, 1401, 0);  // R, step 3
        *more.Add() = Piece(5, 1501, 0);  // N, step 4
        model->GenerateEquipItemDatas(more);
    }
    // When the screen does not open, the controller is left empty instead of pointing at an
    // earlier one. Tests must therefore assert the view before they touch the controller.
    std::shared_ptr<EquipQuickDisassembleView> OpenQuick() {
        auto view = Oru::Test::OpenScreen<EquipQuickDisassembleView>();
        controller = view ? view->Controller.As<EquipQuickDisassembleViewController>()
                          : Vell::Ref<EquipQuickDisassembleViewController>();
        return view;
    }
    // Reads the view's own data in list order, so it also covers pieces whose cells are not on
    // screen.
    std::vector<std::int64_t> Listed(const EquipQuickDisassembleView& view) const {
        std::vector<std::int64_t> uids;
        for (const auto& e : view.showQuickDisassembleItemDatas) uids.push_back(e->EquipItemData->Uid);
        return uids;
    }
    // The result has to be checked before use, as a cell is only found while it is visible. The
    // cast is unchecked and relies on the grid creating holders of this type.
    const EquipQuickDisassembleItemViewsHolder* Cell(int index) const {
        return static_cast<const EquipQuickDisassembleItemViewsHolder*>(
            controller->QuickDisassembleViewGridAdpter->GetHolderIfVisible(index));
    }
    Vell::Ref<EquipQuickDisassembleViewController> controller;
};

TEST_F(EquipDisassembleViewsTest, TheStepChoicesAreTheReachedStepAndTheOneBelow) {
    struct Case {
        std::int32_t reached;
        std::vector<std::string> options;
    };
    // Step 7 offers 6 and 7. Step 1 offers only itself, since 0 is not added below it, yet a
    // reached step of 0 is still offered so that the dropdown is not empty.
    for (const Case& c :
         {Case{1, {"1阶及以下"}}, Case{7, {"6阶及以下", "7阶及以下"}}, Case{0, {"0阶及以下"}}}) {
        SCOPED_TRACE(c.reached);
        // Set before opening, as the screen builds its choices from it.
        equipStep = c.reached;
        const auto view = OpenQuick();
        ASSERT_TRUE(view);
        std::vector<std::string> options;
        for (const auto& o : controller->StepDropdown->options) options.push_back(o.text);
        EXPECT_EQ(options, c.options);
        EXPECT_EQ(controller->QualityDropdown->options.size(), 5u);
        EXPECT_EQ(controller->QualityDropdown->options[2].text, "紫色及以下");
        view->Close(true);
        // Lets the closing finish before the next case opens the same screen.
        Frames(30);
    }
}

TEST_F(EquipDisassembleViewsTest, TheListHoldsUnwornPiecesUpToTheChosenStepAndQuality) {
    const auto view = OpenQuick();  // reached step 4: steps 3 and 4 offered
    ASSERT_TRUE(view);
    struct Case {
        int quality, step;
        std::vector<std::int64_t> uids;
    };
    // Both numbers are dropdown positions, not values: step 0 means step 3 and step 1 means step
    // 4. Piece 5 has the lowest quality but is of step 4, so {0, 0} is empty and {0, 1} lists it.
    const Case cases[] = {{0, 0, {}}, {0, 1, {5}}, {2, 0, {2, 4}}, {4, 1, {5, 3, 2, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quality << " " << c.step);
        controller->QualityDropdown->value(c.quality);
        controller->StepDropdown->value(c.step);
        // No frame runs after the choice, so the list must be rebuilt within the dropdown's
        // setter. The order of the uids is compared too.
        EXPECT_EQ(Listed(*view), c.uids);
        EXPECT_EQ(controller->QuickDisassembleViewGridAdpter->itemsCount(), static_cast<int>(c.uids.size()));
    }
    // The locked helmet is listed masked and unticked, the rest ticked.
    ASSERT_TRUE(Cell(1));
    // The last case is still on screen, so cell 1 is piece 3 and cell 0 is piece 5.
    EXPECT_TRUE(Cell(1)->_maskGme->activeSelf());
    EXPECT_TRUE(Cell(1)->_lockGme->activeSelf());
    EXPECT_FALSE(Cell(1)->_selectGme->activeSelf());
    EXPECT_TRUE(Cell(0)->_selectGme->activeSelf());
    EXPECT_FALSE(Cell(0)->_maskGme->activeSelf());
}

TEST_F(EquipDisassembleViewsTest, ATickedPieceCanBeUntickedButALockedOneNeverTicked) {
    const auto view = OpenQuick();
    ASSERT_TRUE(view);
    controller->QualityDropdown->value(4);
    controller->StepDropdown->value(1);
    // The tap itself succeeds on the masked cell; the refusal shows in the toast and in IsSelect
    // staying false.
    ASSERT_TRUE(TapWidget(view, Cell(1)->_itemBtn->gameObject()));
    EXPECT_FALSE(view->showQuickDisassembleItemDatas[1]->IsSelect);
    EXPECT_EQ(toasts, std::vector<std::string>{"装备已锁定无法选中！"});
    ASSERT_TRUE(TapWidget(view, Cell(0)->_itemBtn->gameObject()));
    EXPECT_FALSE(view->showQuickDisassembleItemDatas[0]->IsSelect);
    EXPECT_FALSE(Cell(0)->_selectGme->activeSelf());
    ASSERT_TRUE(TapWidget(view, "Panel/ConfirmBtn"));
    ASSERT_EQ(Sent(), std::vector<std::string>{"EquipDecompose"});
    const auto& request = Request<::Client::EquipDecomposeRequest>(0);
    // Of the listed 5, 3, 2 and 4, piece 5 was unticked and piece 3 is locked, which leaves 2 and
    // 4.
    EXPECT_EQ(std::vector<std::int64_t>(request.uids().begin(), request.uids().end()),
              (std::vector<std::int64_t>{2, 4}));
    Frames(30);
    EXPECT_FALSE(IsOpen<EquipQuickDisassembleView>());
    // Told only once the server has taken them.
    EXPECT_EQ(toasts.size(), 1u);
    Answer(0);
    EXPECT_EQ(toasts.back(), "分解成功！");
    EXPECT_FALSE(model->GetEquipItemData(2));
}

TEST_F(EquipDisassembleViewsTest, ConfirmingWithNothingTickedSendsNothing) {
    const auto view = OpenQuick();
    ASSERT_TRUE(view);
    controller->QualityDropdown->value(2);
    // The step keeps its opening choice. These two taps must untick everything listed, or
    // confirming would send a request.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(TapWidget(view, Cell(i)->_itemBtn->gameObject()));
    ASSERT_TRUE(TapWidget(view, "Panel/ConfirmBtn"));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(toasts, std::vector<std::string>{"未选择分解的装备！"});
    Frames(30);
    // The screen closes even though there was nothing to send.
    EXPECT_FALSE(IsOpen<EquipQuickDisassembleView>());
}

TEST_F(EquipDisassembleViewsTest, TheSinglePopupShowsTheRefundAndDecomposesItsPiece) {
    auto param = std::make_shared<EquipDisassembleViewParam>();
    // The popup gets its piece through the parameter, so no list or tick is involved.
    param->EquipItemData = model->GetEquipItemData(2);
    const auto view = Oru::Test::OpenScreen<EquipDisassembleView>(param);
    ASSERT_TRUE(view);
    EXPECT_EQ(WidgetText(view, "Panel/Equip/Step"), "3阶");
    EXPECT_FALSE(WidgetShown(view, "Panel/Equip/SuitTypeImg"));
    const auto rows = view->Controller->transform()->Find("Panel/ItemContentTran");
    // Checked first because the rows are reached through this transform.
    ASSERT_TRUE(rows.IsSet());
    EXPECT_TRUE(rows->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(Oru::Test::WidgetText(rows->GetChild(0), "StarTxt"), "+10");
    ASSERT_TRUE(TapWidget(view, "Panel/DisassemableBtn"));
    ASSERT_EQ(Sent(), std::vector<std::string>{"EquipDecompose"});
    EXPECT_EQ(Request<::Client::EquipDecomposeRequest>(0).uids(0), 2);
    Frames(30);
    // The request is never answered here, so the popup closes without waiting for the server.
    EXPECT_FALSE(IsOpen<EquipDisassembleView>());
}

TEST_F(EquipDisassembleViewsTest, IdleFramesWithTheBulkScreenOpenAllocateNothingOnceWarm) {
    const auto view = OpenQuick();
    ASSERT_TRUE(view);
    // Nothing is tapped after opening, so a count above zero points to work repeated in idle
    // frames.
    EXPECT_EQ(AllocatingFrames(), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
