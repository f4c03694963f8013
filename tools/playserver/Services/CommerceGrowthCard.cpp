/*
 * Lists the growth cards, sells them and pays out their reward tracks as the player passes
 * chapters. CardPurchases records a purchase and Claim records the rewards taken, both in the one
 * record under kGrowthCards. Whether a card is unlocked is worked out from Records::kChapters
 * whenever it matters, so the stored unlock flag is not relied on. The helpers that look up a card
 * or step may add a missing entry to the loaded copy, and such an entry lasts only if that copy is
 * saved.
 */
#include "tools/playserver/Services/CommerceGrowthCard.h"

#include <string>
#include <utility>

#include "App/Config/Rules/GiftRules.h"
#include "App/Protobuf/GrowthCardEndpoints.h"

namespace PlayServer::Services {

namespace {

// The growth cards bought and the claims of their tracks (unlocking follows the chapters).
constexpr RecordOf<::Server::GrowthCardDataResponse> kGrowthCards{"growthCards"};

::Server::GrowthCardInfoData* StoredCard(::Server::GrowthCardDataResponse& s, std::int32_t cardId) {
    // Finds the card or appends a fresh one, so the result is never null. It points into s: edits
    // made through it are saved with s, and it must not outlive s.
    for (auto& card : *s.mutable_growthcardinfodatalist())
        if (card.growthcardid() == cardId) return &card;
    auto* card = s.add_growthcardinfodatalist();
    card->set_growthcardid(cardId);
    card->set_isunlock(false);
    card->set_isbuy(false);
    return card;
}

::Server::GrowthRewardStatus* StoredStep(::Server::GrowthCardInfoData& card, std::int32_t index) {
    // rewardid holds the zero-based position in the track, so the first step is stored as 0.
    for (auto& step : *card.mutable_growthrewardliststatus())
        if (step.rewardid() == index) return &step;
    auto* step = card.add_growthrewardliststatus();
    step->set_rewardid(index);
    step->set_freerewardstatus(false);
    step->set_paidrewardstatus(false);
    return step;
}

// The read-only counterpart of StoredStep. Null means nothing was claimed at this position, and
// looking adds no entry to the record.
const ::Server::GrowthRewardStatus* FindStep(const ::Server::GrowthCardInfoData& card, std::int32_t index) {
    for (const auto& step : card.growthrewardliststatus())
        if (step.rewardid() == index) return &step;
    return nullptr;
}

void Add(Rewards& into, const cfg::item::Simple& reward) {
    Merge(into, reward.Id, reward.Num);
}

}  // namespace

// Each card once, and only once it is unlocked; the reward step's reply carries the whole new card list.
class CommerceGrowthCard::CardPurchases final : public PurchaseEffects {
public:
    CardPurchases(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables)
        : store_(store), tables_(std::move(tables)) {}

    // Every card of the table as the client reads it, unlocking from the chapters passed now.
    ::Server::GrowthCardDataResponse View(std::int64_t userId) const {
        ::Server::GrowthCardDataResponse out;
        if (!tables_ || !tables_->GrowthCard()) return out;
        ::Server::GrowthCardDataResponse stored = store_.Load(userId, kGrowthCards);
        // Read once, so that all cards in the list are judged by the same progress.
        const std::int32_t passed = store_.Load(userId, Records::kChapters).passhighestchapter();
        // Goes by the table, so a card the player has never touched is listed as not bought, and a
        // stored card without a row is left out. Entries that StoredCard appends here go into a
        // local copy that is not saved.
        for (const cfg::GrowthCardCfg* row : tables_->GrowthCard()->DataList()) {
            ::Server::GrowthCardInfoData card = *StoredCard(stored, row->Id);
            // With a PassChapter of 5, a player who has passed 4 sees the card locked and one who
            // has passed 5 sees it open.
            card.set_isunlock(passed >= row->PassChapter);
            *out.add_growthcardinfodatalist() = std::move(card);
        }
        return out;
    }

