/*
 * Reads game tables, rules and prefabs as JSON and reports what doesn't fit together, one sentence
 * per problem, so an empty list means a check found nothing. SchemaModel::Parse has to fill the
 * schema before CheckReferences can follow typed fields to the keys of other tables, while the
 * address and sprite checks compare table and prefab values with an AssetIndex. WalkKits follows
 * skills, buffs, effects and traps outwards from the units, and its Reach must go to
 * CheckReachedRecords with the same rows. CheckChapters and CheckHeroSkills read the tables
 * directly. The checks share small JSON readers that treat an absent number as 0, which stands for
 * "no reference".
 */
#include "tests/Content/ContentLint.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <tuple>

#include "App/Runtime/Battle/View/Pool.h"

namespace content {

namespace {

using nlohmann::json;

// Drops everything from the first '#' on, then splits at whitespace. Without a '#', find gives
// npos and substr keeps the whole line. A blank or comment-only line gives an empty list, which
// Parse skips.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Also turns dots into underscores, so "Combat.FFSkill" becomes "combat_ffskill", the form under
// which the rows are stored. The cast to unsigned char is needed because std::tolower is undefined
// for negative char values.
std::string Lower(std::string s) {
    for (char& c : s) c = c == '.' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Calling rfind with position 0 tests the start of the text and nothing else, so a "cfg." further
// in stays.
std::string StripCfg(std::string s) {
    return s.rfind("cfg.", 0) == 0 ? s.substr(4) : s;
}

// Keys and references both go through this text form before they are compared, so the integer 12
// and the text "12" match. Values that are neither text nor integers are compared by their JSON
// spelling.
std::string KeyText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    return v.dump();
}

// Zero, an empty text and an absent value all mean "no reference".
bool IsNone(const json& v) {
    // Just the integer 0 counts as none here: 0.0, false and the text "0" are values and get
    // looked up.
    return v.is_null() || (v.is_number_integer() && v.get<std::int64_t>() == 0) ||
           (v.is_string() && v.get<std::string>().empty());
}

// A path with n dots gives n + 1 parts, and an empty path gives one empty part, so the result
// always has at least one element.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : path) {
        if (c == '.') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// The non-empty values at a dotted path; lists on the way are walked.
void Values(const json& node, const std::vector<std::string>& path, std::size_t at, std::vector<json>& out) {
    // Lists are opened before the end of the path is tested, and without using up a path part.
    // With the path "Elites.MonsterId", {"Elites": [{"MonsterId": 5}, {"MonsterId": 0}]} yields
    // just 5, and a path that ends on a list yields its elements instead of the list.
    if (node.is_array()) {
        for (const json& x : node) Values(x, path, at, out);
        return;
    }
    if (at == path.size()) {
        if (!IsNone(node)) out.push_back(node);
        return;
    }
    // A missing field, or a plain value before the path has ended, adds nothing and is no error.
    if (node.is_object())
        if (auto it = node.find(path[at]); it != node.end()) Values(*it, path, at + 1, out);
}

std::vector<json> Values(const json& row, const std::string& path) {
    std::vector<json> out;
    Values(row, Split(path), 0, out);
    return out;
}

// Takes the lower-case block name, not the registry name. A table that is absent or is no array
// reads as empty, so callers can loop without a test. The reference points into rows or at the
// static empty array, so it stays valid after the call as long as rows does.
const json& Rows(const TableRows& rows, const std::string& table) {
    static const json empty = json::array();
    auto it = rows.find(table);
    return it == rows.end() || !it->second.is_array() ? empty : it->second;
}

// The number is the row's position in the table, counted from 0, not its ID: "items_item[3].Icon"
// is the fourth row.
std::string Where(const std::string& table, std::size_t row, const std::string& field) {
    return table + "[" + std::to_string(row) + "]." + field;
}

// Follows schema types through the rows and tests each annotated reference. The constructor
// gathers the keys of all tables before any row is walked, so a reference may point to a table
// declared later. Record and Value call each other to descend, and Check adds to problems. The
// schema is held by reference and must outlive the walker; the rows are needed just during
// construction.
class RefWalker {
public:
    RefWalker(const SchemaModel& schema, const TableRows& rows) : schema_(schema) {
        for (const auto& t : schema.tables) {
            // The entry is made before the key field is tested. A table without a key is therefore
            // known but has no keys, and a reference to it is reported as "not a key" rather than
            // as an unknown table.
            auto& keys = keys_[t.registryName];
            if (t.keyField.empty()) continue;
            for (const json& row : Rows(rows, t.blockName))
                if (row.is_object() && row.contains(t.keyField)) keys.insert(KeyText(row[t.keyField]));
        }
    }

    // Expects the registry name, unlike Rows, because keys_ is filled under that name. An empty
    // reference passes, so this doesn't enforce that a field is filled in.
    void Check(const std::string& where, const json& v, const std::string& table) {
        if (IsNone(v)) return;
        auto it = keys_.find(table);
        if (it == keys_.end())
            problems.push_back(where + ": refers to the unknown table " + table);
        else if (!it->second.contains(KeyText(v)))
            problems.push_back(where + ": " + KeyText(v) + " is not a key of " + table);
    }

    // Visits the fields the schema declares, not those the data holds, so extra or absent fields
    // in a row go unreported. An unknown record name or a value that is no object ends the walk
    // quietly here.
    void Record(const std::string& where, const std::string& record, const json& v) {
        auto r = schema_.records.find(record);
        if (r == schema_.records.end() || !v.is_object()) return;
        for (const auto& f : r->second)
            if (auto it = v.find(f.name); it != v.end()) Value(where + "." + f.name, f.type, *it, f.ref);
    }

