/*
 * Wires the activities into the game: it runs the three narrower installers, names the main screen
 * buttons with their views, and registers the handlers that drive the red dots. A handler carries
 * no data from its event; when the event comes it asks the query interface for the current state
 * and sends a true or false for its dot. A missing query interface counts as false, so the dot is
 * sent as off rather than left alone. The seven-day celebration handlers also need the config
 * tables, which tell them which dots exist.
 */
#include "App/Runtime/Activities/ActivitiesInstall.h"

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Activities/ActivitySystemInstall.h"
#include "App/Runtime/Activities/OperationActivityInstall.h"
#include "App/Runtime/Activities/SevenDayInstall.h"
#include "App/Runtime/Common/FeatureInstall.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"

namespace App::Runtime::Activities {
namespace {

using Common::AccruedRechageRewardRedEvent;
using Common::CuriosaRewardRedDotEvent;
using Common::FreeSingleLotteryNumRedDotEvent;
using Common::IOperationActivityQueries;
using Common::ISevenDayCelebrationQueries;
using Common::ISevenDayLoginQueries;
using Common::RechargeDayRedDotEvent;
using Common::RedDotSystem;
using Activity = cfg::OperationActivityType;
using Common::RefreshVitalityStateEvent;
using Common::SevenDayCelebrationNodeRewardRedDotEvent;
using Common::SevenDayCelebrationTaskRewardRedDotEvent;
using Common::SevenDayCelebrationWelfareRewardRedDotEvent;
using Common::SevenDayLoginRewardReceiveStatusChangeEvent;
using Common::SignLuckyAccruedRechargeTaskRedDotEvent;
using Common::SignLuckyActivityTaskRedDotEvent;
using Common::SignLuckyCostStickTaskRedDotEvent;
using Common::SignLuckyWelfareRedDotEvent;
using Common::UseStickTenLotteryNumRedDotEvent;

// The activity's queries while the activity is open; null otherwise.
const IOperationActivityQueries* OpenActivity(const RedDotSystem& dots, Activity activity) {
    // Callers need a single null test for both cases, no query interface and a closed activity.
    // Since they send q && ..., a closed activity sends false and its dot goes off.
    const auto* q = dots.Query<IOperationActivityQueries>();
    return q && q->OperationActivityIsOpen(activity) ? q : nullptr;
}

}  // namespace

// Hands everything to `install`; the red-dot blocks are lambdas that receive the RedDotSystem when
// they are run, so no handler is registered by this function directly.
void InstallActivities(Common::FeatureInstall& install) {
    InstallSevenDay(install);
    InstallOperationActivity(install);
    InstallActivitySystem(install);
    install.MainScreen("Left/Row/SevenDayLoginBtn", "SevenDayLoginView", [] {
        // Looked up when the callback runs, not at install time, and skipped when the utility is
        // not there.
        if (auto* login = GameArchitecture::Interface().GetUtility<ISevenDayLoginQueries>())
            login->EnterSevenDayLogin();
    });
    install.MainScreen("Right/Row/ActiveBtn", "OperationActivityView");
    install.MainScreen("Left/Row/SevenDayCelebrationBtn", "SevenDayCelebrationView");
    install.MainScreen("Right/Row/SignLuckyBtn", "SignLuckyView");
    install.RedDots(4, [](RedDotSystem& dots) {
        // The handlers copy this pointer and use it at each event, so the RedDotSystem must
        // outlive its registrations. The blocks below do the same.
        RedDotSystem* d = &dots;
        d->RegisterEvent<SevenDayLoginRewardReceiveStatusChangeEvent>([d] {
            const auto* q = d->Query<ISevenDayLoginQueries>();
            // On while today's reward has not been received; the q test comes first so that a null
            // is never followed.
            RedDotSystem::SentRedDot(RedDotSystem::SevenDayLogin(), q && !q->TodayIsReceived());
        });
    });
    install.RedDots(16, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<RefreshVitalityStateEvent>([d] {
            // One event refreshes both dots, morning and afternoon. Each is on only while its own
            // window is open and its share is not yet received, so with AM open and received, and
            // PM closed, both are sent false.
            const auto* q = OpenActivity(*d, Activity::VitalityType);
            RedDotSystem::SentRedDot(RedDotSystem::ActivityVitalityAM(),
                                     q && !q->VitalityAMReceive() && q->VitalityAMIsOpen());
            RedDotSystem::SentRedDot(RedDotSystem::ActivityVitalityPM(),
                                     q && !q->VitalityPMReceive() && q->VitalityPMIsOpen());
        });
    });
    install.RedDots(17, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<CuriosaRewardRedDotEvent>([d] {
            const auto* q = OpenActivity(*d, Activity::CuriosaExchange);
            // The sense is inverted here: the query tells whether the reward was received, and the
            // dot is on while it was not.
            RedDotSystem::SentRedDot(RedDotSystem::ActivityCuriosa(), q && !q->IsReceiveCuriosaReward());
        });
        d->RegisterEvent<RechargeDayRedDotEvent>([d] {
            const auto* q = OpenActivity(*d, Activity::RechargeDay);
            RedDotSystem::SentRedDot(RedDotSystem::RechargeDay(), q && q->RechargeDayIsReward());
        });
        d->RegisterEvent<AccruedRechageRewardRedEvent>([d] {
            const auto* q = OpenActivity(*d, Activity::AccruedRecharge);
            RedDotSystem::SentRedDot(RedDotSystem::AccruedRecharge(),
                                     q && q->CheckAccruedRechageRewardRedDot());
        });
        d->RegisterEvent<FreeSingleLotteryNumRedDotEvent>([d] {
            const auto* q = OpenActivity(*d, Activity::WishBox);
            // The query gives a count, and the dot needs only whether any are left: 3 sends true,
            // 0 sends false.
            RedDotSystem::SentRedDot(RedDotSystem::WishWatchADSingleDraw(),
                                     q && q->FreeSingleLotteryNum() > 0);
        });
        d->RegisterEvent<UseStickTenLotteryNumRedDotEvent>([d] {
            // The same WishBox activity as the handler above, but a separate count, event and dot,
            // so each can change without the other.
            const auto* q = OpenActivity(*d, Activity::WishBox);
            RedDotSystem::SentRedDot(RedDotSystem::WishStickDoubleDraw(),
                                     q && q->UseStickTenLotteryNum() > 0);
        });
    });
    // The task table's days for both day leaves, the node table's ids.
    install.RedDots(25, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<SevenDayCelebrationTaskRewardRedDotEvent>([d] {
            const auto* q = d->Query<ISevenDayCelebrationQueries>();
            const cfg::Tables* t = RedDotSystem::Tables();
            // With no tables there are no days to name, so nothing at all is sent, not even false.
            // That differs from a missing query, which still sends false for each row below.
            if (!t || !t->SevenDayCelebrationTaskData()) return;
            // The loop goes by row, not by distinct day: three rows with Day 2 send the day 2 dot
            // three times, each time from the same question, so the repeats do not change the
            // result.
            for (const auto* row : t->SevenDayCelebrationTaskData()->DataList())
                RedDotSystem::SentRedDot(RedDotSystem::SevenDayCelebrationDayTaskReward(row->Day),
                                         q && q->IsTaskDayReward(row->Day));
        });
        d->RegisterEvent<SevenDayCelebrationWelfareRewardRedDotEvent>([d] {
            const auto* q = d->Query<ISevenDayCelebrationQueries>();
            const cfg::Tables* t = RedDotSystem::Tables();
            if (!t || !t->SevenDayCelebrationTaskData()) return;
            // Walks the task table only for its Day values; whether the dot is on comes from the
            // welfare query, IsWalfDayReward.
            for (const auto* row : t->SevenDayCelebrationTaskData()->DataList())
                RedDotSystem::SentRedDot(RedDotSystem::SevenDayCelebrationDayWelfareReward(row->Day),
                                         q && q->IsWalfDayReward(row->Day));
        });
        d->RegisterEvent<SevenDayCelebrationNodeRewardRedDotEvent>([d] {
            const auto* q = d->Query<ISevenDayCelebrationQueries>();
            const cfg::Tables* t = RedDotSystem::Tables();
            // This handler checks and reads the node table, so it can still send its dots when the
            // task table is missing.
            if (!t || !t->SevenDayCelebrationNodeReward()) return;
            // Keyed by the row's ID rather than a day. Only state 1 turns the dot on; any other
            // state sends false.
            for (const auto* row : t->SevenDayCelebrationNodeReward()->DataList())
                RedDotSystem::SentRedDot(RedDotSystem::SevenDayCelebrationNode(row->ID),
                                         q && q->GetNodeRewardState(row->ID) == 1);
        });
    });
    install.RedDots(34, [](RedDotSystem& dots) {
        RedDotSystem* d = &dots;
        d->RegisterEvent<SignLuckyActivityTaskRedDotEvent>([d] {
            // The four handlers of this block ask the query interface directly, without
            // OpenActivity, so their dots depend on the one query each calls and not on an
            // activity being open.
            const auto* q = d->Query<IOperationActivityQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::SignLuckyActivityTask(), q && q->ActivityTaskIsReceive());
        });
        d->RegisterEvent<SignLuckyAccruedRechargeTaskRedDotEvent>([d] {
            const auto* q = d->Query<IOperationActivityQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::SignLuckyAccruedRechargeTask(),
                                     q && q->AccruedRechargeRewardIsReceive());
        });
        d->RegisterEvent<SignLuckyCostStickTaskRedDotEvent>([d] {
            const auto* q = d->Query<IOperationActivityQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::SignLuckyCostStickTask(),
                                     q && q->CostStickRewardIsReceive());
        });
        d->RegisterEvent<SignLuckyWelfareRedDotEvent>([d] {
            const auto* q = d->Query<IOperationActivityQueries>();
            RedDotSystem::SentRedDot(RedDotSystem::SignLuckyWelfare(), q && q->IsFreeOfChargeWelfare());
        });
    });
}

}  // namespace App::Runtime::Activities
