#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"

// What the main screen and the developer panel read and ask of the guide-task
// chain. While the chain is not registered the interface is missing, which
// the readers take as "no current task".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class IGuideTaskQueries : public IUtility {
public:
    // The current task's row; null without a current task or when its row is gone.
    virtual const cfg::GuideTaskCfg* CurrentTaskCfg() const = 0;
    virtual std::int32_t CurrentTaskProgress() const = 0;
    // Its condition's target; 0 without a current task.
    virtual std::int32_t CurrentTaskTarget() const = 0;
    virtual bool IsCurrentTaskReceived() const = 0;
    virtual bool IsAllTaskCompleted() const = 0;
    virtual bool IsGuideComplete() const = 0;

    virtual bool IsOpenGuide() const = 0;
    virtual void IsOpenGuide(bool value) = 0;
    virtual bool IsGuideShowing() const = 0;
    virtual std::int32_t StepIndex() const = 0;
    virtual void StepIndex(std::int32_t value) = 0;
    virtual void StopGuide() = 0;
    // Sends the claim command for the current task.
    virtual void ClaimCurrentTask() = 0;
};

// A progress push was applied.
struct GuideTaskProgressChangeEvent {};
// A claim reply was applied.
struct SuccessReceiveGuideTaskRewardEvent {};
// The developer panel skipped the current task.
struct CurrGuideTaskChangeEvent {};
// A tap outside the finger overlay's hole stopped it.
struct StopGuideTaskEvent {};

}  // namespace App::Runtime::Common
