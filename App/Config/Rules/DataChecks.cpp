/*
 * Searches the loaded design tables for rows that break what other rules expect and gathers one
 * message per problem found. CheckRuleData drives the helpers in a fixed order and hands them one
 * shared Report, which logs a line as it stores it. A table that is not there is passed over
 * without a message, so an empty result does not prove that every table was present. The findings
 * of CheckTableRules come last in the returned list.
 */
#include "App/Config/Rules/DataChecks.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/TableRuleChecks.h"
#include "App/Config/Tables.h"
#include "Vell/Core/Log.h"

namespace cfg::Rules {

namespace {

// Keeps the log and the returned list in step: a check that calls Add gets both. Only lines logged
// elsewhere may be pushed into the list directly.
struct Report {
    std::vector<std::string> lines;
    void Add(std::string line) {
        // Logging has to come before the move below, which leaves the string with unspecified
        // content.
        Vell::Log::Warning("design data: " + line);
        lines.push_back(std::move(line));
    }
};

// The key is passed as a member pointer because the two record types spell it differently, ID and
// Id. An empty table is reported once, and any TimeRage size other than 2 is reported per row, so
// a third element is a problem as much as a missing one.
template <class Table, class Key>
void Windows(const Table* table, Key Table::Record::*id, const char* name, Report& r) {
    if (table == nullptr) return;
    if (table->DataList().empty()) r.Add(std::string(name) + " has no row");
    for (const auto* row : table->DataList())
        if (row->TimeRage.size() != 2)
            r.Add(std::string(name) + " " + std::to_string(row->*id) + ": TimeRage needs 2 elements, has " +
                  std::to_string(row->TimeRage.size()));
}

// A battle hero's exclusive skill rows must match the skills its exclusive
// slots hold (in id order), or the battle's hero slot stays empty.
void ExclusiveSubSkills(const Tables& tables, Report& r) {
    const auto* heroes = tables.HeroBase();
    const auto* slots = tables.HeroExclusiveKillUp();
    const auto* skills = tables.FFHeroSkills();
    if (heroes == nullptr || slots == nullptr || skills == nullptr) return;
    for (const auto* sites : slots->DataList()) {
        const auto* hero = heroes->GetOrDefault(sites->ID);
        if (hero == nullptr) continue;
        // Takes the first LevelUpSkill entry of each slot as the skill it holds; a slot with an
        // empty list adds nothing, which also keeps the [0] within bounds.
        std::vector<std::int32_t> held;
        for (const auto& site : sites->TalentSkillData)
            if (!site.LevelUpSkill.empty()) held.push_back(site.LevelUpSkill[0].Id);
        // Only this side is sorted. SubIds is compared as it stands, so slots holding 30, 10, 20
        // match a row listing 10, 20, 30, while a row with the same ids in another order is
        // reported.
        std::sort(held.begin(), held.end());
        for (const auto* row : skills->DataList()) {
            // A skill row names its hero by BattleHeroId, not by the slot row's ID, hence the hero
            // lookup above.
            if (row->SkillType != 1 || row->User != hero->BattleHeroId) continue;
            if (std::vector<std::int32_t>(row->SubIds.begin(), row->SubIds.end()) != held)
                r.Add("Combat.FFHeroSkills " + std::to_string(row->ID) + ": its sub-skills are not the " +
                      std::to_string(held.size()) + " exclusive skills of hero " + std::to_string(sites->ID));
        }
    }
}

// The battle skill a common or promoted skill's treasure adds is counted as
// that skill's damage only as a normal skill linked back to its row.
void CommonSkillLinks(const Tables& tables, Report& r) {
    const auto* skills = tables.FFHeroSkills();
    const auto* battle = tables.FFSkill();
    if (skills == nullptr || battle == nullptr) return;
    for (const auto* row : skills->DataList()) {
        // SkillType 1 rows belong to ExclusiveSubSkills. A row whose treasure reference is null
        // has no added skills to look at.
        if (row->SkillType == 1 || row->TreatureId_Ref == nullptr) continue;
        for (const std::int32_t id : row->TreatureId_Ref->AddSkills) {
            const auto* skill = battle->GetOrDefault(id);
            // An added id without a battle skill row is passed over here without a message; only
            // skills that exist are judged.
            if (skill == nullptr) continue;
            if (skill->SkillCategory != SkillCategory::NORMAL_SKILL || skill->FFHeroSkillid_Ref == nullptr)
                r.Add("Combat.FFSkill " + std::to_string(id) + " of common skill " + std::to_string(row->ID) +
                      ": not a normal skill linked to its hero-skill row");
        }
    }
}

// A preparation's cheats fight at its star: below 1 they count as not held in
// the battle and add nothing, above a quality's stars they have no bonus.
void PreparedCheatStars(const Tables& tables, const Vertical& d, Report& r) {
    const std::pair<const char*, std::int32_t> stars[] = {
        {"ArtifacrDungeonCheatsStar", d.ArtifacrDungeonCheatsStar()},
        {"GodWarDungeonCheatsStar", d.GodWarDungeonCheatsStar()},
        {"ArenaCheatsStar", d.ArenaCheatsStar()},
    };
    // The shortest StarAttrPer list sets the limit, since a star must exist for each quality:
    // lists of 5, 6 and 7 allow stars 1 to 5. Without quality rows the limit stays at SIZE_MAX,
    // and only stars below 1 are reported.
    std::size_t most = SIZE_MAX;
    if (const auto* qualities = tables.CheatsQuality())
        for (const auto* row : qualities->DataList()) most = std::min(most, row->StarAttrPer.size());
    // The test for a star below 1 runs first, so a negative star never reaches the cast to an
    // unsigned type, where it would turn into a huge number.
    for (const auto& [name, star] : stars)
        if (star < 1 || static_cast<std::size_t>(star) > most)
            r.Add(std::string(name) + " " + std::to_string(star) + " is no star every cheat quality has");
}

// Item pushes, tips and screens pass a book's item id where its book id is expected.
void CheatBookIds(const Tables& tables, Report& r) {
    if (const auto* books = tables.Cheats())
        for (const auto* row : books->DataList())
            if (row->ID != row->ItemID)
                r.Add("Cheatsment.Cheats " + std::to_string(row->ID) + ": ID differs from its ItemID " +
                      std::to_string(row->ItemID));
}

}  // namespace

std::vector<std::string> CheckRuleData(const Tables& tables) {
    Report r;
    if (const Vertical* v = tables.Vertical()) {
        const Vertical& d = *v;
        if (d.ShopXingShangRefreshTime().size() < 3)
            r.Add("ShopXingShangRefreshTime needs 3 entries, has " +
                  std::to_string(d.ShopXingShangRefreshTime().size()));
        if (d.SkillShopRefreshCollegeBadge().empty()) r.Add("SkillShopRefreshCollegeBadge has no price step");
        if (d.CheatsShopRefreshCollegeBadge().empty()) r.Add("CheatsShopRefreshCollegeBadge has no price step");
        PreparedCheatStars(tables, d, r);
        if (d.EquipEnhanceQualityCount() <= 0)
            r.Add("EquipEnhanceQualityCount " + std::to_string(d.EquipEnhanceQualityCount()) +
                  " is not positive");
        // Compares each step with the one before it, so an empty or one-step list passes here;
        // emptiness has its own messages above. Equal neighbours count as a break too: 1, 3, 3 is
        // reported.
        for (const auto* steps : {&d.SkillShopRefreshCollegeBadge(), &d.CheatsShopRefreshCollegeBadge()})
            for (std::size_t i = 1; i < steps->size(); ++i)
                if ((*steps)[i].Gradient <= (*steps)[i - 1].Gradient) {
                    r.Add("price steps are not in ascending Gradient");
                    // One message per list is enough, however many steps are out of order.
                    break;
                }
    }
    if (const auto* costs = tables.EquipLotteryCost())
        for (const auto* row : costs->DataList())
            if (row->SingleCost.size() < 2 || row->TenCost.size() < 2)
                r.Add("Shop.EquipLotteryCost step " + std::to_string(row->Step) +
                      " needs 2 costs in each list");
    if (const auto* pity = tables.EquipLotteryBaoDi(); pity && pity->DataList().empty())
        r.Add("Shop.EquipLotteryBaoDi has no row");
    if (const auto* vip = tables.Privilege(); vip && vip->DataList().empty())
        r.Add("Shop.Privilege has no row");
    if (const auto* boxes = tables.CardPool())
        for (const auto* box : boxes->DataList())
            if (box->Type == CardPoolType::EquipPool && box->ItemPools.size() < 3)
                r.Add("Shop.CardPool " + std::to_string(box->ID) + ": an equipment box needs 3 item pools");
    Windows(tables.FFWaveRule(), &Combat::FFWaveRuleCfg::ID, "Combat.FFWaveRule", r);
    Windows(tables.FFMonsterGrowup(), &Combat::FFMonsterGrowupCfg::Id, "Combat.FFMonsterGrowup", r);
    if (const auto* levels = tables.FFHeroLevel(); levels && levels->DataList().empty())
        r.Add("Combat.FFHeroLevel has no row");
    ExclusiveSubSkills(tables, r);
    CommonSkillLinks(tables, r);
    CheatBookIds(tables, r);
    for (std::string& line : CheckTableRules(tables)) r.lines.push_back(std::move(line));  // logged there
    return r.lines;
}

}  // namespace cfg::Rules
