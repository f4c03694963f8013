#pragma once
#include <functional>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Async/Task.h"

// What the main screen and the first-charge offer read of the small
// server-run activities (the function list, the questionnaire and the store
// rating). While the activity system is not registered the interface is
// missing, which the readers take as "nothing to show".
namespace App::Runtime::Common {

class IActivitySystemQueries : public Oru::Core::Architecture::IUtility {
public:
    // The server's function list holds the function.
    virtual bool HasFunction(cfg::FunctionType function) const = 0;
    // The main screen shows: the first call starts the daily gift popup's check.
    virtual void Register() = 0;
    // The store-rating entry is offered.
    virtual Vell::Task<bool> CheckIosScoreReward() = 0;
    // The questionnaire is over: the profile screen offers none.
    virtual bool QuestionnaireIsEnd() const = 0;
};

// The store-rating state was replaced.
struct RefreshIosScoreRewardEvent {};
// The questionnaire state was replaced.
struct RefreshQuestionnaireEvent {};
// Sent once at start and when the accumulated recharge changes.
struct FirstRechargeReddotEvent {};
// The first-recharge offer after a lost battle; it waits until the predicate holds.
struct OpenFirstRechargeGiftEvent {
    std::function<bool()> IsOverBattleAct;
};

}  // namespace App::Runtime::Common
