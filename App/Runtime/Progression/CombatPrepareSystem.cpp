#include "App/Runtime/Progression/CombatPrepareSystem.h"

#include <cmath>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/BattleModes/IBattleModeState.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Stats/StatsService.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Progression {

using Battle::BattleChapterType;
using Common::StaticHelper;
using Oru::App::ReplyPtr;
using Oru::App::Stats::StatsProperties;

namespace {
const cfg::Vertical* Vertical() {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables ? tables->Vertical() : nullptr;
}

std::int32_t Seconds(const BattleModes::IBattleModeState& mode) {
    return static_cast<std::int32_t>(mode.TotalTime());
}
}  // namespace

CombatPrepareSystem::~CombatPrepareSystem() {
    _battleInfoSyncTimer.Cancel();
}

void CombatPrepareSystem::OnInit() {
    _chapterModle = GetModel<ChapterModle>();
    _combatPrepareModel = GetModel<CombatPrepareModel>();
    _eliteChapterModel = GetModel<EliteChapterModel>();
    subscriptions_.Add(RegisterEvent<Battle::EnterBattleEvent>(
        [this](const Battle::EnterBattleEvent& e) { OnEnterBattle(e); }));
    subscriptions_.Add(RegisterEvent<Battle::ExitBattleEvent>(
        [this](const Battle::ExitBattleEvent& e) { OnExitBattle(e); }));
    subscriptions_.Add(RegisterEvent<Battle::ChallengeResultEvent>(
        [this](const Battle::ChallengeResultEvent& e) { OnChallengeResult(e); }));
    if (const auto combat =
            Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::CombatDataResponse>())
        _combatPrepareModel->InitCombatData(*combat);
}

void CombatPrepareSystem::ClearData() {
    subscriptions_.Clear();
    _battleInfoSyncTimer.Cancel();
    _battleInfoSyncTimer = Vell::Timer();
}

const BattleModes::IBattleModeState* CombatPrepareSystem::ModeOf(BattleChapterType kind) const {
    const GameArchitecture& game = GameArchitecture::Interface();
    if (kind == BattleChapterType::NormalChapter) return game.GetUtility<BattleModes::IChapterBattleMode>();
    if (kind == BattleChapterType::EliteChapter)
        return game.GetUtility<BattleModes::IEliteChapterBattleMode>();
    return nullptr;
}

bool CombatPrepareSystem::HasEnergy(std::int32_t cost) const {
    if (Common::ItemManager::Instance()->IsEnough("Energy", cost)) return true;
    if (auto* shop = GameArchitecture::Interface().GetUtility<Common::IShopAdOffers>())
        shop->ShowWatchAdToast(::App::ShopWatchAdType_Energy);
    StaticHelper::ShowToast("体力不足");
    return false;
}

void CombatPrepareSystem::ChapterChallenge(std::int32_t chapterId,
                                           std::function<void(std::int32_t)> callback) {
    const cfg::Vertical* vertical = Vertical();
    if (!HasEnergy(vertical ? vertical->ChanllengeTiLiCost() : 0)) return;
    if (const BattleModes::IBattleModeState* mode = ModeOf(BattleChapterType::NormalChapter);
        mode && mode->IsRunning())
        return;
    _combatApi.ChapterChallenge(chapterId, [callback](const ReplyPtr& reply) {
        if (!Common::Succeeded(reply)) return;
        if (callback) callback(reply->chapterchallengeresponse().chapterid());
    });
}

void CombatPrepareSystem::ChapterSweep(
    std::int32_t chapterId, std::function<void(std::shared_ptr<const ::Server::CommonReward>)> callback) {
    if (_chapterModle->PassHighestChapter() < chapterId) {
        StaticHelper::ShowToast("章节未通关，不能扫荡");
        return;
    }
    const cfg::Vertical* vertical = Vertical();
    if (!HasEnergy(vertical ? vertical->ChanllengeTiLiCost() : 0)) return;
    _combatApi.ChapterSweep(chapterId, [callback](const ReplyPtr& reply) {
        if (!Common::Succeeded(reply) || !callback) return;
        callback(Common::RewardOf(reply));
    });
}

