/*
 * Keeps two records per player, the rebate's payments with their claims and the everyday gift's
 * bought list, and serves them through routes, the login reply and two purchase effects. The
 * payment service drives the effects: its reward step asks CountReached, then calls Grant to write
 * the record and AddChanges to report it. Claim later reads the payments that RebatePayments
 * stored and marks the activity received. Routes, effects and login share one Impl, so they work
 * on the same store, tables and clock. The bought list is read through Day, which empties it when
 * the local day changes.
 */
#include "tools/playserver/Services/CommerceRebates.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "App/Config/Rules/BaseRules.h"
#include "App/Config/Rules/GiftRules.h"
#include "App/Protobuf/RebateEndpoints.h"

namespace PlayServer::Services {
namespace {

// The payments the rebate counts and the claims made; the everyday gift's day and what was bought in it.
constexpr RecordOf<::Server::GetRechargeRebatesDataResponse> kRebates{"rechargeRebates"};
constexpr RecordOf<::Server::GetEverydayGiftDataResponse> kEverydayGift{"everydayGift"};

// Given both as the refusal of a new order and as the count reason in the reward step, so it must
// stay non-empty: an empty reason lets the purchase go on.
constexpr const char* kBought = "已购买";

}  // namespace

// The store is held by reference, so it must outlive the routes and effects that share this state.
struct CommerceRebates::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;

    // The design data names one current rebate activity, and its row supplies the window and the
    // claimable flag. Null when a table is not loaded, which Claim answers through
    // DesignDataReady.
    const cfg::RechargeRebatesCfg* RebateRow() const {
        if (!tables || !tables->Vertical() || !tables->RechargeRebates()) return nullptr;
        return tables->RechargeRebates()->GetOrDefault(tables->Vertical()->RechargeRebatesActivityID());
    }

    // The stored day, turned to today's when the server's calendar has moved on.
    ::Server::GetEverydayGiftDataResponse Day(std::int64_t userId) const {
        ::Server::GetEverydayGiftDataResponse day = LoadIntact(store, userId, kEverydayGift, "everyday gift");
        // Read once, so that the day compared and the time stamped are the same instant even when
        // the call falls at midnight.
        const std::int64_t now = clock();
        // A player with no stored time starts a new day. Within one day the first stamp stays: a
        // record stamped at 09:00 and read at 18:00 keeps 09:00 and its list.
        if (!day.has_lastlogintime() || !SameLocalDay(day.lastlogintime(), now)) {
            day.set_lastlogintime(now);
            day.clear_alreadybuygift();
        }
        // A turned day is returned without being saved. EnterNewDay and the purchase's Grant store
        // it; until then each read turns the old record again.
        return day;
    }

    const cfg::EverydayGiftCfg* Bundle() const {
        return tables && tables->EverydayGift() ? cfg::Rules::EverydayBundle(*tables->EverydayGift())
                                                : nullptr;
    }

    // The everyday id a package sells: the bundle's or a child's; none for another package.
    std::optional<std::int32_t> EverydayId(const cfg::MallItemCfg& package, bool& isBundle) const {
        // isBundle is written only when an id is returned, so a caller must test the result before
        // reading it.
        const cfg::EverydayGiftCfg* bundle = Bundle();
        if (bundle == nullptr) return std::nullopt;
        const std::string_view id(package.PackageId);
        if (std::string_view(bundle->PackageId) == id) {
            isBundle = true;
            return bundle->Id;
        }
        for (const cfg::EverydayGiftContent& c : bundle->ChildGiftContent)
            if (std::string_view(c.PackageId) == id) {
                isBundle = false;
                return c.ChildId;
            }
        return std::nullopt;
    }

