/*
 * Drives the automatic punching settings and the vein comparison popup the way a player would: a
 * test fills the model, opens the view, taps widgets by their hierarchy path and reads back
 * labels, toasts, dialogs and recorded requests. Requests go nowhere by themselves; they pile up
 * in the list that Sent() shows until a test answers or clears them, so server-driven changes
 * appear when Answer delivers a reply. Frames() runs the game loop where a view or material needs
 * time to arrive or go. One test also calls the grey helper directly, without a view.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Growth/Veins/Views/AutoPunchHoleSettingView.h"
#include "App/Runtime/Growth/Veins/Views/VeinTipsView.h"
#include "App/Runtime/Growth/Veins/Views/VeinViewHelpers.h"
#include "tests/Runtime/Growth/Veins/VeinViewsFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"

namespace App::Runtime::Growth::ScreenTest {
namespace {

using Oru::Test::FindWidget;
using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

// The tests use the result as "is this popup open". After a tap that should close or open a view
// they run Frames() before asking.
template <class V>
std::shared_ptr<V> Current() {
    return Oru::Core::UI::UIManager::Instance()->GetSingletonView<V>();
}

// The automatic punching's settings.
class AutoPunchSettingsTest : public VeinViewsTest {
protected:
    // Overwrites the vein level with 3, the level that unlocks the second rate option. A test that
    // needs another level has to set it after this call, as the option test does.
    std::shared_ptr<AutoPunchHoleSettingView> OpenSettings() {
        model->VeinLevel = 3;
        return Open<AutoPunchHoleSettingView>();
    }
    // The texts of the option popup's active entries, each with "*" when highlighted.
    static std::vector<std::string> Entries(const std::shared_ptr<AutoPunchHoleSettingView>& view) {
        // The order is the order of the children, which the tests also use as tap indices.
        std::vector<std::string> out;
        const auto list = FindWidget(view, "Mask/OptionRoot/OptionList")->transform();
        for (int i = 0; i < list->childCount(); ++i) {
            const auto entry = list->GetChild(i)->gameObject();
            // The rows offer different numbers of entries, three for the qualities and two for the
            // rates, so a child that is switched off must not be counted.
            if (!entry->activeSelf()) continue;
            // The highlight is recognised by its exact colour. If the view's colour changes, this
            // one has to change with it, or no entry gets its "*".
            const bool lit = entry->GetComponent<Vell::Image>()->color() ==
                             Oru::Core::Extensions::ColorExtension::HtmlStringToColor("#5DA08F");
            out.push_back(Oru::Test::WidgetText(list->GetChild(i), "Name") + (lit ? "*" : ""));
        }
        return out;
    }
};

TEST_F(AutoPunchSettingsTest, EachRowOffersItsOptionsWithTheCurrentOneLit) {
    // Qualities count from 0, so 2 is the third entry, "[上品] 或以上".
    model->ReserveVeinQuality = 2;
    // -1 stands for no wanted attribute and is shown as "任意", which the popup lists last.
    model->ReserveAttrType1 = -1;
    model->ReserveAttrType2 = static_cast<int>(AttrType::AttackP);
    const auto view = OpenSettings();
    ASSERT_TRUE(view);
    EXPECT_EQ(WidgetText(view, "Panel/Items/Item0/OptionBtn/OptionName"), "[上品] 或以上");
    EXPECT_EQ(WidgetText(view, "Panel/Items/Item1/OptionBtn/OptionName"), "任意");
    EXPECT_EQ(WidgetText(view, "Panel/Items/Item2/OptionBtn/OptionName"), "攻击加成");
    EXPECT_EQ(WidgetText(view, "Panel/Items/Item3/OptionBtn/OptionName"), "1");
    // The popup's expected content for each row. The "*" has to agree with the button texts
    // checked above: quality 2 lights the third entry, -1 lights "任意". The unlock note stays in
    // the rate entry's text although OpenSettings has already raised the vein level to 3.
    const struct {
        const char* row;
        std::vector<std::string> entries;
    } cases[] = {
        // As many qualities as the dantian level has weights, zeros included.
        {"Panel/Items/Item0/OptionBtn", {"[凡品] 或以上", "[良品] 或以上", "[上品] 或以上*"}},
        {"Panel/Items/Item1/OptionBtn", {"暴伤", "攻击加成", "任意*"}},
        {"Panel/Items/Item2/OptionBtn", {"暴伤", "攻击加成*", "任意"}},
        {"Panel/Items/Item3/OptionBtn", {"1*", "5(经脉等级3级解锁)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(TapWidget(view, c.row));
        // The list is read two frames after the tap, to give the popup time to fill.
        Frames(2);
        EXPECT_TRUE(WidgetShown(view, "Mask"));
        EXPECT_EQ(Entries(view), c.entries);
        // The four rows share one popup, so it is closed before the next row is tapped. Hiding
        // happens within the tap; no frame is run before the check.
        ASSERT_TRUE(TapWidget(view, "Mask"));
        EXPECT_FALSE(WidgetShown(view, "Mask"));
    }
}

// Taps the same popup three times: on the current option, on one the level forbids, and on one it
// allows. Just the last may reach the server.
TEST_F(AutoPunchSettingsTest, ChoosingAnOptionSendsOnlyAChangeTheVeinLevelAllows) {
    const auto view = OpenSettings();
    ASSERT_TRUE(TapWidget(view, "Panel/Items/Item3/OptionBtn"));
    Frames(2);
    // Fetched once and used for all three taps, which works because the popup stays open until the
    // reply. Child 0 is rate 1, child 1 is rate 5.
    const auto list = FindWidget(view, "Mask/OptionRoot/OptionList")->transform();
    // The current option: nothing sent, the popup stays.
    ASSERT_TRUE(TapWidget(view, list->GetChild(0)->gameObject()));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(WidgetShown(view, "Mask"));
    // Lowered while the popup is open: the level counts at the moment of the tap, not when the
    // entries were built.
    model->VeinLevel = 2;
    ASSERT_TRUE(TapWidget(view, list->GetChild(1)->gameObject()));
    EXPECT_EQ(toasts, std::vector<std::string>{"经脉等级3级解锁"});
    EXPECT_TRUE(Sent().empty());
    model->VeinLevel = 3;
    ASSERT_TRUE(TapWidget(view, list->GetChild(1)->gameObject()));
    // The request names the row (3) and the option's value (5), not the entry's index, which is 1.
    EXPECT_EQ(Sent(), std::vector<std::string>{"SetAutoPunchHoleOption 3 5"});
    // The reply repeats row and value. It is applied at once, so the closed popup and the new
    // label are checked without running a frame.
    Answer(Reply([](::Server::ServerMessage& m) {
        m.mutable_setautopunchholeoptionresponse()->set_autopunchtype(3);
        m.mutable_setautopunchholeoptionresponse()->set_option(5);
    }));
    EXPECT_FALSE(WidgetShown(view, "Mask"));
    EXPECT_EQ(WidgetText(view, "Panel/Items/Item3/OptionBtn/OptionName"), "5");
}

TEST_F(AutoPunchSettingsTest, DoubleSpeedWaitsForItsVipLevelAndTheCombinationSendsOnlyAChange) {
    const auto view = OpenSettings();
    EXPECT_EQ(WidgetText(view, "Panel/Items/Item4/ConditionDesc"), "需要VIP达到4级后解锁该功能");
    // The locked row explains itself with a toast and sends nothing, so the list is still empty
    // for the checks that follow.
    ASSERT_TRUE(TapWidget(view, "Panel/Items/Item4/SelectBtn"));
    EXPECT_EQ(toasts, std::vector<std::string>{"提升VIP等级解锁该功能"});
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(TapWidget(view, "Panel/Condition/AlsoBtn"));  // already "and"
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(TapWidget(view, "Panel/Condition/OrBtn"));
    // Row 0 starts unticked, so the tap asks for true.
    ASSERT_TRUE(TapWidget(view, "Panel/Items/Item0/SelectBtn"));
    // Neither request has been answered, so both are still listed, in the order of the taps.
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"ReserveAttrConditionChange", "ChangeAutoPunchHoleState 0 true"}));
}

TEST_F(AutoPunchSettingsTest, StartingChecksTheStoredRateAndPunchesOrShowsThePendingVein) {
    model->PunchHoleRate = 5;  // not ticked, still what the start pays for
    // One short of the stored rate: 4 held against 5 needed. The start is refused with a toast and
    // the loop stays off.
    Bag({{kMedicine, 4}});
    auto view = OpenSettings();
    ASSERT_TRUE(TapWidget(view, "Panel/StartBtn"));
    EXPECT_EQ(toasts, std::vector<std::string>{"经脉丹不足"});
    EXPECT_FALSE(system->IsOpeningAutoPunchHole);

    // Exactly the needed 5 is enough, so the limit itself is allowed.
    Bag({{kMedicine, 5}});
    ASSERT_TRUE(TapWidget(view, "Panel/StartBtn"));
    Frames();
    EXPECT_TRUE(system->IsOpeningAutoPunchHole);
    // A successful start sends the first punch itself and closes the settings.
    EXPECT_EQ(Sent(), std::vector<std::string>{"PunchHole auto"});
    EXPECT_FALSE(Current<AutoPunchHoleSettingView>());

    // Back to a stopped loop with no recorded request. Otherwise the next tap would stop the loop
    // instead of starting it, and the unanswered "PunchHole auto" would spoil the check for an
    // empty list.
    system->SetOpenAutoPunchHoleState(false);
    sent.clear();
    // With a vein still waiting for a decision, the start turns the loop on but punches nothing;
    // the comparison popup opens in place of the settings.
    model->AdditionalVein = Vein(3, {});
    // The first start closed the settings, so they are opened anew and the old pointer is
    // replaced.
    view = OpenSettings();
    ASSERT_TRUE(TapWidget(view, "Panel/StartBtn"));
    Frames();
    EXPECT_TRUE(system->IsOpeningAutoPunchHole);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Current<VeinTipsView>());
    EXPECT_FALSE(Current<AutoPunchHoleSettingView>());
}

// One button both starts and stops. Its text follows the loop's state without a frame in between,
// even when the state is changed from outside the view, and stopping leaves the settings open,
// unlike starting.
TEST_F(AutoPunchSettingsTest, TheStartControlStopsARunningLoop) {
    const auto view = OpenSettings();
    system->SetOpenAutoPunchHoleState(true);
    EXPECT_EQ(WidgetText(view, "Panel/StartBtn/StartBtnDesc"), "停止");
    ASSERT_TRUE(TapWidget(view, "Panel/StartBtn"));
    EXPECT_FALSE(system->IsOpeningAutoPunchHole);
    EXPECT_EQ(WidgetText(view, "Panel/StartBtn/StartBtnDesc"), "开始");
    EXPECT_TRUE(Current<AutoPunchHoleSettingView>());
}

// The option buttons' grey: graphics that come and go leave nothing behind
// (clearing a fresh graphic's grey records nothing), and a material that
// arrives after a newer wish is dropped.
TEST_F(AutoPunchSettingsTest, GreyingKeepsNothingOfAGraphicAndTheLatestWishWins) {
    using Progression::Test::ThreadAllocations;
    // Built before the measurement so that creating the objects is not counted. With 32 of them, a
    // record kept for each graphic would show up clearly in the count.
    std::vector<Vell::Ref<Vell::Image>> images;
    for (int i = 0; i < 32; ++i)
        images.push_back(Vell::GameObject::Create("Btn")->AddComponent<Vell::Image>());
    // The helper's table is made on its first use (its exit hook may take a block).
    VeinViews::SetGrey(Vell::GameObject::Create("Warm")->AddComponent<Vell::Image>(), false);
    // Just the clearing loop lies between Start and Stop; anything else placed here would be
    // counted too.
    ThreadAllocations::Start();
    for (const auto& image : images) VeinViews::SetGrey(image, false);
    ThreadAllocations::Stop();
    EXPECT_EQ(ThreadAllocations::Count(), 0u) << "allocations made to clear the grey of fresh graphics";

    // Two opposite orders with no frame in between, so the second wish comes before the material
    // can have been applied over a frame. Image 0 ends clear and image 1 ends grey; a late
    // material must not undo either.
    VeinViews::SetGrey(images[0], true);
    VeinViews::SetGrey(images[0], false);
    VeinViews::SetGrey(images[1], false);
    VeinViews::SetGrey(images[1], true);
    // Gives the requested material time to arrive before the result is read.
    Frames(2);
    EXPECT_FALSE(images[0]->material.IsSet());
    EXPECT_TRUE(images[1]->material.IsSet());

    // On the screen: the combination in use ("and") is lit, the other greyed.
    const auto view = OpenSettings();
    ASSERT_TRUE(view);
    Frames(2);
    // A set material is the sign of grey here; a lit button has none.
    const auto grey = [&](const char* path) {
        return FindWidget(view, path)->GetComponent<Vell::Image>()->material.IsSet();
    };
    EXPECT_TRUE(grey("Panel/Condition/OrBtn"));
    EXPECT_FALSE(grey("Panel/Condition/AlsoBtn"));
}

// The comparison of a pending vein with the dressed one.
class VeinTipsTest : public VeinViewsTest {
protected:
    // Hands the pair to the view and leaves the model alone. Tests therefore also call Dress and
    // set AdditionalVein where the popup's buttons act on the model. A null current vein means
    // nothing of that type is dressed.
    std::shared_ptr<VeinTipsView> OpenTips(VeinPtr current, VeinPtr pending) {
        auto p = std::make_shared<VeinTipsParam>();
        p->CurrVeinData = std::move(current);
        p->NewVeinData = std::move(pending);
        return Open<VeinTipsView>(p);
    }
    // "up", "down" or "" for each pending row, main rows first.
    static std::vector<std::string> Arrows(const std::shared_ptr<VeinTipsView>& view) {
        std::vector<std::string> out;
        for (const char* list : {"Root/NewTips/Main", "Root/NewTips/SecRoot/Sec"}) {
            const auto rows = FindWidget(view, list)->transform();
            for (int i = 0; i < rows->childCount(); ++i) {
                // Rows that are switched off do not belong to the vein shown, and would add empty
                // entries to the result.
                if (!rows->GetChild(i)->gameObject()->activeSelf()) continue;
                const bool up = Oru::Test::WidgetShown(rows->GetChild(i), "Left/UpArrow");
                const bool down = Oru::Test::WidgetShown(rows->GetChild(i), "Left/DownArrow");
                out.push_back(up ? "up" : down ? "down" : "");
            }
        }
        return out;
    }
};

TEST_F(VeinTipsTest, ComparesEachAttributeByItsFirstLineAndAMissingOneWithZero) {
    const int atk = static_cast<int>(AttrType::Attack), hp = static_cast<int>(AttrType::HP);
    const int crit = static_cast<int>(AttrType::CritHurtP);
    // The expected arrows follow from these numbers. Attack 100 against 100 gives none, HP 40
    // against 50 gives down. The pending vein's second attack line of 900 gives none as well,
    // because the first attack line of each side is what counts. The crit line, 1200 against 150,
    // gives up, and AttackP 5 is compared with 0 and gives up.
    const auto dressed = Vein(2, {{atk, 100}, {hp, 50}}, {{crit, 150}});
    const auto pending =
        Vein(1, {{atk, 100}, {hp, 40}, {atk, 900}}, {{crit, 1200}, {static_cast<int>(AttrType::AttackP), 5}});
    Dress(dressed);
    model->AdditionalVein = pending;
    const auto view = OpenTips(dressed, pending);
    ASSERT_TRUE(view);
    EXPECT_EQ(Arrows(view), (std::vector<std::string>{"", "down", "", "up", "up"}));
    // With a vein already dressed the button reads "替换" and the decompose toggle is shown; the
    // next test has the opposite case.
    EXPECT_EQ(WidgetText(view, "Root/NewTips/Buttons/DressBtn/Text"), "替换");
    EXPECT_TRUE(WidgetShown(view, "Root/NewTips/Buttons/DecomposeTrans"));
    EXPECT_EQ(WidgetText(view, "Root/NewTips/Name"), "[凡品] 青脉");
    EXPECT_EQ(WidgetText(view, "Root/CurrTips/Name"), "[上品] 紫脉");
    const auto sec = FindWidget(view, "Root/NewTips/SecRoot/Sec")->transform();
    // Percent attributes are stored in hundredths of a percent: 1200 / 100 = 12.
    EXPECT_EQ(Oru::Test::WidgetText(sec->GetChild(0), "Value"), "+12%");
    EXPECT_EQ(Oru::Test::WidgetText(sec->GetChild(0), "Left/Name"), "暴伤");
}

// With no dressed vein the left panel is hidden, each line is compared with 0 and so points up,
// and the dress request goes out at once without a dialog.
TEST_F(VeinTipsTest, APendingVeinOfAnEmptyTypeDressesWithoutQuestions) {
    const auto pending =
        Vein(3, {{static_cast<int>(AttrType::Attack), 5}}, {{static_cast<int>(AttrType::CritHurtP), 5}});
    model->AdditionalVein = pending;
    const auto view = OpenTips(nullptr, pending);
    EXPECT_FALSE(WidgetShown(view, "Root/CurrTips"));
    EXPECT_EQ(WidgetText(view, "Root/NewTips/Buttons/DressBtn/Text"), "装备");
    EXPECT_FALSE(WidgetShown(view, "Root/NewTips/Buttons/DecomposeTrans"));
    EXPECT_EQ(Arrows(view), (std::vector<std::string>{"up", "up"}));
    ASSERT_TRUE(TapWidget(view, "Root/NewTips/Buttons/DressBtn"));
    EXPECT_EQ(Sent(), std::vector<std::string>{"DressVein"});
    EXPECT_TRUE(dialogs->alerts.empty());
}

TEST_F(VeinTipsTest, ALowerQualityReplacementAsksFirst) {
    // Vein 2 is of quality "[上品]" and vein 1 of "[凡品]", so this swap is a step down.
    const auto dressed = Vein(2, {});
    const auto pending = Vein(1, {});
    Dress(dressed);
    model->AdditionalVein = pending;
    const auto view = OpenTips(dressed, pending);
    ASSERT_TRUE(TapWidget(view, "Root/NewTips/Buttons/DressBtn"));
    // The request must wait for the answer to the dialog; the tap alone sends nothing.
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].content, "您正在用低品质经脉替换高品质经脉\n请确认是否继续替换？");
    // Stands in for the player's confirmation, since the fixture records the dialog and its
    // callbacks.
    dialogs->alerts[0].btnConfirmCallback();
    EXPECT_EQ(Sent(), std::vector<std::string>{"DressVein"});
}

TEST_F(VeinTipsTest, TheToggleSendsOnlyAChangeAndTheBackdropStopsTheLoop) {
    const auto dressed = Vein(1, {});
    const auto pending = Vein(2, {});
    Dress(dressed);
    model->AdditionalVein = pending;
    const auto view = OpenTips(dressed, pending);
    const auto toggle =
        FindWidget(view, "Root/NewTips/Buttons/DecomposeTrans/Toggle")->GetComponent<Vell::Toggle>();
    // The toggle is already off, so setting it off again is no change and sends nothing.
    toggle->isOn(false);
    EXPECT_TRUE(Sent().empty());
    toggle->isOn(true);
    EXPECT_EQ(Sent(), std::vector<std::string>{"ChangeDecomposeState true"});
    system->SetOpenAutoPunchHoleState(true);
    // Tapping the backdrop puts the decision off: popup and loop end, but the pending vein stays
    // in the model.
    ASSERT_TRUE(TapWidget(view, "Mask"));
    Frames();
    EXPECT_FALSE(system->IsOpeningAutoPunchHole);
    EXPECT_FALSE(Current<VeinTipsView>());
    EXPECT_TRUE(model->AdditionalVein);
}

TEST_F(VeinTipsTest, ASwapThatKeepsTheOldVeinShowsItNext) {
    const auto dressed = Vein(1, {});
    // Vein 2 is the better one, so no confirmation comes between the tap and the request.
    const auto pending = Vein(2, {});
    Dress(dressed);
    model->AdditionalVein = pending;
    const auto view = OpenTips(dressed, pending);
    ASSERT_TRUE(TapWidget(view, "Root/NewTips/Buttons/DressBtn"));
    Answer(Reply([](::Server::ServerMessage& m) {
        // The reply lists the veins still held. The dressed one becomes the current side, and the
        // undressed one becomes the new pending vein, so the sides change places.
        auto* r = m.mutable_dressveinresponse();
        auto* now = r->add_haveveins();
        now->set_id(2), now->set_onlyid(1), now->set_isdressed(true);
        auto* old = r->add_haveveins();
        old->set_id(1), old->set_onlyid(2), old->set_isdressed(false);
    }));
    Frames();
    ASSERT_TRUE(Current<VeinTipsView>());
    // Read through the pointer from the first opening: the same view has to take on the new pair.
    EXPECT_EQ(WidgetText(view, "Root/CurrTips/Name"), "[上品] 紫脉");
    EXPECT_EQ(WidgetText(view, "Root/NewTips/Name"), "[凡品] 青脉");
    ASSERT_TRUE(TapWidget(view, "Root/NewTips/Buttons/DecomposeBtn"));
    // Just the dressed vein is left in this reply. With nothing pending any more, the popup has
    // nothing to compare and closes.
    Answer(Reply([](::Server::ServerMessage& m) {
        auto* v = m.mutable_decomposeadditionalveinresponse()->add_haveveins();
        v->set_id(2), v->set_onlyid(1), v->set_isdressed(true);
    }));
    Frames();
    EXPECT_FALSE(Current<VeinTipsView>());
}

}  // namespace
}  // namespace App::Runtime::Growth::ScreenTest
