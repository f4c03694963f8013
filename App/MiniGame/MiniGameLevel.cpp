/*
 * Runs one attempt at the puzzle, up to its success or failure panel. Start resets the attempt,
 * binds the buttons and registers for three events; after that, control arrives through clicks and
 * EventManager. A right step comes in as CheckGameResult, which posts GamePass when the count
 * matches kRightStepsToWin and shows the success panel after a delay, while GameOver shows the
 * failure panel at once. The step count lives in PowuCommon, shared with the actors that raise it.
 */
#include "App/MiniGame/MiniGameLevel.h"

#include <algorithm>
#include <cmath>

#include "App/MiniGame/DelayToInvoke.h"
#include "App/MiniGame/EventManager.h"
#include "App/MiniGame/Item.h"
#include "App/MiniGame/PowuCommon.h"
#include "App/MiniGame/PowuGameEvent.h"
#include "App/MiniGame/PowuSuccessPanel.h"
#include "App/MiniGame/PowuTipsPanel.h"
#include "App/MiniGame/PuzzleTweens.h"
#include "App/MiniGame/WeakRef.h"
#include "Oru/App/Scenes/SceneSetting.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Async/Tween.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Transform.h"
#include "Vell/Platform/EngineSettings.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/EventSystem.h"

namespace Pinewick::Game {

namespace {

using Events = EventManager<PowuGameEvent>;

void PlayClip(const Vell::Ref<Vell::AudioSource>& source,
              const std::vector<Vell::Ref<Vell::AudioClip>>& clips, std::size_t index) {
    // An index past the end leaves the source as it is, so a level with fewer clips just skips
    // that sound.
    if (!source.IsAlive() || index >= clips.size()) return;
    source->clip = clips[index];
    source->Play();
}

void Hide(const Vell::Ref<Vell::GameObject>& object) {
    if (object.IsAlive()) object->SetActive(false);
}

// The buttons the scene binds to the level's operations, by their node names.
Vell::Ref<Vell::Button> ButtonAt(const Vell::Ref<Vell::GameObject>& root, std::string_view path) {
    if (!root.IsAlive()) return {};
    Vell::Ref<Vell::Transform> t = root->transform()->Find(path);
    return t.IsAlive() ? t->gameObject()->GetComponent<Vell::Button>() : Vell::Ref<Vell::Button>();
}

}  // namespace

void MiniGameLevel::Start() {
    // One drag at a time; the puzzle leaves it off for the rest of the run.
    Vell::EngineSettings::multiTouchEnabled(false);
    Vell::EventSystem::multiTouchEnabled(false);
    InitGame();
    Vell::Ref<MiniGameLevel> self = SelfAs<MiniGameLevel>();
    if (Vell::Ref<Vell::Transform> close = transform()->Find("Btn_Close"); close.IsAlive()) {
        mClose = close->gameObject()->GetComponent<Vell::Button>();
        // The button belongs to the level, so a strong reference in its callback would let the two
        // keep each other alive.
        WeakRef<Vell::GameObject> level(gameObject());
        if (mClose.IsAlive())
            mClose->onClick.AddListener([level] {
                if (Vell::Ref<Vell::GameObject> l = level.Lock(); l.IsAlive()) Vell::Object::Destroy(l);
            });
    }
    BindSceneButtons();
    // The level owns its entries, so none of them fires once it is dead, even before the registry
    // drops them at the next scene unload.
    Events::AddListener(PowuGameEvent::GameOver, self, [self](const Vell::Ref<Vell::Component>&) {
        if (self.IsAlive()) self->ShowFailed();
    });
    Events::AddListener(PowuGameEvent::CheckGameResult, self, [self](const Vell::Ref<Vell::Component>&) {
        if (self.IsAlive()) self->CheckGameResult();
    });
    Events::AddListener(PowuGameEvent::GameReset, self, [self](const Vell::Ref<Vell::Component>&) {
        if (self.IsAlive()) self->InitGame();
    });
}

void MiniGameLevel::BindSceneButtons() {
    const WeakRef<MiniGameLevel> self(SelfAs<MiniGameLevel>());
    auto bind = [&self](const Vell::Ref<Vell::Button>& button, void (MiniGameLevel::*op)()) {
        if (!button.IsAlive()) return;
        // Copies both captures, because the callback outlives this function and its locals.
        button->onClick.AddListener([self, op] {
            if (Vell::Ref<MiniGameLevel> level = self.Lock(); level.IsAlive()) (level.get()->*op)();
        });
    };
    bind(ButtonAt(gameObject(), "Btn_Back"), &MiniGameLevel::ClickBack);
    bind(ButtonAt(gameObject(), "Btn_Reset"), &MiniGameLevel::ClickReset);
    bind(ButtonAt(gameObject(), "Btn_Tips"), &MiniGameLevel::ClickTips);
    bind(ButtonAt(resultPanel_Success, "Image_bg/Btn_Win"), &MiniGameLevel::WinMiniGame);
    bind(ButtonAt(resultPanel_Failed, "Image_bg/Btn_Reset"), &MiniGameLevel::ClickReset);
    bind(ButtonAt(resultPanel_Failed, "Image_bg/Btn_Back"), &MiniGameLevel::ClickBack);
}

void MiniGameLevel::InitGame() {
    PowuCommon::AnswerVideoFlag = true;
    // The count is not part of the level, so a fresh copy would otherwise carry on from the steps
    // of the attempt before it.
    PowuCommon::RightStepNums = 0;
    PlayClip(audioSource, audios, 0);
    Hide(resultPanel_Failed);
    Hide(resultPanel_Success);
    Hide(tipsPanel);
}

void MiniGameLevel::CheckGameResult() {
    PlayClip(audioSource, audios, 1);
    // An exact match, not a minimum: the count rises by one per post, so the win is announced as
    // it reaches the mark, and a further right step goes past it without a second GamePass.
    if (PowuCommon::RightStepNums != kRightStepsToWin) return;
    Vell::Ref<MiniGameLevel> self = SelfAs<MiniGameLevel>();
    Events::PostNotification(PowuGameEvent::GamePass, self);
    // The GamePass listeners have already run here, and one of them may have destroyed the level.
    if (!self.IsAlive()) return;
    DelayToInvoke::DelayToInvokeDo(
        self,
        [self] {
            if (self.IsAlive()) self->PopIn(self->resultPanel_Success);
        },
        kSuccessPanelDelay);
}

void MiniGameLevel::ShowFailed() {
    PopIn(resultPanel_Failed);
}

void MiniGameLevel::PopIn(const Vell::Ref<Vell::GameObject>& panel) {
    if (!panel.IsAlive()) return;
    panel->SetActive(true);
    Vell::Ref<Vell::Transform> bg = panel->transform()->Find("Image_bg");
    // Starts from zero each time, so a panel left at full size by an earlier showing grows in
    // again.
    bg->localScale(Vell::Vector3::zero());
    ScaleTo(bg, Vell::Vector3::one(), kPopInSeconds);
}

void MiniGameLevel::WinMiniGame() {
    ClickBack();
}

void MiniGameLevel::ClickBack() {
    LoadEntryScene();
}

void MiniGameLevel::LoadEntryScene() {
    // Not awaited: the asset manager owns the load from here.
    Oru::Core::Manager::ResManager::LoadSceneAsync(
        Oru::App::Scenes::SceneSetting::Instance()->entrySceneAddressableName, Vell::LoadSceneMode::Single,
        true, 100);
}

void MiniGameLevel::ClickReset() {
    // Stops running tweens, such as a panel still popping in, before the listeners hide the panels
    // and LevelMgr replaces the level.
    Vell::Tween::KillEvery(false);
    Events::PostNotification(PowuGameEvent::GameReset, SelfAs<MiniGameLevel>());
}

void MiniGameLevel::ClickTips() {
    if (tipsPanel.IsAlive()) tipsPanel->SetActive(true);
}

void MiniGameLevel::CheckBgScrollRect() {
    if (!bgScrollRectRTs.IsAlive()) return;
    // Half the difference between 2048 and the screen width, as the furthest shift either way: a
    // width of 1080 gives 484, so x stays within -484 to 484. On a screen wider than 2048 the
    // difference is negative, and fabs keeps the lower limit below the upper one, as std::clamp
    // requires: 2560 gives 256.
    const float bound = std::fabs((2048.0f - static_cast<float>(Vell::Screen::width())) * 0.5f);
    Vell::Vector2 p = bgScrollRectRTs->anchoredPosition();
    p.x = std::clamp(p.x, -bound, bound);
    bgScrollRectRTs->anchoredPosition(p);
}

bool MiniGameLevel::ClaimHook(const Vell::Ref<Item>& item) {
    // The first claim wins and holds until ReleaseHook; until then even the same piece is refused.
    if (claimed_.IsSet()) return false;
    claimed_ = item;
    return true;
}

void MiniGameLevel::ReleaseHook() {
    claimed_ = {};
}

void MiniGameLevel::Remap(const Vell::RefRemap& remap) {
    remap(resultPanel_Failed);
    remap(resultPanel_Success);
    remap(tipsPanel);
    remap(audioSource);
    remap(bgScrollRectRTs);
    // These two are cleared, not remapped: a copy finds its own close button in Start and begins
    // with no piece claimed.
    mClose = {};
    claimed_ = {};
}

}  // namespace Pinewick::Game
