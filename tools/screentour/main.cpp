// screentour: runs the game against an in-process play server holding a
// prepared player, opens every registered screen in turn and writes what it
// shows as one PNG per screen, then the grid blocks no screen places; then it
// shows the screens whose answer to a tap is worth seeing (a toast); then it
// enters a chapter battle from the main screen, opens the battle screens over
// the running battle and writes pages of the battle at a few moments. A screen
// that fails to open, or whose model draws no figure, fails the tour.
//
//   screentour --out DIR [--view NAME] [--fixture FILE]
//   screentour --list
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "App/Main/GameSetup.h"
#include "App/Main/ScriptedTaps.h"
#include "App/MiniGame/LevelMgr.h"
#include "App/MiniGame/PuzzleScene.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Scene.h"
#include "Vell/Core/Text/Escape.h"
#include "Vell/Sdl/SdlFrontEnd.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "tests/Support/WidgetTap.h"
#include "tools/playserver/PlayServer.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/screentour/ActivityViewParams.h"
#include "tools/screentour/BattlePages.h"
#include "tools/screentour/BattleViewParams.h"
#include "tools/screentour/GridPages.h"
#include "tools/screentour/LayoutCheck.h"
#include "tools/screentour/ModelCheck.h"
#include "tools/screentour/PlayerFixture.h"
#include "tools/screentour/PushGiftViewParams.h"
#include "tools/screentour/ViewParams.h"

#ifndef SCREENTOUR_FIXTURE
#define SCREENTOUR_FIXTURE "tools/screentour/player.json"
#endif

namespace {

using Oru::Core::UI::UIManager;
using Oru::Core::UI::UIViewRegistry;
using Oru::Core::UI::ViewPtr;

constexpr float kFrame = 1.0f / 60.0f;
// Long enough for the closing animations of the popups (0.2 to 0.3 s).
constexpr int kSettleFrames = 30;
constexpr int kOpenFrames = 600;
constexpr const char* kPuzzlePage = "PowuGame";

// A screen as a tap on one of its buttons leaves it, a few frames later.
struct TapPage {
    const char* name;
    const char* view;
    const char* button;
    int frames;
};
// They change the player (a one-key wear puts gear on), so they come after every plain screen.
constexpr TapPage kTapPages[] = {
    // Its toast has faded in and stays (0.5 s in, 1 s shown) under the new totals.
    {"EquipView.QuickWear", "EquipView", "Bag/QuicklyWearBtn", 45},
};

struct Args {
    std::filesystem::path out;
    std::string view;
    std::filesystem::path fixture = SCREENTOUR_FIXTURE;
    bool list = false;
};

int Usage() {
    std::fprintf(stderr, "usage: screentour --out DIR [--view NAME] [--fixture FILE] | --list\n");
    return 2;
}

bool Parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue)
            a.out = argv[++i];
        else if (arg == "--view" && hasValue)
            a.view = argv[++i];
        else if (arg == "--fixture" && hasValue)
            a.fixture = argv[++i];
        else if (arg == "--list")
            a.list = true;
        else
            return false;
    }
    return a.list || !a.out.empty();
}

std::vector<ViewPtr> OpenViews() {
    std::vector<ViewPtr> views;
    for (const auto& [type, list] : UIManager::_openedViewsByType())
        for (const ViewPtr& v : list) views.push_back(v);
    return views;
}

// Real time while the game logs in, so the server's answers and the
// time-outs keep their pace.
bool ReachGame(Vell::SdlFrontEnd& frontEnd) {
    ScriptedTaps taps;
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(16667);
    auto next = Clock::now();
    for (int i = 0; i < 3 * 60 * 60; ++i) {
        frontEnd.RunFrame(kFrame);
        taps.Update();
        if (const auto alert = taps.BlockingAlert()) {
            std::fprintf(stderr, "screentour: the game stopped at an alert: %s\n",
                         Vell::Text::EscapeBytes(*alert).c_str());
            return false;
        }
        if (GameSetup::InGame()) return true;
        next += frame;
        std::this_thread::sleep_until(next);
    }
    std::fprintf(stderr, "screentour: the game scene was not reached within three minutes\n");
    return false;
}

