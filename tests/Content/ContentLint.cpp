#include "tests/Content/ContentLint.h"

#include <sstream>

namespace content {

namespace {

using nlohmann::json;

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s) c = c == '.' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string StripCfg(std::string s) {
    return s.rfind("cfg.", 0) == 0 ? s.substr(4) : s;
}

std::string KeyText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    return v.dump();
}

// Zero, an empty text and an absent value all mean "no reference".
bool IsNone(const json& v) {
    return v.is_null() || (v.is_number_integer() && v.get<std::int64_t>() == 0) ||
           (v.is_string() && v.get<std::string>().empty());
}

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
    if (node.is_array()) {
        for (const json& x : node) Values(x, path, at, out);
        return;
    }
    if (at == path.size()) {
        if (!IsNone(node)) out.push_back(node);
        return;
    }
    if (node.is_object())
        if (auto it = node.find(path[at]); it != node.end()) Values(*it, path, at + 1, out);
}

std::vector<json> Values(const json& row, const std::string& path) {
    std::vector<json> out;
    Values(row, Split(path), 0, out);
    return out;
}

const json& Rows(const TableRows& rows, const std::string& table) {
    static const json empty = json::array();
    auto it = rows.find(table);
    return it == rows.end() || !it->second.is_array() ? empty : it->second;
}

std::string Where(const std::string& table, std::size_t row, const std::string& field) {
    return table + "[" + std::to_string(row) + "]." + field;
}

class RefWalker {
public:
    RefWalker(const SchemaModel& schema, const TableRows& rows) : schema_(schema) {
        for (const auto& t : schema.tables) {
            auto& keys = keys_[t.registryName];
            if (t.keyField.empty()) continue;
            for (const json& row : Rows(rows, t.blockName))
                if (row.is_object() && row.contains(t.keyField)) keys.insert(KeyText(row[t.keyField]));
        }
    }

    void Check(const std::string& where, const json& v, const std::string& table) {
        if (IsNone(v)) return;
        auto it = keys_.find(table);
        if (it == keys_.end())
            problems.push_back(where + ": refers to the unknown table " + table);
        else if (!it->second.contains(KeyText(v)))
            problems.push_back(where + ": " + KeyText(v) + " is not a key of " + table);
    }

    void Record(const std::string& where, const std::string& record, const json& v) {
        auto r = schema_.records.find(record);
        if (r == schema_.records.end() || !v.is_object()) return;
        for (const auto& f : r->second)
            if (auto it = v.find(f.name); it != v.end()) Value(where + "." + f.name, f.type, *it, f.ref);
    }

    void Value(const std::string& where, std::string type, const json& v, const std::string& ref) {
        if (!type.empty() && type.back() == '?') type.pop_back();
        if (type.rfind("list<", 0) == 0) {
            const std::string el = type.substr(5, type.size() - 6);
            if (v.is_array())
                for (std::size_t i = 0; i < v.size(); ++i)
                    Value(where + "[" + std::to_string(i) + "]", el, v[i], ref);
            return;
        }
        if (type.rfind("map<", 0) == 0) {
            const std::string args = type.substr(4, type.size() - 5);
            const std::string value = args.substr(args.find(',') + 1);
            if (v.is_object())
                for (const auto& [k, x] : v.items()) Value(where + "[" + k + "]", value, x, "");
            return;
        }
        if (!ref.empty()) return Check(where, v, ref);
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
            open = nullptr;
        } else if (w[0] == "record" && w.size() >= 2) {
            open = &records[StripCfg(w[1])];
        } else if (w[0] == "table" && w.size() >= 5) {
            Table t;
            t.registryName = StripCfg(w[1]);
            t.blockName = Lower(t.registryName);
            const std::string shape = w[3];
            t.record = StripCfg(w[4]);
            for (std::size_t i = 5; i < w.size(); ++i) {
                if (w[i].rfind("key=", 0) == 0) t.keyField = w[i].substr(4);
                if (w[i].rfind("keys=", 0) == 0) t.keyField = w[i].substr(5, w[i].find(',') - 5);
            }
            if (shape == "list" || shape == "one") t.keyField.clear();
            tables.push_back(std::move(t));
        } else if (open != nullptr && w.size() >= 2) {
            Field f{w[0], StripCfg(w[1]), ""};
            for (std::size_t i = 2; i + 1 < w.size(); ++i)
                if (w[i] == "->") f.ref = StripCfg(w[i + 1]);
            open->push_back(std::move(f));
        }
    }
}

const SchemaModel::Table* SchemaModel::FindTable(std::string_view registryName) const {
    for (const auto& t : tables)
        if (t.registryName == registryName) return &t;
    return nullptr;
}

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
        const std::string table = r.at("table"), field = r.at("field");
        const json& rowsOf = Rows(rows, table);
        for (std::size_t i = 0; i < rowsOf.size(); ++i)
            for (const json& v : Values(rowsOf[i], field))
                for (const json& to : r.at("to"))
                    walker.Check(Where(table, i, field), v, to.get<std::string>());
    }
    return walker.problems;
}

std::vector<std::string> CheckTableAddresses(const TableRows& rows, const json& rules,
                                             const AssetIndex& assets) {
    std::vector<std::string> problems;
    for (const json& r : rules.value("addresses", json::array())) {
        const std::string table = r.at("table"), field = r.at("field"), kind = r.at("kind");
        const json& rowsOf = Rows(rows, table);
        for (std::size_t i = 0; i < rowsOf.size(); ++i)
            for (const json& v : Values(rowsOf[i], field)) {
                const std::string address = KeyText(v);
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

std::vector<std::string> CheckTableSprites(const TableRows& rows, const json& rules,
                                           const AssetIndex& assets) {
    std::vector<std::string> problems;
    for (const json& r : rules.value("sprites", json::array())) {
        const std::string table = r.at("table"), field = r.at("field");
        const json& rowsOf = Rows(rows, table);
        for (std::size_t i = 0; i < rowsOf.size(); ++i) {
            const std::string atlas =
                r.contains("atlas") ? r["atlas"].get<std::string>()
                                    : rowsOf[i].value(r.at("atlasField").get<std::string>(), std::string());
            for (const json& v : Values(rowsOf[i], field)) {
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

std::vector<std::string> CheckPrefabAddresses(std::string_view address, const json& prefab, const json& rules,
                                              const AssetIndex& assets) {
    std::vector<std::string> problems;
    const json fields = rules.value("prefabFields", json::object());
    std::vector<std::pair<const json*, std::string>> open{{&prefab, ""}};
    while (!open.empty()) {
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
                auto it = assets.kinds.find(KeyText(*v));
                if (it == assets.kinds.end() || it->second != kind)
                    problems.push_back(std::string(address) + ": node '" + here + "' component '" +
                                       c.value("type", std::string()) + "' names \"" + KeyText(*v) +
                                       "\", which is no " + kind + " in the catalog");
            }
        }
        if (auto children = node->find("children"); children != node->end() && children->is_array())
            for (auto it = children->rbegin(); it != children->rend(); ++it) open.emplace_back(&*it, here);
    }
    return problems;
}

}  // namespace content
