#pragma once
#include <functional>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/View/FFSceneChange.h"

namespace App::Runtime::Battle {

// The scrolling background of the battle scene driver: loads a model under
// "UI/prefab/", shows it under "SceneLoader" and wraps its layers when the
// camera reaches an edge.
class BattleBackground : public IBattleBackground {
public:
    Vell::Ref<FFSceneChange> ffsceneChangeInstance;
    Vell::Ref<Vell::GameObject> herochapter_this;  // the loaded model
    Vell::Ref<Vell::GameObject> instance;          // its instance in the scene
    std::string ffsceneName;
    std::vector<Vell::Ref<Vell::GameObject>> moveScenes;
    std::vector<SceneFloorData>* currentSeeScene = nullptr;
    Vell::Ref<Vell::GameObject> delScene;
    Vell::Ref<Vell::GameObject> barTrans;
    bool idleBattle = false;

    void LoadBattleScene(const std::string& bgName, std::function<void()> loadDoneAction) override;
    void ChangeBattleScene(const std::string& bgName) { LoadBattleScene(bgName, {}); }
    // The load's completion; public so a scene can hand over a model it holds.
    void OnModelLoaded(const std::string& address, Vell::Ref<Vell::GameObject> model);
    void ChangeBackPic(bool left, int moveType);
    void ChangeFeetScene(int moveType);
    void ChangeHeroChapterReset();
    void HideScene();
    void ShowScene();
    void DisMoveScene();
    void DelScene() override;
    void Destroy() override { RemoveCurrent(); }

    // Releases a model by address; the resource manager by default.
    std::function<void(const std::string&)> unload;

private:
    // The shown copy and its moving pieces go; the loaded model stays.
    void DestroyShownScene();
    void RemoveCurrent();
    void Show();
    bool Guard() const;
};

}  // namespace App::Runtime::Battle