    // Peels the type from the outside in: first a trailing '?', then a list or map, and last the
    // reference, family or record. The type is taken by value because the '?' is cut off in place.
    void Value(const std::string& where, std::string type, const json& v, const std::string& ref) {
        if (!type.empty() && type.back() == '?') type.pop_back();
        // For "list<int>", nine characters long, substr(5, 3) leaves "int". The reference is
        // passed on to the elements, which is why lists must be handled before the reference test
        // below: each element is a key, not the list.
        if (type.rfind("list<", 0) == 0) {
            const std::string el = type.substr(5, type.size() - 6);
            if (v.is_array())
                for (std::size_t i = 0; i < v.size(); ++i)
                    Value(where + "[" + std::to_string(i) + "]", el, v[i], ref);
            return;
        }
        // "map<int,Foo>" gives "int,Foo" and then "Foo". Cutting at the first comma keeps a value
        // type that has commas of its own whole. The values are walked with an empty reference, so
        // a field's own reference isn't applied to them, but references inside their records are.
        if (type.rfind("map<", 0) == 0) {
            const std::string args = type.substr(4, type.size() - 5);
            const std::string value = args.substr(args.find(',') + 1);
            if (v.is_object())
                for (const auto& [k, x] : v.items()) Value(where + "[" + k + "]", value, x, "");
            return;
        }
        // A field with a reference holds a key, so it is looked up and not descended into.
        if (!ref.empty()) return Check(where, v, ref);
        // A family value names its concrete record in "$type", and the fields of that record are
        // the ones to walk. Without a text there, nothing can be chosen and the value is skipped.
        if (schema_.families.contains(type)) {
            if (v.is_object() && v.contains("$type") && v["$type"].is_string())
                Record(where, v["$type"].get<std::string>(), v);
            return;
        }
        if (schema_.records.contains(type)) Record(where, type, v);
    }

    std::vector<std::string> problems;

private:
    const SchemaModel& schema_;
    std::map<std::string, std::set<std::string>> keys_;
};

}  // namespace

// Reads the schema line by line, where the first word decides what the line is. The pointer open
// marks the record that takes the field lines that follow; while it is null, lines with no known
// first word are ignored. Results are added to what the model already holds.
void SchemaModel::Parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<Field>* open = nullptr;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        if (w[0] == "end") {
            open = nullptr;
        } else if (w[0] == "family" && w.size() >= 2) {
            families.insert(StripCfg(w[1]));
        } else if (w[0] == "enum") {
            // Closes the current record, so that the lines of the enum aren't taken for its
            // fields.
            open = nullptr;
        } else if (w[0] == "record" && w.size() >= 2) {
            open = &records[StripCfg(w[1])];
        } else if (w[0] == "table" && w.size() >= 5) {
            // The words are "table", the name, one word that isn't read here, the shape, the
            // record and then options. Both names are kept because references use the registry
            // name and rows are found by the block name.
            Table t;
            t.registryName = StripCfg(w[1]);
            t.blockName = Lower(t.registryName);
            const std::string shape = w[3];
            t.record = StripCfg(w[4]);
            for (std::size_t i = 5; i < w.size(); ++i) {
                // The two tests can't match the same word, since "keys=" has an 's' where "key="
                // has its '='. Of several keys the first is used: in "keys=ID,Level" the comma is
                // at 7, so substr(5, 2) gives "ID". Without a comma the count is huge and the rest
                // of the word is taken.
                if (w[i].rfind("key=", 0) == 0) t.keyField = w[i].substr(4);
                if (w[i].rfind("keys=", 0) == 0) t.keyField = w[i].substr(5, w[i].find(',') - 5);
            }
            // Rows of these shapes aren't looked up by key, so a key option on the line is dropped
            // and RefWalker gathers no keys for them.
            if (shape == "list" || shape == "one") t.keyField.clear();
            tables.push_back(std::move(t));
        } else if (open != nullptr && w.size() >= 2) {
            Field f{w[0], StripCfg(w[1]), ""};
            // The loop stops one word early, so there is always a word after the arrow to read.
            for (std::size_t i = 2; i + 1 < w.size(); ++i)
                if (w[i] == "->") f.ref = StripCfg(w[i + 1]);
            open->push_back(std::move(f));
        }
    }
}

// Expects the name without "cfg.", as Parse stores it. The pointer leads into tables and is good
// until that list changes; an unknown name gives null.
const SchemaModel::Table* SchemaModel::FindTable(std::string_view registryName) const {
    for (const auto& t : tables)
        if (t.registryName == registryName) return &t;
    return nullptr;
}

// Runs in two passes over one walker: first the references that the schema's types declare, then
// those listed in the rules. Both need the complete key sets, which the walker's constructor
// builds.
std::vector<std::string> CheckReferences(const SchemaModel& schema, const TableRows& rows,
                                         const json& rules) {
    RefWalker walker(schema, rows);
    for (const auto& t : schema.tables) {
        const json& table = Rows(rows, t.blockName);
        for (std::size_t i = 0; i < table.size(); ++i)
            walker.Record(t.blockName + "[" + std::to_string(i) + "]", t.record, table[i]);
    }
    // References the schema cannot annotate: ids kept in plain int fields.
    for (const json& r : rules.value("references", json::array())) {
        // The rule's "table" and its "to" use different names: "table" is the block name that Rows
        // looks up, while each entry of "to" is a registry name for Check. A value must be a key
        // of every table in "to", not just of one. A rule that lacks one of these entries makes
        // at() throw.
        const std::string table = r.at("table"), field = r.at("field");
        const json& rowsOf = Rows(rows, table);
        for (std::size_t i = 0; i < rowsOf.size(); ++i)
            for (const json& v : Values(rowsOf[i], field))
                for (const json& to : r.at("to"))
                    walker.Check(Where(table, i, field), v, to.get<std::string>());
    }
    return walker.problems;
}

