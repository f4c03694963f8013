/*
 * Builds the four routes that answer the version, the function switches, the notice and the
 * agreement from constants and the request's own fields. No handler reads a player or refuses:
 * each fills its part of the reply and ends in Succeed. The one piece of state is the closed list,
 * which Routes copies into its handler.
 */
#include "tools/playserver/Services/VersionService.h"

#include <algorithm>

namespace PlayServer::Services {
namespace {

// Both pointers go to string literals, so a copy of this struct stays valid after AgreementFor
// returns.
struct AgreementText {
    const char* title;
    const char* content;
};

// The client shows these as sent, title row included, so each kind has its own.
AgreementText AgreementFor(::Oru::AgreementType type) {
    switch (type) {
        case ::Oru::AgreementType_AgeTips:
            return {"适龄提示",
                    "本游戏适合16周岁及以上的用户。\n游戏中的战斗为卡通形象，没有真实的血腥画面。\n"
                    "未成年人请在家长的陪同下游戏，合理安排游戏时间。"};
        case ::Oru::AgreementType_User:
            return {"用户协议", "本服务器只供本机游玩与测试。\n游戏进度只保存在这台电脑上。"};
        case ::Oru::AgreementType_Privacy:
            return {"隐私政策", "本服务器不收集个人信息。\n游戏数据不会发送到本机以外的地方。"};
        // The enum value comes from the client and may be one this switch doesn't name; it still
        // gets a text, never null pointers.
        default:
            return {"协议", "本服务器没有这一类协议。"};
    }
}

}  // namespace

std::vector<Route> VersionService::Routes() {
    namespace E = Oru::Endpoints;
    return {
        {E::kVersionGet,
         [](ServiceCall& c) {
             ::Oru::VersionInfo* info = c.reply.mutable_getversionreply()->mutable_info();
             info->set_gamechannel(c.request.getversionreq().gamechannel());
             info->set_version("1.0.0");
             info->set_minversion("1.0.0");
             info->set_forceupdatelist("");
             Succeed(c.reply);
         },
         false},
        {E::kFunctionGetAll,
         [closed = closed_](ServiceCall& c) {
             auto* list = c.reply.mutable_getallfunctionreply();
             // Counting starts at 1, so value 0 is never listed, and numbers the enum leaves out
             // are skipped.
             for (int f = 1; f <= ::Oru::GameFunction_MAX; ++f) {
                 if (!::Oru::GameFunction_IsValid(f)) continue;
                 auto* info = list->add_infos();
                 // The order of the two blacklist settings below matters: a closed TransitionGame
                 // first gets "" and then "None", so the closed list wins.
                 info->set_gamefunction(static_cast<::Oru::GameFunction>(f));
                 // Store review counts as passed; the transition scene stays off.
                 if (f == ::Oru::GameFunction_TransitionGame) info->set_blacklist("");
                 // "None" with no version: off on every channel.
                 if (std::find(closed.begin(), closed.end(), f) != closed.end()) info->set_blacklist("None");
             }
             Succeed(c.reply);
         },
         false},
        {E::kNoticeGet,
         [](ServiceCall& c) {
             ::Oru::NoticeInfo* info = c.reply.mutable_getnoticereply()->mutable_info();
             info->set_gamechannel(c.request.getnoticereq().gamechannel());
             info->set_title("公告");
             info->set_content("本地服务器");
             Succeed(c.reply);
         },
         false},
        {E::kAgreementGet,
         [](ServiceCall& c) {
             auto* info = c.reply.mutable_getagreementreply()->mutable_info();
             info->set_gamechannel(c.request.getagreementreq().gamechannel());
             const ::Oru::AgreementType type = c.request.getagreementreq().agreementtype();
             // The type goes back as it was sent, even when the text is the default one.
             info->set_agreementtype(type);
             const AgreementText text = AgreementFor(type);
             info->set_title(text.title);
             info->set_content(text.content);
             Succeed(c.reply);
         },
         false},
    };
}

}  // namespace PlayServer::Services
