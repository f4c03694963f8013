/*
 * Answers a player's hero, talent and decoration requests from records in the player store, with
 * costs and limits read from the design tables. A handler that changes a hero builds the hero list
 * with CompletedHeroes, checks the request, edits the list in memory, runs CompleteHero to bring
 * the dependent fields up to date, then saves and fills the reply. Payments and the records they
 * buy go into one Atomically call, and balances are reported after it. Refusals come before these
 * writes, so the edits made in memory are simply dropped. The routes share one Impl, which refers
 * to the store without owning it.
 */
#include "tools/playserver/Services/HeroesService.h"

#include <algorithm>
#include <map>
#include <span>
#include <stdexcept>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/HeroRules.h"
#include "tools/playserver/Services/Roster.h"

namespace PlayServer::Services {
namespace {

using HeroList = ::Server::GetHeroDataListResponse;
using Decorations = ::Server::GetDecorationDataResponse;
using Reply = ::Server::ServerMessage;

// Compared directly with the type of a request and the decorationtype of a stored record, so the
// numbers have to agree with both.
constexpr std::int32_t kSkin = 1, kWeapon = 2;
// The look a hero is born with, in either kind.
constexpr std::int32_t kOwnLook = 1;
// SkillUpData.type: which ladder a step belongs to (the client does not read it).
constexpr std::int32_t kExclusiveStep = 1, kTalentStep = 2;

::Server::DecorationData* Find(Decorations& all, std::int32_t kind, std::int32_t id) {
    // Kind and id are matched together because an id alone is ambiguous: id 1 is in use for both
    // kinds. The pointer returned leads into `all`, so a change made through it is part of the
    // message when that is saved.
    for (::Server::DecorationData& d : *all.mutable_datas())
        if (d.decorationtype() == kind && d.decorationid() == id) return &d;
    // Null means the player has no record of this decoration, which callers treat like one that is
    // still locked.
    return nullptr;
}

// The star rows of a decoration, of either kind.
template <class Fn>
auto WithStarRecord(const cfg::Tables& t, std::int32_t kind, std::int32_t id, Fn&& fn) {
    // Skins and weapons have different row types, so fn must be generic, return the same type for
    // both and accept null, which it gets when the table is missing. Any kind other than kSkin is
    // read as a weapon here, so the caller has to check the kind first.
    if (kind == kSkin) return fn(t.SkinUpStar() ? t.SkinUpStar()->GetOrDefault(id) : nullptr);
    return fn(t.WeaponUpStar() ? t.WeaponUpStar()->GetOrDefault(id) : nullptr);
}

// The steps a change opened: each slot whose level rose, as the replies list them.
template <class Slots>
std::vector<::Server::SkillUpData> Raised(const Slots& before, const Slots& after, std::int32_t type) {
    std::vector<::Server::SkillUpData> out;
    // Slots are paired by siteid, not by position. With site 1 at level 1 before and after, and
    // site 2 going from 0 to 1, the result is one entry, for site 2. A slot that has no partner in
    // `before` adds nothing.
    for (const auto& now : after)
        for (const auto& was : before)
            if (was.siteid() == now.siteid() && now.level() > was.level()) {
                ::Server::SkillUpData s;
                // Chosen at compile time: a slot type that has skillid() is read through it, any
                // other through talentid(), so one template serves both ladders.
                if constexpr (requires { now.skillid(); }) {
                    s.set_lastid(was.skillid());
                    s.set_curid(now.skillid());
                } else {
                    s.set_lastid(was.talentid());
                    s.set_curid(now.talentid());
                }
                s.set_type(type);
                s.set_siteid(now.siteid());
                // The client keys the list by curId: one entry each.
                if (std::none_of(out.begin(), out.end(),
                                 [&](const auto& o) { return o.curid() == s.curid(); }))
                    out.push_back(s);
            }
    return out;
}

}  // namespace

struct HeroesService::Impl {
    // Not owned: the store has to outlive this Impl and the routes that hold it.
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;

    // Handlers call this first because they go on to dereference these three tables without a
    // check. The && chain stops at null tables before anything is read from them. On false a
    // handler returns at once and adds nothing, which leaves the reply as DesignDataReady made it.
    bool Ready(ServiceCall& c) {
        return DesignDataReady(
            c, tables && tables->HeroBase() && tables->HeroUpLevel() && tables->HeroUpStar(), "hero");
    }

