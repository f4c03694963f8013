// Every request envelope field the server does not handle yet; a test keeps
// this list and the handlers covering the whole envelope.
#include "tools/playserver/PlayServer.h"

namespace PlayServer {

// Only a record: Serve in PlayServer.cpp looks paths up in its routes and never reads this list,
// so an entry neither blocks nor allows a request. ServedFields gathers the counterpart from the
// routes' endpoints.
const std::vector<std::string_view>& NotYetServedFields() {
    // Each entry has to match the envelope's field name letter for letter, the mixed capitals and
    // spellings such as ReceiveChargeAwardRequset included; a tidied name would no longer match
    // its field. The views point at string literals, so the text needs no storage of its own.
    static const std::vector<std::string_view> fields = {
        "EquipAllDataRequest",
        "GetPlayerEquipDataRequest",
        "EquipRefiningRequest",
        "AddCheatsRequest",
        "AddCheatssRequest",
        "GetItemInfoDataListRequest",
        "EquipQuickLevelStarRequest",
        "chapterDataRequest",
        "chapterReceiveRewardRequest",
        "playerInfoDataRequest",
        "GetFunctionDataListRequest",
        "ReceiveChargeAwardRequset",
        "PurchaseGoodsRequest",
        "ReceiveQuestionnaireAwardRequest",
        "GetAllActivityDataRequest",
        "PurchaseByVell",
        "GetSevenDayLoginDataRequest",
        "EnterXingShangRequest",
        "EverydayGiftEnterNewDayRequest",
        "DecomposeAdditionalVeinRequest",
        "createOrUpdateVersionReq",
        "deleteVersionReq",
        "tokenData",
        "createOrUpdateFunctionReq",
        "getFunctionReq",
        "deleteFunctionReq",
        "createOrUpdateNoticeReq",
        "deleteNoticeReq",
        "createOrUpdateGiftPackReq",
        "getGiftPackReq",
        "deleteGiftPackReq",
        "createGiftPackCodeReq",
        "getByteSessionReq",
        "getWeChatSessionReq",
        "getWeChatAppUserDataReq",
        "weChatMsgSecCheckReq",
        "getWeChatAppDataReq",
        "getU8TokenReq",
        "u8VerifyAccountReq",
        "u8ReportReq",
        "u8MsgSecCheckReq",
        "varnVerifyAccountReq",
        "createOrUpdateAgreementReq",
        "deleteAgreementReq",
        "updateADInfoReq",
        "getADInfosReq",
    };
    // The list is static, so the reference stays valid after the call.
    return fields;
}

}  // namespace PlayServer
