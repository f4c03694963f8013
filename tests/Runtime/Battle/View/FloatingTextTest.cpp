// The HP bar over a role and the popup numbers over its head.
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/FFAllPopupText.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "App/Runtime/Battle/View/UIFloatingBar.h"
#include "Vell/Core/Transform.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

// Each test starts with one hurt enemy, 400 of 1000 HP, in a battle of mode FFBattle. The enemy
// keeps bare pointers to logic and row; both are declared before it, so they are destroyed after
// it.
class FloatingTextTest : public Vell::Test::EngineTest {
protected:
    // The engine comes up first because everything after it makes engine objects, and the art is
    // installed before any view can ask for a bar or a text.
    void SetUp() override {
        EngineTest::SetUp();
        Battle::Test::InstallBattleArt();
        camObj = Battle::Test::MakeBattleCamera();
        logic.BattleMode = BattleMode::FFBattle;
        row.RoleHeight = 100;
        enemy.BaseData = &row;
        enemy.Logic = &logic;
        enemy.Side = cfg::SideType::Enemy;
        enemy.MaxHP = 1000;
        enemy.HP = 400;
        Frames(1);
    }
    // The enemy is a member, so it is destroyed only after TearDown has run. It lets go of its
    // view and its battle here, while the engine that holds the view is still up.
    void TearDown() override {
        enemy.SetController(nullptr);
        enemy.Logic = nullptr;
        EngineTest::TearDown();
    }
    // Puts a role and a new view together in both directions, then runs Init, after which the
    // tests read the view's FloatingBar. The returned pointer owns nothing: the view belongs to
    // the model object made here. A role passed in that is not the fixture's enemy must be unbound
    // by the test itself.
    RoleController* Bind(Role& r) {
        Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create("holder");
        Vell::Ref<Vell::GameObject> model = Vell::GameObject::Create("model");
        model->transform()->SetParent(holder->transform(), false);
        RoleController* view = model->AddComponent<RoleController>().get();
        view->SetRole(&r);
        r.Logic = nullptr;  // no battle scene to register with
        r.SetController(view);
        // The battle is back before Init, so the view is set up against a role that has its mode
        // to read.
        r.Logic = &logic;
        view->Init();
        return view;
    }

    Logic logic;
    cfg::Combat::FFHeroCfg row;
    Role enemy;
    Vell::Ref<Vell::GameObject> camObj;
};

// From 10000 a figure is given in 万 (ten thousand), from 100000000 in 亿 (a hundred million), with
// at most two decimals and no trailing zeros: 12345 / 10000 = 1.2345 reads 1.23万. 99999999 is
// still below 1亿 and keeps 万, but a float near 9999.9999 moves in steps of about 0.001, so the
// quotient lands on 10000. A quotient of 10000 亿 is shortened again, to 1万亿.
TEST_F(FloatingTextTest, HPFiguresUseChineseUnitsThroughSinglePrecision) {
    const struct {
        std::int64_t v;
        const char* text;
    } cases[] = {{-5, "-5"},
                 {0, "0"},
                 {9999, "9999"},
                 {10000, "1万"},
                 {12345, "1.23万"},
                 {20000, "2万"},
                 {99999999, "10000万"},
                 {100000000, "1亿"},
                 {150000000, "1.5亿"},
                 {1000000000000, "1万亿"}};
    for (const auto& c : cases) EXPECT_EQ(UIFloatingBar::LongToString(c.v), c.text) << c.v;
}

