/*
 * Activates timed gift offers, shows them to the client and settles their purchase. Login checks
 * try the daily gifts and item checks try the gifts tied to an item; both go through TryActivate,
 * which applies the limits and picks the reward. The payment hooks start from the bought package,
 * find the activation that carries its reward and mark it as bought. Each gift has one entry under
 * kPushGifts, reused at every activation, and whether it is on offer follows from its start time
 * and the row's duration.
 */
#include "tools/playserver/Services/CommercePushGift.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Protobuf/PushGiftEndpoints.h"

namespace PlayServer::Services {
namespace {

using Gifts = ::Server::GetAlreadyPushGiftDataResponse;

// The player's offers as the client's list holds them; IsNeedPopup is kept
// false (a reply raises it for the offers it activated).
constexpr RecordOf<Gifts> kPushGifts{"pushGifts"};

// The trigger kind is the dynamic type of PushType, so any other kind, or no PushType at all,
// gives false.
bool IsDaily(const cfg::PushGiftCfg& row) {
    return dynamic_cast<const cfg::PushGiftDaily*>(row.PushType.get()) != nullptr;
}

const cfg::PushGiftProp* PropOf(const cfg::PushGiftCfg& row) {
    return dynamic_cast<const cfg::PushGiftProp*>(row.PushType.get());
}

}  // namespace

// Shared by the routes and the purchase hooks. The store is a reference and must outlive every
// copy of the pointer to this.
struct CommercePushGift::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;

    // Each request must call this first, because the code behind it uses these three tables
    // without testing them again.
    bool Ready(ServiceCall& c) const {
        return DesignDataReady(
            c, tables && tables->PushGift() && tables->PushGiftReward() && tables->PushGiftRule(),
            "push gift");
    }

    Gifts Load(std::int64_t userId) const { return LoadIntact(store, userId, kPushGifts, "push gifts"); }

    // Null means the gift was never activated for this player. The pointer leads into gifts, so
    // changes made through it are saved with that list.
    static ::Server::PushGiftData* Find(Gifts& gifts, std::int32_t giftId) {
        for (::Server::PushGiftData& g : *gifts.mutable_pushgiftdatalist())
            if (g.giftid() == giftId) return &g;
        return nullptr;
    }

    // If the gift's row is no longer in the table, the duration counts as 0 and the offer ends the
    // moment it began.
    std::int64_t EndOf(const ::Server::PushGiftData& g) const {
        const cfg::PushGiftCfg* row = tables->PushGift()->GetOrDefault(g.giftid());
        return static_cast<std::int64_t>(g.activateunixtime()) + (row ? row->Duration : 0);
    }

    // Activated, not bought and not ended: the client offers it until its end.
    bool OnOffer(const ::Server::PushGiftData& g, std::int64_t now) const {
        // Activated at 1,000 with a duration of 3,600, an offer ends at 4,600: it is open at 4,599
        // and closed at 4,600.
        return !g.isbuy() && g.activateunixtime() > 0 && now < EndOf(g);
    }

    // The reward open at the player's progress: the last of the row's whose chapter is passed.
    std::int32_t RewardFor(const cfg::PushGiftCfg& row, std::int64_t userId) const {
        // With rewards listed for chapters 1, 5 and 10, a player who has passed 7 gets the one for
        // chapter 5. The last match in the list wins, so the order of RewardData matters. Zero
        // means no reward is open yet.
        const std::int32_t highest = store.Load(userId, Records::kChapters).passhighestchapter();
        std::int32_t reward = 0;
        for (const cfg::PushGiftRewardData& r : row.RewardData)
            if (r.ChapterId <= highest && tables->PushGiftReward()->GetById(r.RewardId)) reward = r.RewardId;
        return reward;
    }

    // The first rule of the gift's level decides alone. The range leaves out its upper bound: with
    // a MinCount of 10 and a MaxCount of 20, balances from 10 to 19 trigger the gift and 20 does
    // not.
    bool ItemTriggerHolds(const cfg::PushGiftCfg& row, const cfg::PushGiftProp& prop,
                          const Held& held) const {
        for (const cfg::PushGiftRuleCfg* rule : tables->PushGiftRule()->DataList())
            if (rule->GiftLevel == row.GiftLevel) {
                const std::int64_t balance = CountOf(held, prop.ItemId);
                return balance >= rule->MinCount && balance < rule->MaxCount;
            }
        // Reached only when no rule has the gift's level; the gap in the table is logged and the
        // gift stays inactive.
        Log("push gift " + std::to_string(row.Id) + " has no trigger rule of level " +
            std::to_string(row.GiftLevel));
        return false;
    }

