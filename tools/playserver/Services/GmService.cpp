/*
 * Gives the developer's requests their routes: one grants an item to the calling player, the other
 * answers any order with a text saying that it is unknown.
 */
#include "tools/playserver/Services/GmService.h"

#include <exception>
#include <string>

namespace PlayServer::Services {

std::vector<Route> GmService::Routes() {
    return {
        {Oru::Endpoints::kGMAddItem,
         [this](ServiceCall& c) {
             const ::Client::GMAddItemRequest& req = c.request.gmadditemrequest();
             // Zero and negative counts are refused, so this route can't be used to take items
             // away.
             if (req.itemid() <= 0 || req.itemcount() <= 0)
                 return Refuse(c.reply, ::Oru::ErrorCode_Fail, "bad item or count");
             std::vector<::App::ItemInfoData> balances;
             try {
                 // An exception from the grant becomes a refusal carrying its message.
                 balances = store_.Grant(c.userId, {{req.itemid(), req.itemcount()}});
             } catch (const std::exception& e) {
                 return Refuse(c.reply, ::Oru::ErrorCode_Fail, e.what());
             }
             // The new balances are reported either way; isshow only decides whether the item is
             // also listed as a reward.
             ReportGrant(c.reply, balances,
                         req.isshow() ? Rewards{{req.itemid(), req.itemcount()}} : Rewards{});
             Succeed(c.reply);
         }},
        // This server knows no GM orders; the developer reads that in the order's answer.
        {Oru::Endpoints::kGMOrder,
         [](ServiceCall& c) {
             // The order's key and id are echoed in the text, and the call itself counts as a
             // success.
             const ::Client::GMOrderRequest& req = c.request.gmorderrequest();
             c.reply.mutable_gmorderresponse()->set_gmresult("no such order: " + req.key() + " " +
                                                             std::to_string(req.orderid()));
             Succeed(c.reply);
         }},
    };
}

}  // namespace PlayServer::Services
