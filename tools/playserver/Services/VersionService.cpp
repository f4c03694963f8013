#include "tools/playserver/Services/VersionService.h"

#include <algorithm>

namespace PlayServer::Services {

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
             for (int f = 1; f <= ::Oru::GameFunction_MAX; ++f) {
                 if (!::Oru::GameFunction_IsValid(f)) continue;
                 auto* info = list->add_infos();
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
             info->set_agreementtype(c.request.getagreementreq().agreementtype());
             info->set_content("本地服务器协议");
             Succeed(c.reply);
         },
         false},
    };
}

}  // namespace PlayServer::Services
