#pragma once
// The battle tool: one chapter battle over a design-data folder, a loadout and
// a seed, simulated headless through the battle scene and its driver.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Tables.h"

namespace BattleSim {

// Exit codes.
enum Exit : int {
    kOk = 0,          // the battle ran (whatever its result)
    kFailed = 1,      // the simulation itself failed
    kUsage = 2,       // the command line is malformed
    kBadData = 3,     // the design data cannot be read
    kBadLoadout = 4,  // the loadout is malformed or names what the data lacks
};

// Input that the tool refuses, with the exit code it maps to.
class InputError : public std::runtime_error {
public:
    InputError(Exit code, const std::string& message) : std::runtime_error(message), code_(code) {}
    Exit Code() const { return code_; }

private:
    Exit code_;
};

struct Loadout {
    int hero = 0;
    int level = 1;
    std::vector<int> skills;  // the two loadout skill slots, left then right
    std::vector<std::pair<cfg::Role::AttrType, std::int64_t>> attrs;
    int pet = 0;
};

struct Request {
    std::filesystem::path data;
    int chapter = 1;
    int seed = 1;
    Loadout loadout;
    bool hasLoadout = false;
    // Fight with a new account's hero instead of `loadout`.
    bool starter = false;
    // Battle seconds after which an unfinished battle stops (0: the
    // chapter's challenge time plus 300).
    int maxSeconds = 0;
};

enum class Result { Victory, Defeat, TimedOut };
const char* NameOf(Result r);

struct Outcome {
    Result result = Result::TimedOut;
    int ticks = 0;
    std::uint64_t hash = 0;
};

std::string Usage();
// The command line without the program name.
Request ParseArguments(const std::vector<std::string>& args);
// A loadout from its JSON text; `where` names it in messages.
Loadout ParseLoadout(const std::string& text, const std::string& where);
// The hero a new account takes into battle, as the game builds it from the
// design data, at `level` with that level's attack and HP. Refuses data
// without one or without a row of the level.
Loadout StarterLoadout(const cfg::Tables& tables, int level = 1);
// Every table from its JSON source in `folder`, checked as the design-data
// compiler checks it.
std::shared_ptr<cfg::Tables> LoadDesignData(const std::filesystem::path& folder);
// Runs the chapter battle. Refuses a loadout or chapter the data lacks.
Outcome Simulate(const Request& request, const std::shared_ptr<cfg::Tables>& tables);

// The whole tool: parses, loads, runs and prints; returns the exit code.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace BattleSim
