/*
 * Holds the rules behind the battle preparation as free functions that keep no changeable state:
 * the cheat grids and their order, the fetter list, and the levels and unlocks of skill offers.
 * Both grid builders share one sort, which ranks by CheatsQuality. The skill offers are worked out
 * from the slots of the prepare model, and super skills are recognised by their id in a config
 * table. A missing table or row leads to a fallback value or a skipped entry.
 */
#include "App/Runtime/Dungeons/Views/DungeonPrepareRules.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/CheatRules.h"
#include "App/Config/Tables.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Dungeons {
namespace {

using BattleModes::BattleCheats;
using BattleModes::BattleSkillInfo;
using BattleModes::DungeonBattlePrepareModel;

const cfg::Tables* Data() {
    return Oru::App::Config::ConfigManager::Tables();
}

// The comparison is strict, so passing level 2 asks for a skill at level 3 or higher. Slots with
// an Id of 0 or less are ignored.
bool HoldsFamilyAbove(const std::vector<BattleSkillInfo*>& row, int family, int level) {
    return std::any_of(row.begin(), row.end(), [&](const BattleSkillInfo* s) {
        return s->Id > 0 && s->Cfg && s->Cfg->SupperSkill == family && s->Level > level;
    });
}

}  // namespace

PrepareProcess PrepareProcessText(int max, int left) {
    static const Vell::Color kGreen = Oru::Core::Extensions::ColorExtension::HtmlStringToColor("#80DA41");
    // With max 5 and left 2 the text is 3/5 in green; with left 0 it is 5/5 in red.
    return {fmt::format("{0}/{1}", max - left, max), left == 0 ? Vell::Color(1, 0, 0, 1) : kGreen};
}

int CheatsQuality(const BattleCheats& cheats) {
    return cheats.cfg && cheats.cfg->ItemID_Ref ? static_cast<int>(cheats.cfg->ItemID_Ref->Quality) : -1;
}

void SortPrepareCheats(std::vector<ArtifactGungeonCheatsItem>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const ArtifactGungeonCheatsItem& a, const ArtifactGungeonCheatsItem& b) {
                         const int qa = CheatsQuality(a.Data), qb = CheatsQuality(b.Data);
                         // Quality and id pairs (4, 10), (5, 3) and (4, 12) come out as (5, 3),
                         // (4, 12), (4, 10).
                         if (qa != qb) return qa > qb;
                         return a.Data.id > b.Data.id;
                     });
}

std::vector<ArtifactGungeonCheatsItem> ChosenCheatsItems(const std::vector<BattleCheats>& chosen,
                                                         int showType,
                                                         BattleModes::IBaseBattleSystem* battle) {
    std::vector<ArtifactGungeonCheatsItem> out;
    out.reserve(chosen.size());
    for (const BattleCheats& c : chosen) out.push_back({showType, c, battle});
    SortPrepareCheats(out);
    return out;
}

std::vector<ArtifactGungeonCheatsItem> UnchosenCheatsItems(const std::vector<BattleCheats>& owned,
                                                           const std::vector<BattleCheats>& chosen,
                                                           int quality,
                                                           BattleModes::IBaseBattleSystem* battle) {
    std::vector<ArtifactGungeonCheatsItem> out;
    for (const BattleCheats& c : owned) {
        const bool taken =
            std::any_of(chosen.begin(), chosen.end(), [&](const BattleCheats& x) { return x.id == c.id; });
        // Cheats are matched by id alone, whatever their star or number. As CheatsQuality gives -1
        // without an item row, such cheats pass only when no quality filter is set.
        if (taken || (quality != -1 && CheatsQuality(c) != quality)) continue;
        out.push_back({1, c, battle});
    }
    SortPrepareCheats(out);
    return out;
}