// Opens one screen over the game scene (and taps the page's button), writes
// its PNG and closes what it opened; false when it does not open.
bool Visit(Vell::SdlFrontEnd& frontEnd, const UIViewRegistry::Entry& entry,
           const std::filesystem::path& out, const TapPage* tap = nullptr) {
    const std::string name = tap ? tap->name : entry.info.Name;
    // A screen the game has up already (the battle's own) is shown as it is.
    if (const ViewPtr open = UIManager::Instance()->GetSingletonView(entry.type);
        open && open->IsInitialized) {
        const std::filesystem::path file = out / (name + ".png");
        frontEnd.ui().DrawFrame(Vell::Color(0, 0, 0, 1));
        const bool written = frontEnd.target().SavePng(file.string());
        if (written) std::printf("screentour: %s -> %s\n", name.c_str(), file.string().c_str());
        return written;
    }
    std::set<const Oru::Core::UI::UIView*> before;
    for (const ViewPtr& v : OpenViews()) before.insert(v.get());
    auto task = UIManager::Instance()->OpenView(entry.type, ScreenTour::ParamFor(entry.info.Name));
    for (int i = 0; i < kOpenFrames && !task.IsCompleted(); ++i) frontEnd.RunFrame(kFrame);
    if (!task.IsSucceeded() || !task.Result()) {
        std::fprintf(stderr, "screentour: %s did not open%s\n", name.c_str(),
                     task.IsCompleted() ? "" : " within ten seconds");
        return false;
    }
    for (int i = 0; i < ScreenTour::SettleFramesFor(entry.info.Name); ++i) frontEnd.RunFrame(kFrame);
    bool written = true;
    if (tap) {
        const auto button = task.Result()->ViewObject->transform()->Find(tap->button);
        written = button.IsSet() && Oru::Test::TapWidget(task.Result(), button->gameObject());
        if (!written) std::fprintf(stderr, "screentour: %s: %s cannot be tapped\n", name.c_str(), tap->button);
        for (int i = 0; written && i < tap->frames; ++i) frontEnd.RunFrame(kFrame);
    }
    if (written) {
        for (const std::string& problem : ScreenTour::CheckTextLayout(task.Result()->ViewObject))
            std::printf("screentour: layout: %s\n", problem.c_str());
        const std::filesystem::path file = out / (name + ".png");
        written = frontEnd.target().SavePng(file.string());
        if (written) std::printf("screentour: %s -> %s\n", name.c_str(), file.string().c_str());
        // A screen's model shows a figure, not a box.
        written = ScreenTour::ModelsDrawn(frontEnd, name) && written;
    }
    for (const ViewPtr& v : OpenViews())
        if (!before.contains(v.get())) UIManager::Instance()->CloseView(typeid(*v), v);
    for (int i = 0; i < kSettleFrames; ++i) frontEnd.RunFrame(kFrame);
    return written;
}

// Shows one grid page, writes its PNG and takes it down; false when its block
// does not load.
bool Visit(Vell::SdlFrontEnd& frontEnd, const ScreenTour::GridPage& page, const std::filesystem::path& out) {
    auto load = Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::GameObject>(page.address);
    for (int i = 0; i < kOpenFrames && !load.IsCompleted(); ++i) frontEnd.RunFrame(kFrame);
    if (!load.IsSucceeded() || !load.Result().IsSet()) {
        std::fprintf(stderr, "screentour: the block %s did not load\n", page.address.c_str());
        return false;
    }
    const Vell::Ref<Vell::GameObject> shown = ScreenTour::ShowGridPage(page, load.Result());
    for (int i = 0; i < kSettleFrames; ++i) frontEnd.RunFrame(kFrame);
    const std::filesystem::path file = out / (page.address + ".png");
    const bool written = frontEnd.target().SavePng(file.string());
    if (written) std::printf("screentour: %s -> %s\n", page.address.c_str(), file.string().c_str());
    Vell::Object::Destroy(shown);
    for (int i = 0; i < kSettleFrames; ++i) frontEnd.RunFrame(kFrame);
    return written;
}

