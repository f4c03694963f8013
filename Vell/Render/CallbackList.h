#pragma once
#include <functional>
#include <vector>

#include "Vell/Core/Guard.h"

namespace Vell {

class Camera;

// Callbacks run after a camera drew. Unlike Event, invoking does not copy the
// list, since it runs every frame; hooks removed meanwhile are skipped and
// hooks added meanwhile wait for the next frame.
class PostRenderHooks {
public:
    using Hook = std::function<void(Camera&)>;

    int Add(Hook hook) {
        entries_.push_back({nextId_, std::move(hook), false});
        return nextId_++;
    }
    bool Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id != id || it->removed) continue;
            if (invoking_)
                it->removed = true;
            else
                entries_.erase(it);
            return true;
        }
        return false;
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }
    void Invoke(Camera& camera) {
        if (entries_.empty()) return;
        const bool outer = !invoking_;
        invoking_ = true;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i)
            if (!entries_[i].removed) Guard([&] { entries_[i].hook(camera); });
        if (!outer) return;
        invoking_ = false;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

private:
    struct Entry {
        int id;
        Hook hook;
        bool removed;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
    bool invoking_ = false;
};

}  // namespace Vell
