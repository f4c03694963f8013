#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Tasks/Task.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/OrderedMap.h"

namespace App::Runtime::Tasks {

using TaskPtr = std::shared_ptr<Task>;

// The client's copy of the daily and main-line tasks, kept in display order.
class TaskModel final : public Oru::Core::Architecture::AbstractModel, public Common::IClearData {
public:
    using TaskMap = Vell::Lang::OrderedMap<std::int32_t, TaskPtr>;

    double LastLoginTime = 0;
    std::vector<std::int64_t> InvitedFriends;

    // The value a condition asks for; 0 for the kinds that name none.
    static std::int32_t GetTaskProgressByType(const cfg::Task::TaskConType* condition);

    TaskPtr GetTaskById(std::int32_t id) const;
    const TaskMap& GetTaskDic() const { return _tasks; }
    // Tasks whose first stage has the condition's kind, in display order; none
    // while the model holds no task.
    std::optional<std::vector<TaskPtr>> GetTasksByType(const cfg::Task::TaskConType& condition) const;
    void Sort();

    // Ends the pushes and drops the tasks: at an account switch, and when a
    // later start's fresh model replaces this one.
    void ClearData() override;
    void LoadData(const ::Server::GetAllTaskDataResponse* data);
    void OnUpdateTaskProgress(const google::protobuf::Message& msg);

protected:
    void OnInit() override;

private:
    TaskMap _tasks;
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Tasks
