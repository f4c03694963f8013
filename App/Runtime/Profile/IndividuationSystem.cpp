/*
 * Sends the player's profile changes to the server, copies the confirmed results into the
 * progression model and then raises events for the screens. OnInit finds the model, takes the
 * power baseline, subscribes to the server's pushes and starts the looping check timer; Release
 * drops the subscriptions and the timer. Each tick of OnTimeChange may ask for a day rollover and
 * report expired nicknames and frames, with CountCheck tallying the outcomes. Reply callbacks hold
 * a weak pointer to alive_ and test it before they touch the system.
 */
#include "App/Runtime/Profile/IndividuationSystem.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ArenaQueries.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "App/Runtime/Profile/IndividuationEvents.h"
#include "App/Runtime/Progression/IndividuationModel.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Text/Utf16.h"

namespace App::Runtime::Profile {
namespace {

using Oru::App::ReplyPtr;
using Oru::Core::Utils::TimeUtil;
using Progression::IndividuationModel;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

// Null when there are no tables, so callers check it before reading a limit, a cost or the default
// frame.
const cfg::Vertical* Vertical() {
    const cfg::Tables* t = Tables();
    return t ? t->Vertical() : nullptr;
}

IndividuationSystemHooks RealHooks() {
    IndividuationSystemHooks h;
    h.ShowCombatCapacityChange = [](std::int64_t before, std::int64_t now) {
        auto p = std::make_shared<Common::CombatCapacityChangeViewParam>();
        p->BeforeCombatCapacity = before;
        p->CurrCombatCapacity = now;
        // Forget drops the result of OpenView, so the caller goes on without waiting for the
        // popup.
        Oru::Core::UI::UIManager::Instance()->OpenView(typeid(Common::CombatCapacityChangeView), p).Forget();
    };
    h.IsEnough = [](std::int32_t id, std::int64_t num) {
        return Common::ItemManager::Instance()->IsEnough(id, num);
    };
    h.Toast = [](const std::string& text) { Common::StaticHelper::ShowToast(text); };
    return h;
}

// True means the caller must stop. Callers dereference the reply once this returns false, so
// Succeeded has to reject a null one.
bool Failed(const ReplyPtr& reply, const char* what) {
    if (Common::Succeeded(reply)) return false;
    Vell::Log::Error(reply ? fmt::format("profile: {} refused: {}", what, reply->result().errmsg())
                           : fmt::format("profile: {} got no reply", what));
    return true;
}

// 9999-12-30T00:00:00Z, as the model bounds its times.
constexpr std::int64_t kLatestTime = 253'402'041'600;

}  // namespace

IndividuationSystem::IndividuationSystem() : Hooks(RealHooks()), _api(std::make_unique<IndividuationApi>()) {}

IndividuationSystem::~IndividuationSystem() {
    *alive_ = false;
    // The timer's callback holds a plain this with no alive_ test, so it is cancelled before the
    // members are destroyed.
    _timer.Cancel();
}

void IndividuationSystem::OnInit() {
    // Releasing first keeps a second OnInit from leaving two timers running or handling each push
    // twice.
    Release();
    _model = GetModel<IndividuationModel>();
    // Taken before the power event is subscribed; otherwise the first change would be measured
    // from 0 and shown as a jump to the full power.
    BeforeChangeValue = CalcPlayerPower();
    std::weak_ptr<bool> alive = alive_;
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::AddHeadPortraitResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            // The lock comes before any use of this, which the lambda captures without owning.
            if (alive.lock()) OnAddHeadPortrait(msg.get());
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::NewAddHeadFrameResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (alive.lock()) OnAddHeadFrame(msg.get());
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::AddNickNameResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (alive.lock()) OnAddNickName(msg.get());
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::SameNameResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            if (alive.lock()) OnSameName(msg.get());
        }));
    _timer = Vell::Timer::Start(
        kCheckSeconds, [this] { OnTimeChange(); }, Vell::TimerSettings().Loop());
    subscriptions_.Add(RegisterEvent<CombatCapacityChangeEvent>(
        [this](const CombatCapacityChangeEvent&) { ShowCombatCapacityChange(); }));
}

