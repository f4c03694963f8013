#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/GuideTaskQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "App/Runtime/Tutorial/GuideTaskApi.h"
#include "App/Runtime/Tutorial/GuideTaskCondition.h"
#include "App/Runtime/Tutorial/GuideTaskModel.h"
#include "App/Runtime/Tutorial/GuideTaskNextAction.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Task.h"

namespace google::protobuf {
class Message;
}

namespace App::Runtime::Tutorial {

// The guide-task chain's behaviour: progress pushes, the claim, and the
// late-frame check that opens the finger overlay once the main screen has
// armed it (IsOpenGuide) and the current task's condition holds.
class GuideTaskSystem final : public Oru::Core::Architecture::AbstractSystem,
                              public Common::IClearData,
                              public Common::IGuideTaskQueries {
public:
    static constexpr const char* kMissionType = "引导任务";

    ~GuideTaskSystem() override;

    bool IsGuideComplete() const override { return IsAllTaskCompleted(); }
    bool IsAllTaskCompleted() const override;
    bool IsComplete(std::int32_t id) const;
    bool IsReceive(std::int32_t id) const;

    bool IsOpenGuide() const override { return _isOpenGuide; }
    void IsOpenGuide(bool value) override { _isOpenGuide = value; }
    bool IsGuideShowing() const override { return _isGuideShowing; }
    void IsGuideShowing(bool value) { _isGuideShowing = value; }
    std::int32_t StepIndex() const override { return _stepIndex; }
    void StepIndex(std::int32_t value) override { _stepIndex = value; }

    Vell::Task<void> StartGuide(std::int32_t id);
    void StopGuide() override;
    void ReceiveReward();
    Vell::Task<void> RunNextStepAction(std::string name);
    void OnTaskProgressChange(const google::protobuf::Message& msg);
    void ClearData() override;

    // The late-frame check; the update manager calls it.
    void OnLateUpdate();

    // The main screen's reading of the current task.
    const cfg::GuideTaskCfg* CurrentTaskCfg() const override;
    std::int32_t CurrentTaskProgress() const override;
    std::int32_t CurrentTaskTarget() const override;
    bool IsCurrentTaskReceived() const override;
    void ClaimCurrentTask() override;

protected:
    void OnInit() override;

private:
    void CheckCondition();
    void Unhook();

    GuideTaskModel* _model = nullptr;
    GuideTaskApi _api;
    const GuideTaskCondition::Registry* _conditions = nullptr;
    const GuideTaskNextAction::Registry* _nextActions = nullptr;
    std::int32_t _stepIndex = 1;
    bool _isOpenGuide = false;
    bool _isGuideShowing = false;
    bool _lateRegistered = false;
    // Replies and openings that finish after this system is gone find it expired.
    std::shared_ptr<GuideTaskSystem*> self_ = std::make_shared<GuideTaskSystem*>(this);
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Tutorial
