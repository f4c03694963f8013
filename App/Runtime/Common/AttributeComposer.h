#pragma once
#include <cstdint>
#include <utility>

#include "Oru/Core/Architecture/IArchitecture.h"

namespace App::Runtime::Common {

// The fighter's final attack and HP, composed of every feature's share: what
// the equipment screen shows and what the battle hero fights with. Each share
// is asked of its feature's query; a feature not registered adds nothing.
class AttributeComposer {
public:
    using AttackAndHp = std::pair<std::int64_t, std::int64_t>;

    explicit AttributeComposer(const Oru::Core::Architecture::IArchitecture& game) : game_(&game) {}

    // `withoutHeroes` is the heroes' share where no hero feature answers.
    AttackAndHp FinalAttackAndHp(AttackAndHp withoutHeroes = {0, 0}) const;

private:
    const Oru::Core::Architecture::IArchitecture* game_;
};

}  // namespace App::Runtime::Common
