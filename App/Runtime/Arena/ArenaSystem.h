#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "App/Runtime/Arena/ArenaApi.h"
#include "App/Runtime/Arena/ArenaPower.h"
#include "Oru/App/Stats/StatsValue.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Arena {

class ArenaModel;

struct ArenaSystemHooks {
    std::function<void(const Oru::App::Stats::StatsProperties&)> UserSet;
};

// The arena's logic: so far the player's combat power and its personal best.
class ArenaSystem : public Oru::Core::Architecture::AbstractSystem {
public:
    ArenaSystem();
    ArenaSystemHooks Hooks;
    void SetApi(std::unique_ptr<ArenaApi> api) { _api = std::move(api); }

    // Recomputed at every call; a new best is recorded with the server and the analytics.
    std::int64_t CalcPlayerPower();
    // The growth features' current figures; absent features count 0.
    PowerInputs GatherPowerInputs() const;
    // Developer check against the server's figure, written to the log.
    void TestPower();

protected:
    void OnInit() override;

private:
    ArenaModel* Model() const;
    std::unique_ptr<ArenaApi> _api;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Arena
