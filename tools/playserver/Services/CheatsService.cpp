/*
 * Serves the cheat book requests, the login's book list and the pushes for newly granted books.
 * The owned books are read through CheatBooks at each request, and the two raising requests work
 * on that copy: they check everything first, then pay and save the levels in one transaction.
 * Prices come from the intensify table, one row per level climbed, and are held against spare
 * copies instead of the plain bag count. Login also hands a new player the default books, and
 * Amend runs over replies that other services have filled.
 */
#include "tools/playserver/Services/CheatsService.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/CheatRules.h"
#include "tools/playserver/Services/Roster.h"

namespace PlayServer::Services {
namespace {

using BookList = ::Server::GetAllCheatsDataResponse;

// The row count serves as the highest level, so a table of 10 rows lets a book reach level 10.
std::int32_t TopLevel(const cfg::Tables& t) {
    return static_cast<std::int32_t>(t.CheatsIntensify()->DataList().size());
}

const ::App::CheatsInfoData* Find(const BookList& list, std::int32_t id) {
    for (const ::App::CheatsInfoData& b : list.cheatslist())
        if (b.id() == id) return &b;
    return nullptr;
}

// The currency and spare copies of raising a book from `from` to `to`;
// nothing when a row or the quality's column is missing.
std::optional<Rewards> RaiseCost(const cfg::Tables& t, const cfg::Cheatsment::CheatsCfg& book,
                                 std::int32_t from, std::int32_t to) {
    if (!book.ItemID_Ref) return std::nullopt;
    Rewards cost;
    // Row L prices the step from L to L + 1, so the target's own row is not charged: going from 3
    // to 5 adds rows 3 and 4.
    for (std::int32_t level = from; level < to; ++level) {
        const auto* row = t.CheatsIntensify()->GetOrDefault(level);
        const cfg::item::Simple* pay =
            row ? cfg::Rules::IntensifyCostOf(*row, book.ItemID_Ref->Quality) : nullptr;
        // A negative number in the data would turn a price into a gift, so it counts as having no
        // cost and stops the raise.
        if (!pay || pay->Num < 0 || row->CostSelfNum < 0) return std::nullopt;
        Merge(cost, pay->Id, pay->Num);
        // Spare copies are paid as the book's own item, in the same list as the currency, so one
        // payment takes both.
        Merge(cost, book.ItemID, row->CostSelfNum);
    }
    return cost;
}

}  // namespace

struct CheatsService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;

    // Every request handler calls this first and returns at once on false; the code after it uses
    // both tables without testing them again.
    bool Ready(ServiceCall& c) {
        return DesignDataReady(c, tables && tables->Cheats() && tables->CheatsIntensify(), "cheats");
    }

    // The store keeps levels only; copies are the bag's.
    void Keep(std::int64_t userId, const BookList& books) {
        // Builds a new list with id and level only. Saving the list as it was read would also
        // store copy counts, which go stale as soon as the bag changes.
        BookList kept;
        for (const ::App::CheatsInfoData& b : books.cheatslist()) {
            ::App::CheatsInfoData* k = kept.add_cheatslist();
            k->set_id(b.id());
            k->set_level(b.level());
        }
        store.Save(userId, Records::kCheats, kept);
    }

    // Spare copies are what the bag holds beyond the books themselves: each
    // owned book is one copy of its item, and books whose rows name one item
    // hold one copy each.
    bool AffordsSpare(std::int64_t userId, const Rewards& cost) const {
        const Held held = HeldItems(store, userId);
        Held spare;
        for (const auto& [id, count] : held) spare[id] = CountOf(held, id);
        // One copy is held back for each row, not for each item. With 5 copies of an item named by
        // one row, 4 are spare; if two rows name it, 3 are. An item no row names, such as the
        // currency, keeps its full count.
        for (const cfg::Cheatsment::CheatsCfg* row : tables->Cheats()->DataList())
            if (CountOf(held, row->ItemID) > 0) --spare[row->ItemID];
        return Affords(spare, cost);
    }

