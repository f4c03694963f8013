/*
 * Turns game events into task progress and claimed stages into items, over one stored record per
 * player. Handlers start with Load, which completes the record and applies the day change, then
 * alter that State in memory and write it back with Save or inside a grant. A set of changed task
 * ids travels along, and Push copies those tasks into the reply. Nothing counted or claimed lasts
 * until the State is saved, so a handler that refuses earlier leaves the stored record as it was.
 */
#include "tools/playserver/Services/TasksService.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/TaskRules.h"
#include "tools/playserver/Services/DeedSteps.h"

namespace PlayServer::Services {
namespace {

using State = ::Server::GetAllTaskDataResponse;

}  // namespace

struct TasksService::Impl {
    // Held by reference, so the store must outlive every copy of the shared pointer to this Impl.
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;

    const cfg::Task::Tasks* Table() const { return tables ? tables->Tasks() : nullptr; }

    // The first stage's condition alone decides which steps a task counts, while Target reads each
    // stage's own. All stages of a task therefore measure the same progress number. Null when the
    // row has no stages.
    static const cfg::Task::TaskConType* ConditionOf(const cfg::Task::TasksCfg& row) {
        return row.ConditionAndReward.empty() ? nullptr : row.ConditionAndReward[0].Condition.get();
    }

    // Indexes without a check: the stage must lie within ConditionAndReward, which Claim tests
    // before it calls this.
    static std::int64_t Target(const cfg::Task::TasksCfg& row, std::int32_t stage) {
        return cfg::Rules::ListTaskTarget(
            row.ConditionAndReward[static_cast<std::size_t>(stage)].Condition.get());
    }

    // The stored record with one entry per task of the design data; a new
    // local day resets the daily tasks and counts the login.
    State Load(std::int64_t userId, std::set<std::int32_t>& changed) {
        State state = store.Load(userId, Records::kTasks);
        const cfg::Task::Tasks* table = Table();
        if (table == nullptr) return state;
        // Tasks new to the design data join existing records here. Entries whose row is gone stay
        // in the record, which is why Count, Claim and the daily reset each look the row up and
        // skip a null.
        for (const cfg::Task::TasksCfg* row : table->DataList())
            if (Find(state, row->Id) == nullptr) {
                state.add_taskinfodata()->set_id(row->Id);
                changed.insert(row->Id);
            }
        // Levels reached before their tasks counted them, or by other roads.
        std::vector<Step> reached;
        ReachedLevels(store, userId, reached);
        // This runs on every Load, even within the same day. Count marks a task as changed only if
        // its progress moves, so levels already counted cause no push.
        for (const Step& step : reached) Count(state, step, changed);
        const std::int64_t now = clock();
        const auto last = static_cast<std::int64_t>(state.lastlogintime());
        // A zero stamp means the record has never been through a day change, so a new player takes
        // the path below and gets the first login counted. Later Loads on the same day return here
        // and count no further login.
        if (last != 0 && SameLocalDay(last, now)) return state;
        state.set_lastlogintime(static_cast<double>(now));
        for (::App::TaskInfoData& info : *state.mutable_taskinfodata()) {
            const cfg::Task::TasksCfg* row = table->GetOrDefault(info.id());
            // Progress and claimed stages go back together, so the stages can be earned and
            // claimed again; a stage reached but not claimed is lost. A daily task at progress 3
            // with 1 stage claimed becomes 0 and 0, while one already at 0 and 0 is not reported
            // as changed.
            if (row && row->Type == cfg::TaskType::Daily &&
                (info.progress() != 0 || info.receiverewardnum() != 0)) {
                info.set_progress(0);
                info.set_receiverewardnum(0);
                changed.insert(info.id());
            }
        }
        // Must follow the reset, which would otherwise wipe the new day's login from the daily
        // tasks that count it.
        Count(state, {cfg::Task::Login::kTypeId, Move::Add, 1}, changed);
        return state;
    }

    void Save(std::int64_t userId, const State& state) { store.Save(userId, Records::kTasks, state); }

    // The pointer leads into the given state, so what is written through it is part of what Save
    // stores.
    static ::App::TaskInfoData* Find(State& state, std::int32_t id) {
        for (::App::TaskInfoData& info : *state.mutable_taskinfodata())
            if (info.id() == id) return &info;
        return nullptr;
    }

