/*
 * Turns hero screen actions into command objects that carry their arguments and run against the
 * architecture. Level-up and go-into-battle hand the hero id to HeroSystem and do nothing when
 * that system is absent, while selection only sends an event. None of them reports a result to its
 * sender.
 */
#pragma once
#include <cstdint>
#include <string>

#include "App/Runtime/Heroes/HeroEvents.h"
#include "App/Runtime/Heroes/HeroSystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Heroes {

// The hero screen's level-up button: the system checks and asks for one level.
class HeroUpCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit HeroUpCommand(std::int32_t heroId) : HeroId(heroId) {}
    std::int32_t HeroId;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<HeroSystem>()) system->UpHeroLevel(HeroId);
    }
};

// The hero screen's go-into-battle button.
class HeroGoToBattleCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    explicit HeroGoToBattleCommand(std::int32_t heroId) : HeroId(heroId) {}
    std::int32_t HeroId;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<HeroSystem>()) system->ChangeGoIntoBattle(HeroId);
    }
};

// Selection needs neither the server nor the hero system: listeners of HeroSelectShowEvent get the
// id and the flag unchanged.
class HeroSelectShowCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    HeroSelectShowCommand(std::int32_t heroId, std::string flag) : HeroId(heroId), Flag(std::move(flag)) {}
    std::int32_t HeroId;
    std::string Flag;

protected:
    void OnExecute() override { SendEvent(HeroSelectShowEvent{HeroId, Flag}); }
};

}  // namespace App::Runtime::Heroes
