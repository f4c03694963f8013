#include "tools/screentour/BattlePages.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>
#include <typeinfo>

#include "App/Main/ScriptedTaps.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/FFAllPopupText.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/BattleScreens/BattleLevelupView.h"
#include "App/Runtime/BattleScreens/BattleReviveView.h"
#include "App/Runtime/BattleScreens/BattleShopView.h"
#include "App/Runtime/BattleScreens/BattleView.h"
#include "App/Runtime/BattleScreens/EliteBoxView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Views/AlertView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Text/Escape.h"
#include "Vell/Core/Time.h"
#include "Vell/Sdl/SdlFrontEnd.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/UiTestDriver.h"
#include "tests/Support/WidgetTap.h"

namespace ScreenTour {
namespace {

namespace Battle = App::Runtime::Battle;
namespace Screens = App::Runtime::BattleScreens;
using App::Runtime::System::ChapterBattleSystem;
using Oru::Core::UI::UIManager;
using Oru::Core::UI::ViewPtr;

constexpr float kFrame = 1.0f / 60.0f;
// Battle frames, stepped without drawing between the pictures.
constexpr float kBattleFrame = 1.0f / 30.0f;

ChapterBattleSystem* Mode() {
    return App::Runtime::GameArchitecture::Interface().GetSystem<ChapterBattleSystem>();
}

Battle::Logic* RunningLogic() {
    ChapterBattleSystem* mode = Mode();
    return mode != nullptr && mode->IsBattleReady() && Battle::BattleCamera::Instance != nullptr
               ? mode->GetLogic()
               : nullptr;
}

template <class T>
std::shared_ptr<T> Screen() {
    return UIManager::Instance()->GetSingletonView<T>();
}

Vell::Ref<Vell::GameObject> Widget(const ViewPtr& view, const std::string& path) {
    if (!view || !view->Controller.IsAlive()) return {};
    const auto t = view->Controller->transform()->Find(path);
    return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
}

bool Tap(const ViewPtr& view, const Vell::Ref<Vell::GameObject>& node) {
    return Oru::Test::TapWidget(view, node);
}
bool Tap(const ViewPtr& view, const std::string& path) {
    return Tap(view, Widget(view, path));
}

// The first offer under a row of a screen.
bool TapFirstOffer(const ViewPtr& view, const std::string& row) {
    const auto root = Widget(view, row);
    return root.IsSet() && root->transform()->childCount() > 0 &&
           Tap(view, root->transform()->GetChild(0)->gameObject());
}

// The elite box on screen has had its details pressed: a press again restarts
// the reveal, so they are pressed once per box.
bool boxDetailsPressed = false;

// Takes what each pick offers first, opens the elite box and revives, as a
// player in a hurry would; true while one of them is up.
bool AnswerPicks() {
    if (const auto pick = Screen<Screens::BattleLevelupView>()) {
        TapFirstOffer(pick, "Panel/RefreshCheatsArea/CheatsRoot");
        return true;
    }
    if (const auto shop = Screen<Screens::BattleShopView>()) {
        TapFirstOffer(shop, "Panel/SkillRoot");
        return true;
    }
    if (const auto box = Screen<Screens::EliteBoxView>()) {
        if (Tap(box, "Panel/Confirm"))
            boxDetailsPressed = false;
        else if (!boxDetailsPressed)
            boxDetailsPressed = Tap(box, "Panel/ShowDetail");
        return true;
    }
    return Screen<Screens::BattleReviveView>() != nullptr;
}

float Distance(const Battle::Role& role) {
    const auto* view = dynamic_cast<const Battle::RoleController*>(role.Controller());
    if (view == nullptr || !view->IsRunning() || Battle::BattleCamera::Instance == nullptr) return 1e9f;
    return std::abs(view->GetPosition().x - Battle::BattleCamera::Instance->transform()->position().x);
}

// Living enemies within sight of the camera.
int EnemiesInSight(const Battle::Logic& logic, bool bossOnly) {
    int n = 0;
    for (const Battle::Role* r : logic.AllRoleList)
        if (r->Side == cfg::SideType::Enemy && !r->IsDead() && (!bossOnly || r->IsBoss()) &&
            Distance(*r) < 3.0f)
            ++n;
    return n;
}

// A hit's number shown whole over a role.
bool NumberShown() {
    for (const auto& [i, t] : Battle::FFAllPopupText::Instance().allUIPopupTextClass)
        if (t.TextPopup.IsAlive() && t.TextPopup->GetAlpha() > 0.9f && t.scaleState >= 3) return true;
    return false;
}

double BattleSeconds(const Battle::Logic& logic) {
    return logic.LogicFrameCount * static_cast<double>(Vell::Time::fixedDeltaTime);
}

struct Moment {
    std::string name;
    // Battle time the moment may take to come.
    double withinSeconds;
    std::function<bool(const Battle::Logic&)> reached;
};

const std::vector<Moment>& Moments() {
    static const std::vector<Moment> moments = {
        // The first wave has come within sight of the hero.
        {"ChapterBattle.Start", 30, [](const Battle::Logic& l) { return EnemiesInSight(l, false) >= 1; }},
        // A minute in: a crowd, and damage numbers over it.
        {"ChapterBattle.MidFight", 120,
         [](const Battle::Logic& l) {
             return BattleSeconds(l) >= 60 && EnemiesInSight(l, false) >= 2 && NumberShown();
         }},
        // The chapter's boss, once the three minutes have run out, as soon as
        // it has come into sight: the hero does not give it long.
        {"ChapterBattle.Boss", 260, [](const Battle::Logic& l) { return EnemiesInSight(l, true) >= 1; }},
    };
    return moments;
}

// Real time while a request is answered, so the server's replies keep their
// pace; false when `done` did not come within a minute or an alert nobody
// answers stayed up (a tapped one is gone within its closing).
constexpr int kChallengeRetryFrames = 300;
constexpr int kChallengeTaps = 4;

bool WaitInRealTime(Vell::SdlFrontEnd& frontEnd, const ScriptedTaps& alerts,
                    const std::function<bool()>& done) {
    const auto frame = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    int alertFrames = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        if (done()) return true;
        const auto alert = alerts.BlockingAlert();
        alertFrames = alert ? alertFrames + 1 : 0;
        if (alertFrames > 120) {
            std::fprintf(stderr, "screentour: the chapter battle stopped at an alert: %s\n",
                         Vell::Text::EscapeBytes(*alert).c_str());
            return false;
        }
        frontEnd.RunFrame(kFrame);
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return done();
}

// The chapter's quick challenge, offered once it was passed, starts a few
// minutes in: the tour plays from the start.
void DeclineQuickChallenge(const ScriptedTaps& alerts) {
    const auto alert = alerts.BlockingAlert();
    if (!alert || !alert->starts_with("快速挑战")) return;
    if (const auto* views = UIManager::Instance()->GetViews(typeid(Oru::App::Views::AlertView)))
        for (const ViewPtr& v : *views) Tap(v, "Panel/BtnCancel");
}

// Steps the battle, answering its picks, until `reached` holds with nothing
// in front of the fight; false when the battle time runs past `withinSeconds`
// or the battle ends first. A battle held still by a screen nobody answers
// runs out of frames instead.
bool StepUntil(const Moment& moment) {
    const int frames = static_cast<int>(moment.withinSeconds / kBattleFrame) * 3;
    for (int i = 0; i < frames; ++i) {
        Battle::Logic* logic = RunningLogic();
        if (logic == nullptr) return false;
        const bool picking = AnswerPicks();
        if (!picking && moment.reached(*logic)) return true;
        if (BattleSeconds(*logic) > moment.withinSeconds) return false;
        Vell::Engine::Step(kBattleFrame);
    }
    return false;
}

bool Shoot(Vell::SdlFrontEnd& frontEnd, const std::string& name, const std::filesystem::path& out) {
    frontEnd.ui().DrawFrame(Vell::Color(0, 0, 0, 1));
    const std::filesystem::path file = out / (name + ".png");
    const bool written = frontEnd.target().SavePng(file.string());
    if (written) std::printf("screentour: %s -> %s\n", name.c_str(), file.string().c_str());
    return written;
}

}  // namespace

const std::vector<std::string>& BattleMomentNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Moment& m : Moments()) out.push_back(m.name);
        return out;
    }();
    return names;
}

