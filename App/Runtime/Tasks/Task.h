#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"

namespace App::Runtime::Model {

// One daily or main-line task: the model's own copy of the server's counters
// and its design-data row.
struct Task {
    ::App::TaskInfoData Base;
    const cfg::Task::TasksCfg* Cfg = nullptr;

    std::int32_t StageCount() const;
    // Every stage claimed (a task without a row counts as finished).
    bool IsFinished() const;
    // The stage at the claimed count, or the last once all are claimed; null without stages.
    const cfg::Task::ConditionAndReward* ShownStage() const;
    // The target of the stage to claim next, or of the last once all are claimed.
    std::int32_t ShownTarget() const;
    bool IsClaimable() const;
};

}  // namespace App::Runtime::Model
