/*
 * Decides whether a game function is open to this client, from a list of function rows whose
 * blacklists are text. CanUnlockFunction fetches the list on first need, keeps it in
 * _functionInfos, and matches the client's channel and version against the parsed blacklist; the
 * payment, audit and transition checks build on it. CanSkipAd reads the same text format but
 * fetches anew and looks for a user id instead. When the list cannot be had, the answer is false.
 */
#include "Oru/App/Api/FunctionApi.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "App/Protobuf/Endpoints.h"
#include "Vell/Core/Engine.h"
#include "Vell/Lang/StringSplit.h"

namespace Oru::App::Api {

namespace Protocol = ::App::Runtime::Protocol;

namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

constexpr std::string_view kChannelPrefix = "GameChannel_";

// Case-sensitive, with the blanks around the token ignored.
::Oru::GameChannel ParseChannel(std::string_view text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // A number is accepted only if it fills the whole token, so "12x" falls through to the name
    // lookup. It is cast without a check against the enum, which lets ChannelToken's output for
    // undefined values be read back.
    const std::string token(text);
    int number = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), number);
    if (!token.empty() && ec == std::errc() && end == token.data() + token.size())
        return static_cast<::Oru::GameChannel>(number);
    ::Oru::GameChannel channel = ::Oru::GameChannel_None;
    // The enum names carry the prefix and the tokens do not: "None" is looked up as
    // "GameChannel_None". An unknown name ends up as GameChannel_None as well.
    if (::Oru::GameChannel_Parse(std::string(kChannelPrefix) + token, &channel)) return channel;
    return ::Oru::GameChannel_None;
}

const ::Oru::FunctionInfo* FindFunction(const std::vector<::Oru::FunctionInfo>& infos,
                                        ::Oru::GameFunction func) {
    for (const auto& info : infos)
        if (info.gamefunction() == func) return &info;
    return nullptr;
}

}  // namespace

// Undefined values have no name to cut the prefix from, so they are written as decimal numbers.
std::string ChannelToken(::Oru::GameChannel channel) {
    if (!::Oru::GameChannel_IsValid(channel)) return std::to_string(static_cast<int>(channel));
    return ::Oru::GameChannel_Name(channel).substr(kChannelPrefix.size());
}

// Blank text gives nullopt, but text with only blank pieces, such as " | ", gives an empty list.
// In each piece the first field is the channel and the rest are versions: "None,1.0,1.1" becomes
// GameChannel_None with "1.0" and "1.1".
std::optional<std::vector<BlacklistInfo>> BlacklistInfo::StringToList(const std::string& str) {
    if (IsBlank(str)) return std::nullopt;
    std::vector<BlacklistInfo> list;
    for (const std::string& piece : Vell::Lang::SplitToStrings(str, '|')) {
        if (IsBlank(piece)) continue;
        std::vector<std::string> fields = Vell::Lang::SplitToStrings(piece, ',');
        BlacklistInfo entry;
        entry.channel = ParseChannel(fields[0]);
        entry.versionList.assign(fields.begin() + 1, fields.end());
        list.push_back(std::move(entry));
    }
    return list;
}

std::string BlacklistInfo::ListToString(const std::optional<std::vector<BlacklistInfo>>& list) {
    if (!list || list->empty()) return {};
    std::string out;
    for (const BlacklistInfo& e : *list) {
        out += ChannelToken(e.channel);
        for (const std::string& v : e.versionList) out += "," + v;
        out += "|";
    }
    // Each entry ends with a bar, so the last one is dropped: None with 1.0, then None without
    // versions, gives "None,1.0|None". The early return above guarantees there is a character to
    // remove.
    out.pop_back();
    return out;
}

FunctionApi& FunctionApi::Instance() {
    static std::unique_ptr<FunctionApi>* slot = [] {
        auto* s = new std::unique_ptr<FunctionApi>(std::make_unique<FunctionApi>());
        Vell::Engine::AddResetHook([s] { *s = std::make_unique<FunctionApi>(); });
        return s;
    }();
    return **slot;
}

Vell::Task<std::pair<ReplyPart<::Oru::Result>, std::optional<std::vector<::Oru::FunctionInfo>>>>
FunctionApi::GetAll() {
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kFunctionGetAll.path);
    std::optional<std::vector<::Oru::FunctionInfo>> infos;
    if (auto reply = Protocol::Find<::Oru::GetAllFunctionReply>(sm))
        infos.emplace(reply->infos().begin(), reply->infos().end());
    co_return std::pair{Protocol::Find<::Oru::Result>(sm), std::move(infos)};
}

