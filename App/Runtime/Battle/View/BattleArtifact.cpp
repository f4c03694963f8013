/*
 * Makes an artifact model trail its hero: each update computes a target beside the role, moves a
 * logic-space position part of the way there and writes the matching world position. ResetFor
 * prepares a pooled holder, the first updates wait until a model hangs under it, and Stop hands
 * the holder back to the pool. posType picks one of two places, and flyHeight lifts either for a
 * limited time.
 */
#include "App/Runtime/Battle/View/BattleArtifact.h"

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Utils/DelayInvoker.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "Vell/Anim/Animator.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle::Controllers {

using Vell::FP;
using Vell::TSVector;

void BattleArtifact::ResetFor(const std::string& model) {
    modelName = model;
    m_Role = nullptr;
    posType = 0;
    flyHeight = 0;
    flyTime = 0;
    pos = TSVector::zero;
    targetPos = TSVector::zero;
    started = false;
    oaObj = {};
    enabled(true);
}

// With the default fields and posType 0, facing left gives x 105, y 30, z 150, and any other
// facing, or no role, gives x -105, y -30, z 175.
TSVector BattleArtifact::GetOffset() const {
    const bool left = m_Role != nullptr && m_Role->FaceDirection() == TSVector::left;
    float x, y, z;
    if (posType == 0) {
        x = left ? posX1 : -posX1;
        y = left ? posFront : posBack;
        z = (left ? posY1 : posY2) + flyHeight;
    } else {
        x = left ? posX2 : -posX2;
        y = left ? posBack : posFront;
        z = (left ? posY2 : posY1) + flyHeight;
    }
    return {FP::FromFloat(x), FP::FromFloat(y), FP::FromFloat(z)};
}

void BattleArtifact::TryStart() {
    oaObj = gameObject()->GetComponent<Hepler::ObjectAgent>();
    const Vell::Ref<Vell::Transform> t = transform();
    // Without a child there is no model yet; started stays false and the next Update tries again.
    if (t->childCount() == 0) return;
    started = true;
    const Vell::Ref<Vell::GameObject> child = t->GetChild(0)->gameObject();
    child->SetActive(true);
    child->transform()->localScale({1.25f, 1.25f, 1.25f});
    child->transform()->localEulerAngles({0, 180, 0});
    // The second artifact animates half a second behind the first.
    if (posType != 1) return;
    const Vell::Ref<Vell::Animator> animator = child->GetComponent<Vell::Animator>();
    if (!animator.IsSet()) return;
    animator->enabled(false);
    DelayInvoker::DelayInvoke(
        this,
        [animator] {
            if (animator.IsAlive()) animator->enabled(true);
        },
        Vell::FP::Half);
}

void BattleArtifact::Update() {
    if (!started) TryStart();
    if (m_Role != nullptr) {
        targetPos = m_Role->CurrPosition + GetOffset();
        // At traceSpeed 0.1 a gap of 100 to a still target shrinks to 90, then 81, one step per
        // update.
        pos = TSVector::Lerp(pos, targetPos, FP::FromFloat(traceSpeed));
        transform()->position(BattleMapManager::LogicToWorldPos(pos));
    }
    if (flyTime > 0) {
        flyTime -= Vell::Time::deltaTime;
        if (flyTime <= 0) {
            flyTime = 0;
            flyHeight = 0;
        }
    }
}

void BattleArtifact::PlayFlyPerform(const std::string& mName, int delayTime) {
    if (mName != modelName) return;
    // delayTime is in milliseconds: 1500 keeps the lift for 2 seconds.
    flyTime = static_cast<float>(delayTime) / 1000.0f + 0.5f;
    flyHeight = 1200;
}

void BattleArtifact::Stop() {
    started = false;
    m_Role = nullptr;
    gameObject()->SetActive(false);
    // Stopped before its first frame it has not taken its agent yet; the
    // holder still goes back, or the pool would be one short.
    if (!oaObj.IsAlive()) oaObj = gameObject()->GetComponent<Hepler::ObjectAgent>();
    if (oaObj.IsAlive()) Hepler::BattleObjectPoolManager::Unspawn(oaObj.get(), nullptr);
}

}  // namespace App::Runtime::Battle::Controllers
