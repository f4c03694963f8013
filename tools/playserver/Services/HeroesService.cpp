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

constexpr std::int32_t kSkin = 1, kWeapon = 2;
// The look a hero is born with, in either kind.
constexpr std::int32_t kOwnLook = 1;
// SkillUpData.type: which ladder a step belongs to (the client does not read it).
constexpr std::int32_t kExclusiveStep = 1, kTalentStep = 2;

::Server::DecorationData* Find(Decorations& all, std::int32_t kind, std::int32_t id) {
    for (::Server::DecorationData& d : *all.mutable_datas())
        if (d.decorationtype() == kind && d.decorationid() == id) return &d;
    return nullptr;
}

// The star rows of a decoration, of either kind.
template <class Fn>
auto WithStarRecord(const cfg::Tables& t, std::int32_t kind, std::int32_t id, Fn&& fn) {
    if (kind == kSkin) return fn(t.SkinUpStar() ? t.SkinUpStar()->GetOrDefault(id) : nullptr);
    return fn(t.WeaponUpStar() ? t.WeaponUpStar()->GetOrDefault(id) : nullptr);
}

const cfg::DecorationData* StarRow(const cfg::Tables& t, std::int32_t kind, std::int32_t id,
                                   std::int32_t star) {
    return WithStarRecord(t, kind, id, [star](const auto* rec) -> const cfg::DecorationData* {
        if (rec == nullptr) return nullptr;
        const cfg::DecorationData* const* row = rec->StarData_Index.Find(star);
        return row ? *row : nullptr;
    });
}

// The hero a decoration belongs to by its catalogue row; 0 when it has none.
std::int32_t DecorationHero(const cfg::Tables& t, std::int32_t kind, std::int32_t id) {
    if (kind == kSkin) {
        const auto* row = t.SkinBase() ? t.SkinBase()->GetOrDefault(id) : nullptr;
        return row ? row->HeroId : 0;
    }
    if (kind == kWeapon) {
        const auto* row = t.WeaponBase() ? t.WeaponBase()->GetOrDefault(id) : nullptr;
        return row ? row->HeroId : 0;
    }
    return 0;
}

// How many leading steps of a ladder are open at `reached` (a level or a star).
template <class Ladder>
int OpenSteps(const Ladder& steps, std::int32_t reached) {
    int open = 0;
    for (const auto& step : steps) {
        if (step.UnLevel > reached) break;
        ++open;
    }
    return open;
}

void SetAttrs(google::protobuf::RepeatedPtrField<::App::AttrData>& out, const cfg::Hero::HeroUpLevelCfg* row,
              const cfg::Hero::UpStarData* star) {
    out.Clear();
    if (row == nullptr) return;
    const std::int64_t attackP = star ? star->AttackAddition : 0, hpP = star ? star->HpAddition : 0;
    ::App::AttrData* attack = out.Add();
    attack->set_attrtype(static_cast<std::int32_t>(cfg::Role::AttrType::Attack));
    attack->set_value(std::int64_t{row->Attack} * (100 + attackP) / 100);
    ::App::AttrData* hp = out.Add();
    hp->set_attrtype(static_cast<std::int32_t>(cfg::Role::AttrType::HP));
    hp->set_value(std::int64_t{row->HP} * (100 + hpP) / 100);
}

