/*
 * Rebuilds the model's gift map from each server reply, queues the flagged records and pops them
 * up one at a time from an update listener. OnInit subscribes to the reply, handles the one held
 * in the login data, registers RunPush and sends the daily check. A record then passes from the
 * reply handler through the map and the queue to RunPush and StartPopup, and _isPopupIng blocks
 * the next one until EndPopup is called. The trigger checks just ask the server; what they yield
 * comes back through the same reply handler.
 */
#include "App/Runtime/Commerce/PushGiftSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/GiftRules.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/TutorialQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/Manager/UpdateManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Commerce {
namespace {

using Oru::Core::UI::UIManager;
using Oru::Core::UI::UIViewRegistry;

// Null when the config tables are not there; the callers here handle that.
const cfg::PushGift* GiftTable() {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t ? t->PushGift() : nullptr;
}

double Now() {
    return Oru::Core::Utils::TimeUtil::CurrentUnixTime();
}

// Adding and removing the listener both build their action here, so that the two name the same
// object and method.
Oru::Core::Action<> RunPushAction(PushGiftSystem* self) {
    return Oru::Core::Action<>::Bind<&PushGiftSystem::RunPush>(self);
}

}  // namespace

PushGiftSystemHooks PushGiftSystem::RealHooks(PushGiftSystem& self) {
    PushGiftSystemHooks h;
    h.IsCanPay = [] { return Common::StaticHelper::IsCanPay(); };
    h.IsAuditPassed = [] { return Common::StaticHelper::IsAuditPassed(); };
    // Set by the chapter system as soon as it decides on a function-unlock
    // popup, before that screen has opened.
    h.IsShowFunctionLockView = [&self] {
        const auto* chapters = self.GetUtility<Common::IMainViewLockQueries>();
        return chapters && chapters->IsShowingFunctionLockView();
    };
    h.IsGuideShowing = [&self] {
        const auto* tutorial = self.GetUtility<Common::ITutorialQueries>();
        if (tutorial && tutorial->IsGuideShowing()) return true;
        // The tutorial's overlay is another feature's screen, known here by name.
        static const UIViewRegistry::Entry* overlay = UIViewRegistry::FindByName("GuideTempView");
        const Vell::Ref<UIManager> ui = UIManager::Instance();
        return overlay != nullptr && ui.IsAlive() && ui->GetSingletonView(overlay->type) != nullptr;
    };
    // The three answers matter to RunPush: nullopt makes it give up its wait, false makes it go on
    // waiting, true lets the popup open.
    h.CommonViewInitialized = []() -> std::optional<bool> {
        const Vell::Ref<UIManager> ui = UIManager::Instance();
        if (!ui.IsAlive()) return std::nullopt;
        const auto frame = ui->GetSingletonView<Common::CommonView>();
        if (!frame) return std::nullopt;
        return frame->IsInitialized;
    };
    h.OpenPopup = [](std::shared_ptr<PushGiftPopupViewParam> param) {
        if (!UIManager::OpenByName("PushGiftPopupView", std::move(param)))
            Vell::Log::Info("push gift: no PushGiftPopupView to open");
    };
    return h;
}

// Members declared after Hooks are not built yet at this point; RealHooks captures the reference
// and reads nothing through it.
PushGiftSystem::PushGiftSystem() : Hooks(RealHooks(*this)) {}

// The update listener holds a plain pointer to this system, so it must be gone before the object
// is.
PushGiftSystem::~PushGiftSystem() {
    Unhook();
}

PushGiftModel* PushGiftSystem::Model() const {
    return _pushGiftModel;
}

void PushGiftSystem::OnInit() {
    _pushGiftModel = GetModel<PushGiftModel>();
    // An api given through SetApi before this point is kept.
    if (!_api) _api = std::make_unique<PushGiftApi>();
    const std::weak_ptr<bool> alive = alive_;
    // Clearing first keeps a second OnInit from handling each reply twice; _updateRegistered does
    // the same for the update listener.
    subscriptions_.Clear();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::GetAlreadyPushGiftDataResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            // The weak pointer expires with the system, so a reply delivered after that does not
            // reach the handler.
            if (msg && alive.lock()) OnGetAlreadyPushGiftDataResponse(msg.get());
        }));
    const auto login =
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetAlreadyPushGiftDataResponse>();
    if (login) OnGetAlreadyPushGiftDataResponse(login.get());
    if (!_updateRegistered) {
        Oru::Core::Manager::MonoUpdateProviderExtension::AddUpdateListener(this, RunPushAction(this));
        _updateRegistered = true;
    }
    FillPropTypeCfgList();
    subscriptions_.Add(RegisterEvent<Common::RefreshPassHighestChapterEvent>(
        [this](const Common::RefreshPassHighestChapterEvent&) { PushGiftCheckLogin(); }));
    // Comes after the login data has been handled, so that gifts already active are known to the
    // check.
    PushGiftCheckLogin();
}

