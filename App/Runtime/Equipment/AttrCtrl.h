#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Equipment {

// One attribute made of named contributions, capped by its record.
class AttrCtrl {
public:
    // Compared by identity, so the same callback can be taken off again.
    using Callback = std::shared_ptr<const std::function<void()>>;
    using Contributions = std::map<std::string, std::int64_t>;

    AttrCtrl() = default;
    explicit AttrCtrl(const cfg::Role::AttrCfg* cfg) : _cfg(cfg) {}

    std::int64_t Value() const { return _value; }
    const cfg::Role::AttrCfg* Cfg() const { return _cfg; }
    const Contributions& Attrs() const { return *_attrs; }
    void SetAttrs(std::shared_ptr<Contributions> attrs) { _attrs = attrs ? std::move(attrs) : _attrs; }
    const std::shared_ptr<Contributions>& SharedAttrs() const { return _attrs; }

    // An existing contribution never drops below 0; a first negative amount is kept as given.
    void AddValue(const std::string& key, std::int64_t addValue, bool updateAttr);
    void SetValue(const std::string& key, std::int64_t value, bool updateAttr);
    void ResetByKey(const std::string& key, bool updateAttr);
    void Reset();
    void UpdateAttr();
    void RegisterOnValueChanged(const Callback& callback);
    void UnregisterOnValueChanged(const Callback& callback);
    std::string Info() const;

private:
    std::int64_t _value = 0;
    std::shared_ptr<Contributions> _attrs = std::make_shared<Contributions>();
    std::vector<Callback> _onValueChanged;
    const cfg::Role::AttrCfg* _cfg = nullptr;
};

// The save form: type numbers and their contributions, side by side.
class AttrsSaveData {
public:
    std::vector<std::int64_t> AllRoleAttrsKey;
    std::vector<std::shared_ptr<AttrCtrl::Contributions>> AllRoleAttrsDetail;
    void Clear() {
        AllRoleAttrsKey.clear();
        AllRoleAttrsDetail.clear();
    }
};

// One AttrCtrl per attribute type of a fixed list.
class AllAttrsCtrl {
public:
    using AttrType = cfg::Role::AttrType;

    // Runs once; a null record in the list is skipped, since a type without
    // an attribute row has nothing to key it by.
    void Init(const std::vector<const cfg::Role::AttrCfg*>& attrCfgs);
    bool IsInit() const { return _isInit; }
    void AddAttrs(AttrType type, const cfg::Role::AttrCfg* cfg);
    void Reset();

    const std::map<AttrType, AttrCtrl>& AllAttrs() const { return _allAttrs; }
    const cfg::Role::AttrCfg* GetAttrCfg(AttrType type) const;
    std::string GetAttrName(AttrType type) const;
    std::string GetAttrKeyName(AttrType type) const;
    std::string GetAttrDesc(AttrType type) const;
    AttrCtrl* GetAttrCtrl(AttrType type);
    std::int64_t GetAttrValue(AttrType type) const;
    // The value raised by the percentage its BitKey attribute holds.
    std::int64_t GetFinalAttrValue(AttrType type) const;

    void AddValue(AttrType type, std::int64_t addValue, const std::string& key, bool updateAttr);
    void ReduceValue(AttrType type, std::int64_t addValue, const std::string& key, bool updateAttr);
    void SetValue(AttrType type, std::int64_t value, const std::string& key, bool updateAttr);
    void AddValueByList(std::span<const cfg::Role::AddAttr> addAttrs, const std::string& key,
                        bool updateAttr);
    void ReduceValueByList(std::span<const cfg::Role::AddAttr> addAttrs, const std::string& key,
                           bool updateAttr);
    void SetValueByList(std::span<const cfg::Role::AddAttr> addAttrs, const std::string& key,
                        bool updateAttr);
    void ResetValue(const std::string& key, bool updateAttr);
    bool CheckValueByList(std::span<const cfg::Role::AddAttr> checkAttrs) const;

    void RegisterOnValueChanged(AttrType type, const AttrCtrl::Callback& callback);
    void UnRegisterOnValueChanged(AttrType type, const AttrCtrl::Callback& callback);

    void UseSaveData(const AttrsSaveData* attrsSaveData);
    void ToSaveData(AttrsSaveData& attrsSaveData) const;
    std::string GetAllAttrInfo();

private:
    std::map<AttrType, AttrCtrl> _allAttrs;
    std::map<AttrType, const cfg::Role::AttrCfg*> _allAttrsCfg;
    bool _isInit = false;
    std::unique_ptr<std::string> _strBuilder;
};

}  // namespace App::Runtime::Equipment
