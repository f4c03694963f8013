#pragma once
#include <memory>

#include "App/Runtime/Battle/View/BattleBackground.h"
#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Battle {

// The drawn battle scene: the scene view with its driver and scrolling
// background, the background's "SceneLoader" and the battle camera, all under
// one root, so destroying the root ends the battle's presentation with it.
class BattleScene : public Vell::Behaviour {
public:
    // The root, named "FFBattle"; its driver's battle has the views installed.
    static Vell::Ref<Vell::GameObject> Create();

    void OnDestroy() override;

private:
    std::unique_ptr<BattleBackground> background_ = std::make_unique<BattleBackground>();
};

}  // namespace App::Runtime::Battle
