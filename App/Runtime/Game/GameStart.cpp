/*
 * Runs the start of the game scene: it reads the design data, prepares payment, products and
 * shared art, and then opens the common and main views. RegisterScene() gives the engine a closure
 * that creates the GameStart component. OnStart() hands over to the static coroutine Run(), which
 * carries a Ref instead of `this`, because the component can be destroyed while a step is being
 * awaited. UpdateProducts() and LoadCommonRes() each hold Run() back by waiting frame by frame
 * until their work is done.
 */
#include "App/Runtime/Game/GameStart.h"

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/ProfanityFilter.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "App/Runtime/Common/Views/SharedPopups.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "App/Runtime/Tutorial/GuideTempSystem.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/IAP/PaymentManager.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Assets/TextAsset.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Scene.h"
#include "Vell/Platform/EngineSettings.h"

namespace App::Runtime {
namespace {

using Oru::Core::Manager::ResManager;

// An empty string counts as blank. The bytes are taken as unsigned char because std::isspace is
// undefined for negative values, which UTF-8 text gives where char is signed.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

Oru::Core::Architecture::IArchitecture* GameStart::GetArchitecture() {
    GameArchitecture& a = GameArchitecture::Interface();
    GameArchitecture::MakeSureArchitecture();
    return &a;
}

Vell::Task<void> GameStart::LoadConfig() {
    try {
        co_await ::Oru::App::Config::ConfigManager::Init();
    } catch (const std::exception&) {
        // Nothing of the game can start without its data; the player is told
        // so instead of facing an empty scene, and can only quit.
        Oru::App::AlertParam alert;
        alert.title = "提示";
        alert.content = kDataUnreadable;
        alert.onlyOneButton = true;
        alert.btnConfirmText = "退出游戏";
        alert.dontCloseOnConfirm = true;
        alert.btnConfirmCallback = [] { Oru::App::PluginBridgeService::ExitGame(); };
        if (auto* dialogs = Oru::App::AppDialogs::Current()) dialogs->ShowAlert(std::move(alert));
        // Passes the failure on to whoever awaits LoadConfig(); without it a failed load would
        // look like a finished one. It is thrown even if there was no dialog service to show the
        // alert.
        throw;
    }
}

Vell::Task<void> GameStart::OnStart() {
    return Run(gameObject()->GetComponent<GameStart>());
}

Vell::Task<void> GameStart::Run(Vell::Ref<GameStart> self) {
    Vell::Ref<Vell::TextAsset> words = co_await ResManager::LoadAssetAsync<Vell::TextAsset>("profanity");
    InstallProfanityCaseFold();
    // A missing or blank word list skips Init() and does not stop the start.
    if (words.IsSet() && !IsBlank(words->text())) ProfanityFilter::Init(words->text());
    Common::InstallSharedPopups(*Common::ItemManager::Instance());
    Common::SwitchAccountManager::InstallNativeSwitch();
    co_await Common::ItemManager::Instance()->Startup();
    const auto info = Oru::App::Systems::LoginSystem::UserInfo();
    // Without login info the payment manager is initialised with the user id "0" and an empty auth
    // id.
    const std::int64_t userId = info ? info->userId : 0;
    Oru::App::IAP::PaymentManager::Instance()->Initialize(std::to_string(userId),
                                                          info ? info->authId.value_or("") : std::string());
    co_await UpdateProducts();
    co_await LoadCommonRes(self);
    Common::StaticHelper::IsCanPay() = co_await Oru::App::Api::FunctionApi::Instance().CanPay();
    Common::StaticHelper::IsAuditPassed() = co_await Oru::App::Api::FunctionApi::Instance().IsAuditPassed();
    // The component may have gone during the awaits above; stopping here keeps views from opening
    // for a scene that has ended.
    if (!self.IsAlive()) co_return;
    self->GetArchitecture();
    co_await Oru::Core::UI::UIManager::Instance()->OpenView(typeid(Common::CommonView));
    // The hooks go in before the main view opens, so they are in place from its first moment.
    Progression::MainView::InstallHooks();
    co_await Oru::Core::UI::UIManager::Instance()->OpenView(typeid(Progression::MainView));
    // Visitor accounts and a start without login info skip the recovery.
    if (info && info->authSource != ::Oru::AuthSource_Visitor)
        Oru::App::IAP::PaymentManager::Instance()->RecoverUnfinishTransaction(userId);
    Vell::EngineSettings::sleepTimeout(Vell::EngineSettings::kNeverSleep);
}

Vell::Task<void> GameStart::UpdateProducts() {
    if (co_await Oru::App::IAP::PaymentManager::Instance()->UpdateProducts()) co_return;
    // Held here until one request succeeds; each failure asks again.
    auto done = std::make_shared<bool>(false);
    // Shared so that the closure can reach itself through the pointer and be started again from
    // each new alert. If the first request and one retry fail, the second alert's button starts
    // another retry; when that succeeds, it sets `done` and the frame loop below ends.
    auto retry = std::make_shared<std::function<void()>>();
    *retry = [done, retry] {
        // The pointers are passed as parameters because a coroutine copies those into its frame.
        // Captures would sit in this temporary lambda, which is gone before the awaited request
        // returns.
        [](std::shared_ptr<bool> d, std::shared_ptr<std::function<void()>> again) -> Vell::Task<void> {
            if (co_await Oru::App::IAP::PaymentManager::Instance()->UpdateProducts()) {
                *d = true;
                co_return;
            }
            Oru::App::AlertParam alert;
            alert.title = "提示";
            alert.content = "网络波动较大，请检查网络,请重试。";
            alert.onlyOneButton = true;
            alert.btnConfirmText = "确定";
            alert.btnConfirmCallback = [again] { (*again)(); };
            if (auto* dialogs = Oru::App::AppDialogs::Current()) dialogs->ShowAlert(std::move(alert));
        }(done, retry)
                                                                                         .Forget();
    };
    Oru::App::AlertParam alert;
    alert.title = "提示";
    alert.content = "网络波动较大，请检查网络,请重试。";
    alert.onlyOneButton = true;
    alert.btnConfirmText = "确定";
    alert.btnConfirmCallback = [retry] { (*retry)(); };
    if (auto* dialogs = Oru::App::AppDialogs::Current()) dialogs->ShowAlert(std::move(alert));
    while (!*done) co_await Vell::NextFrame();
    // The retry closure names itself; break the cycle once it has served.
    *retry = nullptr;
}

Vell::Task<void> GameStart::LoadCommonRes(Vell::Ref<GameStart> self) {
    self->_commonLoadCount = 0;
    // A local copy fixes the number to wait for, whatever later happens to the member.
    const std::vector<std::string> keys = self->_commonResKeys;
    for (const std::string& key : keys)
        ResManager::LoadAssetAsync<Vell::SpriteAtlas>(key, [self](Vell::Ref<Vell::SpriteAtlas>) {
            // Each callback counts, whatever atlas it is given. With the two default keys the wait
            // ends at a count of 2, or earlier if the component is destroyed.
            if (self.IsAlive()) ++self->_commonLoadCount;
        });
    while (self.IsAlive() && self->_commonLoadCount < static_cast<int>(keys.size()))
        co_await Vell::NextFrame();
}

void GameStart::SetGuide() {
    if (!enableGuide) return;
    if (const auto driver = Tutorial::GuideTempSystem::Instance(); driver.IsAlive()) driver->Startup();
}

void GameStart::RegisterScene(bool enableGuide) {
    // The flag is captured by value, since the closure can run after RegisterScene() has returned.
    Vell::SceneManager::AddScene("Playground", [enableGuide] {
        Vell::GameObject::Create("GameStart")->AddComponent<GameStart>()->enableGuide = enableGuide;
    });
}

}  // namespace App::Runtime
