/*
 * Runs the card feature between the server, the mall and the model. A purchase only starts the
 * mall's payment; the resulting card arrives as a change message that the subscriptions from
 * OnInit hand to the model. Claims go out through CardApi after a check against the model, and
 * CardRewardStatusChangeEvent then tells listeners to ask again what is claimable. A looping timer
 * drives the run-out report and the day check. Callbacks that use the system hold a weak reference
 * to alive_ and do nothing once the system is gone.
 */
#include "App/Runtime/Commerce/CardSystem.h"

#include <fmt/format.h>

#include <functional>
#include <utility>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Commerce/CardEvents.h"
#include "App/Runtime/Commerce/CardModel.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Commerce {
namespace {

using Oru::App::ReplyPtr;
using Oru::Core::Utils::TimeUtil;

// One status query's answer, shared by the query and its callback.
struct FreeAdAnswer {
    // Stays false when the query fails, so no answer counts as no card.
    bool owned = false;
    bool answered = false;
};

}  // namespace

CardSystem::CardSystem()
    : PayBuyProduct([](const std::string& packageId) { Common::PayBuyProduct(packageId); }) {}

CardSystem::~CardSystem() {
    _timer.Cancel();
}

const cfg::CardCfg* CardSystem::CardCfgOf(std::int32_t id) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t && t->Card() ? t->Card()->GetOrDefault(id) : nullptr;
}

CardModel* CardSystem::Model() const {
    return GetModel<CardModel>();
}

Vell::Lang::DateTime CardSystem::GetNowTime() {
    return TimeUtil::LocalNow();
}

void CardSystem::OnInit() {
    // This replaces an api given through SetApi before init, so a substitute has to be set
    // afterwards.
    _api = std::make_unique<CardApi>();
    // Starting from the current time keeps the day check quiet until the local date changes.
    _lastLoginTime = TimeUtil::CurrentUnixTime();
    _exceptionCount = 0;
    SendEvent(CardRewardStatusChangeEvent{});
    // The callbacks capture this, which may be destroyed before they run; alive_ dies with the
    // system, so the lock has to succeed before any member is touched.
    const std::weak_ptr<bool> alive = alive_;
    subscriptions_.Clear();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::MonthCardChangeResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (msg && alive.lock()) OnMonthCardChange(*msg);
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::PermanentCardChangeResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            // The condition covers both the lock and the message, so Model() is not called on a
            // destroyed system.
            if (CardModel* m = alive.lock() && msg ? Model() : nullptr) m->SetPermanentCard(*msg);
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::FreeAdCardChangeResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (CardModel* m = alive.lock() && msg ? Model() : nullptr) m->SetFreeAdCard(*msg);
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::CharteredBookCardChangeResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (CardModel* m = alive.lock() && msg ? Model() : nullptr) m->SetCharteredBookCard(*msg);
        }));
    _timer.Cancel();
    _timer = Vell::Timer::Start(
        kTickSeconds,
        [this, alive] {
            if (alive.lock()) Tick();
        },
        Vell::TimerSettings().Loop());
}

// Stops ticks and card messages until OnInit runs again. Replies to requests already sent still
// arrive, since alive_ is left as it is.
void CardSystem::ClearData() {
    _timer.Cancel();
    _timer = Vell::Timer();
    subscriptions_.Clear();
    _exceptionCount = 0;
}

void CardSystem::OnMonthCardChange(const google::protobuf::Message& msg) {
    const auto* change = dynamic_cast<const ::Server::MonthCardChangeResponse*>(&msg);
    CardModel* m = Model();
    if (change == nullptr || m == nullptr) return;
    // This has to run before SetMonthCard, while the model still holds the old flag: only the step
    // from no card to a card counts as a purchase, and a change to a card already held sends no
    // buy event.
    if (!m->IsHaveMonthCard() && change->ishavemonthcard()) SendEvent(BuyMonthCardEvent{});
    m->SetMonthCard(msg);
    SendEvent(CardRewardStatusChangeEvent{});
}

// ---- Purchases and claims ----

void CardSystem::Buy(std::int32_t id, bool owned) {
    // An owned card is not bought twice. Callers without a model pass false, so the purchase goes
    // on.
    if (owned) return;
    const cfg::CardCfg* card = CardCfgOf(id);
    if (card == nullptr) {
        Vell::Log::Error(fmt::format("cards: no card row {}; nothing to buy", id));
        return;
    }
    if (PayBuyProduct) PayBuyProduct(std::string(card->PackageId));
}

void CardSystem::BuyMonthCard() {
    const CardModel* m = Model();
    Buy(MonthCardId, m && m->IsHaveMonthCard());
}

void CardSystem::BuyPermanentCard() {
    const CardModel* m = Model();
    Buy(PermanentCardId, m && m->IsHavePermanentCard());
}

void CardSystem::BuyFreeAdCard() {
    const CardModel* m = Model();
    Buy(FreeAdCardId, m && m->IsHaveFreeAdCard);
}

void CardSystem::BuyCharteredBookCard() {
    const CardModel* m = Model();
    Buy(CharteredBookCardId, m && m->IsHaveCharteredBookCard);
}

// The send argument picks the request, so the claims share one check and one callback. The reply's
// result is not looked at: the event goes out after a failed claim too, and listeners then find
// the reward still claimable.
void CardSystem::Claim(bool can, void (CardApi::*send)(Oru::App::ReplyCallback)) {
    if (!can || !_api) return;
    // The reward and the new claim time came with the reply, before this callback.
    (_api.get()->*send)([this, alive = std::weak_ptr<bool>(alive_)](const ReplyPtr&) {
        if (alive.lock()) SendEvent(CardRewardStatusChangeEvent{});
    });
}