    // Activates the gift when its limits allow; the ids activated go to `fresh`.
    void TryActivate(Gifts& gifts, const cfg::PushGiftCfg& row, std::int64_t userId, std::int64_t now,
                     std::set<std::int32_t>& fresh) const {
        ::Server::PushGiftData* held = Find(gifts, row.Id);
        // A running offer is left alone, so repeated checks do not push its end back.
        if (held && OnOffer(*held, now)) return;
        // Allows one activation per local day, even if today's offer was already bought or has run
        // out.
        if (held && held->activateunixtime() > 0 &&
            SameLocalDay(static_cast<std::int64_t>(held->activateunixtime()), now))
            return;
        // A ForeverCount of 0 or less sets no lifetime limit. With a limit of 3, the third
        // activation raises the count to 3 and a fourth is refused.
        if (held && row.ForeverCount > 0 && held->count() >= row.ForeverCount) return;
        const std::int32_t reward = RewardFor(row, userId);
        // Leaves before anything is changed, so a player with no open reward uses up no
        // activation.
        if (reward == 0) return;
        if (!held) {
            held = gifts.add_pushgiftdatalist();
            held->set_giftid(row.Id);
            held->set_count(0);
        }
        // Counts activations, not purchases, so an offer that ran out unbought still uses up one
        // of ForeverCount.
        held->set_count(held->count() + 1);
        held->set_activateunixtime(static_cast<double>(now));
        held->set_isneedpopup(false);
        // The entry is reused, so the flag from the last activation must be cleared or the new
        // offer would count as bought.
        held->set_isbuy(false);
        held->set_rewardid(reward);
        fresh.insert(row.Id);
    }

    // Raises the popup flag on the reply's copy only. The stored list keeps it false, so a later
    // reply does not pop up the same activation again.
    void Answer(ServiceCall& c, const Gifts& gifts, const std::set<std::int32_t>& fresh) const {
        Gifts& out = *c.reply.mutable_getalreadypushgiftdataresponse();
        out = gifts;
        for (::Server::PushGiftData& g : *out.mutable_pushgiftdatalist())
            g.set_isneedpopup(fresh.count(g.giftid()) > 0);
        Succeed(c.reply);
    }

    // --- requests ------------------------------------------------------------

    void Get(ServiceCall& c) const {
        if (!Ready(c)) return;
        // The empty set means no offer is new, so a plain read shows no popups.
        Answer(c, Load(c.userId), {});
    }

    void CheckProp(ServiceCall& c) const {
        if (!Ready(c)) return;
        const auto& ids = c.request.pushgiftcheckproprequest().itemidlist();
        // Limits the work of one request, since each item asked for scans the whole gift table.
        if (ids.size() > kMaxCheckedItems)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "a check names " + std::to_string(ids.size()) + " items, more than " +
                              std::to_string(kMaxCheckedItems));
        const std::int64_t now = clock();
        const Held held = HeldItems(store, c.userId);
        Gifts gifts = Load(c.userId);
        std::set<std::int32_t> fresh;
        // The set drops repeated ids, so each item is looked at once.
        const std::set<std::int32_t> asked(ids.begin(), ids.end());
        for (const std::int32_t item : asked) {
            // As the client reckons it: the last row of the item decides.
            const cfg::PushGiftCfg* decides = nullptr;
            for (const cfg::PushGiftCfg* row : tables->PushGift()->DataList())
                if (const auto* prop = PropOf(*row); prop && prop->ItemId == item) decides = row;
            // decides is set only for rows where PropOf gave a result, so that result can be
            // dereferenced here.
            if (decides && ItemTriggerHolds(*decides, *PropOf(*decides), held))
                TryActivate(gifts, *decides, c.userId, now, fresh);
        }
        // One save covers all activations of the request, and a check that activated nothing
        // writes nothing.
        if (!fresh.empty()) store.Save(c.userId, kPushGifts, gifts);
        Answer(c, gifts, fresh);
    }

    void CheckLogin(ServiceCall& c) const {
        if (!Ready(c)) return;
        const std::int64_t now = clock();
        Gifts gifts = Load(c.userId);
        std::set<std::int32_t> fresh;
        for (const cfg::PushGiftCfg* row : tables->PushGift()->DataList())
            if (IsDaily(*row)) TryActivate(gifts, *row, c.userId, now, fresh);
        if (!fresh.empty()) store.Save(c.userId, kPushGifts, gifts);
        Answer(c, gifts, fresh);
    }

    // --- purchases -------------------------------------------------------------

    const cfg::PushGiftRewardCfg* RewardOf(const cfg::MallItemCfg& package) const {
        // Null tells the purchase hooks that the package is not a push gift's, and they then leave
        // it alone.
        if (!tables || !tables->PushGiftReward()) return nullptr;
        return tables->PushGiftReward()->GetByPackageId(std::string_view(package.PackageId));
    }

    // The offer this package is the reward of, on offer now.
    ::Server::PushGiftData* Offer(Gifts& gifts, const cfg::PushGiftRewardCfg& reward,
                                  std::int64_t now) const {
        // Searches by reward, not by gift, because the package bought leads only to a reward row.
        // The first open match in the list is taken.
        for (::Server::PushGiftData& g : *gifts.mutable_pushgiftdatalist())
            if (g.rewardid() == reward.Id && OnOffer(g, now)) return &g;
        return nullptr;
    }

    // The activation a paid order of the reward buys: the one on offer, else
    // one that ended unbought while the order was being paid.
    ::Server::PushGiftData* Unbought(Gifts& gifts, const cfg::PushGiftRewardCfg& reward,
                                     std::int64_t now) const {
        if (::Server::PushGiftData* open = Offer(gifts, reward, now)) return open;
        // A zero activation time means the entry never ran, so there is nothing a paid order could
        // settle.
        for (::Server::PushGiftData& g : *gifts.mutable_pushgiftdatalist())
            if (g.rewardid() == reward.Id && !g.isbuy() && g.activateunixtime() > 0) return &g;
        return nullptr;
    }
};