void CombatPrepareSystem::DoubleSweepReward(std::int32_t chapterId, std::function<void()> callback) {
    if (_chapterModle->PassHighestChapter() < chapterId) {
        StaticHelper::ShowToast("章节未通关，不能获得章节扫荡双倍奖励");
        return;
    }
    _combatApi.DoubleSweepReward(chapterId, [callback](const ReplyPtr& reply) {
        if (!Common::Succeeded(reply)) return;
        if (callback) callback();
        StaticHelper::ShowToast("已获得双倍奖励！");
    });
}

void CombatPrepareSystem::EliteChapterChallenge(std::int32_t eliteChapterId,
                                                std::function<void(std::int32_t)> callback) {
    const cfg::Vertical* vertical = Vertical();
    if (!HasEnergy(vertical ? vertical->EliteChapterChallengeCost() : 0)) return;
    if (const BattleModes::IBattleModeState* mode = ModeOf(BattleChapterType::EliteChapter);
        mode && mode->IsRunning())
        return;
    _combatApi.EliteChapterChallenge(eliteChapterId, [callback, eliteChapterId](const ReplyPtr& reply) {
        if (!Common::Succeeded(reply)) return;
        if (callback) callback(reply->elitechapterchallengeresponse().elitechapterid());
        StatsProperties props;
        props.Add("chapter", std::to_string(eliteChapterId));
        Common::Track("elite_start", &props);
    });
}

void CombatPrepareSystem::BattleDoubleReward(std::function<void()> callback) {
    _combatApi.BattleDoubleReward([callback](const ReplyPtr& reply) {
        if (Common::Succeeded(reply) && callback) callback();
    });
}

bool CombatPrepareSystem::IsDoubleSpeedBattleState() const {
    const auto* cards = GameArchitecture::Interface().GetUtility<Common::ICardStateQueries>();
    return _combatPrepareModel->IsDoubleSpeedBattle && cards && cards->IsHavePermanentCard();
}

void CombatPrepareSystem::SetDoubleSpeedBattle(std::function<void()> callback) {
    const auto* cards = GameArchitecture::Interface().GetUtility<Common::ICardStateQueries>();
    if (!cards || !cards->IsHavePermanentCard()) {
        StaticHelper::ShowToast("激活永久卡解锁2倍战斗加速！");
        return;
    }
    _combatApi.SetDoubleSpeedBattle(
        !_combatPrepareModel->IsDoubleSpeedBattle, [this, callback](const ReplyPtr& reply) {
            if (!Common::Succeeded(reply)) return;
            _combatPrepareModel->SetDoubleSpeedBattle();
            if (callback) callback();
            SendEvent(BattleModes::SetDoubleSpeedBattleEvent{_combatPrepareModel->IsDoubleSpeedBattle});
        });
}

void CombatPrepareSystem::OnEnterBattle(const Battle::EnterBattleEvent& e) {
    _battleChapterType = e.ChapterType;
    if (e.ChapterType == BattleChapterType::ArtifactDungeon) return;
    _battleMinuteTime = 0;
    _combatPrepareModel->ClearCombatPrepareData();
    _battleInfoSyncTimer.Cancel();
    _battleInfoSyncTimer = Vell::Timer::Start(
        0.0f, {}, Vell::TimerSettings().Loop().On(Vell::TimeKind::Realtime).OnUpdate([this](float) {
            BattleMinuteSync();
        }));
    if (e.ChapterType == BattleChapterType::NormalChapter) {
        StatsProperties props;
        props.Add("stage_chapter", e.ChapterId);
        props.Add("stage_id", 0);
        Common::Track("battle_start", &props);
    }
}

void CombatPrepareSystem::BattleMinuteSync() {
    const BattleModes::IBattleModeState* mode = ModeOf(_battleChapterType);
    const std::int32_t minute = mode ? Seconds(*mode) / 60 : 0;
    if (_battleMinuteTime >= minute) return;
    _battleMinuteTime = minute;
    const bool quick = _battleChapterType == BattleChapterType::NormalChapter && mode->IsQuickBattle();
    _combatApi.BattleInfoSync(Seconds(*mode), mode->GoldGain(), static_cast<std::int32_t>(_battleChapterType),
                              quick, [this](const ReplyPtr& reply) {
                                  if (!Common::Succeeded(reply) || !reply->has_battleinfosyncresponse())
                                      return;
                                  const auto& rewards = reply->battleinfosyncresponse().rewards();
                                  if (rewards.empty()) return;
                                  _combatPrepareModel->BattleInfoSyncReward(rewards);
                                  ShowDropRewardItem show;
                                  for (const ::Oru::RewardsInfo& r : rewards)
                                      show.Itemids.push_back(r.itemid());
                                  SendEvent(show);
                              });
}

