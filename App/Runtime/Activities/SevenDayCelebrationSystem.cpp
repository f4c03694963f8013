/*
 * Connects the celebration's model, its requests and the screens. Server data arrives through a
 * subscription or the login data, goes into the model and is announced by red-dot events; claims
 * and purchases check the reward state first and then send a request. A looping timer asks for
 * new-day data when the stored login time is no longer today. Callbacks hold a weak reference to
 * _alive and do nothing once it has expired, because they also capture `this`. OnInit must run
 * before the other calls can do useful work, as it sets the model and the sender.
 */
#include "App/Runtime/Activities/SevenDayCelebrationSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/CelebrationRules.h"
#include "App/Config/Rules/FundRules.h"
#include "App/Runtime/Activities/SevenDayCelebrationModel.h"
#include "App/Runtime/Activities/SevenDayEvents.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/MallPurchase.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Activities {
namespace {

using Oru::Core::Utils::TimeUtil;
namespace R = cfg::Rules;

// Fetched anew on each call and possibly null, so callers check the result before using a table.
const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

const cfg::SevenDayCelebrationTaskData* TaskTable() {
    const cfg::Tables* t = Tables();
    return t ? t->SevenDayCelebrationTaskData() : nullptr;
}

// Every (day, index) reached or claimed, locks ignored, days 1 up to the row count.
std::vector<std::pair<std::int32_t, std::int32_t>> Reached(const SevenDayCelebrationSystem& s) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    const auto* tasks = TaskTable();
    if (tasks == nullptr) return out;
    const auto days = static_cast<std::int32_t>(tasks->DataList().size());
    for (std::int32_t day = 1; day <= days; ++day) {
        // The row count is only the upper bound of the day numbers; a number without a row is
        // skipped.
        const auto* row = tasks->GetOrDefault(day);
        if (row == nullptr) continue;
        for (std::size_t i = 0; i < row->ConditionAndReward.size(); ++i)
            if (s.GetTaskDataRewardState(day, static_cast<std::int32_t>(i), true) > 0)
                out.emplace_back(day, static_cast<std::int32_t>(i));
    }
    return out;
}

}  // namespace

// Fills the hooks with the real tracking, toast, payment and item calls. Callers test a hook
// before using it, so one may be replaced or left empty.
SevenDayCelebrationSystem::SevenDayCelebrationSystem() {
    Hooks.Track = [](const std::string& name, const Oru::App::Stats::StatsProperties* props) {
        Common::Track(name, props);
    };
    Hooks.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    Hooks.PayBuyProduct = [](const std::string& packageId) { Common::PayBuyProduct(packageId); };
    Hooks.IsEnoughSticks = [](std::int64_t cost) {
        const auto items = Common::ItemManager::Instance();
        // Without an item manager the answer is "not enough", so a purchase stops at the toast and
        // nothing is sent.
        return items != nullptr && items->IsEnough("Stick", cost);
    };
}

SevenDayCelebrationSystem::~SevenDayCelebrationSystem() {
    _timer.Cancel();
}

void SevenDayCelebrationSystem::OnInit() {
    _model = GetModel<SevenDayCelebrationModel>();
    // A sender that was set before OnInit is kept.
    if (!_api) _api = std::make_unique<SevenDayCelebrationApi>();
    const std::weak_ptr<bool> alive = _alive;
    // Clearing first keeps a second OnInit from handling each message twice.
    _subscriptions.Clear();
    _subscriptions.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::SevenDayCelebrationDataResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            const auto* data = dynamic_cast<const ::Server::SevenDayCelebrationDataResponse*>(msg.get());
            if (data && alive.lock()) SevenDayCelebrationData(*data);
        }));
    _subscriptions.Add(
        Oru::App::ApiManager::SubscribeProtoMsg<::Server::BuySevenDayCelebrationWelfareRewardResponse>(
            [this, alive](const Oru::App::ProtoMsgPtr& msg) {
                if (alive.lock()) OnBuyWelfare(msg.get());
            }));
    // Applied after the subscriptions are in place. On a fresh system this is the data that sets
    // _init, so progress already made before login is not tracked as newly completed.
    if (const auto login =
            Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::SevenDayCelebrationDataResponse>())
        SevenDayCelebrationData(*login);
    _timer.Cancel();
    _timer = Vell::Timer::Start(
        0,
        [this, alive] {
            if (alive.lock()) Update(Vell::Time::deltaTime);
        },
        Vell::TimerSettings().Loop().On(Vell::TimeKind::Realtime));
    // Starts with the spacing already used up, so the first pass may ask for new-day data without
    // waiting.
    _refreshNewDayTimeOffset = _timeOffset;
}

