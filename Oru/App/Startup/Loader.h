#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Vell/Async/Task.h"
#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Slider.h"
#include "Vell/UI/Text.h"

namespace Oru::App {

// The screens the start-up opens, installed by the layer that owns them.
// Unset, the agreement counts as opened at once and the entry screen as shown.
struct StartupScreens {
    std::function<Vell::Task<void>(std::function<void()> onConfirm, std::function<void()> onCancel)>
        showAgreement;
    std::function<void()> showEntry;
    std::function<void()> closeEntry;
    static StartupScreens& Current();
};

// The scene "Loader": settings, server choice, content update, agreement,
// analytics, version check, then the entry screen.
class Loader : public Vell::Behaviour {
public:
    struct ApiData {
        std::string url;
    };
    struct MaintenanceData {
        bool state = false;
        std::string title;
        std::string message;
    };
    struct SeverByChannelData {
        std::string comment;
        ApiData api;
        MaintenanceData maintenance;
    };

    Vell::Ref<Vell::Slider> _slider;
    Vell::Ref<Vell::UI::Text> _txtTips;
    Vell::Ref<Vell::UI::Text> _txtVersion;
    Vell::Ref<Vell::GameObject> _confirmView;
    Vell::Ref<Vell::Button> _btnConfirmOk;
    Vell::Ref<Vell::Button> _btnConfirmCancel;
    Vell::Ref<Vell::UI::Text> _txtConfirmContent;

    void Start() override;

    // The list file's address for the configured folder and the version.
    static std::string DynamicServerListUrl(const std::string& folder, const std::string& version);
    // The record of the channel (its lower-case member name), else "default";
    // none for a body that is not a list of that layout.
    static std::optional<SeverByChannelData> ParseServerList(const std::string& body,
                                                             const std::string& channelKey);

    // The steps, reachable for tests.
    static Vell::Task<void> Run(Vell::Ref<Loader> self);
    static Vell::Task<void> Startup(Vell::Ref<Loader> self);
    static void InitDefaultSever();
    static Vell::Task<bool> InitDynamicServer();
    static bool InitDynamicServer(const std::optional<SeverByChannelData>& data);
    static Vell::Task<void> CheckRes(Vell::Ref<Loader> self);
    static Vell::Task<void> CheckVersion(Vell::Ref<Loader> self);
    void PopupConfirm(const std::string& content, std::function<void()> okAction,
                      std::function<void()> cancelAction, std::optional<std::string> okText,
                      std::optional<std::string> cancelText, bool singleBtn);
    static void Setup();

    // Builds the scene's widgets in code and returns the component.
    static Vell::Ref<Loader> BuildScene();
};

// The first scene's controller: waits the splash time and loads "Loader".
class Splash : public Vell::Behaviour {
public:
    void Start() override;
    static Vell::Task<void> Run();
};

// Marks a run that does not use the production server.
class LoaderDebug : public Vell::Behaviour {
public:
    void Start() override;
    void Update() override;

    float _sw = 0, _sh = 0, _bw = 0, _bh = 0, _space = 0;
    int _fontSize = 0;
    bool HasServer = false;
};

// The transport's and analytics' view of the account, channel and quit,
// taken from the login and the native bridge.
void InstallStartupHooks();
// The analytics' share of it: the account, the channel SDK and the version.
void InstallStatsEnvironment();

// Registers the scenes "Splash" (the first one) and "Loader" with the engine.
void RegisterStartupScenes();

}  // namespace Oru::App