    // --- requests --------------------------------------------------------------

    void GetHeroData(ServiceCall& c) {
        if (!Ready(c)) return;
        const HeroList list = CompletedHeroes(store, *tables, c.userId);
        *c.reply.mutable_getherodatalistresponse() = list;
        // Taken from the same list that is sent, so the two parts of the reply cannot disagree
        // about who is in battle.
        c.reply.mutable_getbattleheroidresponse()->set_gointobattleheroid(BattleHeroOf(list));
        Succeed(c.reply);
    }

    void GetBattleHeroId(ServiceCall& c) {
        if (!Ready(c)) return;
        c.reply.mutable_getbattleheroidresponse()->set_gointobattleheroid(
            BattleHeroOf(CompletedHeroes(store, *tables, c.userId)));
        Succeed(c.reply);
    }

    // Talents are worked out at request time from the heroes and the stored decorations, so there
    // is no talent record here to keep in step with them.
    void GetTalents(ServiceCall& c) {
        if (!Ready(c)) return;
        *c.reply.mutable_getactivatedtalentresponse() = TalentsInForce(
            *tables, CompletedHeroes(store, *tables, c.userId), StoredDecorations(store, c.userId));
        Succeed(c.reply);
    }

    void ChangeGoIntoBattle(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.changegointobattlerequest().heroid();
        HeroList list = CompletedHeroes(store, *tables, c.userId);
        const ::App::HeroInfoData* hero = FindHero(list, id);
        if (hero == nullptr || !hero->unlock())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "hero " + std::to_string(id) + " is not held");
        // One pass sets the flag on the chosen hero and clears it on the others. If hero 5 was in
        // battle and 3 is asked for, 3 ends up true and 5 false; setting the new flag alone would
        // leave two heroes marked.
        for (::App::HeroInfoData& h : *list.mutable_herodatalist()) h.set_isgointobattle(h.heroid() == id);
        store.Save(c.userId, Records::kHeroes, list);
        // The talents that follow are computed from the list with the flag already moved, so the
        // client gets those that go with the new battle hero.
        c.reply.mutable_changegointobattleresponse()->set_gointobattleheroid(id);
        *c.reply.mutable_getactivatedtalentresponse() =
            TalentsInForce(*tables, list, StoredDecorations(store, c.userId));
        Succeed(c.reply);
    }