// Builds an address from each non-empty value a rule points at, then looks it up in the index by
// exact text. Empty fields pass, because Values leaves them out.
std::vector<std::string> CheckTableAddresses(const TableRows& rows, const json& rules,
                                             const AssetIndex& assets) {
    std::vector<std::string> problems;
    for (const json& r : rules.value("addresses", json::array())) {
        const std::string table = r.at("table"), field = r.at("field"), kind = r.at("kind");
        // A screen may load a row's address under a folder ("artifact/" + model).
        const std::string prefix = r.value("prefix", std::string());
        const json& rowsOf = Rows(rows, table);
        for (std::size_t i = 0; i < rowsOf.size(); ++i)
            for (const json& v : Values(rowsOf[i], field)) {
                // A pooled name is asked for as the battle's pools form its address; a
                // screen's, under its folder as written.
                const std::string address = r.contains("pool")
                                                ? App::Runtime::Battle::Hepler::PoolAddress(
                                                      App::Runtime::Battle::Hepler::EffectResource(
                                                          r["pool"].get<std::string>() + KeyText(v)))
                                                : prefix + KeyText(v);
                // Being listed isn't enough: an address of another kind than the rule asks for is
                // reported too, with its own message.
                auto it = assets.kinds.find(address);
                if (it == assets.kinds.end())
                    problems.push_back(Where(table, i, field) + ": \"" + address +
                                       "\" is not in the catalog");
                else if (it->second != kind)
                    problems.push_back(Where(table, i, field) + ": \"" + address + "\" is a " + it->second +
                                       ", not a " + kind);
            }
    }
    return problems;
}

// Looks up each named sprite in its atlas. An empty field passes unless the rule sets "required",
// because Values yields nothing for it and the lookup loop doesn't run.
std::vector<std::string> CheckTableSprites(const TableRows& rows, const json& rules,
                                           const AssetIndex& assets) {
    std::vector<std::string> problems;
    for (const json& r : rules.value("sprites", json::array())) {
        const std::string table = r.at("table"), field = r.at("field");
        const json& rowsOf = Rows(rows, table);
        for (std::size_t i = 0; i < rowsOf.size(); ++i) {
            // A rule either fixes one atlas for the whole table or names the column in which each
            // row gives its own. A rule with neither makes at() throw.
            const std::string atlas =
                r.contains("atlas") ? r["atlas"].get<std::string>()
                                    : rowsOf[i].value(r.at("atlasField").get<std::string>(), std::string());
            // A screen that shows a required picture keeps its widget's blank one without it.
            if (r.value("required", false) && Values(rowsOf[i], field).empty())
                problems.push_back(Where(table, i, field) + ": names no sprite, and its screen shows one");
            for (const json& v : Values(rowsOf[i], field)) {
                // An unknown atlas is told apart from a missing sprite, so one wrong atlas name
                // isn't reported as a sprite that is absent.
                auto it = assets.atlasSprites.find(atlas);
                if (it == assets.atlasSprites.end())
                    problems.push_back(Where(table, i, field) + ": the atlas \"" + atlas +
                                       "\" is not in the catalog");
                else if (!it->second.contains(KeyText(v)))
                    problems.push_back(Where(table, i, field) + ": the atlas \"" + atlas +
                                       "\" has no sprite \"" + KeyText(v) + "\"");
            }
        }
    }
    return problems;
}

// Walks the node tree with its own stack instead of recursion. In the rules, "prefabFields" maps a
// component field to the kind of asset it must name. Just the direct fields of a component are
// tested, and empty ones pass.
std::vector<std::string> CheckPrefabAddresses(std::string_view address, const json& prefab, const json& rules,
                                              const AssetIndex& assets) {
    std::vector<std::string> problems;
    const json fields = rules.value("prefabFields", json::object());
    // Holds pointers into prefab, so no subtree is copied. The text beside each pointer is the
    // path of the parent node.
    std::vector<std::pair<const json*, std::string>> open{{&prefab, ""}};
    while (!open.empty()) {
        // The pair is copied, not bound by reference, because pop_back destroys the element while
        // its path is still needed.
        const auto [node, path] = open.back();
        open.pop_back();
        if (!node->is_object()) continue;
        const std::string name = node->value("name", std::string());
        const std::string here = path.empty() ? name : path + "/" + name;
        for (const json& c : node->value("components", json::array())) {
            if (!c.is_object()) continue;
            for (const auto& [field, kindValue] : fields.items()) {
                const std::string kind = kindValue.get<std::string>();
                auto v = c.find(field);
                if (v == c.end() || IsNone(*v)) continue;
                // One message covers both an address that isn't in the catalog and one of the
                // wrong kind.
                auto it = assets.kinds.find(KeyText(*v));
                if (it == assets.kinds.end() || it->second != kind)
                    problems.push_back(std::string(address) + ": node '" + here + "' component '" +
                                       c.value("type", std::string()) + "' names \"" + KeyText(*v) +
                                       "\", which is no " + kind + " in the catalog");
            }
        }
        // Pushed in reverse because the stack hands back the last entry first. This way nodes are
        // visited, and problems listed, in the order of the prefab.
        if (auto children = node->find("children"); children != node->end() && children->is_array())
            for (auto it = children->rbegin(); it != children->rend(); ++it) open.emplace_back(&*it, here);
    }
    return problems;
}

}  // namespace content

