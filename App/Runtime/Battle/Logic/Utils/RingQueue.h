#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace App::Runtime::Battle {

// A first-in-first-out queue over one buffer that only grows, so queueing
// and taking events allocates nothing once the battle has warmed up.
template <class T>
class RingQueue {
public:
    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    void Enqueue(T v) {
        if (count_ == buf_.size()) Grow();
        buf_[(head_ + count_) % buf_.size()] = std::move(v);
        ++count_;
    }
    T Dequeue() {
        T v = std::move(buf_[head_]);
        buf_[head_] = T{};
        head_ = (head_ + 1) % buf_.size();
        --count_;
        return v;
    }
    void Clear() {
        while (count_ > 0) Dequeue();
        head_ = 0;
    }
    // Room for `n` queued at once.
    void Reserve(std::size_t n) {
        if (n > buf_.size()) Grow(n);
    }

private:
    void Grow() { Grow(buf_.empty() ? 16 : buf_.size() * 2); }
    void Grow(std::size_t size) {
        std::vector<T> next(size);
        for (std::size_t i = 0; i < count_; ++i) next[i] = std::move(buf_[(head_ + i) % buf_.size()]);
        buf_ = std::move(next);
        head_ = 0;
    }
    std::vector<T> buf_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace App::Runtime::Battle
