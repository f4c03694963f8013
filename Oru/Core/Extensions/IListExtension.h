/*
 * Edits random-access lists in place: pruning, rotating, swapping and shuffling. HasIndex guards
 * Swap, and Shuffle is built on Swap, so a bad index throws before anything is written. The seeded
 * Shuffle borrows the engine's shared generator by saving its state, reseeding, running the plain
 * Shuffle and putting the state back.
 */
#pragma once
#include <utility>

#include "Oru/Core/Extensions/CollectionDetail.h"
#include "Oru/Core/Extensions/MathExtension.h"
#include "Vell/Core/Exception.h"
#include "Vell/Math/Random.h"

namespace Oru::Core::Extensions::IListExtension {

template <class List>
bool HasIndex(const List& list, int index) {
    // The size is cast before subtracting, so an empty list gives an upper bound of -1 and no
    // index fits. An unsigned 0 - 1 would wrap.
    return MathExtension::InRange(index, 0, static_cast<int>(list.size()) - 1);
}

// Walks from the end so each removal shifts only elements already visited.
template <class List>
void RemoveDefaultValues(List& list) {
    using T = typename List::value_type;
    // Reference-like elements compare equal to their empty value when null.
    for (int k = static_cast<int>(list.size()) - 1; k >= 0; --k) {
        const bool isDefault = list[static_cast<std::size_t>(k)] == T{};
        if (isDefault) list.erase(list.begin() + k);
    }
}

// Goes by IsNullElement instead of comparing with T{}, and runs backwards so that an erase leaves
// the indices still to visit unchanged.
template <class List>
void RemoveNullEntries(List& list) {
    for (int k = static_cast<int>(list.size()) - 1; k >= 0; --k)
        if (CollectionDetail::IsNullElement(list[static_cast<std::size_t>(k)])) list.erase(list.begin() + k);
}

// `count` passes, not reduced modulo the length.
template <class List>
void RotateLeft(List& list, int count) {
    // A negative count does nothing; it does not rotate the other way.
    if (list.size() < 2 || count < 1) return;
    for (int pass = 0; pass < count; ++pass) {
        // One pass turns 1, 2, 3, 4 into 2, 3, 4, 1. Five passes on that list end in the same
        // order as one, but shift the elements five times.
        auto first = std::move(list.front());
        list.erase(list.begin());
        list.push_back(std::move(first));
    }
}

template <class List>
void RotateRight(List& list, int count) {
    if (list.size() < 2) return;
    const std::size_t n = list.size();
    if (count < 1) return;
    for (int pass = 0; pass < count; ++pass) {
        auto last = std::move(list[n - 1]);
        // n stays valid across passes because each erase is followed by an insert.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(n - 1));
        list.insert(list.begin(), std::move(last));
    }
}

template <class List>
void Swap(List& list, int firstIndex, int secondIndex) {
    // Tested before the indices, so a one-element list throws even for a swap of 0 with 0.
    if (list.size() <= 1) throw Vell::ArgumentError("List count should be at least 2 for a swap.");
    if (!HasIndex(list, firstIndex)) throw Vell::ArgumentOutOfRangeError::ForParameter("index");
    if (!HasIndex(list, secondIndex)) throw Vell::ArgumentOutOfRangeError::ForParameter("index");
    // Both elements are copied out before either slot is written, which also makes equal indices
    // harmless.
    auto second = list[static_cast<std::size_t>(secondIndex)];
    auto first = list[static_cast<std::size_t>(firstIndex)];
    list[static_cast<std::size_t>(firstIndex)] = std::move(second);
    list[static_cast<std::size_t>(secondIndex)] = std::move(first);
}

// Forward Fisher-Yates on the engine's shared generator.
template <class List>
void Shuffle(List& list) {
    // Required as well as quick: Swap throws on lists shorter than two.
    if (list.size() < 2) return;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        // The range includes i, so an element may stay where it is. Slots before i are settled and
        // not drawn again.
        const int j = Vell::Random::Range(i, static_cast<int>(list.size()));
        Swap(list, j, i);
    }
}

// Repeatable for a seed, and the shared sequence carries on as if untouched.
template <class List>
void Shuffle(List& list, int seed) {
    // Must be read before InitState, which replaces the shared state.
    const Vell::Random::State saved = Vell::Random::state();
    Vell::Random::InitState(seed);
    Shuffle(list);
    Vell::Random::SetState(saved);
}

}  // namespace Oru::Core::Extensions::IListExtension
