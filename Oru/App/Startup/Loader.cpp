/*
 * Takes the application from splash to entry screen. Splash waits and loads the Loader scene,
 * whose BuildScene lays out the widgets and adds the Loader component. Run loads the preferences,
 * installs the hooks that depend on them and starts Startup, which picks the server, updates
 * resources, waits for the privacy agreement, starts the statistics and checks the version, in
 * that order. CheckRes and CheckVersion poll a shared flag once a frame while callbacks set it.
 * The scene can vanish during a wait, so widgets are reached through handles that are tested
 * first.
 */
#include "Oru/App/Startup/Loader.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>

#include "Oru/App/Api/ServiceApis.h"
#include "Oru/App/Api/VersionApi.h"
#include "Oru/App/Dialogs/IAppDialogs.h"
#include "Oru/App/Events/Monitor.h"
#include "Oru/App/Native/PluginBridgeService.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/App/Pay/QuickAndroidSDKManager.h"
#include "Oru/App/Scenes/SceneSetting.h"
#include "Oru/App/Settings/AppPreferences.h"
#include "Oru/App/Startup/StartupEvents.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/App/Stats/StatsSettings.h"
#include "Oru/App/Stats/TrackEvent.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Oru/App/Views/ImageSprite.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Scene.h"
#include "Vell/Platform/EngineSettings.h"
#include "Vell/Platform/Http/Http.h"
#include "Vell/Platform/Native/UrlOpener.h"
#include "Vell/Platform/Net/Reachability.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/CanvasScaler.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/ImmediateGui.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::App {
namespace {

using Core::EventSystems::TypeEventSystem;
using Core::Manager::ResManager;
using Settings::AppPreferences;

// True for the empty string as well, so unset version texts fall back to the built-in ones.
bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// An event is dropped when the statistics service is not alive; nothing is queued here.
void Track(std::string_view name, const Stats::StatsProperties* properties = nullptr) {
    if (auto stats = Stats::StatsService::Instance(); stats.IsAlive()) stats->Track(name, properties);
}

std::string Lower(std::string s) {
    // The inner cast matters: std::tolower is undefined for negative values other than EOF, and a
    // plain char can hold those.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The transport gets only absolute web addresses: one from a downloaded list
// receives every request and its access token.
bool IsServerAddress(const std::string& url) {
    return Vell::UrlOpener::IsOpenable(url);
}

void SetActive(const Vell::Ref<Vell::GameObject>& go, bool on) {
    if (go.IsAlive()) go->SetActive(on);
}
// For a component handle this switches the whole object that carries it, not the component alone.
template <class C>
void SetActive(const Vell::Ref<C>& c, bool on) {
    if (c.IsAlive()) c->gameObject()->SetActive(on);
}

void SetLabel(const Vell::Ref<Vell::Button>& button, const std::string& text) {
    if (!button.IsAlive()) return;
    if (auto label = button->gameObject()->GetComponentInChildren<Vell::UI::Text>(true); label.IsAlive())
        label->text(text);
}

// A missing service reads as not agreed, so Startup keeps waiting until the service is there and
// the agreement given.
bool Agreed() {
    auto s = Stats::StatsService::Instance();
    return s.IsAlive() && s->IsAuthorizePrivacyPolicy();
}

// Takes the keys by value so that they live in the coroutine's own frame; callers forget the task
// and may be gone before it ends.
Vell::Task<void> Download(std::vector<std::string> keys) {
    co_await ResManager::DownloadAssets(std::move(keys), false);
}

// The start-up scenes lay out their own widgets on the screens' design of
// 1080x2160, under the screens' camera so that the screens draw above them.
Vell::Ref<Vell::GameObject> Node(const Vell::Ref<Vell::GameObject>& parent, const char* name,
                                 Vell::Vector2 anchor, Vell::Vector2 position, Vell::Vector2 size) {
    auto go = Vell::GameObject::Create<Vell::RectTransform>(name);
    go->transform()->SetParent(parent->transform(), false);
    auto rt = go->transform().As<Vell::RectTransform>();
    // Both anchors at one point make sizeDelta the node's full size and position an offset from
    // that point of the parent.
    rt->anchorMin(anchor);
    rt->anchorMax(anchor);
    rt->anchoredPosition(position);
    rt->sizeDelta(size);
    return go;
}

Vell::Ref<Vell::GameObject> Stretched(const Vell::Ref<Vell::GameObject>& parent, const char* name) {
    auto go = Node(parent, name, {0.0f, 0.0f}, {0, 0}, {0, 0});
    // Anchors at opposite corners with a zero sizeDelta make the node follow the parent's size.
    go->transform().As<Vell::RectTransform>()->anchorMax({1.0f, 1.0f});
    return go;
}

// An image tinted by the colour, showing the sprite at the address when one is named.
void ImageNode(const Vell::Ref<Vell::GameObject>& go, const char* sprite, Vell::Color colour) {
    go->AddComponent<Vell::Image>()->color(colour);
    // An empty name leaves a plain coloured rectangle, which the confirm buttons use.
    if (*sprite) go->AddComponent<Views::ImageSprite>()->sprite = sprite;
}

Vell::Ref<Vell::UI::Text> Label(const Vell::Ref<Vell::GameObject>& go, int size, Vell::Color colour,
                                Vell::TextAnchor alignment) {
    auto text = go->AddComponent<Vell::UI::Text>();
    text->fontSize = size;
    text->alignment = alignment;
    text->color(colour);
    // The text lies over its button and would otherwise take the press.
    text->raycastTarget = false;
    return text;
}

Vell::Ref<Vell::GameObject> SceneCanvas(const char* name, const char* background) {
    Views::ImageSprite::Register();
    auto root = Vell::GameObject::Create<Vell::RectTransform>(name);
    auto canvas = root->AddComponent<Vell::Canvas>();
    canvas->renderMode = Vell::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Core::UI::UIManager::Instance()->UICameraProjection();
    auto scaler = root->AddComponent<Vell::CanvasScaler>();
    scaler->uiScaleMode = Vell::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 2160.0f};
    scaler->screenMatchMode = Vell::CanvasScaler::ScreenMatchMode::Expand;
    ImageNode(Stretched(root, "Background"), background, {1, 1, 1, 1});
    return root;
}

}  // namespace