TEST_F(FloatingTextTest, ABarBoundToAHurtRoleShowsItsHPAndAnyValueOverAnEmptyMaximumFillsIt) {
    RoleController* view = Bind(enemy);
    ASSERT_TRUE(view->FloatingBar.IsAlive());
    UIFloatingBar& bar = *view->FloatingBar;
    // Binding alone has to bring the bar up to date: 400 / 1000 = 0.4 without any HP change being
    // sent.
    EXPECT_FLOAT_EQ(bar.FF_hpenemyLayer->fillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(bar.FF_hpMidLayer->fillAmount(), 0.4f);
    EXPECT_TRUE(bar.FF_hpBar->gameObject()->activeSelf());  // always shown in this mode
    EXPECT_EQ(bar.FF_HPText->text(), "400");
    bar.HPChangeHandler(250, 1000);
    EXPECT_FLOAT_EQ(bar.FF_hpenemyLayer->fillAmount(), 0.25f);
    // With a maximum of 0 there is no ratio to take. Any HP above 0 counts as full, and 0 of 0
    // must bring the same layer down from the 1 it was just left at.
    bar.HPChangeHandler(5, 0);
    EXPECT_FLOAT_EQ(bar.FF_hpLayer->fillAmount(), 1.0f);
    bar.HPChangeHandler(0, 0);
    EXPECT_FLOAT_EQ(bar.FF_hpLayer->fillAmount(), 0.0f);
    // The layer row keeps the same rule for its fill, while its text still shows the raw pair.
    bar.ShowLayerBar(1, 0);
    EXPECT_FLOAT_EQ(bar.layerLayer->fillAmount(), 1.0f);
    EXPECT_EQ(bar.layerText->text(), "1/0");
    // The role's artifact charge and element badge reach the bar through its hooks.
    EXPECT_FALSE(bar.elementBG->activeSelf());
    // These calls go to the role and not to the bar, so they pass only if binding has connected
    // the two.
    enemy.ElementIconHandle("fire");
    EXPECT_TRUE(bar.elementBG->activeSelf());
    // A charge of 1 out of 4 fills a quarter and brings the energy bar up; clearing it must both
    // hide the bar and empty the fill, or the next charge would start from an old value.
    enemy.ArtiChangeTrigger(1, 4);
    EXPECT_TRUE(bar.energyBar->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bar.energLayer->fillAmount(), 0.25f);
    enemy.ClearArti();
    EXPECT_FALSE(bar.energyBar->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bar.energLayer->fillAmount(), 0.0f);
    // A show time of 0 hides the bar within the call, with no frame in between.
    bar.SetTimerShowTime(0.0f);
    EXPECT_FALSE(bar.gameObject()->activeSelf());
}

// Stopping a view hands its bar to a free list shared by all role views, and the next bind takes
// it from there before making a new one. Comparing the objects proves the reuse, and the empty
// list afterwards proves that a bar in use is no longer on offer.
TEST_F(FloatingTextTest, TheBarGoesBackToTheFreeListAndComesBackSmallForTheNextRole) {
    RoleController* view = Bind(enemy);
    Vell::Ref<Vell::GameObject> barObj = view->FloatingBar->gameObject();
    view->Stop();
    ASSERT_EQ(RoleController::FreeFloatingBars().size(), 1u);
    // An uneven scale left by the last user, so that the 0.01 found later can come only from a
    // reset on reuse.
    barObj->transform()->localScale({3, 2, 1});
    Role next;
    next.BaseData = &row;
    next.Logic = &logic;
    RoleController* other = Bind(next);
    EXPECT_EQ(other->FloatingBar->gameObject(), barObj);
    EXPECT_EQ(barObj->transform()->localScale(), Vell::Vector3(0.01f, 0.01f, 0.01f));
    EXPECT_TRUE(RoleController::FreeFloatingBars().empty());
    // This role is local and TearDown unbinds only the enemy, so it has to let go of its view and
    // battle before it leaves scope.
    next.SetController(nullptr);
    next.Logic = nullptr;
}

// A free bar destroyed meanwhile is passed over for a new one; the clean-up
// destroys every free bar and lets the asset go, so the next bar loads it again.
TEST_F(FloatingTextTest, ADestroyedFreeBarIsReplacedAndTheCleanUpReleasesTheFreeBarsAndTheAsset) {
    // The provider is kept in hand to count the releases at the end.
    auto art = Battle::Test::InstallBattleArt();
    Vell::Ref<Vell::GameObject> gone = RoleController::CreateFloatingBar();
    ASSERT_FALSE(gone.IsSet());  // before the asset is in
    RoleController* view = Bind(enemy);
    Vell::Ref<Vell::GameObject> first = view->FloatingBar->gameObject();
    view->Stop();
    // The bar dies while the free list still refers to it, which is the state that
    // CreateFloatingBar has to cope with.
    Vell::Object::DestroyImmediate(first);
    Vell::Ref<Vell::GameObject> made = RoleController::CreateFloatingBar();
    ASSERT_TRUE(made.IsAlive());
    EXPECT_NE(made, first);
    // The dead entry has left the list as well; it was not merely skipped.
    EXPECT_TRUE(RoleController::FreeFloatingBars().empty());

    // The list is empty, so this makes a second bar. Two free bars show that the clean-up goes
    // through the whole list.
    Vell::Ref<Vell::GameObject> spare = RoleController::CreateFloatingBar();
    RoleController::RecycleFloatingBar(made);
    RoleController::RecycleFloatingBar(spare);
    RoleController::ClearFloatingBars();
    // Destruction may wait for the end of the frame, so one passes before the bars are checked.
    Frames(1);
    EXPECT_FALSE(made.IsAlive());
    EXPECT_FALSE(spare.IsAlive());
    EXPECT_TRUE(RoleController::FreeFloatingBars().empty());
    // One release for the asset, however many bars were made from it. The unset result on the next
    // line is the same as before the first load, so the asset has to be loaded anew.
    EXPECT_EQ(art->Releases(RoleController::kFloatingBarAsset), 1);
    EXPECT_FALSE(RoleController::CreateFloatingBar().IsSet());
}

// SetFloatingBar decides from the mode, the side and the role's own switch. All rows run on one
// view, so each call must also undo the last one: the second row shows a bar that the first has
// hidden.
TEST_F(FloatingTextTest, AFriendInTheIdleModeAndARoleWithItsBarOffShowNoBar) {
    const struct {
        BattleMode mode;
        cfg::SideType side;
        bool barOn;
        bool shown;
    } cases[] = {{BattleMode::Idle, cfg::SideType::Friend, true, false},
                 {BattleMode::Idle, cfg::SideType::Enemy, true, true},
                 {BattleMode::Stage, cfg::SideType::Friend, true, true},
                 {BattleMode::Stage, cfg::SideType::Enemy, false, false}};
    RoleController* view = Bind(enemy);
    for (const auto& c : cases) {
        // Mode times ten plus side gives each row its own number in a failure message.
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.side));
        logic.BattleMode = c.mode;
        enemy.Side = c.side;
        enemy.isShowFloatingBar = c.barOn;
        view->SetFloatingBar();
        EXPECT_EQ(view->FloatingBar->gameObject()->activeSelf(), c.shown);
    }
    enemy.isShowFloatingBar = true;
}

