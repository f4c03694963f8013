#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"

namespace App::Runtime::Tasks {

// A task's design-data row. The model's rows are found by id in the tables
// installed at each use, so a task outliving a table swap never reads the
// freed tables; a row given directly is the giver's to keep alive.
class TaskRow {
public:
    TaskRow() = default;
    TaskRow(const cfg::Task::TasksCfg* row) : row_(row) {}  // NOLINT: a row pointer stands in for it
    static TaskRow ById(std::int32_t id);

    const cfg::Task::TasksCfg* get() const;
    const cfg::Task::TasksCfg* operator->() const { return get(); }
    const cfg::Task::TasksCfg& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    const cfg::Task::TasksCfg* row_ = nullptr;
    std::int32_t id_ = 0;
    bool byId_ = false;
};

// One daily or main-line task: the model's own copy of the server's counters
// and its design-data row.
struct Task {
    ::App::TaskInfoData Base;
    TaskRow Cfg;

    std::int32_t StageCount() const;
    // Every stage claimed (a task without a row counts as finished).
    bool IsFinished() const;
    // The stage at the claimed count, or the last once all are claimed; null without stages.
    const cfg::Task::ConditionAndReward* ShownStage() const;
    // The target of the stage to claim next, or of the last once all are claimed.
    std::int32_t ShownTarget() const;
    bool IsClaimable() const;
};

}  // namespace App::Runtime::Tasks
