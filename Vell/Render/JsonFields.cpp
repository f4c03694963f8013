/*
 * Reads typed values out of parsed JSON and turns mismatches into a FormatError that carries the
 * path walked so far. Parse fills the caller's storage and returns a view of its root; the named
 * readers look a field up in that view, and the As methods convert the value a view points at. A
 * view holds only a pointer and its path, so the storage must outlive it and stay unchanged while
 * views are in use.
 */
#include "Vell/Render/JsonFields.h"

#include <cmath>

#include "Vell/Core/Exception.h"

namespace Vell {

JsonFields JsonFields::Parse(const std::vector<std::uint8_t>& bytes, std::string_view address,
                             nlohmann::json& storage) {
    const std::string where = "Asset \"" + std::string(address) + "\"";
    try {
        storage = nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        // Parser errors are rethrown as FormatError, so callers handle one type for bad syntax and
        // for bad fields alike.
        throw FormatError(where + " is not valid JSON: " + e.what());
    }
    if (!storage.is_object()) throw FormatError(where + " is not a JSON object");
    return JsonFields(storage, where);
}

// The path grows as views descend, so a bad entry reads like: Asset "a" "floats"."_Alpha": not a
// number.
void JsonFields::Fail(std::string_view what) const {
    throw FormatError(where_ + ": " + std::string(what));
}

// The field must exist, because operator[] on a const json neither inserts nor checks a missing
// key. Callers test contains first.
JsonFields JsonFields::Child(const char* field) const {
    return JsonFields((*json_)[field], where_ + " \"" + field + "\"");
}

std::string JsonFields::String(const char* field) const {
    std::optional<std::string> s = OptString(field);
    if (!s) Fail(std::string("\"") + field + "\" is missing");
    return *s;
}

// Only an absent field gives nullopt. A field written as null is present and not a string, so it
// fails.
std::optional<std::string> JsonFields::OptString(const char* field) const {
    auto it = json_->find(field);
    if (it == json_->end()) return std::nullopt;
    if (!it->is_string()) Fail(std::string("\"") + field + "\" is not text");
    return it->get<std::string>();
}

// On a value that is not an object, contains is false and the fallback comes back without an
// error; RequireObject is the check for that case.
float JsonFields::Float(const char* field, float fallback) const {
    if (!json_->contains(field)) return fallback;
    return Child(field).AsFloat();
}

float JsonFields::RequiredFloat(const char* field) const {
    if (!json_->contains(field)) Fail(std::string("\"") + field + "\" is missing");
    return Child(field).AsFloat();
}

int JsonFields::Int(const char* field, int fallback) const {
    auto it = json_->find(field);
    if (it == json_->end()) return fallback;
    // The test is on how the number was written: 3 passes, while 3.0 is stored as floating point
    // and fails.
    if (!it->is_number_integer()) Fail(std::string("\"") + field + "\" is not a whole number");
    const std::int64_t v = it->get<std::int64_t>();
    // The value is held in 64 bits until this check, so 3000000000 is reported instead of being
    // narrowed to some other int.
    if (v < INT32_MIN || v > INT32_MAX) Fail(std::string("\"") + field + "\" is out of range");
    return static_cast<int>(v);
}

bool JsonFields::Bool(const char* field, bool fallback) const {
    auto it = json_->find(field);
    if (it == json_->end()) return fallback;
    if (!it->is_boolean()) Fail(std::string("\"") + field + "\" is not true or false");
    return it->get<bool>();
}

Color JsonFields::ColorField(const char* field, Color fallback) const {
    if (!json_->contains(field)) return fallback;
    return Child(field).AsColor();
}

Rect JsonFields::RectField(const char* field, Rect fallback) const {
    auto it = json_->find(field);
    if (it == json_->end()) return fallback;
    if (!it->is_array() || it->size() != 4) Fail(std::string("\"") + field + "\" needs 4 numbers");
    float v[4];
    for (std::size_t i = 0; i < 4; ++i) v[i] = JsonFields((*it)[i], where_ + " \"" + field + "\"").AsFloat();
    return Rect(v[0], v[1], v[2], v[3]);
}

float JsonFields::AsFloat() const {
    if (!json_->is_number()) Fail("not a number");
    const double d = json_->get<double>();
    // Checked after narrowing, since 1e39 is finite as a double but too large for a float.
    if (!std::isfinite(static_cast<float>(d))) Fail("not a finite number");
    return static_cast<float>(d);
}

std::string JsonFields::AsString() const {
    if (!json_->is_string()) Fail("not text");
    return json_->get<std::string>();
}

Color JsonFields::AsColor() const {
    if (!json_->is_array() || (json_->size() != 3 && json_->size() != 4))
        Fail("a colour needs 3 or 4 numbers");
    // Alpha starts at 1 and is overwritten only by a fourth number, so [1, 0, 0] gives opaque red.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < json_->size(); ++i) c[i] = JsonFields((*json_)[i], where_).AsFloat();
    return Color(c[0], c[1], c[2], c[3]);
}

// Members arrive in key order, not file order, because nlohmann::json keeps objects sorted. The
// view passed to the callback is a temporary: copy it to keep it, and only while the storage
// lives.
void JsonFields::ForEachMember(const char* field,
                               const std::function<void(const std::string&, const JsonFields&)>& f) const {
    auto it = json_->find(field);
    if (it == json_->end()) return;
    if (!it->is_object()) Fail(std::string("\"") + field + "\" is not an object");
    for (auto m = it->begin(); m != it->end(); ++m)
        f(m.key(), JsonFields(m.value(), where_ + " \"" + field + "\".\"" + m.key() + "\""));
}

void JsonFields::ForEach(const char* field, const std::function<void(const JsonFields&)>& f) const {
    auto it = json_->find(field);
    if (it == json_->end()) return;
    if (!it->is_array()) Fail(std::string("\"") + field + "\" is not a list");
    for (std::size_t i = 0; i < it->size(); ++i)
        f(JsonFields((*it)[i], where_ + " \"" + field + "\"[" + std::to_string(i) + "]"));
}

}  // namespace Vell