StartupScreens& StartupScreens::Current() {
    // Not deleted, and reset by assignment in place, so references from Current stay valid across
    // an engine reset while the contents go back to their defaults.
    static StartupScreens* s = [] {
        auto* p = new StartupScreens();
        Vell::Engine::AddResetHook([p] { *p = StartupScreens(); });
        return p;
    }();
    return *s;
}

void InstallStartupHooks() {
    TransportHooks hooks;
    // The lambdas look their values up when called, so a later login shows without installing the
    // hooks again.
    hooks.identity = [] {
        ClientIdentity id;
        id.platform = PluginBridgeService::GetPlatform();
        id.channel = PluginBridgeService::GetChannel();
        id.version = PluginBridgeService::GetVersion();
        id.appIdentifier = AppPreferences::Instance().general.appIdentifier;
        return id;
    };
    // Without a stored account the result is unset; an account without a token gives an empty
    // token instead.
    hooks.account = []() -> std::optional<StoredAccount> {
        auto info = Systems::LoginSystem::UserInfo();
        if (!info) return std::nullopt;
        return StoredAccount{info->userId, info->accessToken.value_or(std::string())};
    };
    hooks.exitGame = [] { PluginBridgeService::ExitGame(); };
    ApiManager::SetHooks(std::move(hooks));
    InstallStatsEnvironment();
}

// Needs loaded preferences, since the version is copied at once, while the functions below look up
// their values when called.
void InstallStatsEnvironment() {
    Stats::Settings().version = AppPreferences::Instance().general.appVersion;
    Stats::StatsEnvironment& env = Stats::Environment();
    env.userId = []() -> std::optional<std::int64_t> {
        const auto info = Systems::LoginSystem::UserInfo();
        if (!info) return std::nullopt;
        return info->userId;
    };
    env.authId = []() -> std::optional<std::string> {
        const auto info = Systems::LoginSystem::UserInfo();
        if (!info) return std::nullopt;
        return info->authId;
    };
    env.sdkChannelId = []() -> std::optional<std::int32_t> {
        const auto sdk = Pay::QuickAndroidSDKManager::Instance();
        // Unset until a login answer has been read, so that a missing channel is not reported as
        // channel 0.
        if (!sdk.IsAlive() || !sdk->LoginResult) return std::nullopt;
        return sdk->LoginResult->channelID;
    };
    env.gameChannelName = [] { return PluginBridgeService::ChannelName(PluginBridgeService::GetChannel()); };
    env.setGameRoleInfo = [](bool isNewRole) {
        if (const auto sdk = Pay::QuickAndroidSDKManager::Instance(); sdk.IsAlive())
            sdk->SetGameRoleInfo(sdk->GetDefaultQuickAndroidGameRoleInfo(), isNewRole);
    };
    env.exitGame = [] {
        if (const auto sdk = Pay::QuickAndroidSDKManager::Instance(); sdk.IsAlive()) sdk->ExitGame();
    };
    // The report goes out without a U8 user id when there is no stored account.
    env.u8Report = [](const Stats::U8Report& r) {
        // The report is a parameter, not a capture: parameters are copied into the coroutine's
        // frame, while captures would die with this temporary lambda once the coroutine has
        // suspended.
        [](Stats::U8Report report) -> Vell::Task<void> {
            (void)co_await Api::UEightApi::Instance().Report(report.u8UserId, report.eventType, report.payAmount,
                                                             report.orderId, report.serverId, report.extension);
        }(r)
                                                   .Forget();
    };
}

