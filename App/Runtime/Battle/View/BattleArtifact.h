#pragma once
#include <string>

#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "App/Runtime/Battle/View/Pool.h"
#include "Vell/Core/Component.h"
#include "Vell/Math/FixedVector.h"

namespace App::Runtime::Battle::Controllers {

// An equipped artifact's model floating behind the player's hero.
class BattleArtifact : public Vell::Cloneable<BattleArtifact, Vell::Behaviour>,
                       public Battle::BattleArtifact {
public:
    // The holder's agent, taken when the component starts.
    Vell::Ref<Hepler::ObjectAgent> oaObj;
    float posX1 = 105, posX2 = 70, posY1 = 150, posY2 = 175, posFront = 30, posBack = -30;
    float flyHeight = 0;
    Vell::TSVector pos{};
    float traceSpeed = 0.1f;
    bool started = false;
    Vell::TSVector targetPos{};
    float flyTime = 0;

    // Back to a fresh state for a new owner: a pooled holder keeps its one
    // component, which must not stay bound to its earlier role.
    void ResetFor(const std::string& model);
    Vell::TSVector GetOffset() const;
    void Update() override;
    void Stop() override;
    void PlayFlyPerform(const std::string& mName, int delayTime) override;

private:
    void TryStart();
};

}  // namespace App::Runtime::Battle::Controllers