void IndividuationSystem::Release() {
    _timer.Cancel();
    _timer = Vell::Timer();
    subscriptions_.Clear();
}

// Stops the pushes, the power popup and the periodic checks until OnInit runs again. The model
// pointer stays set.
void IndividuationSystem::ClearData() {
    Release();
}

// Falls back to 0 when no power query is registered.
std::int64_t IndividuationSystem::CalcPlayerPower() {
    auto* power = GetUtility<Common::IPlayerPowerQueries>();
    return power ? power->CalcPlayerPower() : 0;
}

std::int32_t IndividuationSystem::GetChineseCharacterCount(std::string_view str) {
    std::int32_t n = 0;
    // The text is walked by UTF-16 unit. Surrogates lie above the range, so emoji and rarer
    // ideographs outside the basic plane are not counted.
    for (const char16_t u : Vell::Text::ToUtf16(str))
        if (u > 19967 && u < 40870) ++n;
    return n;
}

std::int32_t IndividuationSystem::CountedNameLength(std::string_view name) {
    // "ab" followed by two common ideographs is 2 + 6 = 8 bytes, less 2, so 6. Other characters
    // count their full UTF-8 size: a kana 3, an emoji 4.
    return static_cast<std::int32_t>(name.size()) - GetChineseCharacterCount(name);
}

bool IndividuationSystem::BattleValueIsChange() {
    return CalcPlayerPower() != BeforeChangeValue;
}

bool IndividuationSystem::HaveNickNamePastDue(std::vector<std::int32_t>& ids) const {
    if (!_model) return false;
    const double now = DeviceNow();
    const std::size_t before = ids.size();
    // Strictly later than the end: an entry ending at 1000 is still valid at 1000 and expired at
    // 1001. Permanent entries are skipped whatever their end time.
    for (const auto& [id, info] : _model->AlreadyHaveNickName)
        if (!info.isforever() && now > static_cast<double>(info.endtime())) ids.push_back(id);
    // Compared with the size on entry, so ids the caller already had in the vector don't count as
    // a find.
    return ids.size() > before;
}

bool IndividuationSystem::HaveHeadFramePastDue(std::vector<std::int32_t>& ids) const {
    const cfg::Vertical* v = Vertical();
    if (!_model || !v) return false;
    const double now = DeviceNow();
    const std::size_t before = ids.size();
    // The default frame never expires, whatever times its entry carries.
    for (const auto& [id, info] : _model->AlreadyHaveHeadFrame)
        if (id != v->PlayerDefaultHeadFrame() && !info.isforever() && now > static_cast<double>(info.endtime()))
            ids.push_back(id);
    return ids.size() > before;
}

// Pushed portraits are added to those owned, while the frame and nickname handlers below hand over
// their list as the owned set. A null message fails the cast and is ignored.
void IndividuationSystem::OnAddHeadPortrait(const google::protobuf::Message* o) {
    const auto* push = dynamic_cast<const ::Server::AddHeadPortraitResponse*>(o);
    if (push && _model) _model->AddHeadPortraits(push->headportraits(), "portraits gained");
}

void IndividuationSystem::OnAddHeadFrame(const google::protobuf::Message* o) {
    const auto* push = dynamic_cast<const ::Server::NewAddHeadFrameResponse*>(o);
    if (push && _model) _model->SetHeadFrames(push->headframes(), "owned frames");
}

void IndividuationSystem::OnAddNickName(const google::protobuf::Message* o) {
    const auto* push = dynamic_cast<const ::Server::AddNickNameResponse*>(o);
    if (push && _model) _model->SetNickNames(push->nicknames(), "owned nicknames");
}

// Changes nothing in the model; the event lets the rename screen tell the player.
void IndividuationSystem::OnSameName(const google::protobuf::Message* o) {
    if (dynamic_cast<const ::Server::SameNameResponse*>(o)) SendEvent(SameNameEvent{});
}

// Expiries and the day change go by the device's clock, not the server's.
double IndividuationSystem::DeviceNow() {
    return TimeUtil::DateTimeToUnixTime(Progression::IndividuationModel::GetNowTime());
}

