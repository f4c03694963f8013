/*
 * Connects server requests, the chapter model and the screens that follow progress. Reward
 * requests are checked locally first, and a good reply updates the models before the caller's
 * callback runs, so callbacks read fresh state. A battle result is written to the model and, if it
 * raises the highest chapter, sends an event that starts a chain of waits ending in the unlock
 * screen. A second unlock path runs once after login. These waits are detached tasks that use this
 * object, so the cancellation source has to be cancelled before the object or its session data
 * goes away.
 */
#include "App/Runtime/Progression/ChapterSystem.h"

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Rules/ChapterRules.h"
#include "App/Runtime/BattleModes/IBattleModeState.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Progression/PrivilegeRow.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

using Common::StaticHelper;
using Oru::App::ReplyPtr;
using Oru::Core::Storage::PlayerPrefs;

ChapterSystem::~ChapterSystem() {
    // Detached tasks may still be waiting and would resume into a destroyed object.
    cancel_.Cancel();
}

void ChapterSystem::OnInit() {
    _chapterModle = GetModel<ChapterModle>();
    _playerModel = GetModel<PlayerModel>();
    // Without tables the map stays empty, and CheckMainViewBtnIsLock then answers false for any
    // id.
    if (const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
        tables && tables->MainViewLockBtn())
        for (const auto* row : tables->MainViewLockBtn()->DataList()) MainViewLockBtnCfgMap[row->ID] = row;
    subscriptions_.Add(RegisterEvent<ChapterChallengeResultEvent>(
        [this](const ChapterChallengeResultEvent& e) { OnChallengeResult(e); }));
    subscriptions_.Add(
        _chapterApi.SubscribeProtoMsg<::Server::GMUnlockAllChapter>([this](const Oru::App::ProtoMsgPtr& msg) {
            ApplyGMUnlockAllChapter(static_cast<const ::Server::GMUnlockAllChapter&>(*msg));
        }));
    // The pointer is good for this call alone, as its owner is a temporary; the model copies what
    // it needs and accepts null.
    _chapterModle->InitChapterPlayerData(
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::ChapterDataResponse>().get());
    ShowFunctionUnlockViewByLogin().Forget();
    subscriptions_.Add(RegisterEvent<RefreshPassHighestChapterEvent>(
        [this](const RefreshPassHighestChapterEvent& e) { AfterNewHighestChapter(e.Chapterid).Forget(); }));
}

// Subscriptions go first so that no event starts a new wait during the clean-up. The cancelled
// source is then replaced, because a token taken from it would end later waits at once.
void ChapterSystem::ClearData() {
    subscriptions_.Clear();
    cancel_.Cancel();
    cancel_ = Vell::CancellationTokenSource();
}

// With a daily maximum of 3, a used count of 2 still allows a claim and 3 does not.
bool ChapterSystem::CanQuickHangUpGain() const {
    return _playerModel->QuickHangUpGainUsedCount < QuickHangUpGainMaxCount();
}

std::int32_t ChapterSystem::GetQuickHangUpGainCount() const {
    return QuickHangUpGainMaxCount() - _playerModel->QuickHangUpGainUsedCount;
}

// Only the limit in the direction of travel is tested. With chapter 4 selected and 4 being
// attempted, +1 is refused without an event, while -1 selects 3 and announces it.
void ChapterSystem::ChangeChapter(std::int32_t calc) {
    const std::int32_t target = _chapterModle->SelectedChapter + calc;
    if (calc > 0 ? target > _chapterModle->PassingChapter() : target < 1) return;
    _chapterModle->SelectedChapter = target;
    SendEvent(ChangeChapterEvent{});
}

// The minutes are filled in even when the offer is false or its table is missing, so read the flag
// first.
std::pair<bool, std::int32_t> ChapterSystem::IsQuickBattle(std::int32_t Chapterid) const {
    const std::int32_t progress = _chapterModle->GetChapterProcess(Chapterid);
    const std::int32_t minute = cfg::Rules::QuickBattleMinutes(progress);
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    const auto* quick = tables ? tables->QuickBattleData() : nullptr;
    if (quick == nullptr) return {false, minute};
    return {cfg::Rules::QuickBattleOffered(*quick, progress), minute};
}

// The callback runs on success only; a failed reply ends silently here.
void ChapterSystem::GetChapterReward(std::int32_t ChapterID, std::int32_t RewardIndex,
                                     std::function<void()> Callback) {
    _chapterApi.GetChapterReward(ChapterID, RewardIndex, [this, Callback](const ReplyPtr& reply) {
        if (!Common::Succeeded(reply)) return;
        // A reply without its list is taken as an empty one.
        _chapterModle->GetChapterReward(reply->getchapterrewardresponse());
        if (Callback) Callback();
    });
}

