#pragma once
#include <algorithm>
#include <cstddef>
#include <mutex>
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
    // Room each slot's name has from the start; longer names still fit, by allocating.
    static constexpr std::size_t kNameRoom = 256;

    CallLog() = default;
    // A copy takes the calls; it makes its own ring when it first records.
    CallLog(const CallLog& other)
        : calls_(other.calls_), longestName_(other.longestName_), widened_(other.widened_) {}
    CallLog& operator=(const CallLog& other) {
        if (this != &other) {
            calls_ = other.calls_;
            longestName_ = other.longestName_;
            widened_ = other.widened_;
        }
        return *this;
    }
    CallLog(CallLog&&) = default;
    CallLog& operator=(CallLog&& other) {
        if (this != &other) {
            GiveBack();
            calls_ = std::move(other.calls_);
            spare_ = std::move(other.spare_);
            longestName_ = other.longestName_;
            widened_ = other.widened_;
        }
        return *this;
    }
    ~CallLog() { GiveBack(); }

    void Record(std::string_view op, std::string_view name = {}, int index = 0, float value = 0.0f,
                bool flag = false) {
        // Full size at once, names included, so a log in use never allocates
        // again, not even on its first pass round the ring.
        if (calls_.capacity() < kCapacity) MakeRing();
        if (calls_.size() < kCapacity) {
            RecordedCall& c = calls_.emplace_back();
            if (!spare_.empty()) {
                c.name = std::move(spare_.back());
                spare_.pop_back();
            }
            Fill(c, op, name, index, value, flag);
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
    // The names' storage stays for the calls to come.
    void Clear() {
        for (RecordedCall& c : calls_) {
            c.name.clear();
            spare_.push_back(std::move(c.name));
        }
        calls_.clear();
    }
    // The latest call of that operation, or null.
    const RecordedCall* Last(std::string_view op) const {
        for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
            if (it->op == op) return &*it;
        return nullptr;
    }

private:
    void MakeRing() {
        calls_.reserve(kCapacity);
        spare_.reserve(kCapacity);
        Pool& pool = ThePool();
        std::lock_guard lock(pool.mutex);
        while (spare_.size() + calls_.size() < kCapacity) {
            if (pool.names.empty()) {
                spare_.emplace_back().reserve(kNameRoom);
            } else {
                spare_.push_back(std::move(pool.names.back()));
                pool.names.pop_back();
            }
        }
    }
    // Names of logs gone, for the logs made after them: screens made again
    // and again do not make their names again. Never destroyed, as logs may
    // go at exit after it would have.
    struct Pool {
        std::mutex mutex;
        std::vector<std::string> names;
    };
    static Pool& ThePool() {
        static Pool* pool = new Pool;
        return *pool;
    }
    void GiveBack() {
        if (calls_.empty() && spare_.empty()) return;
        Pool& pool = ThePool();
        std::lock_guard lock(pool.mutex);
        auto keep = [&](std::string& name) {
            if (name.capacity() < kNameRoom) return;
            name.clear();
            pool.names.push_back(std::move(name));
        };
        for (RecordedCall& c : calls_) keep(c.name);
        for (std::string& name : spare_) keep(name);
    }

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
    // Names made with the ring and not yet in a slot.
    std::vector<std::string> spare_;
    std::size_t longestName_ = 0;
    std::size_t widened_ = 0;
};

}  // namespace Vell
