#pragma once
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Pool/IRecycle.h"

namespace App::Runtime::Battle {

class ClassObjectPoolMgr;

// A store's name and id, written in place: a pooled store keeps the room of
// its last name, so naming it takes nothing from the heap.
inline constexpr std::size_t kInfoRoom = 32;
inline void WriteInfo(std::string& into, std::string_view name, int id) {
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, id).ptr;
    into.assign(name);
    into.append(digits, end);
}

// Attribute values by kind. The known kinds sit in a fixed table so reading and
// writing them never allocates in a tick; kinds outside it (unknown ids from
// design data) are kept aside in insertion order.
class AttributeStore {
public:
    static constexpr int kSlots = 128;

    std::int64_t GetValue(cfg::Role::AttrType ev) const {
        return InTable(ev) ? values_[static_cast<std::size_t>(ev)] : ExtraValue(ev);
    }
    void SetValue(cfg::Role::AttrType ev, std::int64_t value);
    void AddValue(cfg::Role::AttrType ev, std::int64_t delta) { SetValue(ev, GetValue(ev) + delta); }
    bool Contains(cfg::Role::AttrType ev) const;
    // Removes every entry.
    void Erase();
    // Sets every existing entry to 0; the kinds stay present.
    void ZeroAll();
    void CopyFrom(const AttributeStore& src);
    int Count() const { return count_ + static_cast<int>(extra_.size()); }

private:
    std::int64_t ExtraValue(cfg::Role::AttrType ev) const;
    static bool InTable(cfg::Role::AttrType ev) {
        const auto i = static_cast<std::int32_t>(ev);
        return i >= 0 && i < kSlots;
    }
    std::array<std::int64_t, kSlots> values_{};
    std::array<bool, kSlots> present_{};
    int count_ = 0;
    std::vector<std::pair<cfg::Role::AttrType, std::int64_t>> extra_;
};

// A plain attribute store: the per-skill and per-role overlays.
class AttributeDataBase : public IRecycle {
public:
    AttributeStore attrs;
    std::string InfoStr;

    std::int64_t GetValue(cfg::Role::AttrType ev) const { return attrs.GetValue(ev); }
    void SetValue(cfg::Role::AttrType ev, std::int64_t value) { attrs.SetValue(ev, value); }
    std::int64_t operator[](cfg::Role::AttrType ev) const { return attrs.GetValue(ev); }
    void Clear() { attrs.Erase(); }
    void SetInfo(std::string_view info) { InfoStr.assign(info); }
    void SetInfo(std::string_view name, int id) { WriteInfo(InfoStr, name, id); }
    // Room for the longest name a battle gives a store (pools ask for it).
    void ReserveRoom() { InfoStr.reserve(kInfoRoom); }
    void Recycle() override {
        Clear();
        InfoStr.clear();
    }
    std::string GetDebugInfo() const override { return "Attribute: " + InfoStr; }
};

// A role's attribute store with its named accessors.
class AttributeDataRoleBase : public IRecycle {
public:
    AttributeStore attrs;
    std::string InfoStr;
    std::int64_t ServerMaxHP = 0;
    // Per mille; read by the skill's MP cost, set by no battle code.
    std::int64_t ManaCostReduction = 0;
    std::int64_t LostHP = 0;

    std::int64_t GetValue(cfg::Role::AttrType ev) const { return attrs.GetValue(ev); }
    void SetValue(cfg::Role::AttrType ev, std::int64_t value) { attrs.SetValue(ev, value); }
    std::int64_t operator[](cfg::Role::AttrType ev) const { return attrs.GetValue(ev); }

    std::int64_t HP() const { return GetValue(cfg::Role::AttrType::HP); }
    void HP(std::int64_t v) { SetValue(cfg::Role::AttrType::HP, v); }
    // Att, PAtt and MAtt all name the one Attack entry.
    std::int64_t Att() const { return GetValue(cfg::Role::AttrType::Attack); }
    void Att(std::int64_t v) { SetValue(cfg::Role::AttrType::Attack, v); }
    std::int64_t PAtt() const { return Att(); }
    void PAtt(std::int64_t v) { Att(v); }
    std::int64_t MAtt() const { return Att(); }
    void MAtt(std::int64_t v) { Att(v); }
    std::int64_t AttackSpeed() const { return GetValue(cfg::Role::AttrType::AttkSpeed); }
    std::int64_t WalkSpeed() const { return GetValue(cfg::Role::AttrType::MoveSpeed); }
    void WalkSpeed(std::int64_t v) { SetValue(cfg::Role::AttrType::MoveSpeed, v); }
    // The store keeps no such values.
    std::int64_t MP() const { return 0; }
    std::int64_t PDef() const { return 0; }
    std::int64_t MDef() const { return 0; }
    std::int64_t HPDecrease() const { return 0; }
    std::int64_t PHitRate() const { return 0; }
    std::int64_t MHitRate() const { return 0; }
    std::int64_t PDodge() const { return 0; }
    std::int64_t MDodge() const { return 0; }
    std::int64_t HealEff() const { return 0; }
    std::int64_t GetHealEff() const { return 0; }
    std::int64_t CurtailCD() const { return 0; }

    // ServerMaxHP and LostHP become 0, every entry 0 with its kind kept.
    void Clear();
    // ManaCostReduction is not copied.
    static void CopyData(const AttributeDataRoleBase& src, AttributeDataRoleBase& dest);
    // A pooled copy.
    AttributeDataRoleBase* Clone(ClassObjectPoolMgr& pools) const;
    void SetInfo(std::string_view info) { InfoStr.assign(info); }
    void SetInfo(std::string_view name, int id) { WriteInfo(InfoStr, name, id); }
    // Room for the longest name a battle gives a store (pools ask for it).
    void ReserveRoom() { InfoStr.reserve(kInfoRoom); }
    void Recycle() override {
        Clear();
        InfoStr.clear();
        ManaCostReduction = 0;
    }
    std::string GetDebugInfo() const override { return "Attribute: " + InfoStr; }
};

}  // namespace App::Runtime::Battle
