/*
 * Holds typed preference values in memory and moves them to and from a JSON file of the form
 * format plus entries, where each entry names its type beside its value. Opening a store loads the
 * file once; after that, reads and writes touch only the map, and changes raise a dirty flag that
 * Save checks before writing. The process-wide store is made on first use and can be replaced, or
 * reset by the engine to one without a file.
 */
#include "Vell/Platform/Prefs.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Files.h"

namespace Vell {
namespace {

constexpr int kFormat = 1;

struct PrefsState {
    std::unique_ptr<Prefs> instance;
    PrefsState() {
        // Leaves a ready store rather than null, so the next Instance() call does not open
        // prefs.json.
        Engine::AddResetHook([this] { instance = Prefs::InMemory(); });
    }
};

PrefsState& S() {
    static PrefsState s;
    return s;
}

// A number the file holds past an int's range is refused, not wrapped.
bool FitsInt(const nlohmann::json& v) {
    // Unsigned values are tested first because a huge one would turn negative as int64 and could
    // slip through. 3000000000 is refused here, being above 2147483647.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (!v.is_number_integer()) return false;
    const std::int64_t n = v.get<std::int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
}

}  // namespace

std::unique_ptr<Prefs> Prefs::InMemory() {
    return std::unique_ptr<Prefs>(new Prefs());
}

std::unique_ptr<Prefs> Prefs::Open(std::filesystem::path file) {
    std::unique_ptr<Prefs> p(new Prefs());
    p->file_ = std::move(file);
    p->Load();
    return p;
}

Prefs& Prefs::Instance() {
    PrefsState& s = S();
    if (!s.instance)
        s.instance = Engine::IsTesting() ? InMemory() : Open(Files::persistentDataPath() / "prefs.json");
    return *s.instance;
}

// The previous store is destroyed without being saved, and references from Instance() to it end
// there. Passing null makes the next Instance() call create the default store again.
void Prefs::SetInstance(std::unique_ptr<Prefs> prefs) {
    S().instance = std::move(prefs);
}

// Needs file_ to be set. All or nothing: entries collect in a local map, and one bad entry rejects
// the whole file. dirty_ stays false, so a store that was only loaded has nothing to save.
void Prefs::Load() {
    if (!Files::Exists(*file_)) return;
    const std::optional<std::string> text = Files::ReadAllText(*file_);
    std::string problem;
    std::map<std::string, Value, std::less<>> loaded;
    if (!text) {
        problem = "it cannot be read";
    } else {
        try {
            const nlohmann::json doc = nlohmann::json::parse(*text);
            if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object())
                throw std::runtime_error("no entries object");
            if (doc.value("format", 0) != kFormat) throw std::runtime_error("unknown format");
            // The stated type must agree with the JSON value: "int" with 2.5 is refused, while
            // "float" with 3 loads as 3.0. Floats are range-checked as double, before narrowing,
            // so 1e39 is refused.
            for (const auto& [key, entry] : doc["entries"].items()) {
                const std::string type = entry.at("type").get<std::string>();
                const nlohmann::json& v = entry.at("value");
                if (type == "int" && FitsInt(v))
                    loaded[key] = static_cast<int>(v.get<std::int64_t>());
                else if (type == "float" && v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX)
                    loaded[key] = static_cast<float>(v.get<double>());
                else if (type == "string" && v.is_string())
                    loaded[key] = v.get<std::string>();
                else
                    throw std::runtime_error("bad entry '" + key + "'");
            }
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    if (problem.empty()) {
        values_ = std::move(loaded);
        return;
    }
    // The file is moved before logging so that the message can say where it went. values_ was
    // never touched and is still empty.
    const auto aside = Files::MoveAside(*file_);
    Log::Error("Preferences file '" + file_->string() + "' is corrupt (" + problem + "); " +
               (aside ? "moved aside to '" + aside->string() + "'" : std::string("could not move it aside")) +
               " and starting empty.");
}

// The map's transparent comparison lets a string_view be looked up without building a string. The
// pointer holds only until that key is erased.
const Prefs::Value* Prefs::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v)
                                                        : std::string(defaultValue);
}

// Replaces any value under the key, even one of another type: after SetInt, GetString on that key
// returns its default. The store counts as changed even when the value is the same.
void Prefs::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void Prefs::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

bool Prefs::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key changes nothing, so it must not cause a write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Prefs::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool Prefs::Save() {
    // A store without a file reports success, since there is nothing to write.
    if (!file_ || !dirty_) return true;
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, v] : values_) {
        if (const int* i = std::get_if<int>(&v))
            entries[key] = {{"type", "int"}, {"value", *i}};
        else if (const float* f = std::get_if<float>(&v))
            entries[key] = {{"type", "float"}, {"value", static_cast<double>(*f)}};
        else
            entries[key] = {{"type", "string"}, {"value", std::get<std::string>(v)}};
    }
    const nlohmann::json doc = {{"format", kFormat}, {"entries", entries}};
    std::string text;
    // dump checks the strings' encoding and throws on a bad one. Nothing has been written by then,
    // so the file on disk stays as it was.
    try {
        text = doc.dump(1);
    } catch (const nlohmann::json::exception& e) {
        // A string value that is not UTF-8 cannot go in JSON.
        Log::Error("Could not save preferences to '" + file_->string() + "': " + e.what());
        return false;
    }
    if (!Files::WriteAllTextAtomic(*file_, text)) return false;
    // Cleared only after the write succeeded; a failure on either path above leaves the flag up
    // for another try.
    dirty_ = false;
    return true;
}

}  // namespace Vell
