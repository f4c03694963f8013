/*
 * Builds the full view of a player's heroes, cheat books and pets by joining the stored records
 * with the design tables and, for books and pets, the bag. HeroRoster repairs the stored list, and
 * CompleteHero then fills in what follows from level, star and looks; CompletedHeroes runs both in
 * that order. TalentsInForce reads fields that CompleteHero sets, so it needs a completed list.
 * The results are built in memory and nothing here saves them.
 */
#include "tools/playserver/Services/Roster.h"

#include <algorithm>
#include <string>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/HeroRules.h"
#include "App/Config/Rules/PetRules.h"
#include "App/Config/Rules/PowerRules.h"

namespace PlayServer::Services {
namespace {

using HeroList = ::Server::GetHeroDataListResponse;
using PetList = ::Server::GetAllPetDataResponse;
using Decorations = ::Server::GetDecorationDataResponse;

// Without the Vertical table no hero counts as unlocked by default.
bool DefaultUnlocked(const cfg::Tables& t, std::int32_t heroId) {
    if (!t.Vertical()) return false;
    const auto& ids = t.Vertical()->HeroDefaultUnLockId();
    return std::find(ids.begin(), ids.end(), heroId) != ids.end();
}

}  // namespace

::App::HeroInfoData* FindHero(HeroList& list, std::int32_t heroId) {
    // The returned pointer refers into the list, so changes through it change the list; it is null
    // when the hero is absent.
    for (::App::HeroInfoData& h : *list.mutable_herodatalist())
        if (h.heroid() == heroId) return &h;
    return nullptr;
}

std::int32_t HeroLevelCap(const cfg::Tables& t, std::int32_t heroId, std::int32_t star, std::int32_t level) {
    const auto* stars = t.HeroUpStar() ? t.HeroUpStar()->GetOrDefault(heroId) : nullptr;
    const cfg::Hero::UpStarData* const* e = stars ? stars->UpStarData_Index.Find(star) : nullptr;
    // When the table has no row for this star, the cap is the current level, so the hero can't
    // rise any further.
    return e ? (*e)->LevelLimit : level;
}

// Returns the stored heroes plus a new record for each table hero not yet stored, with at most one
// hero marked for battle. Stored heroes that the table lacks are kept.
HeroList HeroRoster(PlayerStore& store, const cfg::Tables& t, std::int64_t userId) {
    HeroList stored = LoadIntact(store, userId, Records::kHeroes, "heroes");
    // One record per hero: a repeated id keeps its first.
    HeroList list;
    for (::App::HeroInfoData& h : *stored.mutable_herodatalist())
        if (!FindHero(list, h.heroid())) *list.add_herodatalist() = std::move(h);
    // New ids continue after the highest one in use: with stored ids 3 and 7, the first added hero
    // gets 8.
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
        // Only the first hero that is both marked and unlocked keeps its mark. A marked but locked
        // hero loses it, which may leave none and lead to the choice below.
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
        // Reached without a pick when no default hero is unlocked; then the first unlocked hero of
        // the list goes. If all are locked nobody is marked, and BattleHeroOf gives 0.
        for (::App::HeroInfoData& h : *list.mutable_herodatalist())
            if (!pick && h.unlock()) pick = &h;
        if (pick) pick->set_isgointobattle(true);
    }
    return list;
}

namespace {

constexpr std::int32_t kSkin = 1, kWeapon = 2;
// The look a hero is born with, in either kind.
constexpr std::int32_t kOwnLook = 1;

// How many leading steps of a ladder are open at `reached` (a level or a star).
template <class Ladder>
int OpenSteps(const Ladder& steps, std::int32_t reached) {
    // Counting stops at the first closed step, so the ladder must be sorted by UnLevel. With steps
    // at 1, 5 and 10 and 7 reached, 2 are open.
    int open = 0;
    for (const auto& step : steps) {
        if (step.UnLevel > reached) break;
        ++open;
    }
    return open;
}

void SetAttrs(google::protobuf::RepeatedPtrField<::App::AttrData>& out, const cfg::Hero::HeroUpLevelCfg* row,
              const cfg::Hero::UpStarData* star) {
    // Cleared before the null check, so a missing level row leaves an empty list instead of old
    // values.
    out.Clear();
    if (row == nullptr) return;
    // The additions are percentages on top of the base; without a star row they are 0.
    const std::int64_t attackP = star ? star->AttackAddition : 0, hpP = star ? star->HpAddition : 0;
    ::App::AttrData* attack = out.Add();
    attack->set_attrtype(static_cast<std::int32_t>(cfg::Role::AttrType::Attack));
    // Widened to 64 bits before multiplying, so that a large base can't overflow. The division
    // drops the fraction: 105 with an addition of 10 gives 11550 / 100 = 115.
    attack->set_value(std::int64_t{row->Attack} * (100 + attackP) / 100);
    ::App::AttrData* hp = out.Add();
    hp->set_attrtype(static_cast<std::int32_t>(cfg::Role::AttrType::HP));
    hp->set_value(std::int64_t{row->HP} * (100 + hpP) / 100);
}

}  // namespace

