#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Vell/Math/Color.h"

namespace Vell {

// Named floats and colours that one renderer draws with on top of its
// material, so a look can change per renderer without touching shared
// materials. Few properties per block, so flat lists beat maps here.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { Set(floats_, name, value); }
    void SetColor(std::string_view name, Color value) { Set(colors_, name, value); }
    // 0 and clear when unset, as the engine reads a missing property.
    float GetFloat(std::string_view name) const { return Find(floats_, name).value_or(0.0f); }
    Color GetColor(std::string_view name) const { return Find(colors_, name).value_or(Color::clear()); }
    bool HasFloat(std::string_view name) const { return Find(floats_, name).has_value(); }
    bool HasColor(std::string_view name) const { return Find(colors_, name).has_value(); }

    void Clear() {
        floats_.clear();
        colors_.clear();
    }
    bool isEmpty() const { return floats_.empty() && colors_.empty(); }

    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }

private:
    template <class T>
    static void Set(std::vector<std::pair<std::string, T>>& list, std::string_view name, T value) {
        for (auto& [n, v] : list)
            if (n == name) {
                v = value;
                return;
            }
        list.emplace_back(std::string(name), value);
    }
    template <class T>
    static std::optional<T> Find(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
        for (const auto& [n, v] : list)
            if (n == name) return v;
        return std::nullopt;
    }

    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace Vell