void ChapterSystem::GetAllChapterReward(std::function<void()> Callback) {
    // Tested on local entries, so a claim with nothing to collect costs no request.
    if (!_chapterModle->IsCanReciveChapterReward()) {
        StaticHelper::ShowToast("没有章节奖励可以领取！");
        return;
    }
    _chapterApi.GetAllChapterReward([this, Callback](const ReplyPtr& reply) {
        if (!Common::Succeeded(reply)) return;
        _chapterModle->GetChapterReward(reply->getchapterrewardresponse());
        if (Callback) Callback();
    });
}

// The return value tells only whether a request was sent. Its outcome comes through the callback,
// which gets null on failure. An idle span of 59 seconds is refused; 60 seconds is enough.
bool ChapterSystem::GetHangUpReward(RewardCallback CallBack) {
    if (_playerModel->HangUpSpan().TotalMinutes() < 1.0) {
        StaticHelper::ShowToast("挂机时间过短！");
        return false;
    }
    _chapterApi.GetHangUpReward([this, CallBack](const ReplyPtr& reply) {
        // Without its record the idle start would fall to the epoch: nothing is applied.
        if (!Common::Succeeded(reply) || !reply->has_gethanguprewardresponse()) {
            if (CallBack) CallBack(nullptr);
            return;
        }
        // The new start is stored before the callback, so a screen refreshed there measures idle
        // time from the server's value.
        _playerModel->SetHangUpStartTime(Oru::Core::Utils::TimeUtil::UnixTimeToLocalDateTime(
            static_cast<double>(reply->gethanguprewardresponse().hangupstarttime())));
        if (CallBack) CallBack(Common::RewardOf(reply));
    });
    return true;
}

// Unlike GetHangUpReward, a failed reply does not reach the callback, so a caller must not wait
// for it.
void ChapterSystem::GetQuickHangUpReward(RewardCallback CallBack) {
    if (!CanQuickHangUpGain()) {
        StaticHelper::ShowToast("本日快速挂机次数已用完！");
        return;
    }
    _chapterApi.GetQuickHangUpReward([this, CallBack](const ReplyPtr& reply) {
        if (!Common::Succeeded(reply) || !reply->has_getquickhanguprewardresponse()) return;
        // Stored before the toast, which works out the remainder from it: a maximum of 3 with 2
        // used shows 1.
        _playerModel->SetGetQuickHangUpReward(
            reply->getquickhanguprewardresponse().quickhanguprewardusedcount());
        StaticHelper::ShowToast("本日快速挂机次数剩余：" + std::to_string(GetQuickHangUpGainCount()) +
                                "次！");
        if (CallBack) CallBack(Common::RewardOf(reply));
    });
}

// The answer is what IsUnlockFunction returns for the id. An id without a row gives false, and so
// does an IsIOSCheck row unless payment is available and the audit has passed.
bool ChapterSystem::CheckMainViewBtnIsLock(std::int32_t ID) const {
    const auto it = MainViewLockBtnCfgMap.find(ID);
    if (it == MainViewLockBtnCfgMap.end()) return false;
    if (it->second->IsIOSCheck && !(StaticHelper::IsCanPay() && StaticHelper::IsAuditPassed())) return false;
    return StaticHelper::IsUnlockFunction(ID);
}

// The user id keeps accounts on one device apart: id 12, name "Shop" and user 345 give
// "12Shop345". Changing the format orphans the stored flags, and screens already shown would count
// as new.
std::string ChapterSystem::SaveFieldKey(const cfg::Chapter::MainViewLockBtnCfg& cfg) {
    const auto info = Oru::App::Systems::LoginSystem::UserInfo();
    return std::to_string(cfg.ID) + cfg.FunctionName + std::to_string(info ? info->userId : 0);
}

// A missing flag reads as 0, meaning not shown yet. Rows without an unlock day never qualify.
bool ChapterSystem::GetIsShowFunctionUnlockViewBySaveField(
    const cfg::Chapter::MainViewLockBtnCfg* cfg) const {
    if (cfg == nullptr || cfg->UnlockDay < 1) return false;
    return PlayerPrefs::GetInt(SaveFieldKey(*cfg), 0) == 0;
}

void ChapterSystem::SetIsShowFunctionUnlockViewBySaveField(
    const cfg::Chapter::MainViewLockBtnCfg* cfg) const {
    if (cfg == nullptr || cfg->UnlockDay <= 0) return;
    PlayerPrefs::SetInt(SaveFieldKey(*cfg), 1);
    PlayerPrefs::Save();
}

