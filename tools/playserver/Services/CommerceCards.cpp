/*
 * Turns bought packages into card ownership, pays the cards' daily rewards and answers the
 * client's card requests, with a one-time charge gift handled alongside. The routes and the
 * payment hooks share one State, so both work on the same two player records, Records::kCards and
 * Records::kChargeGift. A purchase goes through Grant, which saves an ownership flag or a new end
 * time; AddChanges then reads the record back to tell the client. A daily claim tests that flag
 * and the last claim time before it stores the items and the new time.
 */
#include "tools/playserver/Services/CommerceCards.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "App/Protobuf/CardEndpoints.h"
#include "tools/playserver/Records.h"

namespace PlayServer::Services {

// The store is held by reference, so it must outlive this State and the routes that captured it.
// The clock counts in seconds, since kDaySeconds is added to its values.
struct CommerceCards::State {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;
    std::function<std::int64_t()> clock;

    // Null also covers tables that are not loaded, so a caller must test the result unless it
    // already knows that the row exists.
    const cfg::CardCfg* Card(std::int32_t id) const {
        return tables && tables->Card() ? tables->Card()->GetOrDefault(id) : nullptr;
    }
    // The card a package sells, or 0.
    std::int32_t CardOf(const cfg::MallItemCfg& package) const {
        // Compares the package ids as text and stops at the first match, so if two card rows named
        // the same package, the earlier one in this list would win.
        for (std::int32_t id : {kMonthCard, kPermanentCard, kFreeAdCard, kCharteredBookCard})
            if (const cfg::CardCfg* card = Card(id);
                card && std::string_view(card->PackageId) == std::string_view(package.PackageId))
                return id;
        // Zero can stand for "no card" because the card ids start at 50001.
        return 0;
    }
    // The gift on offer: the player's record, else the table's first row.
    std::optional<::Server::ChargeGiftData> Gift(std::int64_t userId) const {
        // A stored record wins even when it is complete; otherwise a player who had bought the
        // gift would be offered the table's first row again.
        if (auto kept = store.Find(userId, Records::kChargeGift)) return kept;
        if (!tables || !tables->ChargeGiftActivity()) return std::nullopt;
        // The loop returns on its first pass, so it reads only the first row and an empty table
        // falls through to nullopt. The gift built here lives in memory until Grant saves it.
        for (const cfg::ChargeGiftActivityCfg* row : tables->ChargeGiftActivity()->DataList()) {
            ::Server::ChargeGiftData gift;
            gift.set_activityid(row->ActivityId);
            gift.set_giftid(row->ChargeGiftId);
            gift.set_iscomplete(false);
            return gift;
        }
        return std::nullopt;
    }
    // The lookup goes by gift id; the activity id in the record plays no part in finding the row.
    const cfg::ChargeGiftActivityCfg* GiftRow(const ::Server::ChargeGiftData& gift) const {
        return tables && tables->ChargeGiftActivity()
                   ? tables->ChargeGiftActivity()->GetByChargeGiftId(gift.giftid())
                   : nullptr;
    }
    // Matches the package against the row of this player's own gift, not against the whole gift
    // table. It stays true after the purchase, because Gift then returns the completed record;
    // CountReached needs that to answer "已购买", and AddChanges needs it to report the gift.
    bool SellsGift(std::int64_t userId, const cfg::MallItemCfg& package) const {
        const auto gift = Gift(userId);
        const cfg::ChargeGiftActivityCfg* row = gift ? GiftRow(*gift) : nullptr;
        return row && std::string_view(row->PackageId) == std::string_view(package.PackageId);
    }

