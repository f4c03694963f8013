#pragma once
#include <cstdint>
#include <set>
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

// Counts what a served handler did toward a chain of tasks and pushes what
// moved: `tasks` loads, counts, saves and pushes its own state.
template <class Tasks>
void CountDeeds(Tasks& tasks, ServiceCall& c) {
    if (!tasks.Table()) return;
    std::vector<Step> steps;
    for (const Event& e : c.events) StepsOf(e, steps);
    if (steps.empty()) return;
    std::set<std::int32_t> changed;
    auto state = tasks.Load(c.userId, changed);
    for (const Step& s : steps) tasks.Count(state, s, changed);
    tasks.Save(c.userId, state);
    tasks.Push(c.reply, state, changed);
}

}  // namespace PlayServer::Services