namespace content {

namespace {

// An absent field and one that is no integer both read as 0, which the callers take for "none". A
// number written as 3.0 also reads as 0, so fields that may be fractional need another way of
// reading.
std::int64_t Int(const json& row, const char* field) {
    auto it = row.find(field);
    return it != row.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

// Leaves out zeros, so positions aren't kept: [0, 300] becomes [300]. Code that needs the place of
// an element must read the raw list.
std::vector<std::int64_t> Ints(const json& row, const char* field) {
    std::vector<std::int64_t> out;
    auto it = row.find(field);
    if (it != row.end() && it->is_array())
        for (const json& v : *it)
            if (v.is_number_integer() && v.get<std::int64_t>() != 0) out.push_back(v.get<std::int64_t>());
    return out;
}

// Gives the "$type" of a nested object, or an empty text when the field is absent, isn't an object
// or has no "$type".
std::string Type(const json& row, const char* field) {
    auto it = row.find(field);
    if (it == row.end() || !it->is_object()) return "";
    return it->value("$type", std::string());
}

// Points into rows, which must outlive the map and stay unchanged. For a repeated key, emplace
// keeps the first row.
std::map<std::int64_t, const json*> ByKey(const TableRows& rows, const std::string& table, const char* key) {
    std::map<std::int64_t, const json*> out;
    for (const json& r : Rows(rows, table))
        if (r.is_object()) out.emplace(Int(r, key), &r);
    return out;
}

const json* Find(const std::map<std::int64_t, const json*>& m, std::int64_t id) {
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
}

// A timeline belongs to a unit and an action name together, so one skill can play differently for
// two units. That is why WalkKits passes the unit along with each id. The first matching row wins.
const json* Timeline(const TableRows& rows, std::int64_t unit, const std::string& action) {
    for (const json& r : Rows(rows, "combat_ffskillaction"))
        if (Int(r, "HeroId") == unit && r.value("ActionName", std::string()) == action) return &r;
    return nullptr;
}

// Effect types whose parameters name skills, buffs or traps.
struct EffectRefs {
    std::vector<std::int64_t> skills, buffs, traps;
};
// The same parameter name means different things by effect type: Param3 is a buff in EffectType109
// but a skill in EffectType110. A new type that hands out skills, buffs or traps has to be added
// here, or WalkKits won't follow it. Unset parameters come back as 0 and are dropped there.
EffectRefs RefsOf(const json& et) {
    EffectRefs r;
    const std::string t = et.value("$type", std::string());
    auto p = [&](const char* f) { return Int(et, f); };
    if (t == "EffectType101") r.buffs = {p("BuffId")};
    if (t == "EffectType104") r.buffs = {p("Id")};
    if (t == "EffectType106") r.skills = {p("SkillId1"), p("SkillId2"), p("SkillId3")};
    if (t == "EffectType108") r.buffs = {p("Param4")};
    if (t == "EffectType109") r.buffs = {p("Param3")};
    if (t == "EffectType110") r.skills = {p("Param3")};
    if (t == "EffectType111") r.skills = {p("Param1"), p("Param2"), p("Param3"), p("Param4")};
    if (t == "EffectType115") r.traps = {p("Param2")};
    return r;
}

// Works by exclusion: an absent type counts as "None", and any name other than the four listed
// here counts as damage.
bool Damaging(const json& skill) {
    const std::string t = skill.value("AttackType", std::string("None"));
    return t != "None" && t != "Heal" && t != "Heal_a" && t != "Heal_b";
}

}  // namespace

// Collects all that units can come to use, by working through a list of open items until it is
// empty. Skills and buffs can lead back to each other, and the walk still ends because an item
// already in its Reach set isn't expanded again. Skills are remembered per unit, since their
// timelines differ by unit; buffs, effects and traps by id alone.
Reach WalkKits(const TableRows& rows) {
    const auto skills = ByKey(rows, "combat_ffskill", "ID");
    const auto effects = ByKey(rows, "combat_ffskilleffect", "ID");
    const auto buffs = ByKey(rows, "combat_ffbuff", "ID");
    const auto missiles = ByKey(rows, "combat_ffmissile", "Id");
    const auto traps = ByKey(rows, "combat_ffpitfall", "ID");
    const auto treasures = ByKey(rows, "combat_fftreasure", "Key");
    Reach reach;
    // Work items: a skill, buff, effect or trap with the unit whose battle it is in.
    enum Kind { kSkill, kBuff, kEffect, kTrap };
    // Each item is the kind, then the unit, then the id. Unit and id have the same type, so
    // swapping them would still compile.
    std::vector<std::tuple<Kind, std::int64_t, std::int64_t>> open;
    // Notes the "$type" names that reached records use, so Reach.kinds lists the variants that
    // come up in play.
    auto kind = [&](const json& row, const char* field) {
        if (const std::string t = Type(row, field); !t.empty()) reach.kinds.insert(t);
    };
    // Queues what a unit brings by itself: the skills and buffs of its skill groups, and its basic
    // skills. A unit with several groups is queued several times by the loop below, and the
    // repeats fall away when they are popped.
    auto kit = [&](std::int64_t unit) {
        for (const json& g : Rows(rows, "combat_ffskillgroup"))
            if (Int(g, "HeroId") == unit) {
                open.emplace_back(kSkill, unit, Int(g, "SkillID"));
                open.emplace_back(kBuff, unit, Int(g, "Buff"));
            }
        for (const json& h : Rows(rows, "combat_ffhero"))
            if (Int(h, "ID") == unit)
                for (std::int64_t s : Ints(h, "BasicSkill")) open.emplace_back(kSkill, unit, s);
    };
    for (const json& g : Rows(rows, "combat_ffskillgroup")) kit(Int(g, "HeroId"));
    std::vector<std::int64_t> heroes;
    for (const json& h : Rows(rows, "hero_herobase")) heroes.push_back(Int(h, "BattleHeroId"));
    for (const json& hs : Rows(rows, "combat_ffheroskills")) {
        const json* t = Find(treasures, Int(hs, "TreatureId"));
        if (t == nullptr) continue;
        // A positive User limits the treasure to that unit. Otherwise each hero's battle unit can
        // get it, so its skills and buffs are queued once per hero.
        const std::vector<std::int64_t> users =
            Int(hs, "User") > 0 ? std::vector<std::int64_t>{Int(hs, "User")} : heroes;
        for (std::int64_t unit : users) {
            for (const char* f : {"AddSkills", "CastSkills"})
                for (std::int64_t s : Ints(*t, f)) open.emplace_back(kSkill, unit, s);
            for (std::int64_t b : Ints(*t, "Buff")) open.emplace_back(kBuff, unit, b);
        }
    }
    // Keeps a unit that several skills summon from having its kit gathered again, which would mean
    // another pass over the tables.
    std::set<std::int64_t> summoned;
    while (!open.empty()) {
        const auto [k, unit, id] = open.back();
        open.pop_back();
        // The code that queues items doesn't test for 0; empty references are dropped here, for
        // all kinds at once.
        if (id == 0) continue;
        if (k == kSkill) {
            const json* s = Find(skills, id);
            // The row is looked up before the id is recorded, so Reach holds just ids that have a
            // row. The other kinds keep the same order, and CheckReachedRecords relies on it.
            if (s == nullptr || !reach.skills.emplace(unit, id).second) continue;
            kind(*s, "ScatterType");
            for (std::int64_t b : Ints(*s, "BuffIDs")) open.emplace_back(kBuff, unit, b);
            for (const char* f : {"SkillStartAddBuff", "SkillFinishDetachBuff"})
                open.emplace_back(kBuff, unit, Int(*s, f));
            for (std::int64_t e : Ints(*s, "AdditionalEffects")) open.emplace_back(kEffect, unit, e);
            open.emplace_back(kTrap, unit, Int(*s, "PitfallId"));
            open.emplace_back(kTrap, unit, Int(*s, "TilePitfallID"));
            open.emplace_back(kSkill, unit, Int(*s, "NextSkill"));
            // The missile id is recorded only if its row exists, for the same reason as above.
            // Missiles lead to nothing further, so they aren't queued.
            if (const std::int64_t m = Int(*s, "MissileId"); m != 0 && Find(missiles, m) != nullptr) {
                reach.missiles.insert(m);
                kind(*Find(missiles, m), "FlyMode");
            }
            // A summoned unit fights with its own kit, so its skills are queued under its own id
            // and not under the summoner's.
            if (auto it = s->find("SummonRole"); it != s->end() && it->is_object())
                if (const std::int64_t u = Int(*it, "HeroId"); u != 0 && summoned.insert(u).second) kit(u);
            if (const json* tl = Timeline(rows, unit, s->value("ActionName", std::string())))
                for (const json& e : tl->value("Events", json::array())) {
                    kind(e, "ActionType");
                    const json& a = e.value("ActionType", json::object());
                    const std::string t = a.value("$type", std::string());
                    // A "skill" event casts for the same unit, while a "command" makes another
                    // role cast. The second is therefore queued under RoleId, so that its timeline
                    // is looked up for that role.
                    if (t == "skill") open.emplace_back(kSkill, unit, Int(a, "SkillId"));
                    if (t == "command") open.emplace_back(kSkill, Int(a, "RoleId"), Int(a, "SkillId"));
                }
        } else if (k == kBuff) {
            const json* b = Find(buffs, id);
            if (b == nullptr || !reach.buffs.insert(id).second) continue;
            kind(*b, "SpecialEffects");
            for (std::int64_t e : Ints(*b, "AdditionalEffects")) open.emplace_back(kEffect, unit, e);
            open.emplace_back(kSkill, unit, Int(*b, "SkillReplace"));
            // These fields are read whatever the type of the special effect is. Those it doesn't
            // have read as 0 and drop out later. Numbered parameters, as in effects, need RefsOf
            // instead, because their meaning depends on the type.
            if (auto it = b->find("SpecialEffects"); it != b->end() && it->is_object()) {
                for (const char* f : {"SkillId", "SkillId1", "SkillId2"})
                    open.emplace_back(kSkill, unit, Int(*it, f));
                for (std::int64_t s : Ints(*it, "Skills")) open.emplace_back(kSkill, unit, s);
                for (const char* f : {"BuffId", "BuffId1", "BuffId2"})
                    open.emplace_back(kBuff, unit, Int(*it, f));
            }
        } else if (k == kEffect) {
            const json* e = Find(effects, id);
            if (e == nullptr || !reach.effects.insert(id).second) continue;
            kind(*e, "EffectType");
            kind(*e, "DecisionType");
            open.emplace_back(kEffect, unit, Int(*e, "FollowSkillEffect"));
            if (auto it = e->find("EffectType"); it != e->end() && it->is_object()) {
                const EffectRefs r = RefsOf(*it);
                for (std::int64_t s : r.skills) open.emplace_back(kSkill, unit, s);
                for (std::int64_t b : r.buffs) open.emplace_back(kBuff, unit, b);
                for (std::int64_t t : r.traps) open.emplace_back(kTrap, unit, t);
            }
        } else {
            const json* t = Find(traps, id);
            if (t == nullptr || !reach.traps.insert(id).second) continue;
            kind(*t, "FollowType");
            // A trap's trigger is itself a skill, cast for the unit that laid the trap.
            open.emplace_back(kSkill, unit, Int(*t, "TriggerAction"));
        }
    }
    return reach;
}

// Tests just the records that WalkKits reached, so unused rows can't cause a report. The results
// of Find are used without a null test: rows must be the same tables that the Reach was made from.
std::vector<std::string> CheckReachedRecords(const TableRows& rows, const Reach& reach) {
    std::vector<std::string> problems;
    const auto skills = ByKey(rows, "combat_ffskill", "ID");
    const auto effects = ByKey(rows, "combat_ffskilleffect", "ID");
    const auto missiles = ByKey(rows, "combat_ffmissile", "Id");
    for (const auto& [unit, id] : reach.skills) {
        const json& s = *Find(skills, id);
        const std::string at = "skill " + std::to_string(id) + " of " + std::to_string(unit);
        // Either a positive BaseRatio or one non-zero entry in BaseRatios is enough. Ints drops
        // zeros, so [0, 0] counts as empty.
        if (Damaging(s) && Int(s, "BaseRatio") <= 0 && Ints(s, "BaseRatios").empty())
            problems.push_back(at + ": deals damage with no BaseRatio");
        // 10 strikes still pass and 11 are reported.
        if (Int(s, "AttackNum") > 10)
            problems.push_back(at + ": AttackNum " + std::to_string(Int(s, "AttackNum")) +
                               " is a strike count, not a share");
        // Every projectile cast type but summons and chains flies the skill's missile.
        bool flies = false;
        // One projectile type in the list is enough: ["None", "Linkage"] doesn't fly, while the
        // same list with one other name does.
        for (const json& c : s.value("CastType", json::array()))
            flies |= c.is_string() && c != "None" && c != "Summon" && c != "Linkage";
        if (flies && Int(s, "MissileId") == 0)
            problems.push_back(at + ": casts a projectile without a MissileId");
        if (Int(s, "MissileId") != 0 && Int(s, "PitfallId") != 0)
            problems.push_back(at + ": a missile skill lays its trap through TilePitfallID, not PitfallId");
        // A boomerang's turning time is its range over its speed.
        constexpr std::int64_t kBoomerang = 2;
        if (const json* m = Find(missiles, Int(s, "MissileId"));
            m != nullptr && Int(s, "MissileType") == kBoomerang && Int(*m, "FlySpeed") == 0)
            problems.push_back(at + ": throws missile " + std::to_string(Int(s, "MissileId")) +
                               " as a boomerang without a FlySpeed");
        // Leaves the loop early for skills that aren't active or that work off screen. A check
        // meant for all skills has to stand above this line.
        if (s.value("ActiveType", std::string()) != "Active" || s.value("OutOfScreen", false)) continue;
        const json* tl = Timeline(rows, unit, s.value("ActionName", std::string()));
        // A skill without any timeline row keeps hits false, so it gets the same message as one
        // whose timeline has no attack point.
        bool hits = false;
        if (tl != nullptr)
            for (const json& e : tl->value("Events", json::array()))
                hits |= Type(e, "ActionType") == "attackpoint";
        if (!hits)
            problems.push_back(at + ": its timeline \"" + s.value("ActionName", std::string()) +
                               "\" has no attack point");
    }
    const auto traps = ByKey(rows, "combat_ffpitfall", "ID");
    for (std::int64_t id : reach.traps) {
        const json& t = *Find(traps, id);
        const std::int64_t range = Int(t, "TriggerActionRange");
        // A trap that triggers nothing may have any range. With a trigger, 0, 2, 3 and 4 pass,
        // while 1 or 5, for example, is reported.
        if (Int(t, "TriggerAction") != 0 && range != 0 && range != 2 && range != 3 && range != 4)
            problems.push_back("trap " + std::to_string(id) + ": TriggerActionRange " +
                               std::to_string(range) + " picks no role, its trigger never hits");
    }
    for (std::int64_t id : reach.missiles) {
        // Calling at("FlyMode") below can't throw, because Type returns "FlyMode100" only when the
        // field is there as an object, and the && stops otherwise.
        const json& m = *Find(missiles, id);
        // The bobbing's period divides its flight time.
        if (Type(m, "FlyMode") == "FlyMode100" && Int(m.at("FlyMode"), "FlyParams0") == 0)
            problems.push_back("missile " + std::to_string(id) +
                               ": a bobbing line (FlyMode100) without FlyParams0");
    }
    for (std::int64_t id : reach.effects) {
        // An effect without the field reads as 0 and is reported as well, since the allowed range
        // is 1 to 12.
        const std::int64_t node = Int(*Find(effects, id), "OccursNode");
        if (node < 1 || node > 12)
            problems.push_back("effect " + std::to_string(id) + ": OccursNode " + std::to_string(node) +
                               " is no trigger point");
    }
    return problems;
}

// Tests that times, monsters and rewards of chapters and dungeons fit each other. The order
// matters: the first loop finds the longest challenge and the highest chapter ID, which later
// loops compare against, and the sets of gold items and armed units must be complete before the
// chapters are visited.
std::vector<std::string> CheckChapters(const TableRows& rows) {
    std::vector<std::string> problems;
    std::int64_t longest = 0, last = 0;
    for (const char* table : {"chapter_chapters", "elitechapter"})
        for (const json& c : Rows(rows, table)) {
            // Read as a double and then cut, so 599.9 becomes 599. Int would give 0 for a
            // fractional number.
            const auto limit = static_cast<std::int64_t>(c.value("ChallengeTime", 0.0));
            longest = std::max(longest, limit);
            // Both tables count towards the longest challenge, but only chapter_chapters sets the
            // highest ID, which the unlock check at the end uses.
            if (std::string(table) == "chapter_chapters") last = std::max(last, Int(c, "ID"));
            // An elite at exactly the challenge time is already too late.
            for (const json& e : c.value("Elites", json::array()))
                if (Int(e, "Time") >= limit)
                    problems.push_back(std::string(table) + " " + std::to_string(Int(c, "ID")) +
                                       ": an elite at " + std::to_string(Int(e, "Time")) +
                                       " s comes after the challenge time");
        }
    for (const char* table : {"combat_ffwaverule", "combat_ffmonstergrowup", "elitemonstergrowup"})
        for (const json& w : Rows(rows, table)) {
            // Only the end of the range matters here, so it does no harm that Ints drops a start
            // of 0: [0, 300] becomes [300], and back() is 300. An end equal to the longest
            // challenge passes. The message picks "ID" or "Id" because the tables spell it
            // differently.
            const std::vector<std::int64_t> range = Ints(w, "TimeRage");
            if (!range.empty() && range.back() > longest)
                problems.push_back(std::string(table) + " " +
                                   std::to_string(w.contains("ID") ? Int(w, "ID") : Int(w, "Id")) +
                                   ": TimeRage ends at " + std::to_string(range.back()) +
                                   " s, after every challenge");
        }
    for (const json& w : Rows(rows, "combat_ffwaverule")) {
        // Uses the raw list, since Ints would drop a start of 0 and leave one element. For [0,
        // 60], a cooldown of 60 is reported, because the second wave would fall on the end of the
        // window, and 59 passes.
        const json range = w.value("TimeRage", json::array());
        if (range.size() == 2 && range[0].is_number_integer() && range[1].is_number_integer() &&
            Int(w, "WaveCooldown") >= range[1].get<std::int64_t>() - range[0].get<std::int64_t>())
            problems.push_back("combat_ffwaverule " + std::to_string(Int(w, "ID")) + ": a wave every " +
                               std::to_string(Int(w, "WaveCooldown")) + " s never repeats in its window");
    }
    // Two limits share one message: a battle may last at most 3600, and its cooldown must be
    // shorter than the battle. A cooldown of 60 in a battle of 60 is reported.
    for (const char* table : {"godwardungeon", "lavasecretdungeon"})
        for (const json& d : Rows(rows, table))
            if (Int(d, "PersistTime") > 3600 || Int(d, "WaveCooldown") >= Int(d, "PersistTime"))
                problems.push_back(std::string(table) + " " + std::to_string(Int(d, "ID")) +
                                   ": a wave every " + std::to_string(Int(d, "WaveCooldown")) +
                                   " s in a battle of " + std::to_string(Int(d, "PersistTime")) + " s");
    std::set<std::int64_t> gold;
    for (const json& i : Rows(rows, "items_item"))
        if (i.value("Flag", std::string()) == "Gold") gold.insert(Int(i, "ID"));
    const auto rewards = ByKey(rows, "chapter_chapterreward", "ID");
    // A unit counts as armed when at least one of its skill groups names a skill. Basic skills in
    // combat_ffhero aren't looked at.
    std::set<std::int64_t> armed;
    for (const json& g : Rows(rows, "combat_ffskillgroup"))
        if (Int(g, "SkillID") != 0) armed.insert(Int(g, "HeroId"));
    for (const char* table : {"godwardungeon", "lavasecretdungeon"})
        for (const json& d : Rows(rows, table)) {
            const std::string at = std::string(table) + " " + std::to_string(Int(d, "ID"));
            if (Int(d, "KillMonsterCount") < 1)
                problems.push_back(at + ": a kill goal of " + std::to_string(Int(d, "KillMonsterCount")) +
                                   " is won before a monster comes");
            if (!armed.contains(Int(d, "MonsterId")))
                problems.push_back(at + ": monster " + std::to_string(Int(d, "MonsterId")) +
                                   " has no skill to fight with");
        }
    for (const json& l : Rows(rows, "artifactdungeonlevel"))
        if (!armed.contains(Int(l, "Boss")))
            problems.push_back("artifactdungeonlevel " + std::to_string(Int(l, "ID")) + ": boss " +
                               std::to_string(Int(l, "Boss")) + " has no skill to fight with");
    std::set<std::int64_t> waved;
    for (const json& w : Rows(rows, "combat_ffchaptermonsters")) waved.insert(Int(w, "ChapterId"));
    for (const json& c : Rows(rows, "chapter_chapters")) {
        const std::int64_t id = Int(c, "ID");
        const std::string at = "chapter " + std::to_string(id);
        if (!waved.contains(id)) problems.push_back(at + ": no wave monsters");
        // Each chapter needs at least one monster row for each wave rule. The test of waved keeps
        // a chapter with no rows at all, already reported above, from being reported again for
        // every rule.
        for (const json& rule : Rows(rows, "combat_ffwaverule")) {
            bool has = false;
            for (const json& w : Rows(rows, "combat_ffchaptermonsters"))
                has |= Int(w, "ChapterId") == id && Int(w, "WaveRuleId") == Int(rule, "ID");
            if (waved.contains(id) && !has)
                problems.push_back(at + ": no monster for wave rule " + std::to_string(Int(rule, "ID")));
        }
        // Gathers boss, elites and wave monsters in a set, so a unit with several roles in a
        // chapter is reported once. A 0 means that no unit is named and is skipped below.
        std::set<std::int64_t> fighters{Int(c, "Boss")};
        for (const json& e : c.value("Elites", json::array())) fighters.insert(Int(e, "MonsterId"));
        for (const json& w : Rows(rows, "combat_ffchaptermonsters"))
            if (Int(w, "ChapterId") == id) fighters.insert(Int(w, "MonsterId"));
        for (const std::int64_t f : fighters)
            if (f != 0 && !armed.contains(f))
                problems.push_back(at + ": monster " + std::to_string(f) + " has no skill to fight with");
        const json* r = Find(rewards, id);
        // The rest of this loop needs the reward row, so the chapter ends here without one. Checks
        // that don't need it belong above.
        if (r == nullptr) {
            problems.push_back(at + ": no reward row");
            continue;
        }
        bool idleGold = false;
        for (const json& g : r->value("HangUpSimpleReward", json::array()))
            idleGold |= gold.contains(Int(g.value("Item", json::object()), "Id"));
        if (!idleGold) problems.push_back(at + ": no idle gold (an entry of the item flagged \"Gold\")");
        const json milestones = r->value("FirstProcessReward", json::array());
        // Starting at 0 makes the first milestone at least 1, and each later one must be greater
        // than the one before: in 60, 120, 120 the third is reported. It moves on even after a
        // problem, so after the loop it holds the time of the last milestone, which is the pass
        // milestone tested below.
        std::int64_t before = 0;
        for (const json& m : milestones) {
            if (Int(m, "Process") <= before)
                problems.push_back(at + ": milestone at " + std::to_string(Int(m, "Process")) +
                                   " s is not after " + std::to_string(before) + " s");
            before = Int(m, "Process");
        }
        // The pass time is compared only when the count is in range, so an empty list gives one
        // message. A last milestone at exactly the challenge time passes.
        if (milestones.empty() || milestones.size() > 32)
            problems.push_back(at + ": needs 1 to 32 milestones, has " + std::to_string(milestones.size()));
        else if (before > static_cast<std::int64_t>(c.value("ChallengeTime", 0.0)))
            problems.push_back(at + ": the pass milestone at " + std::to_string(before) +
                               " s is after the challenge time");
    }
    // Whatever its name says, UnlockYear is compared with chapter IDs here. A value above the
    // highest one is reported; gaps between IDs aren't looked for.
    for (const json& b : Rows(rows, "chapter_mainviewlockbtn"))
        if (Int(b, "UnlockYear") > last)
            problems.push_back("function " + b.value("FunctionName", std::string()) +
                               " opens after chapter " + std::to_string(Int(b, "UnlockYear")) +
                               ", which does not exist");
    return problems;
}

namespace {

// A learned skill's slot casts it as a manual skill asked for by its own id; an
// automatic one would wait for the role's own choice, which passes over skills
// that have no skill group.
std::string SlotCastProblem(const json* skill, std::int64_t id) {
    const std::string at = "skill " + std::to_string(id);
    // A missing skill row isn't this function's concern, so it gives no reason. An empty text
    // means there is no problem.
    if (skill == nullptr) return "";
    // The trigger may be written as a name or as a number of flags. As a name it must be exactly
    // "Manual"; as a number the bit of value 2 must be set, so 2 and 3 pass while 1 and 4 don't.
    // An absent trigger is not manual.
    const json trigger = skill->value("TriggerType", json());
    const bool manual = trigger.is_string()
                            ? trigger.get<std::string>() == "Manual"
                            : trigger.is_number_integer() && (trigger.get<std::int64_t>() & 2) != 0;
    if (!manual) return at + " is cast by its slot but is not a manual skill";
    if (Int(*skill, "TriggerParam") != id)
        return at + " is cast by its slot by its id, but its trigger parameter is " +
               std::to_string(Int(*skill, "TriggerParam"));
    return "";
}

}  // namespace

// Tests that each learnable hero skill gives something, that levels run without gaps, that
// chapters have new skills to present, and that each hero has an exclusive skill. The stages must
// be gathered in a loop of their own first, because a skill may name a sub-skill whose row comes
// later.
std::vector<std::string> CheckHeroSkills(const TableRows& rows) {
    std::vector<std::string> problems;
    const auto treasures = ByKey(rows, "combat_fftreasure", "Key");
    const auto skills = ByKey(rows, "combat_ffskill", "ID");
    std::map<std::int64_t, std::vector<std::int64_t>> levels;
    std::set<std::int64_t> exclusive;
    // A stage of an exclusive skill's chain is described, not learned: its skill row hands it.
    std::set<std::int64_t> stages;
    // A row that lists its own ID among its SubIds isn't made a stage by that, so it is still
    // checked as a learned skill.
    for (const json& hs : Rows(rows, "combat_ffheroskills"))
        for (const std::int64_t sub : Ints(hs, "SubIds"))
            if (sub != Int(hs, "ID")) stages.insert(sub);
    for (const json& hs : Rows(rows, "combat_ffheroskills")) {
        const std::int64_t id = Int(hs, "ID");
        levels[Int(hs, "GroupId")].push_back(Int(hs, "Level"));
        if (Int(hs, "SkillType") == 1) exclusive.insert(Int(hs, "User"));
        // Stands after the level and the exclusive user have been noted, so stages still count for
        // both. They are spared just the treasure checks below.
        if (stages.contains(id)) continue;
        const json* t = Find(treasures, Int(hs, "TreatureId"));
        // Each step relies on the one before: the row must exist before its lists are read. Buffs
        // or cast skills alone are enough, and then there is no slot cast to test. Of the added
        // skills, only the first non-zero one is tested.
        if (t == nullptr)
            problems.push_back("hero skill " + std::to_string(id) + ": its level hands no treasure");
        else if (Ints(*t, "AddSkills").empty() && Ints(*t, "Buff").empty() && Ints(*t, "CastSkills").empty())
            problems.push_back("hero skill " + std::to_string(id) + ": treasure " +
                               std::to_string(Int(hs, "TreatureId")) + " gives no skill or buff");
        else if (const std::vector<std::int64_t> added = Ints(*t, "AddSkills"); !added.empty())
            if (const std::string why = SlotCastProblem(Find(skills, added[0]), added[0]); !why.empty())
                problems.push_back("hero skill " + std::to_string(id) + ": " + why);
    }
    // Levels are kept in the order of the rows, so that order counts too: 1, 3, 2 gives two
    // problems, at the second and the third place. A repeated level is reported in the same way.
    for (const auto& [group, ls] : levels)
        for (std::size_t i = 0; i < ls.size(); ++i)
            if (ls[i] != static_cast<std::int64_t>(i) + 1)
                problems.push_back("hero skill line " + std::to_string(group) + ": level " +
                                   std::to_string(ls[i]) + " where level " + std::to_string(i + 1) +
                                   " belongs");
    // The battle screen presents a chapter's new skills as a line-1 skill, its
    // super skill and a line-2 skill; an entry without a row shows empty.
    std::set<std::int64_t> ids;
    for (const json& hs : Rows(rows, "combat_ffheroskills")) ids.insert(Int(hs, "ID"));
    // The array has three places so that positions 1 and 2 can be used as indexes directly; place
    // 0 stays unused. A new map entry starts with null pointers, which mean that no skill has been
    // found.
    std::map<std::int64_t, std::array<const json*, 3>> firstByChapter;
    for (const json& hs : Rows(rows, "combat_ffheroskills")) {
        const std::int64_t position = Int(hs, "SkillPosition");
        if (Int(hs, "SkillChapterCondition") < 2 || Int(hs, "Level") != 1) continue;
        // The entry is made before the position is tested. A chapter whose new skills are all on
        // other positions is therefore still reported, as lacking both lines. For each line, the
        // first row in table order is kept.
        auto& first = firstByChapter[Int(hs, "SkillChapterCondition")];
        if (position >= 1 && position <= 2 && first[static_cast<std::size_t>(position)] == nullptr)
            first[static_cast<std::size_t>(position)] = &hs;
    }
    for (const auto& [chapter, first] : firstByChapter) {
        const std::string at = "chapter " + std::to_string(chapter) + ": ";
        for (std::size_t line = 1; line <= 2; ++line)
            if (first[line] == nullptr)
                problems.push_back(at + "no new skill on line " + std::to_string(line));
        if (first[1] != nullptr && !ids.contains(Int(*first[1], "SupperSkill")))
            problems.push_back(at + "new skill " + std::to_string(Int(*first[1], "ID")) +
                               " leads to super skill " + std::to_string(Int(*first[1], "SupperSkill")) +
                               ", which is not a hero skill");
    }
    // The User of a hero skill is a battle unit, so heroes are matched by BattleHeroId and not by
    // their own ID.
    for (const json& h : Rows(rows, "hero_herobase"))
        if (!exclusive.contains(Int(h, "BattleHeroId")))
            problems.push_back("hero " + std::to_string(Int(h, "ID")) + ": battle unit " +
                               std::to_string(Int(h, "BattleHeroId")) + " has no exclusive skill");
    return problems;
}

}  // namespace content