void SevenDayCelebrationSystem::SevenDayCelebrationData(
    const ::Server::SevenDayCelebrationDataResponse& data) {
    if (_model == nullptr) return;
    // The first data has nothing to be compared with: every task reached earlier would look new.
    // It only fills the model.
    if (!_init) {
        _model->UpdateSevenDayCelebrationData(data);
        _init = true;
    } else {
        // Must be taken before the update, as Reached reads the live model. Claimed tasks stay in
        // the list, so a claim alone does not count as new. If before is {(1,0)} and after is
        // {(1,0),(1,1)}, then (1,1) is new.
        const auto before = Reached(*this);
        _model->UpdateSevenDayCelebrationData(data);
        const auto after = Reached(*this);
        const bool newly = std::any_of(after.begin(), after.end(), [&before](const auto& p) {
            return std::find(before.begin(), before.end(), p) == before.end();
        });
        // One event is tracked per message, however many tasks were newly reached.
        if (newly && Hooks.Track) {
            Oru::App::Stats::StatsProperties props;
            props.Add("mission_type", std::string("七日庆典"));
            Hooks.Track("mission_complete", &props);
        }
    }
    SendRedDotEvents();
}

void SevenDayCelebrationSystem::SendRedDotEvents() {
    SendEvent(Common::SevenDayCelebrationTaskRewardRedDotEvent{});
    SendEvent(Common::SevenDayCelebrationWelfareRewardRedDotEvent{});
    SendEvent(Common::SevenDayCelebrationNodeRewardRedDotEvent{});
}

bool SevenDayCelebrationSystem::IsOpen() const {
    return _model != nullptr && _model->IsOpen();
}

// Resolves in order: no model is locked, a closed event or a day still ahead is locked, an unknown
// day or index is open, and the shared rule decides the rest. With CurrentDay 2, day 3 is locked
// unless IsIGnoreLock is true, which Reached uses to see progress on later days too.
std::int32_t SevenDayCelebrationSystem::GetTaskDataRewardState(std::int32_t Day, std::int32_t Index,
                                                               bool IsIGnoreLock) const {
    if (_model == nullptr) return R::kCelebrationLocked;
    const R::CelebrationData& d = _model->State();
    if (!IsIGnoreLock && (!d.Open || d.CurrentDay < Day)) return R::kCelebrationLocked;
    const auto* tasks = TaskTable();
    const auto* row = tasks ? tasks->GetOrDefault(Day) : nullptr;
    // The negative test has to come before the cast, which would turn -1 into a huge index.
    if (row == nullptr || Index < 0 || static_cast<std::size_t>(Index) >= row->ConditionAndReward.size())
        return R::kCelebrationOpen;
    return R::CelebrationTaskState(d, Day, Index, row->ConditionAndReward[static_cast<std::size_t>(Index)],
                                   IsIGnoreLock);
}

std::pair<std::int64_t, std::int64_t> SevenDayCelebrationSystem::GetTaskConditionParams(
    const cfg::Task::TaskConType* conType, const SevenDayCelebrationModel& model) {
    const auto p = R::CelebrationProgress(conType, model.State());
    if (!p) return {0, 0};
    // The rule's pair is handed back with its halves swapped: (3, 10) comes out as (10, 3). A
    // condition for which the rule has no progress gives (0, 0).
    return {p->second, p->first};
}

