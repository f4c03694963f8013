/*
 * Builds client messages for the shop's draws, its advert, and the merchant and market exchanges.
 * A helper fills one request in a fresh message and returns it by value, so calls share no state.
 * Arguments are not checked here, so a refusal case can pass numbers the shop does not offer.
 */
#pragma once
#include <cstdint>

#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Client.pb.h"

// The shop's requests as a client would send them, for the play-throughs and
// the refusal table alike.
namespace PlayServer::Test::ShopRequests {

using Msg = ::Client::ClientMessage;

inline Msg ShopSingle(std::int32_t box) {
    Msg m;
    m.mutable_shopsinglelotteryrequest()->set_cardpooltype(box);
    return m;
}
// Both setters write to one submessage: mutable_ creates it on first use and then returns the same
// one.
inline Msg ShopMultiple(std::int32_t box, std::int32_t size) {
    Msg m;
    m.mutable_shopmultiplelotteryrequest()->set_cardpooltype(box);
    m.mutable_shopmultiplelotteryrequest()->set_lotterytype(size);
    return m;
}
inline Msg ShopAd(::App::ShopWatchAdType type) {
    Msg m;
    m.mutable_shopwatchadrequest()->set_watchadtype(type);
    return m;
}
inline Msg MerchantRefresh(bool manual) {
    Msg m;
    m.mutable_refreshxingshangresrequest()->set_ismanualrefresh(manual);
    return m;
}
inline Msg MerchantBuy(std::int32_t parent, std::int32_t id) {
    Msg m;
    m.mutable_exchangexingshangresrequest()->set_parentid(parent);
    m.mutable_exchangexingshangresrequest()->set_id(id);
    return m;
}
inline Msg MarketBuy(std::int32_t id) {
    Msg m;
    m.mutable_exchangeheishiresrequest()->set_id(id);
    return m;
}

}  // namespace PlayServer::Test::ShopRequests