    void UpHeroLevel(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.upherolevelrequest().heroid();
        // A refusal still answers with the reply the client reads as "failed".
        c.reply.mutable_upherolevelresponse();
        // FindHero points into this list, so what is later changed through `hero` is what Save
        // writes. Until then the stored record is untouched.
        HeroList list = CompletedHeroes(store, *tables, c.userId);
        ::App::HeroInfoData* hero = FindHero(list, id);
        if (hero == nullptr || !hero->unlock())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "hero " + std::to_string(id) + " is not held");
        // Looks for the row of the next level under the hero's current maxlevel; null means the
        // cap is reached. This is tested apart from the cost so that the client can tell a capped
        // hero from missing items.
        const cfg::Hero::HeroUpLevelCfg* next =
            cfg::Rules::NextHeroLevel(*tables->HeroUpLevel(), hero->level(), hero->maxlevel());
        if (next == nullptr)
            return Refuse(
                c.reply, ::Oru::ErrorCode_ReachedLimit,
                "hero " + std::to_string(id) + " is at its level cap " + std::to_string(hero->maxlevel()));
        if (!cfg::Rules::CanLevelHero(*tables->HeroUpLevel(), hero->level(), hero->maxlevel(),
                                      Holds(HeldItems(store, c.userId))))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "level cost not held");
        Rewards cost;
        for (const cfg::item::Simple& s : next->Consumable) Merge(cost, s.Id, s.Num);
        // A copy by value, because `hero` is edited in place. A reference would make Raised
        // compare the hero with itself and find no risen slot.
        const ::App::HeroInfoData before = *hero;
        hero->set_level(hero->level() + 1);
        // Has to follow set_level: the slots are completed for the level the hero has now. From
        // level 9 to 10, this is where a step that opens at 10 takes effect, and it must happen
        // before the save and before Raised looks at the slots.
        CompleteHero(*tables, StoredDecorations(store, c.userId), *hero);
        // The cost and the new level belong together, so both writes are made in one unit.
        store.Atomically([&] {
            Pay(store, c.userId, cost);
            store.Save(c.userId, Records::kHeroes, list);
        });
        ::Server::UpHeroLevelResponse* r = c.reply.mutable_upherolevelresponse();
        *r->mutable_heroinfodata() = *hero;
        const auto raised =
            Raised(before.exclusivekilldatalist(), hero->exclusivekilldatalist(), kExclusiveStep);
        // Derived from the list, so the flag is true exactly when at least one entry follows.
        r->set_ishasupskill(!raised.empty());
        for (const ::Server::SkillUpData& s : raised) *r->add_skillupdata() = s;
        // Runs after the payment, since it reads the store and the client needs the balances that
        // remain.
        ReportBalances(store, c.reply, c.userId, cost);
        Succeed(c.reply);
    }

    void UpHeroStar(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.upherostarrequest().heroid();
        c.reply.mutable_upherostarresponse();
        HeroList list = CompletedHeroes(store, *tables, c.userId);
        ::App::HeroInfoData* hero = FindHero(list, id);
        // A locked hero passes here, unlike in UpHeroLevel, because this same request is also how
        // a hero is unlocked.
        if (hero == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "hero " + std::to_string(id) + " is not in the catalogue");
        // The unlock flag is passed along because it decides which step is due: a locked hero is
        // charged for the star it stands at, a held one for the star it is rising to. Null means
        // there is no further step.
        const cfg::Hero::UpStarData* step =
            cfg::Rules::HeroStarStep(*tables->HeroUpStar(), id, hero->starlevel(), hero->unlock());
        if (step == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit,
                          "hero " + std::to_string(id) + " has all its stars");
        Rewards cost;
        Merge(cost, step->Consumables.Id, step->Consumables.Num);
        // A step that yields no cost is refused as a data problem instead of being given for
        // nothing.
        if (cost.empty())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the star step has no cost in the data");
        if (!cfg::Rules::CanStarHero(*tables->HeroUpStar(), id, hero->starlevel(), hero->unlock(),
                                     Holds(HeldItems(store, c.userId))))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "star cost not held");
        const ::App::HeroInfoData before = *hero;
        // Remembered before the flag is set, since the reply further down still has to know which
        // case this was. A locked hero at star 2 comes out unlocked at star 2; the next request
        // takes it to 3.
        const bool unlocking = !hero->unlock();
        // Unlocking pays the current star's element and keeps the star.
        if (unlocking)
            hero->set_unlock(true);
        else
            hero->set_starlevel(hero->starlevel() + 1);
        const Decorations decorations = StoredDecorations(store, c.userId);
        CompleteHero(*tables, decorations, *hero);
        // Zero means that no hero is in battle. Checked after the unlock, so a player's first hero
        // goes into battle without a request of its own.
        if (BattleHeroOf(list) == 0) hero->set_isgointobattle(true);
        store.Atomically([&] {
            Pay(store, c.userId, cost);
            store.Save(c.userId, Records::kHeroes, list);
        });
        ::Server::UpHeroStarResponse* r = c.reply.mutable_upherostarresponse();
        *r->mutable_heroinfodata() = *hero;
        // A star is reported by the talent slots it raised, where a level is reported by the
        // exclusive kill slots.
        const auto raised = Raised(before.ownedtalentdatalist(), hero->ownedtalentdatalist(), kTalentStep);
        r->set_ishasupskill(!raised.empty());
        for (const ::Server::SkillUpData& s : raised) *r->add_skillupdata() = s;
        // Sent in addition to the star reply, and left unset when a hero that was already held
        // gains a star.
        if (unlocking) *c.reply.mutable_unlockheroresponse()->add_herodatalist() = *hero;
        *c.reply.mutable_getactivatedtalentresponse() = TalentsInForce(*tables, list, decorations);
        ReportBalances(store, c.reply, c.userId, cost);
        Succeed(c.reply);
    }

    void Conversion(ServiceCall& c) {
        if (!Ready(c)) return;
        const ::Client::HeroConversionRequest& req = c.request.heroconversionrequest();
        const std::int32_t shard = req.herodebrisid();
        const std::int64_t count = req.conversionnum();
        // Below 1 there is nothing to convert, and a negative count would turn both the cost and
        // the gain below into negative amounts.
        if (count < 1) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "ConversionNum must be at least 1");
        const HeroList list = CompletedHeroes(store, *tables, c.userId);
        // The item must be the DebrisId of a hero in the list, held or not, so shards can be
        // gathered for a hero that is still locked.
        bool known = false;
        for (const ::App::HeroInfoData& h : list.herodatalist())
            if (const auto* row = tables->HeroBase()->GetOrDefault(h.heroid()); row && row->DebrisId == shard)
                known = shard != kUniversalShard;
        if (!known)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "item " + std::to_string(shard) + " is no hero's shard");
        // One for one: a count of 5 takes 5 universal shards and grants 5 of the hero's own.
        const Rewards cost{{kUniversalShard, count}};
        if (!Affords(store, c.userId, cost))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "universal shards not held");
        const Rewards gain{{shard, count}};
        store.Atomically([&] {
            Pay(store, c.userId, cost);
            store.Grant(c.userId, gain);
        });
        // Calling the mutable accessor is enough to make the empty response present in the
        // message.
        c.reply.mutable_heroconversionresponse();
        // Both items are listed because both balances changed.
        ReportBalances(store, c.reply, c.userId, {{kUniversalShard, count}, {shard, count}});
        Succeed(c.reply);
    }

    void PutOnDecoration(ServiceCall& c) {
        if (!Ready(c)) return;
        const ::Client::PutOnDecorationRequest& req = c.request.putondecorationrequest();
        const std::int32_t kind = req.type(), id = req.id(), heroId = req.heroid();
        if (kind != kSkin && kind != kWeapon)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "decoration kind " + std::to_string(kind) + " is neither 1 nor 2");
        HeroList list = CompletedHeroes(store, *tables, c.userId);
        ::App::HeroInfoData* hero = FindHero(list, heroId);
        if (hero == nullptr || !hero->unlock())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "hero " + std::to_string(heroId) + " is not held");
        Decorations decorations = StoredDecorations(store, c.userId);
        // The look a hero is born with needs no decoration record and no ownership check, so a
        // player can go back to it at any time. Other ids must belong to this hero and be
        // unlocked.
        if (id != kOwnLook) {
            if (DecorationHeroOf(*tables, kind, id) != heroId)
                return Refuse(
                    c.reply, ::Oru::ErrorCode_Fail,
                    "decoration " + std::to_string(id) + " is not hero " + std::to_string(heroId) + "'s");
            const ::Server::DecorationData* owned = Find(decorations, kind, id);
            if (owned == nullptr || !owned->isunlock())
                return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                              "decoration " + std::to_string(id) + " is not unlocked");
        }
        if (kind == kSkin)
            hero->set_skinid(id);
        else
            hero->set_weaponid(id);
        // Run again because the hero now wears something else and its derived fields have to match
        // before the save.
        CompleteHero(*tables, decorations, *hero);
        // Nothing is paid and one record changes, so no Atomically is needed.
        store.Save(c.userId, Records::kHeroes, list);
        ::Server::PutOnDecorationResponse* r = c.reply.mutable_putondecorationresponse();
        r->set_id(id);
        r->set_type(kind);
        r->set_heroid(heroId);
        Succeed(c.reply);
    }

    void UpStarDecoration(ServiceCall& c) {
        if (!Ready(c)) return;
        const ::Client::DecorationUpStarRequest& req = c.request.decorationupstarrequest();
        const std::int32_t kind = req.type(), id = req.id();
        if (kind != kSkin && kind != kWeapon)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "decoration kind " + std::to_string(kind) + " is neither 1 nor 2");
        // `owned` points into this message, so the new star and shard count set through it are
        // saved with it.
        Decorations decorations = StoredDecorations(store, c.userId);
        ::Server::DecorationData* owned = Find(decorations, kind, id);
        if (owned == nullptr || !owned->isunlock())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "decoration " + std::to_string(id) + " is not unlocked");
        // A star without a cost is the top, as the client shows it.
        const std::span<const cfg::item::Simple> cost =
            WithStarRecord(*tables, kind, id, [star = owned->star()](const auto* rec) {
                // The lambda is generic because skin and weapon rows differ in type. The span it
                // returns is a view, not a copy, so the cost is to be used while the tables are
                // alive.
                return cfg::Rules::DecorationNextCost(rec, true, star);
            });
        // Must come before cost.front(), which is undefined on an empty span.
        if (cost.empty())
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit,
                          "decoration " + std::to_string(id) + " has all its stars");
        // The first cost is the decoration's own shards, kept on its record;
        // any further ones come from the bag.
        const std::int64_t shards = cost.front().Num;
        // With a cost of 20 shards and 5 of some item, the 20 come off debrisnum and the bag holds
        // the 5. With a single cost subspan(1) is empty and nothing is taken from the bag.
        Rewards bag;
        for (const cfg::item::Simple& s : cost.subspan(1)) Merge(bag, s.Id, s.Num);
        // A negative shard number is refused because subtracting it would add shards. Past this
        // check debrisnum cannot fall below zero.
        if (shards < 0 || owned->debrisnum() < shards || !Affords(store, c.userId, bag))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "star cost not held");
        owned->set_star(owned->star() + 1);
        owned->set_debrisnum(owned->debrisnum() - shards);
        const ::Server::DecorationData raised = *owned;
        HeroList heroes = CompletedHeroes(store, *tables, c.userId);
        // The store still has the old star when the list is built, so the heroes are completed
        // again with the raised decoration. Without this their saved values would lag behind it.
        for (::App::HeroInfoData& h : *heroes.mutable_herodatalist()) CompleteHero(*tables, decorations, h);
        // Three writes in one unit: the bag payment, the decoration with its own shards already
        // reduced, and the heroes completed from it.
        store.Atomically([&] {
            Pay(store, c.userId, bag);
            store.Save(c.userId, Records::kDecorations, decorations);
            store.Save(c.userId, Records::kHeroes, heroes);
        });
        *c.reply.mutable_decorationupstarresponse()->mutable_data() = raised;
        *c.reply.mutable_getactivatedtalentresponse() = TalentsInForce(*tables, heroes, decorations);
        ReportBalances(store, c.reply, c.userId, bag);
        Succeed(c.reply);
    }
};