// ---- Loader -------------------------------------------------------------------

void Loader::Start() {
    Run(gameObject()->GetComponent<Loader>()).Forget();
}

// Applies the preferences to the engine, so Run calls it only after Init.
void Loader::Setup() {
    Events::Monitor::AutoInit();
    const auto& general = AppPreferences::Instance().general;
    Vell::EngineSettings::runInBackground(general.runInBackground);
    Vell::EngineSettings::sleepTimeout(Vell::EngineSettings::kNeverSleep);
    Vell::EngineSettings::multiTouchEnabled(general.multiTouchEnabled);
    Vell::EngineSettings::targetFrameRate(general.targetFrameRate);
}

// The order is fixed: the hooks and Setup read AppPreferences::Instance, which throws until Init
// is done. They act on global state and run even if the scene went away meanwhile; only the
// widgets below need it.
Vell::Task<void> Loader::Run(Vell::Ref<Loader> self) {
    co_await AppPreferences::Init();
    InstallStartupHooks();
    Systems::LoginSystem::RegisterHandlers();
    Setup();
    if (!self.IsAlive()) co_return;
    if (self->_txtVersion.IsAlive()) {
        // Channel name "demo" and version "1.2.0" show as "demo_1.2.0".
        self->_txtVersion->text(
            fmt::format("{0}_{1}", PluginBridgeService::ChannelName(PluginBridgeService::GetChannel()),
                        PluginBridgeService::GetVersion()));
        // A long channel name or version must not wrap or clip.
        if (auto rt = self->_txtVersion->gameObject()->transform().As<Vell::RectTransform>(); rt.IsAlive())
            rt->sizeDelta(
                {std::max(rt->sizeDelta().x, self->_txtVersion->preferredWidth()), rt->sizeDelta().y});
    }
    SetActive(self->_slider, false);
    Startup(self).Forget();
}

Vell::Task<void> Loader::Startup(Vell::Ref<Loader> self) {
    if (AppPreferences::Instance().server.enableDynamicServer) {
        // InitDynamicServer returns true only after it has started ApiManager; a failed fetch, an
        // unreadable list or a refused address goes on to the configured server.
        if (!co_await InitDynamicServer()) InitDefaultSever();
    } else {
        InitDefaultSever();
    }
    co_await CheckRes(self);

    // The analytics service may be missing here (the application is quitting,
    // or it is gone): the agreement waits for it rather than reading nothing.
    if (!Agreed()) {
        // Confirming records the consent, which ends the wait below; cancelling leaves the
        // application.
        auto onConfirm = [] {
            if (auto s = Stats::StatsService::Instance(); s.IsAlive()) s->IsAuthorizePrivacyPolicy(true);
        };
        auto onCancel = [] { PluginBridgeService::ExitGame(); };
        // The end of the screen's task is not taken as consent: the loop after it tests the stored
        // answer.
        if (const auto& show = StartupScreens::Current().showAgreement) co_await show(onConfirm, onCancel);
        while (!Agreed()) co_await Vell::NextFrame();
    }
    // Agreed() has just seen the service alive.
    const Vell::Ref<Stats::StatsService> stats = Stats::StatsService::Instance();
    co_await stats->Startup();
    // The service can be destroyed while it starts up, and the handle is used directly below.
    if (!stats.IsAlive()) co_return;
    stats->TrackActive();
    Track(Stats::TrackEvent::GameStart);
    TypeEventSystem::Global().Send(GameStartEvent{});
    Track(Stats::TrackEvent::StartLoading);
    co_await CheckVersion(self);
    if (const auto& show = StartupScreens::Current().showEntry) show();
    Pay::QuickAndroidSDKManager::Instance()->InitSDK();
}