    void GrantDefaults(std::int64_t userId) {
        // The stored record itself marks that the defaults were given. Without the Vertical table
        // nothing is saved, so a later login tries again.
        if (store.Record(userId, Records::kCheats.key) || !tables->Vertical()) return;
        Rewards defaults;
        for (const cfg::item::Simple& s : tables->Vertical()->DefaultCheats())
            Merge(defaults, s.Id, s.Num);
        store.Atomically([&] {
            if (!defaults.empty()) store.Grant(userId, defaults);
            // Saved even when there are no defaults, so that the mark is set. Sharing a
            // transaction with the grant keeps a failure from leaving books without the mark,
            // which would grant them twice.
            store.Save(userId, Records::kCheats, BookList());
        });
    }

    // --- requests ------------------------------------------------------------

    void GetAll(ServiceCall& c) {
        if (!Ready(c)) return;
        *c.reply.mutable_getallcheatsdataresponse() = CheatBooks(store, *tables, c.userId);
        Succeed(c.reply);
    }

    void GetForBattle(ServiceCall& c) {
        if (!Ready(c)) return;
        *c.reply.mutable_getalreadyhavecheatssresponse()->mutable_cheatslist() =
            CheatBooks(store, *tables, c.userId).cheatslist();
        Succeed(c.reply);
    }

    void Intensify(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.intensifycheatsrequest().cheatsid();
        // Set before the checks, so a refusal also tells which book it is about.
        c.reply.mutable_intensifycheatsresponse()->set_cheatsid(id);
        const cfg::Cheatsment::CheatsCfg* row = tables->Cheats()->GetOrDefault(id);
        if (row == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "book " + std::to_string(id) + " is no book");
        BookList books = CheatBooks(store, *tables, c.userId);
        const ::App::CheatsInfoData* book = Find(books, id);
        if (book == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "book " + std::to_string(id) + " is not owned");
        if (!cfg::Rules::CheatCanIntensify(*tables->CheatsIntensify(), book->level()))
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit,
                          "book " + std::to_string(id) + " is at the top");
        // A range of one level, so just the row of the book's current level is paid.
        const std::optional<Rewards> cost = RaiseCost(*tables, *row, book->level(), book->level() + 1);
        if (!cost) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the book's level has no cost in the data");
        if (!AffordsSpare(c.userId, *cost))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "intensify cost not held");
        // Changes the copy only; the stored level moves with the payment below. The book pointer
        // found above leads into this same list.
        for (::App::CheatsInfoData& b : *books.mutable_cheatslist())
            if (b.id() == id) b.set_level(b.level() + 1);
        store.Atomically([&] {
            Pay(store, c.userId, *cost);
            Keep(c.userId, books);
        });
        ReportBalances(store, c.reply, c.userId, *cost);
        Succeed(c.reply);
    }

    // The client's plan as it stands: every entry is checked and the whole is
    // paid at once, or nothing is.
    void OneKey(ServiceCall& c) {
        if (!Ready(c)) return;
        const auto& plan = c.request.onekeyintensifycheatsrequest().cheatsintensifyinfodata();
        c.reply.mutable_onekeyintensifycheatsresponse();
        if (plan.empty()) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no book to raise");
        // No book may be listed twice, so a longer plan cannot be valid; refusing it here saves
        // walking through it.
        if (plan.size() > static_cast<int>(tables->Cheats()->DataList().size()))
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "more entries than books");
        BookList books = CheatBooks(store, *tables, c.userId);
        const std::int32_t top = TopLevel(*tables);
        Rewards cost;
        std::set<std::int32_t> seen;
        for (const ::App::CheatsIntensifyInfoData& e : plan) {
            const std::string name = "book " + std::to_string(e.id());
            const cfg::Cheatsment::CheatsCfg* row = tables->Cheats()->GetOrDefault(e.id());
            if (row == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_Fail, name + " is no book");
            // A second entry for a book would be priced from the same starting level, charging the
            // shared levels twice.
            if (!seen.insert(e.id()).second)
                return Refuse(c.reply, ::Oru::ErrorCode_Fail, name + " is listed twice");
            const ::App::CheatsInfoData* book = Find(books, e.id());
            if (book == nullptr) return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, name + " is not owned");
            if (e.finallevel() > top)
                return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, name + " cannot pass the top level");
            // The target must be above the current level; an equal or lower one would give an
            // empty price and then set the level down or leave it.
            if (e.finallevel() <= book->level())
                return Refuse(c.reply, ::Oru::ErrorCode_Fail, name + " is already at that level");
            // Priced from the level in books, which stays untouched until the whole plan has
            // passed.
            const std::optional<Rewards> step = RaiseCost(*tables, *row, book->level(), e.finallevel());
            if (!step)
                return Refuse(c.reply, ::Oru::ErrorCode_Fail, name + "'s levels have no cost in the data");
            for (const auto& [item, n] : *step) Merge(cost, item, n);
        }
        // Tested on the sum, since entries can draw on the same currency: two steps of 60 each
        // pass alone with 100 held, but not together.
        if (!AffordsSpare(c.userId, cost))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "intensify cost not held");
        for (const ::App::CheatsIntensifyInfoData& e : plan)
            for (::App::CheatsInfoData& b : *books.mutable_cheatslist())
                if (b.id() == e.id()) b.set_level(e.finallevel());
        store.Atomically([&] {
            Pay(store, c.userId, cost);
            Keep(c.userId, books);
        });
        // Read again after the payment, so the reply shows the books as they now stand instead of
        // the copy made before the copies were spent.
        books = CheatBooks(store, *tables, c.userId);
        for (const ::App::CheatsIntensifyInfoData& e : plan)
            *c.reply.mutable_onekeyintensifycheatsresponse()->add_cheatsinfodata() = *Find(books, e.id());
        ReportBalances(store, c.reply, c.userId, cost);
        Succeed(c.reply);
    }
};

