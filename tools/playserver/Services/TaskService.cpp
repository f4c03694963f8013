/*
 * Keeps each player's task progress and claimed stages in one stored record, advances them as
 * requests succeed, and pays the stage rewards. Handlers share one path: Load brings the record up
 * to date in memory, Count or Claim changes it, Save or Pay stores it, and Push tells the client
 * which tasks moved. The `changed` set travels along that path and gathers the ids to push. Load
 * itself writes nothing, so a daily reset or counted login lasts only if the caller saves the
 * state afterwards.
 */
#include "tools/playserver/Services/TaskService.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/TaskRules.h"

namespace PlayServer::Services {
namespace {

using Rewards = std::vector<std::pair<std::int32_t, std::int64_t>>;
using State = ::Server::GetAllTaskDataResponse;
// Stored progress is found by this key, so changing it would start players afresh.
constexpr const char* kRecord = "tasks";

// How a served request moves a kind of condition: by a count, or to a level.
enum class Move { Add, Reach };

}  // namespace

// Holds the logic behind the routes. The store is held by reference and must outlive this object;
// the tables may be null, which the methods check through Table(). The clock has to give Unix
// seconds, since its value goes to SameLocalDay.
struct TaskService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;

    const cfg::Task::Tasks* Table() const { return tables ? tables->Tasks() : nullptr; }

    static std::int32_t KindOf(const cfg::Task::TasksCfg& row) {
        // The first stage's condition stands for the whole task, because the stages share one
        // progress value and differ in their targets. A row without a stage or condition has kind
        // 0.
        if (row.ConditionAndReward.empty() || !row.ConditionAndReward[0].Condition.get()) return 0;
        return row.ConditionAndReward[0].Condition->GetTypeId();
    }

    // The stage counts from zero and is not checked here; Claim tests its range before calling.
    static std::int64_t Target(const cfg::Task::TasksCfg& row, std::int32_t stage) {
        return cfg::Rules::ListTaskTarget(
            row.ConditionAndReward[static_cast<std::size_t>(stage)].Condition.get());
    }

    // The stored record with one entry per task of the design data; a new
    // local day resets the daily tasks and counts the login.
    State Load(std::int64_t userId, std::set<std::int32_t>& changed) {
        State state;
        if (auto data = store.Record(userId, kRecord)) state.ParseFromString(*data);
        const cfg::Task::Tasks* table = Table();
        if (table == nullptr) return state;
        // Gives tasks new to the design data an entry with zero progress. Entries whose row has
        // gone stay in the record, which is why later lookups by id test for a null row.
        for (const cfg::Task::TasksCfg* row : table->DataList())
            if (Find(state, row->Id) == nullptr) {
                state.add_taskinfodata()->set_id(row->Id);
                changed.insert(row->Id);
            }
        // Levels reached before their tasks counted them, or by other roads.
        ::Server::ChapterDataResponse chapters;
        if (auto data = store.Record(userId, "chapter")) chapters.ParseFromString(*data);
        // Reach takes the larger value, so repeating this on each load does no harm: progress 4
        // with highest chapter 7 becomes 7, and the next load changes nothing.
        Count(state, cfg::Task::PassChapter::kTypeId, Move::Reach, chapters.passhighestchapter(), changed);
        ::Server::EliteChapterDataResponse elite;
        if (auto data = store.Record(userId, "elite")) elite.ParseFromString(*data);
        Count(state, cfg::Task::PassEliteChapterLevel::kTypeId, Move::Reach, elite.passhighestchapter(),
              changed);
        const std::int64_t now = clock();
        const auto last = static_cast<std::int64_t>(state.lastlogintime());
        // Zero means no login was counted yet. Any later load on the same local day stops here, so
        // the reset and the login count happen once a day, whichever handler loads first.
        if (last != 0 && SameLocalDay(last, now)) return state;
        state.set_lastlogintime(static_cast<double>(now));
        for (::App::TaskInfoData& info : *state.mutable_taskinfodata()) {
            const cfg::Task::TasksCfg* row = table->GetOrDefault(info.id());
            // Only daily tasks are cleared; the others carry their progress over. Those already at
            // zero are not marked as changed, which keeps them out of the push.
            if (row && row->Type == cfg::TaskType::Daily &&
                (info.progress() != 0 || info.receiverewardnum() != 0)) {
                info.set_progress(0);
                info.set_receiverewardnum(0);
                changed.insert(info.id());
            }
        }
        // Comes after the reset: a daily login task is thus at 1 on the new day, where the
        // opposite order would clear it back to 0.
        Count(state, cfg::Task::Login::kTypeId, Move::Add, 1, changed);
        return state;
    }

    void Save(std::int64_t userId, const State& state) {
        store.SaveRecord(userId, kRecord, state.SerializeAsString());
    }