// Chooses between the production and staging addresses; devServerUrl plays no part. An address
// that is refused throws, which ends Startup before its later steps run.
void Loader::InitDefaultSever() {
    const auto& server = AppPreferences::Instance().server;
    const std::string& url = server.enableProdServer ? server.prodServerUrl : server.stgServerUrl;
    if (!IsServerAddress(url))
        throw Vell::FormatError("Invalid URI: the server address \"" + url + "\" is not absolute");
    ApiManager::Startup(url);
}

// Joins folder, version and ".json" into one address with forward slashes. Folder lists\cn and
// version 1.2.0 first give lists\cn/1.2.0.json and, after the replacement, lists/cn/1.2.0.json.
std::string Loader::DynamicServerListUrl(const std::string& folder, const std::string& version) {
    std::string url = folder;
    if (!url.empty() && url.back() != '/') url += '/';
    url += version + ".json";
    std::replace(url.begin(), url.end(), '\\', '/');
    return url;
}

std::optional<Loader::SeverByChannelData> Loader::ParseServerList(const std::string& body,
                                                                  const std::string& channelKey) {
    // With exceptions off, broken JSON comes back as a discarded value and is refused like a
    // non-object.
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto it = j.find(channelKey);
    // The default entry stands in only for an absent channel; a channel entry that is present but
    // malformed refuses the list.
    if (it == j.end()) it = j.find("default");
    if (it == j.end() || !it->is_object()) return std::nullopt;
    const nlohmann::json& v = *it;
    // Returns false only for a value of the wrong kind. Absent and null texts return true and
    // leave out alone.
    auto text = [](const nlohmann::json& o, const char* name, std::string& out) {
        auto f = o.find(name);
        if (f == o.end() || f->is_null()) return true;
        if (!f->is_string()) return false;
        out = f->get<std::string>();
        return true;
    };
    SeverByChannelData data;
    if (!text(v, "comment", data.comment)) return std::nullopt;
    // An absent api passes here; the address is tested before use in InitDynamicServer.
    if (auto api = v.find("api"); api != v.end() && !api->is_null()) {
        if (!api->is_object() || !text(*api, "url", data.api.url)) return std::nullopt;
    }
    if (auto m = v.find("maintenance"); m != v.end() && !m->is_null()) {
        if (!m->is_object()) return std::nullopt;
        if (auto s = m->find("state"); s != m->end() && !s->is_null()) {
            if (!s->is_boolean()) return std::nullopt;
            data.maintenance.state = s->get<bool>();
        }
        if (!text(*m, "title", data.maintenance.title) || !text(*m, "message", data.maintenance.message))
            return std::nullopt;
    }
    return data;
}

Vell::Task<bool> Loader::InitDynamicServer() {
    const std::string url = DynamicServerListUrl(AppPreferences::Instance().server.dynamicServerlUrl,
                                                 PluginBridgeService::GetVersion());
    const ::Oru::GameChannel channel = PluginBridgeService::GetChannel();
    Vell::HttpRequest request;
    request.method = "GET";
    request.url = url;
    // Bounds how long an unreachable host can delay the start before the configured address is
    // used.
    request.timeout = 5.0;
    Vell::HttpResponse response;
    try {
        response = co_await Vell::Http::SendAsync(std::move(request));
    } catch (const std::exception&) {
        // A transport error becomes false, since a throw here would end Startup.
        co_return false;
    }
    if (!response.IsSuccess()) co_return false;
    Vell::Log::Info("rspTxt:" + response.body);
    // The channel name is lowered, so the list's keys have to be in lower case to match.
    const auto data = ParseServerList(response.body, Lower(PluginBridgeService::ChannelName(channel)));
    // A list that cannot be read falls back like a failed fetch instead of ending the start-up.
    if (!data) {
        Vell::Log::Error("The server list is not of the expected layout; using the configured address");
        co_return false;
    }
    co_return InitDynamicServer(data);
}

