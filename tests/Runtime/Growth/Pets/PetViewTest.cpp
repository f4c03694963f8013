/*
 * Opens the pet screen over the shipped prefab and works it as a player would: taps on cells and
 * buttons, frames stepped by hand, replies fed in. Hold fills the pet model of the game's
 * architecture, the screen draws from it, and taps reach the game's PetSystem, whose requests land
 * in sent and whose toasts land in log. A reply given through Answer changes the model and the
 * open screen follows. The tests check the widgets, the selection, the talent animation, the
 * loading of pet models, and that idle frames do not allocate.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Growth/Pets/Views/PetView.h"
#include "App/Runtime/Growth/Pets/Views/PetViewSkillTip.h"
#include "App/Runtime/Growth/Wings/Views/WingViews.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Runtime/Activities/SevenDayLoginDayOfToday.h"
#include "tests/Runtime/Commerce/ShopDayOfToday.h"
#include "tests/Runtime/Dungeons/GodWarDayOfToday.h"
#include "tests/Runtime/Growth/GrowthFixture.h"
#include "tests/Runtime/Growth/Veins/VeinDayOfToday.h"
#include "tests/Runtime/Profile/ProfileOfToday.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Runtime/Tasks/TaskDayOfToday.h"
#include "tests/Support/ScreenWidgets.h"
#include "tests/Support/ShippedScreens.h"

namespace App::Runtime::Growth::Test {
namespace {

using Oru::Test::TapWidget;
using Oru::Test::WidgetShown;
using Oru::Test::WidgetText;

// The pet screen over the shipped prefab, with the game's pet model and a recorded server.
class PetViewTest : public GrowthTest {
protected:
    // Builds the whole game, gives the other features their state, then reroutes the pet system:
    // requests go to the recorder and toasts to the log. Clearing the entries comes last so that
    // start-up messages do not count against a test.
    void SetUp() override {
        GrowthTest::SetUp();
        Oru::Test::UseShippedScreens();
        auto& game = GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
        Profile::Test::HoldProfileOfToday();
        Dungeons::Test::HoldGodWarDayOfToday();
        Activities::Test::HoldSevenDayLoginDayOfToday();
        Commerce::Test::HoldShopDayOfToday();
        Tasks::Test::HoldTaskDayOfToday();
        Growth::Test::HoldVeinDayOfToday();
        gamePets = game.GetModel<PetModel>();
        PetSystem* s = game.GetSystem<PetSystem>();
        s->SetApi(std::make_unique<RecordingPetApi>(&sent));
        s->Hooks.Toast = [this](const std::string& t) { log.push_back("toast " + t); };
        // Gold is read at the time of the call, so a test can change it after SetUp without
        // setting the hook again.
        s->Hooks.GoldHeld = [this] { return gold; };
        Vell::Log::ClearEntries();
    }
    // The log is examined before the base teardown, so only what was logged up to the end of the
    // test can fail it.
    void TearDown() override {
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.level >= Vell::LogLevel::Error || e.text.find("not found") != std::string::npos)
                ADD_FAILURE() << e.text;
        GrowthTest::TearDown();
    }
    // Replaces the whole start state and empties the log. Call it before opening the screen, which
    // selects its pet and fills its widgets from what is held.
    void Hold(std::vector<::App::PetInfoData> records) {
        ::Server::GetAllPetDataResponse r;
        for (auto& p : records) *r.add_petinfodata() = std::move(p);
        gamePets->InitPetData(&r.petinfodata());
        log.clear();
    }
    static Vell::Color ColorAt(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
        return Oru::Test::FindWidget(view, path)->GetComponent<Vell::UI::Text>()->color();
    }
    // Borrowed from the architecture, which owns it; set in SetUp.
    PetModel* gamePets = nullptr;
};

TEST_F(PetViewTest, TheFirstOwnedPetIsSelectedWithItsAttributesCopiesAndGold) {
    struct Case {
        std::int64_t count;
        std::int64_t gold;
        const char* copies;
        bool copiesRed, goldRed;
        float bar;
    };
    // The bar is spare / copies of its full width, past it too.
    const Case cases[] = {{3, 300, "2/1", false, false, 680.0f}, {1, 299, "0/1", true, true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The unowned pet comes first in the table, the owned one first on the screen.
        Hold({Pet(2, 0, 0), Pet(1, 2, c.count)});
        gold = c.gold;
        const auto view = Oru::Test::OpenScreen<PetView>();
        ASSERT_TRUE(view);
        // Selection follows the display order, where owned pets come first, not the order of the
        // records.
        EXPECT_EQ(view->CurSelectCID, 1);
        EXPECT_EQ(WidgetText(view, "Info/PetNameTxt"), "火狐");
        EXPECT_EQ(WidgetText(view, "Info/LevelTxt"), "2");
        EXPECT_EQ(WidgetText(view, "Info/Attrs/AttackAttrValue"), "300");
        // The target values are those of the next level: level 3 gives 400 attack and 4000 HP.
        EXPECT_EQ(WidgetText(view, "Info/Attrs/TarAttackAttrValue"), "400");
        EXPECT_EQ(WidgetText(view, "Info/Attrs/TarHPAttrValue"), "4000");
        EXPECT_EQ(WidgetText(view, "Info/Process/ProcessTxt"), c.copies);
        EXPECT_EQ(WidgetText(view, "Info/CostRoot/CostBtn2/CostItem2Value"), "300");
        const Vell::Color red(1, 0, 0, 1);
        // Comparing against the expected flag checks both directions: red when short, another
        // colour when there is enough.
        EXPECT_EQ(ColorAt(view, "Info/CostRoot/CostBtn1/CostItem1Value") == red, c.copiesRed);
        EXPECT_EQ(ColorAt(view, "Info/CostRoot/CostBtn2/CostItem2Value") == red, c.goldRed);
        EXPECT_EQ(view->Controller.As<PetViewController>()->ProcessRect->rect().width, c.bar);
        EXPECT_TRUE(WidgetShown(view, "Info/LevelUpBtn"));
        EXPECT_FALSE(WidgetShown(view, "Info/MaxTipGme"));
        // Owned pets against all pets in the table.
        EXPECT_EQ(WidgetText(view, "BagContentTip"), "1/3");
        // The share of benched pets comes from the highest wing, and no wing is unlocked here.
        EXPECT_EQ(WidgetText(view, "Tip"), "未上阵的宠物属性<color=#39FE50>生效0%</color>");
        view->Close(true);
        // Lets the closing finish before the next case opens the screen again.
        for (int i = 0; i < 30; ++i) Vell::Engine::Step(1.0f / 60.0f);
    }
}

TEST_F(PetViewTest, AGridCellSelectsItsPetAndAnUnownedPetCannotLevelUpOrFight) {
    Hold({Pet(1, 2, 3), Pet(2, 0, 0)});
    gold = 1000;
    const auto view = Oru::Test::OpenScreen<PetView>();
    ASSERT_TRUE(view);
    const auto grid = view->Controller.As<PetViewController>()->petViewGridAdpter;
    ASSERT_TRUE(grid.IsAlive());
    // A cell exists only while its row is visible, so the holder is asked for anew on each call,
    // and an index without one gives a null reference.
    const auto cell = [&grid](int i) {
        const Vell::ViewsHolder* h = grid->GetHolderIfVisible(i);
        return h ? h->root->transform() : Vell::Ref<Vell::Transform>();
    };
    // The cells follow the display order.
    const auto order = GameArchitecture::Interface().GetSystem<PetSystem>()->GetAllPetDataBySort();
    // A pet missing from the order keeps -1 and fails the asserts below before its index is used.
    int first = -1, second = -1;
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        if (order[static_cast<std::size_t>(i)]->Cid == 1) first = i;
        if (order[static_cast<std::size_t>(i)]->Cid == 2) second = i;
    }
    ASSERT_EQ(first, 0);
    ASSERT_GT(second, 0);
    // The request is only recorded. Without an answer, pet 1 stays at level 2 for the checks that
    // follow.
    ASSERT_TRUE(TapWidget(view, "Info/LevelUpBtn"));
    EXPECT_EQ(Sent(), std::vector<std::string>{"PetLevelUp 1"});
    // Emptied so that the later check proves the unowned pet sent nothing.
    sent.clear();
    ASSERT_TRUE(TapWidget(view, cell(second)->Find("Views")->gameObject()));
    EXPECT_EQ(view->CurSelectCID, 2);
    EXPECT_EQ(WidgetText(view, "Info/PetNameTxt"), "雷鸟");
    EXPECT_TRUE(Oru::Test::WidgetShown(cell(second), "Views/Select"));
    EXPECT_FALSE(Oru::Test::WidgetShown(cell(first), "Views/Select"));
    // An unowned pet's cell shows no level, and its icon and background are greyed through a
    // material; an owned pet's images have no material set.
    EXPECT_FALSE(Oru::Test::WidgetShown(cell(second), "Views/LevelTxt"));
    EXPECT_EQ(Oru::Test::WidgetText(cell(first), "Views/LevelTxt"), "Lv.2");
    for (const char* part : {"Views/Icon", "Views/IconQuatilyBG"}) {
        const auto image = [&](int i) {
            return Oru::Test::FindWidget(cell(i), part)->GetComponent<Vell::Image>();
        };
        EXPECT_EQ(image(second)->materialName(), "UIGray") << part;
        EXPECT_FALSE(image(first)->material.IsSet()) << part;
    }
    // With pet 2 selected both buttons are refused before a request is made, each with its own
    // toast.
    ASSERT_TRUE(TapWidget(view, "Info/LevelUpBtn"));
    ASSERT_TRUE(TapWidget(view, "Info/WearBtn"));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"toast 未拥有该宠物！", "toast 未拥有该宠物！"}));
}

TEST_F(PetViewTest, TheCopiesCostShowsThePetsItemByItsKindAsGainedBefore) {
    Hold({Pet(1, 2, 3)});
    std::vector<std::string> shown;
    // Kept in a variable because unregistering takes the same action again.
    const Common::ItemManager::ShowAction action(
        [&shown](std::int32_t id, std::int64_t num, const std::vector<std::int32_t>& special, bool before) {
            shown.push_back(std::to_string(id) + " " + std::to_string(num) + " " +
                            std::to_string(special.size()) + (before ? " before" : " new"));
        });
    Common::ItemManager::Instance()->RegisterItemTypeShowAction(7, action);
    const auto view = Oru::Test::OpenScreen<PetView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(TapWidget(view, "Info/CostRoot/CostBtn1"));
    // Pet 1's item 101, one piece, no special values, flagged as gained before.
    EXPECT_EQ(shown, std::vector<std::string>{"101 1 0 before"});
    // The action holds a reference to the local list above, so it must be gone from the shared
    // manager when the test returns.
    Common::ItemManager::Instance()->UnRegisterItemTypeShowAction(7, action);
}

TEST_F(PetViewTest, AtTheMaximumLevelTheCostsGiveWayToTheMaxMarks) {
    // At the top level and in battle at once, so the end state of both the level and the wear
    // button shows in one opening.
    Hold({Pet(1, kMaxLevel, 1, true)});
    const auto view = Oru::Test::OpenScreen<PetView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(WidgetText(view, "Info/Process/ProcessTxt"), "Max");
    EXPECT_EQ(WidgetText(view, "Info/Attrs/TarAttackAttrValue"), "最大");
    EXPECT_FALSE(WidgetShown(view, "Info/CostRoot"));
    EXPECT_TRUE(WidgetShown(view, "Info/MaxTipGme"));
    EXPECT_TRUE(WidgetShown(view, "Info/WearedBtn"));
    EXPECT_FALSE(WidgetShown(view, "Info/WearBtn"));
    // These buttons answer with a toast alone.
    ASSERT_TRUE(TapWidget(view, "Info/LevelMaxBtn"));
    ASSERT_TRUE(TapWidget(view, "Info/WearedBtn"));
    EXPECT_EQ(log, (std::vector<std::string>{"toast 已满级！", "toast 已上阵！"}));
    // The wing button leads to the wing screen, which has to open on its enhance page.
    ASSERT_TRUE(TapWidget(view, "WingBtn"));
    for (int i = 0; i < 30; ++i) Vell::Engine::Step(1.0f / 60.0f);
    const auto wings = Oru::Core::UI::UIManager::Instance()->GetSingletonView<WingMainView>();
    ASSERT_TRUE(wings);
    EXPECT_EQ(wings->ViewType(), WingViewType::WingEnhance);
}

TEST_F(PetViewTest, IdleFramesWithTheScreenOpenAllocateNothingOnceWarm) {
    using Progression::Test::ThreadAllocations;
    Hold({Pet(1, 2, 3), Pet(2, 0, 0)});
    const auto view = Oru::Test::OpenScreen<PetView>();
    ASSERT_TRUE(view);
    // 90 frames, one and a half seconds, let the opening and first-use work finish. Only the 120
    // frames after that are measured, and none of them may allocate.
    for (int i = 0; i < 90; ++i) Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

TEST_F(PetViewTest, ATalentTapShowsItsTipAndATalentALevelUpUnlocksPlaysItsAnimationOnce) {
    // Rows for talents 11 and 12 only, as names and texts are checked for just these two.
    std::vector<cfg::Talent::TalentSkillCfg> skills(2);
    for (const auto& [i, id, name, des] :
         {std::tuple{0, 11, "灵火", "英雄攻击+20"}, {1, 12, "灵盾", "英雄生命+100"}}) {
        skills[i].ID = id;
        skills[i].Name = name;
        skills[i].Des = des;
        skills[i].AltasName = "TalentSkillAtlas";
        skills[i].Icon = "Talent_1";
    }
    extraBlocks[cfg::Talent::TalentSkill::kBlockName] = cfg::WriteTable(skills);
    // The tables are loaded again to take in the added block, and before Hold so that the pets are
    // built with it in place.
    LoadTables();
    // Level 2 holds talent 11; talent 12 waits for level 3.
    Hold({Pet(1, 2, 3)});
    gold = 1000;
    const auto view = Oru::Test::OpenScreen<PetView>();
    ASSERT_TRUE(view);
    EXPECT_FALSE(WidgetShown(view, "Info/SkillGme/Skill0/Lock"));
    EXPECT_TRUE(WidgetShown(view, "Info/SkillGme/Skill1/Lock"));
    EXPECT_EQ(WidgetText(view, "Info/SkillGme/Skill1/LockTip"), "Lv.3解锁");
    // Pet 1 has three talents, in slots 0 to 2, so the fourth slot shows no icon.
    EXPECT_FALSE(WidgetShown(view, "Info/SkillGme/Skill3/Icon"));
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(1.0f / 60.0f);
    // The locked talent is greyed by the material; the slot keeps its own (clear) colour.
    const auto slotImage = [&view](const std::string& path) {
        return Oru::Test::FindWidget(view, path)->GetComponent<Vell::Image>();
    };
    // Slot 2 serves as the reference for the slots' own alpha: an open and a locked talent both
    // have to keep it.
    const float slotAlpha = slotImage("Info/SkillGme/Skill2")->color().a;
    for (const char* path : {"Info/SkillGme/Skill1", "Info/SkillGme/Skill1/Icon"})
        EXPECT_EQ(slotImage(path)->materialName(), "UIGray") << path;
    for (const char* path : {"Info/SkillGme/Skill0", "Info/SkillGme/Skill0/Icon"})
        EXPECT_FALSE(slotImage(path)->material.IsSet()) << path;
    for (const char* path : {"Info/SkillGme/Skill0", "Info/SkillGme/Skill1"})
        EXPECT_EQ(slotImage(path)->color().a, slotAlpha) << path;

    ASSERT_TRUE(TapWidget(view, "Info/SkillGme/Skill1"));
    for (int i = 0; i < 10; ++i) Vell::Engine::Step(1.0f / 60.0f);
    // The tip is a view of its own, so it is looked up in the UI manager and not under the pet
    // screen.
    const auto tip = Oru::Core::UI::UIManager::Instance()->GetSingletonView<PetViewSkillTip>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(WidgetText(tip, "Panel/SkillName"), "灵盾");
    EXPECT_EQ(WidgetText(tip, "Panel/SkillDescriptstion"), "英雄生命+100");
    EXPECT_TRUE(WidgetShown(tip, "Panel/LockGme"));
    EXPECT_EQ(WidgetText(tip, "Panel/LockGme/LockTxt"), "Lv.3解锁");
    tip->Close(true);
    for (int i = 0; i < 10; ++i) Vell::Engine::Step(1.0f / 60.0f);

    // At level 2 with 3 copies and 1000 gold the request passes. The answer brings pet 1 to level
    // 3, just where talent 12 opens.
    ASSERT_TRUE(TapWidget(view, "Info/LevelUpBtn"));
    Answer(Reply([](::Server::ServerMessage& m) {
        *m.mutable_petlevelupresponse()->mutable_petinfodata() = Pet(1, 3, 2);
    }));
    Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_FALSE(WidgetShown(view, "Info/SkillGme/Skill1/Lock"));
    EXPECT_FALSE(slotImage("Info/SkillGme/Skill1/Icon")->material.IsSet());
    // Only the talent opened by this level-up plays; talent 11 was open before.
    EXPECT_TRUE(WidgetShown(view, "Info/SkillGme/Skill1/UnlockAni"));
    EXPECT_FALSE(WidgetShown(view, "Info/SkillGme/Skill0/UnlockAni"));
    // One second of frames is enough for the animation to end and hide itself.
    for (int i = 0; i < 60; ++i) Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_FALSE(WidgetShown(view, "Info/SkillGme/Skill1/UnlockAni"));
    // Another refresh of the same pet plays nothing again.
    view->RefreshView();
    EXPECT_FALSE(WidgetShown(view, "Info/SkillGme/Skill1/UnlockAni"));
}

TEST_F(PetViewTest, EachPetsModelLoadsOnceAndShowsOnlyWhileItsPetIsSelected) {
    Hold({Pet(1, 2, 3), Pet(2, 1, 1)});
    const auto view = Oru::Test::OpenScreen<PetView>();
    ASSERT_TRUE(view);
    for (int i = 0; i < 10; ++i) Vell::Engine::Step(1.0f / 60.0f);
    const auto root = Oru::Test::FindWidget(view, "PetModelRoot")->transform();
    ASSERT_EQ(root->childCount(), 1);
    // The holder is named after the pet that loaded it.
    const std::int32_t shown = view->CurSelectCID;
    // The sum below needs this: 3 - shown swaps 1 and 2 and would give another pet for any other
    // id.
    ASSERT_TRUE(shown == 1 || shown == 2);
    const auto first = root->Find(std::to_string(shown));
    ASSERT_TRUE(first.IsSet());
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_TRUE(first->Find("Pet_FireFox").IsSet());

    view->CurSelectCID = 3 - shown;
    // Setting the id alone draws nothing; the refresh makes the screen take over the new
    // selection.
    view->RefreshView();
    for (int i = 0; i < 10; ++i) Vell::Engine::Step(1.0f / 60.0f);
    // Both pets share one model asset: its holder is reused for the second pet.
    EXPECT_EQ(root->childCount(), 1);
    // The holder still bears the first pet's name and stays active, since it now shows the second
    // pet.
    EXPECT_TRUE(first->gameObject()->activeSelf());
    // A pet without a model shows none.
    view->CurSelectCID = 3;
    view->RefreshView();
    for (int i = 0; i < 10; ++i) Vell::Engine::Step(1.0f / 60.0f);
    // The holder is hidden but kept under the root, ready for a pet that uses this model.
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(root->childCount(), 1);
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
