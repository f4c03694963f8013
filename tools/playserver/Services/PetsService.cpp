/*
 * Serves the pet requests by joining two sources on each call: the stored levels and battle flag,
 * and the bag, whose item counts are the copies. A handler builds the list with PetRoster, changes
 * it in memory and writes it back through Keep; a level's price is paid in the same Atomically
 * call. Check decides whether a level may be gained and LevelCost what is paid for it. Since
 * paying changes the bag, the level handlers build the list again before they answer. Login sends
 * the same list, and Amend adds pet data to replies that carry pet items.
 */
#include "tools/playserver/Services/PetsService.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/PetRules.h"
#include "tools/playserver/Services/Roster.h"

namespace PlayServer::Services {
namespace {

using PetList = ::Server::GetAllPetDataResponse;

// Takes the first item row flagged "Gold"; without an item table or such a row the id is 0, not an
// error.
std::int32_t GoldId(const cfg::Tables& t) {
    if (t.Item())
        for (const auto* row : t.Item()->DataList())
            if (row->Flag == "Gold") return row->ID;
    return 0;
}

// The copies beyond the pet itself and the gold of its quality that the row
// of its current level asks; nothing when the data has no such row or column.
std::optional<Rewards> LevelCost(const cfg::Tables& t, std::int32_t gold, const cfg::Pets::PetCfg& pet,
                                 std::int32_t level) {
    // A level without a cost row, or a quality without a column, is never paid.
    if (!t.PetLevelUpCost() || !t.PetLevelUpCost()->GetOrDefault(level) ||
        !cfg::Rules::PetColumn(pet.PetQuality))
        return std::nullopt;
    const cfg::Rules::PetStepCost step = cfg::Rules::PetLevelCost(*t.PetLevelUpCost(), level, pet.PetQuality);
    if (step.Copies < 0 || step.Gold < 0) return std::nullopt;
    Rewards cost;
    Merge(cost, pet.ItemID, step.Copies);
    Merge(cost, gold, step.Gold);
    return cost;
}

// The level check the client makes too, over what the bag holds to spend
// (the pet's own copy already set aside).
cfg::Rules::PetLevelUpCheck Check(const cfg::Tables& t, const Held& held, std::int32_t gold,
                                  const cfg::Pets::PetCfg& pet, std::int32_t level) {
    // A negative cost in the data is never paid, since paying it would grant.
    const cfg::Rules::PetStepCost step =
        cfg::Rules::PetLevelCost(*t.PetLevelUpAttr(), *t.PetLevelUpCost(), level, pet.PetQuality);
    // Asked only below the top level, so that a pet at the top still gets its answer from
    // CanLevelPet, whatever its cost row holds.
    if (level < cfg::Rules::PetMaxLevel(*t.PetLevelUpAttr()) && (step.Copies < 0 || step.Gold < 0))
        return cfg::Rules::PetLevelUpCheck::ShortOfResources;
    const std::int64_t goldHeld = CountOf(held, gold);
    // The 1 gives back the pet's own copy that Spendable took off, so the rule sees the pet itself
    // among the copies.
    return cfg::Rules::CanLevelPet(*t.PetLevelUpAttr(), *t.PetLevelUpCost(), level, pet.PetQuality,
                                   CountOf(held, pet.ItemID) + 1,
                                   [goldHeld](std::int64_t need) { return goldHeld >= need; });
}

// What the bag holds to spend: one copy of each owned pet is the pet, and
// pets whose rows name one item hold one copy each.
Held Spendable(const cfg::Tables& t, PlayerStore& store, std::int64_t userId, const PetList& pets) {
    // With 5 copies in the bag and two owned pets naming that item, 3 are left to spend, and Check
    // then passes 4 to the rule for either pet. Pets with no copy take nothing off.
    Held held = HeldItems(store, userId);
    for (const ::App::PetInfoData& pet : pets.petinfodata())
        if (const auto* row = t.Pet()->GetOrDefault(pet.cid()); row && pet.count() > 0)
            held[row->ItemID] = CountOf(held, row->ItemID) - 1;
    return held;
}

}  // namespace

// Shared by the service and its route handlers. The store is held by reference, so it must outlive
// them all.
struct PetsService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;

    // The request handlers call this first and return on false, since they use these three tables
    // without further null checks. The item table is not asked for; GoldId copes without it.
    bool Ready(ServiceCall& c) {
        return DesignDataReady(
            c, tables && tables->Pet() && tables->PetLevelUpAttr() && tables->PetLevelUpCost(), "pet");
    }

