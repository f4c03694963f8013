/*
 * Binds screen actions to methods of OperationActivitySystem at compile time. The two templates
 * take the method as a template argument, and each final class fixes one method, giving that
 * action a type of its own.
 */
#pragma once
#include <cstdint>

#include "App/Runtime/Activities/OperationActivitySystem.h"
#include "Oru/Core/Architecture/AbstractBases.h"

// The activity screens' actions: each makes one call on the system.
namespace App::Runtime::Activities {

template <void (OperationActivitySystem::*Call)()>
class OperationActivityCommand : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override {
        // Does nothing when the system cannot be found, so the screen gets no sign that the action
        // was dropped.
        if (auto* system = GetSystem<OperationActivitySystem>()) (system->*Call)();
    }
};

template <void (OperationActivitySystem::*Call)(std::int32_t)>
class OperationActivityIdCommand : public Oru::Core::Architecture::AbstractCommand<> {
public:
    // The default lets the command be built without an id; it then calls the system with 0. Id
    // stays public and is read only on execution, so it can be set after construction.
    explicit OperationActivityIdCommand(std::int32_t id = 0) : Id(id) {}
    std::int32_t Id = 0;

protected:
    void OnExecute() override {
        if (auto* system = GetSystem<OperationActivitySystem>()) (system->*Call)(Id);
    }
};

class WishBoxSingleLotteryCommand final
    : public OperationActivityCommand<&OperationActivitySystem::SingleLottery> {};
class WishBoxMultipleLotteryCommand final
    : public OperationActivityCommand<&OperationActivitySystem::MultipleLottery> {};
class WishBoxLotteryTypeChangeCommand final
    : public OperationActivityCommand<&OperationActivitySystem::ChangeLotteryType> {};
class ResetWishBoxLotteryTypeCommand final
    : public OperationActivityCommand<&OperationActivitySystem::ResetLotteryType> {};
// Constructors are not inherited by themselves; the using line is what lets
// SelectWishItemCommand(5) compile and carry 5 to the system.
class SelectWishItemCommand final
    : public OperationActivityIdCommand<&OperationActivitySystem::SelectWishItem> {
public:
    using OperationActivityIdCommand::OperationActivityIdCommand;
};
class ReceiveAccruedRewardCommand final
    : public OperationActivityIdCommand<&OperationActivitySystem::ReceiveAccruedReward> {
public:
    using OperationActivityIdCommand::OperationActivityIdCommand;
};

}  // namespace App::Runtime::Activities
