#pragma once

#include "App/Runtime/Tutorial/GuideTaskSystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Tutorial {

// The bar's claim of the current guide task; nothing while the chain is not registered.
class ReceiveGuideTaskRewardCommand : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* system = GetArchitecture() ? GetArchitecture()->GetSystem<GuideTaskSystem>() : nullptr)
            system->ReceiveReward();
    }
};

}  // namespace App::Runtime::Tutorial