HeroesService::HeroesService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables)})) {}

std::vector<Route> HeroesService::Routes() {
    // Each route captures this shared pointer by value, so the Impl lives as long as a route does,
    // even after the service object is gone.
    auto i = impl_;
    namespace E = Oru::Endpoints;
    return {
        {E::kGetHeroData, [i](ServiceCall& c) { i->GetHeroData(c); }},
        {E::kGetBattleHeroId, [i](ServiceCall& c) { i->GetBattleHeroId(c); }},
        {E::kChangeGoIntoBattle, [i](ServiceCall& c) { i->ChangeGoIntoBattle(c); }},
        {E::kUpHeroLevel, [i](ServiceCall& c) { i->UpHeroLevel(c); }},
        {E::kUpHeroStar, [i](ServiceCall& c) { i->UpHeroStar(c); }},
        {E::kConversionDebris, [i](ServiceCall& c) { i->Conversion(c); }},
        {E::kGetActivatedTalentList, [i](ServiceCall& c) { i->GetTalents(c); }},
        {E::kPutOnDecoration, [i](ServiceCall& c) { i->PutOnDecoration(c); }},
        {E::kUpStarDecoration, [i](ServiceCall& c) { i->UpStarDecoration(c); }},
    };
}

void HeroesService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    // A login without design data goes on with the hero fields left unset.
    if (!impl_->tables || !impl_->tables->HeroBase()) return;
    PlayerStore& store = impl_->store;
    HeroList list;
    try {
        // An exception here costs the player the hero part of the login, not the login itself: it
        // is logged and the reply stays as it was.
        list = CompletedHeroes(store, *impl_->tables, player.userId);
    } catch (const std::exception& e) {
        Log(std::string("login without heroes: ") + e.what());
        return;
    }
    // A new player's heroes, and those the catalogue gained, are kept from
    // their first login on.
    if (store.Record(player.userId, Records::kHeroes.key) != list.SerializeAsString())
        store.Save(player.userId, Records::kHeroes, list);
    const Decorations decorations = StoredDecorations(store, player.userId);
    *reply.mutable_getherodatalistresponse() = list;
    reply.mutable_getbattleheroidresponse()->set_gointobattleheroid(BattleHeroOf(list));
    *reply.mutable_getactivatedtalentresponse() = TalentsInForce(*impl_->tables, list, decorations);
    // With no decorations the field stays unset instead of carrying an empty list.
    if (decorations.datas_size() > 0) *reply.mutable_getdecorationdataresponse() = decorations;
}

}  // namespace PlayServer::Services
