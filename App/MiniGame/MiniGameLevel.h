#pragma once
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Platform/Audio/AudioClip.h"
#include "Vell/Platform/Audio/AudioSource.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"

namespace Pinewick::Game {

class Item;

// The level object: counts right steps through the puzzle's events and shows
// the result and tips panels. A reset replaces the whole object (LevelMgr).
class MiniGameLevel : public Vell::Cloneable<MiniGameLevel> {
public:
    static constexpr int kRightStepsToWin = 9;
    static constexpr float kSuccessPanelDelay = 4.0f;
    static constexpr float kPopInSeconds = 0.5f;

    Vell::Ref<Vell::GameObject> resultPanel_Failed;
    Vell::Ref<Vell::GameObject> resultPanel_Success;
    Vell::Ref<Vell::GameObject> tipsPanel;
    // [0] at every start or reset, [1] at every right step.
    std::vector<Vell::Ref<Vell::AudioClip>> audios;
    Vell::Ref<Vell::AudioSource> audioSource;
    Vell::Ref<Vell::RectTransform> bgScrollRectRTs;
    Vell::Ref<Vell::Button> mClose;

    void InitGame();
    void CheckGameResult();

    // Bound to the scene's buttons.
    void WinMiniGame();
    void ClickBack();
    void ClickReset();
    void ClickTips();
    void CheckBgScrollRect();
    // The leave of both WinMiniGame and ClickBack, for buttons that outlive the level.
    static void LoadEntryScene();

    // The hooks every piece gets. Only the release is called (after each drop).
    bool ClaimHook(const Vell::Ref<Item>& item);
    void ReleaseHook();
    void DataHook() {}
    const Vell::Ref<Item>& claimed() const { return claimed_; }

    void Remap(const Vell::RefRemap& remap) override;

protected:
    void Start() override;

private:
    void ShowFailed();
    void PopIn(const Vell::Ref<Vell::GameObject>& panel);
    void BindSceneButtons();

    Vell::Ref<Item> claimed_;
};

}  // namespace Pinewick::Game
