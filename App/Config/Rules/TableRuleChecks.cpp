/*
 * Scans the loaded tables for data that breaks what the rules assume, and gathers one text line
 * per problem. CheckTableRules goes through the tables in a fixed sequence and hands one Report by
 * reference to the helper templates, so the lines come back in the order of the checks. The
 * helpers cover the patterns that repeat: row counts per activity, package ids looked up in the
 * mall table, and monster references. An absent table is skipped, except the mall table, without
 * which every package lookup counts as failed. The tables themselves are only read.
 */
#include "App/Config/Rules/TableRuleChecks.h"

#include <map>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "Vell/Core/Log.h"

namespace cfg::Rules {

namespace {

// Valid bit positions are 0 to 31. The messages below spell out 32 and 31 as text, so they have to
// change together with this constant.
constexpr std::size_t kMaskBits = 32;

struct Report {
    std::vector<std::string> lines;
    void Add(std::string line) {
        // The log text is built from the line before the move on the next step; after the move its
        // content can no longer be relied on.
        Vell::Log::Warning("design data: " + line);
        lines.push_back(std::move(line));
    }
    void Mask(const std::string& what, std::size_t count) {
        // Exactly 32 entries still fit, as positions 0 to 31; 33 is the first count reported.
        if (count > kMaskBits)
            Add(what + " has " + std::to_string(count) + " entries, more than the 32 its mask holds");
    }
};

// The limit holds for the rows of one activity, not for the table: two activities of 20 rows each
// pass although the table has 40. Table can be any class whose rows carry an ActivityId.
template <class Table>
void PerActivity(const Table* table, const char* name, Report& r) {
    if (table == nullptr) return;
    std::map<std::int32_t, std::size_t> counts;
    for (const auto* row : table->DataList()) ++counts[row->ActivityId];
    // The map is sorted, so activities are reported in ascending id order whatever the row order.
    for (const auto& [activity, n] : counts)
        r.Mask(std::string(name) + " of activity " + std::to_string(activity), n);
}

// Every package a table sells must be a mall package: the purchase looks it
// up without a test.
template <class Table>
void Packages(const Table* table, const Mall::MallItem* mall, const char* name, Report& r) {
    if (table == nullptr) return;
    // The lookup runs once per row, so two rows naming the same missing package give two lines.
    for (const auto* row : table->DataList())
        if (mall == nullptr || mall->GetOrDefault(row->PackageId) == nullptr)
            r.Add(std::string(name) + ": package \"" + row->PackageId + "\" is not a Mall.MallItem");
}

// Works for any row type with Boss, Boss_Ref and Elites. A null _Ref pointer is taken to mean that
// the id beside it matched no row, so the id is what the message prints.
template <class Row>
void Monsters(const Row& row, const std::string& name, Report& r) {
    if (row.Boss_Ref == nullptr)
        r.Add(name + ": boss " + std::to_string(row.Boss) + " is not a Combat.FFMonsterLoot");
    // Each elite entry is tested on its own, so one row can add several lines besides the one for
    // its boss.
    for (const MonsterTimePair& e : row.Elites)
        if (e.MonsterId_Ref == nullptr)
            r.Add(name + ": elite " + std::to_string(e.MonsterId) + " is not a Combat.FFMonsterLoot");
}

}  // namespace

std::vector<std::string> CheckTableRules(const Tables& tables) {
    Report r;
    if (const auto* t = tables.ChapterReward())
        for (const auto* row : t->DataList())
            r.Mask("Chapter.ChapterReward " + std::to_string(row->ID) + " milestones",
                   row->FirstProcessReward.size());
    if (const auto* t = tables.ArtifactDungeonLevel()) {
        // The same grouping as PerActivity, but keyed by DungeonID, which that template does not
        // read.
        std::map<std::int32_t, std::size_t> perDungeon;
        for (const auto* row : t->DataList()) ++perDungeon[row->DungeonID];
        for (const auto& [dungeon, n] : perDungeon)
            r.Mask("ArtifactDungeonLevel of dungeon " + std::to_string(dungeon), n);
    }
    if (const auto* t = tables.SevenDayCelebrationTaskData())
        for (const auto* row : t->DataList())
            r.Mask("SevenDayCelebrationTaskData day " + std::to_string(row->Day),
                   row->ConditionAndReward.size());
    if (const auto* t = tables.SevenDayCelebrationWelfareReward())
        for (const auto* row : t->DataList())
            r.Mask("SevenDayCelebrationWelfareReward day " + std::to_string(row->Day), row->Welfare.size());
    // Here the whole table shares one mask, so its row count is tested rather than a list inside a
    // row.
    if (const auto* t = tables.SevenDayCelebrationNodeReward())
        r.Mask("SevenDayCelebrationNodeReward", t->DataList().size());
    PerActivity(tables.AccruedRechargeReward(), "SignLucky.AccruedRechargeReward", r);
    PerActivity(tables.CostStickReward(), "SignLucky.CostStickReward", r);
    if (const auto* t = tables.LuckyDraw())
        for (const auto* row : t->DataList())
            r.Mask("SignLucky.LuckyDraw " + std::to_string(row->ID) + " AccruedLuckyDraws",
                   row->AccruedLuckyDraws.size());
    // RechargeDay is itself a bit position, not a count, so the bound is one lower than in Mask:
    // 31 passes, while 32 and -1 are reported.
    if (const auto* t = tables.RechargeDay())
        for (const auto* row : t->DataList())
            if (row->RechargeDay < 0 || row->RechargeDay >= static_cast<std::int32_t>(kMaskBits))
                r.Add("RechargeDay " + std::to_string(row->RechargeDay) +
                      " is outside the 0 to 31 of its mask");
    if (const auto* t = tables.Vitality()) {
        const auto& rows = t->DataList();
        // Only a count of exactly one is reported here; an empty table adds no line.
        if (rows.size() == 1) r.Add("Vitality has one row, its two windows need two");
        // Only the first two rows are tested, one for each window; the size test keeps a one-row
        // table in bounds.
        for (std::size_t i = 0; i < rows.size() && i < 2; ++i)
            if (rows[i]->StartTime.size() < 3 || rows[i]->EndTime.size() < 3)
                r.Add("Vitality " + std::to_string(rows[i]->ID) +
                      ": StartTime and EndTime need hour, minute, second");
    }
    if (const auto* t = tables.TalentSkill())
        for (const auto* row : t->DataList()) {
            // A row without a kind gives a null pointer here, and dynamic_cast turns null into
            // null, so such a row passes both tests below.
            const auto* kind = row->TalentSkillType.get();
            if (const auto* k = dynamic_cast<const Talent::UpLevelAddAttr*>(kind); k && k->Level <= 0)
                r.Add("Talent.TalentSkill " + std::to_string(row->ID) +
                      ": UpLevelAddAttr Level is not positive");
            if (const auto* k = dynamic_cast<const Talent::PetUpLevelAddHeroCritAttr*>(kind);
                k && k->LevelStep <= 0)
                r.Add("Talent.TalentSkill " + std::to_string(row->ID) +
                      ": PetUpLevelAddHeroCritAttr LevelStep is not positive");
        }
    if (const auto* t = tables.QuickBattleData()) {
        const auto& rows = t->DataList();
        // Starting at 1 gives each row a predecessor, and tables of zero or one row never enter
        // the loop. Minutes 1, 2, 4 are reported as not contiguous after 2.
        for (std::size_t i = 1; i < rows.size(); ++i)
            if (rows[i]->Minute != rows[i - 1]->Minute + 1) {
                r.Add("QuickBattleData minutes are not contiguous after " +
                      std::to_string(rows[i - 1]->Minute));
                // Only the first break in the sequence is reported; later ones appear once that
                // one is mended.
                break;
            }
    }
    // May be null; the package checks below share this pointer and test it themselves.
    const Mall::MallItem* mall = tables.MallItem();
    // Packages is not used here because free gifts are exempt: their PackageId is not looked up in
    // the mall.
    if (const auto* t = tables.VeinEveryDayGift())
        for (const auto* row : t->DataList())
            if (!row->IsFree && (mall == nullptr || mall->GetOrDefault(row->PackageId) == nullptr))
                r.Add("VeinEveryDayGift: package \"" + row->PackageId + "\" is not a Mall.MallItem");
    Packages(tables.VeinGrowthFund(), mall, "VeinGrowthFund", r);
    Packages(tables.GodWarGrowthFund(), mall, "GodWarGrowthFund", r);
    Packages(tables.LavaSecretGrowthFund(), mall, "LavaSecretGrowthFund", r);
    Packages(tables.ArenaToken(), mall, "ArenaToken", r);
    Packages(tables.ArtifactDungeonToken(), mall, "ArtifactDungeonToken", r);
    Packages(tables.SevenDayCelebrationMoneyPackage(), mall, "SevenDayCelebrationMoneyPackage", r);
    Packages(tables.PushGiftReward(), mall, "PushGiftReward", r);
    Packages(tables.EverydayGift(), mall, "EverydayGift", r);
    Packages(tables.GrowthCard(), mall, "GrowthCard", r);
    Packages(tables.ChargeGiftActivity(), mall, "ChargeGiftActivity", r);
    Packages(tables.SignLuckyDayWelfareMoneyPackage(), mall, "SignLuckyDayWelfareMoneyPackage", r);
    if (const auto* t = tables.Chapters())
        for (const auto* row : t->DataList())
            Monsters(*row, "Chapter.Chapters " + std::to_string(row->ID), r);
    if (const auto* t = tables.EliteChapter())
        for (const auto* row : t->DataList()) Monsters(*row, "EliteChapter " + std::to_string(row->ID), r);
    // The id list and its _Ref list are read in parallel, entry i of one belonging to entry i of
    // the other, so both must have the same length.
    if (const auto* t = tables.ChapterCommonSkillLimit())
        for (const auto* row : t->DataList())
            for (std::size_t i = 0; i < row->BattleSkillDatas.size(); ++i)
                if (row->BattleSkillDatas_Ref[i] == nullptr)
                    r.Add("ChapterCommonSkillLimit " + std::to_string(row->Chapterid) + ": start skill " +
                          std::to_string(row->BattleSkillDatas[i]) + " is not a Combat.FFHeroSkills");
    return r.lines;
}

}  // namespace cfg::Rules
