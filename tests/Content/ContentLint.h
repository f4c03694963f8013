#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content {

// The part of the design-data schema the lint needs: fields with their
// reference annotations, family members and each table's keys.
struct SchemaModel {
    struct Field {
        std::string name;
        std::string type;
        std::string ref;  // registry name of the referenced table, or empty
    };
    struct Table {
        std::string registryName;
        std::string blockName;
        std::string record;
        std::string keyField;  // empty for list and single-row tables
    };
    std::map<std::string, std::vector<Field>> records;
    std::set<std::string> families;
    std::vector<Table> tables;

    // Reads the schema text format of tools/tablegen (several files may be fed in turn).
    void Parse(std::string_view text);
    const Table* FindTable(std::string_view registryName) const;
};

// Rows of every table by block name, as the readable sources hold them.
using TableRows = std::map<std::string, nlohmann::json>;

// A catalog address and its kind; for atlases, the sprite names they hold.
struct AssetIndex {
    std::map<std::string, std::string> kinds;
    std::map<std::string, std::set<std::string>> atlasSprites;
};

// Each returns one line per problem, naming the table, row and field.
std::vector<std::string> CheckReferences(const SchemaModel& schema, const TableRows& rows,
                                         const nlohmann::json& rules);
std::vector<std::string> CheckTableAddresses(const TableRows& rows, const nlohmann::json& rules,
                                             const AssetIndex& assets);
std::vector<std::string> CheckTableSprites(const TableRows& rows, const nlohmann::json& rules,
                                           const AssetIndex& assets);
std::vector<std::string> CheckPrefabAddresses(std::string_view address, const nlohmann::json& prefab,
                                              const nlohmann::json& rules, const AssetIndex& assets);

}  // namespace content

namespace content {

// What a shipped battle can reach: walked from every unit's kit (skill groups
// and basic skills) and from the treasures of the hero skills, through skill
// timelines, effects, buffs, missiles and traps. A skill is reached together
// with the unit that casts it, since timelines are keyed by both.
struct Reach {
    std::set<std::pair<std::int64_t, std::int64_t>> skills;  // (unit, skill)
    std::set<std::int64_t> effects, buffs, missiles, traps;
    std::set<std::string> kinds;  // the "$type" of every reached family value
};
Reach WalkKits(const TableRows& rows);

// Reached records that a battle cannot use as written: a damaging skill
// without a damage share or with a strike count that reads like a share, a
// projectile without a missile, a missile skill with a hit-point trap, an
// automatic skill whose timeline never reaches an attack point, an effect
// that names no trigger point, a trap whose trigger picks no role, a missile
// whose flight would divide by zero (a boomerang without speed, a bobbing
// line without period).
std::vector<std::string> CheckReachedRecords(const TableRows& rows, const Reach& reach);

// Chapters and dungeons as their battles and the idle rewards read them: wave
// and growth windows and elite times within the challenge time, wave intervals
// shorter than their window or battle (all in seconds), monsters for every
// wave rule and skills for every monster (the dungeons' floors and bosses
// too), kill goals of at least one, a reward row with a gold entry, milestones in
// ascending order within the challenge time, unlocks of chapters that exist.
std::vector<std::string> CheckChapters(const TableRows& rows);

// Hero skills: each line's levels run 1, 2, ... and each level hands a
// treasure that gives something; every battle hero has its exclusive skill.
std::vector<std::string> CheckHeroSkills(const TableRows& rows);

}  // namespace content
