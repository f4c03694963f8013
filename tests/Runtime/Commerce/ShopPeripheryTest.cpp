/*
 * Runs two areas beside the shop on the shipped screens: the grid of pets to choose from and the
 * screen that promotes other games. The tests create the real objects, let some frames pass and
 * then read texts, colours and visibility from the nodes. The promotion screen takes its entries
 * from the current `IGamePush` source, which one test replaces together with the HTTP client. Both
 * replacements have to be in place before the screen opens, since the requests are counted right
 * after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Runtime/Commerce/Views/GamePush.h"
#include "App/Runtime/Commerce/Views/GamePushView.h"
#include "App/Runtime/Commerce/Views/ReplacePetGridAdapter.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Http/FakeHttpClient.h"
#include "Vell/Platform/Http/Http.h"
#include "Vell/UI/Image.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"

namespace App::Runtime::Commerce::Test {
namespace {

using Oru::App::GamePush::Runtime::Core::GamePushData;
using Oru::App::GamePush::Runtime::Core::GamePushList;
using Oru::App::GamePush::Runtime::Core::IGamePush;
using Oru::App::GamePush::Runtime::Core::NavigationData;
using Oru::App::GamePush::Runtime::UI::AutoScrollRect;
using Oru::App::GamePush::Runtime::UI::GamePushItem;
using Oru::App::GamePush::Runtime::UI::GamePushView;
using Progression::Test::SideScreensFixture;

// The shipped screens and design data; nothing here needs a server.
class ShopPeripheryTest : public SideScreensFixture {
protected:
    // Keeps running until the load has ended one way or the other. A failed load gives an empty
    // reference, so callers check it before use.
    Vell::Ref<Vell::GameObject> Instantiate(const char* address) {
        auto task = Oru::Core::Manager::ResManager::InstantiateAsync(
            address, Oru::Core::UI::UIManager::Instance()->SafeAreaRT.As<Vell::Transform>());
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        return task.IsSucceeded() ? task.Result() : Vell::Ref<Vell::GameObject>();
    }
    // Collects the entries in the order of the content's children. Inactive children and those
    // without the component are skipped, so the count covers visible entries alone.
    static std::vector<Vell::Ref<GamePushItem>> Entries(const std::shared_ptr<GamePushView>& v) {
        std::vector<Vell::Ref<GamePushItem>> out;
        const auto content = Find(v, "Panel/Scroll/Content")->transform();
        for (int i = 0; i < content->childCount(); ++i)
            if (auto item = content->GetChild(i)->gameObject()->GetComponent<GamePushItem>();
                item.IsSet() && item->gameObject()->activeSelf())
                out.push_back(item);
        return out;
    }
};

// The shipped pet 3001 (item 3001), whose cost table runs from level 1 (1 copy) to level 10 (10 copies).
TEST_F(ShopPeripheryTest, APetCellShowsOwnershipLevelAndProgressTowardTheNextLevel) {
    // The texts, colour and fill are read for owned pets only; for a pet not owned the loop stops
    // after the visibility checks.
    struct Case {
        const char* name;
        ReplacePetData pet;
        bool owned;
        std::string level, num, colour;
        float fill;
    };
    // At level 3 the next step needs 3 copies: 2 of them fill two thirds of the bar, 3 fill it and
    // change the colour. At level 10 the text still reads 4/10, but the bar is full instead of at
    // 0.4 and keeps the ordinary colour.
    const std::vector<Case> cases = {
        {"not owned", {3001, 0, 0, false}, false, "", "", "", 0},
        {"one copy short of level 3", {3001, 3, 2, true}, true, "LV.3", "2/3", "#58C92F", 2.0f / 3.0f},
        {"exactly the copies needed", {3001, 3, 3, true}, true, "LV.3", "3/3", "#DB8B2C", 1.0f},
        {"the highest level fills the bar", {3001, 10, 4, true}, true, "LV.10", "4/10", "#58C92F", 1.0f},
    };
    const Vell::Ref<Vell::GameObject> block = Instantiate("ReplacePetGridAdapter");
    ASSERT_TRUE(block.IsAlive());
    const auto grid = block->GetComponent<ReplacePetGridAdapter>();
    ASSERT_TRUE(grid.IsAlive());
    std::vector<ReplacePetData> pets;
    for (const Case& c : cases) pets.push_back(c.pet);
    // Chosen before the items are set, because the marker is drawn with the cells. All four cells
    // show pet 3001, so each of them carries the marker.
    grid->CurrSelectItem = 3001;
    grid->SetItems(pets);
    Frames(2);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // A cell that is not on screen has no holder, so the null check also proves that all four
        // fit into view.
        const auto* cell =
            static_cast<ReplacePetItemViewsHolder*>(grid->GetHolderIfVisible(static_cast<int>(i)));
        ASSERT_TRUE(cell) << c.name;
        EXPECT_EQ(Shown(*cell, "NotHave"), !c.owned) << c.name;
        EXPECT_EQ(Shown(*cell, "LevelBg"), c.owned) << c.name;
        EXPECT_EQ(Shown(*cell, "ProgressBg"), c.owned) << c.name;
        EXPECT_EQ(Shown(*cell, "UREffect"), c.owned) << c.name;
        EXPECT_EQ(cell->Icon->material.IsSet(), !c.owned) << c.name << ": grey exactly when not owned";
        EXPECT_TRUE(Shown(*cell, "Mask")) << c.name;
        if (!c.owned) continue;
        EXPECT_EQ(TextAt(*cell, "LevelBg/Level"), c.level) << c.name;
        EXPECT_EQ(TextAt(*cell, "ProgressBg/Num"), c.num) << c.name;
        EXPECT_FLOAT_EQ(cell->Progress->fillAmount(), c.fill) << c.name;
        EXPECT_EQ(cell->Progress->color(), Oru::Core::Extensions::ColorExtension::HtmlStringToColor(c.colour))
            << c.name;
    }
    // Another wish item chosen: the marker leaves this pet at the next redraw.
    grid->CurrSelectItem = 0;
    grid->SetItems(pets);
    Frames(2);
    EXPECT_FALSE(Shown(*grid->GetHolderIfVisible(1), "Mask"));
}

TEST_F(ShopPeripheryTest, TheDefaultPromotionSourceListsTenEmptyEntriesWhoseTapOnlyResumesTheScroll) {
    const auto view = Open<GamePushView>();
    ASSERT_TRUE(view);
    const auto entries = Entries(view);
    ASSERT_EQ(entries.size(), 10u);
    for (const auto& e : entries) EXPECT_FALSE(e->_icon->sprite().IsSet());
    const Vell::Ref<AutoScrollRect> scroll = Find(view, "Panel/Scroll")->GetComponent<AutoScrollRect>();
    // The pointer over the list stops it; a tap on an entry starts it again after a new pause.
    Vell::PointerEventData pointer;
    Vell::ExecuteEvents::Execute<Vell::IPointerEnterHandler>(
        scroll->gameObject(), [&](Vell::IPointerEnterHandler& h) { h.OnPointerEnter(pointer); });
    EXPECT_FALSE(scroll->_autoMove);
    // Any value other than zero will do: it makes the reset by the tap visible.
    scroll->_curRunTime = 0.7f;
    entries[3]->_button->onClick.Invoke();
    EXPECT_TRUE(scroll->_autoMove);
    EXPECT_EQ(scroll->_curRunTime, 0.0f);
}

// One promoted game whose icon sits on the promotion host, and where a tap leads.
class OneGame final : public IGamePush {
public:
    // Completes at once, as the list is already filled by the test.
    Vell::Task<void> PullData() override { return Vell::CompletedTask(); }
    // Hands out a copy of the list whose entries are still the shared game objects, so the test
    // can look at a game's texture through its own list.
    std::optional<GamePushList> GetData() override { return list; }
    void ClearRes() override {}
    // Joins app id and path into one string, so a single comparison covers both.
    void NavigateToMiniProgram(const NavigationData& d) override { taps.push_back(d.appid + "|" + d.path); }
    GamePushList list;
    std::vector<std::string> taps;
};

TEST_F(ShopPeripheryTest, AnIconIsFetchedOnlyFromThePromotionHostAndAFailureLogsOnce) {
    auto fake = std::make_unique<Vell::FakeHttpClient>();
    // The client is owned by `Http` from the next line on. This pointer stays behind to inspect
    // and complete its requests.
    Vell::FakeHttpClient* http = fake.get();
    Vell::Http::SetClient(std::move(fake));
    auto source = std::make_shared<OneGame>();
    // Just the first address may be fetched. The second has the right host without https, the
    // third another host, and the fourth puts a user name in front of the host.
    for (const char* url :
         {"https://gamepush.invalid/cdn/images/a.png", "http://gamepush.invalid/cdn/images/b.png",
          "https://elsewhere.example/c.png", "https://user@gamepush.invalid/d.png"}) {
        auto game = std::make_shared<GamePushData>();
        game->resUrl = url;
        game->appid = "wx1";
        game->page = "pages/index";
        source->list.push_back(game);
    }
    IGamePush::SetCurrent(source);
    const auto view = Open<GamePushView>();
    ASSERT_TRUE(view);
    ASSERT_EQ(http->Requests().size(), 1u);
    EXPECT_EQ(http->Requests()[0].request.url, "https://gamepush.invalid/cdn/images/a.png");
    // A limit above zero means the request cannot wait for ever.
    EXPECT_GT(http->Requests()[0].request.timeout, 0.0);
    // Drops what opening the screen may have logged, so the count below belongs to the failed
    // download.
    Vell::Log::ClearEntries();
    Vell::HttpResponse failed;
    failed.errorKind = Vell::HttpErrorKind::Network;
    failed.error = "Could not resolve host";
    ASSERT_TRUE(http->CompleteOldest(failed));
    Frames(2);
    int logged = 0;
    for (const Vell::LogEntry& e : Vell::Log::Entries())
        if (e.level >= Vell::LogLevel::Error) {
            ++logged;
            EXPECT_EQ(e.text, "Could not resolve host");
        }
    EXPECT_EQ(logged, 1);
    EXPECT_FALSE(source->list[0]->texture.IsSet());
    // The tap is tried after the failure on purpose: an entry without its picture must still lead
    // to the game.
    Entries(view)[0]->OnClickIcon();
    EXPECT_EQ(source->taps, std::vector<std::string>{"wx1|pages/index"});
    // The failure counted above is this test's own; the fixture fails on any error left.
    Vell::Log::ClearEntries();
}

}  // namespace
}  // namespace App::Runtime::Commerce::Test
