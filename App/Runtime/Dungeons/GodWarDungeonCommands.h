#pragma once

#include "App/Runtime/Dungeons/GodWarDungeonSystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Dungeons {

class FastChallengeGodWarDungeonCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* system = GetSystem<GodWarDungeonSystem>()) system->FastChallenge();
    }
};

}  // namespace App::Runtime::Dungeons
