/*
 * Handles reading, unlocking, wearing and spirit use for one player's wings record. Each handler
 * checks the tables with Ready, loads the record, refuses or changes its own copy, saves that copy
 * and then fills the reply. Nothing is cached between requests, so a refusal before the save
 * leaves the stored record as it was. Spirit uses also take items, and that spending shares one
 * Atomically block with the save.
 */
#include "tools/playserver/Services/WingsService.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/WingRules.h"
#include "tools/playserver/Services/Roster.h"

namespace PlayServer::Services {
namespace {

using Wings = ::Server::GetWingDataResponse;

::App::DictionaryKeyIntValueIntData* Uses(Wings& wings, std::int32_t spirit) {
    // Finds the spirit's entry or appends one at 0. The pointer leads into the given record, so it
    // is good only while that record lives, and a change through it isn't stored until the record
    // is saved.
    for (::App::DictionaryKeyIntValueIntData& d : *wings.mutable_wingspiritdatas())
        if (d.key() == spirit) return &d;
    ::App::DictionaryKeyIntValueIntData* d = wings.add_wingspiritdatas();
    d->set_key(spirit);
    d->set_value(0);
    return d;
}

// The reading twin of Uses: it adds no entry for a spirit never used, and counts a negative stored
// value as 0.
std::int32_t UsedOf(const Wings& wings, std::int32_t spirit) {
    for (const ::App::DictionaryKeyIntValueIntData& d : wings.wingspiritdatas())
        if (d.key() == spirit) return std::max(d.value(), 0);
    return 0;
}

}  // namespace

// Held by shared_ptr from the service and from each route's handler. The store is only a reference
// and must outlive them all.
struct WingsService::Impl {
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;

    // Has to come first in each handler: Row, Limit and the spirit lookups dereference these
    // tables without a check of their own.
    bool Ready(ServiceCall& c) {
        return DesignDataReady(c, tables && tables->Wing() && tables->WingSpiritItem(), "wing");
    }

    Wings Load(std::int64_t userId) { return LoadIntact(store, userId, Records::kWings, "wings"); }

    const cfg::WingCfg* Row(std::int32_t id) const { return tables->Wing()->GetOrDefault(id); }

    // The uses the worn wing allows of a spirit, as the client reckons them.
    std::int32_t Limit(const Wings& wings, const cfg::WingSpiritItemCfg& spirit) const {
        return cfg::Rules::SpiritUseLimit(*tables->Wing(), wings.wearwingcid(), spirit);
    }

    // What the server keeps of the progress the tasks count: the chapters and
    // the pets.
    cfg::Rules::WingProgress Progress(std::int64_t userId) {
        // PetLevels takes the level of every pet in the roster, PetsOwned only those with a count
        // above 0. Three pets, one of them with count 0, give three levels and PetsOwned 2.
        cfg::Rules::WingProgress p;
        p.HighestChapter = store.Load(userId, Records::kChapters).passhighestchapter();
        const ::Server::GetAllPetDataResponse pets = PetRoster(store, *tables, userId);
        for (const ::App::PetInfoData& pet : pets.petinfodata()) {
            p.PetLevels.push_back(pet.level());
            if (pet.count() > 0) ++p.PetsOwned;
        }
        return p;
    }

    // The equipment and the cheat books are other services' state, so their
    // tasks never hold here and no unlock rests on them.
    static bool Unmeasured(const cfg::WingTaskType& task) {
        namespace W = cfg::WingTask;
        // A new task type resting on state that Progress doesn't fill belongs in this list, or
        // Unlock will judge it by its numbers alone.
        return dynamic_cast<const W::WearEquipQuality*>(&task) ||
               dynamic_cast<const W::WearEquipStar*>(&task) || dynamic_cast<const W::CheatsCount*>(&task) ||
               dynamic_cast<const W::CheatsLevelUp*>(&task) || dynamic_cast<const W::EquipLevelUp*>(&task) ||
               dynamic_cast<const W::EquipResonanceLevel*>(&task);
    }

