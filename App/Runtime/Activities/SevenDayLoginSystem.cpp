/*
 * Checks on a looping timer whether a new login day has begun, and claims today's reward. The new
 * day takes two paths: the callback of the request only keeps the failure count, while the data
 * arrives through the message subscription and is applied in OnEnterNewDay. A claim instead
 * updates the model in its own callback. The callbacks capture this, so each first tests a weak
 * pointer to _alive and stops once the system is gone.
 */
#include "App/Runtime/Activities/SevenDayLoginSystem.h"

#include <string>

#include "App/Runtime/Activities/SevenDayEvents.h"
#include "App/Runtime/Activities/SevenDayLoginModel.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {

using Oru::Core::Utils::TimeUtil;

SevenDayLoginSystem::~SevenDayLoginSystem() {
    _timer.Cancel();
}

void SevenDayLoginSystem::OnInit() {
    _model = GetModel<SevenDayLoginModel>();
    if (!_api) _api = std::make_unique<SevenDayLoginApi>();
    SendEvent(Common::SevenDayLoginRewardReceiveStatusChangeEvent{});
    const std::weak_ptr<bool> alive = _alive;
    // Old subscriptions are dropped here and the old timer below, so a second OnInit does not
    // handle each message twice.
    _subscriptions.Clear();
    _subscriptions.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::SevenDayLoginEnterNewDayResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (alive.lock()) OnEnterNewDay(msg.get());
        }));
    _timer.Cancel();
    _timer = Vell::Timer::Start(
        kCheckSeconds,
        [this, alive] {
            if (alive.lock()) OnTimeChange();
        },
        Vell::TimerSettings().Loop());
}

bool SevenDayLoginSystem::TodayIsReceived() const {
    return _model != nullptr && _model->TodayIsReceived();
}

bool SevenDayLoginSystem::ThisTimeHaveShown() const {
    return _model != nullptr && _model->ThisTimeHaveShown;
}

void SevenDayLoginSystem::SetThisTimeHaveShown() {
    if (_model) _model->ThisTimeHaveShown = true;
}

void SevenDayLoginSystem::SetTimeKeepStatus(bool isOpen) {
    IsTimeKeep = isOpen;
    if (!_timer.IsActive()) return;
    if (isOpen)
        _timer.Resume();
    else
        _timer.Pause();
}

void SevenDayLoginSystem::OnTimeChange() {
    if (_model == nullptr || _api == nullptr) return;
    const auto now = SevenDayLoginModel::GetNowTime();
    // Compares local calendar days, not elapsed time: a last login at 23:59 and a check at 00:01
    // are two days, 00:01 and 23:59 of one date are not.
    if (TimeUtil::IsSameDay(TimeUtil::ToLocalDateTime(_model->LastLoginTime), now)) return;
    // A last login ahead of the current time also lies on another day, but must not ask for a new
    // one.
    if (!(_model->LastLoginTime < TimeUtil::CurrentUnixTime())) return;
    if (_exceptionCount >= kMaxFailures) return;
    const std::weak_ptr<bool> alive = _alive;
    _api->EnterNewDay([this, alive](const Oru::App::ReplyPtr& reply) {
        if (!alive.lock()) return;
        // A success sets the count back to 0, so failures add up only while none comes between; at
        // kMaxFailures the check above stops sending.
        _exceptionCount = Common::Succeeded(reply) ? 0 : _exceptionCount + 1;
    });
}

void SevenDayLoginSystem::OnEnterNewDay(const google::protobuf::Message* msg) {
    const auto* resp = dynamic_cast<const ::Server::SevenDayLoginEnterNewDayResponse*>(msg);
    if (resp == nullptr || _model == nullptr || !resp->has_sevendaylogindata()) return;
    _model->EnterNewDay(resp);
    SendEvent(SevenDayLoginEnterNewDayEvent{});
}

void SevenDayLoginSystem::ReceiveReward() {
    if (_model == nullptr || _api == nullptr || _model->TodayIsReceived()) return;
    const std::weak_ptr<bool> alive = _alive;
    _api->ReceiveReward([this, alive](const Oru::App::ReplyPtr& reply) {
        if (!alive.lock()) return;
        if (!Common::Succeeded(reply)) {
            Vell::Log::Error(reply ? reply->result().errmsg() : std::string());
            return;
        }
        if (!reply->has_receivesevendayloginrewardresponse() || _model == nullptr) return;
        const auto& r = reply->receivesevendayloginrewardresponse();
        // The count goes in before the flag, whose event may lead a listener to TodaySlot. If a
        // claim moves the count from 2 to 3, the slot stays 2, as the received flag takes one off.
        _model->SetCurrReceiveDay(r.currreceiveday());
        _model->SetTodayIsReceived(r.todayisreceived());
        SendEvent(SuccessReceiveSevenDayLoginEvent{});
    });
}

void SevenDayLoginSystem::ClearData() {
    _timer.Cancel();
    _timer = Vell::Timer();
    _subscriptions.Clear();
    // The failure count, the popup's flag and the model keep their values.
}

}  // namespace App::Runtime::Activities
