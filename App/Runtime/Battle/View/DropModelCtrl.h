#pragma once
#include <functional>
#include <string>

#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "Vell/Core/Component.h"

namespace App::Runtime::Battle {

class IRoleView;

// A flying gold or experience piece. It only shows the drop: the battle
// credits the drop in its own tick, so a drawn battle and a headless one
// agree.
class DropModelCtrl : public Vell::Cloneable<DropModelCtrl> {
public:
    DropItemModelType dropItemModelType = DropItemModelType::GoldItem;
    IRoleView* target = nullptr;
    std::function<void()> callBack;

    void SetFlyTarget(IRoleView* flyTarget, std::function<void()> onArrive) {
        target = flyTarget;
        callBack = std::move(onArrive);
    }
    // The piece has reached its target: the callback runs and the piece goes
    // back to the scene's free queue of its kind.
    void Arrive();
};

// A diagnostic count of scene instances by name.
class ResRecorder {
public:
    static void RecordInstNew(const std::string& name);
    static void RecordInstRel(const std::string& name);
    static int Count(const std::string& name);
    static void DumpInfo();
    static void Clear();
};

}  // namespace App::Runtime::Battle
