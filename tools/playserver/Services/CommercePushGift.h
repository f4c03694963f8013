#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Config/Tables.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Services/CommerceService.h"
#include "tools/playserver/Services/Service.h"

namespace PlayServer::Services {

// Push gifts: time-limited offers the design data's trigger rules activate,
// bought through the payment road. Every request of the feature, and every
// purchase of an offer, answers with the player's whole list.
//
// An offer activates when its trigger holds, it is not on offer now, it was
// not activated earlier on the same server day, its Count is below its
// ForeverCount (0: no cap) and a reward of its RewardData is open at the
// player's highest chapter (the last such). An item trigger holds when the
// player's balance of the item is at least MinCount and below MaxCount of the
// PushGiftRule row of the gift's GiftLevel; a daily trigger holds on every
// login check.
class CommercePushGift final : public PurchaseEffects {
public:
    // The item ids one check may name: a growth action spends a few items.
    static constexpr int kMaxCheckedItems = 16;

    CommercePushGift(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                     std::function<std::int64_t()> clock);

    std::vector<Route> Routes();
    void FillLogin(const Player& player, ::Server::ServerMessage& reply);

    std::string Refusal(std::int64_t userId, const cfg::MallItemCfg& package) override;
    // An offer is one purchase: empty while an activation of it is not bought.
    std::optional<std::string> CountReached(std::int64_t userId, const cfg::MallItemCfg& package) override;
    void Grant(std::int64_t userId, const cfg::MallItemCfg& package) override;
    void AddChanges(::Server::ServerMessage& reply, std::int64_t userId,
                    const cfg::MallItemCfg& package) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// The push gifts' place in the server's list of services.
class CommercePushGiftService final : public Service {
public:
    explicit CommercePushGiftService(std::shared_ptr<CommercePushGift> gifts) : gifts_(std::move(gifts)) {}
    std::vector<Route> Routes() override { return gifts_->Routes(); }
    void FillLogin(const Player& player, ::Server::ServerMessage& reply) override {
        gifts_->FillLogin(player, reply);
    }

private:
    std::shared_ptr<CommercePushGift> gifts_;
};

}  // namespace PlayServer::Services