int VisitBattle(Vell::SdlFrontEnd& frontEnd,
                const std::vector<const Oru::Core::UI::UIViewRegistry::Entry*>& screens,
                const std::vector<std::string>& moments, const std::filesystem::path& out,
                const std::function<bool(const Oru::Core::UI::UIViewRegistry::Entry&)>& visit,
                std::vector<std::string>& failed) {
    const auto failAll = [&](const char* why) {
        std::fprintf(stderr, "screentour: the chapter battle %s\n", why);
        for (const auto* e : screens) failed.push_back(e->info.Name);
        for (const std::string& m : moments) failed.push_back(m);
        return 0;
    };
    // Battle frames pass engine time far faster than replies come: no request may time out meanwhile.
    Oru::App::ApiManager::Settings().timeoutSeconds = 1e6;
    Oru::App::ApiManager::Settings().connectTimeoutSeconds = 1e6;
    // The prepared player fights the chapter after the one it passed; its
    // level-1 hero alone falls there before the pages' moments, so the tour
    // hands the battle a hero that lasts to the boss.
    auto& hooks = App::Runtime::BattleModes::Hooks();
    if (!hooks.battleHero && Mode() != nullptr) {
        Battle::BattleRoleData hero = Mode()->GetHeroBattleRoleData(nullptr);
        if (hero.heroTid == 0) hero.heroTid = 1001;
        hero.extraAttr.roleAttrs = {{cfg::Role::AttrType::HP, 500000},
                                    {cfg::Role::AttrType::Attack, 120},
                                    {cfg::Role::AttrType::MoveSpeed, 300}};
        hooks.battleHero = [hero] { return hero; };
    }
    const ScriptedTaps alerts;
    const auto main = Screen<App::Runtime::Progression::MainView>();
    if (!WaitInRealTime(frontEnd, alerts, [&main] { return Tap(main, "Chapter/NorChapterChallengeBtn"); }))
        return failAll("could not be challenged from the main screen");
    // A tap that met something in front of the button (a screen still fading
    // out, a request's mask) is repeated a few seconds later, as a player would.
    int waited = 0;
    int taps = 1;
    if (!WaitInRealTime(frontEnd, alerts, [&] {
            DeclineQuickChallenge(alerts);
            if (RunningLogic() != nullptr && Screen<Screens::BattleView>()) return true;
            if (++waited % kChallengeRetryFrames == 0 && taps < kChallengeTaps && !alerts.BlockingAlert() &&
                RunningLogic() == nullptr && Tap(main, "Chapter/NorChapterChallengeBtn")) {
                ++taps;
                std::printf(
                    "screentour: the chapter challenged again (the last tap met something in front)\n");
            }
            return false;
        }))
        return failAll("did not start");

    int written = 0;
    std::size_t next = 0;
    const auto take = [&](const Moment& m) {
        if (next < moments.size() && moments[next] == m.name) {
            ++next;
            if (StepUntil(m) && Shoot(frontEnd, m.name, out)) {
                ++written;
            } else {
                const Battle::Logic* logic = RunningLogic();
                std::fprintf(stderr, "screentour: the chapter battle did not reach %s (%s)\n", m.name.c_str(),
                             logic ? ("still at " + std::to_string(BattleSeconds(*logic)) + " s").c_str()
                                   : "it ended first");
                failed.push_back(m.name);
            }
        }
    };
    // The screens open over the fight once it has begun.
    take(Moments().front());
    if (!screens.empty() && !StepUntil(Moments().front()))
        return written + failAll("did not begin its fight");
    // Damage numbers draw in a canvas of their own above every screen: the
    // fight holds still, its numbers cleared, while the battle screens are up.
    struct TourHold {};
    if (!screens.empty()) {
        Mode()->OpenNeedPauseView(typeid(TourHold));
        Battle::FFAllPopupText::Instance().ClearAllTexts();
    }
    for (const auto* e : screens) {
        if (visit(*e)) {
            ++written;
            std::printf("screentour: %s over the chapter battle at %.1f s\n", e->info.Name.c_str(),
                        RunningLogic() ? BattleSeconds(*RunningLogic()) : -1.0);
        } else {
            failed.push_back(e->info.Name);
        }
    }
    if (!screens.empty() && Mode() != nullptr) Mode()->CloseNeedPauseView(typeid(TourHold));
    for (std::size_t i = 1; i < Moments().size(); ++i) take(Moments()[i]);

    if (ChapterBattleSystem* mode = Mode(); mode != nullptr && mode->IsBattle()) mode->ExitBattle().Forget();
    WaitInRealTime(frontEnd, alerts, [] {
        const auto back = Screen<App::Runtime::Progression::MainView>();
        return back && back->IsInitialized && RunningLogic() == nullptr;
    });
    return written;
}

}  // namespace ScreenTour
