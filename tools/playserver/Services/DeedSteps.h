#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// How a served deed moves a kind of task condition: by a count, or to a level.
enum class Move { Add, Reach };

struct Step {
    std::int32_t kind;  // the condition's type id
    Move move;
    std::int64_t value;
    std::int64_t subject = 0;  // the dungeon of a dungeon's difficulty
};

// What a deed moves: each condition kind it counts, by how much or to what.
void StepsOf(const Event& e, std::vector<Step>& out);
// The levels the player's stored records have reached, for conditions that
// count a level reached before they counted it, or by other roads.
void ReachedLevels(PlayerStore& store, std::int64_t userId, std::vector<Step>& out);
// Whether a condition counts the step at all: its kind, and for a dungeon's
// difficulty its own dungeon.
bool Concerns(const cfg::Task::TaskConType* condition, const Step& step);
// A counter after the step, kept within 32 bits.
std::int32_t Advance(std::int32_t progress, const Step& step);

}  // namespace PlayServer::Services