// The row is hidden by the change from a stamp to none, not by the stamp being 0. The frame with
// stamp 3 is needed so that the bar has seen a value to drop from.
TEST_F(FloatingTextTest, TheLayerRowHidesOnceWhenTheStampDropsAndTheSpecialtyNameFollowsTheRole) {
    RoleController* view = Bind(enemy);
    UIFloatingBar& bar = *view->FloatingBar;
    const auto layerShown = [&] { return bar.layerBar->gameObject()->activeSelf(); };
    enemy.ShowOnHeadStampID = 3;
    bar.ShowLayerBar(2, 3);
    Frames(1);
    EXPECT_TRUE(layerShown());
    enemy.ShowOnHeadStampID = 0;
    Frames(1);
    EXPECT_FALSE(layerShown());
    bar.ShowLayerBar(1, 3);  // staying at 0 does not hide it again
    Frames(2);
    EXPECT_TRUE(layerShown());

    bar.gameObject()->SetActive(true);  // a bar on screen: the name shows only on a shown bar
    // The name needs both the flag and a text that is not empty. Each hidden row breaks just one
    // of the two.
    const struct {
        bool specialty;
        const char* name;
        bool shown;
    } cases[] = {{true, "剑客", true}, {true, "", false}, {false, "剑客", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enemy.Specialty = c.specialty;
        enemy.SpecialtyName = c.name;
        Frames(1);
        EXPECT_EQ(bar.FF_SpecialName->gameObject()->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(bar.FF_SpecialName->text(), c.name);
        }
    }
}

// Outside FFBattle a combat configuration takes the always-shown setting away; within FFBattle it
// has no such effect.
TEST_F(FloatingTextTest, ACombatConfigurationSwitchesTheAlwaysShownBarOffOutsideTheMainMode) {
    // An empty configuration will do, since the rows differ only in whether the pointer is set.
    const cfg::Combat::FFMonsterComboCfg combo{};
    const struct {
        BattleMode mode;
        bool combat;
        bool always;
    } cases[] = {{BattleMode::Stage, true, false},
                 {BattleMode::Stage, false, true},
                 {BattleMode::FFBattle, true, true}};
    RoleController* view = Bind(enemy);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        logic.BattleMode = c.mode;
        logic.CombatConfig = c.combat ? &combo : nullptr;
        // Switched on before every row, so that a false can come only from the SetFloatingBar call
        // below and not from the row before.
        view->FloatingBar->SetAlwaysShow(true);
        view->SetFloatingBar();
        EXPECT_EQ(view->FloatingBar->alwaysShow, c.always);
    }
    // The battle outlives this local configuration and must not keep a pointer to it into
    // TearDown.
    logic.CombatConfig = nullptr;
}

