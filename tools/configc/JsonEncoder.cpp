/*
 * Turns JSON rows into the binary blocks of the config tables by walking the schema's type names
 * beside the values. EncodeTable writes a row count and hands each row to EncodeRecord, which
 * passes its fields to Encode; Encode calls itself for nullables, lists and maps and goes back to
 * EncodeRecord for nested records. All of them append to one BlockWriter, so the order of calls is
 * the format. A value that does not fit its type throws with the path gathered in `where`, such as
 * hero.json[2].cost.
 */
#include "tools/configc/JsonEncoder.h"

#include <cctype>
#include <limits>
#include <map>
#include <stdexcept>

#include "App/Config/SchemaInfo.h"

namespace configc {

namespace {

using nlohmann::json;
namespace S = cfg::SchemaInfo;

// Borrows pointers into the schema's own lists, which therefore have to outlive it.
struct Index {
    std::map<std::string, const S::RecordInfo*> records;
    std::map<std::string, const S::EnumInfo*> enums;
    std::map<std::string, const S::FamilyInfo*> families;
};

const Index& Schema() {
    static const Index index = [] {
        Index i;
        for (const auto& r : S::Records()) i.records[r.name] = &r;
        for (const auto& e : S::Enums()) i.enums[e.name] = &e;
        for (const auto& f : S::Families()) i.families[f.name] = &f;
        return i;
    }();
    return index;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Splits "list<X>" / "map<K,V>" into their arguments.
std::vector<std::string> Args(const std::string& type, std::size_t open) {
    std::vector<std::string> out;
    int depth = 0;
    std::string cur;
    // Stopping before the last character leaves out the closing '>', so depth 0 means the outer
    // argument list. For "map<int,map<int,string>>" with open = 3 the first comma splits, the
    // second sits at depth 1 and stays, giving "int" and "map<int,string>".
    for (std::size_t i = open + 1; i + 1 < type.size(); ++i) {
        const char c = type[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (c == ',' && depth == 0) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

template <class T>
T Number(const json& v, const std::string& where) {
    // Null stands for a missing field and becomes zero.
    if (v.is_null()) return T{};
    if (!v.is_number()) Fail(where, "expected a number, got " + v.dump());
    if constexpr (std::is_integral_v<T>) {
        // 3.0 is refused too, as the parser stores it as a floating-point number.
        if (!v.is_number_integer()) Fail(where, "expected a whole number, got " + v.dump());
        const auto x = v.get<std::int64_t>();
        // The upper bound is compared unsigned, after x > 0 has ruled out a negative that would
        // turn huge: 3000000000 fails for a 32-bit T, whose maximum is 2147483647.
        if (x < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (x > 0 &&
             static_cast<std::uint64_t>(x) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            Fail(where, "number out of range: " + v.dump());
        return static_cast<T>(x);
    } else {
        return v.get<T>();
    }
}

float Component(const json& v, const char* name, const std::string& where) {
    return Number<float>(v.is_object() ? v.value(name, json()) : json(), where + "." + name);
}

}  // namespace

JsonEncoder::JsonEncoder() {
    (void)Schema();
}

std::int32_t JsonEncoder::EnumValue(const std::string& type, const json& v, const std::string& where) const {
    if (v.is_string()) {
        for (const auto& [name, value] : Schema().enums.at(type)->members)
            if (v.get<std::string>() == name) return value;
        Fail(where, "no member " + v.dump() + " in " + type);
    }
    // Rows store the enum in its own integer: a value beyond it would fail the load.
    const std::int32_t n = Number<std::int32_t>(v, where);
    // A number needs no named member, only to lie between lowest and highest; null counts as 0 and
    // is checked the same way.
    const S::EnumInfo& e = *Schema().enums.at(type);
    if (n < e.lowest || n > e.highest) Fail(where, "value " + std::to_string(n) + " does not fit enum " + type);
    return n;
}

void JsonEncoder::EncodeKey(cfg::BlockWriter& w, const std::string& type, const std::string& key,
                            const std::string& where) const {
    if (type == "string") {
        w.WriteString(key);
    } else if (type == "int") {
        std::size_t used = 0;
        long long x = 0;
        try {
            x = std::stoll(key, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stoll stops at the first character it cannot use, so "12a" gives used = 2 against a size
        // of 3 and is refused; a number too big for long long throws and leaves used at 0.
        if (used != key.size() || x < INT32_MIN || x > INT32_MAX) Fail(where, "bad int key \"" + key + "\"");
        w.WriteInt(static_cast<std::int32_t>(x));
    } else {
        // JSON keys are text, so the first character decides: "7" goes on as a number and is
        // range-checked, a name is looked up among the members.
        const bool numeric =
            !key.empty() && (std::isdigit(static_cast<unsigned char>(key[0])) || key[0] == '-');
        w.WriteInt(EnumValue(type, numeric ? json(std::stoll(key)) : json(key), where));
    }
}

void JsonEncoder::Encode(cfg::BlockWriter& w, const std::string& type, const json& v,
                         const std::string& where) const {
    // The mark is taken off before the containers are tested: "list<int>?" is a nullable list,
    // while "list<int?>" ends in '>' and reaches the list branch. Null writes the false flag and
    // nothing after it.
    if (!type.empty() && type.back() == '?') {
        const bool present = !v.is_null();
        w.WriteBool(present);
        if (present) Encode(w, type.substr(0, type.size() - 1), v, where);
        return;
    }
    if (type.rfind("list<", 0) == 0) {
        const std::string el = Args(type, 4)[0];
        if (!v.is_null() && !v.is_array()) Fail(where, "expected a list");
        w.WriteSize(static_cast<std::int32_t>(v.is_null() ? 0 : v.size()));
        if (v.is_array())
            for (std::size_t i = 0; i < v.size(); ++i)
                Encode(w, el, v[i], where + "[" + std::to_string(i) + "]");
        return;
    }
    if (type.rfind("map<", 0) == 0) {
        const auto kv = Args(type, 3);
        if (!v.is_null() && !v.is_object()) Fail(where, "expected an object for a map");
        // A null map counts as empty. The entries follow in the JSON object's sorted key order,
        // not the order of the source text.
        w.WriteSize(static_cast<std::int32_t>(v.is_null() ? 0 : v.size()));
        if (v.is_object())
            for (const auto& [k, x] : v.items()) {
                EncodeKey(w, kv[0], k, where + "." + k);
                Encode(w, kv[1], x, where + "." + k);
            }
        return;
    }
    if (type == "int") return w.WriteInt(Number<std::int32_t>(v, where));
    if (type == "long") return w.WriteLong(Number<std::int64_t>(v, where));
    if (type == "float") return w.WriteFloat(Number<float>(v, where));
    if (type == "double") return w.WriteDouble(Number<double>(v, where));
    if (type == "bool") {
        if (!v.is_null() && !v.is_boolean()) Fail(where, "expected true or false");
        return w.WriteBool(v.is_boolean() && v.get<bool>());
    }
    if (type == "string") {
        if (!v.is_null() && !v.is_string()) Fail(where, "expected a string");
        return w.WriteString(v.is_string() ? v.get<std::string>() : std::string());
    }
    if (type == "vector2") return w.WriteVector2({Component(v, "x", where), Component(v, "y", where)});
    if (type == "vector3")
        return w.WriteVector3({Component(v, "x", where), Component(v, "y", where), Component(v, "z", where)});
    const Index& s = Schema();
    if (s.enums.contains(type)) return w.WriteInt(EnumValue(type, v, where));
    // A family value can be one of several records, so its typeId goes ahead of the fields. Null
    // has no such id and is refused unless the type ends in '?'.
    if (auto f = s.families.find(type); f != s.families.end()) {
        if (!v.is_object() || !v.contains("$type") || !v["$type"].is_string())
            Fail(where, "a " + type + " value needs \"$type\"");
        const std::string sub = v["$type"].get<std::string>();
        for (const char* name : f->second->subclasses) {
            if (sub == name) {
                w.WriteInt(s.records.at(name)->typeId);
                return EncodeRecord(w, name, v, where);
            }
        }
        Fail(where, "\"" + sub + "\" is not a kind of " + type);
    }
    if (s.records.contains(type)) return EncodeRecord(w, type, v, where);
    Fail(where, "unknown type " + type);
}

void JsonEncoder::EncodeRecord(cfg::BlockWriter& w, const std::string& record, const json& v,
                               const std::string& where) const {
    const S::RecordInfo& info = *Schema().records.at(record);
    if (!v.is_null() && !v.is_object()) Fail(where, "expected an object for " + record);
    if (v.is_object()) {
        // A misspelt field would otherwise silently encode as its default.
        for (const auto& [k, x] : v.items()) {
            (void)x;
            // Values of a family come through here with their "$type" still in place.
            bool known = k == "$type";
            for (const auto& f : info.fields)
                known = known || k == f.name || (f.l10n && k == std::string(f.name) + "_l10n_key");
            if (!known) Fail(where, record + " has no field \"" + k + "\"");
        }
    }
    auto field = [&](const std::string& name) {
        return v.is_object() && v.contains(name) ? v[name] : json();
    };
    // The schema's order decides, not the JSON's, and a field left out is encoded from null. An
    // l10n field writes two values: for `name`, the string name_l10n_key and then name itself.
    for (const auto& f : info.fields) {
        if (f.l10n)
            Encode(w, "string", field(std::string(f.name) + "_l10n_key"), where + "." + f.name + "_l10n_key");
        Encode(w, f.type, field(f.name), where + "." + f.name);
    }
}

cfg::Bytes JsonEncoder::EncodeTable(const std::string& record, const json& rows,
                                    const std::string& where) const {
    if (!rows.is_array()) Fail(where, "a table source is a JSON array of rows");
    cfg::BlockWriter w;
    w.WriteSize(static_cast<std::int32_t>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        EncodeRecord(w, record, rows[i], where + "[" + std::to_string(i) + "]");
    return w.Take();
}

}  // namespace configc