void CardSystem::ReceiveMonthCardReward() {
    Claim(IsCanReceiveMonthCardReward(), &CardApi::ReceiveMonthCardReward);
}

void CardSystem::ReceivePermanentCardReward() {
    Claim(IsCanReceivePermanentCardReward(), &CardApi::ReceivePermanentCardReward);
}

void CardSystem::ReceiveCharteredBookCardReward() {
    Claim(IsCanReceiveCharteredBookCardReward(), &CardApi::ReceiveCharteredBookCardReward);
}

namespace {
// Compares local calendar days, not 24 hours: a claim at 23:59 no longer blocks one at 00:01. A
// time of 0, for a card never claimed, is the epoch's day and so not today.
bool ClaimedToday(double lastClaim) {
    return TimeUtil::IsSameDay(TimeUtil::ToLocalDateTime(lastClaim), CardSystem::GetNowTime());
}
}  // namespace

// The month card's end is the server's to judge: a run-out card still held is claimable.
bool CardSystem::IsCanReceiveMonthCardReward() const {
    const CardModel* m = Model();
    return m && m->IsHaveMonthCard() && !ClaimedToday(m->LastReceiveMonthCardRewardTime);
}

bool CardSystem::IsCanReceivePermanentCardReward() const {
    const CardModel* m = Model();
    return m && m->IsHavePermanentCard() && !ClaimedToday(m->LastReceivePermanentCardRewardTime);
}

bool CardSystem::IsCanReceiveCharteredBookCardReward() const {
    const CardModel* m = Model();
    return m && m->IsHaveCharteredBookCard && !ClaimedToday(m->LastReceiveCharteredBookCardRewardTime);
}

// Covers the month and permanent cards; the chartered-book claim has its own check and is not
// counted here.
bool CardSystem::HaveCanReceiveReward() const {
    return IsCanReceiveMonthCardReward() || IsCanReceivePermanentCardReward();
}

// Answers at once from the model. The overload without const asks the server instead, and a call
// on a non-const CardSystem picks that one.
bool CardSystem::IsHaveFreeAdCard() const {
    const CardModel* m = Model();
    return m && m->IsHaveFreeAdCard;
}

bool CardSystem::IsHaveCharteredBookCard() const {
    const CardModel* m = Model();
    return m && m->IsHaveCharteredBookCard;
}

std::string CardSystem::FreeAdCardName() const {
    const cfg::CardCfg* card = FreeAdCardCfg();
    return card ? std::string(card->Name) : std::string();
}

// Polled once a frame until the reply's callback has run: the transport answers
// every request (a lost link ends in its quit dialog), so a card holder is never
// shown an ad for a slow reply.
Vell::Task<bool> CardSystem::IsHaveFreeAdCard() {
    // Shared ownership lets the callback write its answer even if the waiting coroutine has been
    // destroyed by then.
    const auto answer = std::make_shared<FreeAdAnswer>();
    if (_api)
        _api->IsHaveFreeAdCard([answer](const ReplyPtr& reply) {
            if (Common::Succeeded(reply) && reply->has_getfreeadcardstatusresponse())
                answer->owned = reply->getfreeadcardstatusresponse().ishavefreead();
            answer->answered = true;
        });
    else
        answer->answered = true;
    // The plain pointer stays valid during the wait because answer lives in the coroutine's frame.
    FreeAdAnswer* state = answer.get();
    const std::function<bool()> answered = [state] { return state->answered; };
    co_await Vell::WaitUntil(answered);
    co_return answer->owned;
}

// ---- The tick ----

void CardSystem::Tick() {
    // Ten refused run-out reports in a row end every later tick before its day check.
    if (!ReportOverdue()) return;
    DayCheck();
}

bool CardSystem::ReportOverdue() {
    const CardModel* m = Model();
    if (m == nullptr || !m->IsHaveMonthCard()) return true;
    // A card ending at second 1000 is not yet overdue at 1000, but is from just after it.
    if (TimeUtil::CurrentUnixTime() - m->MonthCardEndTime <= 0) return true;
    // Tested after the checks above, so a renewed or removed card lets the ticks reach the day
    // check again even with ten failures counted. Below the limit the report is repeated on each
    // tick while the model holds the run-out card.
    if (_exceptionCount >= kMaxOverdueFailures) return false;
    if (!_api) return true;
    _api->CardOverdue([this, alive = std::weak_ptr<bool>(alive_)](const ReplyPtr& reply) {
        if (!alive.lock()) return;
        if (Common::Succeeded(reply)) {
            // A success clears the count, so only failures in a row add up to the limit.
            _exceptionCount = 0;
            return;
        }
        ++_exceptionCount;
    });
    return true;
}

void CardSystem::DayCheck() {
    const Vell::Lang::DateTime now = GetNowTime();
    const double nowUnix = TimeUtil::CurrentUnixTime();
    // A clock set back to an earlier day is no new day.
    if (TimeUtil::IsSameDay(now, TimeUtil::ToLocalDateTime(_lastLoginTime)) || _lastLoginTime >= nowUnix)
        return;
    // Storing the new time makes the event go out once per day: with the last time at Monday
    // 23:59:58, a tick on Tuesday at 00:00:03 sends it, and the next tick finds the same day.
    _lastLoginTime = nowUnix;
    SendEvent(CardRewardStatusChangeEvent{});
}

}  // namespace App::Runtime::Commerce
