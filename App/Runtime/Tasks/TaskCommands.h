/*
 * Wraps task-system operations as commands, so that a sender needs no pointer to TaskSystem.
 * TaskCommand finds the system at execution time and passes it to Run, which each subclass
 * overrides with one call; arguments are public fields to be set before the command is executed.
 */
#pragma once
#include <cstdint>
#include <typeindex>
#include <vector>

#include "App/Runtime/Tasks/TaskSystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Tasks {

// A command that runs one task-system operation; nothing while the system is not registered.
class TaskCommand : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        if (auto* system = GetArchitecture() ? GetArchitecture()->GetSystem<TaskSystem>() : nullptr)
            Run(*system);
    }
    virtual void Run(TaskSystem& system) = 0;
};

class ReceiveTaskRewardCommand : public TaskCommand {
public:
    std::int32_t Id = 0;

protected:
    void Run(TaskSystem& system) override { system.ReceiveReward(Id); }
};

class OneKeyReceiveTaskRewardCommand : public TaskCommand {
protected:
    void Run(TaskSystem& system) override { system.OneKeyReceiveReward(); }
};

class JumpToTargetViewCommand : public TaskCommand {
public:
    std::int32_t Id = 0;
    // Closed only once the jump has passed its checks; a refused jump leaves them open.
    std::vector<std::type_index> CloseViews;

protected:
    void Run(TaskSystem& system) override { system.JumpToTargetView(Id, CloseViews); }
};

class ShareGameCommand : public TaskCommand {
protected:
    void Run(TaskSystem& system) override { system.ShareGame(); }
};

}  // namespace App::Runtime::Tasks