// The row's UnlockYear is compared with the highest passed chapter, and only an exact match
// counts, so a jump past that number does not open the screen. The first match in table order
// wins.
void ChapterSystem::ShowFunctionUnlockViewByChapter() {
    const cfg::Chapter::MainViewLockBtnCfg* row = nullptr;
    if (const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
        tables && tables->MainViewLockBtn())
        for (const auto* r : tables->MainViewLockBtn()->DataList())
            if (r->IsShowPanel && r->UnlockYear == _chapterModle->PassHighestChapter()) {
                row = r;
                break;
            }
    IsShowFunctionLockView = row != nullptr;
    if (row && BattleModes::Hooks().openUnlockFunctionView) BattleModes::Hooks().openUnlockFunctionView(*row);
}

Vell::Task<void> ChapterSystem::ShowFunctionUnlockViewByLogin() {
    // Taken once at the start: ClearData swaps the source, and a token fetched after a wait would
    // belong to the new one.
    const Vell::CancellationToken token = cancel_.Token();
    PlayerModel* player = _playerModel;
    auto loggedIn = [player] { return player->LoginCount > 0; };
    co_await Vell::WaitUntil(loggedIn, token);
    const cfg::Chapter::MainViewLockBtnCfg* row = nullptr;
    if (const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
        tables && tables->MainViewLockBtn())
        for (const auto* r : tables->MainViewLockBtn()->DataList())
            if (r->IsShowPanel && r->UnlockDay > 0 && r->UnlockDay == player->LoginCount) {
                row = r;
                break;
            }
    // A matching day is not enough; the saved flag must also show that this user has not seen the
    // screen.
    IsShowFunctionLockView = row != nullptr && GetIsShowFunctionUnlockViewBySaveField(row);
    if (!IsShowFunctionLockView) co_return;
    // A missing hook counts as "not open", so the task keeps waiting until the hook exists and
    // reports true or the token is cancelled.
    co_await Vell::WaitUntil(
        [] { return BattleModes::Hooks().isMainViewOpen && BattleModes::Hooks().isMainViewOpen(); }, token);
    if (BattleModes::Hooks().openUnlockFunctionView) BattleModes::Hooks().openUnlockFunctionView(*row);
    // Marked after the opening step, so a task cancelled while waiting leaves the screen still
    // due.
    SetIsShowFunctionUnlockViewBySaveField(row);
}

// Holds the follow-up screens back until the battle is gone, then lets the score reward view close
// before the unlock screen opens, so the two do not overlap. In both waits a missing mode or hook
// counts as finished.
Vell::Task<void> ChapterSystem::AfterNewHighestChapter(std::int32_t chapterid) {
    const Vell::CancellationToken token = cancel_.Token();
    co_await Vell::WaitUntil(
        [] {
            const auto* mode = GameArchitecture::Interface().GetUtility<BattleModes::IChapterBattleMode>();
            return mode == nullptr || !mode->IsBattle();
        },
        token);
    if (BattleModes::Hooks().autoOpenIosScoreRewardView)
        co_await BattleModes::Hooks().autoOpenIosScoreRewardView(chapterid);
    co_await Vell::WaitUntil(
        [] {
            return !BattleModes::Hooks().isShowIosScoreRewardView ||
                   !BattleModes::Hooks().isShowIosScoreRewardView();
        },
        token);
    // Reads the highest chapter at this moment, not the id this task was started with.
    ShowFunctionUnlockViewByChapter();
}

// The highest chapter is raised first because the milestones in RecordChapterProcess are tested
// against it. Time and reward mask are stored for repeat runs too; the event and the statistics
// below are for new progress only.
void ChapterSystem::OnChallengeResult(const ChapterChallengeResultEvent& e) {
    const bool raised = _chapterModle->SetPassHighestChapter(e.PassHighestChapter);
    _chapterModle->RecordChapterProcess(e.ChallengeChapterID, e.Process);
    _chapterModle->UpdateChapterRewardState(e.ChallengeChapterID, e.ReceivedState);
    if (!raised) return;
    // Sent after the three model updates, so listeners see the finished state. It carries the
    // chapter just fought, whereas the user statistic below takes the stored highest.
    SendEvent(RefreshPassHighestChapterEvent{e.ChallengeChapterID});
    Oru::App::Stats::StatsProperties props;
    props.Add("battle_chapter", e.ChallengeChapterID);
    Common::Track("battle_succeed", &props);
    Oru::App::Stats::StatsProperties user;
    user.Add("current_chapter", _chapterModle->PassHighestChapter());
    Common::UserSet(user);
}

// Uses the guarded setter, so a repeated message or a number above the last chapter changes
// nothing and sends no event.
void ChapterSystem::ApplyGMUnlockAllChapter(const ::Server::GMUnlockAllChapter& msg) {
    if (_chapterModle->SetPassHighestChapter(msg.passhighestchapter()))
        SendEvent(RefreshPassHighestChapterEvent{msg.passhighestchapter()});
}

}  // namespace App::Runtime::Progression
