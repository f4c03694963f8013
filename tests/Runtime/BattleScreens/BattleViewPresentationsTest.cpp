// The battle screen's other faces: the arena bar, the chapter's new skills
// and what leaving the skill shop shows.
#include <gtest/gtest.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Skill/SkillDefine.h"
#include "App/Runtime/BattleScreens/BattleView.h"
#include "App/Runtime/BattleScreens/EliteBoxView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Core/Time.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Mask.h"
#include "tests/Runtime/BattleScreens/CheatsFixture.h"
#include "tests/Runtime/BattleScreens/ScreensFixture.h"
#include "tests/Support/FakeRunBattle.h"

namespace App::Runtime::BattleScreens::Test {
namespace {

// Adds the arena side to the plain fake battle. The roles start null, as before the fighters
// exist, and are later pointed at locals of the test, which this class does not own.
class FakeArenaBattle final : public FakeBattle, public IArenaBattleSystem {
public:
    Battle::Role* GetRole1() override { return role1; }
    Battle::Role* GetRole2() override { return role2; }
    ArenaPlayerBattleData GetPlayer1() override { return {1, "我"}; }
    ArenaPlayerBattleData GetPlayer2() override { return {1, "对手"}; }
    Battle::Role* role1 = nullptr;
    Battle::Role* role2 = nullptr;
};

class BattleViewPresentationsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The player system keeps which chapters' skills were announced.
        GameArchitecture::MakeSureArchitecture();
    }
    // Takes the base interface so that plain, arena, chapter and run battles all open the same
    // way. The view is also kept in the member that Inset and the scene helpers read, so opening a
    // second battle redirects them to the new screen.
    std::shared_ptr<BattleView> OpenHud(Common::IBaseBattleSystem& battle) {
        auto p = std::make_shared<BattleViewParam>();
        p->BattleSystem = &battle;
        return view = Open<BattleView>(p);
    }
    // The padding is how far the mask cuts into the bar: x from the left edge, z from the right.
    Vell::Vector4 Inset(int side) const {
        return Find(view, "Top/ArenaProgressArea/Player" + std::to_string(side) + "/HP")
            ->GetComponent<Vell::RectMask2D>()
            ->padding;
    }
    std::shared_ptr<BattleView> view;
};

// Full bars until a fighter exists; then the lost share is masked off the
// player's bar on its right and the opponent's on its left.
TEST_F(BattleViewPresentationsTest, TheArenaBarsHideTheLostShareOfEachFighter) {
    FakeArenaBattle battle;
    OpenHud(battle);
    ASSERT_TRUE(view);
    EXPECT_FALSE(Shown(view, "Top/BattleProgressArea"));
    EXPECT_TRUE(Shown(view, "Top/ArenaProgressArea"));
    EXPECT_TRUE(Shown(view, "Top/ArenaPlayer2AttrBtn"));
    EXPECT_EQ(TextAt(view, "Top/ArenaProgressArea/ProcessTimeText"), "01:05");
    EXPECT_EQ(TextAt(view, "Top/ArenaProgressArea/Player1/Name"), "我");
    EXPECT_EQ(TextAt(view, "Top/ArenaProgressArea/Player2/Name"), "对手");
    EXPECT_EQ(TextAt(view, "Top/ArenaProgressArea/Player1/HPText"), "100%");

    Battle::Role me, them;
    me.MaxHP = them.MaxHP = 1000;
    // 375 of 1000 is 37.5%, which the text cuts down to 37%. The mask uses the exact lost share:
    // 0.625 of a bar 412 wide is 257.5.
    me.HP = them.HP = 375;
    // Only one fighter is set at first, to show that each side is handled alone: the opponent's
    // text must stay at 100% while its role is null.
    battle.role1 = &me;
    Frames(3);
    EXPECT_EQ(TextAt(view, "Top/ArenaProgressArea/Player1/HPText"), "37%");
    EXPECT_FLOAT_EQ(Inset(1).z, 257.5f);
    EXPECT_FLOAT_EQ(Inset(1).x, 0.0f);
    EXPECT_EQ(TextAt(view, "Top/ArenaProgressArea/Player2/HPText"), "100%");
    battle.role2 = &them;
    Frames(3);
    EXPECT_FLOAT_EQ(Inset(2).x, 257.5f);
    EXPECT_FLOAT_EQ(Inset(2).z, 0.0f);
}