    // --- requests ------------------------------------------------------------

    void Get(ServiceCall& c) {
        if (!Ready(c)) return;
        *c.reply.mutable_getwingdataresponse() = Load(c.userId);
        Succeed(c.reply);
    }

    void Unlock(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.unlockwingrequest().unlockwingcid();
        Wings wings = Load(c.userId);
        // Wings unlock one step at a time: with 3 as the highest, only 4 passes, while 3 again or
        // 5 is refused.
        if (id != wings.winghighestcid() + 1)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "wing " + std::to_string(id) + " is not the one after " +
                              std::to_string(wings.winghighestcid()));
        // The id is already known to be the next one, so a missing row means the end of the
        // ladder, hence ReachedLimit and not Fail.
        const cfg::WingCfg* row = Row(id);
        if (row == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit,
                          "wing " + std::to_string(id) + " is past the last");
        const cfg::Rules::WingCheck check = cfg::Rules::CheckWingTasks(*row, Progress(c.userId));
        // Pairs and WingTasks are read with the same index, so CheckWingTasks must give its pairs
        // in the order of the row's tasks.
        for (std::size_t i = 0; i < check.Pairs.size(); ++i) {
            const auto [current, required] = check.Pairs[i];
            const auto& task = row->WingTasks[i];
            // Checked before the numbers, so an unmeasured task refuses the unlock whatever its
            // pair says.
            if (task && Unmeasured(*task))
                return Refuse(
                    c.reply, ::Oru::ErrorCode_LevelLow,
                    "a task of wing " + std::to_string(id) + " is of a kind the server does not measure");
            // Reaching the requirement is enough: 5 of 5 passes, 4 of 5 is refused. The first task
            // that falls short ends the request.
            if (current < required)
                return Refuse(c.reply, ::Oru::ErrorCode_LevelLow,
                              "a task of wing " + std::to_string(id) + " is at " + std::to_string(current) +
                                  " of " + std::to_string(required));
        }
        wings.set_winghighestcid(id);
        store.Save(c.userId, Records::kWings, wings);
        c.reply.mutable_unlockwingresponse()->set_winghighestlevel(id);
        Succeed(c.reply);
    }

    void Wear(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.wearwingreruest().wingcid();
        Wings wings = Load(c.userId);
        if (Row(id) == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "wing " + std::to_string(id) + " is no wing");
        // Any wing up to the highest may be worn, lower ones included. An id without a row was
        // refused above with another code.
        if (id < 0 || id > wings.winghighestcid())
            return Refuse(c.reply, ::Oru::ErrorCode_LevelLow,
                          "wing " + std::to_string(id) + " is not unlocked");
        wings.set_wearwingcid(id);
        store.Save(c.userId, Records::kWings, wings);
        c.reply.mutable_wearwingresponse()->set_wearwingcid(id);
        Succeed(c.reply);
    }

