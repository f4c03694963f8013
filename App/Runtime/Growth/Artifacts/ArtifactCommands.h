/*
 * Wraps the artifact actions as commands that forward to ArtifactSystem. A command keeps at most
 * the artifact id given at construction and holds no result, so the outcome has to be learned
 * elsewhere.
 */
#pragma once
#include <cstdint>

#include "App/Runtime/Growth/Artifacts/ArtifactSystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Growth::Artifacts {

class ArtifactUpLevelCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit ArtifactUpLevelCommand(std::int32_t id) : Id(id) {}
    std::int32_t Id;

protected:
    void OnExecute() override {
        // The system is looked up at execution, not at construction. If it is not registered, the
        // command ends without effect or error, and the other commands here do the same.
        if (auto* system = GetSystem<ArtifactSystem>()) system->ArtifactUpLevel(Id);
    }
};

class ArtifactUpStarCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit ArtifactUpStarCommand(std::int32_t id) : Id(id) {}
    std::int32_t Id;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<ArtifactSystem>()) system->ArtifactUpStar(Id);
    }
};

class ArtifactToBattleCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit ArtifactToBattleCommand(std::int32_t id) : Id(id) {}
    std::int32_t Id;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<ArtifactSystem>()) system->ToBattle(Id);
    }
};

class EnterArtifactCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* system = GetSystem<ArtifactSystem>()) system->EnterArtifact();
    }
};

}  // namespace App::Runtime::Growth::Artifacts
