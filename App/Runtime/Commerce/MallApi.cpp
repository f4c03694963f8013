/*
 * Turns a purchase into a protobuf request and sends it to its endpoint; PurchaseGoods hands the
 * reply task to its caller, PurchaseByVell passes no reply callback.
 */
#include "App/Runtime/Commerce/MallApi.h"

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"

namespace App::Runtime::Commerce {

Vell::Task<Oru::App::ReplyPtr> MallApi::PurchaseGoods(std::string packageId,
                                                      std::vector<::App::ItemInfoData> itemList) {
    ::Client::PurchaseGoodsRequest req;
    req.set_packageid(std::move(packageId));
    // The list was taken by value, so its items can be moved out.
    for (auto& item : itemList) *req.add_itemlist() = std::move(item);
    return SendAsync(std::string(Oru::Endpoints::kPurchaseGoods.path), req);
}

void MallApi::PurchaseByVell(const std::string& packageId) {
    ::Client::PurchaseByVell req;
    req.set_packageid(packageId);
    Send(Oru::Endpoints::kPurchaseByVell, req, nullptr);
}

}  // namespace App::Runtime::Commerce
