/*
 * Runs the client side of the artifact dungeons: a timer drives checks that ask the server for
 * overdue state, and player actions are tested against the design tables and the model before a
 * request goes out. Replies and pushes are written to the model first and announced by events
 * afterwards, so a handler that reads the model sees the new state. OnInit has to run before the
 * rest, since it fetches the model, and methods that need the model return early without it. Reply
 * callbacks hold a weak pointer to alive_ and give up once it has expired.
 */
#include "App/Runtime/Dungeons/ArtifactDungeonSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Dungeons/ArtifactDungeonEvents.h"
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Dungeons {

namespace {

using Oru::App::ReplyPtr;
using Oru::Core::Utils::TimeUtil;

// May be null, as may each table taken from it, so callers test both before looking up a row.
const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

ArtifactDungeonSystemHooks RealHooks() {
    ArtifactDungeonSystemHooks h;
    h.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    return h;
}

// The same ids as often each, in any order: a reordering is no change, but
// [1,1] against [1,3] is (membership alone would keep the old choice stored).
bool SamePicks(std::vector<std::int32_t> a, std::vector<std::int32_t> b) {
    // Both lists are taken by value, so sorting here leaves the caller's list and the stored one
    // in their own order.
    if (a.size() != b.size()) return false;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// The transport has already shown the error.
bool Failed(const ReplyPtr& reply) {
    return !Common::Succeeded(reply);
}

}  // namespace

ArtifactDungeonSystem::ArtifactDungeonSystem()
    : Hooks(RealHooks()), _artifactDungeonApi(std::make_unique<ArtifactDungeonApi>()) {}

// The timer callback captures a bare this and has no alive check, so it must be cancelled before
// the object goes away.
ArtifactDungeonSystem::~ArtifactDungeonSystem() {
    *alive_ = false;
    _timer.Cancel();
}

// The login data goes into the model before the timer starts, so the first Update already compares
// against the server's marks. Subscriptions and timer are cleared before being set up again, which
// keeps a second run from handling a push twice or ticking twice per frame.
void ArtifactDungeonSystem::OnInit() {
    _artifactDungeonModel = GetModel<ArtifactDungeonModel>();
    GetArtifactDungeonData(Oru::App::Api::UserApi::Instance()
                               .GetFromLoginData<::Server::GetArtifactDungeonDataResponse>()
                               .get());
    std::weak_ptr<bool> alive = alive_;
    subscriptions_.Clear();
    subscriptions_.Add(
        Oru::App::ApiManager::SubscribeProtoMsg<::Server::BuyArtifactDungeonTokonRewardResponse>(
            [this, alive](const Oru::App::ProtoMsgPtr& msg) {
                if (msg && alive.lock()) BuyArtifactDungeonTokonReward(*msg);
            }));
    subscriptions_.Add(
        Oru::App::ApiManager::SubscribeProtoMsg<::Server::UpdateArtifactDungeonTokenDataResponse>(
            [this, alive](const Oru::App::ProtoMsgPtr& msg) {
                if (msg && alive.lock()) UpdateArtifactDungeonTokenData(*msg);
            }));
    _timer.Cancel();
    _timer = Vell::Timer::Start(
        0, [this] { Update(Vell::Time::unscaledDeltaTime); },
        Vell::TimerSettings().Loop().On(Vell::TimeKind::Realtime));
    // Both waits start as already elapsed, so an overdue shop or token period is requested at the
    // first check instead of a minute after login.
    _refreshShopDataTimeOffset = _updateTokenDataTimeOffset = kTimeOffset;
    trialReelListener_ = Common::ItemManager::ValueListener([this, alive](std::int64_t v) {
        if (alive.lock()) OnTrialReelChange(v);
    });
    // The listener is kept as a member because ClearData has to hand the same one back to
    // unregister it.
    Common::ItemManager::Instance()->RegisterOnValueChanged(Common::ItemFlag::TrialReel, trialReelListener_);
    registered_ = true;
}

// Can be called repeatedly: registered_ lets the listener be unregistered once per registration.
// The model pointer and the failure count are left as they are.
void ArtifactDungeonSystem::ClearData() {
    _timer.Cancel();
    _timer = Vell::Timer();
    subscriptions_.Clear();
    if (!registered_) return;
    registered_ = false;
    Common::ItemManager::Instance()->UnRegisterOnValueChanged(Common::ItemFlag::TrialReel,
                                                              trialReelListener_);
}

void ArtifactDungeonSystem::GetArtifactDungeonData(const google::protobuf::Message* o) {
    // The cast yields null both for a null pointer and for a message of another type, so either
    // leaves the model untouched and sends no event.
    const auto* data = dynamic_cast<const ::Server::GetArtifactDungeonDataResponse*>(o);
    if (!data || !_artifactDungeonModel) return;
    _artifactDungeonModel->InitArtifactDungeonData(*data);
    SendEvent(ArtifactDungeonTokenRewardReddotEvent{});
}

// Without a chapter query provider the progress counts as 0, so only dungeons whose
// UnlockCondition is 0 or less are open.
std::int32_t ArtifactDungeonSystem::PassHighestChapter() const {
    const auto* chapters = GetUtility<Common::IChapterQueries>();
    return chapters ? chapters->PassHighestChapter() : 0;
}

// The first row of the dungeon table decides for the whole feature. The empty test must come
// first, because front() on an empty list is undefined.
bool ArtifactDungeonSystem::FeatureOpen() const {
    const cfg::Tables* t = Tables();
    if (!t || !t->ArtifactDungeon() || t->ArtifactDungeon()->DataList().empty()) return false;
    return PassHighestChapter() >= t->ArtifactDungeon()->DataList().front()->UnlockCondition;
}

// A dungeon id that is not in the table counts as locked.
bool ArtifactDungeonSystem::DungeonIsUnlock(std::int32_t dungeonId) const {
    const cfg::Tables* t = Tables();
    const cfg::ArtifactDungeonCfg* row =
        t && t->ArtifactDungeon() ? t->ArtifactDungeon()->GetOrDefault(dungeonId) : nullptr;
    return row && PassHighestChapter() >= row->UnlockCondition;
}

// Counts failures in a row, not in total: nine failures, one success and another failure give 1.
// At kMaxExceptionCount Update returns at once and sends nothing more, though a successful reply
// still under way then sets the count back to 0 and the checks resume.
void ArtifactDungeonSystem::CountSync(bool ok) {
    _exceptionCount = ok ? 0 : _exceptionCount + 1;
}

void ArtifactDungeonSystem::Update(float deltaSeconds) {
    if (!_artifactDungeonModel || _exceptionCount >= kMaxExceptionCount) return;
    // A NaN must not get into the sums: it would stay there, and each later comparison with it
    // would be false, ending the checks for good. An infinite step would become NaN in the fmod
    // below.
    const float dt = std::isfinite(deltaSeconds) && deltaSeconds > 0 ? deltaSeconds : 0.0f;
    // The waits only compare with the spacing, so they stop growing there.
    auto wait = [dt](float& offset) { offset = std::min(offset + dt, static_cast<float>(kTimeOffset)); };
    _timeStep += dt;
    wait(_refreshShopDataTimeOffset);
    wait(_updateTokenDataTimeOffset);
    const ArtifactDungeonModel& m = *_artifactDungeonModel;
    if (_timeStep >= 1) {
        // Keeps the fraction so the one-second rhythm does not drift: 1.3 leaves 0.3. A long frame
        // of 3.2 seconds leaves 0.2 and makes one check, not three.
        _timeStep = std::fmod(_timeStep, 1.0f);
        const auto now = TimeUtil::LocalNow();
        // Four conditions together: the spacing has passed, no refresh is under way, the last
        // recorded refresh was not today, and today is Monday by local time. Opening the client on
        // another weekday sends nothing, even if Monday was missed.
        if (_refreshShopDataTimeOffset >= kTimeOffset && !_isRefreshShopData &&
            !TimeUtil::IsSameDay(m.RecorShopDateTime, now) &&
            now.DayOfWeek() == Vell::Lang::DayOfWeek::Monday) {
            RefreshArtifactDungeonShop();
            // The wait restarts when the request is sent, not when it is answered, so after a
            // failed reply the next try comes about 60 seconds after the last one.
            _refreshShopDataTimeOffset = 0;
        }
        // Asked once a second until a reply has moved the mark.
        if (!TimeUtil::IsSameDay(ArtifactDungeonModel::LocalTimeOf(m.LastLoginTime), now) &&
            TimeUtil::CurrentUnixTime() > static_cast<double>(m.LastLoginTime))
            RefreshArtifactDungeonTime();
        // A reply can stop the syncs.
        if (_exceptionCount >= kMaxExceptionCount) return;
    }
    // Stands outside the one-second block, so an ended period is noticed on the next frame, for
    // instance right after the token screen closes. An end of 0 means there is no period to renew,
    // and FeatureOpen comes last because it looks up tables and chapter progress.
    if (_updateTokenDataTimeOffset >= kTimeOffset && !IsTokenView && !_isUpdateTokenData &&
        m.TokenEndTime_L != 0 && TimeUtil::LocalNow() > m.TokenEndTime && FeatureOpen()) {
        UpdateArtifactDungeonTokenData();
        _updateTokenDataTimeOffset = 0;
    }
}

// The flag is raised before the call and lowered first thing in the reply, ahead of the failure
// branch. Lowering it on success alone would block further refreshes after one failure.
void ArtifactDungeonSystem::RefreshArtifactDungeonShop() {
    _isRefreshShopData = true;
    std::weak_ptr<bool> alive = alive_;
    _artifactDungeonApi->RefreshArtifactDungeonShop([this, alive](const ReplyPtr& reply) {
        if (!alive.lock()) return;
        _isRefreshShopData = false;
        if (Failed(reply)) return CountSync(false);
        if (_artifactDungeonModel)
            _artifactDungeonModel->RefreshArtifactDungeonShop(reply->refreshartifactdungeonshopresponse());
        SendEvent(RefreshArtifactDungeonShopEvent{});
        CountSync(true);
    });
}

// This overload only asks, and its reply is used for nothing but the flag and the failure count.
// The new period reaches the model through the overload that takes a message, which the push
// subscription calls.
void ArtifactDungeonSystem::UpdateArtifactDungeonTokenData() {
    _isUpdateTokenData = true;
    std::weak_ptr<bool> alive = alive_;
    _artifactDungeonApi->UpdateArtifactDungeonTokenData([this, alive](const ReplyPtr& reply) {
        if (!alive.lock()) return;
        _isUpdateTokenData = false;
        CountSync(!Failed(reply));
    });
}

// Has no flag for a request under way, so while a reply is slow Update may send another each
// second, and each failed one adds to the failure count.
void ArtifactDungeonSystem::RefreshArtifactDungeonTime() {
    std::weak_ptr<bool> alive = alive_;
    _artifactDungeonApi->RefreshArtifactDungeonTime([this, alive](const ReplyPtr& reply) {
        if (!alive.lock()) return;
        const bool failed = Failed(reply);
        // A failed reply's mark is taken only when it carries one; a successful one's absent mark is 0.
        const bool takeMark = !failed || (reply && reply->has_refreshartifactdungeontimeresponse() &&
                                          reply->refreshartifactdungeontimeresponse().has_lastlogintime());
        if (takeMark && _artifactDungeonModel)
            _artifactDungeonModel->SetLoginTime(reply->refreshartifactdungeontimeresponse().lastlogintime());
        // The reply itself can be null here, hence the fixed text in place of the server's
        // message.
        if (failed)
            Vell::Log::Error(reply ? reply->result().errmsg() : "artifact dungeon: a day mark got no reply");
        CountSync(!failed);
    });
}

void ArtifactDungeonSystem::UpdateArtifactDungeonTokenData(const google::protobuf::Message& o) {
    // Casting the address gives null for a foreign message; casting the reference would throw
    // instead.
    const auto* data = dynamic_cast<const ::Server::UpdateArtifactDungeonTokenDataResponse*>(&o);
    if (!data || !_artifactDungeonModel) return;
    _artifactDungeonModel->UpdateArtifactDungeonTokenData(*data);
    SendEvent(UpdateArtifactDungeonTokenDataEvent{});
    SendEvent(ArtifactDungeonTokenRewardReddotEvent{});
}

void ArtifactDungeonSystem::BuyArtifactDungeonTokonReward(const google::protobuf::Message& o) {
    const auto* data = dynamic_cast<const ::Server::BuyArtifactDungeonTokonRewardResponse*>(&o);
    if (!data || !_artifactDungeonModel) return;
    _artifactDungeonModel->BuyArtifactDungeonTokonReward(*data);
    // Two events: one for the purchase itself, one for the reddot, since an unlocked tier can open
    // rewards on milestones already reached.
    SendEvent(BuyArtifactDungeonTokonRewardEvent{});
    SendEvent(ArtifactDungeonTokenRewardReddotEvent{});
}

// The new value is not passed on; the event only tells that it moved.
void ArtifactDungeonSystem::OnTrialReelChange(std::int64_t) {
    SendEvent(ArtifactDungeonTrailReelChangeEvent{});
}

void ArtifactDungeonSystem::ExchnageArtifactDungeonShopItem(std::int32_t ArtifactDungeonid,
                                                            std::int32_t ShopItemid) {
    const cfg::Tables* t = Tables();
    const cfg::ArtifactDungeonShopCfg* shop =
        t && t->ArtifactDungeonShop() ? t->ArtifactDungeonShop()->GetOrDefault(ArtifactDungeonid) : nullptr;
    // Find returns a pointer to the table's own pointer, so both levels are tested before use.
    const cfg::ArtifactDungeonShopExchangeItem* const* entry =
        shop ? shop->ExchangeItem_Index.Find(ShopItemid) : nullptr;
    if (!entry || !*entry || !_artifactDungeonModel) return;
    const cfg::ArtifactDungeonShopExchangeItem& e = **entry;
    // Materials are checked before the exchange limit, so a player short of both gets the
    // materials message.
    if (!Common::ItemManager::Instance()->IsEnough(e.ExchangeCostItem.Id, e.ExchangeCostItem.Num, true)) {
        Hooks.Toast("材料不足！");
        return;
    }
    // The limit is inclusive: with an ExchangeCount of 5, a fifth exchange passes at 4 made and a
    // sixth is refused at 5.
    if (_artifactDungeonModel->GetShopItemExchangedCount(ShopItemid) >= e.ExchangeCount) {
        Hooks.Toast("兑换次数不足！");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    _artifactDungeonApi->ExchnageArtifactDungeonShopItem(
        ArtifactDungeonid, ShopItemid, [this, alive](const ReplyPtr& reply) {
            if (!alive.lock() || Failed(reply) || !_artifactDungeonModel) return;
            _artifactDungeonModel->RefreshArtifactDungeonShopExchangeItem(
                reply->exchnageartifactdungeonshopitemresponse());
            SendEvent(ExchnageArtifactDungeonShopItemEvent{});
        });
}

void ArtifactDungeonSystem::SendTokenClaimEvents() const {
    SendEvent(ReceiveArtifactDungeonTokenRewardEvent{});
    SendEvent(ArtifactDungeonTokenRewardReddotEvent{});
}

// Refuses without a message when the tier is locked, the milestone is not reached or the reward is
// already taken. Reaching the exact Vitality is enough, and the free reward needs no unlock.
void ArtifactDungeonSystem::ReceiveTokenReward(std::int32_t ArtifactDungeonTokenRewardID,
                                               std::int32_t ArtifactDungeonTokenRewardIndex) {
    const cfg::Tables* t = Tables();
    const cfg::ArtifactDungeonTokenRewardCfg* row =
        t && t->ArtifactDungeonTokenReward()
            ? t->ArtifactDungeonTokenReward()->GetOrDefault(ArtifactDungeonTokenRewardID)
            : nullptr;
    if (!row || !_artifactDungeonModel) return;
    const ArtifactDungeonModel& m = *_artifactDungeonModel;
    const std::int32_t index = ArtifactDungeonTokenRewardIndex;
    if ((index == ArtifactDungeonModel::kTier2 && !m.Token68IsUnlock) ||
        (index == ArtifactDungeonModel::kTier1 && !m.Token32IsUnlock) || m.CostVitality < row->Vitality ||
        m.TokenIsReceived(row->ID, index))
        return;
    std::weak_ptr<bool> alive = alive_;
    _artifactDungeonApi->ReceiveArtifactDungeonTokenReward(
        row->ID, index, [this, alive](const ReplyPtr& reply) {
            if (!alive.lock() || Failed(reply) || !_artifactDungeonModel) return;
            _artifactDungeonModel->UpdateArtifactDungeonTokenRewardState(
                reply->receiveartifactdungeontokenrewardresponse());
            SendTokenClaimEvents();
        });
}

void ArtifactDungeonSystem::QuickReceiveTokenReward() {
    // Uses the same test as the reward query, so no request goes out when the local state shows
    // nothing to claim.
    if (!IsAritfactdungeonTokenReward()) {
        Hooks.Toast("没有奖励可以领取！");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    _artifactDungeonApi->QuickReceiveArtifactDungeonTokenReward([this, alive](const ReplyPtr& reply) {
        if (!alive.lock() || Failed(reply) || !_artifactDungeonModel) return;
        _artifactDungeonModel->UpdateArtifactDungeonTokenRewardStates(
            reply->quickreceiveartifactdungeontokenrewardresponse());
        SendTokenClaimEvents();
    });
}

// Looks at tiers and claims only, not at whether the milestone is reached; callers compare
// Vitality themselves. They must also have checked the model, which is dereferenced here untested.
// A tier that is locked never counts as open.
bool ArtifactDungeonSystem::HasOpenReward(std::int32_t tokenId) const {
    const ArtifactDungeonModel& m = *_artifactDungeonModel;
    return !m.TokenIsReceived(tokenId, ArtifactDungeonModel::kFree) ||
           (m.Token32IsUnlock && !m.TokenIsReceived(tokenId, ArtifactDungeonModel::kTier1)) ||
           (m.Token68IsUnlock && !m.TokenIsReceived(tokenId, ArtifactDungeonModel::kTier2));
}

bool ArtifactDungeonSystem::IsAritfactdungeonTokenReward() const {
    const cfg::Tables* t = Tables();
    if (!_artifactDungeonModel || !t || !t->ArtifactDungeonTokenReward()) return false;
    for (const cfg::ArtifactDungeonTokenRewardCfg* row : t->ArtifactDungeonTokenReward()->DataList()) {
        // Stopping here relies on rows sorted by rising Vitality. With rows at 100, 200 and 300
        // and 250 spent, the third row ends the search.
        if (row->Vitality > _artifactDungeonModel->CostVitality) break;
        if (HasOpenReward(row->ID)) return true;
    }
    return false;
}

// Level is the number of milestones reached, ToIndex the first row that is unreached or still has
// an open reward, and Process that row's Vitality. With rows at 100, 200 and 300 and 250 spent,
// Level is 2; if only the first row is fully claimed, ToIndex is 1 and Process 200, and once the
// second is claimed too they become 2 and 300.
Common::ICommonBattleTokenSystem::Panel ArtifactDungeonSystem::GetLevelAndToIndexAndPrecess() const {
    const cfg::Tables* t = Tables();
    if (!_artifactDungeonModel || !t || !t->ArtifactDungeonTokenReward()) return {};
    const auto rows = t->ArtifactDungeonTokenReward()->DataList();
    if (rows.empty()) return {};
    const std::int64_t progress = _artifactDungeonModel->CostVitality;
    const auto n = static_cast<std::int32_t>(rows.size());
    // These values stand when neither loop finds a row: everything is reached and claimed, so
    // Level is the row count and ToIndex stays on the last row. The empty test above keeps n - 1 a
    // valid index.
    Panel p{.Level = n, .ToIndex = n - 1, .Process = 0};
    for (std::int32_t i = 0; i < n; ++i) {
        if (rows[static_cast<std::size_t>(i)]->Vitality > progress) {
            p.Level = i;
            break;
        }
    }
    for (std::int32_t i = 0; i < n; ++i) {
        if (rows[static_cast<std::size_t>(i)]->Vitality > progress ||
            HasOpenReward(rows[static_cast<std::size_t>(i)]->ID)) {
            p.ToIndex = i;
            break;
        }
    }
    p.Process = rows[static_cast<std::size_t>(p.ToIndex)]->Vitality;
    return p;
}

void ArtifactDungeonSystem::RecordArtifactDungeonPrepareCheats(std::int32_t Dungeonid,
                                                               const std::vector<std::int32_t>* Cheatsids) {
    if (!Cheatsids || !_artifactDungeonModel) return;
    // Unchanged picks cost no request. As the model is updated only after a successful reply,
    // picks whose request failed still differ from the stored ones and are sent again on the next
    // call.
    if (SamePicks(*Cheatsids, _artifactDungeonModel->GetCheatsPrepare(Dungeonid))) return;
    const std::int32_t key = ArtifactDungeonModel::FirstLevelId(Dungeonid);
    if (key == 0) return;
    std::weak_ptr<bool> alive = alive_;
    // The server gets the first level's id as key, while the model is updated by dungeon id. The
    // callback keeps its own copy of the list, because the caller's may have changed or gone by
    // the time the reply arrives.
    _artifactDungeonApi->RecordArtifactDungeonPrepareCheats(
        key, *Cheatsids, [this, alive, Dungeonid, sent = *Cheatsids](const ReplyPtr& reply) {
            if (!alive.lock() || Failed(reply) || !_artifactDungeonModel) return;
            _artifactDungeonModel->SetCheatsPrepare(Dungeonid, sent);
        });
}

void ArtifactDungeonSystem::RecordArtifactDungeonPrepareSkills(std::int32_t Dungeonid,
                                                               std::vector<std::int32_t>* Skillids) {
    if (!Skillids || !_artifactDungeonModel) return;
    const cfg::Tables* t = Tables();
    const auto* skills = t ? t->FFHeroSkills() : nullptr;
    // Filtering has to precede the comparison: if 9 is no hero skill, [5, 9] becomes [5] and
    // matches a stored [5], so nothing is sent. The caller sees its own list shrink, even when no
    // request follows.
    std::erase_if(*Skillids, [skills](std::int32_t id) { return !skills || !skills->GetOrDefault(id); });
    if (SamePicks(*Skillids, _artifactDungeonModel->GetSkillPrepare(Dungeonid))) return;
    const std::int32_t key = ArtifactDungeonModel::FirstLevelId(Dungeonid);
    if (key == 0) return;
    std::weak_ptr<bool> alive = alive_;
    _artifactDungeonApi->RecordArtifactDungeonPrepareSkill(
        key, *Skillids, [this, alive, Dungeonid, sent = *Skillids](const ReplyPtr& reply) {
            if (!alive.lock() || Failed(reply) || !_artifactDungeonModel) return;
            _artifactDungeonModel->SetSkillPrepare(Dungeonid, sent);
        });
}

}  // namespace App::Runtime::Dungeons