CommercePushGift::CommercePushGift(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                                   std::function<std::int64_t()> clock)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock)})) {}

std::vector<Route> CommercePushGift::Routes() {
    namespace E = Oru::Endpoints;
    // The handlers copy the pointer, so Impl stays alive as long as the routes do, whatever
    // happens to the service object.
    const std::shared_ptr<Impl> impl = impl_;
    return {
        {E::kGetAlreadyPushGiftData, [impl](ServiceCall& c) { impl->Get(c); }},
        {E::kPushGiftCheckProp, [impl](ServiceCall& c) { impl->CheckProp(c); }},
        {E::kPushGiftCheckLogin, [impl](ServiceCall& c) { impl->CheckLogin(c); }},
    };
}

void CommercePushGift::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    // Sends the stored list as it is and activates nothing; daily gifts start only through the
    // login check request. Without a record the message is left out.
    const std::optional<Gifts> gifts = impl_->store.Find(player.userId, kPushGifts);
    if (gifts) *reply.mutable_getalreadypushgiftdataresponse() = *gifts;
}

// Uses the strict test, Offer: a new order needs an offer that is open now. Packages of other
// kinds get the empty string, which means no objection.
std::string CommercePushGift::Refusal(std::int64_t userId, const cfg::MallItemCfg& package) {
    const cfg::PushGiftRewardCfg* reward = impl_->RewardOf(package);
    if (reward == nullptr) return {};
    Gifts gifts = impl_->Load(userId);
    return impl_->Offer(gifts, *reward, impl_->clock()) ? std::string() : "该礼包已结束";
}

// Uses the wider test, Unbought. If an offer ended at 4,600 and its order is settled at 4,700,
// Refusal would turn it down, but this still reports it as open.
std::optional<std::string> CommercePushGift::CountReached(std::int64_t userId,
                                                          const cfg::MallItemCfg& package) {
    const cfg::PushGiftRewardCfg* reward = impl_->RewardOf(package);
    if (reward == nullptr) return std::nullopt;
    Gifts gifts = impl_->Load(userId);
    return impl_->Unbought(gifts, *reward, impl_->clock()) ? std::string() : "已购买";
}

// A paid order is rewarded even when its offer ended meanwhile, so long as
// that activation is not bought; the reward step asks CountReached first.
void CommercePushGift::Grant(std::int64_t userId, const cfg::MallItemCfg& package) {
    const cfg::PushGiftRewardCfg* reward = impl_->RewardOf(package);
    if (reward == nullptr) return;
    Gifts gifts = impl_->Load(userId);
    ::Server::PushGiftData* offer = impl_->Unbought(gifts, *reward, impl_->clock());
    // Thrown before the save, so the record stays unchanged when no unbought activation is left to
    // settle.
    if (offer == nullptr)
        throw std::logic_error("push gift reward " + std::to_string(reward->Id) + " paid with no offer left");
    offer->set_isbuy(true);
    impl_->store.Save(userId, kPushGifts, gifts);
}

void CommercePushGift::AddChanges(::Server::ServerMessage& reply, std::int64_t userId,
                                  const cfg::MallItemCfg& package) {
    // Popup flags are stored as false, so the list sent after a purchase does not raise any popup.
    if (impl_->RewardOf(package) == nullptr) return;
    *reply.mutable_getalreadypushgiftdataresponse() = impl_->Load(userId);
}

}  // namespace PlayServer::Services
