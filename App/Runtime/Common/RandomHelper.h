#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "Vell/Math/Random.h"

namespace App::Runtime::Common {

// Uniform and weighted choices over lists, on the engine's global generator
// (not the battle's deterministic ones).
class RandomHelper {
public:
    template <class T>
    struct WeightObject {
        T Data{};
        float Weight = 0;
        float w = 0;

        // The draw's key: u ^ (1 / Weight).
        void CalcW() { w = std::pow(Vell::Random::value(), 1.0f / Weight); }
        float GetW() const { return w; }
    };

    // The default value for an empty list.
    template <class T>
    static T Sample(const std::vector<T>& list) {
        if (list.empty()) return T();
        return list[static_cast<std::size_t>(Vell::Random::Range(0, static_cast<int>(list.size())))];
    }

    // size must not exceed the count: the callers clamp it.
    template <class T>
    static std::vector<T> ShuffleSelf(std::vector<T>& list, int size) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < size; ++i) std::swap(list[i], list[Vell::Random::Range(i, count)]);
        return std::vector<T>(list.begin(), list.begin() + size);
    }

    template <class T>
    static std::vector<T> SampleSize(const std::vector<T>& list, int size) {
        if (list.empty()) return {};
        std::vector<T> copy = list;
        return ShuffleSelf(copy, size);
    }

    // Efraimidis and Spirakis: a fresh key per candidate, the largest wins;
    // the caller's list is reordered. Needs a non-empty list.
    template <class T>
    static T SampleWeight(std::vector<WeightObject<T>>& list) {
        SortByFreshKeys(list);
        return list.front().Data;
    }

    // size distinct candidates without replacement, in key order.
    template <class T>
    static std::vector<T> SampleWeightSize(std::vector<WeightObject<T>>& list, int size) {
        SortByFreshKeys(list);
        std::vector<T> out;
        out.reserve(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) out.push_back(list[static_cast<std::size_t>(i)].Data);
        return out;
    }

private:
    template <class T>
    static void SortByFreshKeys(std::vector<WeightObject<T>>& list) {
        for (auto& o : list) o.CalcW();
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.GetW() > b.GetW(); });
    }
};

}  // namespace App::Runtime::Common