// A chapter above the first announces its new skills once, holding the
// battle and the start banner until the panel has slid out.
TEST_F(BattleViewPresentationsTest, AChaptersNewSkillsAreAnnouncedOnceBeforeTheStartBanner) {
    FakeChapterBattle battle;
    battle.startTip = true;
    OpenHud(battle);
    ASSERT_TRUE(view);
    EXPECT_TRUE(Shown(view, "UnlockSkillTran"));
    EXPECT_TRUE(battle.IsPaused());
    // The banner was asked for by startTip but has to wait behind the panel.
    EXPECT_FALSE(view->IsChallengeTipsRunning());
    // Chapter 2's new line-1 skill, its line-2 skill, and the super skill of the first.
    EXPECT_EQ(TextAt(view, "UnlockSkillTran/UnlockSkillContent/Entry0/name"), "风刃诀");
    EXPECT_EQ(TextAt(view, "UnlockSkillTran/UnlockSkillContent/Entry1/name"), "雷诀");
    EXPECT_EQ(TextAt(view, "UnlockSkillTran/UnlockSkillContent/Entry2/name"), "风雷引");
    // At 60 frames a second this is about 1.67 s, just past the 1.6 s the panel needs.
    Frames(100);  // 0.3 + 1 + 0.3 s of real time
    EXPECT_FALSE(Shown(view, "UnlockSkillTran"));
    EXPECT_TRUE(view->IsChallengeTipsRunning());
    // Two more seconds cover the banner, after which nothing may still hold the battle.
    Frames(120);
    EXPECT_FALSE(battle.IsPaused());

    view->Close();
    Frames(5);
    // A fresh battle object is used on purpose: the memory of the announcement has to come from
    // the player system, not from the battle.
    FakeChapterBattle again;
    again.startTip = true;
    OpenHud(again);
    ASSERT_TRUE(view);
    EXPECT_FALSE(Shown(view, "UnlockSkillTran"));
    EXPECT_TRUE(view->IsChallengeTipsRunning());
}

// With no chapter skills to show, nothing delays the banner, so it runs as soon as the screen is
// open.
TEST_F(BattleViewPresentationsTest, OtherBattlesAnnounceNoSkills) {
    FakeBattle battle;
    battle.startTip = true;
    OpenHud(battle);
    ASSERT_TRUE(view);
    EXPECT_FALSE(Shown(view, "UnlockSkillTran"));
    EXPECT_TRUE(view->IsChallengeTipsRunning());
}

