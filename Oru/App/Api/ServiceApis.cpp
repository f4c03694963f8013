#include "Oru/App/Api/ServiceApis.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "App/Protobuf/Endpoints.h"
#include "Oru/App/Api/Endpoint.h"
#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Extensions/RewardsInfoExtension.h"
#include "Vell/Core/Crypto/Md5.h"
#include "Vell/Platform/Http/Http.h"

namespace Oru::App::Api {

namespace Protocol = ::App::Runtime::Protocol;

namespace {

template <class T>
WithResult<T> With(const ReplyPtr& sm) {
    return {Protocol::Find<::Oru::Result>(sm), Protocol::Find<T>(sm)};
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool IsWebUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

std::string PlatformName(::Oru::GamePlatform platform) {
    std::string name = ::Oru::GamePlatform_Name(platform);
    name = name.substr(name.find('_') + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

}  // namespace

ArchiveApi& ArchiveApi::Instance() {
    return EndpointInstance<ArchiveApi>();
}
GiftPackCodeApi& GiftPackCodeApi::Instance() {
    return EndpointInstance<GiftPackCodeApi>();
}
GiftCodeSettings& GiftPackCodeApi::Settings() {
    return EndpointInstance<GiftCodeSettings>();
}
QuickAndroidApi& QuickAndroidApi::Instance() {
    return EndpointInstance<QuickAndroidApi>();
}
VarnApi& VarnApi::Instance() {
    return EndpointInstance<VarnApi>();
}
UEightApi& UEightApi::Instance() {
    return EndpointInstance<UEightApi>();
}
WeChatApi& WeChatApi::Instance() {
    return EndpointInstance<WeChatApi>();
}
ByteApi& ByteApi::Instance() {
    return EndpointInstance<ByteApi>();
}
ADApi& ADApi::Instance() {
    return EndpointInstance<ADApi>();
}

// --- archive

Vell::Task<WithResult<::Oru::GetArchiveInfoReply>> ArchiveApi::GetArchiveInfo(std::int64_t userId) {
    ::Oru::GetArchiveInfoReq req;
    req.set_userid(userId);
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kGetArchiveInfo.path, req);
    co_return With<::Oru::GetArchiveInfoReply>(sm);
}

Vell::Task<ReplyPart<::Oru::Result>> ArchiveApi::UploadArchive(std::int64_t userId, std::string bytes,
                                                               std::int32_t progress) {
    ::Oru::UploadArchiveReq req;
    req.set_userid(userId);
    req.set_hash(Vell::Md5::Hex(std::string_view(bytes)));
    req.set_data(std::move(bytes));
    req.set_progress(progress);
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kUploadArchive.path, req);
    co_return Protocol::Find<::Oru::Result>(sm);
}

Vell::Task<std::pair<::Oru::Result, std::optional<std::string>>> ArchiveApi::DownloadArchive(
    std::string url, std::string hash) {
    ::Oru::Result result;
    result.set_errcode(::Oru::ErrorCode_Success);
    if (!IsWebUrl(url)) {
        result.set_errcode(::Oru::ErrorCode_Fail);
        result.set_errmsg("archive address is not http or https");
        co_return std::pair{result, std::optional<std::string>()};
    }
    Vell::HttpRequest req;
    req.url = url;
    req.connectTimeout = ApiManager::Settings().connectTimeoutSeconds;
    req.timeout = ApiManager::Settings().timeoutSeconds;
    Vell::HttpResponse resp = co_await Vell::Http::SendAsync(std::move(req));
    if (!IsBlank(resp.error) || !resp.IsSuccess()) {
        result.set_errcode(::Oru::ErrorCode_Fail);
        result.set_errmsg(resp.error.empty() ? fmt::format("HTTP {}", resp.status) : resp.error);
        co_return std::pair{result, std::optional<std::string>()};
    }
    if (Vell::Md5::Hex(std::string_view(resp.body)) != hash) {
        result.set_errcode(::Oru::ErrorCode_Fail);
        result.set_errmsg("校验失败");
        co_return std::pair{result, std::optional<std::string>()};
    }
    co_return std::pair{result, std::optional<std::string>(std::move(resp.body))};
}

// --- payment

Vell::Task<ReplyPtr> PaymentApi::GetAllProducts() {
    return SendAsync(Oru::Endpoints::kGetAllProducts.path, ::Oru::GetAllProductsReq());
}
Vell::Task<ReplyPtr> PaymentApi::BuyProduct(::Oru::BuyProductReq req) {
    return SendAsync(Oru::Endpoints::kBuyProduct.path, req);
}
Vell::Task<ReplyPtr> PaymentApi::GetAllPayTransaction() {
    return SendAsync(Oru::Endpoints::kGetAllPayTransaction.path, ::Oru::GetAllPayTransactionReq());
}
Vell::Task<ReplyPtr> PaymentApi::GetUserPayTransaction(std::string transactionId) {
    ::Oru::GetUserPayTransactionReq req;
    req.set_transactionid(std::move(transactionId));
    return SendAsync(Oru::Endpoints::kGetUserPayTransaction.path, req);
}
Vell::Task<ReplyPtr> PaymentApi::VerifyPay(std::string transactionId, std::string payload) {
    ::Oru::VerifyTransactionReq req;
    req.set_transactionid(std::move(transactionId));
    req.set_verifydata(std::move(payload));
    return SendAsync(Oru::Endpoints::kVerifyTransaction.path, req);
}
Vell::Task<ReplyPtr> PaymentApi::DoReward(std::string transactionId) {
    ::Oru::DoRewardReq req;
    req.set_transactionid(std::move(transactionId));
    return SendAsync(Oru::Endpoints::kDoRewardTransaction.path, req);
}
Vell::Task<ReplyPtr> PaymentApi::CompletePay(std::string transactionId) {
    ::Oru::CompletePayReq req;
    req.set_transactionid(std::move(transactionId));
    return SendAsync(Oru::Endpoints::kCompleteTransaction.path, req);
}

// --- gift codes

std::string GiftPackCodeApi::RequestSign(const std::string& code, ::Oru::GameChannel channel) {
    return Vell::Md5::Hex(std::string_view(code + ChannelToken(channel) + Settings().signingKey));
}

std::string GiftPackCodeApi::ReplySign(const ::Oru::UseGiftPackCodeReply& reply) {
    return Vell::Md5::Hex(std::string_view(fmt::format(
        "{}{}{}{}", reply.giftpackid(), reply.privilegeid(),
        Extensions::RewardsInfoExtension::ConvertToRewardsString(&reply.rewards()), Settings().signingKey)));
}

void GiftPackCodeApi::Use(std::string code, UseCallback callback) {
    ::Oru::UseGiftPackCodeReq req;
    const ::Oru::GameChannel channel = ApiManager::CurrentIdentity().channel;
    req.set_code(code);
    req.set_gamechannel(channel);
    req.set_sign(RequestSign(code, channel));
    Send(Oru::Endpoints::kUseGiftPackCode.path, req, [callback = std::move(callback)](const ReplyPtr& sm) {
        ::Oru::Result result;
        if (auto r = Protocol::Find<::Oru::Result>(sm)) result = *r;
        auto reply = Protocol::Find<::Oru::UseGiftPackCodeReply>(sm);
        if (result.errcode() == ::Oru::ErrorCode_Success) {
            if (!reply) {
                result.set_errcode(::Oru::ErrorCode_Fail);
                result.set_errmsg("Invalid data");
            } else if (ReplySign(*reply) != reply->sign()) {
                result.set_errcode(::Oru::ErrorCode_Fail);
                result.set_errmsg("Validation fail");
            }
        }
        if (callback) callback(std::move(result), std::move(reply));
    });
}

// --- channel accounts

Vell::Task<ReplyPart<::Oru::Result>> QuickAndroidApi::VerifyAccount(std::string userId, std::string token) {
    ::Oru::QuickAndroidVerifyAccountReq req;
    req.set_userid(std::move(userId));
    req.set_token(std::move(token));
    ReplyPtr sm = co_await SendAsync(Oru::Endpoints::kQuickAndroidVerifyAccount.path, req);
    co_return Protocol::Find<::Oru::Result>(sm);
}

Vell::Task<ReplyPart<::Oru::Result>> VarnApi::VerifyAccount(std::string userId, std::string token) {
    ::Oru::VarnVerifyAccountReq req;
    req.set_userid(std::move(userId));
    req.set_token(std::move(token));
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kVarnVerifyAccount.path, req);
    co_return Protocol::Find<::Oru::Result>(sm);
}

Vell::Task<WithResult<::Oru::GetU8TokenReply>> UEightApi::GetToken(std::string code) {
    ::Oru::GetU8TokenReq req;
    req.set_code(std::move(code));
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kUeightGetToken.path, req);
    co_return With<::Oru::GetU8TokenReply>(sm);
}

