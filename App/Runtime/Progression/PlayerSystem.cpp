/*
 * Keeps the player model current: login data fills it first, then server messages and a repeating
 * clock take over. OnInit wires the handlers and starts the timer, whose ClockStep decides about
 * once a second of game time whether to ask for energy or for a new day's data. The new-day reply
 * only releases its guard flag, as the data itself arrives through the subscribed message.
 * ClearData stops the timer and drops the handlers, so updates resume only after another OnInit.
 */
#include "App/Runtime/Progression/PlayerSystem.h"

#include <algorithm>
#include <cmath>

#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Progression/PrivilegeRow.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "Oru/App/Api/ServiceApis.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Progression {

using Oru::App::ReplyPtr;
using Oru::Core::Utils::TimeUtil;

namespace {
Vell::Task<void> LoadAdSettings(PlayerModel* model, std::shared_ptr<bool> alive) {
    auto [result, reply] = co_await Oru::App::Api::ADApi::Instance().GetADInfo(::Oru::ADChannel_Default);
    // The flag is tested first, because the session may have ended during the wait and the model
    // must then be left alone. A failed request keeps the current settings.
    if (!*alive || !result || result->errcode() != 0) co_return;
    model->InitWatchADInfo(::Oru::ADChannel_Default, reply && reply->iscostitem());
}
}  // namespace

PlayerSystem::~PlayerSystem() {
    // The timer's callback captures this object and must not fire after it is gone.
    _timer.Cancel();
}

void PlayerSystem::OnInit() {
    _playerModel = GetModel<PlayerModel>();
    _privilegeModel = GetUtility<Common::IPrivilegeQueries>();
    const auto& login = Oru::App::Api::UserApi::Instance();
    if (const auto info = login.GetFromLoginData<::Server::PlayerInfoDataResponse>()) {
        _playerModel->InitPlayerData(info.get());
        // The privilege query is optional; without it the gift state is skipped and the player
        // data is still loaded.
        if (_privilegeModel) _privilegeModel->UpdatePrivilegeGiftState(info->privilegegiftstate());
    }
    subscriptions_.Add(RegisterEvent<Common::SuccessWatchAdEvent>(
        [this](const Common::SuccessWatchAdEvent& evt) { RecordWatchAD(evt); }));
    subscriptions_.Add(_playerApi.SubscribeProtoMsg<::Server::SyncPlayerEnergyResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            const auto& sync = static_cast<const ::Server::SyncPlayerEnergyResponse&>(*msg);
            _syncTime = TimeUtil::UnixTimeToLocalDateTime(static_cast<double>(sync.synctime()));
            _isEnergyActive = sync.isactive();
        }));
    subscriptions_.Add(_playerApi.SubscribeProtoMsg<::Server::UpdatePlayerInfoDataResponse>(
        [this](const Oru::App::ProtoMsgPtr& msg) {
            _playerModel->UpdatePlayerData(
                static_cast<const ::Server::UpdatePlayerInfoDataResponse*>(msg.get()));
        }));
    // Keeps a repeated OnInit from leaving two timers running, which would advance the clocks
    // twice.
    _timer.Cancel();
    _timer = Vell::Timer::Start(
        1.0f, {},
        Vell::TimerSettings().Loop().On(Vell::TimeKind::Realtime).OnUpdate([this](float) { ClockStep(); }));
    // Starting at the threshold lets the first full step ask for a new day without waiting out the
    // interval.
    _refreshNewDayTimeOffset = static_cast<float>(_timeOffset);
    auto alive = std::make_shared<bool>(true);
    // Lowers the flag when the subscriptions are cleared, which ties the pending ad request to the
    // same lifetime as the handlers.
    subscriptions_.Add(
        std::make_shared<Oru::Core::EventSystems::CustomUnregister>([alive] { *alive = false; }));
    LoadAdSettings(_playerModel, alive).Forget();
}

void PlayerSystem::RecordWatchAD(const Common::SuccessWatchAdEvent&) {
    _playerApi.RecordPlayerWatchADCount([this](const ReplyPtr& reply) {
        // The count comes from the server's reply and is not raised locally, so a failed request
        // leaves it unchanged.
        if (Common::Succeeded(reply) && reply->has_recordwatchadresponse())
            _playerModel->SetWatchADCount(reply->recordwatchadresponse().watchadcount());
    });
}

void PlayerSystem::ClearData() {
    _timer.Cancel();
    _timer = Vell::Timer();
    subscriptions_.Clear();
}