// Leaving the shop: a bought common skill lights its slot for 2.8 s; a bought
// super skill slides its panel in instead, holding the battle meanwhile.
TEST_F(BattleViewPresentationsTest, LeavingTheShopShowsWhatWasBought) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    FakeRunBattle battle;
    BattleModes::BattleSkillInfo sword, super;
    sword.Id = 1001;
    sword.Cfg = t->FFHeroSkills()->GetOrDefault(1001);
    super.Id = 1021;
    super.Cfg = t->FFHeroSkills()->GetOrDefault(1021);
    OpenHud(battle);
    ASSERT_TRUE(view);
    auto& game = GameArchitecture::Interface();
    // The first exit comes with no skill in the slots, so neither effect may start.
    game.SendEvent(Battle::ExitSkillShopEvent{});
    Frames(2);
    EXPECT_FALSE(Shown(view, "Bottom/SkillRoot/Slot0/BuySkillSpine"));
    EXPECT_FALSE(Shown(view, "GetSupperSkill"));

    // The exit event carries no skill, so what was bought has to come from the battle's slots.
    // They are therefore changed before each event is sent.
    battle.common1 = {&sword};
    game.SendEvent(Battle::ExitSkillShopEvent{});
    Frames(2);
    EXPECT_TRUE(Shown(view, "Bottom/SkillRoot/Slot0/BuySkillSpine"));
    EXPECT_FALSE(Shown(view, "GetSupperSkill"));
    EXPECT_FALSE(battle.IsPaused());
    // 180 frames are 3 s, enough for the 2.8 s of the slot effect to run out.
    Frames(180);
    EXPECT_FALSE(Shown(view, "Bottom/SkillRoot/Slot0/BuySkillSpine"));

    // The super skill takes the same slot the sword had, which shows that the slot effect is left
    // out because of the skill's kind and not its place.
    battle.common1 = {&super};
    game.SendEvent(Battle::ExitSkillShopEvent{});
    Frames(2);
    EXPECT_TRUE(Shown(view, "GetSupperSkill"));
    EXPECT_TRUE(battle.IsPaused());
    EXPECT_FALSE(Shown(view, "Bottom/SkillRoot/Slot0/BuySkillSpine"));
    // 2.5 s later the panel has left and its hold on the battle is released with it.
    Frames(150);
    EXPECT_FALSE(battle.IsPaused());
    EXPECT_FALSE(Shown(view, "GetSupperSkill"));
}

// The box's art is loaded when an elite drops one and let go once it has played.
TEST_F(BattleViewPresentationsTest, AnEliteBoxDropsThenOpensItsScreenAndLetsItsArtGo) {
    FakeRunBattle battle;
    battle.box = {1, 2, 3};
    OpenHud(battle);
    ASSERT_TRUE(view);
    // Tells loaded art from a node that is merely hidden: it is true only when the skeleton
    // component exists and has an asset set.
    const auto art = [&] {
        const auto s = Find(view, "EliteBoxSkeletonGraphicRoot")->GetComponent<Vell::SkeletonGraphic>();
        return s.IsSet() && s->skeletonDataAsset.IsSet();
    };
    EXPECT_FALSE(art());
    Battle::Role elite;
    view->ShowEliteBoxView(&elite);
    Frames(1);
    EXPECT_TRUE(Shown(view, "EliteBoxSkeletonGraphicRoot"));
    EXPECT_TRUE(art());
    // Steps one frame at a time for at most 5 s and stops as soon as the box screen opens, so the
    // next checks see the moment of opening and not some later state. The assert after it catches
    // a box that never opens.
    for (int i = 0; i < 300 && !IsOpen<EliteBoxView>(); ++i) Frames(1);
    ASSERT_TRUE(IsOpen<EliteBoxView>());
    // Comparing the whole log proves that the box was rolled exactly once and nothing else was
    // asked of the battle.
    EXPECT_EQ(battle.log, std::vector<std::string>{"RefreshEliteBox"});
    // The drop's art is given one more frame to be hidden and released after the box screen is up.
    Frames(1);
    EXPECT_FALSE(Shown(view, "EliteBoxSkeletonGraphicRoot"));
    EXPECT_FALSE(art());
}

