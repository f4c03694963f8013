/*
 * Redeems a gift code for a player and answers with its rewards. The request's signature is
 * checked before the code is looked up, and the reply is signed once its contents are complete.
 */
#include "tools/playserver/Services/GiftCodeService.h"

#include "Oru/App/Api/FunctionApi.h"
#include "Oru/App/Api/ServiceApis.h"
#include "Oru/App/Extensions/RewardsInfoExtension.h"
#include "Vell/Core/Crypto/Md5.h"
#include "tools/playserver/Catalogue.h"

namespace PlayServer::Services {

namespace {
std::string Md5(const std::string& text) {
    return Vell::Md5::Hex(std::string_view(text));
}
}  // namespace

void GiftCodeService::Use(ServiceCall& c) {
    const ::Oru::UseGiftPackCodeReq& req = c.request.usegiftpackcodereq();
    // The signed text is code, channel token and key in exactly this order; another order would
    // give a different digest.
    if (Md5(req.code() + Oru::App::Api::ChannelToken(req.gamechannel()) + signingKey_) != req.sign())
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "签名错误");
    const GiftCode* code = nullptr;
    for (const GiftCode& g : GiftCodes())
        if (req.code() == g.code) code = &g;
    if (code == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "兑换码无效");
    bool redeemed = false;
    std::vector<::App::ItemInfoData> balances;
    // Marking the code as used and granting its rewards belong in one atomic step, so that neither
    // is stored without the other. A code already redeemed grants nothing.
    store_.Atomically([&] {
        redeemed = store_.Redeem(c.userId, code->code);
        if (redeemed) balances = store_.Grant(c.userId, code->rewards);
    });
    if (!redeemed) return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "兑换码已使用");
    ReportGrant(c.reply, balances, code->rewards);
    auto* reply = c.reply.mutable_usegiftpackcodereply();
    reply->set_giftpackid(code->giftPackId);
    reply->set_privilegeid(code->privilegeId);
    AddRewards(*reply->mutable_rewards(), code->rewards);
    // The rewards string is built from the reply, so the rewards must be added before this. Pack
    // 12 and privilege 3 start the signed text with "123".
    reply->set_sign(Md5(
        std::to_string(code->giftPackId) + std::to_string(code->privilegeId) +
        Oru::App::Extensions::RewardsInfoExtension::ConvertToRewardsString(&reply->rewards()) + signingKey_));
    Succeed(c.reply);
}

std::vector<Route> GiftCodeService::Routes() {
    return {{Oru::Endpoints::kUseGiftPackCode, [this](ServiceCall& c) { Use(c); }}};
}

}  // namespace PlayServer::Services