    // The pointer leads into `state` itself, so a change made through it is what a later Save
    // writes. Null when the record has no entry for the id.
    static ::App::TaskInfoData* Find(State& state, std::int32_t id) {
        for (::App::TaskInfoData& info : *state.mutable_taskinfodata())
            if (info.id() == id) return &info;
        return nullptr;
    }

    // Moves every task of the given kind at once, including ones whose stages are all claimed, and
    // notes in `changed` those whose progress really differs.
    void Count(State& state, std::int32_t kind, Move move, std::int64_t value,
               std::set<std::int32_t>& changed) {
        const cfg::Task::Tasks* table = Table();
        if (table == nullptr) return;
        for (::App::TaskInfoData& info : *state.mutable_taskinfodata()) {
            const cfg::Task::TasksCfg* row = table->GetOrDefault(info.id());
            if (row == nullptr || KindOf(*row) != kind) continue;
            // With progress 5, Add 3 gives 8, while Reach 3 stays at 5: a level reached never
            // falls. The sum is made in 64 bits so that it cannot wrap before it is capped.
            const std::int64_t next = move == Move::Add ? static_cast<std::int64_t>(info.progress()) + value
                                                        : std::max<std::int64_t>(info.progress(), value);
            // Progress is a 32-bit field; a larger total stays at its maximum.
            const auto bounded = static_cast<std::int32_t>(
                std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max()));
            // Skipping an unchanged value keeps the task out of the push.
            if (bounded == info.progress()) continue;
            info.set_progress(bounded);
            changed.insert(info.id());
        }
    }

    static void Push(::Server::ServerMessage& reply, State& state, const std::set<std::int32_t>& changed) {
        // Returns before touching the reply, so that no empty push is sent.
        if (changed.empty()) return;
        auto* push = reply.mutable_taskprogressupdateresponse();
        for (const std::int32_t id : changed)
            if (const ::App::TaskInfoData* info = Find(state, id)) *push->add_tasks() = *info;
    }

    // Claims the next stage of a task when its target is reached; false otherwise.
    bool Claim(::App::TaskInfoData& info, Rewards& rewards) const {
        // A task whose row is gone from the design data cannot be claimed, even if its entry is
        // still stored.
        const cfg::Task::TasksCfg* row = Table() ? Table()->GetOrDefault(info.id()) : nullptr;
        if (row == nullptr) return false;
        const auto stages = static_cast<std::int32_t>(row->ConditionAndReward.size());
        // The number of claimed stages is also the index of the next one. With three stages and
        // one claimed, index 1 is tested against the second target; at 3 nothing is left.
        const std::int32_t stage = info.receiverewardnum();
        // The range tests must come first, because Target indexes the stages unchecked.
        if (stage < 0 || stage >= stages || info.progress() < Target(*row, stage)) return false;
        const cfg::item::Simple& reward = row->ConditionAndReward[static_cast<std::size_t>(stage)].Reward;
        // A stage with a reward count below 1 pays nothing but is still marked as claimed. Amounts
        // of one item are summed, so several claims can share a single list.
        if (reward.Num >= 1) {
            const auto same = std::find_if(rewards.begin(), rewards.end(),
                                           [&](const auto& r) { return r.first == reward.Id; });
            if (same == rewards.end())
                rewards.emplace_back(reward.Id, reward.Num);
            else
                same->second += reward.Num;
        }
        // Progress is not reduced, so the targets of later stages count from the same zero as the
        // first.
        info.set_receiverewardnum(stage + 1);
        return true;
    }

    // Saves the state and pays the rewards together.
    void Pay(ServiceCall& c, const State& state, const Rewards& rewards) {
        std::vector<::App::ItemInfoData> balances;
        // One unit for both: a stage stored as claimed without its reward would lose it, and a
        // reward paid without the stage stored could be claimed again.
        store.Atomically([&] {
            Save(c.userId, state);
            if (!rewards.empty()) balances = store.Grant(c.userId, rewards);
        });
        for (const ::App::ItemInfoData& b : balances) *c.reply.mutable_updateitemdata()->add_items() = b;
        for (const auto& [id, count] : rewards) {
            ::App::ItemInfoData* r = c.reply.mutable_commonreward()->add_items();
            r->set_id(id);
            r->set_num(count);
        }
    }

    // Returns nothing, so handlers can refuse and leave in a single return statement.
    void Result(::Server::ServerMessage& reply, ::Oru::ErrorCode code,
                const std::string& message = {}) const {
        reply.mutable_result()->set_errcode(code);
        if (!message.empty()) reply.mutable_result()->set_errmsg(message);
    }

    void GetAll(ServiceCall& c) {
        std::set<std::int32_t> changed;
        State state = Load(c.userId, changed);
        // Load may have reset the daily tasks or counted a login, which is saved before the list
        // is shown. The reply carries the whole list, so no push is needed.
        Save(c.userId, state);
        *c.reply.mutable_getalltaskdataresponse() = state;
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void ReceiveReward(ServiceCall& c) {
        if (!Table()) return Result(c.reply, ::Oru::ErrorCode_Fail, "no design data");
        std::set<std::int32_t> changed;
        State state = Load(c.userId, changed);
        const std::int32_t id = c.request.receivetaskrewardrequest().id();
        ::App::TaskInfoData* info = Table()->GetOrDefault(id) ? Find(state, id) : nullptr;
        // Nothing is saved on this way out; a day change made by Load is worked out again by the
        // next one.
        if (info == nullptr) return Result(c.reply, ::Oru::ErrorCode_Fail, "没有这个任务");
        // Separates a finished task from one whose target is not reached, since Claim answers
        // false to both. Get is used without a null test because the row was looked up above.
        if (info->receiverewardnum() >=
            static_cast<std::int32_t>(Table()->Get(id).ConditionAndReward.size())) {
            // The claim is refused, but what Load changed is still kept.
            Save(c.userId, state);
            return Result(c.reply, ::Oru::ErrorCode_TimesLimit, "奖励已领取");
        }
        // One request claims one stage, so this list ends with at most one entry and the response
        // below can read just the first.
        Rewards rewards;
        if (!Claim(*info, rewards)) {
            Save(c.userId, state);
            Push(c.reply, state, changed);
            return Result(c.reply, ::Oru::ErrorCode_Fail, "任务未完成");
        }
        Pay(c, state, rewards);
        // Reports what Load moved; a claim does not add its own id here, as the claimed task goes
        // back in the response below.
        Push(c.reply, state, changed);
        auto* out = c.reply.mutable_receivetaskrewardresponse();
        *out->mutable_taskinfodata() = *info;
        if (!rewards.empty()) {
            out->mutable_reward()->set_id(rewards[0].first);
            out->mutable_reward()->set_num(rewards[0].second);
        }
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void OneKeyReceiveReward(ServiceCall& c) {
        if (!Table()) return Result(c.reply, ::Oru::ErrorCode_Fail, "no design data");
        std::set<std::int32_t> changed;
        State state = Load(c.userId, changed);
        Rewards rewards;
        bool any = false;
        // Claims every stage already reached, not just one per task: progress 10 against targets
        // 3, 6 and 12 claims two stages and stops at the third. The inner loop ends because each
        // success moves on to the next stage.
        for (::App::TaskInfoData& info : *state.mutable_taskinfodata())
            while (Claim(info, rewards)) {
                changed.insert(info.id());
                any = true;
            }
        // Tells by the flag and not by the rewards, since a claimed stage may pay nothing.
        if (!any) {
            Save(c.userId, state);
            Push(c.reply, state, changed);
            return Result(c.reply, ::Oru::ErrorCode_TimesLimit, "没有可领取的任务奖励");
        }
        // All claims are paid in one grant, with the amounts already summed per item.
        Pay(c, state, rewards);
        // The client learns the claimed stages from this push alone.
        Push(c.reply, state, changed);
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    // Lets the client catch up after a day change: Load does the reset, the push carries the tasks
    // it moved, and the time of the last counted login is answered even when nothing changed.
    void TimeChange(ServiceCall& c) {
        std::set<std::int32_t> changed;
        State state = Load(c.userId, changed);
        Save(c.userId, state);
        Push(c.reply, state, changed);
        c.reply.mutable_tasktimechangeresponse()->set_lastlogintime(state.lastlogintime());
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    // For requests that are themselves the thing counted. Load runs first, so on a new day the old
    // progress is cleared before this one is added.
    void CountOwn(ServiceCall& c, std::int32_t kind) {
        std::set<std::int32_t> changed;
        State state = Load(c.userId, changed);
        Count(state, kind, Move::Add, 1, changed);
        Save(c.userId, state);
        Push(c.reply, state, changed);
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void RecordSharer(ServiceCall& c) {
        // The caller is the invited player; the progress belongs to the sharer named in the
        // request. Naming oneself or an unknown player is refused before any record is touched.
        const std::int64_t sharer = c.request.recordsharertaskprogressrequest().shareruid();
        if (sharer == c.userId || !store.FindById(sharer))
            return Result(c.reply, ::Oru::ErrorCode_InvalidUser, "分享者无效");
        // An invited player counts for one sharer, once.
        if (store.Record(c.userId, "invitedBy"))
            return Result(c.reply, ::Oru::ErrorCode_TimesLimit, "已记录邀请");
        std::set<std::int32_t> changed;
        State state = Load(sharer, changed);
        Count(state, cfg::Task::InviteFriendSucc::kTypeId, Move::Add, 1, changed);
        // The sharer's count and the caller's mark are kept together: a count without the mark
        // could be repeated, and a mark without the count would lose the invitation.
        store.Atomically([&] {
            Save(sharer, state);
            store.SaveRecord(c.userId, "invitedBy", std::to_string(sharer));
        });
        // No push is sent, because the changed tasks are the sharer's and this reply goes to the
        // invited player.
        Result(c.reply, ::Oru::ErrorCode_Success);
    }

    void Observe(ServiceCall& c) {
        // A refused or unanswered request moves no task.
        if (!c.reply.has_result() || c.reply.result().errcode() != ::Oru::ErrorCode_Success || !Table())
            return;
        const ::Client::ClientMessage& r = c.request;
        std::vector<std::pair<std::int32_t, std::pair<Move, std::int64_t>>> moves;
        if (r.has_chapterchallengerequest()) {
            // One challenge moves two kinds of task: the one for challenges and the one that
            // counts battles and sweeps together.
            moves.push_back({cfg::Task::ChallengeCustoms::kTypeId, {Move::Add, 1}});
            moves.push_back({cfg::Task::BattleAndSweep::kTypeId, {Move::Add, 1}});
        } else if (r.has_chaptersweeprequest()) {
            moves.push_back({cfg::Task::SweepCustoms::kTypeId, {Move::Add, 1}});
            moves.push_back({cfg::Task::BattleAndSweep::kTypeId, {Move::Add, 1}});
        } else if (r.has_gethanguprewardrequest() || r.has_getquickhanguprewardrequest()) {
            moves.push_back({cfg::Task::ReceiveGJGain::kTypeId, {Move::Add, 1}});
        } else if (r.has_elitechapterchallengerequest()) {
            moves.push_back({cfg::Task::ChallengeEliteChapter::kTypeId, {Move::Add, 1}});
        } else if (r.has_chapterchallengeresultrequest() && c.reply.has_chapterchallengeresultresponse()) {
            // The chapter reached is read from the reply, not from what the request claims, so the
            // response has to be present.
            moves.push_back({cfg::Task::PassChapter::kTypeId,
                             {Move::Reach, c.reply.chapterchallengeresultresponse().passhighestchapter()}});
        } else if (r.has_elitechapterchallengeresultrequest() &&
                   c.reply.has_elitechapterchallengeresultresponse()) {
            moves.push_back(
                {cfg::Task::PassEliteChapterLevel::kTypeId,
                 {Move::Reach, c.reply.elitechapterchallengeresultresponse().passhighestchapter()}});
        }
        // Other requests leave here without the record being loaded or saved.
        if (moves.empty()) return;
        std::set<std::int32_t> changed;
        State state = Load(c.userId, changed);
        // The moves are applied to one loaded state and saved once, so that none overwrites
        // another.
        for (const auto& [kind, move] : moves) Count(state, kind, move.first, move.second, changed);
        Save(c.userId, state);
        Push(c.reply, state, changed);
    }
};

// The implementation is shared so that the route handlers can hold it as well.
TaskService::TaskService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                         std::function<std::int64_t()> clock)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock)})) {}

