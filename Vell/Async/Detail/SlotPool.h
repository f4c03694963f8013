#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Vell::Detail {

// Records handed out as (slot, generation) pairs, so a stale handle finds
// nothing once its record is reused. Records keep their address while
// callbacks run; one released during a pass is reused only after it, so a
// callback never sees its own record overwritten.
//
// A record has `generation` (from 1), `active`, and Clear(), which drops
// what it holds (callbacks, owner) for reuse.
template <class Record>
class SlotPool {
public:
    Record* Find(std::uint32_t slot, std::uint32_t generation) const {
        if (generation == 0 || slot >= records_.size()) return nullptr;
        Record* r = records_[slot].get();
        return r->generation == generation && r->active ? r : nullptr;
    }
    Record& operator[](std::uint32_t slot) const { return *records_[slot]; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(records_.size()); }

    // An active record, reused when one is free; its other fields are the
    // caller's to set.
    std::uint32_t Acquire() {
        std::uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = size();
            records_.push_back(std::make_unique<Record>());
            // Room for every record, so ending one never allocates.
            if (free_.capacity() < records_.size()) {
                free_.reserve(records_.capacity());
                released_.reserve(records_.capacity());
            }
        }
        records_[slot]->active = true;
        return slot;
    }

    // Ends an active record; during a pass it is reused only after Reclaim.
    void Release(std::uint32_t slot, bool duringPass) {
        records_[slot]->active = false;
        if (duringPass)
            released_.push_back(slot);
        else
            Recycle(slot);
    }

    void Reclaim() {
        for (std::uint32_t slot : released_) Recycle(slot);
        released_.clear();
    }

    // Every record ends at once, without a pass.
    void ReleaseAll() {
        released_.clear();
        free_.clear();
        for (std::uint32_t slot = 0; slot < size(); ++slot) {
            records_[slot]->active = false;
            Recycle(slot);
        }
    }

private:
    void Recycle(std::uint32_t slot) {
        Record& r = *records_[slot];
        r.Clear();
        ++r.generation;
        free_.push_back(slot);
    }

    std::vector<std::unique_ptr<Record>> records_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> released_;
};

}  // namespace Vell::Detail