// On true ApiManager has been started on the listed address; on each false path it has not been
// started here.
bool Loader::InitDynamicServer(const std::optional<SeverByChannelData>& data) {
    if (!data) return false;
    if (data->maintenance.state) {
        const MaintenanceData notice = data->maintenance;
        // The button's icon is in this atlas, so the alert waits for it. The notice is captured by
        // value because the callback can run after data is gone.
        ResManager::LoadSpriteAtlasAsync("CommonAtlas", [notice](Vell::Ref<Vell::SpriteAtlas>) {
            IAppDialogs* dialogs = AppDialogs::Current();
            if (!dialogs) return;
            AlertParam alert;
            alert.title = notice.title;
            alert.content = notice.message;
            alert.onlyOneButton = true;
            alert.btnConfirmIcon = "CommonAtlas/Common_Btn_1_1_M";
            alert.btnConfirmCallback = [] { PluginBridgeService::ExitGame(); };
            dialogs->ShowAlert(std::move(alert));
        });
        return false;
    }
    if (!IsServerAddress(data->api.url)) {
        Vell::Log::Error("The server list names no absolute http(s) address; using the configured address");
        return false;
    }
    ApiManager::Startup(data->api.url);
    return true;
}

Vell::Task<void> Loader::CheckRes(Vell::Ref<Loader> self) {
    // Shared with the event handlers, which can outlive this coroutine; starting at true lets a
    // run without an update through at once.
    auto pass = std::make_shared<bool>(true);
    // The handler outlives the sequence (a later assignment replaces it), so it holds the scene weakly.
    std::weak_ptr<Loader> progressTarget = self.shared();
    ResManager::ProgressEvent() = [progressTarget, pass](float progress, std::string text) {
        auto self = progressTarget.lock();
        if (!self || !self->IsAlive()) return;
        if (self->_slider.IsAlive()) self->_slider->value(progress);
        if (self->_txtTips.IsAlive()) self->_txtTips->text(std::move(text));
        // Reports just short of 1 count as finished: 0.995 ends the wait, 0.99 does not.
        if (progress > 0.99f) {
            *pass = true;
            SetActive(self->_slider, false);
        }
    };
    auto [hasUpdate, size, keys] = co_await ResManager::CheckUpdate();
    Stats::StatsProperties props;
    props.Add("update_check", Stats::StatsValue(std::string(hasUpdate ? "yes" : "no")));
    Track(Stats::TrackEvent::CheckUpdate, &props);
    TypeEventSystem::Global().Send(CheckResUpdateEvent{});
    if (hasUpdate) {
        if (self.IsAlive()) SetActive(self->_slider, true);
        *pass = false;
        Track(Stats::TrackEvent::UpdateStart);
        TypeEventSystem::Global().Send(ResUpdateStartEvent{});
        // A download that ends without a last progress report, or fails, must
        // not hold the start-up for good.
        auto retry = std::make_shared<std::function<void()>>();
        std::weak_ptr<Loader> weak = self.shared();
        // Set before the download starts, so that a quick result is not missed. Success releases
        // the wait; failure leaves it in place and offers a retry, which starts the download
        // again.
        ResManager::CompletionEvent() = [pass, retry, weak](bool ok) {
            if (ok) {
                *pass = true;
                if (auto l = weak.lock(); l && l->IsAlive()) SetActive(l->_slider, false);
                return;
            }
            if (IAppDialogs* dialogs = AppDialogs::Current()) {
                AlertParam alert;
                alert.content = "资源下载失败，请检查网络后重试";
                alert.onlyOneButton = true;
                alert.btnConfirmText = "重试";
                // The function is filled in after this handler is made, so it is read through the
                // pointer on the press. It holds only the keys, so no ownership cycle arises.
                alert.btnConfirmCallback = [retry] { (*retry)(); };
                dialogs->ShowAlert(std::move(alert));
            }
        };
        *retry = [keys = keys] { Download(keys).Forget(); };
        // On mobile data the player is shown the size and confirms first; otherwise the download
        // starts without asking.
        if (Vell::Network::Reachability() == Vell::NetworkReachability::CarrierData && self.IsAlive()) {
            // The panel's button holds the action: a strong handle would keep the scene alive.
            std::weak_ptr<Loader> loader = self.shared();
            // The last argument hides the cancel button, so the panel offers no way past the
            // download.
            self->PopupConfirm(
                "发现新资源，即将下载的资源大小为 " + size + "MB",
                [loader, keys = keys] {
                    if (auto l = loader.lock(); l && l->IsAlive()) SetActive(l->_confirmView, false);
                    Download(keys).Forget();
                },
                nullptr, std::nullopt, std::nullopt, true);
        } else {
            co_await ResManager::DownloadAssets(keys, false);
        }
        Track(Stats::TrackEvent::UpdateDone);
        TypeEventSystem::Global().Send(ResUpdateDoneEvent{});
    }
    while (!*pass) co_await Vell::NextFrame();
}

