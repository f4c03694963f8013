#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/TaskQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Tasks/TaskApi.h"
#include "App/Runtime/Tasks/TaskModel.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Timer.h"

namespace App::Runtime::Common {
class IChapterQueries;
}

namespace App::Runtime::Tasks {

// Claims, the day change and the ad and share reports of the tasks, and the
// answers other features ask of them.
class TaskSystem final : public Oru::Core::Architecture::AbstractSystem,
                         public Common::IClearData,
                         public Common::ITaskQueries {
public:
    // A jump operation; it runs the close action once its own checks pass.
    using JumpAction = std::function<Vell::Task<void>(std::function<void()> closeViews)>;

    static constexpr float kTimeChangeSeconds = 5.0f;
    // Consecutive failed day changes after which no more are asked.
    static constexpr std::int32_t kMaxExceptionCount = 10;
    // Device seconds a share must last to count.
    static constexpr double kShareSeconds = 3.0;

    ~TaskSystem() override;

    void ReceiveReward(std::int32_t id);
    void OneKeyReceiveReward();
    void OnTimeChange();
    void WatchAD();
    void ShareGame();
    void BeginShareGame();
    void OnShareEnd();

    bool HaveCanReceiveRewardTask(bool isJudgeType, cfg::TaskType type) const override;
    std::vector<TaskPtr> GetAllTaskByType(cfg::TaskType type) const;
    void JumpToTargetView(std::int32_t id, std::vector<std::type_index> closeViews) override;

    void ClearData() override;

    std::int32_t ExceptionCount() const { return _exceptionCount; }
    bool IsSharing() const { return _isSharing; }

protected:
    void OnInit() override;

private:
    void SendClaimEvents() const;

    TaskModel* _model = nullptr;
    const Common::IChapterQueries* _chapterModle = nullptr;
    TaskApi _taskApi;
    Vell::Timer _timer;
    std::map<std::string, JumpAction, std::less<>> _jumpActions;
    std::int32_t _exceptionCount = 0;
    double _shareBeginTime = 0;
    bool _isSharing = false;
    // Replies that arrive after this system is gone find it expired.
    std::shared_ptr<TaskSystem*> self_ = std::make_shared<TaskSystem*>(this);
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Tasks
