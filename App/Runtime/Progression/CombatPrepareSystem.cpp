/*
 * Checks whether a battle may start, sends the challenge, syncs the running battle and reports how
 * it ended. EnterBattleEvent starts a timer that watches for new battle minutes, and
 * ChallengeResultEvent goes to the handler of its battle kind before the timer is stopped.
 * Successful replies update CombatPrepareModel and reach the rest of the game through callbacks
 * and events. OnInit has to run first, since the models it fetches are used without a check.
 */
#include "App/Runtime/Progression/CombatPrepareSystem.h"

#include <cmath>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/BattleModes/IBattleModeState.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ArenaQueries.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Progression/ChapterModle.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Stats/StatsService.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Progression {

using Battle::BattleChapterType;
using Common::StaticHelper;
using Oru::App::ReplyPtr;
using Oru::App::Stats::StatsProperties;

namespace {
// Null while no tables are available; the challenge methods then take the energy cost as 0.
const cfg::Vertical* Vertical() {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables ? tables->Vertical() : nullptr;
}

// The cast drops any fraction, so 59.9 seconds would count as 59 and not yet reach the first sync
// minute.
std::int32_t Seconds(const BattleModes::IBattleModeState& mode) {
    return static_cast<std::int32_t>(mode.TotalTime());
}

// Asks whether the cost is covered; nothing is spent here.
bool HasBattleCost(const cfg::item::Simple& cost) {
    return Common::ItemManager::Instance()->IsEnough(cost.Id, cost.Num);
}

std::string CostName(const cfg::item::Simple& cost) {
    // An unresolved item reference gives an empty name, and the toast then shows just its fixed
    // text.
    return cost.Id_Ref ? std::string(cost.Id_Ref->Name) : std::string();
}

// The artifact dungeon's start, win and loss carry the same two properties.
StatsProperties ArtifactProperties(const cfg::ArtifactDungeonLevelCfg& level) {
    StatsProperties props;
    props.Add("chapter", std::to_string(level.LevelDifficult));
    props.Add("shenqi", level.DungeonID_Ref ? std::string(level.DungeonID_Ref->Name) : std::string());
    return props;
}

// The pointer reaches into the reply, so it is valid only as long as the reply is held. Null makes
// the model clear its rewards and add none.
const ::Server::CommonReward* CommonRewardOf(const ReplyPtr& reply) {
    return reply->has_commonreward() ? &reply->commonreward() : nullptr;
}
}  // namespace

// Reply lambdas that hold a weak_ptr to alive_ fail to lock it once this object is gone, and so
// return before they touch a member. The timer is cancelled because its update calls into this
// object.
CombatPrepareSystem::~CombatPrepareSystem() {
    *alive_ = false;
    _battleInfoSyncTimer.Cancel();
}

void CombatPrepareSystem::OnInit() {
    // The models are fetched before the events are registered, because the handlers use them
    // without a null check.
    _chapterModle = GetModel<ChapterModle>();
    _combatPrepareModel = GetModel<CombatPrepareModel>();
    _eliteChapterModel = GetModel<EliteChapterModel>();
    subscriptions_.Add(RegisterEvent<Battle::EnterBattleEvent>(
        [this](const Battle::EnterBattleEvent& e) { OnEnterBattle(e); }));
    subscriptions_.Add(RegisterEvent<Battle::ExitBattleEvent>(
        [this](const Battle::ExitBattleEvent& e) { OnExitBattle(e); }));
    subscriptions_.Add(RegisterEvent<Battle::ChallengeResultEvent>(
        [this](const Battle::ChallengeResultEvent& e) { OnChallengeResult(e); }));
    // Without combat data in the login reply the model keeps the speed choice it has.
    if (const auto combat =
            Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::CombatDataResponse>())
        _combatPrepareModel->InitCombatData(*combat);
}

// Drops the event registrations as well as the timer, so no battle event arrives here again until
// OnInit registers anew.
void CombatPrepareSystem::ClearData() {
    subscriptions_.Clear();
    _battleInfoSyncTimer.Cancel();
    _battleInfoSyncTimer = Vell::Timer();
}

