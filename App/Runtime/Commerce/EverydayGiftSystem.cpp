/*
 * Runs the daily bundle: a purchase is checked against the offer and the bought list and then
 * handed to the mall, while a looping timer compares the last login day with today and asks the
 * server for a new day when they differ. Purchase and new-day replies update the model first and
 * send an event afterwards. OnInit starts the timer paused, so the day check waits for
 * SetTimerState.
 */
#include "App/Runtime/Commerce/EverydayGiftSystem.h"

#include <string>

#include "App/Config/Rules/GiftRules.h"
#include "App/Runtime/Commerce/EverydayGiftModel.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Commerce {

using Oru::Core::Utils::TimeUtil;

EverydayGiftSystem::EverydayGiftSystem() {
    PayBuyProduct = [](const std::string& packageId) { Common::PayBuyProduct(packageId); };
}

EverydayGiftSystem::~EverydayGiftSystem() {
    _timer.Cancel();
}

void EverydayGiftSystem::OnInit() {
    _model = GetModel<EverydayGiftModel>();
    // An API handed in through SetApi before init is kept.
    if (!_api) _api = std::make_unique<EverydayGiftApi>();
    // The subscription, the timer and the new-day reply each lock this token before using the
    // captured this; after the system is destroyed the lock fails and they do nothing.
    const std::weak_ptr<bool> alive = _alive;
    _subscriptions.Clear();
    _subscriptions.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::BuyEverydayGiftResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (alive.lock()) OnBuyEverydayGift(msg.get());
        }));
    // A repeated init cancels the earlier timer, so only one check loop runs.
    _timer.Cancel();
    _timer = Vell::Timer::Start(
        kCheckSeconds,
        [this, alive] {
            if (alive.lock()) OnTimeChange();
        },
        Vell::TimerSettings().Loop());
    _timer.Pause();
}

// One passed chapter is enough: a highest chapter of 0 means locked, 1 means unlocked. Without the
// chapter utility the feature counts as locked.
bool EverydayGiftSystem::IsUnlock() const {
    auto* game = GetArchitecture();
    const auto* chapters = game ? game->GetUtility<Common::IChapterQueries>() : nullptr;
    return chapters != nullptr && chapters->PassHighestChapter() > 0;
}

bool EverydayGiftSystem::IsHaveBoughtAllGift() const {
    const cfg::EverydayGiftCfg* gift = EverydayGiftModel::GiftCfg();
    // Without an offer there is nothing left to buy.
    if (gift == nullptr || _model == nullptr) return true;
    return cfg::Rules::BundleFullyBought(*gift, _model->AlreadyBuyChildGift);
}

void EverydayGiftSystem::BuyChildGift(std::int32_t childId) {
    const cfg::EverydayGiftCfg* gift = EverydayGiftModel::GiftCfg();
    // Ends silently without an offer or for a child already bought; an id the offer does not
    // contain is dropped by the lookup below.
    if (gift == nullptr || _model == nullptr || _model->IsBought(childId)) return;
    if (const auto* child = gift->ChildGiftContent_Index.Find(childId))
        BuyGift(std::string((*child)->PackageId));
}

void EverydayGiftSystem::BuyAllGift() {
    const cfg::EverydayGiftCfg* gift = EverydayGiftModel::GiftCfg();
    if (gift == nullptr || _model == nullptr || !cfg::Rules::CanBuyWholeBundle(_model->AlreadyBuyChildGift))
        return;
    BuyGift(std::string(gift->PackageId));
}

// Checks neither the offer nor the bought list; BuyChildGift and BuyAllGift do so before calling.
// An empty function is skipped, since calling one would throw.
void EverydayGiftSystem::BuyGift(const std::string& packageId) {
    if (PayBuyProduct) PayBuyProduct(packageId);
}

void EverydayGiftSystem::SetTimerState(bool running) {
    // Once ClearData has dropped the timer, pausing and resuming are ignored until OnInit starts a
    // new one.
    if (!_timer.IsActive()) return;
    if (running)
        _timer.Resume();
    else
        _timer.Pause();
}

bool EverydayGiftSystem::IsTimerRunning() const {
    return _timer.IsActive() && !_timer.IsPaused();
}

void EverydayGiftSystem::OnTimeChange() {
    if (_model == nullptr || _api == nullptr) return;
    const auto last = TimeUtil::ToLocalDateTime(static_cast<double>(_model->LastLoginTime));
    const auto now = EverydayGiftModel::GetNowTime();
    // Calendar days are compared, not elapsed time: a last login at 23:58 and a check at 00:01 are
    // three minutes apart but count as different days.
    if (TimeUtil::IsSameDay(last, now)) return;
    // The days can also differ because the stored time lies ahead of the clock; then nothing is
    // sent. Failures are counted since the last success, and at kMaxFailures the check stops
    // sending.
    if (!(static_cast<double>(_model->LastLoginTime) < TimeUtil::CurrentUnixTime()) ||
        _exceptionCount >= kMaxFailures)
        return;
    // Nothing marks a request as pending: each check sends while the day differs.
    const std::weak_ptr<bool> alive = _alive;
    _api->EnterNewDay([this, alive](const Oru::App::ReplyPtr& reply) {
        if (alive.lock()) OnEnterNewDay(reply);
    });
}

void EverydayGiftSystem::OnEnterNewDay(const Oru::App::ReplyPtr& reply) {
    if (_model == nullptr) return;
    // A reply without its result reads as code 0, as every other reply does.
    const bool ok = Common::Succeeded(reply);
    const bool carries = reply && reply->has_everydaygiftenternewdayresponse();
    if (!ok) {
        // A refusal may still bring the server's last login time. Taking it lets the next check
        // find the same day, where the old time would make it ask again.
        if (carries && reply->everydaygiftenternewdayresponse().has_lastlogintime())
            _model->SetLastLoginTime(reply->everydaygiftenternewdayresponse().lastlogintime());
        Vell::Log::Error(reply ? reply->result().errmsg() : std::string("no reply"));
        ++_exceptionCount;
        return;
    }
    // Without the day's message there is nothing to take: the bought list and the day stay.
    if (carries) {
        const auto& day = reply->everydaygiftenternewdayresponse();
        _model->SetBought(day.alreadybuygift());
        _model->SetLastLoginTime(day.lastlogintime());
    } else {
        Vell::Log::Warning("everyday gift: a new-day success without its day; the model is kept");
    }
    // Reached on each success, after any new data is in the model, so handlers read the new day's
    // state. The failure count starts over here.
    if (auto* game = GetArchitecture()) game->SendEvent(Common::EverydayGiftRefreshTimeEvent{});
    _exceptionCount = 0;
}

void EverydayGiftSystem::OnBuyEverydayGift(const google::protobuf::Message* msg) {
    // The cast gives null for a null message as well as for one of another type, so one test
    // covers both.
    const auto* bought = dynamic_cast<const ::Server::BuyEverydayGiftResponse*>(msg);
    if (bought == nullptr || _model == nullptr) return;
    // The reply's list replaces the stored one whole; the new purchase is not appended to it.
    _model->SetBought(bought->alreadybuygift());
    if (auto* game = GetArchitecture()) game->SendEvent(Common::SuccessBuyEverydayGiftEvent{});
}

// Leaves the model's data and the API object as they are. OnInit has to run again before purchase
// messages and day checks resume.
void EverydayGiftSystem::ClearData() {
    _timer.Cancel();
    _timer = Vell::Timer();
    _subscriptions.Clear();
}

}  // namespace App::Runtime::Commerce