    // Offers one step to every task in the record, so a single event can move several tasks. Only
    // memory changes; the caller saves.
    void Count(State& state, const Step& step, std::set<std::int32_t>& changed) {
        const cfg::Task::Tasks* table = Table();
        if (table == nullptr) return;
        for (::App::TaskInfoData& info : *state.mutable_taskinfodata()) {
            const cfg::Task::TasksCfg* row = table->GetOrDefault(info.id());
            if (row == nullptr || !Concerns(ConditionOf(*row), step)) continue;
            const std::int32_t next = Advance(info.progress(), step);
            if (next == info.progress()) continue;
            info.set_progress(next);
            changed.insert(info.id());
        }
    }

    // Copies the tasks as they stand now, in ascending id order, so call it after the last change
    // to the state. With nothing changed it returns before mutable_ would make an empty message
    // present in the reply.
    static void Push(::Server::ServerMessage& reply, State& state, const std::set<std::int32_t>& changed) {
        if (changed.empty()) return;
        auto* push = reply.mutable_taskprogressupdateresponse();
        for (const std::int32_t id : changed)
            if (const ::App::TaskInfoData* info = Find(state, id)) *push->add_tasks() = *info;
    }

    // Claims the next stage of a task when its target is reached; false otherwise.
    bool Claim(::App::TaskInfoData& info, Rewards& rewards) const {
        const cfg::Task::TasksCfg* row = Table() ? Table()->GetOrDefault(info.id()) : nullptr;
        if (row == nullptr) return false;
        const auto stages = static_cast<std::int32_t>(row->ConditionAndReward.size());
        const std::int32_t stage = info.receiverewardnum();
        // receiverewardnum is both the number of stages claimed and the index of the next one.
        // With targets 5 and 10 and progress 12, the first call pays stage 0, the second pays
        // stage 1, and the third stops because 2 is not below 2. Progress is never spent by a
        // claim.
        if (stage < 0 || stage >= stages || info.progress() < Target(*row, stage)) return false;
        const cfg::item::Simple& reward = row->ConditionAndReward[static_cast<std::size_t>(stage)].Reward;
        // Only collects the reward. The caller has to grant the list and save the raised stage
        // number with it, or a stage could be paid twice or not at all.
        Merge(rewards, reward.Id, reward.Num);
        info.set_receiverewardnum(stage + 1);
        return true;
    }

    void GetAll(ServiceCall& c) {
        std::set<std::int32_t> changed;
        State state = Load(c.userId, changed);
        // Load may have reset the day or added tasks; without this write the next request would do
        // so again.
        Save(c.userId, state);
        *c.reply.mutable_getalltaskdataresponse() = state;
        Succeed(c.reply);
    }

    void ReceiveReward(ServiceCall& c) {
        if (!Table()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no design data");
        std::set<std::int32_t> changed;
        State state = Load(c.userId, changed);
        const std::int32_t id = c.request.receivetaskrewardrequest().id();
        ::App::TaskInfoData* info = Table()->GetOrDefault(id) ? Find(state, id) : nullptr;
        // Past this point the id is known to both the design data and the record, so Get(id) below
        // has a row to return.
        if (info == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这个任务");
        // A refusal keeps nothing, the new day's reset included: the next
        // request that succeeds counts it.
        if (info->receiverewardnum() >= static_cast<std::int32_t>(Table()->Get(id).ConditionAndReward.size()))
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "奖励已领取");
        Rewards rewards;
        if (!Claim(*info, rewards)) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "任务未完成");
        // The save is passed as a callback for GrantAndKeep to run with the grant; the state
        // already holds the raised stage number by then.
        GrantAndKeep(store, c, rewards, [&] { Save(c.userId, state); });
        // Carries what Load changed. Claim does not add to the set, so the claimed task itself
        // travels in the response below.
        Push(c.reply, state, changed);
        auto* out = c.reply.mutable_receivetaskrewardresponse();
        *out->mutable_taskinfodata() = *info;
        if (!rewards.empty()) {
            out->mutable_reward()->set_id(rewards[0].first);
            out->mutable_reward()->set_num(rewards[0].second);
        }
        Succeed(c.reply);
    }