    // An empty string means no objection, which is also the answer for packages that are not
    // growth cards. The chapter is tested first, so a locked card is reported as locked before
    // ownership is looked at.
    std::string Refusal(std::int64_t userId, const cfg::MallItemCfg& package) override {
        const cfg::GrowthCardCfg* card = CardOf(package);
        if (!card) return {};
        if (store_.Load(userId, Records::kChapters).passhighestchapter() < card->PassChapter) return "未解锁";
        return CountReached(userId, package).value_or(std::string());
    }
    // Each card is owned once.
    std::optional<std::string> CountReached(std::int64_t userId, const cfg::MallItemCfg& package) override {
        // nullopt leaves other packages to their own rules, while an empty string says that this
        // card can still be bought.
        const cfg::GrowthCardCfg* card = CardOf(package);
        if (!card) return std::nullopt;
        ::Server::GrowthCardDataResponse stored = store_.Load(userId, kGrowthCards);
        return StoredCard(stored, card->Id)->isbuy() ? "已拥有" : std::string();
    }
    // Sets only the buy flag and keeps the steps already claimed. Free rewards taken earlier stay
    // taken, and the paid rewards of chapters already passed become claimable at once.
    void Grant(std::int64_t userId, const cfg::MallItemCfg& package) override {
        const cfg::GrowthCardCfg* card = CardOf(package);
        if (!card) return;
        ::Server::GrowthCardDataResponse stored = store_.Load(userId, kGrowthCards);
        StoredCard(stored, card->Id)->set_isbuy(true);
        store_.Save(userId, kGrowthCards, stored);
    }
    // View loads the record again, so this must follow Grant's save to show the card as bought.
    void AddChanges(::Server::ServerMessage& reply, std::int64_t userId,
                    const cfg::MallItemCfg& package) override {
        if (CardOf(package)) *reply.mutable_growthcarddataresponse() = View(userId);
    }

private:
    // Null marks a package that sells no growth card, and each hook above then steps aside.
    const cfg::GrowthCardCfg* CardOf(const cfg::MallItemCfg& package) const {
        return tables_ && tables_->GrowthCard()
                   ? tables_->GrowthCard()->GetByPackageId(std::string_view(package.PackageId))
                   : nullptr;
    }

    // Held by reference, so the store must outlive every holder of these effects.
    PlayerStore& store_;
    std::shared_ptr<const cfg::Tables> tables_;
};

// tables is copied into tables_ before it is moved into CardPurchases. That depends on purchases_
// being declared after tables_; the other way round, tables_ would end up empty.
CommerceGrowthCard::CommerceGrowthCard(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables)
    : store_(store), tables_(tables), purchases_(std::make_shared<CardPurchases>(store, std::move(tables))) {}

// Defined here because turning the pointer into one to PurchaseEffects needs the full
// CardPurchases type, which the header only declares.
std::shared_ptr<PurchaseEffects> CommerceGrowthCard::Purchases() const {
    return purchases_;
}

// Without the table the message is left out, rather than sent as an empty card list.
void CommerceGrowthCard::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    if (tables_ && tables_->GrowthCard())
        *reply.mutable_growthcarddataresponse() = purchases_->View(player.userId);
}

std::vector<Route> CommerceGrowthCard::Routes() {
    namespace E = Oru::Endpoints;
    // The handlers capture this, so the service must outlive the routes it hands out.
    return {
        {E::kGetGrowthCardData,
         [this](ServiceCall& c) {
             if (!DesignDataReady(c, tables_ && tables_->GrowthCard(), "growth card")) return;
             *c.reply.mutable_growthcarddataresponse() = purchases_->View(c.userId);
             Succeed(c.reply);
         }},
        {E::kGrowthReceiveReward,
         [this](ServiceCall& c) {
             // With every set, Claim ignores both the index and the free flag, so the 0 and the
             // first true are only fillers.
             Claim(c, c.request.growthreceiverewardrequset().cardid(), 0, true, true);
         }},
        {E::kGrowthReceiveRewardIndex,
         [this](ServiceCall& c) {
             const auto& req = c.request.growthreceiverewardindexrequset();
             Claim(c, req.cardid(), req.index(), req.isfree(), false);
         }},
    };
}

