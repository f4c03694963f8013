#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/Protobuf/Oru.pb.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/BuildSecrets.h"

namespace Oru::App::Api {

template <class T>
using WithResult = std::pair<ReplyPart<::Oru::Result>, ReplyPart<T>>;

// The cloud copy of the save.
class ArchiveApi : public ApiBase {
public:
    static ArchiveApi& Instance();
    Vell::Task<WithResult<::Oru::GetArchiveInfoReply>> GetArchiveInfo(std::int64_t userId);
    Vell::Task<ReplyPart<::Oru::Result>> UploadArchive(std::int64_t userId, std::string bytes,
                                                       std::int32_t progress);
    // A plain GET of the server-given address (http or https only), checked
    // against the expected MD5; failures come back in the result, never bytes.
    Vell::Task<std::pair<::Oru::Result, std::optional<std::string>>> DownloadArchive(std::string url,
                                                                                     std::string hash);
};

// The payment service; every call waits its turn in the queue.
class PaymentApi : public ApiBase {
public:
    // A new object each time, as the payment flow expects; it holds nothing.
    static PaymentApi Instance() { return PaymentApi(); }
    Vell::Task<ReplyPtr> GetAllProducts();
    Vell::Task<ReplyPtr> BuyProduct(::Oru::BuyProductReq req);
    Vell::Task<ReplyPtr> GetAllPayTransaction();
    Vell::Task<ReplyPtr> GetUserPayTransaction(std::string transactionId);
    Vell::Task<ReplyPtr> VerifyPay(std::string transactionId, std::string payload);
    Vell::Task<ReplyPtr> DoReward(std::string transactionId);
    Vell::Task<ReplyPtr> CompletePay(std::string transactionId);
};

struct GiftCodeSettings {
    // Shared with the server; its default comes from the build configuration.
    std::string signingKey = Oru::BuildSecrets::kGiftCodeSigningKey;
};

class GiftPackCodeApi : public ApiBase {
public:
    static GiftPackCodeApi& Instance();
    static GiftCodeSettings& Settings();

    using UseCallback =
        std::function<void(::Oru::Result, std::shared_ptr<const ::Oru::UseGiftPackCodeReply>)>;
    // The callback gets the result rewritten to -1 when an accepted reply is
    // empty ("Invalid data") or its signature does not match ("Validation fail").
    void Use(std::string code, UseCallback callback);

    static std::string RequestSign(const std::string& code, ::Oru::GameChannel channel);
    static std::string ReplySign(const ::Oru::UseGiftPackCodeReply& reply);

    // Administration; no client code calls it.
    Vell::Task<ReplyPart<::Oru::Result>> Create(::Oru::GiftPackCodeInfo info);
};

// Administration of gift packs; no client code calls it.
class GiftPackApi : public ApiBase {
public:
    static GiftPackApi& Instance();
    Vell::Task<ReplyPart<::Oru::Result>> CreateOrUpdate(::Oru::GiftPackInfo info);
    Vell::Task<WithResult<::Oru::GiftPackInfo>> Get(std::int32_t id);
    Vell::Task<std::pair<ReplyPart<::Oru::Result>, std::optional<std::vector<::Oru::GiftPackInfo>>>> GetAll();
    Vell::Task<ReplyPart<::Oru::Result>> Delete(std::int32_t id);
};

class QuickAndroidApi : public ApiBase {
public:
    static QuickAndroidApi& Instance();
    Vell::Task<ReplyPart<::Oru::Result>> VerifyAccount(std::string userId, std::string token);
};

class VarnApi : public ApiBase {
public:
    static VarnApi& Instance();
    Vell::Task<ReplyPart<::Oru::Result>> VerifyAccount(std::string userId, std::string token);
};

class UEightApi : public ApiBase {
public:
    static UEightApi& Instance();
    Vell::Task<WithResult<::Oru::GetU8TokenReply>> GetToken(std::string code);
    Vell::Task<WithResult<::Oru::U8VerifyAccountReply>> VerifyAccount(std::string u8UserId,
                                                                      std::string u8Token);
    // An absent U8 user id leaves the field unset.
    Vell::Task<WithResult<::Oru::U8VerifyAccountReply>> Report(std::optional<std::string> u8UserId,
                                                               std::string eventType, std::string payAmount,
                                                               std::string orderId, std::string serverId,
                                                               std::string extension);
    Vell::Task<ReplyPart<::Oru::Result>> MsgSecCheck(std::string u8UserId, std::string content);
};

class WeChatApi : public ApiBase {
public:
    static WeChatApi& Instance();
    Vell::Task<WithResult<::Oru::GetWeChatSessionReply>> GetSession(std::string code);
    Vell::Task<WithResult<::Oru::GetWeChatAppUserDataReply>> GetAppUserData(std::string accessToken,
                                                                            std::string openid);
    Vell::Task<ReplyPart<::Oru::Result>> MsgSecCheck(std::string openid, std::string content);
    Vell::Task<WithResult<::Oru::GetWeChatAppDataReply>> GetAppData(std::string code);
};

class ByteApi : public ApiBase {
public:
    static ByteApi& Instance();
    Vell::Task<WithResult<::Oru::GetByteSessionReply>> GetSession(std::string code);
    void GetEcpm(std::function<void(ReplyPart<::Oru::Result>, std::optional<std::string>)> callback);
};

class ADApi : public ApiBase {
public:
    static ADApi& Instance();
    Vell::Task<WithResult<::Oru::GetADInfoReply>> GetADInfo(::Oru::ADChannel adChannel);
    Vell::Task<WithResult<::Oru::GetADInfosReply>> GetADInfos();
    Vell::Task<ReplyPart<::Oru::Result>> UpdateADInfo(std::vector<::Oru::ADInfo> adInfos);
};

}  // namespace Oru::App::Api
