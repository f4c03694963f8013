#pragma once
#include <cstdint>
#include <utility>

#include "App/Config/Rules/PowerRules.h"
#include "Oru/Core/Architecture/IArchitecture.h"

namespace App::Runtime::Common {

// The fighter's final attack and HP and the combat power's inputs, composed
// of every feature's share by the shared power rules: what the equipment
// screen shows, what the battle hero fights with and what the arena reports.
// Each share is asked of its feature's query; a feature not registered adds
// nothing.
class AttributeComposer {
public:
    using AttackAndHp = std::pair<std::int64_t, std::int64_t>;

    explicit AttributeComposer(const Oru::Core::Architecture::IArchitecture& game) : game_(&game) {}

    // `withoutHeroes` is the heroes' share where no hero feature answers.
    AttackAndHp FinalAttackAndHp(AttackAndHp withoutHeroes = {0, 0}) const;
    // The power's inputs beside the fighter's attack and HP.
    cfg::Rules::PowerInputs PowerInputs(AttackAndHp fighter) const;

private:
    const Oru::Core::Architecture::IArchitecture* game_;
};

}  // namespace App::Runtime::Common
