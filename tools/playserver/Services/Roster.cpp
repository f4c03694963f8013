#include "tools/playserver/Services/Roster.h"

#include <algorithm>
#include <string>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/HeroRules.h"
#include "App/Config/Rules/PetRules.h"

namespace PlayServer::Services {
namespace {

using HeroList = ::Server::GetHeroDataListResponse;
using PetList = ::Server::GetAllPetDataResponse;

bool DefaultUnlocked(const cfg::Tables& t, std::int32_t heroId) {
    if (!t.Vertical()) return false;
    const auto& ids = t.Vertical()->HeroDefaultUnLockId();
    return std::find(ids.begin(), ids.end(), heroId) != ids.end();
}

}  // namespace

::App::HeroInfoData* FindHero(HeroList& list, std::int32_t heroId) {
    for (::App::HeroInfoData& h : *list.mutable_herodatalist())
        if (h.heroid() == heroId) return &h;
    return nullptr;
}

std::int32_t HeroLevelCap(const cfg::Tables& t, std::int32_t heroId, std::int32_t star, std::int32_t level) {
    const auto* stars = t.HeroUpStar() ? t.HeroUpStar()->GetOrDefault(heroId) : nullptr;
    const cfg::Hero::UpStarData* const* e = stars ? stars->UpStarData_Index.Find(star) : nullptr;
    return e ? (*e)->LevelLimit : level;
}

HeroList HeroRoster(PlayerStore& store, const cfg::Tables& t, std::int64_t userId) {
    HeroList stored = LoadIntact(store, userId, Records::kHeroes, "heroes");
    // One record per hero: a repeated id keeps its first.
    HeroList list;
    for (::App::HeroInfoData& h : *stored.mutable_herodatalist())
        if (!FindHero(list, h.heroid())) *list.add_herodatalist() = std::move(h);
    std::int64_t sid = 0;
    for (const ::App::HeroInfoData& h : list.herodatalist()) sid = std::max(sid, h.herosid());
    if (t.HeroBase())
        for (const cfg::Hero::HeroBaseCfg* row : t.HeroBase()->DataList()) {
            if (FindHero(list, row->ID)) continue;
            ::App::HeroInfoData* h = list.add_herodatalist();
            h->set_herosid(++sid);
            h->set_heroid(row->ID);
            h->set_level(1);
            h->set_unlock(DefaultUnlocked(t, row->ID));
        }
    const ::App::HeroInfoData* battle = nullptr;
    for (::App::HeroInfoData& h : *list.mutable_herodatalist()) {
        const bool keep = battle == nullptr && h.isgointobattle() && h.unlock();
        h.set_isgointobattle(keep);
        if (keep) battle = &h;
    }
    if (battle == nullptr) {
        // The default hero first, so that a new player fights with it.
        ::App::HeroInfoData* pick = nullptr;
        if (t.Vertical())
            for (const std::int32_t id : t.Vertical()->HeroDefaultUnLockId())
                if (::App::HeroInfoData* h = FindHero(list, id); h && h->unlock() && !pick) pick = h;
        for (::App::HeroInfoData& h : *list.mutable_herodatalist())
            if (!pick && h.unlock()) pick = &h;
        if (pick) pick->set_isgointobattle(true);
    }
    return list;
}

Rewards NewHeroNextLevelCost(const cfg::Tables& t) {
    Rewards cost;
    if (!t.HeroBase() || !t.HeroUpLevel() || !t.Vertical()) return cost;
    // A new player's battle hero is the first default hero, at level 1 and star
    // 0.
    for (const std::int32_t id : t.Vertical()->HeroDefaultUnLockId()) {
        if (!t.HeroBase()->GetOrDefault(id)) continue;
        if (const auto* next = cfg::Rules::NextHeroLevel(*t.HeroUpLevel(), 1, HeroLevelCap(t, id, 0, 1)))
            for (const cfg::item::Simple& s : next->Consumable) Merge(cost, s.Id, s.Num);
        break;
    }
    return cost;
}

::App::PetInfoData* FindPet(PetList& list, std::int32_t cid) {
    for (::App::PetInfoData& p : *list.mutable_petinfodata())
        if (p.cid() == cid) return &p;
    return nullptr;
}

std::int32_t PetTopLevel(const cfg::Tables& t) {
    return t.PetLevelUpAttr() ? cfg::Rules::PetMaxLevel(*t.PetLevelUpAttr()) : 0;
}

PetList PetRoster(PlayerStore& store, const cfg::Tables& t, std::int64_t userId) {
    PetList out;
    if (!t.Pet()) return out;
    PetList stored = LoadIntact(store, userId, Records::kPets, "pets");
    const Held held = HeldItems(store, userId);
    const std::int32_t top = PetTopLevel(t);
    bool battle = false;
    for (const cfg::Pets::PetCfg* row : t.Pet()->DataList()) {
        ::App::PetInfoData* p = out.add_petinfodata();
        p->set_cid(row->ID);
        if (const ::App::PetInfoData* s = FindPet(stored, row->ID)) {
            p->set_level(std::clamp(s->level(), 0, std::max(top, 0)));
            p->set_isbattle(s->isbattle());
        }
        p->set_count(CountOf(held, row->ItemID));
        // An owned pet starts at the first level, whose cost row levels it.
        if (p->count() > 0) p->set_level(std::max(p->level(), std::min(1, top)));
        // Only one owned pet fights.
        if (p->isbattle() && (battle || p->count() < 1)) p->set_isbattle(false);
        battle = battle || p->isbattle();
    }
    return out;
}

}  // namespace PlayServer::Services