// May run twice, from ClearData and then from the destructor; the flag makes the second removal do
// nothing.
void PushGiftSystem::Unhook() {
    subscriptions_.Clear();
    if (_updateRegistered) {
        Oru::Core::Manager::MonoUpdateProviderExtension::RemoveUpdateListener(this, RunPushAction(this));
        _updateRegistered = false;
    }
}

// The account changed: nothing of the old account's gifts may pop up for the new one.
void PushGiftSystem::ClearData() {
    // Unhooking comes first so that no reply or update can refill the state cleared below. Waiting
    // callbacks are dropped without being run. _propTypeCfgList stays, since it holds config rows
    // and no account data.
    Unhook();
    if (_pushGiftModel) _pushGiftModel->InitData();
    _queue.clear();
    _needStopPopupNum = 0;
    _isPopupIng = false;
    _waitingForFrame = false;
    _callback.clear();
    _isHasNewGift = false;
}

// Keeps the rows triggered by an item, which lets PushGiftCheckProp use a static_cast on PushType
// without testing the type again. The pointers are borrowed from the config table.
void PushGiftSystem::FillPropTypeCfgList() {
    _propTypeCfgList.clear();
    const cfg::PushGift* table = GiftTable();
    if (table == nullptr) return;
    for (const cfg::PushGiftCfg* row : table->DataList())
        if (dynamic_cast<const cfg::PushGiftProp*>(row->PushType.get())) _propTypeCfgList.push_back(row);
}

// ---- The rebuild from a reply ----

void PushGiftSystem::OnGetAlreadyPushGiftDataResponse(const google::protobuf::Message* msg) {
    const auto* data = dynamic_cast<const ::Server::GetAlreadyPushGiftDataResponse*>(msg);
    PushGiftModel* model = Model();
    if (data == nullptr || model == nullptr) return;
    const cfg::PushGift* table = GiftTable();
    // Must run before the dereference below, because it creates the map if there is none yet. The
    // reply replaces the whole list, so a gift it leaves out is gone from the model.
    model->InitData();
    auto& dict = *model->PushGiftDict;
    for (const ::Server::PushGiftData& entry : data->pushgiftdatalist()) {
        const cfg::PushGiftCfg* row = table ? table->GetOrDefault(entry.giftid()) : nullptr;
        // A gift this build does not know ends the list: neither it nor any later entry is kept.
        if (row == nullptr) {
            Vell::Log::Warning("push gift: reply names unknown gift " + std::to_string(entry.giftid()) +
                               "; it and the entries after it are not kept");
            break;
        }
        const double activated = entry.activateunixtime();
        if (!std::isfinite(activated)) {
            Vell::Log::Warning("push gift: gift " + std::to_string(entry.giftid()) +
                               " has no valid activation time");
            // A NaN or infinite time would spoil the end-time comparisons and the sort, so this
            // one entry is skipped and the loop goes on.
            continue;
        }
        // The map was just emptied, so a held record means the same gift came earlier in this
        // reply. If gift 7 is listed twice, flagged first and unflagged second, one record
        // remains: still flagged, with its other values from the second entry.
        PushGiftRecord* held = dict.Find(entry.giftid());
        PushGiftRecord record = held ? *held : std::make_shared<PushGiftDataInfo>();
        record->GiftId = entry.giftid();
        record->IsNeedPopup = (held && record->IsNeedPopup) || entry.isneedpopup();
        record->ActivateUnixTime = activated;
        // Duration is added in seconds: activated at 1000 with a Duration of 3600 gives an end of
        // 4600.
        record->EndTime = activated + row->Duration;
        record->Count = entry.count();
        record->IsBuy = entry.isbuy();
        record->RewardId = entry.rewardid();
        if (!held) dict.Add(entry.giftid(), std::move(record));
    }
    // Queueing comes before the event, so that a listener asking HasPopupGifts already sees the
    // new popups.
    CheckGiftPopup();
    if (auto* game = GetArchitecture()) game->SendEvent(Common::RefreshPushGiftEvent{});
}