    // Copies whatever the given record holds, so the caller must finish changing the record first.
    // The other change helpers below work the same way.
    static void MonthChange(::Server::ServerMessage& reply, const ::Server::GetCardDataResponse& cards) {
        auto* change = reply.mutable_monthcardchangeresponse();
        change->set_ishavemonthcard(cards.ishavemonthcard());
        change->set_monthcardendtime(cards.monthcardendtime());
        change->set_lastreceivemonthcardrewardtime(cards.lastreceivemonthcardrewardtime());
    }
    static void PermanentChange(::Server::ServerMessage& reply, const ::Server::GetCardDataResponse& cards) {
        auto* change = reply.mutable_permanentcardchangeresponse();
        change->set_ishavepermanentcard(cards.ishavepermanentcard());
        change->set_lastreceivepermanentcardrewardtime(cards.lastreceivepermanentcardrewardtime());
    }
    static void FreeAdChange(::Server::ServerMessage& reply, const ::Server::GetCardDataResponse& cards) {
        reply.mutable_freeadcardchangeresponse()->set_ishavefreeadcard(cards.ishavefreeadcard());
    }
    static void CharteredBookChange(::Server::ServerMessage& reply,
                                    const ::Server::GetCardDataResponse& cards) {
        auto* change = reply.mutable_charteredbookcardchangeresponse();
        change->set_ishavecharteredbookcard(cards.ishavecharteredbookcard());
        // The record keeps this time as a double while the change message takes an integer, hence
        // the cast.
        change->set_lastreceivecharteredbookcardrewardtime(
            static_cast<std::int64_t>(cards.lastreceivecharteredbookcardrewardtime()));
    }

    // One card's daily claim: held (a month card only until its end), not yet
    // claimed this server day; the row's rewards and the claim time are kept together.
    struct Claimable {
        // Picks the reward row, and switches on the end time check when it is kMonthCard.
        std::int32_t card;
        // This pointer and the three after it must belong to the same card. Mixing them would test
        // one card's flag and stamp or report another's claim time.
        bool (::Server::GetCardDataResponse::*held)() const;
        double (::Server::GetCardDataResponse::*last)() const;
        void (::Server::GetCardDataResponse::*setLast)(double);
        void (*change)(::Server::ServerMessage&, const ::Server::GetCardDataResponse&);
    };
    // Runs the claim for whichever card the Claimable describes. Every refusal returns before the
    // first write, so a refused claim leaves the stored record as it was.
    void Claim(ServiceCall& c, const Claimable& claim) {
        ::Server::GetCardDataResponse cards = store.Load(c.userId, Records::kCards);
        // Read once, so that the end check, the day check and the stored claim time all use the
        // same moment.
        const std::int64_t now = clock();
        if (!(cards.*claim.held)()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "未拥有");
        // The end second itself still counts as held. The overdue route uses the same boundary, so
        // there is no moment when a card can be both claimed and cleared.
        if (claim.card == kMonthCard && now > static_cast<std::int64_t>(cards.monthcardendtime()))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "月卡已过期");
        // Zero means never claimed and skips the day test. The test compares calendar days, not 24
        // hours: a claim at 23:59 does not block one at 00:01.
        const auto last = static_cast<std::int64_t>((cards.*claim.last)());
        if (last > 0 && SameLocalDay(last, now))
            return Refuse(c.reply, ::Oru::ErrorCode_TimesLimit, "今日已领取");
        const cfg::CardCfg* row = Card(claim.card);
        if (!DesignDataReady(c, row != nullptr, "card")) return;
        Rewards rewards;
        for (const auto& item : row->DailyRewards) Merge(rewards, item.Id, item.Num);
        (cards.*claim.setLast)(static_cast<double>(now));
        // Declared outside the lambda because the reply needs the balances after the atomic step
        // has ended.
        std::vector<::App::ItemInfoData> balances;
        // The items and the claim time go in together. Stored apart, a failure between the two
        // could pay the same day twice or use up the day without paying.
        store.Atomically([&] {
            // A row with no daily rewards skips the grant but still records the claim and
            // succeeds.
            if (!rewards.empty()) balances = store.Grant(c.userId, rewards);
            store.Save(c.userId, Records::kCards, cards);
        });
        ReportGrant(c.reply, balances, rewards);
        claim.change(c.reply, cards);
        Succeed(c.reply);
    }
};

namespace {

// Connects State to the payment service's hooks. A package that is neither the player's gift nor
// one of the four cards is neither refused nor granted here, and adds nothing to the reply.
class CardPurchases final : public PurchaseEffects {
public:
    explicit CardPurchases(std::shared_ptr<CommerceCards::State> state) : state_(std::move(state)) {}

    std::string Refusal(std::int64_t userId, const cfg::MallItemCfg& package) override;
    std::optional<std::string> CountReached(std::int64_t userId, const cfg::MallItemCfg& package) override;
    void Grant(std::int64_t userId, const cfg::MallItemCfg& package) override;
    void AddChanges(::Server::ServerMessage& reply, std::int64_t userId,
                    const cfg::MallItemCfg& package) override;

private:
    // Shared ownership keeps the State alive for as long as the payment service holds these
    // effects, even if the CommerceCards object goes first.
    std::shared_ptr<CommerceCards::State> state_;
};

}  // namespace

