/*
 * Builds the battle scene as one object tree and wires it to the presentation layer. Create adds
 * the camera, the scene view and the driver, then installs the views into the driver's battle;
 * OnDestroy takes them out again.
 */
#include "App/Runtime/Battle/View/BattleScene.h"

#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattlePresentation.h"
#include "App/Runtime/Battle/View/BattleSceneView.h"
#include "App/Runtime/Battle/View/RadialBlur.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/Camera.h"

namespace App::Runtime::Battle {

Vell::Ref<Vell::GameObject> BattleScene::Create() {
    Vell::Ref<Vell::GameObject> root = Vell::GameObject::Create("FFBattle");
    Vell::Ref<BattleScene> self = root->AddComponent<BattleScene>();

    Vell::Ref<Vell::GameObject> loader = Vell::GameObject::Create("SceneLoader");
    loader->transform()->SetParent(root->transform(), false);

    Vell::Ref<Vell::GameObject> camObj = Vell::GameObject::Create("BattleCamera");
    camObj->transform()->SetParent(root->transform(), false);
    Vell::Ref<Vell::Camera> cam = camObj->AddComponent<Vell::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = BattleCamera::kBattleSize;
    cam->clearFlags = Vell::CameraClearFlags::SolidColor;
    cam->backgroundColor = Vell::Color(0.42f, 0.62f, 0.82f, 1.0f);
    Vell::Ref<BattleCamera> battleCamera = camObj->AddComponent<BattleCamera>();
    // Off until a skill asks for it for a while.
    Vell::Ref<imageEffect::RadialBlur> blur = camObj->AddComponent<imageEffect::RadialBlur>();
    // The component starts enabled by default, so it is switched off explicitly.
    blur->enabled(false);

    // The scene component first: the driver takes the one it finds.
    root->AddComponent<BattleSceneView>();
    FFBattleDriver* driver = root->AddComponent<FFBattleDriver>().get();
    // The driver gets a plain pointer; this scene component keeps ownership, so the background
    // lives only as long as the component does.
    driver->background = self->background_.get();
    BattlePresentation::Install(driver->Logic->Views(), battleCamera.get(),
                                &FrameworkBattleAudio::Instance());
    battleCamera->SetFollowModeFF();
    // This has to follow Install, which replaces the services object and would discard a hook set
    // earlier. The hook can outlast the scene, hence the check that the component is still alive
    // before its background is touched.
    BattlePresentation::Services().clearBackground = [self] {
        if (self.IsAlive()) self->background_->Destroy();
    };
    return root;
}

void BattleScene::OnDestroy() {
    Vell::Ref<FFBattleDriver> driver = gameObject()->GetComponent<FFBattleDriver>();
    // Either the driver or its battle may already be absent at this point, and then there are no
    // slots to empty.
    if (driver.IsSet() && driver->Logic != nullptr) BattlePresentation::Uninstall(driver->Logic->Views());
}

}  // namespace App::Runtime::Battle