// Every reply that flags a gift queues it again, as the server asks.
void PushGiftSystem::CheckGiftPopup() {
    const PushGiftModel* model = Model();
    if (!model || !model->PushGiftDict) return;
    for (const auto& [id, record] : *model->PushGiftDict)
        if (record->IsNeedPopup) _queue.push_back(record);
}

// ---- Checks ----

bool PushGiftSystem::IsOnOffer(std::int32_t giftId, double now) const {
    // The end itself is excluded: a gift ending at 1000 is no longer on offer at 1000.
    const PushGiftModel* model = Model();
    if (!model || !model->PushGiftDict) return false;
    const PushGiftRecord* r = model->PushGiftDict->Find(giftId);
    return r && !(*r)->IsBuy && (*r)->EndTime > now;
}

Vell::Task<void> PushGiftSystem::PushGiftCheckProp(std::vector<std::int32_t> itemIds) {
    const double now = Now();
    // Drops ids that no item row names and ids whose gift is already on offer, leaving those worth
    // asking about. The loop has no early exit, so the last matching row decides: with rows 11 and
    // 12 both for item 5, the state of gift 12 counts.
    std::erase_if(itemIds, [&](std::int32_t id) {
        const cfg::PushGiftCfg* decides = nullptr;
        for (const cfg::PushGiftCfg* row : _propTypeCfgList)
            if (static_cast<const cfg::PushGiftProp*>(row->PushType.get())->ItemId == id) decides = row;
        return decides == nullptr || IsOnOffer(decides->Id, now);
    });
    // Callers read HasPopupGifts once this completes; the server's answer usually comes later.
    if (!itemIds.empty() && _api) _api->PushGiftCheckProp(itemIds);
    co_await Vell::Delay(kCheckWaitSeconds);
}

void PushGiftSystem::PushGiftCheckLogin() {
    const cfg::PushGift* table = GiftTable();
    if (table == nullptr || !_api) return;
    const double now = Now();
    const PushGiftModel* model = Model();
    const auto active = [&](std::int32_t id) {
        const PushGiftRecord* r = model && model->PushGiftDict ? model->PushGiftDict->Find(id) : nullptr;
        // A gift ending exactly now still counts as active here, unlike in IsOnOffer.
        return r && !(*r)->IsBuy && !((*r)->EndTime < now);
    };
    if (cfg::Rules::PushGiftDailyToCheck(*table, active)) _api->PushGiftCheckLogin();
}

// ---- Queries ----

bool PushGiftSystem::HasPopupGifts() const {
    // An unset hook counts as a refusal, as it does in RunPush. The two must agree, or a callback
    // could be kept for a popup that RunPush will not open.
    const bool allowed = Hooks.IsCanPay && Hooks.IsCanPay() && Hooks.IsAuditPassed && Hooks.IsAuditPassed();
    return allowed && (!_queue.empty() || _isPopupIng);
}

std::vector<PushGiftDataInfo> PushGiftSystem::GetGiftDataList() const {
    std::vector<PushGiftDataInfo> out;
    const PushGiftModel* model = Model();
    if (!model || !model->PushGiftDict) return out;
    const double now = Now();
    for (const auto& [id, r] : *model->PushGiftDict)
        if (r->EndTime > now && !r->IsBuy) out.push_back(*r);
    // Soonest end first; the stable sort leaves gifts with equal ends in the server's order.
    std::stable_sort(out.begin(), out.end(), [](const PushGiftDataInfo& a, const PushGiftDataInfo& b) {
        return a.EndTime < b.EndTime;
    });
    return out;
}

// The pointer belongs to a record in the map, and the next reply or ClearData may free it, so use
// it at once and do not store it.
const PushGiftDataInfo* PushGiftSystem::GetMinTimeNoEndPackGift() const {
    const PushGiftModel* model = Model();
    if (!model || !model->PushGiftDict) return nullptr;
    const double now = Now();
    const PushGiftDataInfo* best = nullptr;
    for (const auto& [id, r] : *model->PushGiftDict)
        if (!r->IsBuy && !(r->EndTime < now) && (!best || r->EndTime < best->EndTime)) best = r.get();
    return best;
}