Vell::Task<bool> FunctionApi::CanUnlockFunction(::Oru::GameFunction func, bool debug) {
    // Read before the first suspension, so the check uses the identity the client had when it
    // asked.
    const ClientIdentity id = ApiManager::CurrentIdentity();
    FunctionApi& self = Instance();
    if (!self._functionInfos) {
        auto [result, infos] = co_await self.GetAll();
        // A failed fetch stores nothing, so the next call tries again.
        if (!result || result->errcode() != ::Oru::ErrorCode_Success) co_return false;
        // Instance() is looked up again because a reset during the wait replaces the object.
        Instance()._functionInfos = std::move(infos);
    }
    const auto& cache = Instance()._functionInfos;
    if (!cache) co_return false;
    const ::Oru::FunctionInfo* info = FindFunction(*cache, func);
    if (info == nullptr) co_return false;
    const auto list = BlacklistInfo::StringToList(debug ? info->debugblacklist() : info->blacklist());
    // No blacklist means open to everyone, whereas a function without a row was already refused
    // above.
    if (!list) co_return true;
    for (const BlacklistInfo& e : *list) {
        // An entry for GameChannel_None applies to every channel. An entry without versions then
        // blocks all versions, otherwise the version must match exactly.
        if (e.channel != ::Oru::GameChannel_None && e.channel != id.channel) continue;
        if (e.versionList.empty() ||
            std::find(e.versionList.begin(), e.versionList.end(), id.version) != e.versionList.end())
            co_return false;
    }
    co_return true;
}

// Both the general switch and the platform's own must be open. Windows shares Android's switch,
// and any other platform cannot pay.
Vell::Task<bool> FunctionApi::CanPay() {
    const bool pay = co_await Instance().CanUnlockFunction(::Oru::GameFunction_Pay, false);
    if (!pay) co_return false;
    ::Oru::GameFunction platformPay = ::Oru::GameFunction_None;
    switch (ApiManager::CurrentIdentity().platform) {
        case ::Oru::GamePlatform_Ios:
            platformPay = ::Oru::GameFunction_IosPay;
            break;
        case ::Oru::GamePlatform_Android:
        case ::Oru::GamePlatform_Windows:
            platformPay = ::Oru::GameFunction_AndroidPay;
            break;
        default:
            co_return false;
    }
    const bool open = co_await Instance().CanUnlockFunction(platformPay, false);
    co_return open;
}

Vell::Task<bool> FunctionApi::IsAuditPassed() {
    return CanUnlockFunction(::Oru::GameFunction_Audit, false);
}
Vell::Task<bool> FunctionApi::IsOpenRechargeBates() {
    return CanUnlockFunction(::Oru::GameFunction_RechargeRebates, false);
}
Vell::Task<bool> FunctionApi::IsOpenIosScoreReward() {
    return CanUnlockFunction(::Oru::GameFunction_IosScoreReward, false);
}

Vell::Task<bool> FunctionApi::OpenTransitionGame() {
    const bool ok = co_await Instance().CanUnlockFunction(::Oru::GameFunction_TransitionGame, false);
    const auto& cache = Instance()._functionInfos;
    // The answer is inverted: true only when the function has a row and is blocked. The row lookup
    // is needed because ok is also false when the fetch failed or the row is absent.
    co_return cache&& FindFunction(*cache, ::Oru::GameFunction_TransitionGame) != nullptr && !ok;
}

// Here the version fields hold user ids and the channel is ignored: with "None,1001,1002", user
// "1001" skips ads. Being listed grants something, so an absent blacklist means false, the reverse
// of CanUnlockFunction.
Vell::Task<bool> FunctionApi::CanSkipAd(std::string userId, bool debug) {
    auto [result, infos] = co_await Instance().GetAll();
    if (!result || result->errcode() != ::Oru::ErrorCode_Success || !infos) co_return false;
    const ::Oru::FunctionInfo* info = FindFunction(*infos, ::Oru::GameFunction_Ads);
    if (info == nullptr) co_return false;
    const auto list = BlacklistInfo::StringToList(debug ? info->debugblacklist() : info->blacklist());
    if (!list) co_return false;
    for (const BlacklistInfo& e : *list)
        if (std::find(e.versionList.begin(), e.versionList.end(), userId) != e.versionList.end())
            co_return true;
    co_return false;
}

}  // namespace Oru::App::Api
