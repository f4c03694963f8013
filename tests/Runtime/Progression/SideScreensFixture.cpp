/*
 * Drives opened screens by widget path and seeds the account they run on. PassChapters and
 * GrantAtStart write nothing themselves: they build up the prepare function, which later receives
 * the player store and the user id. The lookups for a view go through the Oru::Test helpers, while
 * those for a list cell search below the cell's root. TearDown turns logged errors into test
 * failures.
 */
#include "tests/Runtime/Progression/SideScreensFixture.h"

#include <cstdlib>

#include "App/Protobuf/Server.pb.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/RecyclingListView.h"
#include "tests/Support/ShippedScreens.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Progression::Test {

void SideScreensFixture::SetUp() {
    ProgressionFixture::SetUp();
    Oru::Test::UseShippedScreens();
    Vell::RecyclingListView::bindAllMode(true);
}

void SideScreensFixture::TearDown() {
    // Read before the base TearDown, so lines logged during that teardown are not judged here.
    for (const Vell::LogEntry& e : Vell::Log::Entries())
        if (e.level >= Vell::LogLevel::Error || e.text.find("not found") != std::string::npos)
            ADD_FAILURE() << e.text;
    ProgressionFixture::TearDown();
}

// Replaces whatever prepare held. Call it before GrantAtStart, since the other order drops the
// grants.
void SideScreensFixture::PassChapters(std::int32_t n, std::vector<ChapterState> states) {
    prepare = [n, states](PlayServer::PlayerStore& store, std::int64_t userId) {
        ::Server::ChapterDataResponse chapters;
        chapters.set_passhighestchapter(n);
        // Only the chapters listed in states get a row: n = 3 with one state for chapter 3 stores
        // a highest chapter of 3 and a single row.
        for (const ChapterState& s : states) {
            ::App::ChapterInfoData* info = chapters.add_chapterdata();
            info->set_chapterid(s.chapter);
            info->set_processstate(s.process);
            info->set_rewardreceivestate(s.rewardMask);
        }
        store.SaveRecord(userId, "chapter", chapters.SerializeAsString());
    };
}

void SideScreensFixture::GrantAtStart(std::vector<std::pair<std::int32_t, std::int64_t>> items) {
    if (items.empty()) return;
    // The earlier function is copied into the lambda, so repeated calls chain and run in the order
    // they were made.
    prepare = [before = prepare, items](PlayServer::PlayerStore& store, std::int64_t userId) {
        if (before) before(store, userId);
        store.Grant(userId, items);
    };
}

Vell::Ref<Vell::GameObject> SideScreensFixture::Find(const std::shared_ptr<Oru::Core::UI::UIView>& view,
                                                     const std::string& path) {
    return Oru::Test::FindWidget(view, path);
}

std::string SideScreensFixture::TextAt(const std::shared_ptr<Oru::Core::UI::UIView>& view,
                                       const std::string& path) {
    return Oru::Test::WidgetText(view, path);
}

bool SideScreensFixture::Shown(const std::shared_ptr<Oru::Core::UI::UIView>& view, const std::string& path) {
    return Oru::Test::WidgetShown(view, path);
}

void SideScreensFixture::Click(const std::shared_ptr<Oru::Core::UI::UIView>& view, const std::string& path) {
    const auto node = Find(view, path);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(node.IsSet()) << path;
    node->GetComponent<Vell::Button>()->onClick.Invoke();
}

Vell::Ref<Vell::GameObject> SideScreensFixture::Find(const Vell::ViewsHolder& cell, const std::string& path) {
    if (!cell.root.IsAlive()) return {};
    const auto t = cell.root->Find(path);
    return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
}

std::string SideScreensFixture::TextAt(const Vell::ViewsHolder& cell, const std::string& path) {
    const auto node = Find(cell, path);
    // A missing widget yields a text naming its path, so a failed comparison shows which one was
    // absent.
    return node.IsSet() ? node->GetComponent<Vell::UI::Text>()->text() : "<missing " + path + ">";
}

bool SideScreensFixture::Shown(const Vell::ViewsHolder& cell, const std::string& path) {
    const auto node = Find(cell, path);
    return node.IsSet() && node->activeInHierarchy();
}

void SideScreensFixture::Click(const Vell::ViewsHolder& cell, const std::string& path) {
    const auto node = Find(cell, path);
    ASSERT_TRUE(node.IsSet()) << path;
    node->GetComponent<Vell::Button>()->onClick.Invoke();
}

}  // namespace App::Runtime::Progression::Test