    // The checks come first and nothing is written until they have passed, so a refusal leaves the
    // claim open to be asked again.
    void Claim(ServiceCall& c) {
        const cfg::RechargeRebatesCfg* row = RebateRow();
        if (!DesignDataReady(c, row != nullptr, "rebate")) return;
        const std::optional<cfg::Rules::RebateWindow> window = cfg::Rules::RebateWindowSeconds(*row);
        if (!window) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the rebate's window is not a date");
        if (!row->IsCanReceive) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the rebate is not claimable");
        // The window's second value is its end. With an end of 1000, a claim at 999 is refused and
        // one at 1000 goes on.
        if (clock() < window->second)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the rebate's window is open");
        ::Server::GetRechargeRebatesDataResponse state = LoadIntact(store, c.userId, kRebates, "rebates");
        // Claims are kept by activity id, so one made for an earlier activity does not block this
        // one.
        for (const ::App::RechargeReceiveInfoData& r : state.rechargereceiveinfodatas())
            if (r.activityid() == row->ID && r.isreceived())
                return Refuse(c.reply, ::Oru::ErrorCode_Fail, "已领取");
        const std::int32_t paid = cfg::Rules::RechargedWithin(
            *window, state.rechargeinfodatas(),
            [](const ::App::RechargeInfoData& p) { return p.rechargecount(); },
            [](const ::App::RechargeInfoData& p) { return p.recharegtime(); });
        // Refused before the claim is marked, so a player who paid nothing in the window uses up
        // no claim.
        if (paid <= 0)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "nothing recharged in the rebate's window");
        const cfg::Rules::Rebate rebate = cfg::Rules::RechargeRebate(*tables->Vertical(), paid);
        Rewards got;
        // An id of 0 means no item carries the flag; that part of the rebate is left out and the
        // claim still goes through.
        if (const std::int32_t stick = ItemOfFlag("Stick")) Merge(got, stick, rebate.Sticks);
        if (const std::int32_t token = ItemOfFlag("TreasureToken")) Merge(got, token, rebate.TreasureTokens);
        // An entry of this activity that is not yet received is flipped in place. A new one is
        // added just when none exists, which avoids a second entry for the same activity.
        bool marked = false;
        for (::App::RechargeReceiveInfoData& r : *state.mutable_rechargereceiveinfodatas())
            if (r.activityid() == row->ID) {
                r.set_isreceived(true);
                marked = true;
            }
        if (!marked) {
            auto* r = state.add_rechargereceiveinfodatas();
            r->set_activityid(row->ID);
            r->set_isreceived(true);
        }
        // The received mark is stored ahead of the grant, so a repeated request stops at the check
        // above instead of paying again.
        store.Save(c.userId, kRebates, state);
        if (!got.empty()) store.Grant(c.userId, got);
        *c.reply.mutable_receiverechargerebatesrewardresponse()->mutable_rechargereceiveinfodatas() =
            state.rechargereceiveinfodatas();
        ReportGranted(store, c.reply, c.userId, got, got);
        Succeed(c.reply);
    }

    // The first item row of a flag; 0 (nothing granted) without one.
    std::int32_t ItemOfFlag(std::string_view flag) const {
        if (!tables || !tables->Item()) return 0;
        for (const cfg::Items::ItemCfg* item : tables->Item()->DataList())
            if (std::string_view(item->Flag) == flag) return item->ID;
        return 0;
    }

    // Asking again on the same day changes nothing: Day returns the stored time and list, and they
    // are saved back as they were.
    void EnterNewDay(ServiceCall& c) {
        const ::Server::GetEverydayGiftDataResponse day = Day(c.userId);
        store.Save(c.userId, kEverydayGift, day);
        auto* out = c.reply.mutable_everydaygiftenternewdayresponse();
        out->set_lastlogintime(day.lastlogintime());
        *out->mutable_alreadybuygift() = day.alreadybuygift();
        Succeed(c.reply);
    }
};