// effects_ is built from state_, which works because the class declares state_ first and members
// are initialised in that order.
CommerceCards::CommerceCards(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                             std::function<std::int64_t()> clock)
    : state_(std::make_shared<State>(State{store, std::move(tables), std::move(clock)})),
      effects_(std::make_shared<CardPurchases>(state_)) {}

// A package without a count becomes the empty string, which means no objection. That is how a
// month card can be bought again while one is still running.
std::string CardPurchases::Refusal(std::int64_t userId, const cfg::MallItemCfg& package) {
    return CountReached(userId, package).value_or(std::string());
}

// The month card is renewed, so it has no count; the gift and the other cards are owned once.
std::optional<std::string> CardPurchases::CountReached(std::int64_t userId, const cfg::MallItemCfg& package) {
    // The gift is tested before the cards here, in Grant and in AddChanges. Keep the order the
    // same in all three, so that they agree on what a package sells.
    if (state_->SellsGift(userId, package)) {
        const auto gift = state_->Gift(userId);
        // The three kinds of answer differ: text says the limit is reached, an empty string says
        // the package is counted but still open, and nullopt says it has no count.
        return gift && gift->iscomplete() ? "已购买" : std::string();
    }
    const ::Server::GetCardDataResponse cards = state_->store.Load(userId, Records::kCards);
    switch (state_->CardOf(package)) {
        case CommerceCards::kPermanentCard:
            return cards.ishavepermanentcard() ? "已拥有" : std::string();
        case CommerceCards::kFreeAdCard:
            return cards.ishavefreeadcard() ? "已拥有" : std::string();
        case CommerceCards::kCharteredBookCard:
            return cards.ishavecharteredbookcard() ? "已拥有" : std::string();
        // Takes both the month card and packages that sell no card, for which CardOf gives 0.
        default:
            return std::nullopt;
    }
}

// Does not test ownership again. Setting a flag twice changes nothing, but each call for a month
// card adds another Duration, so one paid order must lead to one call.
void CardPurchases::Grant(std::int64_t userId, const cfg::MallItemCfg& package) {
    PlayerStore& store = state_->store;
    if (state_->SellsGift(userId, package)) {
        if (auto gift = state_->Gift(userId)) {
            // Saving turns a gift built from the table into a stored record, which Gift returns
            // from then on.
            gift->set_iscomplete(true);
            store.Save(userId, Records::kChargeGift, *gift);
        }
        return;
    }
    const std::int32_t id = state_->CardOf(package);
    if (id == 0) return;
    ::Server::GetCardDataResponse cards = store.Load(userId, Records::kCards);
    switch (id) {
        case CommerceCards::kMonthCard: {
            // The row cannot be null here: CardOf returns an id only after it has found that
            // card's row in the same tables.
            const cfg::CardCfg* row = state_->Card(id);
            const std::int64_t now = state_->clock();
            const auto end = static_cast<std::int64_t>(cards.monthcardendtime());
            // A renewal runs on from the end still ahead; a lapsed card starts again from now.
            const std::int64_t from = cards.ishavemonthcard() && end > now ? end : now;
            // The last claim time is left alone, so renewing on a day already claimed does not
            // open a second claim.
            cards.set_ishavemonthcard(true);
            // With a Duration of 30 and an end 10 days ahead, the new end is 40 days from now; for
            // a lapsed card it is 30 days from now. The product is taken in 64 bits because 32
            // bits would overflow past 24,855 days.
            cards.set_monthcardendtime(
                static_cast<double>(from + std::int64_t{row->Duration} * CommerceCards::kDaySeconds));
            break;
        }
        case CommerceCards::kPermanentCard:
            cards.set_ishavepermanentcard(true);
            break;
        case CommerceCards::kFreeAdCard:
            cards.set_ishavefreeadcard(true);
            break;
        case CommerceCards::kCharteredBookCard:
            cards.set_ishavecharteredbookcard(true);
            break;
    }
    store.Save(userId, Records::kCards, cards);
}