Vell::Task<WithResult<::Oru::U8VerifyAccountReply>> UEightApi::VerifyAccount(std::string u8UserId,
                                                                             std::string u8Token) {
    ::Oru::U8VerifyAccountReq req;
    req.set_u8userid(std::move(u8UserId));
    req.set_token(std::move(u8Token));
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kUeightVerifyAccount.path, req);
    co_return With<::Oru::U8VerifyAccountReply>(sm);
}

Vell::Task<WithResult<::Oru::U8VerifyAccountReply>> UEightApi::Report(
    std::optional<std::string> u8UserId, std::string eventType, std::string payAmount, std::string orderId,
    std::string serverId, std::string extension) {
    ::Oru::U8ReportReq req;
    const std::string os = PlatformName(ApiManager::CurrentIdentity().platform);
    const std::optional<StoredAccount> account = ApiManager::CurrentAccount();
    if (u8UserId) req.set_u8userid(std::move(*u8UserId));
    req.set_eventtype(std::move(eventType));
    req.set_ostype(os);
    req.set_os(os);
    req.set_payamount(std::move(payAmount));
    req.set_orderid(std::move(orderId));
    req.set_serverid(std::move(serverId));
    req.set_extension(std::move(extension));
    req.set_userid(account ? std::to_string(account->userId) : std::string());
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kUeightReport.path, req);
    co_return With<::Oru::U8VerifyAccountReply>(sm);
}

