/*
 * Implements one counter with its children, listeners and links to parent and manager. A leaf
 * write or a recomputed sum ends in InternalChangeValue, which notifies listeners and then asks
 * the manager to mark the parent dirty. Parents are never summed on the spot; the manager's Update
 * does that later. Parent and manager are weak links, so ownership runs only downwards, and a node
 * without a manager still works but passes nothing up.
 */
#include "Oru/Core/RedDot/RedDotTreeNode.h"

#include "Oru/Core/RedDot/RedDotMananger.h"
#include "Vell/Core/Exception.h"

namespace Oru::RedDot::Runtime {

RedDotTreeNode::RedDotTreeNode(std::string name) : _name(std::move(name)) {}

RedDotTreeNode::RedDotTreeNode(std::string name, const std::shared_ptr<RedDotTreeNode>& parent)
    : _name(std::move(name)), _parent(parent) {
    if (parent) _manager = parent->_manager;
}

// Built on first use by recursion through the parents, then cached. The root's name is left out,
// so B under A gives "A/B".
const std::string& RedDotTreeNode::FullPath() const {
    if (!_fullPath.empty()) return _fullPath;
    const std::shared_ptr<RedDotTreeNode> parent = Parent();
    const std::shared_ptr<RedDotMananger> manager = Manager();
    // Without a manager the root is recognised as the parent that has no parent itself.
    const bool parentIsRoot = manager ? parent == manager->Root() : (parent && !parent->Parent());
    if (parent && !parentIsRoot)
        _fullPath = parent->FullPath() + (manager ? manager->Separator() : '/') + _name;
    else
        _fullPath = _name;
    return _fullPath;
}

std::int32_t RedDotTreeNode::ChildCount() const {
    if (!_children) return 0;
    std::int32_t count = 0;
    // Each child counts as 1 plus its own descendants: children B and C, with D under B, give (1 +
    // 1) + (1 + 0) = 3.
    for (const auto& [key, child] : *_children) count += 1 + child->ChildCount();
    return count;
}

void RedDotTreeNode::AddListener(Listener callback) {
    if (!callback) return;
    _onChangedCallback.Add(std::move(callback));
}

void RedDotTreeNode::RemoveListener(const Listener& callback) {
    if (!callback) return;
    _onChangedCallback.Remove(callback);
}

void RedDotTreeNode::ChangeValue(std::int32_t newValue) {
    // A node whose children were all removed counts as a leaf again and can be written.
    if (_children && !_children->empty())
        throw Vell::Exception("不允许直接改变非叶子节点的值：" + FullPath());
    InternalChangeValue(newValue);
}

// With no children left the sum is 0, which is how a node falls back after its last child is
// removed.
void RedDotTreeNode::ChangeValue() {
    std::uint32_t sum = 0;  // wraps as the counts' own type would
    if (_children)
        for (const auto& [key, child] : *_children) sum += static_cast<std::uint32_t>(child->_value);
    InternalChangeValue(static_cast<std::int32_t>(sum));
}

void RedDotTreeNode::InternalChangeValue(std::int32_t newValue) {
    // An unchanged value stops the climb: children going from 2 and 3 to 3 and 2 still sum to 5,
    // so no listener runs and the parent is not marked.
    if (newValue == _value) return;
    _value = newValue;
    // A listener may drop the last outside reference to this node.
    const std::shared_ptr<RedDotTreeNode> self = shared_from_this();
    _onChangedCallback.Invoke(_value);
    const std::shared_ptr<RedDotMananger> manager = Manager();
    if (!manager) return;
    if (manager->onNodeValueChangedCallback) manager->onNodeValueChangedCallback(*this, _value);
    // Marked last, after the listeners and the manager's callback; for the root, Parent() is null
    // and the call does nothing.
    manager->MarkDirtyNode(Parent());
}

std::shared_ptr<RedDotTreeNode> RedDotTreeNode::GetChild(const RangeString& key) const {
    if (!_children) return nullptr;
    const auto it = _children->find(key);
    return it == _children->end() ? nullptr : it->second;
}

std::shared_ptr<RedDotTreeNode> RedDotTreeNode::AddChild(const RangeString& key) {
    if (_children && _children->find(key) != _children->end())
        throw Vell::Exception("子节点添加失败，不允许重复添加：" + FullPath());
    if (!_children) _children = std::make_unique<ChildMap>();
    const auto owner = Manager();
    // The builder is only scratch space; the name is an owned copy, so the child does not depend
    // on the path that key views.
    std::string name = owner ? key.ToString(owner->CachedStringBuilder()) : key.ToString();
    auto child = std::make_shared<RedDotTreeNode>(name, shared_from_this());
    _children->emplace(std::move(name), child);
    // Runs once the child is in the map, so the callback sees the new node.
    if (const auto manager = Manager(); manager && manager->onNodeNumChangedCallback)
        manager->onNodeNumChangedCallback();
    return child;
}

std::shared_ptr<RedDotTreeNode> RedDotTreeNode::GetOrAddChild(const RangeString& key) {
    if (std::shared_ptr<RedDotTreeNode> child = GetChild(key)) return child;
    return AddChild(key);
}

bool RedDotTreeNode::RemoveChild(const RangeString& key) {
    if (!_children || _children->empty()) return false;
    const auto it = _children->find(key);
    if (it == _children->end()) return false;
    const std::shared_ptr<RedDotMananger> manager = Manager();
    // Marking before the erase is fine because the sum is taken in a later Update, when the child
    // is already gone.
    if (manager) manager->MarkDirtyNode(shared_from_this());
    _children->erase(it);
    if (manager && manager->onNodeNumChangedCallback) manager->onNodeNumChangedCallback();
    return true;
}

void RedDotTreeNode::RemoveAllChild() {
    // An already empty node neither gets marked nor reports a change in the number of nodes.
    if (!_children || _children->empty()) return;
    _children->clear();
    const std::shared_ptr<RedDotMananger> manager = Manager();
    if (!manager) return;
    manager->MarkDirtyNode(shared_from_this());
    if (manager->onNodeNumChangedCallback) manager->onNodeNumChangedCallback();
}

}  // namespace Oru::RedDot::Runtime