// Works on a loaded copy and saves it once at the end. A refusal returns before that, so any entry
// StoredCard has appended by then is dropped with the copy.
void CommerceGrowthCard::Claim(ServiceCall& c, std::int32_t cardId, std::int32_t index, bool free,
                               bool every) {
    if (!DesignDataReady(c, tables_ && tables_->GrowthCard() && tables_->GrowthReward(), "growth card"))
        return;
    const cfg::GrowthCardCfg* row = tables_->GrowthCard()->GetById(cardId);
    if (!row) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no growth card " + std::to_string(cardId));
    // The position in this track is what the claim record stores. Reordering or inserting rows
    // would therefore move existing claims onto other steps.
    const std::vector<const cfg::GrowthRewardCfg*> track =
        cfg::Rules::GrowthTrack(*tables_->GrowthReward(), cardId);
    const std::int32_t passed = store_.Load(c.userId, Records::kChapters).passhighestchapter();
    ::Server::GrowthCardDataResponse stored = store_.Load(c.userId, kGrowthCards);
    ::Server::GrowthCardInfoData& card = *StoredCard(stored, cardId);
    Rewards granted;
    if (every) {
        for (std::size_t k = 0; k < track.size(); ++k) {
            if (passed < track[k]->PassChapter) continue;
            const auto at = static_cast<std::int32_t>(k);
            const ::Server::GrowthRewardStatus* seen = FindStep(card, at);
            // A step without an entry counts as unclaimed.
            const bool freeOpen = !(seen && seen->freerewardstatus());
            // For a player who took the free reward and bought the card later, freeOpen is false
            // and paidOpen is true, so only the paid rewards are added.
            const bool paidOpen = card.isbuy() && !(seen && seen->paidrewardstatus());
            // Leaves before StoredStep, so a step with nothing to claim gets no new entry.
            if (!freeOpen && !paidOpen) continue;
            ::Server::GrowthRewardStatus* step = StoredStep(card, at);
            if (freeOpen) {
                Add(granted, track[k]->FreeReward);
                step->set_freerewardstatus(true);
            }
            if (paidOpen) {
                for (const cfg::item::Simple& r : track[k]->PaidReward) Add(granted, r);
                step->set_paidrewardstatus(true);
            }
        }
        if (granted.empty()) return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "nothing to claim");
    } else {
        // The index comes from the client. The sign is tested before the cast, since a negative
        // value would turn into a huge unsigned one. A track of 10 steps accepts 0 to 9.
        if (index < 0 || static_cast<std::size_t>(index) >= track.size())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no position " + std::to_string(index));
        const cfg::GrowthRewardCfg& step = *track[static_cast<std::size_t>(index)];
        if (passed < step.PassChapter)
            return Refuse(c.reply, ::Oru::ErrorCode_LevelLow,
                          "chapter " + std::to_string(step.PassChapter) + " not passed");
        // Free rewards need only the chapter; the paid side also needs the card to be bought.
        if (!free && !card.isbuy()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "card not bought");
        const ::Server::GrowthRewardStatus* seen = FindStep(card, index);
        // Looks only at the side asked for, so the free and the paid reward of one step can be
        // claimed in either order.
        if (seen && (free ? seen->freerewardstatus() : seen->paidrewardstatus()))
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "already claimed");
        ::Server::GrowthRewardStatus* state = StoredStep(card, index);
        if (free) {
            Add(granted, step.FreeReward);
            state->set_freerewardstatus(true);
        } else {
            for (const cfg::item::Simple& r : step.PaidReward) Add(granted, r);
            state->set_paidrewardstatus(true);
        }
    }
    // The items and the claim marks are stored together, so a failure cannot leave one without the
    // other.
    store_.Atomically([&] {
        // A single step whose reward list is empty gets here too, and is still marked as claimed.
        if (!granted.empty()) store_.Grant(c.userId, granted);
        store_.Save(c.userId, kGrowthCards, stored);
    });
    ::Server::GrowthCardInfoData reported = card;
    // Set on the copy for the reply, after the save, so the unlock state derived here is not
    // written back.
    reported.set_isunlock(passed >= row->PassChapter);
    if (every)
        *c.reply.mutable_growthreceiverewardresponse()->mutable_growthcardinfodata() = std::move(reported);
    else
        *c.reply.mutable_growthreceiverewardindexresponse()->mutable_growthcardinfodata() =
            std::move(reported);
    // Nothing is paid for a claim, so the changed items and the items listed as rewards are the
    // same map.
    ReportGranted(store_, c.reply, c.userId, granted, granted);
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