    // The store keeps levels and the battle flag; copies are the bag's.
    void Keep(std::int64_t userId, const PetList& pets) {
        // The counts are cleared on a copy, so the caller's list keeps its own. Stored counts
        // would go stale as soon as the bag changed.
        PetList kept = pets;
        for (::App::PetInfoData& p : *kept.mutable_petinfodata()) p.clear_count();
        store.Save(userId, Records::kPets, kept);
    }

    // --- requests ------------------------------------------------------------

    void GetAll(ServiceCall& c) {
        if (!Ready(c)) return;
        *c.reply.mutable_getallpetdataresponse() = PetRoster(store, *tables, c.userId);
        Succeed(c.reply);
    }

    void LevelUp(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t cid = c.request.petleveluprequest().petcid();
        c.reply.mutable_petlevelupresponse();
        const cfg::Pets::PetCfg* row = tables->Pet()->GetOrDefault(cid);
        if (row == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "pet " + std::to_string(cid) + " is no pet");
        PetList pets = PetRoster(store, *tables, c.userId);
        ::App::PetInfoData* pet = FindPet(pets, cid);
        // The list can hold pets the player has no copy of, so finding the pet is not enough to
        // call it owned.
        if (pet == nullptr || pet->count() < 1)
            return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "pet " + std::to_string(cid) + " is not owned");
        const std::int32_t gold = GoldId(*tables);
        const cfg::Rules::PetLevelUpCheck check =
            Check(*tables, Spendable(*tables, store, c.userId, pets), gold, *row, pet->level());
        if (check == cfg::Rules::PetLevelUpCheck::AtMax)
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit,
                          "pet " + std::to_string(cid) + " is at the top level");
        // Worked out before a shortage is answered: a negative cost makes Check report
        // ShortOfResources, and this turns it into a data failure instead of telling the player
        // that items are lacking.
        const std::optional<Rewards> cost = LevelCost(*tables, gold, *row, pet->level());
        if (!cost) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the pet's level has no cost in the data");
        if (check != cfg::Rules::PetLevelUpCheck::Ok)
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "level cost not held");
        // Payment and level are written together, so that neither is kept without the other. The
        // pet pointer leads into the list, so raising its level changes what Keep writes.
        store.Atomically([&] {
            Pay(store, c.userId, *cost);
            pet->set_level(pet->level() + 1);
            Keep(c.userId, pets);
        });
        // Read again because the payment lowered the copies in the bag. The pet pointer led into
        // the old list and must not be used from here on.
        pets = PetRoster(store, *tables, c.userId);
        *c.reply.mutable_petlevelupresponse()->mutable_petinfodata() = *FindPet(pets, cid);
        ReportBalances(store, c.reply, c.userId, *cost);
        Succeed(c.reply);
    }

    // Every owned pet as far as the bag reaches, the pets in table order and
    // each as high as it goes before the next.
    void QuickLevelUp(ServiceCall& c) {
        if (!Ready(c)) return;
        c.reply.mutable_petquicklevelupresponse();
        PetList pets = PetRoster(store, *tables, c.userId);
        // A working copy of the bag: the loop spends from it and the store stays untouched until
        // all levels are settled, so a later pet sees only what earlier ones left.
        Held held = Spendable(*tables, store, c.userId, pets);
        const std::int32_t gold = GoldId(*tables), top = PetTopLevel(*tables);
        Rewards spent;
        std::vector<std::int32_t> raised;
        bool owned = false, belowTop = false;
        for (::App::PetInfoData& pet : *pets.mutable_petinfodata()) {
            const cfg::Pets::PetCfg* row = tables->Pet()->GetOrDefault(pet.cid());
            if (row == nullptr || pet.count() < 1) continue;
            owned = true;
            bool rose = false;
            // Each pass buys one level and checks again. With 100 gold, enough copies and level
            // prices of 30, 40 and 50 gold, a pet at level 1 stops at level 3 with 30 gold left
            // and 70 in the spent total.
            while (Check(*tables, held, gold, *row, pet.level()) == cfg::Rules::PetLevelUpCheck::Ok) {
                const std::optional<Rewards> cost = LevelCost(*tables, gold, *row, pet.level());
                if (!cost) break;
                for (const auto& [id, n] : *cost) {
                    held[id] -= n;
                    Merge(spent, id, n);
                }
                pet.set_level(pet.level() + 1);
                rose = true;
            }
            if (rose) raised.push_back(pet.cid());
            // Matters only when no pet rose: it then tells a lack of items from every owned pet
            // being at the top.
            if (pet.level() < top) belowTop = true;
        }
        if (raised.empty()) {
            if (!owned) return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "no pet is owned");
            if (!belowTop)
                return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "every owned pet is at the top level");
            // A negative cost in the data ends here too, because Check reports it as a shortage.
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "no level's cost is held");
        }
        // One payment covers the sum of all levels bought, and the one record kept holds every
        // raised pet.
        store.Atomically([&] {
            Pay(store, c.userId, spent);
            Keep(c.userId, pets);
        });
        pets = PetRoster(store, *tables, c.userId);
        // Only pets that rose are answered, with the copies left after the whole payment, which
        // may include copies spent on another pet that shares the item.
        for (std::int32_t cid : raised)
            *c.reply.mutable_petquicklevelupresponse()->add_petinfodata() = *FindPet(pets, cid);
        ReportBalances(store, c.reply, c.userId, spent);
        Succeed(c.reply);
    }

    void SetBattle(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t cid = c.request.setbattlepetrequest().petcid();
        PetList pets = PetRoster(store, *tables, c.userId);
        const ::App::PetInfoData* pet = FindPet(pets, cid);
        if (pet == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "pet " + std::to_string(cid) + " is no pet");
        if (pet->count() < 1)
            return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "pet " + std::to_string(cid) + " is not owned");
        // Setting the flag on every pet clears the previous battle pet in the same pass.
        for (::App::PetInfoData& p : *pets.mutable_petinfodata()) p.set_isbattle(p.cid() == cid);
        Keep(c.userId, pets);
        c.reply.mutable_setbattlepetresponse()->set_petcid(cid);
        Succeed(c.reply);
    }
};

