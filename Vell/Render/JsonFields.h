#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Math/Color.h"
#include "Vell/Math/Rect.h"

namespace Vell {

// Reads the JSON of a presentation asset with errors that name the asset and
// the place inside it. Every problem is a FormatError; absent optional fields
// keep the caller's default, fields of the wrong kind never do.
class JsonFields {
public:
    JsonFields(const nlohmann::json& json, std::string where) : json_(&json), where_(std::move(where)) {}

    // The root object of an asset's bytes, held by `storage`.
    static JsonFields Parse(const std::vector<std::uint8_t>& bytes, std::string_view address,
                            nlohmann::json& storage);

    bool Has(const char* field) const { return json_->contains(field); }
    // Fails unless this value is an object (a list item that should hold fields).
    void RequireObject() const {
        if (!json_->is_object()) Fail("is not an object");
    }
    std::string String(const char* field) const;
    std::optional<std::string> OptString(const char* field) const;
    float Float(const char* field, float fallback) const;
    float RequiredFloat(const char* field) const;
    int Int(const char* field, int fallback) const;
    bool Bool(const char* field, bool fallback) const;
    Color ColorField(const char* field, Color fallback) const;
    Rect RectField(const char* field, Rect fallback) const;

    float AsFloat() const;
    std::string AsString() const;
    Color AsColor() const;

    // Members of an object field, or items of a list field; nothing when absent.
    void ForEachMember(const char* field,
                       const std::function<void(const std::string&, const JsonFields&)>& f) const;
    void ForEach(const char* field, const std::function<void(const JsonFields&)>& f) const;

    [[noreturn]] void Fail(std::string_view what) const;
    const std::string& where() const { return where_; }

private:
    JsonFields Child(const char* field) const;
    const nlohmann::json* json_;
    std::string where_;
};

}  // namespace Vell
