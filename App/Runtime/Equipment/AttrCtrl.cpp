/*
 * Keeps attribute values as sums of named contributions, so that one source can change or withdraw
 * its share without touching the others. AttrCtrl holds the contributions of one attribute and a
 * cached, capped total; AllAttrsCtrl keeps one per type and routes changes to it. Changes go into
 * the map first, and the total and the callbacks follow only in UpdateAttr, so a caller passing
 * updateAttr as false must have it run later. Init or AddAttrs has to come first, since changes to
 * an unknown type are ignored. Save data shares the contribution maps instead of copying them.
 */
#include "App/Runtime/Equipment/AttrCtrl.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/Rules/HeroRules.h"

namespace App::Runtime::Equipment {

// With 30 under a key, adding -50 leaves 0, and adding 50 again gives 50, not 30. Under a new key
// -50 is stored as it is, and the next change is then held at 0 or above.
void AttrCtrl::AddValue(const std::string& key, std::int64_t addValue, bool updateAttr) {
    if (const auto it = _attrs->find(key); it != _attrs->end())
        it->second = std::max<std::int64_t>(it->second + addValue, 0);
    else
        _attrs->emplace(key, addValue);
    if (updateAttr) UpdateAttr();
}

void AttrCtrl::SetValue(const std::string& key, std::int64_t value, bool updateAttr) {
    const auto it = _attrs->find(key);
    // An unchanged value returns before the recompute, so the callbacks do not run. Unlike
    // AddValue, this stores negative values for existing keys too.
    if (it != _attrs->end() && it->second == value) return;
    (*_attrs)[key] = value;
    if (updateAttr) UpdateAttr();
}

void AttrCtrl::ResetByKey(const std::string& key, bool updateAttr) {
    // The key stays with amount 0, and an absent key is not created. The recompute and callbacks
    // run in both cases if asked for.
    if (const auto it = _attrs->find(key); it != _attrs->end()) it->second = 0;
    if (updateAttr) UpdateAttr();
}

// Drops the callbacks as well, without calling them, so listeners have to register again. The map
// is cleared in place, which also empties it for save data sharing it.
void AttrCtrl::Reset() {
    _value = 0;
    _attrs->clear();
    _onValueChanged.clear();
}

void AttrCtrl::UpdateAttr() {
    std::int64_t sum = 0;
    for (const auto& [key, amount] : *_attrs) sum += amount;
    // The cap applies to the sum, not to single contributions, and _value is set before the
    // callbacks so that they read the new total. They run even if the total is the same as before.
    _value = cfg::Rules::LedgerCap(_cfg, sum);
    // A callback may register or drop another one; walk a copy.
    const std::vector<Callback> callbacks = _onValueChanged;
    for (const Callback& c : callbacks)
        if (c && *c) (*c)();
}

// The same callback registered twice runs twice, and UnregisterOnValueChanged takes off one
// registration per call.
void AttrCtrl::RegisterOnValueChanged(const Callback& callback) {
    if (callback) _onValueChanged.push_back(callback);
}

void AttrCtrl::UnregisterOnValueChanged(const Callback& callback) {
    const auto it = std::find(_onValueChanged.begin(), _onValueChanged.end(), callback);
    if (it != _onValueChanged.end()) _onValueChanged.erase(it);
}

std::string AttrCtrl::Info() const {
    std::string out;
    for (const auto& [key, amount] : *_attrs) out += fmt::format("{0}: {1}\n", key, amount);
    return out;
}

void AllAttrsCtrl::Init(const std::vector<const cfg::Role::AttrCfg*>& attrCfgs) {
    // An empty list does not count as initialised, so a later call with records still works.
    if (attrCfgs.empty() || _isInit) return;
    _isInit = true;
    for (const cfg::Role::AttrCfg* record : attrCfgs)
        if (record != nullptr) AddAttrs(record->Key, record);
}

void AllAttrsCtrl::AddAttrs(AttrType type, const cfg::Role::AttrCfg* cfg) {
    // try_emplace keeps the first record of a type, so a duplicate changes neither map and the two
    // stay in step. The record is kept by pointer and must outlive this object.
    _allAttrsCfg.try_emplace(type, cfg);
    _allAttrs.try_emplace(type, cfg);
}

void AllAttrsCtrl::Reset() {
    // The types and the initialised state stay; just the contributions, totals and callbacks go.
    for (auto& [type, attr] : _allAttrs) attr.Reset();
}

const cfg::Role::AttrCfg* AllAttrsCtrl::GetAttrCfg(AttrType type) const {
    const auto it = _allAttrsCfg.find(type);
    return it != _allAttrsCfg.end() ? it->second : nullptr;
}

std::string AllAttrsCtrl::GetAttrName(AttrType type) const {
    const auto* cfg = GetAttrCfg(type);
    return cfg ? std::string(cfg->Name.view()) : std::string();
}

std::string AllAttrsCtrl::GetAttrKeyName(AttrType type) const {
    const auto* cfg = GetAttrCfg(type);
    return cfg ? std::string(cfg->KeyName.view()) : std::string();
}

std::string AllAttrsCtrl::GetAttrDesc(AttrType type) const {
    const auto* cfg = GetAttrCfg(type);
    return cfg ? std::string(cfg->Desc.view()) : std::string();
}

AttrCtrl* AllAttrsCtrl::GetAttrCtrl(AttrType type) {
    const auto it = _allAttrs.find(type);
    // The pointer stays valid when other types are added, because std::map does not move its
    // elements.
    return it != _allAttrs.end() ? &it->second : nullptr;
}

std::int64_t AllAttrsCtrl::GetAttrValue(AttrType type) const {
    const auto it = _allAttrs.find(type);
    return it != _allAttrs.end() ? it->second.Value() : 0;
}

std::int64_t AllAttrsCtrl::GetFinalAttrValue(AttrType type) const {
    const auto it = _allAttrs.find(type);
    if (it == _allAttrs.end()) return 0;
    const cfg::Role::AttrCfg* record = it->second.Cfg();
    // Uses the capped value of the BitKey attribute, not its final value, so a bonus is not itself
    // raised by another bonus.
    const std::int64_t bitKeyAmount = record != nullptr ? GetAttrValue(record->BitKey) : 0;
    return cfg::Rules::LedgerFinal(record, it->second.Value(), bitKeyAmount);
}

void AllAttrsCtrl::AddValue(AttrType type, std::int64_t addValue, const std::string& key, bool updateAttr) {
    if (AttrCtrl* a = GetAttrCtrl(type)) a->AddValue(key, addValue, updateAttr);
}

void AllAttrsCtrl::ReduceValue(AttrType type, std::int64_t addValue, const std::string& key,
                               bool updateAttr) {
    // Goes through AddValue with its lower limit: taking 20 from 15 leaves 0, while a key not yet
    // present gets -20.
    AddValue(type, -addValue, key, updateAttr);
}

void AllAttrsCtrl::SetValue(AttrType type, std::int64_t value, const std::string& key, bool updateAttr) {
    if (AttrCtrl* a = GetAttrCtrl(type)) a->SetValue(key, value, updateAttr);
}

void AllAttrsCtrl::AddValueByList(std::span<const cfg::Role::AddAttr> addAttrs, const std::string& key,
                                  bool updateAttr) {
    // With updateAttr set, the recompute and callbacks run after each entry, so a callback can see
    // a list that is half applied.
    for (const cfg::Role::AddAttr& a : addAttrs) AddValue(a.Type, a.Value, key, updateAttr);
}

void AllAttrsCtrl::ReduceValueByList(std::span<const cfg::Role::AddAttr> addAttrs, const std::string& key,
                                     bool updateAttr) {
    for (const cfg::Role::AddAttr& a : addAttrs) ReduceValue(a.Type, a.Value, key, updateAttr);
}

void AllAttrsCtrl::SetValueByList(std::span<const cfg::Role::AddAttr> addAttrs, const std::string& key,
                                  bool updateAttr) {
    // Entries of one type share the key, so the last one wins: 10 then 5 leaves 5, where
    // AddValueByList would add 15.
    for (const cfg::Role::AddAttr& a : addAttrs) SetValue(a.Type, a.Value, key, updateAttr);
}

void AllAttrsCtrl::ResetValue(const std::string& key, bool updateAttr) {
    for (auto& [type, attr] : _allAttrs) attr.ResetByKey(key, updateAttr);
}

bool AllAttrsCtrl::CheckValueByList(std::span<const cfg::Role::AddAttr> checkAttrs) const {
    // Compares final values, bonus included. An empty list passes, and an unknown type counts as
    // 0.
    return std::all_of(checkAttrs.begin(), checkAttrs.end(),
                       [this](const cfg::Role::AddAttr& a) { return GetFinalAttrValue(a.Type) >= a.Value; });
}

void AllAttrsCtrl::RegisterOnValueChanged(AttrType type, const AttrCtrl::Callback& callback) {
    const cfg::Role::AttrCfg* cfg = GetAttrCfg(type);
    if (cfg == nullptr) return;
    // The final value depends on the attribute and on its BitKey attribute, so the callback is
    // attached to both. UnRegisterOnValueChanged mirrors this and needs the same shared pointer.
    if (AttrCtrl* a = GetAttrCtrl(cfg->Key)) a->RegisterOnValueChanged(callback);
    if (cfg->BitKey != AttrType::NU)
        if (AttrCtrl* b = GetAttrCtrl(cfg->BitKey)) b->RegisterOnValueChanged(callback);
}

void AllAttrsCtrl::UnRegisterOnValueChanged(AttrType type, const AttrCtrl::Callback& callback) {
    const cfg::Role::AttrCfg* cfg = GetAttrCfg(type);
    if (cfg == nullptr) return;
    if (AttrCtrl* a = GetAttrCtrl(cfg->Key)) a->UnregisterOnValueChanged(callback);
    if (cfg->BitKey != AttrType::NU)
        if (AttrCtrl* b = GetAttrCtrl(cfg->BitKey)) b->UnregisterOnValueChanged(callback);
}

void AllAttrsCtrl::UseSaveData(const AttrsSaveData* attrsSaveData) {
    if (attrsSaveData == nullptr) return;
    const std::size_t n =
        std::min(attrsSaveData->AllRoleAttrsKey.size(), attrsSaveData->AllRoleAttrsDetail.size());
    // Pairs beyond the shorter list, unknown types and null maps are skipped, and types not in the
    // save keep their contributions. Callbacks run inside the loop, when later attributes may not
    // be loaded yet.
    for (std::size_t i = 0; i < n; ++i) {
        AttrCtrl* a = GetAttrCtrl(static_cast<AttrType>(attrsSaveData->AllRoleAttrsKey[i]));
        if (a == nullptr || !attrsSaveData->AllRoleAttrsDetail[i]) continue;
        a->SetAttrs(attrsSaveData->AllRoleAttrsDetail[i]);
        a->UpdateAttr();
    }
}

void AllAttrsCtrl::ToSaveData(AttrsSaveData& attrsSaveData) const {
    attrsSaveData.Clear();
    for (const auto& [type, attr] : _allAttrs) {
        attrsSaveData.AllRoleAttrsKey.push_back(static_cast<std::int64_t>(type));
        // Hands out the live map, so later changes to the attribute show in the save data until it
        // is filled again.
        attrsSaveData.AllRoleAttrsDetail.push_back(attr.SharedAttrs());
    }
}

std::string AllAttrsCtrl::GetAllAttrInfo() {
    if (!_strBuilder) _strBuilder = std::make_unique<std::string>();
    // The buffer is reused between calls, so it is emptied first; the caller gets a copy.
    _strBuilder->clear();
    for (const auto& [type, attr] : _allAttrs) {
        const cfg::Role::AttrCfg* cfg = attr.Cfg();
        *_strBuilder += fmt::format("{0}: {1}\n", cfg ? cfg->Name.view() : std::string_view(),
                                    GetFinalAttrValue(cfg ? cfg->Key : type));
        *_strBuilder += attr.Info();
    }
    return *_strBuilder;
}

}  // namespace App::Runtime::Equipment
