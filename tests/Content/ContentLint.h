#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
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