CheatsService::CheatsService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables)})) {}

std::vector<Route> CheatsService::Routes() {
    // Each route holds its own share of the Impl, so the handlers stay valid even if the service
    // object goes first. The store is held by reference and must outlive them.
    auto i = impl_;
    namespace E = Oru::Endpoints;
    return {
        {E::kGetAllCheatsData, [i](ServiceCall& c) { i->GetAll(c); }},
        {E::kIntensifyCheats, [i](ServiceCall& c) { i->Intensify(c); }},
        {E::kOneKeyIntensifyCheats, [i](ServiceCall& c) { i->OneKey(c); }},
        {E::kGetAlreadyHaveCheatss, [i](ServiceCall& c) { i->GetForBattle(c); }},
    };
}

void CheatsService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    if (!impl_->tables || !impl_->tables->Cheats() || !impl_->tables->CheatsIntensify()) return;
    try {
        // Runs before the list is read, so a new player's first login already contains the default
        // books.
        impl_->GrantDefaults(player.userId);
        *reply.mutable_getallcheatsdataresponse() = CheatBooks(impl_->store, *impl_->tables, player.userId);
    } catch (const std::exception& e) {
        // A failure here costs the player the book list, not the login: the error is logged and
        // goes no further.
        Log(std::string("login without cheats: ") + e.what());
    }
}

void CheatsService::Amend(ServiceCall& call) {
    const cfg::Tables* t = impl_->tables.get();
    if (!t || !t->Cheats() || !call.reply.has_commonreward() || call.userId == 0) return;
    std::map<std::int32_t, std::int32_t> bookOfItem;
    // When several rows name one item, emplace keeps the first, so a granted copy is pushed once,
    // under that row's id.
    for (const cfg::Cheatsment::CheatsCfg* row : t->Cheats()->DataList())
        bookOfItem.emplace(row->ItemID, row->ID);
    for (const ::App::ItemInfoData& item : call.reply.commonreward().items()) {
        const auto it = bookOfItem.find(item.id());
        // The push message is created only past this test, so a reply that granted no book items
        // does not get an empty one.
        if (it == bookOfItem.end() || item.num() < 1) continue;
        ::App::ItemInfoData* push = call.reply.mutable_addcheatsresponse()->add_cheatslist();
        push->set_id(it->second);
        push->set_num(item.num());
    }
}

}  // namespace PlayServer::Services
