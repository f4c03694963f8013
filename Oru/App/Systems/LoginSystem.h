#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "App/Protobuf/Oru.pb.h"
#include "Oru/App/Events/AppEvents.h"
#include "Oru/App/Pay/QuickAndroidRecords.h"
#include "Oru/App/Systems/UserInfo.h"
#include "Vell/Async/Task.h"

namespace Oru::App::Systems {

// The player's login and the account record kept on the device.
class LoginSystem {
public:
    static constexpr std::string_view LOGIN_KEY = "Oru.Login";
    static constexpr std::string_view REPORT_TIME_KEY = "Oru.ReportTime";

    // The stored record, or none while "Oru.Login" is absent. A record that
    // cannot be deciphered or read counts as absent: its text is kept aside
    // under "Oru.Login.corrupt" and the error is logged.
    static std::optional<Systems::UserInfo> UserInfo();
    // Enciphers and stores the record and saves the preferences at once.
    static void SaveLoaderInfo(const std::optional<Systems::UserInfo>& info);
    static void SaveLoaderInfo(const ::Oru::LoginReply& loginReply);

    // Puts the handlers of StartLoginEvent and of a successful login on the
    // global event system; a second call does nothing.
    static void RegisterHandlers();

    static Vell::Task<bool> Login(::Oru::LoginReq req, bool allowRegister);
    static Vell::Task<bool> ReLogin(bool suc, std::string openid, ::Oru::LoginReq req);
    static Vell::Task<void> InitSDK();
    static void ReportEvent();

    // The parts of the flow, reachable for tests.
    static Vell::Task<void> OnStartLogin();
    static Vell::Task<void> OnSdkLogin(std::optional<Pay::QuickAndroidLoginResult> result);
    static Vell::Task<void> OnLoginSuccess(bool isNewUser);

    // The error code as its member name, or its number.
    static std::string ErrorCodeText(int errCode);
};

}  // namespace Oru::App::Systems