// Gives 0 for an unknown kind or an id that its table lacks.
std::int32_t DecorationHeroOf(const cfg::Tables& t, std::int32_t kind, std::int32_t id) {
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

// Overwrites the derived fields on each call, so it can run again on the same hero. Level, star
// and looks are brought into range first because everything after them is computed from them.
void CompleteHero(const cfg::Tables& t, const Decorations& decorations, ::App::HeroInfoData& h) {
    const std::int32_t id = h.heroid();
    h.set_level(std::max(h.level(), 1));
    h.set_starlevel(std::max(h.starlevel(), 0));
    if (h.skinid() <= 0) h.set_skinid(kOwnLook);
    if (h.weaponid() <= 0) h.set_weaponid(kOwnLook);
    // Needs the star and level as corrected above, and NextHeroLevel below needs this cap in turn.
    h.set_maxlevel(HeroLevelCap(t, id, h.starlevel(), h.level()));

    const auto* stars = t.HeroUpStar() ? t.HeroUpStar()->GetOrDefault(id) : nullptr;
    // A locked hero gets no star row, so its attributes are the plain values of its level.
    const cfg::Hero::UpStarData* const* star =
        stars && h.unlock() ? stars->UpStarData_Index.Find(h.starlevel()) : nullptr;
    const cfg::Hero::UpStarData* starRow = star ? *star : nullptr;
    const auto* levels = t.HeroUpLevel();
    SetAttrs(*h.mutable_heroattrdata(), levels ? levels->GetOrDefault(h.level()) : nullptr, starRow);
    const cfg::Hero::HeroUpLevelCfg* next =
        levels ? cfg::Rules::NextHeroLevel(*levels, h.level(), h.maxlevel()) : nullptr;
    // With no next level to reach, the current row is used again, so both attribute lists come out
    // equal.
    SetAttrs(*h.mutable_nextattrdata(), next ? next : (levels ? levels->GetOrDefault(h.level()) : nullptr),
             starRow);

    // Emptied before rebuilding; otherwise a second call would add every talent again.
    h.clear_ownedtalentdatalist();
    if (const auto* talents = t.HeroTalent() ? t.HeroTalent()->GetOrDefault(id) : nullptr) {
        std::int64_t sid = 0;
        for (const cfg::Hero::SkillData& slot : talents->TalentSkillData) {
            if (slot.LevelUpSkill.empty()) continue;
            // Talents open by star, and a locked hero has none open.
            const int open = h.unlock() ? OpenSteps(slot.LevelUpSkill, h.starlevel()) : 0;
            ::App::HeroTalentData* d = h.add_ownedtalentdatalist();
            // The id joins hero and position: the second talent of hero 12 gets 1202. Slots with
            // an empty ladder are skipped and use up no number.
            d->set_herotalentsid(std::int64_t{id} * 100 + ++sid);
            d->set_siteid(slot.SiteId);
            d->set_level(open);
            d->set_isactivate(open > 0);
            // Shows the highest open step, or the first step while none is open: 3 open steps give
            // index 2, and 0 gives index 0 instead of -1.
            d->set_talentid(slot.LevelUpSkill[static_cast<std::size_t>(std::max(open - 1, 0))].Id);
        }
    }
    h.clear_exclusivekilldatalist();
    if (const auto* skills = t.HeroExclusiveKillUp() ? t.HeroExclusiveKillUp()->GetOrDefault(id) : nullptr) {
        std::int64_t sid = 0;
        for (const cfg::Hero::SkillDataS& slot : skills->TalentSkillData) {
            if (slot.LevelUpSkill.empty()) continue;
            // Unlike talents, these steps open by hero level and are counted for a locked hero
            // too; the unlock flag below also asks for the hero.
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
        // The look a hero is born with has no star, so the decorations aren't searched for it.
        if (look == kOwnLook) return 0;
        for (const ::Server::DecorationData& d : decorations.datas())
            if (d.decorationtype() == kind && d.decorationid() == look) return d.star();
        return 0;
    };
    h.set_skinstar(wornStar(kSkin, h.skinid()));
    h.set_weaponstar(wornStar(kWeapon, h.weaponid()));
}

Decorations StoredDecorations(PlayerStore& store, std::int64_t userId) {
    return store.Load(userId, Records::kDecorations);
}

// Loads the decorations once for the whole list instead of once per hero.
HeroList CompletedHeroes(PlayerStore& store, const cfg::Tables& t, std::int64_t userId) {
    HeroList list = HeroRoster(store, t, userId);
    const Decorations decorations = StoredDecorations(store, userId);
    for (::App::HeroInfoData& h : *list.mutable_herodatalist()) CompleteHero(t, decorations, h);
    return list;
}

std::int32_t BattleHeroOf(const HeroList& list) {
    for (const ::App::HeroInfoData& h : list.herodatalist())
        if (h.isgointobattle()) return h.heroid();
    return 0;
}

::Server::GetActivatedTalentResponse TalentsInForce(const cfg::Tables& t, const HeroList& heroes,
                                                    const Decorations& decorations) {
    ::Server::GetActivatedTalentResponse out;
    // Talents go into the battle list only if their row has the battle effect and their owner is
    // this hero; the full list takes them regardless.
    const std::int32_t battle = BattleHeroOf(heroes);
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
    // An unlocked decoration counts whether or not it is worn, and its star chooses the row that
    // names its talents.
    for (const ::Server::DecorationData& d : decorations.datas()) {
        if (!d.isunlock()) continue;
        if (const cfg::DecorationData* row =
                cfg::Rules::DecorationStarRow(t, d.decorationtype(), d.decorationid(), d.star()))
            for (const std::int32_t talent : row->TalentId)
                add(talent, DecorationHeroOf(t, d.decorationtype(), d.decorationid()));
    }
    return out;
}

// The cost is empty when there is no level table, no battle hero or no row for the next level. The
// hero's level cap is not consulted here.
Rewards BattleHeroNextLevelCost(PlayerStore& store, const cfg::Tables& t, std::int64_t userId) {
    Rewards cost;
    if (!t.HeroUpLevel()) return cost;
    const ::Server::GetHeroDataListResponse heroes = CompletedHeroes(store, t, userId);
    const std::int32_t battle = BattleHeroOf(heroes);
    for (const ::App::HeroInfoData& h : heroes.herodatalist()) {
        // A battle id of 0 means that no hero is marked, so it must not match a record whose hero
        // id is 0.
        if (h.heroid() != battle || battle == 0) continue;
        // Adding 1 to the largest 32-bit value would overflow.
        if (h.level() == INT32_MAX) break;
        if (const cfg::Hero::HeroUpLevelCfg* next = t.HeroUpLevel()->GetOrDefault(h.level() + 1))
            for (const cfg::item::Simple& s : next->Consumable)
                if (s.Num >= 1) Merge(cost, s.Id, s.Num);
        break;
    }
    return cost;
}

::Server::GetAllCheatsDataResponse CheatBooks(PlayerStore& store, const cfg::Tables& t, std::int64_t userId) {
    ::Server::GetAllCheatsDataResponse out;
    if (!t.Cheats() || !t.CheatsIntensify()) return out;
    const auto stored = LoadIntact(store, userId, Records::kCheats, "cheats");
    const Held bag = HeldItems(store, userId);
    // The number of rows serves as the highest level. It is at least 1 because std::clamp below
    // needs its upper bound not to fall under its lower one.
    const std::int32_t top = std::max(static_cast<std::int32_t>(t.CheatsIntensify()->DataList().size()), 1);
    for (const cfg::Cheatsment::CheatsCfg* row : t.Cheats()->DataList()) {
        const std::int64_t copies = CountOf(bag, row->ItemID);
        // Holding the item decides whether a book is listed; a stored level without a copy in the
        // bag is not shown.
        if (copies < 1) continue;
        const ::App::CheatsInfoData* s = nullptr;
        for (const ::App::CheatsInfoData& b : stored.cheatslist())
            if (!s && b.id() == row->ID) s = &b;
        ::App::CheatsInfoData* b = out.add_cheatslist();
        b->set_id(row->ID);
        // A held book without a record starts at level 1, and a stored level of 12 with 10 rows in
        // the table becomes 10.
        b->set_level(std::clamp(s ? s->level() : 1, 1, top));
        // The first copy is the book itself, so 3 copies leave 2 to count.
        b->set_num(copies - 1);
    }
    return out;
}

::App::PetInfoData* FindPet(PetList& list, std::int32_t cid) {
    for (::App::PetInfoData& p : *list.mutable_petinfodata())
        if (p.cid() == cid) return &p;
    return nullptr;
}

std::int32_t PetTopLevel(const cfg::Tables& t) {
    return t.PetLevelUpAttr() ? cfg::Rules::PetMaxLevel(*t.PetLevelUpAttr()) : 0;
}

// Lists every pet of the table in table order, owned or not, so stored pets that the table lacks
// drop out.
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
        // Ownership comes from the bag, not from the stored pet record. The two steps below rely
        // on this count.
        p->set_count(CountOf(held, row->ItemID));
        // An owned pet starts at the first level, whose cost row levels it.
        if (p->count() > 0) p->set_level(std::max(p->level(), std::min(1, top)));
        // Only one owned pet fights.
        if (p->isbattle() && (battle || p->count() < 1)) p->set_isbattle(false);
        // Updated after the clearing above, so only a pet that kept its mark blocks later ones;
        // the first owned, marked pet in table order wins.
        battle = battle || p->isbattle();
    }
    return out;
}

}  // namespace PlayServer::Services