// Hurt styles are named after the one who is hit, crit styles after the one who strikes: a crit on
// the player is EnemyCrit. The null last argument leaves the choice to the kind and the side
// alone.
TEST_F(FloatingTextTest, PopupStylesFollowTheTargetAndTheSkill) {
    using T = FFUIPoputTextType;
    const struct {
        cfg::PopupType type;
        bool onPlayer;
        T style;
    } cases[] = {{cfg::PopupType::Hurt, true, T::PlayerHurt}, {cfg::PopupType::Hurt, false, T::EnemyHurt},
                 {cfg::PopupType::Crit, true, T::EnemyCrit},  {cfg::PopupType::Crit, false, T::PlayerCrit},
                 {cfg::PopupType::Heal, true, T::Heal},       {cfg::PopupType::Dodge, false, T::Dodge}};
    for (const auto& c : cases)
        EXPECT_EQ(FFUIPoputText::StyleOf(c.type, c.onPlayer, nullptr), c.style) << static_cast<int>(c.type);
}

TEST_F(FloatingTextTest, PopupsShowNumbersStackForOneFrameAndLeaveByThemselves) {
    // The numbers need a role with a live view.
    Bind(enemy);
    FFAllPopupText& texts = FFAllPopupText::Instance();
    // The random part of the position is held at 0, so that the height differences below are
    // exact.
    texts.random01 = [] { return 0.0f; };
    const auto show = [&](cfg::PopupType t, const char* content, int frame) {
        texts.CreateText(t, "", content, &enemy, nullptr, false, frame, nullptr, "", nullptr);
    };
    show(cfg::PopupType::Hurt, "0", 1);     // nothing to show
    show(cfg::PopupType::Hurt, "abc", 1);   // not a number
    show(cfg::PopupType::Poison, "12", 1);  // not a popup kind
    EXPECT_TRUE(texts.allUIPopupTextClass.empty());
    show(cfg::PopupType::Hurt, "12", 1);
    show(cfg::PopupType::Hurt, "13", 1);
    show(cfg::PopupType::Dodge, "miss", 2);
    show(cfg::PopupType::Crit, "99", 3);
    ASSERT_EQ(texts.allUIPopupTextClass.size(), 4u);
    // Keys count from 1, and the three refused calls above have used none. Texts 1 and 2 share
    // frame 1, so the second stands 15 higher; the crit of frame 3 starts from its own height,
    // without a stack beneath it.
    const auto& first = texts.allUIPopupTextClass.at(1);
    const auto& second = texts.allUIPopupTextClass.at(2);
    EXPECT_EQ(first.str, "12");
    EXPECT_NEAR(second.LastPos.y - first.LastPos.y, 15.0f, 1e-3f);
    // The content passed for a dodge is replaced by the fixed word, while a crit keeps its number
    // behind a prefix.
    EXPECT_EQ(texts.allUIPopupTextClass.at(3).str, "闪避");
    EXPECT_EQ(texts.allUIPopupTextClass.at(4).str, "暴#99");
    EXPECT_NEAR(texts.allUIPopupTextClass.at(4).LastPos.y - first.LastPos.y, 35.0f, 1e-3f);  // 65 against 30
    // 70 steps of 1/60 s are about 1.17 s, enough for all four to run out. They move to the pool
    // for reuse, and only ClearAllTexts empties that too.
    for (int i = 0; i < 70; ++i) texts.Update(1.0f / 60.0f);
    EXPECT_TRUE(texts.allUIPopupTextClass.empty());
    EXPECT_EQ(texts.pool.size(), 4u);
    texts.ClearAllTexts();
    EXPECT_TRUE(texts.pool.empty());
    show(cfg::PopupType::Hurt, "7", 9);
    Frames(1);
    show(cfg::PopupType::Hurt, "7", 9);
    // Keys 1 to 4 were used before the clear, so a first key of 1 shows that the count starts
    // again.
    EXPECT_EQ(texts.allUIPopupTextClass.begin()->first, 1);
}

