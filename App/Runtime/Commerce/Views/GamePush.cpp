/*
 * Keeps the promotion settings and the promotion source, each in a process-wide slot that is
 * filled on first use and emptied by an engine reset hook. The settings come from a JSON resource
 * laid over built-in defaults, and their hosts decide which icon addresses are accepted. The
 * source can be swapped through SetCurrent; until then a default one supplies blank entries after
 * a one-frame wait.
 */
#include "App/Runtime/Commerce/Views/GamePush.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "Vell/Assets/Resources.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"

namespace Oru::App::GamePush::Runtime::Core {
namespace {

Vell::Ref<GamePushSetting>& HeldSetting() {
    // The initialiser runs once, so the hook is added once however often the slot is read. The
    // hook empties the slot rather than ending it, and the next Instance() loads the setting anew.
    static Vell::Ref<GamePushSetting> instance = [] {
        Vell::Engine::AddResetHook([] { HeldSetting().Reset(); });
        return Vell::Ref<GamePushSetting>{};
    }();
    return instance;
}

std::shared_ptr<IGamePush>& HeldSource() {
    // Returned by reference so that Current and SetCurrent write to the same slot the reset hook
    // empties.
    static std::shared_ptr<IGamePush> source = [] {
        Vell::Engine::AddResetHook([] { HeldSource().reset(); });
        return std::shared_ptr<IGamePush>{};
    }();
    return source;
}

// The comma expression gives the call a value, which lets the registration run as part of static
// initialisation.
[[maybe_unused]] const bool registered =
    (Vell::ScriptableAssetRegistry::Register<GamePushSetting>("GamePushSetting"), true);

// The host of an https address, lower-case; empty for anything else, user info included.
std::string HttpsHost(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    // The bare scheme is 8 characters and names no host, so a length of 8 or less is refused; this
    // also keeps the loop below within the string.
    if (url.size() <= scheme.size()) return {};
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (static_cast<char>(std::tolower(static_cast<unsigned char>(url[i]))) != scheme[i]) return {};
    const std::size_t start = scheme.size();
    // The authority runs to the first slash, question mark or hash, or to the end of the text.
    // "Img:8443" then loses its port and its capitals and becomes "img".
    const std::size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) return {};
    if (const std::size_t colon = authority.rfind(':'); colon != std::string::npos) authority.resize(colon);
    for (char& c : authority) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return authority;
}

}  // namespace

// Every field is read and checked in a local first and assigned only at the end, so a value of the
// wrong kind throws and leaves the settings as they were. A missing field keeps its present value.
void GamePushSetting::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw Vell::FormatError("GamePushSetting is not a JSON object");
    auto text = [&json](const char* name, std::string value) {
        const auto it = json.find(name);
        if (it == json.end()) return value;
        if (!it->is_string())
            throw Vell::FormatError(std::string("GamePushSetting field \"") + name +
                                    "\" has a value of the wrong kind");
        return it->get<std::string>();
    };
    std::string version = text("versionUrl", versionUrl);
    std::string config = text("configUrl", configUrl);
    std::string res = text("resUrl", resUrl);
    std::string product = text("productId", productId);
    float speed = scrollSpeed;
    if (const auto it = json.find("scrollSpeed"); it != json.end()) {
        if (!it->is_number())
            throw Vell::FormatError("GamePushSetting field \"scrollSpeed\" has a value of the wrong kind");
        speed = it->get<float>();
    }
    versionUrl = std::move(version);
    configUrl = std::move(config);
    resUrl = std::move(res);
    productId = std::move(product);
    scrollSpeed = speed;
}

Vell::Ref<GamePushSetting> GamePushSetting::Instance() {
    Vell::Ref<GamePushSetting>& held = HeldSetting();
    if (!held.IsSet()) {
        held = Vell::Resources::Load<GamePushSetting>("GamePushSetting");
        // The default object is held too, so a missing resource is not looked for again until the
        // slot is reset.
        if (!held.IsSet()) held = Vell::MakeRef<GamePushSetting>();
    }
    return held;
}

bool GamePushSetting::IsAllowedResUrl(const std::string& url) const {
    const std::string host = HttpsHost(url);
    if (host.empty()) return false;
    // Hosts must match exactly: a subdomain of a known host is refused, and ports and paths do not
    // count. A blank setting gives an empty host and can match nothing, as an empty requested host
    // has already been turned away.
    for (const std::string* known : {&versionUrl, &configUrl, &resUrl})
        if (HttpsHost(*known) == host) return true;
    return false;
}

IGamePush& IGamePush::Current() {
    std::shared_ptr<IGamePush>& source = HeldSource();
    // Made when first needed, so setting a null source brings the default back on the next call.
    if (!source) source = std::make_shared<DefaultGamePush>();
    return *source;
}

void IGamePush::SetCurrent(std::shared_ptr<IGamePush> source) {
    HeldSource() = std::move(source);
}

Vell::Task<void> DefaultGamePush::PullData() {
    co_await Vell::NextFrame();
}

std::optional<GamePushList> DefaultGamePush::GetData() {
    GamePushList list;
    // Each call makes ten new records. Their icon addresses are blank, so the entries showing them
    // send no request.
    list.reserve(10);
    for (int i = 0; i < 10; ++i) list.push_back(std::make_shared<GamePushData>());
    return list;
}

}  // namespace Oru::App::GamePush::Runtime::Core
