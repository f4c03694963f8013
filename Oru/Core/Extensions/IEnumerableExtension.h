/*
 * Helpers for ranges that need little more than begin and end: an emptiness test, removal of
 * duplicates and a lazy shuffle. Shuffle only records the source and a generator; copying and
 * drawing start in begin(). From there the iterator performs one Fisher-Yates step per element, so
 * a walk that stops early makes no further draws. The overload without a generator creates one and
 * shares its ownership with the walks.
 */
#pragma once
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "Vell/Core/Exception.h"
#include "Vell/Math/Random.h"

namespace Oru::Core::Extensions::IEnumerableExtension {

template <class Seq>
bool IsNullOrEmpty(const Seq* enumerable) {
    return enumerable == nullptr || std::begin(*enumerable) == std::end(*enumerable);
}

// Each distinct element once, in the order of its first occurrence.
template <class Seq>
auto RemoveDuplicates(const Seq& self) {
    using T = std::decay_t<decltype(*std::begin(self))>;
    // Searches the output so far, so elements need only ==, at a cost that grows with the square
    // of the distinct count. The input 3, 1, 3, 2, 1 gives 3, 1, 2.
    std::vector<T> out;
    for (const auto& element : self)
        if (std::find(out.begin(), out.end(), element) == out.end()) out.push_back(element);
    return out;
}

// A lazy shuffle: each walk copies the source as it is then and draws from the
// same generator, so every walk gives a new order. The source and generator
// must outlive the walks.
template <class Seq>
class ShuffledSequence {
public:
    using T = std::decay_t<decltype(*std::begin(std::declval<const Seq&>()))>;

    ShuffledSequence(const Seq* source, Vell::RandomGenerator* rng,
                     std::shared_ptr<Vell::RandomGenerator> ownedRng = nullptr)
        : source_(source), rng_(rng), ownedRng_(std::move(ownedRng)) {}

    // Single-pass: copies share one State, so advancing one advances the others. The element type
    // must be default-constructible because State holds a current value.
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        iterator() = default;
        const T& operator*() const { return state_->current; }
        const T* operator->() const { return &state_->current; }
        iterator& operator++() {
            Step();
            return *this;
        }
        // Returns nothing, because the step overwrites the shared current element and no old
        // position remains to hand back.
        void operator++(int) { Step(); }
        // Compares only whether both are finished, which is enough for the loop test against
        // end(). Two unfinished iterators count as equal wherever they stand.
        bool operator==(const iterator& other) const { return Done() == other.Done(); }

    private:
        friend class ShuffledSequence;
        struct State {
            std::vector<T> buffer;
            Vell::RandomGenerator* rng = nullptr;
            // The generator the sequence made, kept alive for as long as any walk draws from it.
            std::shared_ptr<Vell::RandomGenerator> ownedRng;
            std::size_t i = 0;
            std::size_t j = 0;
            T current{};
            bool done = false;
        };
        explicit iterator(std::shared_ptr<State> s) : state_(std::move(s)) { Draw(); }
        // A default-constructed iterator has no state and serves as end().
        bool Done() const { return !state_ || state_->done; }
        void Draw() {
            State& s = *state_;
            if (s.i >= s.buffer.size()) {
                s.done = true;
                return;
            }
            // Slots from i onward hold what has not been yielded yet. The upper bound must be
            // exclusive, since j indexes the buffer.
            s.j = static_cast<std::size_t>(
                s.rng->Next(static_cast<int>(s.i), static_cast<int>(s.buffer.size())));
            s.current = s.buffer[s.j];
        }
        void Step() {
            State& s = *state_;
            // Moves the unyielded element at i into the slot just used. With A, B, C and j = 2, C
            // is yielded, A goes to slot 2, and B and A remain from index 1.
            s.buffer[s.j] = s.buffer[s.i];
            ++s.i;
            Draw();
        }
        std::shared_ptr<State> state_;
    };

    iterator begin() const {
        // Null arguments surface here, when a walk begins, and not when Shuffle is called.
        if (source_ == nullptr) throw Vell::ArgumentNullError::ForParameter("self");
        if (rng_ == nullptr) throw Vell::ArgumentNullError::ForParameter("rng");
        auto state = std::make_shared<typename iterator::State>();
        state->buffer.assign(std::begin(*source_), std::end(*source_));
        state->rng = rng_;
        state->ownedRng = ownedRng_;
        return iterator(std::move(state));
    }
    iterator end() const { return iterator(); }

private:
    const Seq* source_;
    Vell::RandomGenerator* rng_;
    std::shared_ptr<Vell::RandomGenerator> ownedRng_;
};

template <class Seq>
ShuffledSequence<Seq> Shuffle(const Seq* self, Vell::RandomGenerator* rng) {
    return ShuffledSequence<Seq>(self, rng);
}

template <class Seq>
ShuffledSequence<Seq> Shuffle(const Seq* self) {
    auto rng = std::make_shared<Vell::RandomGenerator>();
    // Fetched before the call because argument evaluation order is unspecified, and the move could
    // otherwise empty rng before get() runs.
    Vell::RandomGenerator* raw = rng.get();
    return ShuffledSequence<Seq>(self, raw, std::move(rng));
}

}  // namespace Oru::Core::Extensions::IEnumerableExtension
