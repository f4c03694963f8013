/*
 * Keeps a player's chain of guide tasks: counts their progress, pays the current task and moves on
 * to the next. Load brings the stored chain in line with the design data and counts reached
 * levels; it works on a copy, so whoever calls it must Save the state to keep it. Claiming and
 * skipping both mark the current task as received, pick the next one, save, and then send the
 * changed progress along with the answer.
 */
#include "tools/playserver/Services/GuideTaskService.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/TaskRules.h"
#include "tools/playserver/Records.h"
#include "tools/playserver/Services/DeedSteps.h"

namespace PlayServer::Services {
namespace {

using State = ::Server::GetAllGuideTaskDataResponse;

::App::GuideTaskInfoData* Find(State& state, std::int32_t id) {
    // The result points into the state, so writing through it changes the chain. It is null when
    // the chain has no such id.
    for (::App::GuideTaskInfoData& info : *state.mutable_tasklist())
        if (info.id() == id) return &info;
    return nullptr;
}

}  // namespace

// Holds no player state between calls, only the store and the tables. The store is a reference and
// must outlive it.
struct GuideTaskService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;

    const cfg::GuideTask* Table() const { return tables ? tables->GuideTask() : nullptr; }

    // The chain's rows in ascending SortId, the order the tasks come in.
    std::vector<const cfg::GuideTaskCfg*> Chain() const {
        std::vector<const cfg::GuideTaskCfg*> rows;
        if (const cfg::GuideTask* table = Table())
            for (const cfg::GuideTaskCfg* row : table->DataList()) rows.push_back(row);
        // A stable sort keeps rows with equal SortId in table order, so the chain is the same on
        // each call.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto* a, const auto* b) { return a->SortId < b->SortId; });
        return rows;
    }

    static std::int64_t Target(const cfg::GuideTaskCfg& row) {
        return cfg::Rules::ListTaskTarget(row.Condition.get());
    }

    // The first task of the chain not yet received; 0 when every one is.
    std::int32_t NextCurrent(State& state) const {
        // Follows the sorted chain, not the order of the stored list, and passes over rows without
        // a record.
        for (const cfg::GuideTaskCfg* row : Chain())
            if (const ::App::GuideTaskInfoData* info = Find(state, row->Id); info && !info->isreceive())
                return row->Id;
        return 0;
    }

    // The stored chain with one record per row of the design data, counted up
    // to the levels the player has reached.
    State Load(std::int64_t userId, std::set<std::int32_t>& changed) {
        std::optional<State> stored = FindIntact(store, userId, Records::kGuideTasks, "guide tasks");
        const bool fresh = !stored;
        State state = stored.value_or(State());
        // A player with no chain record but with a kGuideTasksReceived record gets every task as
        // already received. With neither record the tasks start open.
        const bool grown = fresh && store.Record(userId, Records::kGuideTasksReceived.key).has_value();
        // Also adds rows that are new in the design data. For a player whose chain is stored,
        // grown is false, so such a task starts open.
        for (const cfg::GuideTaskCfg* row : Chain())
            if (Find(state, row->Id) == nullptr) {
                ::App::GuideTaskInfoData* info = state.add_tasklist();
                info->set_id(row->Id);
                info->set_progress(0);
                info->set_isreceive(grown);
            }
        // Repairs a current task that is unset, gone or already received. A player who had
        // finished the chain stands at 0, and when a row is added that task becomes current here.
        // The null test has to come before isreceive() is read.
        if (state.curractivetask() == 0 || Find(state, state.curractivetask()) == nullptr ||
            Find(state, state.curractivetask())->isreceive())
            state.set_curractivetask(NextCurrent(state));
        std::vector<Step> reached;
        // The reached levels are counted on every load, and tasks that move because of it land in
        // changed for the caller to push.
        ReachedLevels(store, userId, reached);
        for (const Step& step : reached) Count(state, step, changed);
        return state;
    }

    void Save(std::int64_t userId, const State& state) { store.Save(userId, Records::kGuideTasks, state); }

    // Counts for every open task the step concerns, not only for the current one, so a later task
    // may be complete by the time its turn comes.
    void Count(State& state, const Step& step, std::set<std::int32_t>& changed) const {
        const cfg::GuideTask* table = Table();
        if (table == nullptr) return;
        for (::App::GuideTaskInfoData& info : *state.mutable_tasklist()) {
            const cfg::GuideTaskCfg* row = table->GetOrDefault(info.id());
            if (row == nullptr || info.isreceive() || !Concerns(row->Condition.get(), step)) continue;
            const std::int32_t next = Advance(info.progress(), step);
            // Tasks whose progress stays the same are kept out of changed, and so out of the push.
            if (next == info.progress()) continue;
            info.set_progress(next);
            changed.insert(info.id());
        }
    }