// Maps a battle kind to the mode that holds its time, gold and result. Kinds other than normal and
// elite chapters give null, and so can these two when their utility is not registered, so callers
// must check.
const BattleModes::IBattleModeState* CombatPrepareSystem::ModeOf(BattleChapterType kind) const {
    const GameArchitecture& game = GameArchitecture::Interface();
    if (kind == BattleChapterType::NormalChapter) return game.GetUtility<BattleModes::IChapterBattleMode>();
    if (kind == BattleChapterType::EliteChapter)
        return game.GetUtility<BattleModes::IEliteChapterBattleMode>();
    return nullptr;
}

// Tests the energy without taking it. On a shortage it offers the energy ad, if the shop utility
// is there, and shows the plain toast as well, so callers can simply return on false.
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
    // A chapter that is already running blocks a second request. With no mode registered there is
    // nothing to block, and the request is sent.
    if (const BattleModes::IBattleModeState* mode = ModeOf(BattleChapterType::NormalChapter);
        mode && mode->IsRunning())
        return;
    _combatApi->ChapterChallenge(chapterId, [callback](const ReplyPtr& reply) {
        if (!Common::Succeeded(reply)) return;
        // The id comes from the reply and not from the argument; a failed reply does not call
        // back.
        if (callback) callback(reply->chapterchallengeresponse().chapterid());
    });
}

void CombatPrepareSystem::ChapterSweep(
    std::int32_t chapterId, std::function<void(std::shared_ptr<const ::Server::CommonReward>)> callback) {
    // A chapter can be swept once it is passed: with 5 as the highest passed chapter, 5 is
    // accepted and 6 gets the toast.
    if (_chapterModle->PassHighestChapter() < chapterId) {
        StaticHelper::ShowToast("章节未通关，不能扫荡");
        return;
    }
    const cfg::Vertical* vertical = Vertical();
    if (!HasEnergy(vertical ? vertical->ChanllengeTiLiCost() : 0)) return;
    _combatApi->ChapterSweep(chapterId, [callback](const ReplyPtr& reply) {
        if (!Common::Succeeded(reply) || !callback) return;
        callback(Common::RewardOf(reply));
    });
}