// A battle scene whose hero has a two-stage exclusive skill; its name atlas
// holds the first stage's name only.
class BattleViewSceneTest : public BattleViewPresentationsTest {
protected:
    void SetUp() override {
        // One animation for each stage, each half a second long; that length sets the frame counts
        // used in the stage test.
        const std::string spine =
            R"({"slots": [], "animations": {"1ji": {"duration": 0.5}, "2ji": {"duration": 0.5}}})";
        Vell::FakeAssetProvider::Item skeleton;
        skeleton.key = "HeroSkillSpine";
        skeleton.kind = "skeleton";
        skeleton.object = Vell::SkeletonDataAsset::FromJson({spine.begin(), spine.end()}, skeleton.key);
        Vell::SpriteAtlas::Entry first;
        first.name = "Name_1";
        Vell::FakeAssetProvider::Item names;
        names.key = "HeroSkillNames";
        names.kind = "atlas";
        names.object = Vell::MakeRef<Vell::SpriteAtlas>(Vell::Ref<Vell::Texture2D>{},
                                                        std::vector<Vell::SpriteAtlas::Entry>{first});
        // The extra assets are filled in before the base set-up runs, the reverse of the other
        // fixtures here, so they are already in place when it does its work.
        extraAssets = {skeleton, names};
        BattleViewPresentationsTest::SetUp();

        heroCfg.HeroExclusiveSkillSpine = "HeroSkillSpine";
        heroCfg.HeroExclusiveSkillNameAtlas = "HeroSkillNames";
        // Two names are configured while the atlas has an entry for the first only, which creates
        // the nameless second stage.
        heroCfg.HeroExclusiveSkillNames = {cfg::Text("Name_1"), cfg::Text("Name_2")};
        hero.BaseData = &heroCfg;
        scene = Vell::GameObject::Create("FFBattle");
        // The driver is a borrowed pointer to a component on the scene object; the scene reference
        // held by the fixture keeps it reachable.
        driver = scene->AddComponent<Battle::FFBattleDriver>().get();
        driver->Logic->MainGamePlayer(&hero);
        // A skill start event carries only an id. It is matched against these linked skills, and
        // the position found picks the animation: 501 plays the first stage, 502 the second.
        stages[0].ID = 501;
        stages[1].ID = 502;
        battle.hero.LinkSkills = {&stages[0], &stages[1]};
    }
    // Goes through the battle logic's own events, not the game-wide interface that the shop events
    // use.
    void Send(const auto& event) { driver->Logic->Events().Send(event); }
    Vell::Ref<Vell::RectTransform> Strip() const {
        return Find(view, "HeroExclusiveSkillRoot/HeroExclusiveSkillNameRect")
            ->GetComponent<Vell::RectTransform>();
    }
    // An unset result means the image shows no sprite, which is what a stage without a name must
    // leave behind.
    Vell::Ref<Vell::Sprite> Name() const {
        return Find(view, "HeroExclusiveSkillRoot/HeroExclusiveSkillNameRect/HeroExclusiveSkillNameImg")
            ->GetComponent<Vell::Image>()
            ->sprite();
    }
    std::string Animation() const {
        return Find(view, "HeroExclusiveSkillRoot/HeroExclusiveSkillSpine")
            ->GetComponent<Vell::SkeletonGraphic>()
            ->currentAnimationName();
    }

    cfg::Combat::FFHeroCfg heroCfg;
    Battle::Role hero;
    Battle::Skill stages[2];
    FakeRunBattle battle;
    Vell::Ref<Vell::GameObject> scene;
    Battle::FFBattleDriver* driver = nullptr;
};