Vell::Task<void> Loader::CheckVersion(Vell::Ref<Loader> self) {
    const Api::VersionApi::UpdateCheck check = co_await Api::VersionApi::Instance().CheckVersionUpdate();
    // With no newer version the wait below is skipped. Otherwise only the cancel action sets the
    // flag, so opening the address keeps the start on hold, and a forced update, which hides
    // cancel, does not go on.
    auto pass = std::make_shared<bool>(!check.hasNewer);
    if (check.hasNewer && self.IsAlive()) {
        const ::Oru::VersionInfo& info = check.info;
        const std::string url = info.url();
        self->PopupConfirm(
            IsBlank(info.content()) ? "发现新版本，赶快下载吧！" : info.content(),
            [url] {
                if (!IsBlank(url)) Vell::UrlOpener::Open(url);
            },
            [pass] { *pass = true; }, IsBlank(info.btnoktext()) ? "更新" : info.btnoktext(),
            IsBlank(info.btncanceltext()) ? "跳过" : info.btncanceltext(), check.forced);
    }
    while (!*pass) co_await Vell::NextFrame();
}

// One panel serves both the resource and the version question, so each call replaces the texts,
// the listeners and the cancel button's visibility. OK does not close the panel; okAction has to
// do so when wanted, as the resource download does. Cancel closes it first and then runs
// cancelAction.
void Loader::PopupConfirm(const std::string& content, std::function<void()> okAction,
                          std::function<void()> cancelAction, std::optional<std::string> okText,
                          std::optional<std::string> cancelText, bool singleBtn) {
    if (_txtConfirmContent.IsAlive()) _txtConfirmContent->text(content);
    SetLabel(_btnConfirmOk, okText.value_or("确定"));
    if (_btnConfirmOk.IsAlive()) {
        // Without this a press would also run the previous question's action.
        _btnConfirmOk->onClick.RemoveAllListeners();
        _btnConfirmOk->onClick.AddListener([okAction] {
            if (okAction) okAction();
        });
    }
    SetActive(_btnConfirmCancel, !singleBtn);
    SetLabel(_btnConfirmCancel, cancelText.value_or("取消"));
    if (_btnConfirmCancel.IsAlive()) {
        _btnConfirmCancel->onClick.RemoveAllListeners();
        // The button sits inside this panel, so a strong handle would make the two keep each other
        // alive.
        std::weak_ptr<Vell::GameObject> panel = _confirmView.shared();
        _btnConfirmCancel->onClick.AddListener([panel, cancelAction] {
            if (auto p = panel.lock(); p && p->IsAlive()) p->SetActive(false);
            if (cancelAction) cancelAction();
        });
    }
    SetActive(_confirmView, true);
}