std::optional<Common::PushGiftPack> PushGiftSystem::GetMinTimeNoEndPackGift(double now) const {
    const PushGiftModel* model = Model();
    if (!model || !model->PushGiftDict) return std::nullopt;
    const PushGiftDataInfo* best = nullptr;
    // Measured against the caller's time and without the end itself: at 1000 a gift ending at 1000
    // is passed over, while the overload above still returns it.
    for (const auto& [id, r] : *model->PushGiftDict)
        if (!r->IsBuy && r->EndTime > now && (!best || r->EndTime < best->EndTime)) best = r.get();
    if (!best) return std::nullopt;
    return Common::PushGiftPack{best->GiftId, best->EndTime};
}

// ---- The popup queue ----

void PushGiftSystem::AddPopupCallBack(std::function<void()> callback) {
    if (!callback) return;
    // With nothing to pop up the step would otherwise wait for a popup that never comes.
    if (!HasPopupGifts()) return callback();
    _callback.push_back(std::move(callback));
}

// Holds are counted, so popups resume after as many ReducePopupNum calls: two holds and one
// release still block.
void PushGiftSystem::AddStopPopupNum() {
    ++_needStopPopupNum;
}

void PushGiftSystem::ReducePopupNum() {
    // Stopping at zero keeps a surplus release from cancelling a later hold.
    if (_needStopPopupNum > 0) --_needStopPopupNum;
}

// The event goes out on each call, even if the value did not change.
void PushGiftSystem::SetStatus(bool value) {
    _isHasNewGift = value;
    if (auto* game = GetArchitecture()) game->SendEvent(Common::PushGiftRedEvent{});
}

// Works in two phases. Without a wait in progress it checks the conditions for a popup and that
// the common frame is open; then _waitingForFrame is set, and later updates go straight to the
// first block until the frame has initialised.
void PushGiftSystem::RunPush() {
    if (_waitingForFrame) {
        const std::optional<bool> ready = Hooks.CommonViewInitialized ? Hooks.CommonViewInitialized() : true;
        if (!ready) {
            _waitingForFrame = false;  // the frame went away; the next frames ask again
            return;
        }
        if (!*ready) return;
        _waitingForFrame = false;
        // The queue and the popup state are tested again, as updates may have passed during the
        // wait.
        if (_queue.empty() || _isPopupIng) return;
        // Set before the popup opens, so that an EndPopup called while it opens is not
        // overwritten.
        _isPopupIng = true;
        PushGiftRecord record = std::move(_queue.front());
        _queue.pop_front();
        StartPopup(record);
        return;
    }
    if (!(Hooks.IsCanPay && Hooks.IsCanPay() && Hooks.IsAuditPassed && Hooks.IsAuditPassed())) return;
    if (_isPopupIng || _needStopPopupNum >= 1 || _queue.empty()) return;
    if (Hooks.IsShowFunctionLockView && Hooks.IsShowFunctionLockView()) return;
    if (Hooks.IsGuideShowing && Hooks.IsGuideShowing()) return;
    // This tests whether the optional holds a value, not the value: a frame that is open but still
    // initialising passes and is waited for.
    if (!Hooks.CommonViewInitialized || !Hooks.CommonViewInitialized()) return;
    _waitingForFrame = true;
    // Calling itself lets a ready frame show the popup in this same update. The flag set above
    // sends the call into the first block, so it goes one level deep.
    RunPush();
}

void PushGiftSystem::StartPopup(const PushGiftRecord& record) {
    auto param = std::make_shared<PushGiftPopupViewParam>();
    param->Data = record;
    if (Hooks.OpenPopup) Hooks.OpenPopup(std::move(param));
    SetStatus(true);
}

void PushGiftSystem::EndPopup() {
    _isPopupIng = false;
    // Callbacks wait for the whole queue: with one gift showing and one queued, the first EndPopup
    // keeps them and the second runs them.
    if (!_queue.empty() || _callback.empty()) return;
    // The list is moved out first, so a callback that adds another does not change the vector
    // being looped over.
    std::vector<std::function<void()>> callbacks = std::move(_callback);
    _callback.clear();
    for (const auto& cb : callbacks) cb();
}

}  // namespace App::Runtime::Commerce