// Load counts the day's first login here, and the result is saved before the full list goes into
// the login reply.
void TaskService::FillLogin(std::int64_t userId, ::Server::ServerMessage& reply) {
    std::set<std::int32_t> changed;
    State state = impl_->Load(userId, changed);
    impl_->Save(userId, state);
    *reply.mutable_getalltaskdataresponse() = state;
}

void TaskService::Observe(ServiceCall& call) {
    impl_->Observe(call);
}

std::map<std::string, ServiceHandler> TaskService::Routes() {
    // Each handler copies this pointer, which keeps the implementation alive for as long as a
    // route is held, even past the service object. The store it refers to must still exist then.
    auto i = impl_;
    return {
        {"api/v1/task/GetAllTaskData", [i](ServiceCall& c) { i->GetAll(c); }},
        {"api/v1/task/ReceiveReward", [i](ServiceCall& c) { i->ReceiveReward(c); }},
        {"api/v1/task/OneKeyReceiveReward", [i](ServiceCall& c) { i->OneKeyReceiveReward(c); }},
        {"api/v1/task/TaskTimeChange", [i](ServiceCall& c) { i->TimeChange(c); }},
        // Taken on the client's word: this server has no ad network or share platform to ask.
        {"api/v1/task/WatchAd", [i](ServiceCall& c) { i->CountOwn(c, cfg::Task::WatchAd::kTypeId); }},
        {"api/v1/task/ShareGame", [i](ServiceCall& c) { i->CountOwn(c, cfg::Task::ShareGame::kTypeId); }},
        {"api/v1/task/RecordSharerTaskProgress", [i](ServiceCall& c) { i->RecordSharer(c); }},
    };
}

}  // namespace PlayServer::Services