    void OneKeyReceiveReward(ServiceCall& c) {
        if (!Table()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no design data");
        std::set<std::int32_t> changed;
        State state = Load(c.userId, changed);
        Rewards rewards;
        bool any = false;
        // Each success raises the stage number by one, so the inner loop ends at the last stage or
        // the first unreached target. Rewards of all tasks gather in one list and are granted
        // once.
        for (::App::TaskInfoData& info : *state.mutable_taskinfodata())
            while (Claim(info, rewards)) {
                changed.insert(info.id());
                any = true;
            }
        if (!any) return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "没有可领取的任务奖励");
        GrantAndKeep(store, c, rewards, [&] { Save(c.userId, state); });
        // The client learns the claimed stages from this push alone.
        Push(c.reply, state, changed);
        Succeed(c.reply);
    }

    void TimeChange(ServiceCall& c) {
        std::set<std::int32_t> changed;
        State state = Load(c.userId, changed);
        Save(c.userId, state);
        Push(c.reply, state, changed);
        c.reply.mutable_tasktimechangeresponse()->set_lastlogintime(state.lastlogintime());
        Succeed(c.reply);
    }

    // Load comes before Count so that a day change cannot wipe the event being counted.
    void CountOwn(ServiceCall& c, std::int32_t kind) {
        std::set<std::int32_t> changed;
        State state = Load(c.userId, changed);
        Count(state, {kind, Move::Add, 1}, changed);
        Save(c.userId, state);
        Push(c.reply, state, changed);
        Succeed(c.reply);
    }

    void RecordSharer(ServiceCall& c) {
        const std::int64_t sharer = c.request.recordsharertaskprogressrequest().shareruid();
        if (sharer == c.userId || !store.FindById(sharer))
            return Refuse(c.reply, ::Oru::ErrorCode_InvalidUser, "分享者无效");
        // An invited player counts for one sharer, once.
        if (store.Find(c.userId, Records::kInvitedBy))
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "已记录邀请");
        std::set<std::int32_t> changed;
        // The record loaded and saved is the sharer's, not the caller's, so its changes are not
        // pushed in this reply.
        State state = Load(sharer, changed);
        Count(state, {cfg::Task::InviteFriendSucc::kTypeId, Move::Add, 1}, changed);
        // Both writes belong together: the count without the mark would let the same player count
        // again, and the mark without the count would cost the sharer the invitation.
        store.Atomically([&] {
            Save(sharer, state);
            store.Save(c.userId, Records::kInvitedBy, std::to_string(sharer));
        });
        Succeed(c.reply);
    }
};

TasksService::TasksService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                           std::function<std::int64_t()> clock)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock)})) {}

void TasksService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    std::set<std::int32_t> changed;
    State state = impl_->Load(player.userId, changed);
    // The reply carries the whole list, so the changed ids need no push; the save keeps the day
    // change that Load made.
    impl_->Save(player.userId, state);
    *reply.mutable_getalltaskdataresponse() = state;
}

void TasksService::Observe(ServiceCall& call) {
    CountDeeds(*impl_, call);
}

std::vector<Route> TasksService::Routes() {
    namespace E = Oru::Endpoints;
    // Each handler copies the shared pointer, so the routes keep the Impl alive even after the
    // service object is gone.
    auto i = impl_;
    return {
        {E::kGetAllTaskData, [i](ServiceCall& c) { i->GetAll(c); }},
        {E::kReceiveTaskReward, [i](ServiceCall& c) { i->ReceiveReward(c); }},
        {E::kOneKeyReceiveTaskReward, [i](ServiceCall& c) { i->OneKeyReceiveReward(c); }},
        {E::kTaskTimeChange, [i](ServiceCall& c) { i->TimeChange(c); }},
        // Taken on the client's word: this server has no ad network or share platform to ask.
        {E::kTaskWatchAd, [i](ServiceCall& c) { i->CountOwn(c, cfg::Task::WatchAd::kTypeId); }},
        {E::kShareGame, [i](ServiceCall& c) { i->CountOwn(c, cfg::Task::ShareGame::kTypeId); }},
        {E::kRecordSharerTaskProgress, [i](ServiceCall& c) { i->RecordSharer(c); }},
    };
}

}  // namespace PlayServer::Services