void CombatPrepareSystem::DoubleSweepReward(std::int32_t chapterId, std::function<void()> callback) {
    // The same progress rule as in ChapterSweep, but without an energy check.
    if (_chapterModle->PassHighestChapter() < chapterId) {
        StaticHelper::ShowToast("章节未通关，不能获得章节扫荡双倍奖励");
        return;
    }
    _combatApi->DoubleSweepReward(chapterId, [callback](const ReplyPtr& reply) {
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
    _combatApi->EliteChapterChallenge(eliteChapterId, [callback, eliteChapterId](const ReplyPtr& reply) {
        if (!Common::Succeeded(reply)) return;
        if (callback) callback(reply->elitechapterchallengeresponse().elitechapterid());
        // Tracked after the server admitted the challenge, so a refused one leaves no start in the
        // statistics. The property uses the requested id, while the callback gets the reply's.
        StatsProperties props;
        props.Add("chapter", std::to_string(eliteChapterId));
        Common::Track("elite_start", &props);
    });
}

// Finds the row of the level the artifact dungeon has prepared. A missing mode gives id 0, and an
// id without a row is logged and returned as null, on which both callers stop.
const cfg::ArtifactDungeonLevelCfg* CombatPrepareSystem::PreparedArtifactLevel() const {
    const auto* mode = GetUtility<Common::IArtifactDungeonBattle>();
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    const auto* levels = tables ? tables->ArtifactDungeonLevel() : nullptr;
    const std::int32_t id = mode ? mode->PreparedLevelID() : 0;
    const cfg::ArtifactDungeonLevelCfg* level = levels ? levels->GetOrDefault(id) : nullptr;
    if (level == nullptr) Vell::Log::Error("artifact dungeon level " + std::to_string(id) + " has no row");
    return level;
}

void CombatPrepareSystem::ArtifactDungeonChallenge() {
    const cfg::ArtifactDungeonLevelCfg* level = PreparedArtifactLevel();
    if (level == nullptr) return;
    if (!HasBattleCost(level->BattleCost)) {
        StaticHelper::ShowToast(CostName(level->BattleCost) + "不足，无法进行挑战！");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // The properties are copied into the lambda, so the start statistic describes the level that
    // was sent even if another one is prepared before the reply.
    _combatApi->ArtifactDungeonChallenge(
        level->ID, [this, alive, props = ArtifactProperties(*level)](const ReplyPtr& reply) {
            if (!alive.lock() || !Common::Succeeded(reply)) return;
            // OnEnterBattle skips this battle kind, so the rewards of the previous battle are
            // cleared here, before the battle is entered.
            _combatPrepareModel->ClearCombatPrepareData();
            Common::Track("pve02_start", &props);
            if (auto* mode = GetUtility<Common::IArtifactDungeonBattle>()) mode->EnterBattle();
        });
}

// Sends the duel request while the match screen is up, then enters the battle once the reply is
// in. Reply and screen finish in either order, so both work on one shared Challenge record.
void CombatPrepareSystem::ArenaChallenge(std::int64_t ChallengeArenaid, bool IsRevenge) {
    auto* arena = GetUtility<Common::IArenaCombat>();
    // One request at a time: further calls are dropped until the reply resets the flag.
    if (arena == nullptr || _arenaChallengeSent) return;
    _arenaChallengeSent = true;
    // The reply and the loadouts it brought, shared by the reply and the match screen's end.
    struct Challenge {
        // answered turns true on a failed reply too, so it means that the waiting is over and not
        // that the duel was admitted. entered keeps the battle from being entered twice.
        bool answered = false;
        bool entered = false;
        Oru::App::ReplyPtr reply;
    };
    auto challenge = std::make_shared<Challenge>();
    std::weak_ptr<bool> alive = alive_;
    auto enter = [this, alive, challenge, ChallengeArenaid, IsRevenge] {
        // Checks the stored reply, so a failed challenge ends here even when the match screen
        // calls back.
        if (!alive.lock() || challenge->entered || !Common::Succeeded(challenge->reply)) return;
        challenge->entered = true;
        // Fetched again and not captured, because the utility may have changed by the time the
        // screen or the reply gets here.
        auto* arena = GetUtility<Common::IArenaCombat>();
        if (arena == nullptr) return;
        arena->UpdateBattleDataAndEnterBattle(ChallengeArenaid,
                                              challenge->reply->arenachallengeresponse().battledatas(),
                                              IsRevenge, [] { Common::Track("pvp01_start"); });
    };
    auto match = std::make_shared<Common::ArenaMatchViewParams>();
    arena->MatchFaces(ChallengeArenaid, IsRevenge, *match);
    // The screen polls this to learn that the reply has arrived; the shared record stays alive as
    // long as one of the lambdas holds it.
    match->WaitAct = [challenge] { return challenge->answered; };
    match->Callback = enter;
    // Without the match screen the duel is entered as soon as it is admitted.
    const bool shown = OpenView && OpenView("ArenaMatchView", std::move(match));
    // Sent after the screen is opened, because the reply lambda needs to know whether the screen
    // was shown.
    _combatApi->ArenaChallenge(
        ChallengeArenaid, !arena->IsContentBattleData(ChallengeArenaid, IsRevenge),
        [this, alive, challenge, enter, shown](const ReplyPtr& reply) {
            if (!alive.lock()) return;
            // Reset before the success check, so a refused duel can be tried again.
            _arenaChallengeSent = false;
            challenge->answered = true;
            challenge->reply = reply;
            if (Common::Succeeded(reply)) {
                if (auto* arena = GetUtility<Common::IArenaCombat>())
                    arena->SetTokenChallengeCount(reply->arenachallengeresponse().tokenchallengecount());
            }
            // When the screen was shown, entering is left to its Callback, so the battle does not
            // start under it.
            if (!shown) enter();
        });
}

void CombatPrepareSystem::BattleDoubleReward(std::function<void()> callback) {
    _combatApi->BattleDoubleReward([callback](const ReplyPtr& reply) {
        if (Common::Succeeded(reply) && callback) callback();
    });
}

// The speed applies only while both hold: the player chose it and owns a permanent card. Without
// the card the stored choice stays as it is but has no effect.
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
    // Sends the opposite of the stored choice and flips the model after success, so a refused
    // change leaves the old speed in place. The callback and the event come after the flip and see
    // the new value.
    _combatApi->SetDoubleSpeedBattle(
        !_combatPrepareModel->IsDoubleSpeedBattle, [this, callback](const ReplyPtr& reply) {
            if (!Common::Succeeded(reply)) return;
            _combatPrepareModel->SetDoubleSpeedBattle();
            if (callback) callback();
            SendEvent(BattleModes::SetDoubleSpeedBattleEvent{_combatPrepareModel->IsDoubleSpeedBattle});
        });
}

void CombatPrepareSystem::OnEnterBattle(const Battle::EnterBattleEvent& e) {
    _battleChapterType = e.ChapterType;
    // The artifact dungeon gets no sync timer, and its rewards were already cleared when its
    // challenge was admitted.
    if (e.ChapterType == BattleChapterType::ArtifactDungeon) return;
    // Restarts the minute count, since a value left from a longer battle would hold back the syncs
    // of this one.
    _battleMinuteTime = 0;
    _combatPrepareModel->ClearCombatPrepareData();
    _battleInfoSyncTimer.Cancel();
    // The timer only drives the check; the minutes themselves come from the mode's TotalTime in
    // BattleMinuteSync. The old timer is cancelled first so that two never run side by side.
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

// Runs on each timer update but sends at most once per battle minute. At 125 seconds the minute is
// 125 / 60 = 2, which is sent if the last one was 1; further updates then return until 180
// seconds.
void CombatPrepareSystem::BattleMinuteSync() {
    const BattleModes::IBattleModeState* mode = ModeOf(_battleChapterType);
    // Without a mode the minute is 0, and the next check returns because the count starts at 0.
    // This is what makes it valid to use mode unchecked below.
    const std::int32_t minute = mode ? Seconds(*mode) / 60 : 0;
    if (_battleMinuteTime >= minute) return;
    // Stored before sending, so updates that run before the reply do not send the same minute
    // again. A jump over several minutes gives one sync, for the latest.
    _battleMinuteTime = minute;
    // Quick battles exist for normal chapters here; other kinds report false without asking the
    // mode.
    const bool quick = _battleChapterType == BattleChapterType::NormalChapter && mode->IsQuickBattle();
    _combatApi->BattleInfoSync(Seconds(*mode), mode->GoldGain(),
                               static_cast<std::int32_t>(_battleChapterType), quick,
                               [this](const ReplyPtr& reply) {
                                   if (!Common::Succeeded(reply) || !reply->has_battleinfosyncresponse())
                                       return;
                                   const auto& rewards = reply->battleinfosyncresponse().rewards();
                                   // A sync without drops leaves the model alone and raises no
                                   // event.
                                   if (rewards.empty()) return;
                                   // The model is updated first, so listeners of
                                   // ShowDropRewardItem already find the new drops in its list.
                                   _combatPrepareModel->BattleInfoSyncReward(rewards);
                                   ShowDropRewardItem show;
                                   for (const ::Oru::RewardsInfo& r : rewards)
                                       show.Itemids.push_back(r.itemid());
                                   SendEvent(show);
                               });
}

void CombatPrepareSystem::OnExitBattle(const Battle::ExitBattleEvent& e) {
    // Mirrors OnEnterBattle, which tracks battle_start for normal chapters alone.
    if (e.ChapterType != BattleChapterType::NormalChapter) return;
    StatsProperties props;
    props.Add("stage_chapter", e.ChapterId);
    props.Add("current_chapter", _chapterModle->PassingChapter());
    props.Add("stage_id", 0);
    Common::Track("battle_finish", &props);
}

// Hands the result to the one handler that fits the battle kind, then ends the minute sync. The
// handler runs first because it reads the final time and gold from the mode.
void CombatPrepareSystem::OnChallengeResult(const Battle::ChallengeResultEvent& e) {
    // Set for the two chapter kinds only, so a loss in a dungeon or the arena does not raise the
    // recharge gift event below.
    const BattleModes::IBattleModeState* remembered = nullptr;
    if (e.ChapterType == BattleChapterType::NormalChapter) {
        ChapterResult(e);
        remembered = ModeOf(e.ChapterType);
    } else if (e.ChapterType == BattleChapterType::EliteChapter) {
        EliteResult(e);
        remembered = ModeOf(e.ChapterType);
    } else if (e.ChapterType == BattleChapterType::ArtifactDungeon) {
        ArtifactDungeonResult(e);
    } else if (e.ChapterType == BattleChapterType::GodWarDungeon) {
        GodWarResult(e);
    } else if (e.ChapterType == BattleChapterType::LavaSecretDungeon) {
        LavaResult(e);
    } else if (e.ChapterType == BattleChapterType::Arena) {
        ArenaResult(e);
    }
    // The timer is stopped for any kind, including those without a handler.
    _battleInfoSyncTimer.Cancel();
    _battleInfoSyncTimer = Vell::Timer();
    if (!e.IsSuc && remembered != nullptr) {
        const BattleChapterType kind = e.ChapterType;
        // Carries a condition instead of a fixed answer: it looks the mode up again when it is
        // called and is true once there is no mode or it is no longer battle ready.
        SendEvent(OpenFirstRechargeGiftEvent{[this, kind] {
            const BattleModes::IBattleModeState* mode = ModeOf(kind);
            return mode == nullptr || !mode->IsBattleReady();
        }});
    }
}

void CombatPrepareSystem::ChapterResult(const Battle::ChallengeResultEvent& e) {
    const BattleModes::IBattleModeState* mode = ModeOf(BattleChapterType::NormalChapter);
    if (mode == nullptr) return;
    // Chapter, time and result are read now, because the mode may have moved on by the time the
    // reply arrives.
    const std::int32_t chapterId = mode->ChapterId();
    // A give-up is raised mid-battle with IsSuc false: it never reads as a pass.
    const bool passed = e.IsSuc && mode->BattleResult() == 0;
    const std::int32_t seconds = Seconds(*mode);
    // Failures are sent too, unlike in the dungeon handlers, since the server's reply also reports
    // chapter progress for them.
    _combatApi->ChapterChallengeResult(
        chapterId, passed, seconds, mode->GoldGain(),
        [this, passed, callback = e.CallBack](const ReplyPtr& reply) {
            if (!Common::Succeeded(reply)) return;
            const auto& r = reply->chapterchallengeresultresponse();
            // The event goes out before the rewards are stored, so its listeners still see the
            // synced drops; the callback comes last and finds the final rewards.
            SendEvent(ChapterChallengeResultEvent{r.chapterid(), r.passhighestchapter(), r.processstate(),
                                                  r.receivedstate(), passed});
            // The temporary shared_ptr lives until the end of this statement, so the raw pointer
            // holds for the call but must not be kept.
            _combatPrepareModel->BattleInfoSyncReward(Common::RewardOf(reply).get());
            if (callback) callback();
        });
    // Tracked right away and without waiting for the reply, so a failed request still leaves the
    // statistic.
    if (!passed) {
        const cfg::Chapter::ChaptersCfg* cfg = _chapterModle->GetChapterCfg(chapterId);
        StatsProperties props;
        props.Add("battle_chapter", chapterId);
        props.Add("battle_time", seconds);
        // The share of the chapter's time that was reached: 90 seconds of a ChallengeTime of 300
        // give 0.3. The cast keeps the division from being done in integers, and a missing row
        // gives 0.
        const float progress = cfg ? static_cast<float>(seconds) / cfg->ChallengeTime : 0.0f;
        props.Add("battle_progress", Vell::Lang::StringFormat::Format("{0}", progress));
        Common::Track("battle_fail", &props);
    }
}

void CombatPrepareSystem::EliteResult(const Battle::ChallengeResultEvent& e) {
    const BattleModes::IBattleModeState* mode = ModeOf(BattleChapterType::EliteChapter);
    if (mode == nullptr) return;
    // Taken before the request, since the event sent on the reply may raise the model's highest
    // chapter and hide that this pass was a new one.
    const std::int32_t before = _eliteChapterModel->PassHighestChapter;
    const std::int32_t chapterId = mode->ChapterId();
    // The same rule as for normal chapters: both the event and the mode must report a win.
    const bool passed = e.IsSuc && mode->BattleResult() == 0;
    _combatApi->EliteChapterChallengeResult(
        chapterId, passed, Seconds(*mode), mode->GoldGain(),
        [this, passed, before, chapterId, callback = e.CallBack](const ReplyPtr& reply) {
            if (!Common::Succeeded(reply)) return;
            const auto& r = reply->elitechapterchallengeresultresponse();
            SendEvent(EliteChapterChallengeResultEvent{r.chapterid(), r.passhighestchapter()});
            _combatPrepareModel->BattleInfoSyncReward(Common::RewardOf(reply).get());
            StatsProperties props;
            props.Add("chapter", std::to_string(chapterId));
            Common::Track(passed ? "elite_succeed" : "elite_fail", &props);
            // Only a new highest chapter updates the user property: with 4 passed before, winning
            // 5 sets it, while winning 3 again does not.
            if (passed && before < chapterId) {
                StatsProperties user;
                user.Add("elite_progress", std::to_string(chapterId));
                Common::UserSet(user);
            }
            if (callback) callback();
        });
}

void CombatPrepareSystem::ArtifactDungeonResult(const Battle::ChallengeResultEvent& e) {
    const cfg::ArtifactDungeonLevelCfg* level = PreparedArtifactLevel();
    if (level == nullptr) return;
    // The cost is tested again at the end of the battle; when it is short, neither a statistic nor
    // a request is sent.
    if (!HasBattleCost(level->BattleCost)) {
        StaticHelper::ShowToast(CostName(level->BattleCost) + "不足");
        return;
    }
    const StatsProperties props = ArtifactProperties(*level);
    // A loss is only tracked. The server hears of wins alone, which is why the request below
    // passes a fixed true.
    if (!e.IsSuc) {
        Common::Track("pve02_fail", &props);
        return;
    }
    Common::Track("pve02_succeed", &props);
    std::weak_ptr<bool> alive = alive_;
    _combatApi->ArtifactDungeonChallengeResult(
        level->ID, true, [this, alive, callback = e.CallBack](const ReplyPtr& reply) {
            if (!alive.lock() || !Common::Succeeded(reply)) return;
            _combatPrepareModel->BattleInfoSyncReward(CommonRewardOf(reply));
            // The level state is updated before the callback and the event, so both can rely on
            // the new state.
            if (auto* state = GetUtility<Common::IArtifactDungeonLevelState>())
                state->UpdateArtifactDungeonLevelState(reply->artifactdungeonchallengeresultresponse());
            if (callback) callback();
            SendEvent(Common::ArtifactDungeonChallengeResultEvent{});
        });
}

void CombatPrepareSystem::GodWarResult(const Battle::ChallengeResultEvent& e) {
    auto* model = GetUtility<Common::IGodWarDungeonBattleModel>();
    if (model == nullptr) return;
    StatsProperties props;
    // The property joins dungeon and level, so dungeon 2 at level 3 gives "2-3". Without a row it
    // is left out.
    if (const cfg::GodWarDungeonCfg* cfg = model->CurrGodWarDungeonCfg())
        props.Add("chapter", Vell::Lang::StringFormat::Format("{0}-{1}", cfg->DungeonID, cfg->Level));
    // A loss is logged and tracked but not sent to the server, and the callback is not called.
    if (!e.IsSuc) {
        Vell::Log::Info("武神塔挑战失败");
        Common::Track("pve01_fail", &props);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // props was filled before sending and is copied, so the success statistic names the level that
    // was fought even after UpdateBattleResultData has run.
    _combatApi->GodWarDungeonChallengeResult(
        model->CurrLevelId(), [this, alive, props, callback = e.CallBack](const ReplyPtr& reply) {
            if (!alive.lock()) return;
            if (!Common::Succeeded(reply)) {
                // The reply itself can be null on failure, so its error text is read only when
                // there is one.
                if (reply) Vell::Log::Error(reply->result().errmsg());
                return;
            }
            _combatPrepareModel->BattleInfoSyncReward(CommonRewardOf(reply));
            // The model is looked up again, as the pointer from before the request may no longer
            // hold. It gets null when the reply lacks this response.
            if (auto* m = GetUtility<Common::IGodWarDungeonBattleModel>())
                m->UpdateBattleResultData(reply->has_godwardungeonbattleresultresponse()
                                              ? &reply->godwardungeonbattleresultresponse()
                                              : nullptr);
            if (callback) callback();
            Common::Track("pve01_succeed", &props);
        });
}

void CombatPrepareSystem::LavaResult(const Battle::ChallengeResultEvent& e) {
    auto* model = GetUtility<Common::ILavaSecretDungeonBattleModel>();
    if (model == nullptr) return;
    StatsProperties props;
    if (const cfg::LavaSecretDungeonCfg* cfg = model->CurrLavaSecretDungeonCfg())
        props.Add("chapter", Vell::Lang::StringFormat::Format("{0}", cfg->DungeonID));
    // As in GodWarResult, a loss is tracked and goes no further.
    if (!e.IsSuc) {
        Common::Track("pve03_fail", &props);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    _combatApi->LavaSecretDungeonChallengeResult(
        model->CurrLevelId(), [this, alive, props, callback = e.CallBack](const ReplyPtr& reply) {
            if (!alive.lock()) return;
            if (!Common::Succeeded(reply)) {
                if (reply) Vell::Log::Error(reply->result().errmsg());
                return;
            }
            auto* m = GetUtility<Common::ILavaSecretDungeonBattleModel>();
            _combatPrepareModel->BattleInfoSyncReward(CommonRewardOf(reply));
            // The model takes the result before the callback and the event, so their receivers see
            // the updated dungeon.
            if (m)
                m->UpdateBattleResultData(reply->has_lavasecretdungeonchallengeresponse()
                                              ? &reply->lavasecretdungeonchallengeresponse()
                                              : nullptr);
            if (callback) callback();
            SendEvent(Common::HaveLavaSecretRewardCanReceiveEvent{});
            Common::Track("pve03_succeed", &props);
            // Read after UpdateBattleResultData, so the progress reflects the model's state after
            // this win and not the level just fought. Without a row it is reported as 0.
            const cfg::LavaSecretDungeonCfg* next = m ? m->CurrLavaSecretDungeonCfg() : nullptr;
            StatsProperties progress;
            progress.Add("pve03_progress",
                         Vell::Lang::StringFormat::Format("{0}", next ? next->DungeonID : 0));
            Common::UserSet(progress);
        });
}

// Sends both wins and losses, since the reply carries rank values for either; no local check can
// hold the request back.
void CombatPrepareSystem::ArenaResult(const Battle::ChallengeResultEvent& e) {
    const auto* arena = GetUtility<Common::IArenaCombat>();
    const Battle::ArenaBattleResult& r = e.ArenaBattleResult;
    std::weak_ptr<bool> alive = alive_;
    // The server gets IsVictory from the arena result, while the statistic further down uses the
    // event's IsSuc.
    _combatApi->ArenaChallengeResult(
        r.IsVictory, r.SelfArenaID, r.ChallengeArenaID, arena != nullptr && arena->IsRevengeDuel(),
        [this, alive, won = e.IsSuc, callback = e.CallBack](const ReplyPtr& reply) {
            if (!alive.lock() || !Common::Succeeded(reply)) return;
            const ::Server::ArenaChallengeResultResponse& ranks = reply->arenachallengeresultresponse();
            // Ranks and rewards are stored together before the arena is told, so whoever reacts to
            // the result can read both from the model.
            _combatPrepareModel->ArenaBattleInfoSyncReward(ranks.rankvalue1(), ranks.rankvalue2(),
                                                           ranks.rankvalueoffset1(), ranks.rankvalueoffset2(),
                                                           CommonRewardOf(reply));
            if (auto* arena = GetUtility<Common::IArenaCombat>())
                arena->ArenaChallengeResult([this, alive] {
                    // This lambda may run later than the reply, so it checks alive on its own
                    // before sending the event.
                    if (alive.lock()) SendEvent(Common::ArenaChallengeResultEvent{});
                });
            Common::Track(won ? "pvp01_succeed" : "pvp01_fail");
            if (callback) callback();
        });
}

}  // namespace App::Runtime::Progression