Vell::Task<ReplyPart<::Oru::Result>> UEightApi::MsgSecCheck(std::string u8UserId, std::string content) {
    ::Oru::U8MsgSecCheckReq req;
    req.set_u8userid(std::move(u8UserId));
    req.set_content(std::move(content));
    req.set_scene(1);
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kUeightMsgSecCheck.path, req);
    co_return Protocol::Find<::Oru::Result>(sm);
}

Vell::Task<WithResult<::Oru::GetWeChatSessionReply>> WeChatApi::GetSession(std::string code) {
    ::Oru::GetWeChatSessionReq req;
    req.set_code(std::move(code));
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kWechatGetSession.path, req);
    co_return With<::Oru::GetWeChatSessionReply>(sm);
}

Vell::Task<WithResult<::Oru::GetWeChatAppUserDataReply>> WeChatApi::GetAppUserData(std::string accessToken,
                                                                                   std::string openid) {
    ::Oru::GetWeChatAppUserDataReq req;
    req.set_accesstoken(std::move(accessToken));
    req.set_openid(std::move(openid));
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kWechatGetAppUserData.path, req);
    co_return With<::Oru::GetWeChatAppUserDataReply>(sm);
}

Vell::Task<ReplyPart<::Oru::Result>> WeChatApi::MsgSecCheck(std::string openid, std::string content) {
    ::Oru::WeChatMsgSecCheckReq req;
    req.set_appidentifier(ApiManager::CurrentIdentity().appIdentifier);
    req.set_openid(std::move(openid));
    req.set_content(std::move(content));
    req.set_scene(1);
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kWechatMsgSecCheck.path, req);
    co_return Protocol::Find<::Oru::Result>(sm);
}

Vell::Task<WithResult<::Oru::GetWeChatAppDataReply>> WeChatApi::GetAppData(std::string code) {
    ::Oru::GetWeChatAppDataReq req;
    req.set_code(std::move(code));
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kWechatGetAppData.path, req);
    co_return With<::Oru::GetWeChatAppDataReply>(sm);
}

Vell::Task<WithResult<::Oru::GetByteSessionReply>> ByteApi::GetSession(std::string code) {
    ::Oru::GetByteSessionReq req;
    req.set_code(std::move(code));
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kByteGetSession.path, req);
    co_return With<::Oru::GetByteSessionReply>(sm);
}

void ByteApi::GetEcpm(std::function<void(ReplyPart<::Oru::Result>, std::optional<std::string>)> callback) {
    Send(Oru::Endpoints::kByteGetecpm.path, [callback = std::move(callback)](const ReplyPtr& sm) {
        if (!callback) return;
        auto reply = Protocol::Find<::Oru::GetByteEcpmReply>(sm);
        callback(Protocol::Find<::Oru::Result>(sm),
                 reply ? std::optional<std::string>(reply->json()) : std::nullopt);
    });
}

// --- ads

Vell::Task<WithResult<::Oru::GetADInfoReply>> ADApi::GetADInfo(::Oru::ADChannel adChannel) {
    ::Oru::GetADInfoReq req;
    req.set_adchannel(adChannel);
    ReplyPtr sm = co_await SendAsync(Oru::Endpoints::kGetADInfo.path, req);
    co_return With<::Oru::GetADInfoReply>(sm);
}

// The service reads the list request from the single-channel field, without a channel.
Vell::Task<WithResult<::Oru::GetADInfosReply>> ADApi::GetADInfos() {
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kAdGetADInfos.path, ::Oru::GetADInfoReq());
    co_return With<::Oru::GetADInfosReply>(sm);
}

Vell::Task<ReplyPart<::Oru::Result>> ADApi::UpdateADInfo(std::vector<::Oru::ADInfo> adInfos) {
    ::Oru::UpdateADInfoReq req;
    for (::Oru::ADInfo& info : adInfos) *req.add_adinfos() = std::move(info);
    ReplyPtr sm = co_await SendImmediate(Oru::Endpoints::kAdUpdateADInfo.path, req);
    co_return Protocol::Find<::Oru::Result>(sm);
}

}  // namespace Oru::App::Api