void PlayerSystem::ClockStep() {
    // Game time: the clocks stand still while the game is paused.
    _timeStep += Vell::Time::deltaTime;
    _refreshNewDayTimeOffset += Vell::Time::deltaTime;
    if (_timeStep < 1.0f) return;
    // Keeps the fraction so the steps do not drift: 1.3 leaves 0.3. A jump to 3.4 leaves 0.4 and
    // still gives one check, not three.
    _timeStep = std::fmod(_timeStep, 1.0f);
    // _isEnergyResp is false while a request is out, so the steps in between do not send another.
    if (_isEnergyResp && _isEnergyActive && TimeUtil::LocalNow() >= _syncTime) SyncPlayerEnergy();
    if (_refreshNewDayTimeOffset >= static_cast<float>(_timeOffset) &&
        !TimeUtil::IsSameDay(_playerModel->DayFirstLoginTime, TimeUtil::LocalNow()) && !_isUpdatePlayerData) {
        UpdatePlayerData();
        // Restarting the count spaces the requests by _timeOffset even while DayFirstLoginTime
        // still shows the old day.
        _refreshNewDayTimeOffset = 0;
    }
}

void PlayerSystem::SyncPlayerEnergy() {
    _isEnergyResp = false;
    _playerApi.SyncPlayerEnergy([this](const ReplyPtr& reply) {
        // The due time has already passed, so without this delay the next step would ask again at
        // once. After a success the next due time comes from the sync message instead.
        if (!Common::Succeeded(reply))
            _syncTime = TimeUtil::LocalNow() + Vell::Lang::TimeSpan::FromSeconds(kRetrySeconds);
        _isEnergyResp = true;
    });
}

void PlayerSystem::UpdatePlayerData() {
    _isUpdatePlayerData = true;
    // A failure is asked again at the next new-day check, 60 s of clock time on.
    _playerApi.UpdatePlayerData([this](const ReplyPtr&) { _isUpdatePlayerData = false; });
}

// The cap applies only with a privilege row: at a limit of 8 hours, a span of 10 gives 8 and a
// span of 5 stays 5. Without a row the span is returned uncapped.
Vell::Lang::TimeSpan PlayerSystem::GetHangUpSpan() const {
    const Vell::Lang::TimeSpan span = _playerModel->HangUpSpan();
    const cfg::Shop::PrivilegeCfg* privilege = CurPrivilegeCfg();
    const double limit = privilege ? static_cast<double>(privilege->HangUpTimeLimit) : 0.0;
    if (privilege && span.TotalHours() > limit) return Vell::Lang::TimeSpan::FromHours(limit);
    return span;
}

// The batch is taken whole or not at all: with 1 and 2 already seen, a call with 2 and 3 records
// and sends nothing.
void PlayerSystem::SkillNewRecord(const std::vector<std::int32_t>& newSkillid) {
    if (newSkillid.empty()) return;
    for (const std::int32_t id : newSkillid)
        if (!IsNewSkill(id)) return;
    // Recorded before the request and whatever its reply, so the ids count as seen in this session
    // at once.
    _playerModel->RecordNewSkill(newSkillid);
    _playerApi.SkillNewRecord(newSkillid, [](const ReplyPtr&) {});
}

bool PlayerSystem::IsNewSkill(std::int32_t skillid) const {
    const auto& seen = _playerModel->SkillNews;
    return std::find(seen.begin(), seen.end(), skillid) == seen.end();
}

// The callback may be empty; otherwise it receives false for a failed reply.
void PlayerSystem::WatchADCostItem(std::function<void(bool)> CallBack) {
    _playerApi.WatchADCostItem([CallBack = std::move(CallBack)](const ReplyPtr& reply) {
        if (CallBack) CallBack(Common::Succeeded(reply));
    });
}

// User id and creation time keep accounts on one device apart: user 42 created at 1700 gives
// "ChapterSkill+42+1700+3" for chapter 3. Changing the format would orphan the marks already
// stored.
std::string PlayerSystem::UnlockSkillKey(std::int32_t Chapterid) {
    const auto info = Oru::App::Systems::LoginSystem::UserInfo();
    return "ChapterSkill+" + std::to_string(info ? info->userId : 0) + "+" +
           std::to_string(info ? info->createAt : 0) + "+" + std::to_string(Chapterid);
}

// A mark that was never written reads as 0 and so as not shown.
bool PlayerSystem::GetIsShowUnlockSkill(std::int32_t Chapterid) const {
    return Oru::Core::Storage::PlayerPrefs::GetInt(UnlockSkillKey(Chapterid), 0) == 1;
}

void PlayerSystem::SetIsShowUnlockSkill(std::int32_t Chapterid) const {
    Oru::Core::Storage::PlayerPrefs::SetInt(UnlockSkillKey(Chapterid), 1);
}

}  // namespace App::Runtime::Progression
