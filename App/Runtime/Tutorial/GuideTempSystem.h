#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Rules/GuideRules.h"
#include "App/Runtime/Tutorial/GuideCondition.h"
#include "App/Runtime/Tutorial/GuideTempDriver.h"
#include "App/Runtime/Tutorial/GuideTempModel.h"
#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::Tutorial {

// The tutorial driver: which guide group runs and when, the overlay that
// shows it, the completed groups it stores on the server, the chapter battle
// it holds while a group shows, and one analytics event per milestone step.
// One per account: the account switch destroys its object.
class GuideTempSystem final : public Oru::Singleton::MonoSingleton<GuideTempSystem>, public IGuideTempDriver {
public:
    // A fetch that gave no usable list is asked again this often (real time);
    // until one succeeds nothing starts and nothing is uploaded, so that the
    // server's list is never overwritten by a partial one.
    static constexpr float kFetchRetrySeconds = 5.0f;

    // Creating the driver is all its start needs.
    void Startup() {}

    bool IsGuideShowing() const override { return showing_; }
    void IsGuideShowing(bool value) { showing_ = value; }
    // Every group of TbGuide, function guides included, is completed.
    bool IsGuideComplete() const;
    // Null until a fetch of the server's list has succeeded.
    const GuideTempModel* GuideModel() const { return loaded_ ? model_.get() : nullptr; }
    // Every group recorded since this driver was made, committed or not.
    const std::vector<std::int32_t>& TempStepList() const { return saves_.Completed(); }
    // The registries are built and the late frame checks conditions.
    bool IsReady() const { return ready_; }
    // A condition check waits for a screen to finish building.
    bool IsChecking() const { return checking_; }
    int FetchFailures() const { return fetchFailures_; }

    Vell::Task<void> StartGuide(std::int32_t groupId);
    Vell::Task<void> RunDesignGuide(std::int32_t groupId);
    void EndGuide(std::int32_t groupId) override;
    void AddCompletedGroupId(std::int32_t groupId);
    static const cfg::GuideGroup* GetGuideGroupById(std::int32_t groupId);
    bool IsHasPreStep(std::int32_t groupId) const;
    Vell::Task<void> RunStepAction(std::string name) override;
    bool CheckNextAddConditons(const std::string& name) const override;
    static void ReportedData(std::int32_t stepId);
    // The developer panel's skips: EndGuide of every ordinary group, or of
    // every function guide, in table order.
    void EndAllGuides(bool functionGuides);

    void OnSingletonInit() override;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Check {
        const GuideCondition::Entry* condition;
        std::int32_t groupId;
    };

    static Vell::Task<void> Load(Vell::Ref<GuideTempSystem> self);
    static Vell::Task<void> Start(Vell::Ref<GuideTempSystem> self, std::int32_t groupId);
    static Vell::Task<void> RunDesign(Vell::Ref<GuideTempSystem> self, std::int32_t groupId);
    static Vell::Task<void> AwaitCheck(Vell::Ref<GuideTempSystem> self, Check check);
    void RunCheck();
    bool IsCompleted(std::int32_t groupId) const;

    std::unique_ptr<GuideTempModel> model_ = std::make_unique<GuideTempModel>();
    cfg::Rules::GuideSaves saves_;
    // The condition of every group, in table order, once the registries exist.
    std::vector<Check> checks_;
    bool started_ = false;
    bool loaded_ = false;
    bool ready_ = false;
    bool showing_ = false;
    bool checking_ = false;
    // The late frame paused the running battle for the group on screen.
    bool pausedBattle_ = false;
    int fetchFailures_ = 0;
    // Openings of the overlay that failed in a row; only the first is logged.
    int openFailures_ = 0;
};

}  // namespace App::Runtime::Tutorial
