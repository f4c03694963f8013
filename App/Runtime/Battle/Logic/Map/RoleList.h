#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "App/Runtime/Battle/Logic/Pool/Sorts.h"

namespace App::Runtime::Battle {

class Role;

// A list of roles that reads like a vector and counts its changes, so that
// what is built from it (the ground grid's order) can tell it is stale
// without comparing the whole list.
class RoleList {
public:
    using value_type = Role*;
    using const_iterator = std::vector<Role*>::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;

    RoleList() = default;
    // Each change also counts in `changes`, which the lists of one battle
    // share.
    explicit RoleList(std::uint64_t* changes) : changes_(changes) {}
    RoleList(std::initializer_list<Role*> roles) : roles_(roles) {}
    RoleList(const RoleList&) = default;
    RoleList(RoleList&&) = default;
    RoleList& operator=(const RoleList& o) {
        roles_ = o.roles_;
        Changed();
        return *this;
    }
    RoleList& operator=(RoleList&& o) {
        roles_ = std::move(o.roles_);
        Changed();
        o.Changed();
        return *this;
    }
    RoleList& operator=(std::initializer_list<Role*> roles) {
        roles_.assign(roles);
        Changed();
        return *this;
    }

    const std::vector<Role*>& Items() const { return roles_; }
    operator const std::vector<Role*>&() const { return roles_; }
    // Changes with every change of the list.
    std::uint64_t Version() const { return version_; }
    // The count shared with the other lists of its battle, if any: the same
    // count as at a check means that none of them has changed since.
    const std::uint64_t* Changes() const { return changes_; }

    friend bool operator==(const RoleList& a, const std::vector<Role*>& b) { return a.roles_ == b; }
    friend bool operator==(const RoleList& a, const RoleList& b) { return a.roles_ == b.roles_; }

    const_iterator begin() const { return roles_.begin(); }
    const_iterator end() const { return roles_.end(); }
    std::size_t size() const { return roles_.size(); }
    bool empty() const { return roles_.empty(); }
    Role* operator[](std::size_t i) const { return roles_[i]; }
    Role* front() const { return roles_.front(); }
    Role* back() const { return roles_.back(); }

    void push_back(Role* r) {
        roles_.push_back(r);
        Changed();
    }
    void pop_back() {
        roles_.pop_back();
        Changed();
    }
    const_iterator erase(const_iterator at) {
        Changed();
        return roles_.erase(at);
    }
    void clear() {
        roles_.clear();
        Changed();
    }
    void reserve(std::size_t n) { roles_.reserve(n); }
    template <class Less>
    void StableSort(Less less) {
        StableInsertionSort(roles_.begin(), roles_.end(), less);
        Changed();
    }

private:
    void Changed() {
        ++version_;
        if (changes_ != nullptr) ++*changes_;
    }
    std::vector<Role*> roles_;
    std::uint64_t version_ = 0;
    std::uint64_t* changes_ = nullptr;
};

}  // namespace App::Runtime::Battle
