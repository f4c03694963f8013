/*
 * Drives the developer panel GMView and the command box NewGM as a user would, by typing and
 * clicking, against a developer play server. A test usually notes how many toasts exist, acts,
 * waits for Answered() and then compares only what was added. Results are read where they finally
 * arrive: item balances, the chapter and guide models, the log, or a fresh request to the server.
 * The fixture logs in and opens the panel before each test, so the tests start with the panel
 * visible.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/NewGM.h"
#include "App/Runtime/Common/Queries/GuideTaskQueries.h"
#include "App/Runtime/Common/Views/GMView.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Game/GameInstall.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Tutorial/GuideTaskModel.h"
#include "App/Runtime/Tutorial/GuideTempSystem.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/UiTestDriver.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tests/Support/Http/LoopbackHttpServer.h"
#include "tests/Support/ToastTexts.h"

namespace App::Runtime::Test {
namespace {

using Oru::Core::UI::UIManager;

// ORU_ROOT names the directory that holds assets; with ORU_ROOT=/repo the result is /repo/assets.
// Without the variable the working directory is used, so the tests then have to be started from
// there. The null check is needed because a path cannot be built from a null pointer.
std::filesystem::path Assets() {
    const char* root = std::getenv("ORU_ROOT");
    return (root ? std::filesystem::path(root) : std::filesystem::current_path()) / "assets";
}

// The panel from the developer catalog, against a developer play server.
class GMViewTest : public Progression::Test::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        Vell::Screen::SetSize(1080, 2160);
        Vell::Screen::SetSafeArea(Vell::Rect(0, 0, 1080, 2160));
        Vell::Resources::SetRoot(Assets());
        Vell::Assets::UseDirectory(Assets());
        // The panel comes from the developer catalog, so this has to be added before OpenView()
        // asks for it.
        Vell::Assets::AddCatalog(Assets() / "catalog.developer.json", "DeveloperContentCatalog");
        // The grants below need a server that accepts developer requests, so the flag is raised
        // ahead of Login().
        developer = true;
        Game::InstallGMActions();
        Login();
        auto task = UIManager::Instance()->OpenView(typeid(Common::GMView));
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use view
        // without checking it for null.
        ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
        ASSERT_TRUE(task.IsSucceeded());
        view = std::dynamic_pointer_cast<Common::GMView>(task.Result());
        ASSERT_NE(view, nullptr);
    }

    // The list grows during a test. Callers remember its size before acting and look only at the
    // entries after that.
    static std::vector<std::string> Toasts() { return Oru::Test::ToastTexts(true); }
    // Text of the information field inside the panel's scroll view, found by its path below
    // transPanel.
    std::string Info() const {
        return Controller()
            ->transPanel->Find("Scroll View/Viewport/Content/AttrInfo")
            ->gameObject()
            ->GetComponent<Vell::UI::Text>()
            ->text();
    }
    // Takes the path of an input field relative to the panel, for example "Item1/InputField".
    static void Fill(const std::string& field, const std::string& text) {
        Vell::UiTestDriver::Type("GMView/Panel/" + field, text);
    }

    Vell::Ref<Common::GMViewController> Controller() const {
        return view->Controller.As<Common::GMViewController>();
    }

    std::shared_ptr<Common::GMView> view;
};

// Blank fields and an unknown id are answered with a toast and "10x" with silence, and none of
// them may change the balance.
TEST_F(GMViewTest, AddItemRefusesLocallyOrGrantsThroughTheServer) {
    struct Case {
        const char* id;
        const char* count;
        std::vector<std::string> toasts;
        std::int64_t balance;
    };
    // The balance column is that of item 2 whatever id was typed. The one successful grant stands
    // last, because its 5000000000 would otherwise remain in the balance of the rows after it.
    const Case cases[] = {
        {"", "5", {"不能为空"}, 0}, {"2", "  ", {"不能为空"}, 0},          {"999999", "5", {"Id不存在"}, 0},
        {"10x", "5", {}, 0},        {"2", "5000000000", {}, 5000000000LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " x " + c.count);
        Vell::UiTestDriver::Click("GMView/Panel");  // the background clears the fields
        Fill("Item1/InputField", c.id);
        Fill("Item1/InputField2", c.count);
        // Taken after the fields are filled and right before the click, so the comparison covers
        // just what this click shows.
        const std::size_t shown = Toasts().size();
        Vell::UiTestDriver::Click("GMView/Panel/Item1/Button");
        ASSERT_TRUE(Answered());
        const std::vector<std::string> toasts = Toasts();
        // Compares the whole tail and not just the last toast, so an unexpected extra message
        // fails as well.
        EXPECT_EQ(std::vector<std::string>(toasts.begin() + static_cast<std::ptrdiff_t>(shown), toasts.end()),
                  c.toasts);
        EXPECT_EQ(Count(2), c.balance);
    }
}

// The chapter is read from the client's model, which shows that the server's answer was also
// applied and not merely received.
TEST_F(GMViewTest, PassChapterReachesTheChapterModel) {
    Fill("Item2/InputField", "3");
    Vell::UiTestDriver::Click("GMView/Panel/Item2/Button");
    ASSERT_TRUE(Answered());
    auto* chapters = GameArchitecture::Interface().GetModel<Progression::ChapterModle>();
    ASSERT_NE(chapters, nullptr);
    EXPECT_EQ(chapters->PassHighestChapter(), 3);
}

TEST_F(GMViewTest, TheEquipmentButtonAsksForOnePieceOfEveryRow) {
    int added = 0;
    // The handler writes to a local variable through a reference, so it has to be unregistered
    // before the test returns.
    const auto handle = GameArchitecture::Interface().RegisterEvent<Equipment::EquipAddEvent>(
        [&](const Equipment::EquipAddEvent&) { ++added; });
    const std::size_t shown = Toasts().size();
    Vell::UiTestDriver::Click("GMView/Panel/Item3/Button");
    // Checked before any frame is stepped: the click itself raises the event, once for the whole
    // request and not once per row.
    EXPECT_EQ(added, 1);
    ASSERT_TRUE(Answered());
    // The request has been answered by now, and success is silent.
    EXPECT_EQ(Toasts().size(), shown);
    EXPECT_FALSE(Controller()->transPanel->gameObject()->activeSelf()) << "the panel hides";
    handle->Unregister();
}

TEST_F(GMViewTest, PanelButtonsShowClearAndToggle) {
    Vell::UiTestDriver::Click("GMView/Panel/AllResouccesAddBtn");
    // Read right after the click, so the text is set at once and not on a reply.
    EXPECT_EQ(Info(), "100001-100006增加：10亿");
    Fill("Item4/InputField", "12");
    // A click on the background has to empty both the information text and the typed field.
    Vell::UiTestDriver::Click("GMView/Panel");
    EXPECT_EQ(Info(), "");
    EXPECT_EQ(Controller()
                  ->transPanel->Find("Item4/InputField")
                  ->gameObject()
                  ->GetComponent<Vell::InputField>()
                  ->text(),
              "");
    // Fetched once and used for all the checks below, as hiding the panel only deactivates the
    // object.
    auto* panel = Controller()->transPanel->gameObject().get();
    Vell::UiTestDriver::Click("GMView/ButtonOpen");
    // The panel starts out visible, so the first click on ButtonOpen hides it and the second shows
    // it again. ButtonClose then hides it for good.
    EXPECT_FALSE(panel->activeSelf());
    Vell::UiTestDriver::Click("GMView/ButtonOpen");
    EXPECT_TRUE(panel->activeSelf());
    Vell::UiTestDriver::Click("GMView/Panel/ButtonClose");
    EXPECT_FALSE(panel->activeSelf());
    // Looked up while the panel is hidden, which works because the children stay in place.
    auto dropdown =
        Controller()->transPanel->Find("DropdownTest")->gameObject()->GetComponent<Vell::Dropdown>();
    ASSERT_EQ(dropdown->options.size(), 3u);
    EXPECT_EQ(dropdown->captionText->text(), "装备_1");
}

TEST_F(GMViewTest, TheRechargeButtonAddsToTheMallsCumulativeCharge) {
    // The rows build on each other: 12, then 12 + 30 = 42. "12a" and the empty field are not
    // accepted as numbers, so the total stays at 42.
    for (const auto& [typed, shown] : {std::pair{"12", "当前累计充值CumulativeCharge:12"},
                                       std::pair{"30", "当前累计充值CumulativeCharge:42"},
                                       std::pair{"12a", "当前累计充值CumulativeCharge:42"},
                                       std::pair{"", "当前累计充值CumulativeCharge:42"}}) {
        Vell::UiTestDriver::Click("GMView/Panel");  // clears the fields
        Fill("Item4/InputField", typed);
        Vell::UiTestDriver::Click("GMView/Panel/Item4/Button");
        EXPECT_EQ(Info(), shown) << typed;
    }
}

// Each skip ends its kind of group in table order, as the overlay's end would:
// group 26, which waits for a later group (-1), is left for the next run.
TEST_F(GMViewTest, TheTutorialSkipsEndEveryFunctionGuideOrEveryOrdinaryGroup) {
    const Vell::Ref<Tutorial::GuideTempSystem> driver = Tutorial::GuideTempSystem::Instance();
    // The skip buttons act on the tutorial driver, so the test waits until it is ready before
    // clicking.
    ASSERT_TRUE(Until([&] { return driver->IsReady(); }));
    Vell::UiTestDriver::Click("GMView/Panel/SkipFuncGuideBtn");
    // Skipping function guides must not touch the ordinary groups, so the list is still empty
    // here.
    EXPECT_TRUE(driver->GuideModel()->completedGroupIds.empty())
        << "the shipped tutorial has no function guide";
    Vell::UiTestDriver::Click("GMView/Panel/SkipGuideBtn");
    EXPECT_EQ(driver->GuideModel()->completedGroupIds,
              (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 25}));
    EXPECT_FALSE(driver->IsGuideShowing());
    ASSERT_TRUE(Answered());
    ::Client::GetGuideDataRequest get;
    // A starting value that differs from an empty answer, so that a server with nothing stored
    // would end the wait and fail the comparison instead of timing out.
    std::string stored = "none";
    Oru::App::ApiManager::Send("api/v1/Guide/GetGuideData", get, [&stored](const Oru::App::ReplyPtr& r) {
        stored = r->getguidedataresponse().completedgroupids();
    });
    ASSERT_TRUE(Until([&] { return stored != "none"; }));
    // Asks the server again, because the model above would look the same if the skipped groups had
    // never been saved.
    EXPECT_EQ(stored, "[1,2,3,4,5,6,7,8,25]");
}

TEST_F(GMViewTest, TheGuideTaskSkipMovesTheChainToItsNextTask) {
    auto* model = GameArchitecture::Interface().GetModel<Tutorial::GuideTaskModel>();
    ASSERT_TRUE(model && model->CurrActiveTask);
    // The id is copied before the click, since CurrActiveTask refers to another task afterwards.
    const std::int32_t first = model->CurrActiveTask->Base.id();
    std::vector<std::string> changes;
    auto sub = GameArchitecture::Interface().RegisterEvent<Common::CurrGuideTaskChangeEvent>(
        [&changes](const Common::CurrGuideTaskChangeEvent&) { changes.emplace_back("changed"); });
    Vell::UiTestDriver::Click("GMView/Panel/SkipCurrGuideTaskBtn");
    // The change event marks the moment the model has moved on; checking right after the click
    // would be too early.
    ASSERT_TRUE(Until([&] { return !changes.empty(); }));
    // The skipped task has to be marked as received and not just dropped from its place as the
    // current one.
    EXPECT_TRUE(model->Find(first)->IsReceive());
    ASSERT_TRUE(model->CurrActiveTask);
    EXPECT_NE(model->CurrActiveTask->Base.id(), first);
    // The handler refers to the local list changes and must not outlive it.
    sub->Unregister();
}

TEST_F(GMViewTest, ThePowerTestComparesTheClientsFigureWithTheServers) {
    Vell::UiTestDriver::Click("GMView/Panel/PowerTestBtn");
    ASSERT_TRUE(Answered());
    std::vector<std::string> lines;
    // The comparison shows up only in the log, so its two lines are picked out by their prefixes,
    // the client's figure first and the server's second.
    for (const Vell::LogEntry& e : Vell::Log::Entries())
        if (e.text.starts_with("本地战力：") || e.text.starts_with("服务器战力：")) lines.push_back(e.text);
    ASSERT_EQ(lines.size(), 2u);
    // size() and substr() both count bytes, so the cut falls exactly behind the prefix although
    // its characters take several bytes each.
    const std::string local = lines[0].substr(std::string("本地战力：").size());
    // If both sides reported 0, the comparison below would pass without saying anything.
    EXPECT_NE(local, "0");
    EXPECT_EQ(lines[1], "服务器战力：" + local) << "the server answers the best the client reported";
}

// The command box built in code as a scene would place it: its fields and
// buttons are children named as its widgets.
TEST_F(GMViewTest, NewGMRefusesBlankFieldsGrantsAndToastsPushedResults) {
    Vell::Ref<Vell::GameObject> box = Vell::GameObject::Create("NewGM");
    // Kept inactive until all six widgets are assigned, so the component never becomes active with
    // a missing field or button.
    box->SetActive(false);
    auto gm = box->AddComponent<Common::NewGM>();
    // Creates a named object below the box; the caller then adds the matching widget to it.
    auto child = [&](const char* name) {
        Vell::Ref<Vell::GameObject> o = Vell::GameObject::Create(name);
        o->transform()->SetParent(box->transform());
        return o;
    };
    gm->btn = child("btn")->AddComponent<Vell::Button>();
    gm->itemAddBtn = child("itemAddBtn")->AddComponent<Vell::Button>();
    gm->input1 = child("input1")->AddComponent<Vell::InputField>();
    gm->input2 = child("input2")->AddComponent<Vell::InputField>();
    gm->itemIdInput = child("itemIdInput")->AddComponent<Vell::InputField>();
    gm->itemCountInput = child("itemCountInput")->AddComponent<Vell::InputField>();
    box->SetActive(true);

    // command selects the form: true uses input1, input2 and btn, false uses the item fields and
    // itemAddBtn.
    struct Case {
        bool command;
        const char* first;
        const char* second;
        std::vector<std::string> toasts;
        std::int32_t item;  // whose balance is watched
        std::int64_t granted;
    };
    // The blank rows are refused with a toast, the grant of 9 shows none, and the unknown order
    // brings back a message that repeats both fields, so both must have been sent.
    const Case cases[] = {
        {true, " ", "7", {"不能为空"}, 2, 0},
        {true, "key", "", {"不能为空"}, 2, 0},
        {false, "", "5", {"不能为空"}, 2, 0},
        {false, "2", "9", {}, 2, 9},
        {true, "key", "7", {"no such order: key 7"}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        (c.command ? gm->input1 : gm->itemIdInput)->text(c.first);
        (c.command ? gm->input2 : gm->itemCountInput)->text(c.second);
        const std::size_t shown = Toasts().size();
        // Only the difference is compared, so the rows do not depend on what earlier ones granted.
        const std::int64_t before = Count(c.item);
        (c.command ? gm->btn : gm->itemAddBtn)->onClick.Invoke();
        ASSERT_TRUE(Answered());
        // A toast may appear some frames after the answer. Where none is expected, the condition
        // holds at once.
        ASSERT_TRUE(Until([&] { return Toasts().size() >= shown + c.toasts.size(); }));
        const std::vector<std::string> toasts = Toasts();
        EXPECT_EQ(std::vector<std::string>(toasts.begin() + static_cast<std::ptrdiff_t>(shown), toasts.end()),
                  c.toasts);
        EXPECT_EQ(Count(c.item) - before, c.granted);
    }

    // A result without a preceding request: SendProtoMsg() hands the message to the subscribers
    // directly, so this checks the subscription of the box on its own.
    auto reply = std::make_shared<::Server::ServerMessage>();
    reply->mutable_gmorderresponse()->set_gmresult("order done");
    const std::size_t shown = Toasts().size();
    Oru::App::ApiManager::SendProtoMsg(reply);
    ASSERT_TRUE(Until([&] { return Toasts().size() > shown; }));
    EXPECT_EQ(Toasts().back(), "order done");

    // Gone with its object: a later push shows nothing.
    Vell::Object::DestroyImmediate(box);
    // Counted after the box is destroyed, so that only toasts caused by the second push can end
    // the wait.
    const std::size_t after = Toasts().size();
    Oru::App::ApiManager::SendProtoMsg(reply);
    // The absence of a toast can only be shown by waiting, so the wait is cut to 300 ms and has to
    // run out.
    EXPECT_FALSE(
        Vell::Test::StepFramesUntil([&] { return Toasts().size() > after; }, std::chrono::milliseconds(300)));
}

}  // namespace
}  // namespace App::Runtime::Test
