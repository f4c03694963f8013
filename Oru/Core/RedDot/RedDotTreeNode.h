#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "Oru/Core/EventSystems/CallbackList.h"
#include "Oru/Core/RedDot/RangeString.h"

namespace Oru::RedDot::Runtime {

class RedDotMananger;

// One counter of the badge tree. Shared: the path cache, the dirty set and
// callers may keep a node after it was cut out of the tree.
class RedDotTreeNode : public std::enable_shared_from_this<RedDotTreeNode> {
public:
    using Listener = Oru::Core::Action<std::int32_t>;
    using ChildMap =
        std::unordered_map<std::string, std::shared_ptr<RedDotTreeNode>, SegmentHash, SegmentEqual>;

    explicit RedDotTreeNode(std::string name);
    RedDotTreeNode(std::string name, const std::shared_ptr<RedDotTreeNode>& parent);

    const std::string& Name() const { return _name; }
    void Name(std::string value) { _name = std::move(value); }
    std::int32_t Value() const { return _value; }
    // Notifies nobody and marks nothing.
    void Value(std::int32_t value) { _value = value; }
    std::shared_ptr<RedDotTreeNode> Parent() const { return _parent.lock(); }
    void Parent(const std::shared_ptr<RedDotTreeNode>& parent) { _parent = parent; }

    const std::string& FullPath() const;
    // Null while no child was ever added.
    const ChildMap* ChildNodes() const { return _children.get(); }
    // All descendants.
    std::int32_t ChildCount() const;

    void AddListener(Listener callback);
    void RemoveListener(const Listener& callback);
    void RemoveAllListener() { _onChangedCallback.Clear(); }

    // A leaf write; inner nodes only take sums.
    void ChangeValue(std::int32_t newValue);
    // Sum of the direct children as they are now.
    void ChangeValue();
    void InternalChangeValue(std::int32_t newValue);

    std::shared_ptr<RedDotTreeNode> GetChild(const RangeString& key) const;
    std::shared_ptr<RedDotTreeNode> AddChild(const RangeString& key);
    std::shared_ptr<RedDotTreeNode> GetOrAddChild(const RangeString& key);
    bool RemoveChild(const RangeString& key);
    void RemoveAllChild();

    std::string ToString() const { return FullPath(); }

private:
    friend class RedDotMananger;

    std::shared_ptr<RedDotMananger> Manager() const { return _manager.lock(); }

    std::unique_ptr<ChildMap> _children;
    Oru::Core::CallbackList<std::int32_t> _onChangedCallback;
    mutable std::string _fullPath;
    std::string _name;
    std::int32_t _value = 0;
    std::weak_ptr<RedDotTreeNode> _parent;
    std::weak_ptr<RedDotMananger> _manager;
    bool _dirty = false;  // in the manager's dirty set
};

}  // namespace Oru::RedDot::Runtime