    static void Push(::Server::ServerMessage& reply, State& state, const std::set<std::int32_t>& changed) {
        // Must return before mutable_guidetaskprogressupdateresponse(), which would put an empty
        // update into the reply just by being called.
        if (changed.empty()) return;
        auto* push = reply.mutable_guidetaskprogressupdateresponse();
        for (const std::int32_t id : changed)
            if (const ::App::GuideTaskInfoData* info = Find(state, id)) *push->add_tasklist() = *info;
    }

    // The current task, when `id` names it and it may be closed; a refusal otherwise.
    ::App::GuideTaskInfoData* Current(ServiceCall& c, State& state, std::int32_t id) const {
        ::App::GuideTaskInfoData* info = Table() && Table()->GetOrDefault(id) ? Find(state, id) : nullptr;
        // The id may be missing from the design data or from the chain; both get the same refusal.
        if (info == nullptr) {
            Refuse(c.reply, ::Oru::ErrorCode_Fail, "没有这个引导任务");
            return nullptr;
        }
        // Tested before the current task, so a repeated claim is told that the reward was received
        // and not that the task isn't current.
        if (info->isreceive()) {
            Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "奖励已领取");
            return nullptr;
        }
        if (state.curractivetask() != id) {
            Refuse(c.reply, ::Oru::ErrorCode_Fail, "不是当前引导任务");
            return nullptr;
        }
        return info;
    }

    void ReceiveReward(ServiceCall& c, std::int32_t id) {
        if (!DesignDataReady(c, Table() != nullptr, "guide task")) return;
        std::set<std::int32_t> changed;
        State state = Load(c.userId, changed);
        ::App::GuideTaskInfoData* info = Current(c, state, id);
        if (info == nullptr) return;
        // The row is known to exist, since Current has looked it up.
        const cfg::GuideTaskCfg& row = Table()->Get(id);
        if (info->progress() < Target(row)) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "任务未完成");
        // The mark must be set before NextCurrent runs, which would otherwise return this same
        // task. Claiming 1 in a chain of 1, 2, 3 makes 2 current.
        info->set_isreceive(true);
        const ::App::GuideTaskInfoData claimed = *info;
        state.set_curractivetask(NextCurrent(state));
        Rewards rewards;
        Merge(rewards, row.Rewards.Id, row.Rewards.Num);
        // The save goes in as a callback, so the received mark is kept along with the grant of the
        // reward.
        GrantAndKeep(store, c, rewards, [&] { Save(c.userId, state); });
        Push(c.reply, state, changed);
        auto* out = c.reply.mutable_receiveguidetaskrewardresponse();
        *out->mutable_taskdata() = claimed;
        out->set_curractivetask(state.curractivetask());
        Succeed(c.reply);
    }

    // The developer's skip: the current task closes unpaid and the next one comes.
    void Skip(ServiceCall& c) {
        // Unlike ReceiveReward this neither checks the progress nor grants anything.
        if (!DesignDataReady(c, Table() != nullptr, "guide task")) return;
        std::set<std::int32_t> changed;
        State state = Load(c.userId, changed);
        // A finished chain gets its own answer here; Current would look for a task with id 0.
        if (state.curractivetask() == 0) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "引导任务已全部完成");
        ::App::GuideTaskInfoData* info = Current(c, state, state.curractivetask());
        if (info == nullptr) return;
        info->set_isreceive(true);
        const ::App::GuideTaskInfoData skipped = *info;
        state.set_curractivetask(NextCurrent(state));
        Save(c.userId, state);
        Push(c.reply, state, changed);
        auto* out = c.reply.mutable_skipcurrguidetaskresponse();
        *out->mutable_lasttaskdata() = skipped;
        out->set_curractivetask(state.curractivetask());
        Succeed(c.reply);
    }
};

GuideTaskService::GuideTaskService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables)})) {}

// Saves the loaded chain, so that added records and a repaired current task are stored from login
// on. The changed ids aren't needed, as the whole chain is sent.
void GuideTaskService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    std::set<std::int32_t> changed;
    State state = impl_->Load(player.userId, changed);
    impl_->Save(player.userId, state);
    *reply.mutable_getallguidetaskdataresponse() = state;
}

void GuideTaskService::Observe(ServiceCall& call) {
    CountDeeds(*impl_, call);
}

std::vector<Route> GuideTaskService::Routes() {
    namespace E = Oru::Endpoints;
    // The routes hold copies of the shared pointer, which keeps Impl alive for as long as any
    // route exists.
    auto i = impl_;
    // Both reward routes end in ReceiveReward and differ only in the request message that carries
    // the task id.
    return {
        {E::kReceiveGuideTaskReward,
         [i](ServiceCall& c) { i->ReceiveReward(c, c.request.receivetaskrewardrequest().id()); }},
        {E::kReceiveGuideTaskRewardByTaskId,
         [i](ServiceCall& c) { i->ReceiveReward(c, c.request.receiveguidetaskrewardrequest().taskid()); }},
        {E::kGMSkipCurrGuideTask, [i](ServiceCall& c) { i->Skip(c); }},
    };
}

}  // namespace PlayServer::Services
