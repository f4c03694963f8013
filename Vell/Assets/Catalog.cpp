/*
 * Turns catalog JSON into a checked list of entries and answers lookups by address, GUID or label.
 * Load reads a file into memory and hands its text to Parse, which stops with a FormatError at the
 * first bad entry, so a catalog it returns has passed all of its checks. Each entry goes into
 * entries_, and byKey_ maps its keys to its position there. Find and WithLabel return pointers
 * into entries_, so they are valid only while that catalog keeps its entries.
 */
#include "Vell/Assets/Catalog.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <sstream>

#include "Vell/Core/Exception.h"
#include "Vell/Lang/StringSplit.h"

namespace Vell {
namespace {

// Kinds whose decoders later targets register (material, animator, skeleton,
// particles from the presentation layer; prefab from the UI) are listed too.
constexpr std::string_view kKinds[] = {"prefab",   "sprite",   "atlas",    "texture", "text",
                                       "bytes",    "audio",    "settings", "scene",   "material",
                                       "animator", "skeleton", "particles"};

// A missing optional field gives empty text, the same as a field that is present but empty. A
// field of another type, null included, throws even when it is optional.
std::string Str(const nlohmann::json& j, const char* field, std::string_view origin, std::size_t index,
                bool required) {
    auto it = j.find(field);
    if (it == j.end()) {
        if (required)
            throw FormatError(std::string(origin) + ": entry " + std::to_string(index) + " has no \"" +
                              field + "\"");
        return {};
    }
    if (!it->is_string())
        throw FormatError(std::string(origin) + ": entry " + std::to_string(index) + " field \"" + field +
                          "\" is not text");
    return it->get<std::string>();
}

// Upper and lower case digits both pass. Parse applies this to MD5 hashes as well, since they are
// also 32 hex digits.
bool IsGuidText(std::string_view s) {
    if (s.size() != 32) return false;
    // isxdigit needs a value in the unsigned char range; a negative char from non-ASCII text would
    // be undefined behaviour.
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

bool Catalog::IsKnownKind(std::string_view kind) {
    for (std::string_view k : kKinds)
        if (k == kind) return true;
    return false;
}

bool Catalog::IsSafeRelativePath(std::string_view file) {
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string_view::npos ||
        file.find(':') != std::string_view::npos || file.find('\0') != std::string_view::npos)
        return false;
    // Whole parts are compared, so "a/../b" is refused for its middle part while "a..b/c" passes.
    for (std::string_view part : Lang::Split(file, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

Catalog Catalog::Parse(std::string_view text, std::string_view origin) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw FormatError(std::string(origin) + ": not valid JSON: " + e.what());
    }
    // operator[] on this non-const root would insert a missing "entries", so contains is asked
    // first.
    if (!root.is_object() || !root.contains("entries") || !root["entries"].is_array())
        throw FormatError(std::string(origin) + ": expected an object with an \"entries\" list");
    Catalog c;
    if (auto v = root.find("version"); v != root.end())
        c.version = v->is_string() ? v->get<std::string>() : v->dump();
    std::size_t index = 0;
    for (const nlohmann::json& j : root["entries"]) {
        if (!j.is_object())
            throw FormatError(std::string(origin) + ": entry " + std::to_string(index) + " is not an object");
        CatalogEntry e;
        e.address = Str(j, "address", origin, index, true);
        // Read before the file, because the kind decides whether a file is required.
        e.kind = Str(j, "kind", origin, index, true);
        // Scenes are built by code; their file is optional.
        e.file = Str(j, "file", origin, index, e.kind != "scene");
        e.guid = Str(j, "guid", origin, index, false);
        e.className = Str(j, "class", origin, index, false);
        e.hash = Str(j, "hash", origin, index, false);
        // Gives each hash one spelling: it later serves as a cache file name and is compared as
        // text with a computed digest.
        for (char& ch : e.hash) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const std::string where = std::string(origin) + ": entry \"" + e.address + "\"";
        if (e.address.empty()) throw FormatError(where + " has an empty address");
        // A scene may leave its file empty, but a file it does name must pass the same check.
        if ((e.kind != "scene" || !e.file.empty()) && !IsSafeRelativePath(e.file))
            throw FormatError(where + " names an unsafe file \"" + e.file + "\"");
        if (!IsKnownKind(e.kind)) throw FormatError(where + " has an unknown kind \"" + e.kind + "\"");
        if (e.kind == "settings" && e.className.empty())
            throw FormatError(where + " is a settings asset without a class");
        if (!e.guid.empty() && !IsGuidText(e.guid)) throw FormatError(where + " has a malformed guid");
        if (auto l = j.find("labels"); l != j.end()) {
            if (!l->is_array()) throw FormatError(where + " has labels that are not a list");
            for (const auto& label : *l) {
                if (!label.is_string()) throw FormatError(where + " has a label that is not text");
                e.labels.push_back(label.get<std::string>());
            }
        }
        if (auto s = j.find("size"); s != j.end()) {
            // The type is tested before the value is read, so text such as "12" gives a
            // FormatError here instead of the JSON library's own type error. 1.5 and -1 are
            // refused too.
            if (!s->is_number_integer() || s->get<std::int64_t>() < 0)
                throw FormatError(where + " has a bad size");
            e.size = s->get<std::int64_t>();
        }
        if (auto r = j.find("remote"); r != j.end()) {
            if (!r->is_boolean()) throw FormatError(where + " has a bad remote flag");
            e.remote = r->get<bool>();
        }
        // The hash names the cache file and is what a download is checked against, so remote
        // content cannot do without it. For other entries its form is not checked.
        if (e.remote && !IsGuidText(e.hash))
            throw FormatError(where + " is remote content without an MD5 hash");
        // Addresses and GUIDs share one key space, so a GUID equal to an earlier address counts as
        // a duplicate. An empty GUID is skipped, or the second entry without one would collide.
        // The stored position is the size before the push_back below: 0 for the first entry.
        for (const std::string* key : {&e.address, &e.guid}) {
            if (key->empty()) continue;
            if (!c.byKey_.emplace(*key, c.entries_.size()).second)
                throw FormatError(std::string(origin) + ": key \"" + *key + "\" is listed twice");
        }
        c.entries_.push_back(std::move(e));
        ++index;
    }
    return c;
}

Catalog Catalog::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FormatError("Cannot read the asset catalog " + file.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.string());
}

const CatalogEntry* Catalog::Find(std::string_view key) const {
    // The transparent std::less<> of byKey_ lets a string_view be searched without building a
    // string. Letter case must match.
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : &entries_[it->second];
}

std::vector<const CatalogEntry*> Catalog::WithLabel(std::string_view label) const {
    std::vector<const CatalogEntry*> out;
    for (const CatalogEntry& e : entries_)
        for (const std::string& l : e.labels)
            if (l == label) {
                out.push_back(&e);
                // An entry that lists the label twice is still returned once.
                break;
            }
    return out;
}

}  // namespace Vell
