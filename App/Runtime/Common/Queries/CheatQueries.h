#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Async/Task.h"

// What the other features and the battle read of the cheat books; a missing interface reads as "nothing
// to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

// What the wing tasks count of the cheat books; missing until the books are registered.
class ICheatsCountQueries : public IUtility {
public:
    virtual std::int32_t GetAlreadyHaveCheatsCount() const = 0;
};

// The level of each owned cheat book, as the wing tasks count them.
class ICheatsLevelQueries : public IUtility {
public:
    virtual std::vector<std::int32_t> OwnedCheatLevels() const = 0;
};

// One owned cheat book as the server lists it for a battle.
struct BattleCheatState {
    std::int32_t Id = 0;
    std::int32_t Level = 1;
    std::int64_t Num = 0;
};

// What a battle takes of the player's cheat books: the owned ones, asked of
// the server at battle start, and the bonus of a book at a level and star.
class ICheatsBattleQueries : public IUtility {
public:
    virtual Vell::Task<std::vector<BattleCheatState>> GetBattleCheats() const = 0;
    virtual float GetCheatsFinalAttr(std::int32_t id, std::int32_t level, std::int32_t star) const = 0;
};

}  // namespace App::Runtime::Common
