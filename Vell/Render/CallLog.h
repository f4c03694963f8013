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
            calls_.push_back({op, std::string(name), index, value, flag});
            return;
        }
        // The oldest call's slot goes to the end and takes the new one: its
        // name's storage is reused, as a component repeating its calls needs no more.
        std::rotate(calls_.begin(), calls_.begin() + 1, calls_.end());
        RecordedCall& c = calls_.back();
        c.op = op;
        c.name.assign(name);
        c.index = index;
        c.value = value;
        c.flag = flag;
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
    std::vector<RecordedCall> calls_;
};

}  // namespace Vell
