/*
 * Feeds server messages about the small activities into ActivityModel and decides when the charge
 * gift and iOS score views open by themselves. OnInit subscribes to the pushes, replays the
 * messages that came with the login through the same Apply methods and arms the daily popup;
 * Register then starts the timer whose ticks run CheckFunc. Questions about the rest of the game
 * go through Hooks, which the constructor fills with defaults. Push handlers and waiting
 * coroutines hold the system through a weak pointer and look it up again after each wait, because
 * it may be gone by then.
 */
#include "App/Runtime/Activities/ActivitySystem.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Activities/ActivityModel.h"
#include "App/Runtime/Activities/SevenDayLoginSystem.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Common/PushGiftQueries.h"
#include "App/Runtime/Common/Queries/ChargeGiftQueries.h"
#include "App/Runtime/Common/Queries/FunctionLockQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/TutorialQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/Lang/NumberParse.h"

namespace App::Runtime::Activities {
namespace {

using Oru::Core::Storage::PlayerPrefs;
using Oru::Core::UI::UIManager;
using Oru::Core::UI::UIViewRegistry;
using Oru::Core::Utils::TimeUtil;

// A missing registry entry or a UI manager that is no longer alive counts as not open.
bool IsOpen(const UIViewRegistry::Entry* entry) {
    const Vell::Ref<UIManager> ui = UIManager::Instance();
    return ui.IsAlive() && entry && ui->GetSingletonView(entry->type) != nullptr;
}

// Looked up once: the timer asks every second, and a name lookup would allocate.
const UIViewRegistry::Entry* Screen(const char* name) {
    return UIViewRegistry::FindByName(name);
}

// The name is taken by value so that the coroutine frame owns it, whenever the body runs.
Vell::Task<void> OpenByName(std::string name) {
    const UIViewRegistry::Entry* entry = UIViewRegistry::FindByName(name);
    const Vell::Ref<UIManager> ui = UIManager::Instance();
    if (entry == nullptr || !ui.IsAlive()) {
        Vell::Log::Info("activity: no " + name + " to open");
        co_return;
    }
    co_await ui->OpenView(entry->type);
}

// A stored time that is empty, blank or not a number reads as 0.
double ReadTime(const std::string& text) {
    double value = 0;
    // Infinity and NaN are refused as well, even if they parse. ArmChargeGiftPopup takes the
    // resulting 0 as no stored time.
    if (!Vell::Lang::NumberParse::TryParseDouble(text, value) || !std::isfinite(value)) return 0;
    return value;
}

// Subscribes one message type and drops messages of another type or ones arriving after the system
// is gone. The weak pointer refers to a cell holding a raw pointer, so locking it shows that the
// cell exists but does not own the system. As apply is a plain function pointer, handlers cannot
// capture anything and have to use the system passed in.
template <class T>
void OnPush(Common::Subscriptions& into, std::weak_ptr<ActivitySystem*> weak,
            void (*apply)(ActivitySystem&, const T&)) {
    into.Add(Oru::App::ApiManager::SubscribeProtoMsg<T>([weak, apply](const Oru::App::ProtoMsgPtr& msg) {
        const auto* typed = dynamic_cast<const T*>(msg.get());
        if (const auto self = weak.lock(); self && typed) apply(**self, *typed);
    }));
}

}  // namespace

// Providers are looked up inside the hooks at call time, not here, so they need not exist yet when
// the system is built. An absent provider reads as chapter 0 or as false, meaning nothing is in
// the way.
ActivitySystem::ActivitySystem() {
    Hooks.IsCanPay = [] { return Common::StaticHelper::IsCanPay(); };
    Hooks.IsAuditPassed = [] { return Common::StaticHelper::IsAuditPassed(); };
    Hooks.IsUnlockFunction = [](std::int32_t id) { return Common::StaticHelper::IsUnlockFunction(id); };
    Hooks.PassHighestChapter = [this] {
        const auto* chapters = GetUtility<Common::IChapterQueries>();
        return chapters ? chapters->PassHighestChapter() : 0;
    };
    Hooks.IsGuideShowing = [this] {
        const auto* tutorial = GetUtility<Common::ITutorialQueries>();
        return tutorial && tutorial->IsGuideShowing();
    };
    Hooks.IsGuideViewOpen = [] {
        // The static keeps the result of the first lookup, including a null one.
        static const UIViewRegistry::Entry* entry = Screen("GuideTempView");
        return IsOpen(entry);
    };
    // The owners' flags, which are set before their popups open and cleared when the last closes.
    Hooks.IsPushGiftPopping = [this] {
        const auto* gifts = GetUtility<Common::IPushGiftPackQueries>();
        return gifts && gifts->IsPopupIng();
    };
    Hooks.IsShowFunctionLockView = [this] {
        const auto* unlock = GetUtility<Common::IFunctionLockViewQueries>();
        return unlock && unlock->IsShowFunctionLockView();
    };
    Hooks.IsSevenDayLoginTimeKeep = [this] {
        const auto* login = GetSystem<SevenDayLoginSystem>();
        return login && login->IsTimeKeep;
    };
    // There are three answers: no value when there is no main view, false when it exists but is
    // not set up, true when it is ready. CheckFunc acts differently on each.
    Hooks.MainViewInitialized = []() -> std::optional<bool> {
        const Vell::Ref<UIManager> ui = UIManager::Instance();
        static const UIViewRegistry::Entry* entry = Screen("MainView");
        const auto view = ui.IsAlive() && entry ? ui->GetSingletonView(entry->type) : nullptr;
        if (!view) return std::nullopt;
        return view->IsInitialized;
    };
    Hooks.IsOpenIosScoreReward = [] { return Oru::App::Api::FunctionApi::Instance().IsOpenIosScoreReward(); };
    Hooks.OpenView = &OpenByName;
    // Without a logged-in user the id is 0, and the popup's stored values then go under the keys
    // of user 0.
    Hooks.UserId = [] {
        const auto user = Oru::App::Systems::LoginSystem::UserInfo();
        return user ? user->userId : 0;
    };
}

// The timer callback captures a raw this, so the timer has to stop before the members go.
// Cancelling the token ends the waits started with it.
ActivitySystem::~ActivitySystem() {
    _timer.Cancel();
    _cancel.Cancel();
}

// The keys begin with the user id so that accounts on one device do not share their popup state:
// user 42 gets "42_ChargeGiftPopupUnixTime".
std::string ActivitySystem::PopupTimeKey(std::int64_t userId) {
    return std::to_string(userId) + "_ChargeGiftPopupUnixTime";
}

// The stored value runs opposite to the key's name: 0 means the popup is still due today, 1 that
// it has been shown.
std::string ActivitySystem::PopupShownKey(std::int64_t userId) {
    return std::to_string(userId) + "_IsNeedChargeGiftPopup";
}

void ActivitySystem::OnInit() {
    // An api that is already set is kept.
    if (!_api) _api = std::make_unique<ActivityApi>();
    _model = GetModel<ActivityModel>();
    const std::weak_ptr<ActivitySystem*> weak = _self;
    // Clearing first keeps a repeated OnInit from handling each push twice.
    _subscriptions.Clear();
    OnPush<::Server::GetFunctionDataListResponse>(
        _subscriptions, weak, [](ActivitySystem& s, const auto& m) { s.ApplyFunctionDataList(m); });
    OnPush<::Server::GetChargeGiftActivityResponse>(
        _subscriptions, weak, [](ActivitySystem& s, const auto& m) { s.ApplyChargeGift(m); });
    // Nothing of a charge award's answer is read.
    OnPush<::Server::ReceiveChargeAwardResponse>(_subscriptions, weak, [](ActivitySystem&, const auto&) {});
    OnPush<::Server::GetQuestionnaireDataResponse>(
        _subscriptions, weak, [](ActivitySystem& s, const auto& m) { s.ApplyQuestionnaire(m); });
    OnPush<::Server::GetIosScoreRewardDataResponse>(
        _subscriptions, weak, [](ActivitySystem& s, const auto& m) { s.ApplyIosScoreReward(m); });

    // The api and the model must be set by this point: the Apply methods return early without a
    // model, and the function list at once sends requests through the api.
    const auto& user = Oru::App::Api::UserApi::Instance();
    if (const auto m = user.GetFromLoginData<::Server::GetChargeGiftActivityResponse>()) ApplyChargeGift(*m);
    if (const auto m = user.GetFromLoginData<::Server::GetQuestionnaireDataResponse>())
        ApplyQuestionnaire(*m);
    if (const auto m = user.GetFromLoginData<::Server::GetFunctionDataListResponse>())
        ApplyFunctionDataList(*m);
    if (const auto m = user.GetFromLoginData<::Server::GetIosScoreRewardDataResponse>())
        ApplyIosScoreReward(*m);

    ArmChargeGiftPopup();
    // This handler captures this directly, so it relies on the subscription being dropped, as
    // ClearData does, before the system goes.
    _subscriptions.Add(RegisterEvent<Common::OpenFirstRechargeGiftEvent>(
        [this](const Common::OpenFirstRechargeGiftEvent& e) { OpenFirstRechargeGift(e); }));
    // These hooks live outside the system and can outlast it, hence the weak capture. Once it is
    // gone, the second hook answers false.
    BattleModes::Hooks().autoOpenIosScoreRewardView = [weak](std::int32_t chapterID) {
        return AutoOpen(weak, chapterID);
    };
    BattleModes::Hooks().isShowIosScoreRewardView = [weak] {
        const auto self = weak.lock();
        return self && (*self)->IsShowIosScoreRewardView;
    };
    SendEvent(Common::FirstRechargeReddotEvent{});
}

void ActivitySystem::ClearData() {
    _timer.Cancel();
    _timer = Vell::Timer();
    // The chapter's hooks stay: they hold this system weakly, and the next account's system replaces them.
    _subscriptions.Clear();
}

// A message without data clears the stored gift, which ChargeGiftIsEnd then reads as ended. The
// event goes out last, so listeners find the new state in the model.
void ActivitySystem::ApplyChargeGift(const ::Server::GetChargeGiftActivityResponse& msg) {
    if (!_model) return;
    if (msg.has_data())
        _model->ChargeGiftData = msg.data();
    else
        _model->ChargeGiftData.reset();
    SendEvent(Common::RefreshChargeGiftUIEvent{});
}

void ActivitySystem::ApplyQuestionnaire(const ::Server::GetQuestionnaireDataResponse& msg) {
    if (!_model) return;
    if (msg.has_questionnairedata())
        _model->QuestionnaireData = msg.questionnairedata();
    else
        _model->QuestionnaireData.reset();
    SendEvent(Common::RefreshQuestionnaireEvent{});
}

// Clearing the data on an empty message also makes IosScoreRewardAvailable answer false.
void ActivitySystem::ApplyIosScoreReward(const ::Server::GetIosScoreRewardDataResponse& msg) {
    if (!_model) return;
    if (msg.has_iosscorerewardinfodata())
        _model->IosScoreRewardInfoData = msg.iosscorerewardinfodata();
    else
        _model->IosScoreRewardInfoData.reset();
    SendEvent(Common::RefreshIosScoreRewardEvent{});
}

// Each function list that arrives also starts a new round of activity data requests.
void ActivitySystem::ApplyFunctionDataList(const ::Server::GetFunctionDataListResponse& msg) {
    if (!_model) return;
    _model->SetFunctionDatas(msg);
    CheckAllActivityData();
}

void ActivitySystem::CheckAllActivityData() {
    if (!_model || !_api) return;
    const double now = TimeUtil::CurrentUnixTime();
    for (const ActivityModel::FunctionEntry& entry : _model->FunctionDatas) {
        const ::Server::ActivityBaseData& base = entry.second.activitybasedata();
        if (base.hastimelimit() && now > static_cast<double>(base.endtime())) break;
        _api->GetActivityData(base.activityid(), base.activitytype());
    }
}

// Decides whether the charge gift popup is still due today. On the same local day as the stored
// time, the stored shown flag stands; otherwise a new day begins, with the popup due and both
// values rewritten.
void ActivitySystem::ArmChargeGiftPopup() {
    const std::int64_t user = Hooks.UserId ? Hooks.UserId() : 0;
    ChargeGiftPopupUnixTime = ReadTime(PlayerPrefs::GetString(PopupTimeKey(user)));
    IsNeedChargeGiftPopup = PlayerPrefs::GetInt(PopupShownKey(user)) == 0;
    const double now = TimeUtil::CurrentUnixTime();
    // Calendar days count, not elapsed hours: a time stored at 23:50 is out of date at 00:10, and
    // the popup is due again after twenty minutes.
    if (ChargeGiftPopupUnixTime != 0 && TimeUtil::IsLocalSameDay(ChargeGiftPopupUnixTime, now)) return;
    ChargeGiftPopupUnixTime = now;
    IsNeedChargeGiftPopup = true;
    PlayerPrefs::SetString(PopupTimeKey(user), Vell::Lang::NumberFormat::ToString(now));
    PlayerPrefs::SetInt(PopupShownKey(user), 0);
}

// Repeated calls are harmless: the flag keeps a second looping timer from starting.
void ActivitySystem::Register() {
    if (_isRegister) return;
    _isRegister = true;
    _timer = Vell::Timer::Start(
        kCheckSeconds, [this] { CheckFunc(); }, Vell::TimerSettings().Loop());
}

bool ActivitySystem::HasFunction(cfg::FunctionType function) const {
    return _model && _model->FindFunction(function) != nullptr;
}

// No model or no data counts as ended, so nothing is offered before the server has described the
// gift.
bool ActivitySystem::ChargeGiftIsEnd() const {
    return !_model || !_model->ChargeGiftData || _model->ChargeGiftData->iscomplete();
}

// Points into the model and becomes invalid when ApplyChargeGift or the model's Reset clears the
// data, so do not hold it across messages.
const ::Server::ChargeGiftData* ActivitySystem::ChargeGiftData() const {
    return _model && _model->ChargeGiftData ? &*_model->ChargeGiftData : nullptr;
}

// Guards OpenFirstRechargeGift. The timer's popup does not use it but makes its own tests in
// CheckFunc and ShowChargeGiftPopup.
bool ActivitySystem::CheckFirstRechargeGift() const {
    return Hooks.IsUnlockFunction(kChargeGiftUnlockId) && HasFunction(cfg::FunctionType::ChargeGiftFunc) &&
           !ChargeGiftIsEnd() && Hooks.IsCanPay() && Hooks.IsAuditPassed();
}

void ActivitySystem::CheckFunc() {
    // Shown once a day: after that each tick stops at the first test.
    if (!IsNeedChargeGiftPopup) return;
    // While a guide, another popup or an unlock view is in the way, the tick leaves
    // IsNeedChargeGiftPopup set, so the popup is put off to a later tick and not lost.
    if (!Hooks.IsCanPay() || ChargeGiftPopupUnixTime == 0 || Hooks.IsGuideShowing() ||
        Hooks.IsPushGiftPopping() || Hooks.IsShowFunctionLockView() || Hooks.IsGuideViewOpen())
        return;
    const std::optional<bool> mainView = Hooks.MainViewInitialized();
    // No main view at all means the player is elsewhere; the next tick asks again.
    if (!mainView.has_value()) return;
    // A main screen already set up needs no wait, and the tick then allocates nothing.
    if (*mainView) return ShowChargeGiftPopup();
    PopupWhenMainViewReady(_self, _cancel.Token()).Forget();
}

Vell::Task<void> ActivitySystem::PopupWhenMainViewReady(std::weak_ptr<ActivitySystem*> weak,
                                                        Vell::CancellationToken token) {
    const std::function<bool()> ready = [weak] {
        const auto self = weak.lock();
        // Reports ready when the system is gone, so the wait ends instead of polling on; the lock
        // after it then fails and the coroutine returns.
        if (!self) return true;
        const std::optional<bool> initialized = (*self)->Hooks.MainViewInitialized();
        return initialized.value_or(false);
    };
    co_await Vell::WaitUntil(ready, token);
    const auto self = weak.lock();
    if (!self) co_return;
    (*self)->ShowChargeGiftPopup();
}

// Guide state is tested again because it may have changed while PopupWhenMainViewReady was
// waiting. Returning here leaves the popup due.
void ActivitySystem::ShowChargeGiftPopup() {
    if (Hooks.IsGuideShowing() || Hooks.IsSevenDayLoginTimeKeep() ||
        !Hooks.IsUnlockFunction(kChargeGiftUnlockId) || ChargeGiftIsEnd())
        return;
    Hooks.OpenView("ChargeView").Forget();
    // Cleared in memory to quiet later ticks and stored as 1 so that a restart on the same day
    // stays quiet too, since ArmChargeGiftPopup reads it back.
    IsNeedChargeGiftPopup = false;
    PlayerPrefs::SetInt(PopupShownKey(Hooks.UserId ? Hooks.UserId() : 0), 1);
}

void ActivitySystem::OpenFirstRechargeGift(const Common::OpenFirstRechargeGiftEvent& e) {
    // An event without a predicate is ignored, because calling an empty std::function throws.
    if (!CheckFirstRechargeGift() || !e.IsOverBattleAct) return;
    OpenAfterBattle(_self, e.IsOverBattleAct, _cancel.Token()).Forget();
}

// The predicate and the weak pointer are taken by value because the wait outlives the event that
// brought them.
Vell::Task<void> ActivitySystem::OpenAfterBattle(std::weak_ptr<ActivitySystem*> weak,
                                                 std::function<bool()> isOverBattleAct,
                                                 Vell::CancellationToken token) {
    co_await Vell::WaitUntil(isOverBattleAct, token);
    const auto self = weak.lock();
    if (!self) co_return;
    (*self)->Hooks.OpenView("ChargeView").Forget();
}

// The shop tag is always Res, whatever view is asked for.
void ActivitySystem::GoToView(std::int32_t viewType) {
    Common::CommonButtonViewChangeEvent e;
    e.ViewType = static_cast<Common::ViewType>(viewType);
    e.ShopTagType = cfg::ShopTagType::Res;
    SendEvent(e);
}

void ActivitySystem::GoToQuestionnaire(std::function<void()> /*callBack*/) {
    TempQuestionnaireTime = TimeUtil::CurrentUnixTime();
    Vell::Log::Info("tempTime ====11111==>>>>" + Vell::Lang::NumberFormat::ToString(TempQuestionnaireTime));
}

void ActivitySystem::ReceiveQuestionnaire(std::int32_t qId, std::int32_t activityId) {
    if (_api) _api->ReceiveQuestionnaireAward(qId, activityId);
}

// Returns the first row of that type in table order, or null without tables. Callers fetch it anew
// each time instead of keeping the pointer.
const cfg::FunctionCfg* ActivitySystem::IosScoreRewardFunction() {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    if (!tables || !tables->Function()) return nullptr;
    for (const cfg::FunctionCfg* row : tables->Function()->DataList())
        if (row->ActivityType == cfg::ActivityType::IosScoreRewardType) return row;
    return nullptr;
}

// Needs server data that is not complete, a function row and enough progress. With Activate at 5,
// a highest passed chapter of 5 is enough and 4 is not. The row is tested before Activate is read
// from it.
bool ActivitySystem::IosScoreRewardAvailable() const {
    const cfg::FunctionCfg* row = IosScoreRewardFunction();
    return _model && _model->IosScoreRewardInfoData && !_model->IosScoreRewardInfoData->iscomplete() && row &&
           Hooks.PassHighestChapter() >= row->Activate;
}

Vell::Task<bool> ActivitySystem::CheckIosScoreReward() {
    return CheckIosScoreReward(_self);
}

Vell::Task<bool> ActivitySystem::CheckIosScoreReward(std::weak_ptr<ActivitySystem*> weak) {
    std::function<Vell::Task<bool>()> isOpen;
    // The hook is copied into the coroutine frame, so it stays valid during the await even if the
    // system goes away.
    if (const auto self = weak.lock()) isOpen = (*self)->Hooks.IsOpenIosScoreReward;
    if (!isOpen || !co_await isOpen()) co_return false;
    // The system may have gone during the await, so it is locked again, and the model is judged as
    // it stands now.
    const auto self = weak.lock();
    co_return self && (*self)->IosScoreRewardAvailable();
}

Vell::Task<void> ActivitySystem::AutoOpenIosScoreRewardView(std::int32_t chapterID) {
    return AutoOpen(_self, chapterID);
}

// Opens the score view only for the exact chapter named by the row, while IosScoreRewardAvailable
// also accepts later ones. With Activate at 5, finishing chapter 6 opens nothing here, although
// the reward is still available.
Vell::Task<void> ActivitySystem::AutoOpen(std::weak_ptr<ActivitySystem*> weak, std::int32_t chapterID) {
    const cfg::FunctionCfg* row = IosScoreRewardFunction();
    // The table test comes first, so other chapters end here without asking whether the feature is
    // open. The row is not used after the await.
    if (row == nullptr || chapterID != row->Activate) co_return;
    if (!co_await CheckIosScoreReward(weak)) co_return;
    std::function<Vell::Task<void>(std::string)> open;
    // Only the opener is copied out, so no lock is held while the view opens. If the system is
    // gone, open stays empty and nothing happens.
    if (const auto self = weak.lock()) open = (*self)->Hooks.OpenView;
    if (open) co_await open("IosScoreRewardView");
}

void ActivitySystem::SetScoreIosScoreReward() {
    // Sends nothing once the server has reported the score. While no score data has arrived, the
    // request still goes out.
    if (!_api || (_model && _model->IosScoreRewardInfoData && _model->IosScoreRewardInfoData->isscore()))
        return;
    // The reply is ignored; this class writes the score data only in ApplyIosScoreReward.
    _api->SetScoreIosScoreReward([](const Oru::App::ReplyPtr&) {});
}

void ActivitySystem::ReceiveIosScoreReward() {
    // Sent without looking at the model first, unlike SetScoreIosScoreReward.
    if (_api) _api->ReceiveIosScoreReward([](const Oru::App::ReplyPtr&) {});
}

// The store's rating page is not opened and the rating is not reported: the server alone sets IsScore.
void ActivitySystem::ToIosAppStoreScore() {}

}  // namespace App::Runtime::Activities