PetsService::PetsService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables)})) {}

std::vector<Route> PetsService::Routes() {
    auto i = impl_;
    namespace E = Oru::Endpoints;
    // Each handler holds its own share of the state, so the routes stay usable after the service
    // object is gone.
    return {
        {E::kGetAllPetData, [i](ServiceCall& c) { i->GetAll(c); }},
        {E::kPetLevelUp, [i](ServiceCall& c) { i->LevelUp(c); }},
        {E::kSetBattlePet, [i](ServiceCall& c) { i->SetBattle(c); }},
        {E::kPetQuickLevelUp, [i](ServiceCall& c) { i->QuickLevelUp(c); }},
    };
}

// A failure to read the pets is logged and the login goes on. The list is built before the reply's
// field is created, so a throw leaves that field unset.
void PetsService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    if (!impl_->tables || !impl_->tables->Pet()) return;
    try {
        *reply.mutable_getallpetdataresponse() = PetRoster(impl_->store, *impl_->tables, player.userId);
    } catch (const std::exception& e) {
        Log(std::string("login without pets: ") + e.what());
    }
}

void PetsService::Amend(ServiceCall& call) {
    if (!impl_->tables || !impl_->tables->Pet() || !call.reply.has_updateitemdata() || call.userId == 0)
        return;
    // Pets that share an item are all collected: if two rows name an item in the reply, both pets
    // are told.
    std::vector<std::int32_t> touched;
    for (const ::App::ItemInfoData& item : call.reply.updateitemdata().items())
        for (const cfg::Pets::PetCfg* row : impl_->tables->Pet()->DataList())
            if (row->ItemID == item.id()) touched.push_back(row->ID);
    // Most item changes concern no pet, and leaving here spares them the reading of the list.
    if (touched.empty()) return;
    PetList pets;
    try {
        pets = PetRoster(impl_->store, *impl_->tables, call.userId);
    } catch (const std::exception& e) {
        // The main reply stands without the pet copies; the push is created only after the list
        // has been read, so none is sent empty on this path.
        Log(std::string("no pet copies told: ") + e.what());
        return;
    }
    ::Server::PetGenerateResponse* push = call.reply.mutable_petgenerateresponse();
    for (std::int32_t cid : touched)
        if (const ::App::PetInfoData* p = FindPet(pets, cid)) *push->add_petinfodata() = *p;
}

}  // namespace PlayServer::Services
