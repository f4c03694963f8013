/*
 * Swaps the running level for a fresh copy whenever GameReset is posted. Start registers the
 * listener with this component as owner, so it stops firing once the component is dead.
 */
#include "App/MiniGame/LevelMgr.h"

#include "App/MiniGame/EventManager.h"
#include "App/MiniGame/PowuCommon.h"
#include "App/MiniGame/PowuGameEvent.h"
#include "Vell/Core/Transform.h"

namespace Pinewick::Game {

void LevelMgr::Start() {
    PowuCommon::AnswerVideoFlag = true;
    Vell::Ref<LevelMgr> self = SelfAs<LevelMgr>();
    EventManager<PowuGameEvent>::AddListener(PowuGameEvent::GameReset, self,
                                             [self](const Vell::Ref<Vell::Component>&) {
                                                 if (self.IsAlive()) self->GameReset();
                                             });
}

void LevelMgr::GameReset() {
    PowuCommon::AnswerVideoFlag = true;
    if (curLevelObj.IsAlive()) Vell::Object::Destroy(curLevelObj);
    curLevelObj = {};
    // With no live template the old level is still removed, and curLevelObj stays empty until a
    // later reset finds one.
    if (!levelObj.IsAlive()) return;
    curLevelObj = Vell::GameObject::Instantiate(levelObj, transform(), false);
    // The template is kept switched off so that it never plays itself.
    curLevelObj->SetActive(true);
}

}  // namespace Pinewick::Game