void CombatPrepareSystem::OnExitBattle(const Battle::ExitBattleEvent& e) {
    if (e.ChapterType != BattleChapterType::NormalChapter) return;
    StatsProperties props;
    props.Add("stage_chapter", e.ChapterId);
    props.Add("current_chapter", _chapterModle->PassingChapter());
    props.Add("stage_id", 0);
    Common::Track("battle_finish", &props);
}

void CombatPrepareSystem::OnChallengeResult(const Battle::ChallengeResultEvent& e) {
    const BattleModes::IBattleModeState* remembered = nullptr;
    if (e.ChapterType == BattleChapterType::NormalChapter) {
        ChapterResult(e);
        remembered = ModeOf(e.ChapterType);
    } else if (e.ChapterType == BattleChapterType::EliteChapter) {
        EliteResult(e);
        remembered = ModeOf(e.ChapterType);
    }
    _battleInfoSyncTimer.Cancel();
    _battleInfoSyncTimer = Vell::Timer();
    if (!e.IsSuc && remembered != nullptr) {
        const BattleChapterType kind = e.ChapterType;
        SendEvent(OpenFirstRechargeGiftEvent{[this, kind] {
            const BattleModes::IBattleModeState* mode = ModeOf(kind);
            return mode == nullptr || !mode->IsBattleReady();
        }});
    }
}

void CombatPrepareSystem::ChapterResult(const Battle::ChallengeResultEvent& e) {
    const BattleModes::IBattleModeState* mode = ModeOf(BattleChapterType::NormalChapter);
    if (mode == nullptr) return;
    const std::int32_t chapterId = mode->ChapterId();
    // A give-up is raised mid-battle with IsSuc false: it never reads as a pass.
    const bool passed = e.IsSuc && mode->BattleResult() == 0;
    const std::int32_t seconds = Seconds(*mode);
    _combatApi.ChapterChallengeResult(
        chapterId, passed, seconds, mode->GoldGain(),
        [this, passed, callback = e.CallBack](const ReplyPtr& reply) {
            if (!Common::Succeeded(reply)) return;
            const auto& r = reply->chapterchallengeresultresponse();
            SendEvent(ChapterChallengeResultEvent{r.chapterid(), r.passhighestchapter(), r.processstate(),
                                                  r.receivedstate(), passed});
            _combatPrepareModel->BattleInfoSyncReward(Common::RewardOf(reply).get());
            if (callback) callback();
        });
    if (!passed) {
        const cfg::Chapter::ChaptersCfg* cfg = _chapterModle->GetChapterCfg(chapterId);
        StatsProperties props;
        props.Add("battle_chapter", chapterId);
        props.Add("battle_time", seconds);
        const float progress = cfg ? static_cast<float>(seconds) / cfg->ChallengeTime : 0.0f;
        props.Add("battle_progress", Vell::Lang::StringFormat::Format("{0}", progress));
        Common::Track("battle_fail", &props);
    }
}

void CombatPrepareSystem::EliteResult(const Battle::ChallengeResultEvent& e) {
    const BattleModes::IBattleModeState* mode = ModeOf(BattleChapterType::EliteChapter);
    if (mode == nullptr) return;
    const std::int32_t before = _eliteChapterModel->PassHighestChapter;
    const std::int32_t chapterId = mode->ChapterId();
    const bool passed = e.IsSuc && mode->BattleResult() == 0;
    _combatApi.EliteChapterChallengeResult(
        chapterId, passed, Seconds(*mode), mode->GoldGain(),
        [this, passed, before, chapterId, callback = e.CallBack](const ReplyPtr& reply) {
            if (!Common::Succeeded(reply)) return;
            const auto& r = reply->elitechapterchallengeresultresponse();
            SendEvent(EliteChapterChallengeResultEvent{r.chapterid(), r.passhighestchapter()});
            _combatPrepareModel->BattleInfoSyncReward(Common::RewardOf(reply).get());
            StatsProperties props;
            props.Add("chapter", std::to_string(chapterId));
            Common::Track(passed ? "elite_succeed" : "elite_fail", &props);
            if (passed && before < chapterId) {
                StatsProperties user;
                user.Add("elite_progress", std::to_string(chapterId));
                Common::UserSet(user);
            }
            if (callback) callback();
        });
}

}  // namespace App::Runtime::Progression
