#include "Oru/App/Api/VersionApi.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "App/Protobuf/Endpoints.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringSplit.h"

namespace Oru::App::Api {

namespace Protocol = ::App::Runtime::Protocol;

namespace {

template <class T>
T& EndpointInstance() {
    static std::unique_ptr<T>* slot = [] {
        auto* s = new std::unique_ptr<T>(std::make_unique<T>());
        Vell::Engine::AddResetHook([s] { *s = std::make_unique<T>(); });
        return s;
    }();
    return **slot;
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The list is one free text: no separator is read, so "1.0.1" is forced by
// a list naming "1.0.10".
bool ListsVersion(std::string_view list, std::string_view version) {
    return !version.empty() && list.find(version) != std::string_view::npos;
}

}  // namespace

VersionApi& VersionApi::Instance() {
    return EndpointInstance<VersionApi>();
}
NoticeApi& NoticeApi::Instance() {
    return EndpointInstance<NoticeApi>();
}
AgreementApi& AgreementApi::Instance() {
    return EndpointInstance<AgreementApi>();
}

std::int64_t VersionApi::ParseVersion(const std::string& version) {
    if (IsBlank(version)) return 0;
    const std::vector<std::string> parts = Vell::Lang::SplitToStrings(version, '.');
    if (parts.size() != 3) {
        Vell::Log::Error("版本号必须是三段，比如: 1.0.1");
        return 0;
    }
    std::int64_t n[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const std::string& p = parts[static_cast<std::size_t>(i)];
        const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), n[i]);
        if (ec != std::errc() || end != p.data() + p.size()) {
            Vell::Log::Error("version part is not a number: " + version);
            return 0;
        }
    }
    // Pieces of any length are allowed, so the sum can leave the 64-bit range.
    std::int64_t value = 0;
    std::int64_t minor = 0;
    if (__builtin_mul_overflow(n[0], std::int64_t{100000000}, &value) ||
        __builtin_mul_overflow(n[1], std::int64_t{10000}, &minor) ||
        __builtin_add_overflow(value, minor, &value) || __builtin_add_overflow(value, n[2], &value)) {
        Vell::Log::Error("version is out of range: " + version);
        return 0;
    }
    return value;
}

Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::VersionInfo>>> VersionApi::Get(
    ::Oru::GameChannel channel) {
    ::Oru::GetVersionReq req;
    req.set_gamechannel(channel);
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kVersionGet.path, req);
    ReplyPart<::Oru::VersionInfo> info;
    if (auto reply = Protocol::Find<::Oru::GetVersionReply>(sm); reply && reply->has_info())
        info = ReplyPart<::Oru::VersionInfo>(reply, &reply->info());
    co_return std::pair{Protocol::Find<::Oru::Result>(sm), info};
}

Vell::Task<VersionApi::UpdateCheck> VersionApi::CheckVersionUpdate() {
    const ClientIdentity id = ApiManager::CurrentIdentity();
    auto [result, info] = co_await Instance().Get(id.channel);
    UpdateCheck check;
    if (!result || result->errcode() != ::Oru::ErrorCode_Success) co_return check;
    if (info) check.info = *info;
    const std::int64_t current = ParseVersion(id.version);
    check.hasNewer = current < ParseVersion(check.info.version());
    check.forced = current < ParseVersion(check.info.minversion()) ||
                   ListsVersion(check.info.forceupdatelist(), id.version);
    co_return check;
}

Vell::Task<std::pair<ReplyPart<::Oru::Result>, ReplyPart<::Oru::NoticeInfo>>> NoticeApi::Get(
    ::Oru::GameChannel channel) {
    ::Oru::GetNoticeReq req;
    req.set_gamechannel(channel);
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kNoticeGet.path, req);
    ReplyPart<::Oru::NoticeInfo> info;
    if (auto reply = Protocol::Find<::Oru::GetNoticeReply>(sm); reply && reply->has_info())
        info = ReplyPart<::Oru::NoticeInfo>(reply, &reply->info());
    co_return std::pair{Protocol::Find<::Oru::Result>(sm), info};
}

void AgreementApi::Get(::Oru::GameChannel channel, ::Oru::AgreementType type,
                       std::function<void(std::shared_ptr<const ::Oru::AgreementInfo>)> callback) {
    ::Oru::GetAgreementReq req;
    req.set_gamechannel(channel);
    req.set_agreementtype(type);
    Send(Oru::Endpoints::kAgreementGet.path, req, [callback = std::move(callback)](const ReplyPtr& sm) {
        if (!callback) return;
        std::shared_ptr<const ::Oru::AgreementInfo> info;
        if (auto reply = Protocol::Find<::Oru::GetAgreementReply>(sm); reply && reply->has_info())
            info = std::shared_ptr<const ::Oru::AgreementInfo>(reply, &reply->info());
        callback(info);
    });
}

}  // namespace Oru::App::Api