    void Use(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.usewingspirititemrequest().wingspiritid();
        c.reply.mutable_usewingspirititemresponse();
        const cfg::WingSpiritItemCfg* spirit = tables->WingSpiritItem()->GetOrDefault(id);
        if (spirit == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "spirit " + std::to_string(id) + " is no wing spirit");
        Wings wings = Load(c.userId);
        // The limit is tested before the bag, so a spirit that is both full and not held reports
        // ReachedLimit. With a limit of 5, the fifth use passes and the sixth is refused.
        if (UsedOf(wings, id) >= Limit(wings, *spirit))
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit,
                          "spirit " + std::to_string(id) + " is at the worn wing's limit");
        if (HeldCount(store, c.userId, id) < 1)
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems,
                          "spirit " + std::to_string(id) + " is not held");
        ::App::DictionaryKeyIntValueIntData* uses = Uses(wings, id);
        uses->set_value(std::max(uses->value(), 0) + 1);
        // The throw leaves the block before Save, so a use is never saved without its item having
        // been spent.
        store.Atomically([&] {
            if (!store.Spend(c.userId, id, 1)) throw std::runtime_error("spirit not held");
            store.Save(c.userId, Records::kWings, wings);
        });
        *c.reply.mutable_usewingspirititemresponse()->mutable_wingspiritdata() = *uses;
        ReportBalances(store, c.reply, c.userId, {{id, 1}});
        Succeed(c.reply);
    }

    // Every spirit as often as both the bag and the worn wing's limit allow.
    void QuickUse(ServiceCall& c) {
        if (!Ready(c)) return;
        c.reply.mutable_quickusewingspirititemresponse();
        Wings wings = Load(c.userId);
        Rewards plan;
        bool allFull = true;
        for (const cfg::WingSpiritItemCfg* spirit : tables->WingSpiritItem()->DataList()) {
            // Negative when the worn wing allows less than was already used: limit 5 with 7 used
            // gives -2. Widening to 64 bits first keeps the subtraction from overflowing.
            const std::int64_t left = std::int64_t{Limit(wings, *spirit)} - UsedOf(wings, spirit->Id);
            allFull = allFull && left < 1;
            // Limit 10 with 7 used leaves 3: holding 5 plans 3 uses, holding 2 plans 2. The empty
            // check below relies on Merge leaving out an n below 1.
            const std::int64_t n = std::min(HeldCount(store, c.userId, spirit->Id), left);
            Merge(plan, spirit->Id, n);
        }
        if (plan.empty()) {
            // An empty plan has two causes: no spirit has uses left, or at least one has but none
            // of those is held.
            if (allFull)
                return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "every spirit is at its limit");
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "no spirit that may be used is held");
        }
        for (const auto& [id, n] : plan) {
            ::App::DictionaryKeyIntValueIntData* uses = Uses(wings, id);
            // The cast can't cut anything off, as n is at most what is left of a 32-bit limit. The
            // clamp matches the one in UsedOf, which the plan was reckoned with.
            uses->set_value(std::max(uses->value(), 0) + static_cast<std::int32_t>(n));
        }
        // All spends and the one save stand together: a spirit that can't be spent throws before
        // the record with the raised counts is saved.
        store.Atomically([&] {
            for (const auto& [id, n] : plan)
                if (!store.Spend(c.userId, id, n)) throw std::runtime_error("spirit not held");
            store.Save(c.userId, Records::kWings, wings);
        });
        // Uses finds the entries raised above, so the reply carries the new totals, not the
        // amounts just added.
        for (const auto& [id, n] : plan)
            *c.reply.mutable_quickusewingspirititemresponse()->add_wingspiritdatas() = *Uses(wings, id);
        ReportBalances(store, c.reply, c.userId, plan);
        Succeed(c.reply);
    }
};

WingsService::WingsService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables)})) {}

std::vector<Route> WingsService::Routes() {
    // Each handler keeps its own shared_ptr, so the routes still work if the service object goes
    // first.
    auto i = impl_;
    namespace E = Oru::Endpoints;
    return {
        {E::kGetWingData, [i](ServiceCall& c) { i->Get(c); }},
        {E::kUnlockWing, [i](ServiceCall& c) { i->Unlock(c); }},
        {E::kWearWing, [i](ServiceCall& c) { i->Wear(c); }},
        {E::kUseWingSpiritItem, [i](ServiceCall& c) { i->Use(c); }},
        {E::kQuickUseWingSpiritItem, [i](ServiceCall& c) { i->QuickUse(c); }},
    };
}

void WingsService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    if (!impl_->tables || !impl_->tables->Wing()) return;
    // A failed load is logged and the login goes on. Load runs before the reply's wing part is
    // created, so a throw leaves that part unset.
    try {
        *reply.mutable_getwingdataresponse() = impl_->Load(player.userId);
    } catch (const std::exception& e) {
        Log(std::string("login without wings: ") + e.what());
    }
}

}  // namespace PlayServer::Services
