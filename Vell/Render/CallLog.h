#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Vell {

// One call a presentation component received, as tests and the headless
// views read them back.
struct RecordedCall {
    std::string_view op;  // the operation's name, a literal
    std::string name;
    int index = 0;  // track or layer
    float value = 0.0f;
    bool flag = false;

    bool operator==(const RecordedCall&) const = default;
};

// The latest calls of one component. Bounded, so a long session does not
// grow it without end; the oldest calls go first.
class CallLog {
public:
    static constexpr std::size_t kCapacity = 64;

    void Record(std::string_view op, std::string_view name = {}, int index = 0, float value = 0.0f,
                bool flag = false) {
        // Full size at once, so a log in steady use never allocates again.
        if (calls_.capacity() < kCapacity) calls_.reserve(kCapacity);
        if (calls_.size() < kCapacity) {
            Fill(calls_.emplace_back(), op, name, index, value, flag);
            Widen(name.size());
            return;
        }
        Widen(name.size());
        // The oldest call's slot goes to the end and takes the new one: every
        // slot holds the longest name seen, so the ring turning round needs no more.
        std::rotate(calls_.begin(), calls_.begin() + 1, calls_.end());
        Fill(calls_.back(), op, name, index, value, flag);
    }
    const std::vector<RecordedCall>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // The latest call of that operation, or null.
    const RecordedCall* Last(std::string_view op) const {
        for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
            if (it->op == op) return &*it;
        return nullptr;
    }

private:
    static void Fill(RecordedCall& c, std::string_view op, std::string_view name, int index, float value,
                     bool flag) {
        c.op = op;
        c.name.assign(name);
        c.index = index;
        c.value = value;
        c.flag = flag;
    }
    // Once the ring is full, every slot is sized for the longest name seen.
    void Widen(std::size_t length) {
        if (length > longestName_) longestName_ = length;
        if (calls_.size() < kCapacity || widened_ >= longestName_) return;
        widened_ = longestName_;
        for (RecordedCall& c : calls_) c.name.reserve(widened_);
    }

    std::vector<RecordedCall> calls_;
    std::size_t longestName_ = 0;
    std::size_t widened_ = 0;
};

}  // namespace Vell
