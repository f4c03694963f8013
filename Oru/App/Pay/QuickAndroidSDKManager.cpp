/*
 * Forwards commands to the native activity by method name and turns its JSON answers into listener
 * calls. A request such as Login goes out through Call and returns nothing; its outcome comes in
 * later through OnNativeMessage, which picks a handler by callback name. OnSingletonInit has to
 * run before any command, because it sets the activity they use, or a LocalQuickChannel in its
 * place. LoginResult keeps the last login answer, and the back key leads to the same ExitGame as a
 * direct request.
 */
#include "Oru/App/Pay/QuickAndroidSDKManager.h"

#include <array>

#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Pay/LocalQuickChannel.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Input/Input.h"

namespace Oru::App::Pay {

void QuickAndroidSDKManager::OnSingletonInit() {
    QuickAndroidSDKCallObjName = gameObject()->name();
    _javaClassStr = Stats::Settings().nativePlayerClass;
    try {
        // A failed lookup and a value that is not a native object both leave _javaActivity null,
        // which selects the local channel below.
        Vell::NativeValue activity = Vell::Native::Host().GetStatic(_javaClassStr, _javaActivityStr);
        if (auto* object = std::get_if<std::shared_ptr<Vell::INativeObject>>(&activity))
            _javaActivity = *object;
    } catch (const Vell::NativeCallError&) {
    }
    if (!_javaActivity) {
        Vell::Log::Info("No native Quick channel: using the local one");
        _javaActivity = std::make_shared<LocalQuickChannel>();
    }
    // Goes first, so that the channel is given this object's name before any other command.
    Call("Init", {QuickAndroidSDKCallObjName});
}

// Discards the returned value and logs a NativeCallError instead of passing it on, so callers
// cannot tell a failed call from a sent one.
void QuickAndroidSDKManager::Call(const char* method, std::vector<Vell::NativeValue> args) {
    try {
        _javaActivity->Call(method, args);
    } catch (const Vell::NativeCallError& e) {
        Vell::Log::Error(std::string("Quick SDK call ") + method + " failed: " + e.what());
    }
}

void QuickAndroidSDKManager::InitSDK() {
    Call("InitSDK", {});
}
void QuickAndroidSDKManager::Login() {
    Call("Login", {});
}
void QuickAndroidSDKManager::Logout() {
    Call("Logout", {});
}

void QuickAndroidSDKManager::Pay(const QuickAndroidPayInfo& payInfo,
                                 const QuickAndroidGameRoleInfo& roleInfo) {
    Call("Pay", {ToJson(payInfo), ToJson(roleInfo)});
}

void QuickAndroidSDKManager::SetGameRoleInfo(const QuickAndroidGameRoleInfo& roleInfo, bool isNewRole) {
    Call("SetGameRoleInfo", {ToJson(roleInfo), isNewRole});
}

// Calls the activity directly because Call drops the answer. A failed call or a non-boolean answer
// counts as no dialog, and ExitGame then asks the player itself.
bool QuickAndroidSDKManager::IsChannelHasExitDialog() {
    try {
        const Vell::NativeValue v = _javaActivity->Call("IsShowExitDialog", {});
        if (const bool* b = std::get_if<bool>(&v)) return *b;
    } catch (const Vell::NativeCallError& e) {
        Vell::Log::Error(std::string("Quick SDK call IsShowExitDialog failed: ") + e.what());
    }
    return false;
}

void QuickAndroidSDKManager::ExitGame() {
    if (IsChannelHasExitDialog()) return Call("ExitGame", {});
    IAppDialogs* dialogs = AppDialogs::Current();
    if (!dialogs) return;
    AlertParam alert;
    alert.title = "提示";
    alert.content = "是否退出游戏";
    alert.btnConfirmText = "确定";
    alert.btnCancelText = "取消";
    alert.btnConfirmIcon = "CommonAtlas/Common_Btn_1_1_M";
    alert.btnCancelIcon = "CommonAtlas/Common_Btn_1_1_M";
    Vell::Ref<QuickAndroidSDKManager> self = gameObject()->GetComponent<QuickAndroidSDKManager>();
    // The alert can still be open when this component is destroyed, hence the check. Confirming
    // only asks the SDK; this class quits when ExitGameCallback reports success.
    alert.btnConfirmCallback = [self] {
        if (self.IsAlive()) self->Call("ExitGame", {});
    };
    dialogs->ShowAlert(std::move(alert));
}

void QuickAndroidSDKManager::Update() {
    if (Vell::Input::GetKeyDown(Vell::KeyCode::Escape)) OnBackKey();
}

void QuickAndroidSDKManager::OnBackKey() {
    Vell::Log::Info("点击手机返回按钮");
    ExitGame();
}

// Fills the listed fields with "1", then overwrites three from the stored account. With user id 42
// both gamerolename and gameroleid become "42" while viplevel stays "1"; without an account the
// three keep "1" too.
QuickAndroidGameRoleInfo QuickAndroidSDKManager::GetDefaultQuickAndroidGameRoleInfo() const {
    QuickAndroidGameRoleInfo r;
    for (std::string* f :
         {&r.serverid, &r.servername, &r.gamerolename, &r.gameroleid, &r.gamebalance, &r.viplevel,
          &r.gameuserlevel, &r.partyname, &r.rolecreatetime, &r.partyid, &r.gamerolegender, &r.gamerolepower,
          &r.partyroleid, &r.partyrolename, &r.professionid, &r.profession, &r.friendlist})
        *f = "1";
    if (const std::optional<Systems::UserInfo> account = Systems::LoginSystem::UserInfo()) {
        r.gamerolename = std::to_string(account->userId);
        r.gameroleid = std::to_string(account->userId);
        r.rolecreatetime = std::to_string(account->createAt);
    }
    return r;
}

// The result speaks of the name alone: a known callback with unreadable JSON still returns true.
bool QuickAndroidSDKManager::OnNativeMessage(std::string_view callbackName, std::string_view json) {
    if (callbackName == "InitSDKCallBack") {
        (void)ReadCommonResult(json);
    } else if (callbackName == "LoginCallback") {
        OnLoginCallback(json);
    } else if (callbackName == "LogoutCallback" || callbackName == "SwitchAccountCallback") {
        const auto r = ReadCommonResult(json);
        if (r && r->isSuc) SwitchLogin();
    } else if (callbackName == "ExitGameCallback") {
        const auto r = ReadCommonResult(json);
        if (r && r->isSuc) {
            if (onExitGame)
                onExitGame();
            else
                PluginBridgeService::ExitGame();
        }
    } else if (callbackName == "PayCallback") {
        OnPayCallback(json);
    } else {
        Vell::Log::Warning("Quick SDK callback refused: unknown name");
        return false;
    }
    return true;
}

void QuickAndroidSDKManager::OnLoginCallback(std::string_view json) {
    std::optional<QuickAndroidLoginResult> r = ReadLoginResult(json);
    // Replaced on every callback: an unreadable one leaves no result.
    LoginResult = r;
    // A readable failure is stored as well, so a set LoginResult does not prove a login. The
    // listener gets the local copy, which stays intact if it changes LoginResult.
    if (r && r->isSuc) {
        if (loginListener) loginListener(*r);
        return;
    }
    // The SDK answers on a later frame, so this reopens the login at most once a frame.
    Login();
}

void QuickAndroidSDKManager::OnPayCallback(std::string_view json) {
    const std::optional<QuickAndroidPayResult> r = ReadPayResult(json);
    if (!payListener) return;
    // Called through a copy, so a listener may replace or clear payListener while it runs.
    const PayListener listener = payListener;
    // A paid order "A7" gives (0, "A7"), a readable failure (1, "A7") and unreadable JSON (1, "").
    listener(r && r->isSuc ? 0 : 1, r ? r->cpOrderID : std::string());
}

void QuickAndroidSDKManager::SwitchLogin() {
    if (onSwitchLogin)
        onSwitchLogin();
    else
        PluginBridgeService::SwitchLogin();
}

}  // namespace Oru::App::Pay