std::pair<std::int64_t, std::int64_t> SevenDayCelebrationSystem::GetTaskConditionParams(
    const cfg::Task::TaskConType* conType) const {
    if (_model == nullptr) return {0, 0};
    return GetTaskConditionParams(conType, *_model);
}

std::int32_t SevenDayCelebrationSystem::GetTaskFinishStateCount() const {
    const auto* tasks = TaskTable();
    if (_model == nullptr || tasks == nullptr) return 0;
    return R::CelebrationCompleted(*tasks, _model->State());
}

std::int32_t SevenDayCelebrationSystem::GetNodeRewardState(std::int32_t Nodeid) const {
    if (_model == nullptr || !_model->IsOpen()) return R::kCelebrationLocked;
    const cfg::Tables* t = Tables();
    const auto* nodes = t ? t->SevenDayCelebrationNodeReward() : nullptr;
    if (nodes == nullptr) return R::kCelebrationOpen;
    const auto list = nodes->DataList();
    // The rule takes a position in DataList, not an ID, so the ID is looked up first. For an ID
    // that is not in the list, position ends at list.size().
    std::size_t position = 0;
    while (position < list.size() && list[position]->ID != Nodeid) ++position;
    return R::CelebrationNodeState(*nodes, position, GetTaskFinishStateCount(), _model->State());
}

std::int32_t SevenDayCelebrationSystem::GetWelfareRewardState(std::int32_t Day, std::int32_t Index) const {
    if (_model == nullptr) return R::kCelebrationLocked;
    return R::WelfarePackState(_model->State(), Day, Index);
}

// True as soon as one of the day's tasks can be claimed. Locks count here, so a day still ahead
// gives false.
bool SevenDayCelebrationSystem::IsTaskDayReward(std::int32_t Day) const {
    const auto* tasks = TaskTable();
    const auto* row = tasks ? tasks->GetOrDefault(Day) : nullptr;
    if (row == nullptr) return false;
    for (std::size_t i = 0; i < row->ConditionAndReward.size(); ++i)
        if (GetTaskDataRewardState(Day, static_cast<std::int32_t>(i), false) == R::kCelebrationClaimable)
            return true;
    return false;
}

bool SevenDayCelebrationSystem::IsWalfDayReward(std::int32_t Day) const {
    const cfg::Tables* t = Tables();
    if (_model == nullptr || t == nullptr || !t->SevenDayCelebrationWelfareReward() ||
        !t->SevenDayCelebrationStickPackage())
        return false;
    return R::WelfareRedDot(*t->SevenDayCelebrationWelfareReward(), *t->SevenDayCelebrationStickPackage(),
                            _model->State(), Day);
}

void SevenDayCelebrationSystem::ReceiveSevenDayCelebrationTaskReward(std::int32_t Day, std::int32_t Index) {
    // Only a claimable reward is sent; a locked, unfinished or already claimed one ends here
    // silently.
    if (_api == nullptr || GetTaskDataRewardState(Day, Index, false) != R::kCelebrationClaimable) return;
    const std::weak_ptr<bool> alive = _alive;
    _api->ReceiveSevenDayCelebrationTaskReward(Day, Index, [this, alive](const Oru::App::ReplyPtr& reply) {
        if (!alive.lock() || !Common::Succeeded(reply) || _model == nullptr) return;
        if (!reply->has_receivesevendaycelebrationtaskrewardresponse()) return;
        // The mask is stored before the events go out, so a handler that reads the state finds the
        // reward claimed.
        _model->ReceiveSevenDayCelebrationTaskReward(reply->receivesevendaycelebrationtaskrewardresponse());
        SendEvent(ReceiveSevenDayCelebrationTaskRewardEvent{});
        SendEvent(Common::SevenDayCelebrationTaskRewardRedDotEvent{});
    });
}