// Everything of a hero's record that follows from its level, star, unlock and
// looks, recomputed from the design data so that no stored value outlives a
// change of either.
void Complete(const cfg::Tables& t, const Decorations& decorations, ::App::HeroInfoData& h) {
    const std::int32_t id = h.heroid();
    h.set_level(std::max(h.level(), 1));
    h.set_starlevel(std::max(h.starlevel(), 0));
    if (h.skinid() <= 0) h.set_skinid(kOwnLook);
    if (h.weaponid() <= 0) h.set_weaponid(kOwnLook);
    h.set_maxlevel(HeroLevelCap(t, id, h.starlevel(), h.level()));

    const auto* stars = t.HeroUpStar() ? t.HeroUpStar()->GetOrDefault(id) : nullptr;
    const cfg::Hero::UpStarData* const* star =
        stars && h.unlock() ? stars->UpStarData_Index.Find(h.starlevel()) : nullptr;
    const cfg::Hero::UpStarData* starRow = star ? *star : nullptr;
    const auto* levels = t.HeroUpLevel();
    SetAttrs(*h.mutable_heroattrdata(), levels ? levels->GetOrDefault(h.level()) : nullptr, starRow);
    const cfg::Hero::HeroUpLevelCfg* next =
        levels ? cfg::Rules::NextHeroLevel(*levels, h.level(), h.maxlevel()) : nullptr;
    SetAttrs(*h.mutable_nextattrdata(), next ? next : (levels ? levels->GetOrDefault(h.level()) : nullptr),
             starRow);

    h.clear_ownedtalentdatalist();
    if (const auto* talents = t.HeroTalent() ? t.HeroTalent()->GetOrDefault(id) : nullptr) {
        std::int64_t sid = 0;
        for (const cfg::Hero::SkillData& slot : talents->TalentSkillData) {
            if (slot.LevelUpSkill.empty()) continue;
            const int open = h.unlock() ? OpenSteps(slot.LevelUpSkill, h.starlevel()) : 0;
            ::App::HeroTalentData* d = h.add_ownedtalentdatalist();
            d->set_herotalentsid(std::int64_t{id} * 100 + ++sid);
            d->set_siteid(slot.SiteId);
            d->set_level(open);
            d->set_isactivate(open > 0);
            d->set_talentid(slot.LevelUpSkill[static_cast<std::size_t>(std::max(open - 1, 0))].Id);
        }
    }
    h.clear_exclusivekilldatalist();
    if (const auto* skills = t.HeroExclusiveKillUp() ? t.HeroExclusiveKillUp()->GetOrDefault(id) : nullptr) {
        std::int64_t sid = 0;
        for (const cfg::Hero::SkillDataS& slot : skills->TalentSkillData) {
            if (slot.LevelUpSkill.empty()) continue;
            const int open = OpenSteps(slot.LevelUpSkill, h.level());
            ::App::HeroExclusiveKillData* d = h.add_exclusivekilldatalist();
            d->set_heroexclusivekillsid(std::int64_t{id} * 100 + ++sid);
            d->set_siteid(slot.SiteId);
            d->set_level(open);
            d->set_skillid(slot.LevelUpSkill[static_cast<std::size_t>(std::max(open - 1, 0))].Id);
            d->set_isunlock(h.unlock() && open > 0);
        }
    }
    auto wornStar = [&](std::int32_t kind, std::int32_t look) {
        if (look == kOwnLook) return 0;
        for (const ::Server::DecorationData& d : decorations.datas())
            if (d.decorationtype() == kind && d.decorationid() == look) return d.star();
        return 0;
    };
    h.set_skinstar(wornStar(kSkin, h.skinid()));
    h.set_weaponstar(wornStar(kWeapon, h.weaponid()));
}