std::vector<BattleScreens::BattleFetterItemModel> PrepareFetterItems(
    const std::vector<BattleCheats>& chosen) {
    std::vector<const BattleCheats*> learned;
    // The null check belongs here because the sort and the counting below read cfg without testing
    // it.
    for (const BattleCheats& c : chosen)
        if ((c.star >= 1 || c.num >= 1) && c.cfg != nullptr) learned.push_back(&c);
    std::stable_sort(learned.begin(), learned.end(),
                     [](const BattleCheats* a, const BattleCheats* b) { return a->cfg->ID < b->cfg->ID; });
    // A vector rather than a map keeps the fetters in the order they were first counted, which
    // decides the order of the result.
    std::vector<std::pair<int, int>> counts;
    auto count = [&](int fetter) {
        for (auto& [id, n] : counts)
            if (id == fetter) {
                ++n;
                return;
            }
        counts.emplace_back(fetter, 1);
    };
    for (const BattleCheats* c : learned) {
        // Such a cheat is left out altogether, which keeps the reads of entries 0 and 1 below in
        // range.
        if (c->cfg->Fetter.size() < 2) {
            Vell::Log::Warning(fmt::format("cheat {} names fewer than two fetters", c->cfg->ID));
            continue;
        }
        count(c->cfg->Fetter[0]);
        count(c->cfg->Fetter[1]);
    }
    const auto* fetters = Data() ? Data()->CheatsFetter() : nullptr;
    std::vector<BattleScreens::BattleFetterItemModel> out;
    for (const auto& [id, n] : counts) {
        const cfg::Cheatsment::CheatsFetterCfg* row = fetters ? fetters->GetOrDefault(id) : nullptr;
        if (row == nullptr) {
            Vell::Log::Warning(fmt::format("fetter {} has no row", id));
            continue;
        }
        BattleScreens::BattleFetterItemModel item{row, n, cfg::Rules::ActiveFetterLevels(*row, n)};
        // FettersNum[0] is the first threshold. With counts A 1, B 2, C 3, D 1 and a first
        // threshold of 2 for each, A is appended, B and then C go to the front, and D is appended,
        // giving C, B, A, D.
        if (row->FettersNum.empty() || n < row->FettersNum[0])
            out.push_back(item);
        else
            out.insert(out.begin(), item);
    }
    return out;
}

bool IsSuperSkillId(int id) {
    const auto* rules = Data() ? Data()->FFSupperSkillRule() : nullptr;
    return rules != nullptr && rules->GetOrDefault(id) != nullptr;
}

// The result points into OwnSkills itself, so it must not be kept across changes to that list.
const BattleSkillInfo* OwnSkillAt(const DungeonBattlePrepareModel& model, int groupId, int level) {
    for (const BattleSkillInfo& s : model.OwnSkills)
        if (s.GroupId == groupId && s.Level == level) return &s;
    return nullptr;
}

int OfferLevel(DungeonBattlePrepareModel& model, const cfg::Combat::FFHeroSkillsCfg& row) {
    BattleModes::BattleHeroSkills& slots = model.BattleHeroSkills();
    if (row.SkillType != 0) {
        const int held = slots.HeroSkill() ? slots.HeroSkill()->Level : 0;
        // Nothing held counts as level 0 and offers 1; held level 3 offers 4, and 4 stays at 4.
        return std::clamp(held + 1, 1, 4);
    }
    const auto& list = row.SkillPosition == 1 ? slots.CommonSkill1() : slots.CommonSkill2();
    // A super skill of the same family in the first row settles the offer at 3, before a match by
    // group is tried.
    if (row.SkillPosition == 1 && std::any_of(list.begin(), list.end(), [&](const BattleSkillInfo* s) {
            return s->Id > 0 && s->Cfg && s->Cfg->SupperSkill == row.SupperSkill && IsSuperSkillId(s->Id);
        }))
        return 3;
    // Held level 2 offers 3, and 3 stays at 3; a group not held in these slots falls through to 1.
    for (const BattleSkillInfo* s : list)
        if (s->Id > 0 && s->GroupId == row.GroupId) return std::clamp(s->Level + 1, 1, 3);
    return 1;
}

bool SuperSkillUnlocked(DungeonBattlePrepareModel& model, const BattleSkillInfo& super) {
    if (super.Cfg == nullptr) return false;
    const int family = super.Cfg->SupperSkill;
    BattleModes::BattleHeroSkills& slots = model.BattleHeroSkills();
    const auto& row1 = slots.CommonSkill1();
    // The first row passes with a family skill at level 3 or with this super skill itself; the
    // second row needs level 3 in either case.
    const bool first = HoldsFamilyAbove(row1, family, 2) ||
                       std::any_of(row1.begin(), row1.end(),
                                   [&](const BattleSkillInfo* s) { return s->Id > 0 && s->Id == super.Id; });
    return first && HoldsFamilyAbove(slots.CommonSkill2(), family, 2);
}

}  // namespace App::Runtime::Dungeons