void SevenDayCelebrationSystem::ReceiveSevenDayCelebrationNodeReward(std::int32_t Nodeid) {
    // The node's state depends on the number of completed tasks, which is worked out afresh here
    // rather than cached.
    if (_api == nullptr || GetNodeRewardState(Nodeid) != R::kCelebrationClaimable) return;
    const std::weak_ptr<bool> alive = _alive;
    _api->ReceiveSevenDayCelebrationNodeReward(
        Nodeid, [this, alive, Nodeid](const Oru::App::ReplyPtr& reply) {
            if (!alive.lock() || !Common::Succeeded(reply) || _model == nullptr) return;
            if (!reply->has_receivesevendaycelebrationnoderewardresponse()) return;
            _model->ReceiveSevenDayCelebrationNodeReward(
                reply->receivesevendaycelebrationnoderewardresponse().state());
            SendEvent(ReceiveSevenDayCelebrationNodeRewardEvent{});
            SendEvent(Common::SevenDayCelebrationNodeRewardRedDotEvent{});
            const cfg::Tables* t = Tables();
            const auto* node = t && t->SevenDayCelebrationNodeReward()
                                   ? t->SevenDayCelebrationNodeReward()->GetOrDefault(Nodeid)
                                   : nullptr;
            // Tracked after a successful claim only, with the node's target as progress; a node
            // missing from the table is still claimed but not tracked.
            if (node && Hooks.Track) {
                Oru::App::Stats::StatsProperties props;
                props.Add("progress", std::to_string(node->TargetNode));
                Hooks.Track("7d_celeb_progress", &props);
            }
        });
}

// A pack is sold in one of two ways. Charged packs go to the payment hook by their package id and
// send no request from here; the others cost sticks and are bought through the API. Both need a
// valid row and index and a claimable state first.
void SevenDayCelebrationSystem::BuySevenDayCelebrationWelfareReward(std::int32_t Day, std::int32_t Index) {
    const cfg::Tables* t = Tables();
    if (_model == nullptr || t == nullptr || !t->SevenDayCelebrationWelfareReward()) return;
    const auto* row = t->SevenDayCelebrationWelfareReward()->GetOrDefault(Day);
    if (row == nullptr || Index < 0 || static_cast<std::size_t>(Index) >= row->Welfare.size()) return;
    if (GetWelfareRewardState(Day, Index) != R::kCelebrationClaimable) return;
    const auto& pack = row->Welfare[static_cast<std::size_t>(Index)];
    if (pack.IsCharge) {
        const auto* money = t->SevenDayCelebrationMoneyPackage()
                                ? t->SevenDayCelebrationMoneyPackage()->GetById(pack.Id)
                                : nullptr;
        // Without the table row there is no product id to pay for, so the purchase stops with a
        // log entry.
        if (money == nullptr) {
            Vell::Log::Error("seven-day celebration: no money package " + std::to_string(pack.Id));
            return;
        }
        if (Hooks.PayBuyProduct) Hooks.PayBuyProduct(std::string(money->PackageId));
        return;
    }
    const auto* stick = t->SevenDayCelebrationStickPackage()
                            ? t->SevenDayCelebrationStickPackage()->GetOrDefault(pack.Id)
                            : nullptr;
    if (stick == nullptr) {
        Vell::Log::Error("seven-day celebration: no stick package " + std::to_string(pack.Id));
        return;
    }
    // A missing hook counts as too few sticks. This check only spares a request and shows the
    // toast; no sticks are deducted here.
    if (!(Hooks.IsEnoughSticks && Hooks.IsEnoughSticks(stick->CostStick))) {
        if (Hooks.Toast) Hooks.Toast("货币不足！");
        return;
    }
    if (_api == nullptr) return;
    const std::weak_ptr<bool> alive = _alive;
    _api->BuySevenDayCelebrationWelfareReward(Day, Index, [this, alive](const Oru::App::ReplyPtr& reply) {
        // The bought mask is not written here but in OnBuyWelfare, which receives the same message
        // type through the subscription.
        if (alive.lock() && Common::Succeeded(reply))
            SendEvent(Common::SevenDayCelebrationWelfareRewardRedDotEvent{});
    });
}

