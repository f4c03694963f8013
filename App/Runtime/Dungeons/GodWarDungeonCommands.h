/*
 * Wraps tower actions as command objects: OnExecute looks up GodWarDungeonSystem, calls one method
 * on it and returns no result. Without that system a command does nothing.
 */
#pragma once
#include <cstdint>

#include "App/Runtime/Dungeons/GodWarDungeonSystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Dungeons {

class FastChallengeGodWarDungeonCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* system = GetSystem<GodWarDungeonSystem>()) system->FastChallenge();
    }
};

class SelectEnhanceCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    std::int32_t Id = 0;
    // The constructor's -1 takes precedence over this 0, so an untouched command replaces nothing.
    std::int32_t ReplaceEnhance = 0;
    std::int32_t Slot = 0;

    // Nothing replaced unless the caller names an owned id.
    SelectEnhanceCommand() : ReplaceEnhance(-1) {}

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<GodWarDungeonSystem>()) system->SelectEnhance(Id, ReplaceEnhance, Slot);
    }
};

class GiveUpSelectEnhanceCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* system = GetSystem<GodWarDungeonSystem>()) system->GiveUpSelectEnhance();
    }
};

// Flips the hint flag rather than setting it, so running the command twice restores the earlier
// state.
class ChangeHintStateCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* system = GetSystem<GodWarDungeonSystem>()) system->SetHintState();
    }
};

}  // namespace App::Runtime::Dungeons
