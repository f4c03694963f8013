#pragma once
#include "Oru/Core/Architecture/Architecture.h"

namespace App::Runtime {

// The game's architecture. Its registrations arrive with the composition root.
class GameArchitecture : public Oru::Core::Architecture::Architecture<GameArchitecture> {
protected:
    void Init() override {}
};

}  // namespace App::Runtime
