#pragma once
#include <cstdint>
#include <string>

#include "App/Runtime/Heroes/HeroEvents.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Heroes {

class HeroSelectShowCommand final : public Oru::Core::Architecture::AbstractCommand<> {
public:
    HeroSelectShowCommand(std::int32_t heroId, std::string flag) : HeroId(heroId), Flag(std::move(flag)) {}
    std::int32_t HeroId;
    std::string Flag;

protected:
    void OnExecute() override { SendEvent(HeroSelectShowEvent{HeroId, Flag}); }
};

}  // namespace App::Runtime::Heroes