// Each linked stage holds the battle while its animation plays, on real time
// as the battle stands still, and slides its own name in: a stage without a
// name in the atlas shows none rather than the stage before it.
TEST_F(BattleViewSceneTest, AnExclusiveSkillHoldsTheBattleWhileItsStagePlaysWithItsOwnName) {
    OpenHud(battle);
    ASSERT_TRUE(view);
    // With game time stopped, anything waiting on scaled time would never finish, so the steps
    // below can pass only on real time.
    Vell::Time::timeScale = 0;
    // 7 is not the id of a linked stage, so it must neither pause the battle nor show the overlay.
    Send(Battle::PlayerStartSkillEvent{7});
    Frames(1);
    EXPECT_FALSE(battle.IsPaused());
    EXPECT_FALSE(Shown(view, "HeroExclusiveSkillRoot"));

    struct Case {
        int skill;
        const char* animation;
        const char* name;
    };
    for (const Case& c : {Case{501, "1ji", "Name_1(Clone)"}, Case{502, "2ji", nullptr}}) {
        SCOPED_TRACE(c.animation);
        // Puts the strip where a finished slide leaves it, at a height of 0. Finding it at 0, 160
        // right after the event then proves that the event itself placed it, in both cases.
        Strip()->anchoredPosition({-785, 0});
        Send(Battle::PlayerStartSkillEvent{c.skill});
        // The whole list is compared: exactly one hold, made by this view. A hold left over from
        // the stage before would show up as a second entry.
        EXPECT_EQ(battle.paused, std::vector<std::type_index>{typeid(BattleView)});
        EXPECT_TRUE(Shown(view, "HeroExclusiveSkillRoot"));
        EXPECT_EQ(Animation(), c.animation);
        EXPECT_FLOAT_EQ(Strip()->anchoredPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(Strip()->anchoredPosition().y, 160.0f);
        if (c.name) {
            ASSERT_TRUE(Name().IsSet());
            EXPECT_EQ(Name()->name(), c.name);
        } else {
            EXPECT_FALSE(Name().IsSet());
        }
        Frames(9);  // 0.15 s
        EXPECT_GT(Strip()->anchoredPosition().x, -785.0f);
        EXPECT_LT(Strip()->anchoredPosition().x, 0.0f);
        // 19 frames, about 0.32 s, are enough for the strip to reach its end, yet the battle stays
        // held because the animation needs 0.5 s.
        Frames(10);
        EXPECT_FLOAT_EQ(Strip()->anchoredPosition().x, -785.0f);
        EXPECT_TRUE(battle.IsPaused());
        // 32 frames in all make about 0.53 s.
        Frames(13);  // past the stage's 0.5 s
        EXPECT_FALSE(battle.IsPaused());
        EXPECT_FALSE(Shown(view, "HeroExclusiveSkillRoot"));
    }
}

// The bar follows the last boss or elite born and leaves only with that role;
// an elite that dies untracked still drops its box.
TEST_F(BattleViewSceneTest, TheBossBarTracksTheLastBossOrEliteBornUntilItDies) {
    battle.box = {1};
    OpenHud(battle);
    ASSERT_TRUE(view);
    // Three roles with different ids, so a death can be matched to the one on the bar: a plain
    // monster, an elite at a quarter of its health and a boss at 900 of 3000.
    Battle::Role monster, elite, boss;
    for (auto [role, id, isBoss, isElite, hp, max] :
         {std::tuple{&monster, 5, false, false, 10, 10}, std::tuple{&elite, 7, false, true, 250, 1000},
          std::tuple{&boss, 9, true, false, 900, 3000}}) {
        role->ID = id;
        role->hasRoleConfig = true;
        role->RoleConfig.IsBoss = isBoss;
        role->RoleConfig.IsElite = isElite;
        role->HP = hp;
        role->MaxHP = max;
    }
    // The bar counts as shown only together with its attribute button, so the two must appear and
    // leave as one.
    const auto bar = [&] { return Shown(view, "BossHpBarRoot") && Shown(view, "BossHpBarRoot/BossAttrBtn"); };
    const auto fill = [&] {
        return Find(view, "BossHpBarRoot/BossHpBar")->GetComponent<Vell::Image>()->fillAmount();
    };

    // A boss event alone is not enough: the role's config marks it as neither boss nor elite, so
    // no bar appears.
    Send(Battle::BossBornEvent{&monster});
    Frames(1);
    EXPECT_FALSE(bar());
    Send(Battle::EliteBornEvent{&elite});
    Frames(1);
    EXPECT_TRUE(bar());
    EXPECT_EQ(TextAt(view, "BossHpBarRoot/BossHpTxt"), "250/1000");
    EXPECT_FLOAT_EQ(fill(), 0.25f);
    // The later birth takes the bar over from the elite, although the elite is still alive.
    Send(Battle::BossBornEvent{&boss});
    Frames(1);
    EXPECT_EQ(TextAt(view, "BossHpBarRoot/BossHpTxt"), "900/3000");
    EXPECT_FLOAT_EQ(fill(), 0.3f);

    // The elite is no longer on the bar when it dies, so its box drops while the boss's bar stays.
    Send(Battle::EliteDieEvent{&elite});
    Frames(1);
    EXPECT_TRUE(Shown(view, "EliteBoxSkeletonGraphicRoot"));
    EXPECT_TRUE(bar());
    // A death with id 7 does not match the tracked id 9 and must leave the bar alone; the next
    // event, with 9, removes it.
    Send(Battle::BossDieEvent{elite.ID});
    Frames(1);
    EXPECT_TRUE(bar());
    Send(Battle::BossDieEvent{boss.ID});
    Frames(1);
    EXPECT_FALSE(bar());
}

class BattleViewToastsTest : public CheatsFixture {
protected:
    void SetUp() override {
        CheatsFixture::SetUp();
        GameArchitecture::MakeSureArchitecture();
    }
    // The toasts a player can see: faded ones stay under the root for reuse.
    static std::vector<std::string> Showing() {
        std::vector<std::string> out;
        const auto root = Oru::Core::UI::UIManager::Instance()->_uiToastRoot;
        for (int i = 0; root.IsAlive() && i < root->transform()->childCount(); ++i) {
            const auto toast = root->transform()->GetChild(i)->gameObject();
            if (toast->GetComponent<Vell::CanvasGroup>()->alpha > 0)
                out.push_back(toast->GetComponentInChildren<Vell::UI::Text>()->text());
        }
        return out;
    }
};

// A cheat raised past one star is told first, then each fetter step it
// reached; unknown fetters and cheats at one star or not owned tell nothing.
TEST_F(BattleViewToastsTest, ARaisedCheatAndItsFetterStepsAreToldInOrder) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    FakeCheatsBattle battle;
    battle.Own(11, 2, 0, 3);  // attack +10%
    // Owned at one star, so a purchase event for it may tell its fetter step but not a raise.
    battle.Own(12, 1, 1, 2);
    auto p = std::make_shared<BattleViewParam>();
    p->BattleSystem = &battle;
    const auto view = Open<BattleView>(p);
    ASSERT_TRUE(view);
    // The cheat's name is read from the item table, so only the wording and colours around it are
    // fixed here.
    const std::string raised = "<color=#38F950>【" + std::string(t->Item()->Get(30003).Name) +
                               "】</color>升至2星，攻击力<color=#38F950>+10%</color>";
    struct Case {
        int cheat;
        std::vector<std::pair<int, int>> fetters;
        std::vector<std::string> toasts;
    };
    // Each pair is a fetter id and a step, and step 0 counts as reached. The first case tells the
    // raise of cheat 11 and then fetter 100, while 999 is unknown and adds nothing. 13 is not
    // owned and tells nothing; -1 names no cheat but still lets fetter 300 speak.
    const Case cases[] = {
        {11, {{100, 1}, {999, 0}}, {raised, "<color=#38F950>刚猛(4)：</color>乙"}},
        {12, {{200, 0}}, {"<color=#38F950>坚韧(2)：</color>丁"}},
        {13, {}, {}},
        {-1, {{300, 0}}, {"<color=#38F950>灵动(1)：</color>戊"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cheat);
        Frames(600);  // the toasts before have gone
        GameArchitecture::Interface().SendEvent(Battle::BattleBuyCheatsEvent{c.cheat, c.cheat, c.fetters});
        Frames(2);
        // The full list is compared, so a surplus toast, a missing one or a wrong order each fail
        // the case.
        EXPECT_EQ(Showing(), c.toasts);
    }
}

}  // namespace
}  // namespace App::Runtime::BattleScreens::Test
