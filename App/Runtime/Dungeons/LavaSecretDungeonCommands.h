/*
 * Hands a floor reward claim over to the dungeon system, which makes its own checks before asking
 * the server. With no such system registered, the command does nothing.
 */
#pragma once
#include <cstdint>

#include "App/Runtime/Dungeons/LavaSecretDungeonSystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Dungeons {

class ReceiveLavaSecretRewardCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit ReceiveLavaSecretRewardCommand(std::int32_t id) : Id(id) {}
    std::int32_t Id;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<LavaSecretDungeonSystem>()) system->ReceiveReward(Id);
    }
};

}  // namespace App::Runtime::Dungeons
