#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Oru/App/Pay/QuickAndroidRecords.h"
#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Vell/Platform/Native/NativeHost.h"

namespace Oru::App::Pay {

// The client's end of the Quick channel SDK: calls by method name on the
// native activity, results as JSON texts addressed to this object.
class QuickAndroidSDKManager final : public Singleton::MonoSingleton<QuickAndroidSDKManager> {
public:
    using LoginListener = std::function<void(const QuickAndroidLoginResult&)>;
    // code 0 paid, 1 anything else; the order id the result names, empty when unreadable.
    using PayListener = std::function<void(int code, const std::string& cpOrderId)>;

    static constexpr const char* _javaActivityStr = "currentActivity";

    void OnSingletonInit() override;

    void InitSDK();
    void Login();
    void Logout();
    void Pay(const QuickAndroidPayInfo& payInfo, const QuickAndroidGameRoleInfo& roleInfo);
    void SetGameRoleInfo(const QuickAndroidGameRoleInfo& roleInfo, bool isNewRole);
    bool IsChannelHasExitDialog();
    void ExitGame();
    // The Android back key (Escape on a desktop), polled every frame.
    void OnBackKey();

    QuickAndroidGameRoleInfo GetDefaultQuickAndroidGameRoleInfo() const;
    std::int32_t GetChannlID() const { return LoginResult ? LoginResult->channelID : 0; }

    // A result from the native side. Only the known callback names are
    // accepted; returns whether the name was known.
    bool OnNativeMessage(std::string_view callbackName, std::string_view json);

    std::string QuickAndroidSDKCallObjName;
    std::optional<QuickAndroidLoginResult> LoginResult;
    LoginListener loginListener;
    PayListener payListener;
    // The framework's account switch and quit; the quit defaults to the application's.
    std::function<void()> onSwitchLogin;
    std::function<void()> onExitGame;

    const std::shared_ptr<Vell::INativeObject>& Activity() const { return _javaActivity; }

protected:
    void Update() override;

private:
    void Call(const char* method, std::vector<Vell::NativeValue> args);
    void OnLoginCallback(std::string_view json);
    void OnPayCallback(std::string_view json);
    void SwitchLogin();

    std::string _javaClassStr;
    std::shared_ptr<Vell::INativeObject> _javaActivity;
};

}  // namespace Oru::App::Pay