// Leaves the game for the puzzle scene and writes its picture; the puzzle
// replaces every open scene, so it comes last.
bool VisitPuzzle(Vell::SdlFrontEnd& frontEnd, const std::filesystem::path& out) {
    Pinewick::Game::PuzzleScene::Open();
    for (int i = 0; i < kSettleFrames; ++i) frontEnd.RunFrame(kFrame);
    if (!Vell::FindObjectOfType<Pinewick::Game::LevelMgr>().IsAlive()) {
        std::fprintf(stderr, "screentour: the puzzle scene did not open\n");
        return false;
    }
    const std::filesystem::path file = out / (std::string(kPuzzlePage) + ".png");
    const bool written = frontEnd.target().SavePng(file.string());
    if (written) std::printf("screentour: %s -> %s\n", kPuzzlePage, file.string().c_str());
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Args args;
    if (!Parse(argc, argv, args)) return Usage();
    if (args.list) {
        for (const auto* e : UIViewRegistry::All()) std::printf("%s\n", e->info.Name.c_str());
        for (const auto& page : ScreenTour::GridPages()) std::printf("%s\n", page.address.c_str());
        for (const TapPage& page : kTapPages) std::printf("%s\n", page.name);
        for (const std::string& moment : ScreenTour::BattleMomentNames()) std::printf("%s\n", moment.c_str());
        std::printf("%s\n", kPuzzlePage);
        return 0;
    }
    std::vector<const UIViewRegistry::Entry*> tour, battleScreens;
    for (const auto* e : UIViewRegistry::All())
        if (args.view.empty() || e->info.Name == args.view)
            (ScreenTour::IsBattleScreen(e->info.Name) ? battleScreens : tour).push_back(e);
    std::vector<const ScreenTour::GridPage*> pages;
    for (const auto& page : ScreenTour::GridPages())
        if (args.view.empty() || page.address == args.view) pages.push_back(&page);
    std::vector<std::pair<const UIViewRegistry::Entry*, const TapPage*>> tapped;
    for (const TapPage& page : kTapPages)
        if (args.view.empty() || args.view == page.name)
            for (const auto* e : UIViewRegistry::All())
                if (e->info.Name == page.view) tapped.emplace_back(e, &page);
    std::vector<std::string> moments;
    for (const std::string& moment : ScreenTour::BattleMomentNames())
        if (args.view.empty() || moment == args.view) moments.push_back(moment);
    const bool puzzle = args.view.empty() || args.view == kPuzzlePage;
    const std::size_t total =
        tour.size() + battleScreens.size() + pages.size() + tapped.size() + moments.size() + (puzzle ? 1 : 0);
    if (total == 0) {
        std::fprintf(stderr, "screentour: no screen is registered as \"%s\" (see --list)\n",
                     args.view.c_str());
        return 2;
    }
    try {
        const ScreenTour::PlayerFixture fixture = ScreenTour::PlayerFixture::Load(args.fixture);
        std::filesystem::create_directories(args.out);
        // A fresh player and fresh preferences each run, beside the pictures.
        const std::filesystem::path work = args.out / ".tour";
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);

        PlayServer::Options options;
        options.dataDir = work / "playserver";
        options.onNewPlayer = [&fixture](PlayServer::PlayerStore& store, std::int64_t userId) {
            fixture.ApplyTo(store, userId, static_cast<std::int64_t>(std::time(nullptr)));
        };
        PlayServer::Server server(std::move(options));
        if (!server.Start()) {
            std::fprintf(stderr, "screentour: the play server did not start\n");
            return 1;
        }
        setenv("ORU_PLAYSERVER_PORT", std::to_string(server.Port()).c_str(), 1);

        GameSetup::InstallGame();
        Vell::SdlFrontEnd::Options frontOptions;
        frontOptions.mode = Vell::SdlFrontEnd::Mode::Offscreen;
        frontOptions.width = GameSetup::kWidth;
        frontOptions.height = GameSetup::kHeight;
        Vell::SdlFrontEnd frontEnd(frontOptions);
        Vell::SceneManager::LoadScene("Splash");
        if (!ReachGame(frontEnd)) return 1;
        ScreenTour::HoldPushedOffers();
        ScreenTour::HoldDailyChargeGift();
        for (int i = 0; i < kSettleFrames; ++i) frontEnd.RunFrame(kFrame);

        std::vector<std::string> failed;
        for (const auto* e : tour)
            if (!Visit(frontEnd, *e, args.out)) failed.push_back(e->info.Name);
        for (const auto* page : pages)
            if (!Visit(frontEnd, *page, args.out)) failed.push_back(page->address);
        for (const auto& [e, page] : tapped)
            if (!Visit(frontEnd, *e, args.out, page)) failed.push_back(page->name);
        if (!battleScreens.empty() || !moments.empty())
            ScreenTour::VisitBattle(
                frontEnd, battleScreens, moments, args.out,
                [&frontEnd, &args](const UIViewRegistry::Entry& e) { return Visit(frontEnd, e, args.out); },
                failed);
        if (puzzle && !VisitPuzzle(frontEnd, args.out)) failed.push_back(kPuzzlePage);
        server.Stop();
        if (!failed.empty()) {
            std::string names;
            for (const std::string& n : failed) names += " " + n;
            std::fprintf(stderr, "screentour: %zu of %zu screens failed:%s\n", failed.size(), total,
                         names.c_str());
            return 1;
        }
        std::printf("screentour: %zu screens written to %s\n", total, args.out.string().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screentour: %s\n", e.what());
        return 1;
    }
}
