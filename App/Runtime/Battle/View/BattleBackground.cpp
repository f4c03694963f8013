/*
 * Loads a scene model, shows one copy of it and shifts its paired floor pieces as the camera asks.
 * A finished load replaces the current background: the old copies are destroyed, the old model is
 * unloaded by its address, and Show builds the new copy and passes its scroll settings to the
 * camera. currentSeeScene points into the shown copy's component, so it must be cleared whenever
 * that copy goes.
 */
#include "App/Runtime/Battle/View/BattleBackground.h"

#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/ResRecorder.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Object.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle {

using Oru::Core::Manager::ResManager;

namespace {

// A copy of the scene goes, and out of the ledger of live copies with it.
void Release(Vell::Ref<Vell::GameObject>& copy) {
    // The name is read before the object is destroyed, as the ledger goes by name. The reference
    // is emptied afterwards, so a second call records nothing.
    if (copy.IsAlive()) {
        ResRecorder::RecordInstRel(copy->name());
        Vell::Object::Destroy(copy);
    }
    copy = {};
}

}  // namespace

// The callback runs after a failed load too, so it tells that the load has ended, not that a scene
// is shown.
void BattleBackground::LoadBattleScene(const std::string& bgName, std::function<void()> loadDoneAction) {
    const std::string address = "UI/prefab/" + bgName;
    ResManager::LoadAssetAsync<Vell::GameObject>(
        address, [this, address, done = std::move(loadDoneAction)](Vell::Ref<Vell::GameObject> model) {
            OnModelLoaded(address, std::move(model));
            if (done) done();
        });
}

void BattleBackground::OnModelLoaded(const std::string& address, Vell::Ref<Vell::GameObject> model) {
    // A failed load returns before RemoveCurrent, so the background already shown stays.
    if (!model.IsAlive()) {
        Vell::Log::Error("No Scene Object Loaded: " + address);
        return;
    }
    RemoveCurrent();
    herochapter_this = std::move(model);
    ffsceneName = address;
    Show();
}

void BattleBackground::DestroyShownScene() {
    for (auto& g : moveScenes) Release(g);
    moveScenes.clear();
    Release(instance);
    ffsceneChangeInstance = {};
    currentSeeScene = nullptr;
}

void BattleBackground::RemoveCurrent() {
    DestroyShownScene();
    // ffsceneName doubles as the unload address and is cleared with the model, so a repeated call
    // unloads nothing.
    if (herochapter_this.IsSet() && !ffsceneName.empty()) {
        if (unload) {
            unload(ffsceneName);
        } else {
            ResManager::Unload(ffsceneName);
        }
    }
    herochapter_this = {};
    ffsceneName.clear();
}

void BattleBackground::Show() {
    if (!herochapter_this.IsAlive()) {
        Vell::Log::Error("加载不出来场景");
        return;
    }
    instance = Vell::GameObject::Instantiate(herochapter_this);
    ResRecorder::RecordInstNew(instance->name());
    ffsceneChangeInstance = instance->GetComponent<FFSceneChange>();
    if (!ffsceneChangeInstance.IsAlive()) {
        Vell::Log::Error("没有这个FFSceneChange组件啊");
        return;
    }
    ffsceneChangeInstance->BuildFloorData();
    moveScenes = ffsceneChangeInstance->moveScenes;
    // The copy made its moving pieces too; each goes out of the ledger by
    // its own name when the background is removed.
    for (const auto& g : moveScenes) {
        if (g.IsAlive()) ResRecorder::RecordInstNew(g->name());
    }
    currentSeeScene = &ffsceneChangeInstance->sceneFloorDatas;
    BattleCamera* camera = BattleCamera::Instance;
    if (camera != nullptr) camera->GoWithPlayer = ffsceneChangeInstance->isMovespeedwithPlayer;
    // The parent is kept once found; a new search is made only while there is no live one.
    if (!barTrans.IsAlive()) barTrans = Vell::GameObject::Find("SceneLoader");
    if (barTrans.IsAlive()) {
        instance->transform()->SetParent(barTrans->transform(), false);
        barTrans->transform()->position({0, 9.14f, 0});
    }
    // An idle battle sits two units lower: a yPos of 5 is placed at 3.
    const float y = idleBattle ? ffsceneChangeInstance->yPos - 2 : ffsceneChangeInstance->yPos;
    instance->transform()->localPosition({0, y, 10.06f});
    ffsceneChangeInstance->ResetPos();
    ffsceneChangeInstance->SetQualityLevel();
    if (camera != nullptr) camera->ResetSpeed(&ffsceneChangeInstance->SceneSpeeds);
}

bool BattleBackground::Guard() const {
    if (moveScenes.empty()) {
        Vell::Log::Error("没有场景的数据");
        return false;
    }
    return currentSeeScene != nullptr && !currentSeeScene->empty();
}

// The pieces of one moveType work as a pair: the one whose sceneType equals seeSecenetype is in
// view, and the other is placed one Length beside it. With the piece in view at x 10 and a Length
// of 20, left puts the other at -10 and right at 30. An incomplete pair is left alone.
void BattleBackground::ChangeBackPic(bool left, int moveType) {
    if (!Guard()) return;
    SceneFloorData* inView = nullptr;
    SceneFloorData* hidden = nullptr;
    for (SceneFloorData& d : *currentSeeScene) {
        if (d.moveType != moveType) continue;
        if (d.sceneType == d.seeSecenetype) {
            inView = &d;
        } else {
            hidden = &d;
        }
    }
    if (inView == nullptr || hidden == nullptr || !inView->gameObject.IsAlive() ||
        !hidden->gameObject.IsAlive()) {
        return;
    }
    const Vell::Vector3 p = inView->gameObject->transform()->position();
    const float target = left ? p.x - inView->Length : p.x + inView->Length;
    if (hidden->gameObject->transform()->position().x == target) return;
    hidden->gameObject->transform()->position({target, p.y, p.z});
}

// Flips which piece counts as in view, 0 to 1 and anything else to 0. All pieces of the moveType
// flip together, so the pair keeps agreeing on the choice.
void BattleBackground::ChangeFeetScene(int moveType) {
    if (!Guard()) return;
    for (SceneFloorData& d : *currentSeeScene) {
        if (d.moveType == moveType) d.seeSecenetype = d.seeSecenetype == 0 ? 1 : 0;
    }
}

void BattleBackground::ChangeHeroChapterReset() {
    if (ffsceneChangeInstance.IsAlive()) ffsceneChangeInstance->ResetPos();
}

void BattleBackground::HideScene() {
    Vell::Log::Error("Start Hide Scene Object");
    if (instance.IsAlive()) instance->SetActive(false);
}

void BattleBackground::ShowScene() {
    Vell::Log::Error("Start Show Scene Object");
    if (instance.IsAlive()) instance->SetActive(true);
}

// The reset needs the live component, so it comes before the copy is destroyed. The sweep then
// removes scene copies under the parent that this object no longer refers to. The loaded model is
// kept.
void BattleBackground::DisMoveScene() {
    ChangeHeroChapterReset();
    DestroyShownScene();
    if (barTrans.IsAlive()) {
        for (auto& c : barTrans->GetComponentsInChildren<FFSceneChange>(true)) {
            if (c.IsAlive()) Vell::Object::Destroy(c->gameObject());
        }
    }
}

void BattleBackground::DelScene() {
    Release(delScene);
}

}  // namespace App::Runtime::Battle