// The three checks share this count, so one tick can raise it by up to three, and one success of
// any kind sets it back to 0.
void IndividuationSystem::CountCheck(bool ok) {
    _exceptionCount = ok ? 0 : _exceptionCount + 1;
}

void IndividuationSystem::OnTimeChange() {
    // Ten failures in a row still allow another check; at eleven the tick returns here and sends
    // nothing more.
    if (!_model || !_api || _exceptionCount > kMaxExceptionCount) return;
    std::weak_ptr<bool> alive = alive_;
    const double now = DeviceNow();
    const double last = static_cast<double>(_model->LastLoginTime);
    // With a last login at 23:50 on Monday, a check at 00:01 on Tuesday asks for the rollover. A
    // clock set back to Sunday is also another day, but fails now > last. The condition holds
    // until a reply moves LastLoginTime.
    if (!TimeUtil::IsLocalSameDay(now, last) && now > last) {
        _api->EnterNewDay([this, alive](const ReplyPtr& reply) {
            if (!alive.lock()) return;
            if (Failed(reply, "a day rollover")) return CountCheck(false);
            // Counted before the payload is looked at: a successful reply that lacks its answer is
            // logged but is no failure.
            CountCheck(true);
            if (!reply->has_individuationenternewdayresponse()) {
                Vell::Log::Warning("profile: a day rollover reply without its answer");
                return;
            }
            const auto& r = reply->individuationenternewdayresponse();
            // Pinned to the dates the calendar can hold, as at login.
            _model->LastLoginTime = std::clamp<std::int64_t>(r.lastlogintime(), 0, kLatestTime);
            _model->TodayCanRenameNum = r.todaycanrenamenum();
            SendEvent(IndividuationEnterNewDayEvent{});
        });
    }
    // One buffer serves both expiry checks, so it is emptied before each. The api copies the ids
    // into its request, which leaves the buffer free again as soon as the call returns.
    _pastDue.clear();
    if (HaveNickNamePastDue(_pastDue)) {
        _api->NickNamePastDue(_pastDue, [this, alive](const ReplyPtr& reply) {
            if (!alive.lock()) return;
            if (Failed(reply, "a nickname expiry")) return CountCheck(false);
            CountCheck(true);
            if (!reply->has_nicknamepastdueresponse()) {
                Vell::Log::Warning("profile: a nickname expiry reply without the nicknames");
                return;
            }
            const auto& r = reply->nicknamepastdueresponse();
            // The owned list and the worn nickname are both updated before the event, so listeners
            // never see a new list with the old nickname. The worn id comes from the server
            // because the expired one may have been in use.
            _model->SetNickNames(r.alreadyhavenickname(), "nicknames after expiry");
            _model->CurrNickName = r.currnickname();
            SendEvent(NickNameRefreshEvent{});
        });
    }
    _pastDue.clear();
    if (HaveHeadFramePastDue(_pastDue)) {
        _api->HeadFramePastDue(_pastDue, [this, alive](const ReplyPtr& reply) {
            if (!alive.lock()) return;
            if (Failed(reply, "a frame expiry")) return CountCheck(false);
            CountCheck(true);
            if (!reply->has_headframepastdueresponse()) {
                Vell::Log::Warning("profile: a frame expiry reply without the frames");
                return;
            }
            const auto& r = reply->headframepastdueresponse();
            _model->SetHeadFrames(r.alreadyhaveheadframe(), "frames after expiry");
            _model->CurrHeadFrame = r.currheadframe();
            SendEvent(HeadFrameRefreshEvent{});
        });
    }
}

