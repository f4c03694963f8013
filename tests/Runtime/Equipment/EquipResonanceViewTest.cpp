/*
 * Drives the resonance screen over its shipped prefab: the two conditions, the hero name, the
 * level-up request with its success popup, and the cost of idle frames. The fixture leaves the
 * account at level 1 with one of the two needed pieces worn, and each test changes the model
 * before opening the screen, which draws from it. Requests wait in a list until the test answers
 * them by position, and frames are then stepped so that a popup can appear.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Equipment/Views/EquipResonanceView.h"
#include "tests/Runtime/Equipment/EquipScreensFixture.h"

namespace App::Runtime::Equipment::Test {
namespace {

using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

// The next level (2) asks for two worn pieces of step 3 and SSR or better and
// a strength sum of 50.
class EquipResonanceViewTest : public EquipScreens {
protected:
    // The base fixture wears the SR sword in suit 0. The SSR helmet added here is the one piece
    // that counts, so condition one starts at 1 of 2.
    void SetUp() override {
        EquipScreens::SetUp();
        ::google::protobuf::RepeatedPtrField<::App::EquipInfoData> more;
        *more.Add() = Piece(6, 1301, 0);  // UR, step 3, the belt
        // The belt only joins the bag; tests that need a second counting piece wear it themselves.
        model->GenerateEquipItemDatas(more);
        model->SetEquipSuit(0, 3, true);  // the SSR helmet
        model->SetResonanceLevel(1);
    }
    // Stores a part record as a server update would. The part is the zero-based wire value, and
    // its star is left at 0.
    void Strength(std::int32_t part, std::int32_t level) {
        ::App::EquipPartInfoData p;
        p.set_parttype(part);
        p.set_strengthlevel(level);
        model->AddEquipPartData(p);
    }
    // The screen draws from the model as it opens, so set pieces, strengths and level before
    // calling this.
    std::shared_ptr<EquipResonanceView> Open() { return Oru::Test::OpenScreen<EquipResonanceView>(); }
};

TEST_F(EquipResonanceViewTest, TheConditionsCountWornPiecesOfTheStepAndQualityAndEveryPartsStrength) {
    struct Case {
        const char* what;
        bool wearBelt;
        std::int32_t strength;  // on the shoes' part, which wears nothing
        const char* condition1;
        const char* condition2;
        bool met1, met2;
    };
    const Case cases[] = {
        {"the SR sword does not count", false, 0, "穿戴3品阶SSR品质的装备2件（1/2）",
         "穿戴的装备强化等级达到50级（0/50）", false, false},
        {"a UR belt does; an empty part's strength counts", true, 50, "穿戴3品阶SSR品质的装备2件（2/2）",
         "穿戴的装备强化等级达到50级（50/50）", true, true},
    };
    // Both cases share one model and nothing takes the belt off again, so the case without it has
    // to come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.wearBelt) model->SetEquipSuit(0, 6, true);
        Strength(5, c.strength);
        const auto view = Open();
        ASSERT_TRUE(view);
        EXPECT_EQ(WidgetText(view, "Level/CurResonanceLevelTxt"), "1级");
        EXPECT_EQ(WidgetText(view, "Level/CurResonanceValue"), "3%");
        EXPECT_EQ(WidgetText(view, "Level/TargetResonanceLevelTxt"), "2级");
        EXPECT_EQ(WidgetText(view, "Level/TargetResonanceValue"), "5%");
        EXPECT_EQ(WidgetText(view, "Conditions/Condition1Root/Condition1"), c.condition1);
        EXPECT_EQ(WidgetText(view, "Conditions/Condition2Root/Condition2"), c.condition2);
        EXPECT_EQ(WidgetShown(view, "Conditions/Condition1Root/Condition1Img"), c.met1);
        EXPECT_EQ(WidgetShown(view, "Conditions/Condition2Root/Condition2Img"), c.met2);
        const auto ctrl = view->Controller.As<EquipResonanceViewController>();
        // The text itself turns green when its condition is met and is white otherwise, besides
        // the mark checked above.
        EXPECT_EQ(ctrl->Condition1->color(), c.met1 ? Vell::Color(0, 1, 0, 1) : Vell::Color(1, 1, 1, 1));
        EXPECT_EQ(WidgetShown(view, "Wear/Slot2/Info"), c.wearBelt);
        EXPECT_FALSE(WidgetShown(view, "MaxLevelTip"));
        view->Close(true);
        // Lets the close run its course before the next case opens the screen again.
        Frames(30);
    }
}

// Each battle-hero lookup may ask the server to mark the default hero, so one drawing asks once.
struct CountedHeroNames final : Common::IBattleHeroNameQueries {
    int asked = 0;
    std::string GoIntoBattleHeroName() override {
        ++asked;
        return "剑灵";
    }
    // Returns a different text, so a view that took the name from this lookup would fail the name
    // check.
    std::string BattleHeroIdName() const override { return "not this one"; }
};

TEST_F(EquipResonanceViewTest, TheHeroNameIsTheGoIntoBattleHerosAskedOncePerDrawing) {
    // The test keeps its own pointer so it can read the count after the registration.
    auto names = std::make_shared<CountedHeroNames>();
    GameArchitecture::Interface().RegisterUtility<Common::IBattleHeroNameQueries>(names);
    const auto view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(WidgetText(view, "Hero/HeroName"), "剑灵");
    EXPECT_EQ(names->asked, 1);
    view->RefreshView();
    EXPECT_EQ(names->asked, 2);
}

// With the helmet alone and no strength both conditions fail, and the button answers with a toast
// instead of a request.
TEST_F(EquipResonanceViewTest, UnmetConditionsAreRefusedOnTheScreen) {
    const auto view = Open();
    ASSERT_TRUE(view);
    ASSERT_TRUE(TapWidget(view, "LevelUpBtn"));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(toasts, std::vector<std::string>{"条件未达成共鸣等级无法提升！"});
}

TEST_F(EquipResonanceViewTest, ALevelUpRedrawsAtTheTopAndShowsTheSuccessPopup) {
    // The belt and the helmet make two pieces, and 50 on one part meets the strength sum exactly.
    model->SetEquipSuit(0, 6, true);
    Strength(0, 50);
    const auto view = Open();
    ASSERT_TRUE(view);
    ASSERT_TRUE(TapWidget(view, "LevelUpBtn"));
    ASSERT_EQ(Sent(), std::vector<std::string>{"EquipResonanceLevelUp"});
    ::Server::ServerMessage refused;
    // A refused level-up must open no popup and leave the button usable; the second tap makes
    // request 1, which is answered with success.
    refused.mutable_result()->set_errcode(::Oru::ErrorCode_Fail);
    Answer(0, refused);
    Frames(30);
    EXPECT_FALSE(IsOpen<EquipResonanceSuccessView>());
    ASSERT_TRUE(TapWidget(view, "LevelUpBtn"));
    ::Server::ServerMessage up;
    up.mutable_equipresonancelevelupresponse()->set_resonancelevel(2);
    Answer(1, up);
    Frames(30);
    const auto popup = Oru::Core::UI::UIManager::Instance()->GetSingletonView<EquipResonanceSuccessView>();
    ASSERT_TRUE(popup);
    // The popup shows the level left behind beside the one reached, though the model has moved on
    // to 2 by now.
    EXPECT_EQ(WidgetText(popup, "Panel/CurLevel"), "装备共鸣等级：1级");
    EXPECT_EQ(WidgetText(popup, "Panel/TarLevel"), "装备共鸣等级：2级");
    EXPECT_EQ(WidgetText(popup, "Panel/CurAttr"), "3%");
    EXPECT_EQ(WidgetText(popup, "Panel/TarAttr"), "5%");
    // The last row reached: only the maximum's marks remain.
    EXPECT_TRUE(WidgetShown(view, "MaxLevelTip"));
    EXPECT_TRUE(WidgetShown(view, "MaxLevelUpBtn"));
    for (const char* hidden : {"LevelUpBtn", "Conditions/Condition1Root", "Conditions/Condition2Root",
                               "Level/Arrow1", "Level/TargetResonanceLevelTxt", "Level/TargetResonanceValue"})
        EXPECT_FALSE(WidgetShown(view, hidden)) << hidden;
    EXPECT_TRUE(WidgetShown(view, "Level/MaxAttr1"));
    popup->Close(true);
    Frames(30);
    ASSERT_TRUE(TapWidget(view, "MaxLevelUpBtn"));
    // The list holds this one toast, so neither the refused answer nor the level-up raised one.
    EXPECT_EQ(toasts, std::vector<std::string>{"共鸣等级已达最高等级！"});
}

TEST_F(EquipResonanceViewTest, ALevelWithoutItsRowShowsNoPercent) {
    // Level 0 has no row in the table: the number is still shown, and the percentage falls back to
    // 0.
    model->SetResonanceLevel(0);
    const auto view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(WidgetText(view, "Level/CurResonanceLevelTxt"), "0级");
    EXPECT_EQ(WidgetText(view, "Level/CurResonanceValue"), "0%");
}

TEST_F(EquipResonanceViewTest, IdleFramesWithTheScreenOpenAllocateNothingOnceWarm) {
    const auto view = Open();
    ASSERT_TRUE(view);
    // The helper first runs 90 frames to warm up, then counts how many of the next 120 allocate on
    // this thread.
    EXPECT_EQ(AllocatingFrames(), 0) << "idle frames that allocated";
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