// A text 3 s past its lifetime is swept before its fade ends, unless it is a plain crit.
TEST_F(FloatingTextTest, OverdueTextsAreSweptButThePlainCritsWaitForTheirFade) {
    using T = FFUIPoputTextType;
    Bind(enemy);
    FFAllPopupText& texts = FFAllPopupText::Instance();
    const struct {
        T style;
        bool swept;
    } cases[] = {
        {T::EnemyHurt, true}, {T::CommonSkillCrit, true}, {T::PlayerCrit, false}, {T::EnemyCrit, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        texts.ClearAllTexts();
        texts.CreateText(cfg::PopupType::Hurt, "", "12", &enemy, nullptr, false, 1, nullptr, "", nullptr);
        ASSERT_EQ(texts.allUIPopupTextClass.size(), 1u);
        FFUIPoputTextthing& t = texts.allUIPopupTextClass.begin()->second;
        // Each text is made as the same plain hurt number and only then given its style, so the
        // style is all that differs between the rows.
        t.PopupTypeText = c.style;
        // The lifetime counts down through 0, so -3.5 is 3.5 s overdue, past the 3 s limit. The
        // step of 0 that follows moves no fade along, which leaves the sweep as the one way out.
        t.lifetime = -3.5f;
        texts.Update(0.0f);
        EXPECT_EQ(texts.allUIPopupTextClass.empty(), c.swept);
    }
    texts.ClearAllTexts();
}

// The text asset arrives a while after a battle's first numbers, and is
// released at every battle's end: those numbers wait for it and show.
TEST_F(FloatingTextTest, TheFirstNumbersOfEveryBattleWaitForTheTextAssetAndShow) {
    using Mode = Vell::FakeAssetProvider::Mode;
    // Manual mode keeps the load open until Complete is called, so the test decides what happens
    // in the meantime.
    auto assets = Battle::Test::InstallBattleArt(
        {Battle::Test::Asset("UIPopupText", Battle::Test::PopupTextTemplate(), Mode::Manual)});
    Bind(enemy);
    Role gone;
    gone.BaseData = &row;
    gone.Logic = &logic;
    RoleController* goneView = Bind(gone);
    FFAllPopupText& texts = FFAllPopupText::Instance();
    texts.random01 = [] { return 0.0f; };
    const auto show = [&](Role& r, cfg::PopupType t, const char* content, int frame) {
        texts.CreateText(t, "", content, &r, nullptr, false, frame, nullptr, "", nullptr);
    };
    // The second round proves that the release at the end of the first leads to a new load and a
    // new wait, not to lost numbers.
    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE(battle);
        texts.ClearCamera();  // a battle starts
        show(enemy, cfg::PopupType::Hurt, "12", 1);
        show(enemy, cfg::PopupType::Hurt, "13", 1);
        show(gone, cfg::PopupType::Hurt, "5", 1);
        show(enemy, cfg::PopupType::Dodge, "miss", 2);
        EXPECT_TRUE(texts.allUIPopupTextClass.empty());
        Frames(3);
        ASSERT_EQ(assets->PendingCount(), 1);  // one load for all of them
        if (battle == 1) goneView->Stop();     // its role view went while the asset loaded
        assets->Complete("UIPopupText");
        // Four numbers waited and three appear: the one for the role without a view is dropped, in
        // the second battle too, as that role is not bound again. It uses up no key, so the keys
        // still run from 1 to 3.
        ASSERT_EQ(texts.allUIPopupTextClass.size(), 3u);
        const auto& first = texts.allUIPopupTextClass.at(1);
        EXPECT_EQ(first.str, "12");
        EXPECT_EQ(texts.allUIPopupTextClass.at(2).str, "13");
        // The two numbers of frame 1 are stacked as if shown at once, so the wait does not lose
        // which frame they came from.
        EXPECT_NEAR(texts.allUIPopupTextClass.at(2).LastPos.y - first.LastPos.y, 15.0f, 1e-3f);
        EXPECT_EQ(texts.allUIPopupTextClass.at(3).str, "闪避");
        // Full alpha: the time spent waiting has not been taken from the fade.
        EXPECT_EQ(texts.allUIPopupTextClass.at(3).TextPopup->GetAlpha(), 1.0f);
        // A later number shows at once.
        show(enemy, cfg::PopupType::Hurt, "14", 3);
        // No Complete is needed for this one, because the asset stays loaded until the battle
        // ends.
        EXPECT_EQ(texts.allUIPopupTextClass.size(), 4u);
        texts.ClearAllTexts();  // the battle ends
        EXPECT_EQ(assets->Releases("UIPopupText"), battle);
    }

    // A battle that ends while the asset loads drops its waiting numbers; the
    // asset that lands afterwards serves the next battle at once.
    show(enemy, cfg::PopupType::Hurt, "21", 1);
    texts.ClearAllTexts();
    assets->Complete("UIPopupText");
    EXPECT_TRUE(texts.allUIPopupTextClass.empty());
    show(enemy, cfg::PopupType::Hurt, "22", 1);
    ASSERT_EQ(texts.allUIPopupTextClass.size(), 1u);
    EXPECT_EQ(texts.allUIPopupTextClass.begin()->second.str, "22");
    // The local role lets go here, as TearDown looks after the enemy only.
    gone.SetController(nullptr);
    gone.Logic = nullptr;
}

}  // namespace
}  // namespace App::Runtime::Battle
