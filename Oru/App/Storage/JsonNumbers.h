#pragma once
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Oru::App::Storage {

// Raises std::out_of_range naming the field, before anything is read, for a
// number that T's conversion would cast with undefined behaviour: a number
// with a fraction or an exponent where T keeps an integer (stored data writes
// integers as integers), and, where T's form holds no number to compare with
// (the items of a list it starts without, an empty optional), a whole number
// past the 64-bit range, which json reads as a float. `shape` is the json of
// a new T at the same place, null where it has none.
template <class Json>
void RefuseNumbersAt(const Json& value, const nlohmann::json* shape, const std::string& path) {
    if (value.is_number_float()) {
        const double v = value.template get<double>();
        if (shape != nullptr && shape->is_number_integer())
            throw std::out_of_range(path + " holds " + value.dump() + " where an integer is kept");
        if ((shape == nullptr || !shape->is_number_float()) && !(v >= -0x1p63 && v < 0x1p64))
            throw std::out_of_range(path + " holds " + value.dump() + ", past the 64-bit range");
    } else if (value.is_object()) {
        const bool fields = shape != nullptr && shape->is_object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            const auto at = fields ? shape->find(it.key()) : nlohmann::json::const_iterator();
            RefuseNumbersAt(*it, fields && at != shape->end() ? &*at : nullptr, path + "." + it.key());
        }
    } else if (value.is_array()) {
        const nlohmann::json* item =
            shape != nullptr && shape->is_array() && !shape->empty() ? &shape->front() : nullptr;
        for (std::size_t i = 0; i < value.size(); ++i)
            RefuseNumbersAt(value[i], item, path + "[" + std::to_string(i) + "]");
    }
}

// The same against a new T's own json.
template <class T, class Json>
void RefuseNumbersNoFieldHolds(const Json& value, const std::string& path) {
    static const nlohmann::json shape = nlohmann::json(T{});
    RefuseNumbersAt(value, &shape, path);
}

}  // namespace Oru::App::Storage