// The steps a change opened: each slot whose level rose, as the replies list them.
template <class Slots>
std::vector<::Server::SkillUpData> Raised(const Slots& before, const Slots& after, std::int32_t type) {
    std::vector<::Server::SkillUpData> out;
    for (const auto& now : after)
        for (const auto& was : before)
            if (was.siteid() == now.siteid() && now.level() > was.level()) {
                ::Server::SkillUpData s;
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
    PlayerStore& store;
    std::shared_ptr<const cfg::Tables> tables;

    // --- the player's state --------------------------------------------------

    static Decorations LoadDecorations(PlayerStore& store, std::int64_t userId) {
        return store.Load(userId, Records::kDecorations);
    }

    // The stored heroes, completed: every catalogue hero listed (the default
    // ones unlocked), exactly one unlocked hero in battle when there is one.
    static HeroList LoadHeroes(PlayerStore& store, const cfg::Tables& t, std::int64_t userId) {
        HeroList list = HeroRoster(store, t, userId);
        const Decorations decorations = LoadDecorations(store, userId);
        for (::App::HeroInfoData& h : *list.mutable_herodatalist()) Complete(t, decorations, h);
        return list;
    }

    static std::int32_t BattleHero(const HeroList& list) {
        for (const ::App::HeroInfoData& h : list.herodatalist())
            if (h.isgointobattle()) return h.heroid();
        return 0;
    }

    // The talents in force: the open talent slots of unlocked heroes and the
    // star rows of unlocked decorations; of those whose effect works in battle
    // only, the battle hero's.
    ::Server::GetActivatedTalentResponse Talents(const HeroList& heroes,
                                                 const Decorations& decorations) const {
        ::Server::GetActivatedTalentResponse out;
        const cfg::Tables& t = *tables;
        const std::int32_t battle = BattleHero(heroes);
        auto add = [&](std::int32_t talent, std::int32_t owner) {
            out.add_talentidlist(talent);
            const auto* row = t.TalentSkill() ? t.TalentSkill()->GetOrDefault(talent) : nullptr;
            if (row && row->IsBattleEffect == 1 && owner == battle) out.add_talentidisbattlelist(talent);
        };
        for (const ::App::HeroInfoData& h : heroes.herodatalist()) {
            if (!h.unlock()) continue;
            for (const ::App::HeroTalentData& slot : h.ownedtalentdatalist())
                if (slot.isactivate()) add(slot.talentid(), h.heroid());
        }
        for (const ::Server::DecorationData& d : decorations.datas()) {
            if (!d.isunlock()) continue;
            if (const cfg::DecorationData* row = StarRow(t, d.decorationtype(), d.decorationid(), d.star()))
                for (const std::int32_t talent : row->TalentId)
                    add(talent, DecorationHero(t, d.decorationtype(), d.decorationid()));
        }
        return out;
    }

    bool Ready(ServiceCall& c) {
        return DesignDataReady(
            c, tables && tables->HeroBase() && tables->HeroUpLevel() && tables->HeroUpStar(), "hero");
    }

    // --- requests --------------------------------------------------------------

    void GetHeroData(ServiceCall& c) {
        if (!Ready(c)) return;
        const HeroList list = LoadHeroes(store, *tables, c.userId);
        *c.reply.mutable_getherodatalistresponse() = list;
        c.reply.mutable_getbattleheroidresponse()->set_gointobattleheroid(BattleHero(list));
        Succeed(c.reply);
    }

    void GetBattleHeroId(ServiceCall& c) {
        if (!Ready(c)) return;
        c.reply.mutable_getbattleheroidresponse()->set_gointobattleheroid(
            BattleHero(LoadHeroes(store, *tables, c.userId)));
        Succeed(c.reply);
    }

    void GetTalents(ServiceCall& c) {
        if (!Ready(c)) return;
        *c.reply.mutable_getactivatedtalentresponse() =
            Talents(LoadHeroes(store, *tables, c.userId), LoadDecorations(store, c.userId));
        Succeed(c.reply);
    }

    void ChangeGoIntoBattle(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.changegointobattlerequest().heroid();
        HeroList list = LoadHeroes(store, *tables, c.userId);
        const ::App::HeroInfoData* hero = FindHero(list, id);
        if (hero == nullptr || !hero->unlock())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "hero " + std::to_string(id) + " is not held");
        for (::App::HeroInfoData& h : *list.mutable_herodatalist()) h.set_isgointobattle(h.heroid() == id);
        store.Save(c.userId, Records::kHeroes, list);
        c.reply.mutable_changegointobattleresponse()->set_gointobattleheroid(id);
        *c.reply.mutable_getactivatedtalentresponse() = Talents(list, LoadDecorations(store, c.userId));
        Succeed(c.reply);
    }

    void UpHeroLevel(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.upherolevelrequest().heroid();
        // A refusal still answers with the reply the client reads as "failed".
        c.reply.mutable_upherolevelresponse();
        HeroList list = LoadHeroes(store, *tables, c.userId);
        ::App::HeroInfoData* hero = FindHero(list, id);
        if (hero == nullptr || !hero->unlock())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "hero " + std::to_string(id) + " is not held");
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
        const ::App::HeroInfoData before = *hero;
        hero->set_level(hero->level() + 1);
        Complete(*tables, LoadDecorations(store, c.userId), *hero);
        store.Atomically([&] {
            Pay(store, c.userId, cost);
            store.Save(c.userId, Records::kHeroes, list);
        });
        ::Server::UpHeroLevelResponse* r = c.reply.mutable_upherolevelresponse();
        *r->mutable_heroinfodata() = *hero;
        const auto raised =
            Raised(before.exclusivekilldatalist(), hero->exclusivekilldatalist(), kExclusiveStep);
        r->set_ishasupskill(!raised.empty());
        for (const ::Server::SkillUpData& s : raised) *r->add_skillupdata() = s;
        ReportBalances(store, c.reply, c.userId, cost);
        Succeed(c.reply);
    }

    void UpHeroStar(ServiceCall& c) {
        if (!Ready(c)) return;
        const std::int32_t id = c.request.upherostarrequest().heroid();
        c.reply.mutable_upherostarresponse();
        HeroList list = LoadHeroes(store, *tables, c.userId);
        ::App::HeroInfoData* hero = FindHero(list, id);
        if (hero == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "hero " + std::to_string(id) + " is not in the catalogue");
        const cfg::Hero::UpStarData* step =
            cfg::Rules::HeroStarStep(*tables->HeroUpStar(), id, hero->starlevel(), hero->unlock());
        if (step == nullptr)
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit,
                          "hero " + std::to_string(id) + " has all its stars");
        Rewards cost;
        Merge(cost, step->Consumables.Id, step->Consumables.Num);
        if (cost.empty())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "the star step has no cost in the data");
        if (!cfg::Rules::CanStarHero(*tables->HeroUpStar(), id, hero->starlevel(), hero->unlock(),
                                     Holds(HeldItems(store, c.userId))))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "star cost not held");
        const ::App::HeroInfoData before = *hero;
        const bool unlocking = !hero->unlock();
        // Unlocking pays the current star's element and keeps the star.
        if (unlocking)
            hero->set_unlock(true);
        else
            hero->set_starlevel(hero->starlevel() + 1);
        const Decorations decorations = LoadDecorations(store, c.userId);
        Complete(*tables, decorations, *hero);
        if (BattleHero(list) == 0) hero->set_isgointobattle(true);
        store.Atomically([&] {
            Pay(store, c.userId, cost);
            store.Save(c.userId, Records::kHeroes, list);
        });
        ::Server::UpHeroStarResponse* r = c.reply.mutable_upherostarresponse();
        *r->mutable_heroinfodata() = *hero;
        const auto raised = Raised(before.ownedtalentdatalist(), hero->ownedtalentdatalist(), kTalentStep);
        r->set_ishasupskill(!raised.empty());
        for (const ::Server::SkillUpData& s : raised) *r->add_skillupdata() = s;
        if (unlocking) *c.reply.mutable_unlockheroresponse()->add_herodatalist() = *hero;
        *c.reply.mutable_getactivatedtalentresponse() = Talents(list, decorations);
        ReportBalances(store, c.reply, c.userId, cost);
        Succeed(c.reply);
    }

    void Conversion(ServiceCall& c) {
        if (!Ready(c)) return;
        const ::Client::HeroConversionRequest& req = c.request.heroconversionrequest();
        const std::int32_t shard = req.herodebrisid();
        const std::int64_t count = req.conversionnum();
        if (count < 1) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "ConversionNum must be at least 1");
        const HeroList list = LoadHeroes(store, *tables, c.userId);
        bool known = false;
        for (const ::App::HeroInfoData& h : list.herodatalist())
            if (const auto* row = tables->HeroBase()->GetOrDefault(h.heroid()); row && row->DebrisId == shard)
                known = shard != kUniversalShard;
        if (!known)
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "item " + std::to_string(shard) + " is no hero's shard");
        const Rewards cost{{kUniversalShard, count}};
        if (!Affords(store, c.userId, cost))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "universal shards not held");
        const Rewards gain{{shard, count}};
        store.Atomically([&] {
            Pay(store, c.userId, cost);
            store.Grant(c.userId, gain);
        });
        c.reply.mutable_heroconversionresponse();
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
        HeroList list = LoadHeroes(store, *tables, c.userId);
        ::App::HeroInfoData* hero = FindHero(list, heroId);
        if (hero == nullptr || !hero->unlock())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail, "hero " + std::to_string(heroId) + " is not held");
        Decorations decorations = LoadDecorations(store, c.userId);
        if (id != kOwnLook) {
            if (DecorationHero(*tables, kind, id) != heroId)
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
        Complete(*tables, decorations, *hero);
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
        Decorations decorations = LoadDecorations(store, c.userId);
        ::Server::DecorationData* owned = Find(decorations, kind, id);
        if (owned == nullptr || !owned->isunlock())
            return Refuse(c.reply, ::Oru::ErrorCode_Fail,
                          "decoration " + std::to_string(id) + " is not unlocked");
        // A star without a cost is the top, as the client shows it.
        const std::span<const cfg::item::Simple> cost =
            WithStarRecord(*tables, kind, id, [star = owned->star()](const auto* rec) {
                return cfg::Rules::DecorationNextCost(rec, true, star);
            });
        if (cost.empty())
            return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit,
                          "decoration " + std::to_string(id) + " has all its stars");
        // The first cost is the decoration's own shards, kept on its record;
        // any further ones come from the bag.
        const std::int64_t shards = cost.front().Num;
        Rewards bag;
        for (const cfg::item::Simple& s : cost.subspan(1)) Merge(bag, s.Id, s.Num);
        if (shards < 0 || owned->debrisnum() < shards || !Affords(store, c.userId, bag))
            return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "star cost not held");
        owned->set_star(owned->star() + 1);
        owned->set_debrisnum(owned->debrisnum() - shards);
        const ::Server::DecorationData raised = *owned;
        HeroList heroes = LoadHeroes(store, *tables, c.userId);
        for (::App::HeroInfoData& h : *heroes.mutable_herodatalist()) Complete(*tables, decorations, h);
        store.Atomically([&] {
            Pay(store, c.userId, bag);
            store.Save(c.userId, Records::kDecorations, decorations);
            store.Save(c.userId, Records::kHeroes, heroes);
        });
        *c.reply.mutable_decorationupstarresponse()->mutable_data() = raised;
        *c.reply.mutable_getactivatedtalentresponse() = Talents(heroes, decorations);
        ReportBalances(store, c.reply, c.userId, bag);
        Succeed(c.reply);
    }
};

HeroesService::HeroesService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables)})) {}

std::vector<Route> HeroesService::Routes() {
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
    if (!impl_->tables || !impl_->tables->HeroBase()) return;
    PlayerStore& store = impl_->store;
    HeroList list;
    try {
        list = Impl::LoadHeroes(store, *impl_->tables, player.userId);
    } catch (const std::exception& e) {
        Log(std::string("login without heroes: ") + e.what());
        return;
    }
    // A new player's heroes, and those the catalogue gained, are kept from
    // their first login on.
    if (store.Record(player.userId, Records::kHeroes.key) != list.SerializeAsString())
        store.Save(player.userId, Records::kHeroes, list);
    const Decorations decorations = Impl::LoadDecorations(store, player.userId);
    *reply.mutable_getherodatalistresponse() = list;
    reply.mutable_getbattleheroidresponse()->set_gointobattleheroid(Impl::BattleHero(list));
    *reply.mutable_getactivatedtalentresponse() = impl_->Talents(list, decorations);
    if (decorations.datas_size() > 0) *reply.mutable_getdecorationdataresponse() = decorations;
}

}  // namespace PlayServer::Services