// An unchanged name or missing tables end the call before anything is sent. The model keeps the
// old name until the server confirms the new one.
void IndividuationSystem::Rename(const std::string& newName) {
    const cfg::Vertical* v = Vertical();
    if (!_model || !_api || !v || newName == _model->Name) return;
    // The limit itself is allowed: with a limit of 12, six common ideographs (18 bytes, counted as
    // 12) pass and a seventh does not.
    if (CountedNameLength(newName) > v->PlayerNameLength()) return;
    // The first rename skips both tests. Later ones need a rename left today and enough of the
    // cost item, and an empty IsEnough hook counts as not enough. Nothing is deducted here.
    if (_model->IsChangedName &&
        (_model->TodayCanRenameNum < 1 ||
         !(Hooks.IsEnough && Hooks.IsEnough(v->PlayerNameChangeCost().Id, v->PlayerNameChangeCost().Num))))
        return;
    std::weak_ptr<bool> alive = alive_;
    _api->Rename(newName, [this, alive](const ReplyPtr& reply) {
        if (!alive.lock()) return;
        if (Failed(reply, "a rename") || !_model) return;
        if (!reply->has_renameresponse()) {
            Vell::Log::Warning("profile: a rename reply without the name");
            return;
        }
        const auto& r = reply->renameresponse();
        // The name is taken from the reply, not from the request, so the model holds what the
        // server stored.
        _model->SetName(r.name());
        _model->TodayCanRenameNum = r.todaycanrenamenum();
        _model->IsChangedName = r.ischangedname();
        SendEvent(SuccessRenameEvent{});
    });
}

// A portrait that is worn already or not owned sends no request.
void IndividuationSystem::ReplaceHeadPortrait(std::int32_t id) {
    if (!_model || !_api || id == _model->CurrHeadPortrait || !_model->IsHaveHeadPortrait(id)) return;
    std::weak_ptr<bool> alive = alive_;
    _api->ReplaceHeadPortrait(id, [this, alive](const ReplyPtr& reply) {
        if (!alive.lock() || Failed(reply, "a portrait change") || !_model) return;
        if (!reply->has_replaceheadportraitresponse()) {
            Vell::Log::Warning("profile: a portrait change reply without its answer");
            return;
        }
        // The worn id changes only now, so a refused or lost request leaves the old portrait in
        // place.
        _model->CurrHeadPortrait = reply->replaceheadportraitresponse().id();
        SendEvent(SuccessReplaceHeadPortraitEvent{});
    });
}

// Follows the same steps as the portrait change, with ownership read from the frames.
void IndividuationSystem::ReplaceHeadFrame(std::int32_t id) {
    if (!_model || !_api || id == _model->CurrHeadFrame || !_model->IsHaveHeadFrame(id)) return;
    std::weak_ptr<bool> alive = alive_;
    _api->ReplaceHeadFrame(id, [this, alive](const ReplyPtr& reply) {
        if (!alive.lock() || Failed(reply, "a frame change") || !_model) return;
        if (!reply->has_replaceheadframeresponse()) {
            Vell::Log::Warning("profile: a frame change reply without its answer");
            return;
        }
        _model->CurrHeadFrame = reply->replaceheadframeresponse().id();
        SendEvent(SuccessReplaceHeadFrameEvent{});
    });
}

// As for portraits and frames, the worn nickname changes only with the reply.
void IndividuationSystem::ReplaceNickName(std::int32_t id) {
    if (!_model || !_api || id == _model->CurrNickName || !_model->IsHaveNickName(id)) return;
    std::weak_ptr<bool> alive = alive_;
    _api->ReplaceNickName(id, [this, alive](const ReplyPtr& reply) {
        if (!alive.lock() || Failed(reply, "a nickname change") || !_model) return;
        if (!reply->has_replacenicknameresponse()) {
            Vell::Log::Warning("profile: a nickname change reply without its answer");
            return;
        }
        _model->CurrNickName = reply->replacenicknameresponse().id();
        SendEvent(SuccessReplaceNickNameEvent{});
    });
}

// Falls are shown as well as rises: from 5000, a change to 5200 shows 5000 and 5200, and a later
// drop to 5100 shows 5200 and 5100. An event that leaves the power as it was shows nothing.
void IndividuationSystem::ShowCombatCapacityChange() {
    const std::int64_t now = CalcPlayerPower();
    if (now == BeforeChangeValue) return;
    const std::int64_t before = BeforeChangeValue;
    // The baseline moves before the hook runs, so a further event raised while the popup opens
    // does not report the same change twice.
    BeforeChangeValue = now;
    if (Hooks.ShowCombatCapacityChange) Hooks.ShowCombatCapacityChange(before, now);
}

}  // namespace App::Runtime::Profile