namespace {

// Every paid package counts for the rebate, in whole yuan, at the time it is rewarded.
class RebatePayments final : public PurchaseEffects {
public:
    explicit RebatePayments(std::shared_ptr<CommerceRebates::Impl> impl) : impl_(std::move(impl)) {}
    std::string Refusal(std::int64_t, const cfg::MallItemCfg&) override { return {}; }
    void Grant(std::int64_t userId, const cfg::MallItemCfg& package) override {
        const auto* product = impl_->tables && impl_->tables->Product()
                                  ? impl_->tables->Product()->GetOrDefault(std::string(package.ProductId))
                                  : nullptr;
        // With no product row there is no price to count, so the payment is not added to the
        // record.
        if (product == nullptr) return;
        auto state = LoadIntact(impl_->store, userId, kRebates, "rebates");
        auto* p = state.add_rechargeinfodatas();
        // Integer division drops the cents of each payment by itself: 1250 is kept as 12 and 99 as
        // 0.
        p->set_rechargecount(product->Cents / 100);
        p->set_recharegtime(impl_->clock());
        impl_->store.Save(userId, kRebates, state);
    }
    // Sends the whole payment list, read back after Grant has stored the new entry, not just the
    // latest payment.
    void AddChanges(::Server::ServerMessage& reply, std::int64_t userId, const cfg::MallItemCfg&) override {
        const auto state = LoadIntact(impl_->store, userId, kRebates, "rebates");
        *reply.mutable_updaterechargerebatesdataresponse()->mutable_rechargeinfodatas() =
            state.rechargeinfodatas();
    }

private:
    std::shared_ptr<CommerceRebates::Impl> impl_;
};

// The bundle is sold only while nothing was bought today, a child only while
// neither it nor the bundle was.
class EverydayGiftPurchases final : public PurchaseEffects {
public:
    explicit EverydayGiftPurchases(std::shared_ptr<CommerceRebates::Impl> impl) : impl_(std::move(impl)) {}
    std::string Refusal(std::int64_t userId, const cfg::MallItemCfg& package) override {
        // Both "not an everyday package" and "not bought yet" become the empty string, which lets
        // the order be placed.
        return CountReached(userId, package).value_or(std::string());
    }
    std::optional<std::string> CountReached(std::int64_t userId, const cfg::MallItemCfg& package) override {
        bool isBundle = false;
        const std::optional<std::int32_t> id = impl_->EverydayId(package, isBundle);
        // No value tells the payment service that this gift does not count the package, whereas an
        // empty string says it is counted and can still be bought.
        if (!id) return std::nullopt;
        const auto day = impl_->Day(userId);
        // Any entry of the day blocks the bundle. With child 2 bought today the bundle is refused
        // while child 3 can still be bought; with the bundle bought, both children are refused.
        if (isBundle) return day.alreadybuygift_size() > 0 ? kBought : std::string();
        const cfg::EverydayGiftCfg* bundle = impl_->Bundle();
        for (const std::int32_t bought : day.alreadybuygift())
            if (bought == *id || (bundle && bought == bundle->Id)) return kBought;
        return std::string();
    }
    void Grant(std::int64_t userId, const cfg::MallItemCfg& package) override {
        bool isBundle = false;
        const std::optional<std::int32_t> id = impl_->EverydayId(package, isBundle);
        if (!id) return;
        // The day is taken when the order is rewarded, not when it was placed: an order placed at
        // 23:50 and rewarded at 00:10 goes into the new day's list.
        auto day = impl_->Day(userId);
        // An order paid after another of the same gift: its items are the buyer's, the list names it once.
        if (std::find(day.alreadybuygift().begin(), day.alreadybuygift().end(), *id) ==
            day.alreadybuygift().end())
            day.add_alreadybuygift(*id);
        impl_->store.Save(userId, kEverydayGift, day);
    }
    void AddChanges(::Server::ServerMessage& reply, std::int64_t userId,
                    const cfg::MallItemCfg& package) override {
        bool isBundle = false;
        // The payment service calls its effects for any rewarded package, so one outside the
        // everyday gift must leave the reply untouched.
        if (!impl_->EverydayId(package, isBundle)) return;
        *reply.mutable_buyeverydaygiftresponse()->mutable_alreadybuygift() =
            impl_->Day(userId).alreadybuygift();
    }

private:
    std::shared_ptr<CommerceRebates::Impl> impl_;
};

}  // namespace

// The clock is called without a check, so the caller must pass one that is set.
CommerceRebates::CommerceRebates(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                                 std::function<std::int64_t()> clock)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock)})) {}

CommerceRebates::~CommerceRebates() = default;

// Made here rather than kept: the effects hold the state they share, which holds none of them.
std::vector<std::shared_ptr<PurchaseEffects>> CommerceRebates::Effects() const {
    // Each call makes new objects around the same Impl. Adding the results of two calls to the
    // payment service would record each payment twice.
    return {std::make_shared<RebatePayments>(impl_), std::make_shared<EverydayGiftPurchases>(impl_)};
}

std::vector<Route> CommerceRebates::Routes() {
    namespace E = Oru::Endpoints;
    // The handlers hold their own share of the state, so they stay valid without this object as
    // long as the store lives.
    const std::shared_ptr<Impl> i = impl_;
    return {
        {E::kReceiveRechargeRebatesReward, [i](ServiceCall& c) { i->Claim(c); }},
        {E::kEverydayGiftEnterNewDay, [i](ServiceCall& c) { i->EnterNewDay(c); }},
    };
}

void CommerceRebates::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    *reply.mutable_getrechargerebatesdataresponse() =
        LoadIntact(impl_->store, player.userId, kRebates, "rebates");
    ::Server::GetEverydayGiftDataResponse day = impl_->Day(player.userId);
    // Set on the reply's copy alone, from the account's creation time; the stored record is not
    // changed by a login.
    day.set_firstlogintime(player.createAt);
    *reply.mutable_geteverydaygiftdataresponse() = std::move(day);
}

}  // namespace PlayServer::Services
