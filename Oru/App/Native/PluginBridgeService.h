#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "App/Protobuf/Oru.pb.h"
#include "Vell/Assets/Texture2D.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/Ref.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"
#include "Vell/Platform/Image/QrCode.h"

namespace Oru::App {

// What depends on the installed package, reached on the native side through
// the host class "oru.utils.AndroidUtil". Everything is static.
class PluginBridgeService {
public:
    static constexpr const char* kAndroidUtil = "oru.utils.AndroidUtil";

    // Read once per process; text that is neither a member name (matched
    // case-sensitively) nor a number gives None, and is kept too.
    static ::Oru::GameChannel GetChannel();
    // The member name of a channel as keys and version lines write it; the
    // number for a value without a name.
    static std::string ChannelName(::Oru::GameChannel channel);
    static ::Oru::GameChannel ParseChannel(std::string_view text);

    // general.appVersion when not blank, else the application's own version.
    static std::string GetVersion();
    static ::Oru::GamePlatform GetPlatform() { return ::Oru::GamePlatform_Android; }
    static std::string GameId() { return std::string(); }

    static void ExitGame();
    // The account switch; installed by the layer that owns it.
    static void SwitchLogin();
    static std::function<void()>& SwitchLoginHandler();

    static bool JoinQQGroup(const std::string& key, const std::string& uid);
    static Vell::Ref<Vell::Texture2D> GenQRCode(const std::string& content, int pixelsPerModule,
                                                Vell::QrErrorCorrection level);

    // Hooks of other platforms: every text passes, nothing is recorded or shown.
    static Vell::Task<std::pair<bool, std::string>> SensitiveWordCheck(std::string content,
                                                                       std::string openid);
    static void InitBugly(const std::string& userId) { (void)userId; }
    static void OpenCustomerServiceConversation() {}
    static void OpenWeChatKeFu() {}
    static void CreateWXGameClubButton(Vell::Vector3 worldPos, Vell::Vector2 size);
    static void CreateWXGameClubButton(Vell::Vector2 screenPoint, Vell::Vector2 size) {
        (void)screenPoint;
        (void)size;
    }
    static void ShowWXGameClubButton() {}
    static void HideWXGameClubButton() {}
    static void DestroyWXGameClubButton() {}
    static bool SupportRecord() { return false; }
    static void StartRecord(std::function<void()> onShareSuccess, int maxRecordTimeSec) {
        (void)onShareSuccess;
        (void)maxRecordTimeSec;
    }
    static void StopRecord(std::function<void()> onShareSuccess) { (void)onShareSuccess; }
};

}  // namespace Oru::App
