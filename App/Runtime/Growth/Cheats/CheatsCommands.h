/*
 * Commands that carry a request from the caller to CheatsSystem and do nothing when that system is
 * not registered; the checks on level and cost are made by the system, not here.
 */
#pragma once
#include <cstdint>

#include "App/Runtime/Growth/Cheats/CheatsSystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Growth {

class CheatsIntensifyCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit CheatsIntensifyCommand(std::int32_t id) : Id(id) {}
    std::int32_t Id;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<CheatsSystem>()) system->IntensifyCheats(Id);
    }
};

class CheatsOneKeyIntensifyCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* system = GetSystem<CheatsSystem>()) system->OneKeyIntensify();
    }
};

}  // namespace App::Runtime::Growth