// The cast gives null for a null message or another type, and both are ignored. The mask is
// updated before the event, so listeners read the new purchase state.
void SevenDayCelebrationSystem::OnBuyWelfare(const google::protobuf::Message* msg) {
    const auto* bought = dynamic_cast<const ::Server::BuySevenDayCelebrationWelfareRewardResponse*>(msg);
    if (bought == nullptr || _model == nullptr) return;
    _model->BuySevenDayCelebrationWelfareReward(*bought);
    SendEvent(BuySevenDayCelebrationWelfareRewardEvent{});
}

void SevenDayCelebrationSystem::RecordSevenDayCelebrationWelfareDayRedDotState(std::int32_t Day) {
    if (_model == nullptr || _api == nullptr) return;
    // Bits past 31 do not exist: such a day is never marked, and never asked for again and again.
    if (Day < 0 || Day > 31 || R::MaskBit(_model->WelfareDayRedDotState(), Day)) return;
    const std::weak_ptr<bool> alive = _alive;
    _api->SevenDayCelebrationWelfareDayRedDotState(Day, [this, alive, Day](const Oru::App::ReplyPtr& reply) {
        if (!alive.lock() || !Common::Succeeded(reply) || _model == nullptr) return;
        // The day is marked only after the server has accepted it, so after a failed request the
        // dot stays and a later call can ask again.
        _model->RecordSevenDayCelebrationWelfareDayRedDotState(Day);
        SendEvent(Common::SevenDayCelebrationWelfareRewardRedDotEvent{});
    });
}

void SevenDayCelebrationSystem::Update(float deltaSeconds) {
    if (_model == nullptr || !_model->IsOpen()) return;
    // NaN, infinite and negative steps count as 0. A single NaN added to _timeStep would stay in
    // the sum for good.
    const float dt = std::isfinite(deltaSeconds) && deltaSeconds > 0 ? deltaSeconds : 0.0f;
    _timeStep += dt;
    // The spacing is only compared with its bound, so it stops growing there.
    _refreshNewDayTimeOffset = std::min(_refreshNewDayTimeOffset + dt, _timeOffset);
    if (_timeStep < 1) return;
    // Keeps just the fraction, so a long frame leads to one pass and not several: 3.4 becomes 0.4,
    // and the missed seconds are not made up.
    _timeStep = std::fmod(_timeStep, 1.0f);
    if (_refreshNewDayTimeOffset < _timeOffset) return;
    // The stored login time is compared with the local calendar day, so the check turns true at
    // local midnight. A request still under way holds back another one.
    if (TimeUtil::IsSameDay(_model->LoginTime, TimeUtil::LocalNow()) || _isUpdateNewDayData) return;
    RefreshNewDayData();
    // Restarts the spacing. If the login time is still an older day after the reply, the next
    // request waits until _timeOffset has built up again.
    _refreshNewDayTimeOffset = 0;
}

void SevenDayCelebrationSystem::RefreshNewDayData() {
    if (_api == nullptr) return;
    // Set before sending, so that a callback running inside the call would still clear it last.
    _isUpdateNewDayData = true;
    const std::weak_ptr<bool> alive = _alive;
    // The reply's content and success are not looked at: either way the flag is released, so a
    // failed request does not block later ones. New data reaches the model through the
    // subscription.
    _api->RefreshNewDayData([this, alive](const Oru::App::ReplyPtr&) {
        if (!alive.lock()) return;
        _isUpdateNewDayData = false;
        SendRedDotEvents();
    });
}

// Stops the timer and drops the subscriptions; OnInit sets both up again.
void SevenDayCelebrationSystem::ClearData() {
    _timer.Cancel();
    _timer = Vell::Timer();
    // The model and the two marks keep their values: the next account's come with its login.
    _subscriptions.Clear();
}

}  // namespace App::Runtime::Activities