// Builds the widgets, then the Loader that refers to them, and returns its handle; positions are
// in design units.
Vell::Ref<Loader> Loader::BuildScene() {
    Vell::Ref<Vell::GameObject> root = SceneCanvas("Loader", "Loader_Bg");
    auto slider = Node(root, "Slider", {0.5f, 0.0f}, {0, 300}, {800, 32})->AddComponent<Vell::Slider>();
    ImageNode(slider->gameObject(), "Slider_Bg", {1, 1, 1, 1});
    Vell::Ref<Vell::GameObject> fill = Stretched(slider->gameObject(), "Fill");
    ImageNode(fill, "Slider_Fill", {1, 1, 1, 1});
    slider->fillRect = fill->transform().As<Vell::RectTransform>();
    auto tips = Label(Node(root, "TxtTips", {0.5f, 0.0f}, {0, 380}, {1000, 60}), 32, {1, 1, 1, 1},
                      Vell::TextAnchor::MiddleCenter);
    Vell::Ref<Vell::GameObject> versionNode = Node(root, "TxtVersion", {0.0f, 0.0f}, {20, 20}, {400, 50});
    // A pivot at the lower left keeps the left edge at 20 when Run widens the label: going from
    // 400 to 520, it grows to the right only.
    versionNode->transform().As<Vell::RectTransform>()->pivot({0.0f, 0.0f});
    auto version = Label(versionNode, 30, {1, 1, 1, 1}, Vell::TextAnchor::MiddleLeft);
    Vell::Ref<Vell::GameObject> panel = Node(root, "ConfirmView", {0.5f, 0.5f}, {0, 0}, {900, 600});
    ImageNode(panel, "Confirm_Bg", {1, 1, 1, 1});
    auto button = [&panel](const char* name, float x, Vell::Color colour) {
        // The two buttons pass 180 and -180 for x, which is 360 apart, so at width 300 a gap of 60
        // remains between them.
        Vell::Ref<Vell::GameObject> go = Node(panel, name, {0.5f, 0.5f}, {x, -180}, {300, 110});
        ImageNode(go, "", colour);
        Label(Stretched(go, "Text"), 40, {0.2f, 0.2f, 0.2f, 1}, Vell::TextAnchor::MiddleCenter);
        return go->AddComponent<Vell::Button>();
    };
    auto ok = button("BtnOk", 180, {0.27f, 0.67f, 0.35f, 1});
    auto cancel = button("BtnCancel", -180, {0.75f, 0.45f, 0.3f, 1});
    auto contentText = Label(Node(panel, "TxtContent", {0.5f, 0.5f}, {0, 80}, {800, 320}), 36,
                             {0.2f, 0.2f, 0.2f, 1}, Vell::TextAnchor::MiddleCenter);
    // Hidden until PopupConfirm has a question to show.
    panel->SetActive(false);
    // Fields first: Start runs when the component is added to an active object.
    auto host = Vell::GameObject::Create("LoaderController");
    host->SetActive(false);
    host->transform()->SetParent(root->transform());
    auto loader = host->AddComponent<Loader>();
    loader->_slider = slider;
    loader->_txtTips = tips;
    loader->_txtVersion = version;
    loader->_confirmView = panel;
    loader->_btnConfirmOk = ok;
    loader->_btnConfirmCancel = cancel;
    loader->_txtConfirmContent = contentText;
    host->AddComponent<LoaderDebug>();
    host->SetActive(true);
    return loader;
}

// ---- Splash and the debug overlay ------------------------------------------------

void Splash::Start() {
    Run().Forget();
}

Vell::Task<void> Splash::Run() {
    auto setting = Scenes::SceneSetting::Instance();
    // Cut to whole milliseconds: 1.2345 becomes 1234 and a wait of 1.234, while 3.0 stays 3.0.
    const int ms = static_cast<int>(setting->splashDuration * 1000.0f);
    co_await Vell::Delay(static_cast<float>(ms) / 1000.0f);
    Vell::SceneManager::LoadScene("Loader");
}

// The sizes are derived from the width once, so a later resize is not followed. A width of 1080
// gives _bw 540, _bh 270, _space 67.5 and _fontSize 135.
void LoaderDebug::Start() {
    _sw = static_cast<float>(Vell::Screen::width());
    _sh = static_cast<float>(Vell::Screen::height());
    _bw = _sw * 0.5f;
    _bh = _bw * 0.5f;
    _space = _bh * 0.25f;
    _fontSize = static_cast<int>(_bh) / 2;
}

void LoaderDebug::Update() {
    // IsLoaded comes first because Instance throws until the preferences are there, and frames can
    // pass while Init is still loading.
    if (!AppPreferences::IsLoaded() || AppPreferences::Instance().server.enableProdServer) return;
    Vell::GUIStyle style = Vell::GUI::label();
    style.fontSize = _fontSize;
    style.textColor = Vell::Color(1.0f, 0.0f, 0.0f, 1.0f);
    // Centred on the screen's height: with height 2160 and font size 135 the top is 1080 - 67 =
    // 1013, the half being an integer division.
    Vell::GUI::Label(
        Vell::Rect(0.0f, _sh * 0.5f - static_cast<float>(_fontSize / 2), _sw, static_cast<float>(_fontSize)),
        "当前不是生产环境", style);
}

// Splash::Run loads the second scene by name, so "Loader" must stay the same in both places.
void RegisterStartupScenes() {
    Vell::SceneManager::AddScene("Splash",
                                 [] { SceneCanvas("Splash", "Splash_Bg")->AddComponent<Splash>(); });
    Vell::SceneManager::AddScene("Loader", [] { Loader::BuildScene(); });
}

}  // namespace Oru::App
