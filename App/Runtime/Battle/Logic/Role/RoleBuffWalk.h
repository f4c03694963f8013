#pragma once
#include <algorithm>
#include <vector>

namespace App::Runtime::Battle {

// Walks a buff list that may change during the walk, yielding each buff at
// most once: after each yield it finds its place again from the last buff it
// already gave. `seen` is the caller's scratch list, so a warm walk allocates
// nothing.
template <class T>
class RoleBuffWalk {
public:
    RoleBuffWalk(const std::vector<T*>& list, std::vector<const T*>& seen) : list_(list), seen_(seen) {
        seen_.clear();
    }

    // The next buff, or null once the walk has ended.
    T* Next() {
        if (done_) return nullptr;
        if (started_) Resume();
        started_ = true;
        if (index_ < 0 || index_ >= static_cast<long>(list_.size()) || Seen(list_[index_])) {
            done_ = true;
            return nullptr;
        }
        T* buff = list_[index_];
        seen_.push_back(buff);
        return buff;
    }

private:
    bool Seen(const T* b) const { return std::find(seen_.begin(), seen_.end(), b) != seen_.end(); }

    void Resume() {
        const long size = static_cast<long>(list_.size());
        if (size == 0) {
            ++index_;
        } else if (size == 1) {
            index_ = 0;
        } else {
            while (index_ >= 0 && (index_ >= size || !Seen(list_[index_]))) --index_;
            ++index_;
        }
    }

    const std::vector<T*>& list_;
    std::vector<const T*>& seen_;
    long index_ = 0;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace App::Runtime::Battle