// Loads the records again rather than taking them from Grant, so it shows the purchase only when
// it runs after Grant has saved.
void CardPurchases::AddChanges(::Server::ServerMessage& reply, std::int64_t userId,
                               const cfg::MallItemCfg& package) {
    if (state_->SellsGift(userId, package)) {
        if (auto gift = state_->Gift(userId))
            *reply.mutable_getchargegiftactivityresponse()->mutable_data() = *gift;
        return;
    }
    const ::Server::GetCardDataResponse cards = state_->store.Load(userId, Records::kCards);
    switch (state_->CardOf(package)) {
        case CommerceCards::kMonthCard:
            return CommerceCards::State::MonthChange(reply, cards);
        case CommerceCards::kPermanentCard:
            return CommerceCards::State::PermanentChange(reply, cards);
        case CommerceCards::kFreeAdCard:
            return CommerceCards::State::FreeAdChange(reply, cards);
        case CommerceCards::kCharteredBookCard:
            return CommerceCards::State::CharteredBookChange(reply, cards);
        default:
            return;
    }
}

// Find leaves the card message out when the player has no card record. The gift is sent even
// without a record, since Gift falls back to the table.
void CommerceCards::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    if (const auto cards = state_->store.Find(player.userId, Records::kCards))
        *reply.mutable_getcarddataresponse() = *cards;
    if (const auto gift = state_->Gift(player.userId))
        *reply.mutable_getchargegiftactivityresponse()->mutable_data() = *gift;
}

std::vector<Route> CommerceCards::Routes() {
    namespace E = Oru::Endpoints;
    using Cards = ::Server::GetCardDataResponse;
    // The handlers copy this pointer instead of capturing the service, so the State lives as long
    // as any route does.
    const std::shared_ptr<State> s = state_;
    return {
        {E::kGetCardData,
         [s](ServiceCall& c) {
             *c.reply.mutable_getcarddataresponse() = s->store.Load(c.userId, Records::kCards);
             Succeed(c.reply);
         }},
        {E::kReceiveMonthCardReward,
         [s](ServiceCall& c) {
             // The braces fill Claimable in field order: card id, ownership getter, claim time
             // getter, claim time setter, change message.
             s->Claim(c, {kMonthCard, &Cards::ishavemonthcard, &Cards::lastreceivemonthcardrewardtime,
                          &Cards::set_lastreceivemonthcardrewardtime, &State::MonthChange});
         }},
        {E::kReceivePermanentCardReward,
         [s](ServiceCall& c) {
             s->Claim(
                 c, {kPermanentCard, &Cards::ishavepermanentcard, &Cards::lastreceivepermanentcardrewardtime,
                     &Cards::set_lastreceivepermanentcardrewardtime, &State::PermanentChange});
         }},
        {E::kReceiveCharteredBookCardReward,
         [s](ServiceCall& c) {
             s->Claim(c, {kCharteredBookCard, &Cards::ishavecharteredbookcard,
                          &Cards::lastreceivecharteredbookcardrewardtime,
                          &Cards::set_lastreceivecharteredbookcardrewardtime, &State::CharteredBookChange});
         }},
        {E::kGetFreeAdCardStatus,
         [s](ServiceCall& c) {
             c.reply.mutable_getfreeadcardstatusresponse()->set_ishavefreead(
                 s->store.Load(c.userId, Records::kCards).ishavefreeadcard());
             Succeed(c.reply);
         }},
        // Only a month card whose end has passed is cleared.
        {E::kCardOverdue,
         [s](ServiceCall& c) {
             Cards cards = s->store.Load(c.userId, Records::kCards);
             if (!cards.ishavemonthcard()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "未拥有");
             // At the end second itself the report is still refused; it is accepted from the next
             // second on.
             if (s->clock() <= static_cast<std::int64_t>(cards.monthcardendtime()))
                 return Refuse(c.reply, ::Oru::ErrorCode_Fail, "月卡未过期");
             // Only the flag is cleared. Grant ignores the old end time once the flag is false,
             // and the kept claim time still blocks a second claim if the card is bought again on
             // the same day.
             cards.set_ishavemonthcard(false);
             s->store.Save(c.userId, Records::kCards, cards);
             State::MonthChange(c.reply, cards);
             Succeed(c.reply);
         }},
    };
}

}  // namespace PlayServer::Services
