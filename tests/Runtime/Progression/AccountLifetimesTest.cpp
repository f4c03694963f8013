/*
 * Checks what survives and what is released when the game starts again or the account changes,
 * using the real design data and logged-in models. The first test swaps the tables under live
 * tasks, restarts the bag and the architecture, and counts events to show that replaced objects no
 * longer listen and that new ones subscribed once. The second opens screens and sends the native
 * switch message, then expects screens, bag and the list of objects to clear to be empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/SwitchAccountManager.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "App/Runtime/Tasks/TaskModel.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Pay/LocalQuickChannel.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tests/Support/RepoFiles.h"
#include "tests/Support/ScreenWidgets.h"
#include "tools/playserver/Services/ProgressionService.h"

namespace App::Runtime::Progression::Test {
namespace {

using Oru::Core::UI::UIManager;

std::filesystem::path RepoRoot() {
    return Oru::Test::Root();
}

class AccountLifetimesTest : public ProgressionFixture {
protected:
    // An ASSERT inside a helper leaves only the helper, not the calling test, so after a failed
    // load the test goes on with the earlier tables.
    static void InstallFreshTables() {
        auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
        ASSERT_TRUE(tables);
        // The only owner of the tables before goes, and they are freed.
        Oru::App::Config::ConfigManager::SetTables(std::const_pointer_cast<cfg::Tables>(tables));
    }
    static Tasks::TaskModel* InstalledTasks() {
        return GameArchitecture::Interface().GetModel<Tasks::TaskModel>();
    }
    // A progress push for every task the model holds, far past each target.
    static void PushProgress(const Tasks::TaskModel& model, std::int32_t progress) {
        // All tasks travel in one message, so the model is expected to raise one change event for
        // the whole push and not one per task.
        auto sm = std::make_shared<::Server::ServerMessage>();
        for (const auto& [id, task] : model.GetTaskDic()) {
            ::App::TaskInfoData* r = sm->mutable_taskprogressupdateresponse()->add_tasks();
            r->set_id(id);
            r->set_progress(progress);
        }
        Oru::App::ApiManager::SendProtoMsg(sm);
    }
    // Finds the id by the row's flag so that the tests do not fix a number from the design data; 0
    // means that no row carries it.
    static std::int32_t GoldId() {
        for (const auto* row : Oru::App::Config::ConfigManager::Tables()->Item()->DataList())
            if (row->Flag == "Gold") return row->ID;
        return 0;
    }
};

TEST_F(AccountLifetimesTest, TasksReadTheInstalledTablesAndASecondStartReleasesTheModelsBefore) {
    Login();
    ASSERT_TRUE(Answered());
    Tasks::TaskModel* first = InstalledTasks();
    ASSERT_FALSE(first->GetTaskDic().Empty());

    // Twice, so that no row of the tables the tasks were loaded under is left.
    InstallFreshTables();
    InstallFreshTables();
    int changes = 0;
    auto counted = GameArchitecture::Interface().RegisterEvent<Common::TaskProgressChangeEvent>(
        [&changes](const Common::TaskProgressChangeEvent&) { ++changes; });
    PushProgress(*first, 1'000'000);
    EXPECT_EQ(changes, 1);
    for (const auto& [id, task] : first->GetTaskDic()) {
        ASSERT_TRUE(task->Cfg) << id;
        // Compares addresses, not contents: a row of the freed tables could hold equal values, but
        // only the row of the installed tables has this address.
        EXPECT_EQ(task->Cfg.get(), Oru::App::Config::ConfigManager::Tables()->Tasks()->GetOrDefault(id));
    }

    // The game scene starts again over new tables: the bag and the architecture.
    InstallFreshTables();
    const auto bag = Common::ItemManager::Instance();
    bag->Startup().Forget();
    GameArchitecture::MakeSureArchitecture();
    Tasks::TaskModel* second = InstalledTasks();
    ASSERT_NE(second, first);
    // The old pointer is read after the restart, so this test depends on the replaced model object
    // still existing; only its tasks are let go.
    EXPECT_TRUE(first->GetTaskDic().Empty()) << "the replaced model let its tasks go";
    ASSERT_FALSE(second->GetTaskDic().Empty());
    // The listener registered before the restart still counts afterwards, so only the number is
    // reset. A second model still reacting to the push would show up here as an extra event.
    changes = 0;
    PushProgress(*second, 7);
    EXPECT_EQ(changes, 1) << "only the fresh model takes the push";
    for (const auto& [id, task] : second->GetTaskDic()) EXPECT_EQ(task->Base.progress(), 7) << id;

    const auto& clears = Common::SwitchAccountManager::Instance().ClearDatas;
    EXPECT_EQ(std::count(clears.begin(), clears.end(), static_cast<Common::IClearData*>(first)), 0);
    // The bag is the same object started again, so it must be listed once and not once per start,
    // while the replaced model must have left the list.
    EXPECT_EQ(std::count(clears.begin(), clears.end(), static_cast<Common::IClearData*>(bag.get())), 1);
    int updates = 0;
    auto itemUpdates =
        Oru::Core::EventSystems::TypeEventSystem::Global().Register<Common::UpdateItemDataEvent>(
            [&updates](const Common::UpdateItemDataEvent&) { ++updates; });
    auto sm = std::make_shared<::Server::ServerMessage>();
    ::App::ItemInfoData* gold = sm->mutable_updateitemdata()->add_items();
    gold->set_id(GoldId());
    gold->set_num(12345);
    Oru::App::ApiManager::SendProtoMsg(sm);
    EXPECT_EQ(updates, 1) << "the bag subscribed once";
    ASSERT_NE(bag->GetItem(GoldId()), nullptr);
    EXPECT_EQ(bag->GetItem(GoldId())->Cfg(),
              Oru::App::Config::ConfigManager::Tables()->Item()->GetOrDefault(GoldId()));
    // Both handlers hold references to counters on this test's stack, so they are removed before
    // those go out of scope.
    counted->Unregister();
    itemUpdates->Unregister();
}

TEST_F(AccountLifetimesTest, TheNativeSwitchMessageClosesEveryScreenAndEmptiesTheBag) {
    Vell::Screen::SetSize(1080, 2160);
    // The asset root and the prefab loader are set up before any view is opened, because opening
    // loads the view's prefab from there.
    Vell::Resources::SetRoot(RepoRoot() / "assets");
    Vell::PrefabLoader::RegisterAssetKind();
    Vell::Assets::UseDirectory(RepoRoot() / "assets");
    Login();
    ASSERT_TRUE(Answered());
    // What the game scene's start installs.
    Common::SwitchAccountManager::InstallNativeSwitch();
    int loaderLoads = 0;
    // Replaces the scene load with a counter, so the switch runs to its end here and can be shown
    // to ask for the loader scene exactly once.
    Common::SwitchAccountManager::Instance().hooks.loadLoaderScene = [&loaderLoads] { ++loaderLoads; };
    MainView::InstallHooks();
    auto common = UIManager::Instance()->OpenView(typeid(Common::CommonView));
    ASSERT_TRUE(Until([&] { return common.IsCompleted(); }));
    auto main = UIManager::Instance()->OpenView(typeid(MainView));
    ASSERT_TRUE(Until([&] { return main.IsCompleted(); }));
    Frames(5);
    ASSERT_TRUE(Oru::Test::IsScreenOpen<MainView>());
    const std::int32_t gold = GoldId();
    // Makes sure that there is gold to lose; without this, finding none after the switch would
    // prove nothing.
    ASSERT_NE(Common::ItemManager::Instance()->GetItem(gold), nullptr);

    Oru::App::Pay::LocalQuickChannel::Send("SwitchAccountCallback", R"({"isSuc":true,"msg":""})");
    Frames(5);
    EXPECT_EQ(loaderLoads, 1);
    EXPECT_FALSE(Oru::Test::IsScreenOpen<MainView>());
    EXPECT_FALSE(Oru::Test::IsScreenOpen<Common::CommonView>());
    EXPECT_EQ(Common::ItemManager::Instance()->GetItem(gold), nullptr);
    // With the flag down the bag counts as not started, so the next account does not begin with
    // this one's items.
    EXPECT_FALSE(Common::ItemManager::Instance()->Init);
    EXPECT_TRUE(Common::SwitchAccountManager::Instance().ClearDatas.empty());
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
