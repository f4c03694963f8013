/*
 * Resolves paths to nodes of a counter tree and carries changed counts upwards. A path is looked
 * up in _allNodes first and walked from the root only on a miss. A changed node marks its parent
 * dirty, and Update recomputes the marked nodes, whose own changes mark the next level up.
 * OnSingletonInit must run before any path is resolved, since it creates the root.
 */
#include "Oru/Core/RedDot/RedDotMananger.h"

#include "Vell/Core/Exception.h"

namespace Oru::RedDot::Runtime {

void RedDotMananger::OnSingletonInit() {
    MonoSingleton::OnSingletonInit();
    if (_root) return;  // a second init must not drop the counts and listeners
    _separator = '/';
    _root = std::make_shared<RedDotTreeNode>("Root");
    // Children copy the manager from their parent, so setting it on the root reaches every node
    // added below.
    _root->_manager = std::static_pointer_cast<RedDotMananger>(shared_from_this());
}

// For "A/BC" the separator at index 1 yields the range 0..0, "A", and start becomes 2; the rest,
// 2..3, is "BC". "/A" fails with i = 0 and start = 0, "A//B" with both at 2.
RedDotMananger::NodePtr RedDotMananger::GetTreeNode(std::string_view path) {
    if (path.empty()) throw Vell::Exception("路径不合法，不能为空");
    if (const auto it = _allNodes.find(path); it != _allNodes.end()) return it->second;

    NodePtr current = _root;
    int start = 0;
    const int last = static_cast<int>(path.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (path[static_cast<std::size_t>(i)] != _separator) continue;
        if (i == last) throw Vell::Exception("路径不合法，不能以路径分隔符结尾：" + std::string(path));
        if (i <= start)
            throw Vell::Exception("路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：" +
                                  std::string(path));
        current = current->GetOrAddChild(RangeString(path, start, i - 1));
        start = i + 1;
    }
    current = current->GetOrAddChild(RangeString(path, start, last));
    _allNodes.emplace(std::string(path), current);
    return current;
}

RedDotMananger::NodePtr RedDotMananger::AddListener(std::string_view path,
                                                    RedDotTreeNode::Listener callback) {
    if (!callback) return nullptr;
    NodePtr node = GetTreeNode(path);
    node->AddListener(std::move(callback));
    return node;
}

void RedDotMananger::RemoveListener(std::string_view path, const RedDotTreeNode::Listener& callback) {
    if (!callback) return;
    GetTreeNode(path)->RemoveListener(callback);
}

void RedDotMananger::RemoveAllListener(std::string_view path) {
    GetTreeNode(path)->RemoveAllListener();
}

void RedDotMananger::ChangeValue(std::string_view path, std::int32_t newValue) {
    GetTreeNode(path)->ChangeValue(newValue);
}

// Asking for an unknown path builds its nodes and returns 0.
std::int32_t RedDotMananger::GetValue(std::string_view path) {
    return GetTreeNode(path)->Value();
}

bool RedDotMananger::RemoveTreeNode(std::string_view path) {
    const auto it = _allNodes.find(path);
    if (it == _allNodes.end()) return false;
    // Holds the node past the erase, as its parent and name are still needed.
    const NodePtr node = it->second;
    _allNodes.erase(it);
    const NodePtr parent = node->Parent();
    return parent && parent->RemoveChild(RangeString(node->Name()));
}

void RedDotMananger::RemoveAllTreeNode() {
    _root->RemoveAllChild();
    _allNodes.clear();
}

void RedDotMananger::MarkDirtyNode(const NodePtr& node) {
    // The flag keeps a node in the list once, so many leaves changing under one parent cost a
    // single sum.
    if (!node || node->_dirty || node->Name() == _root->Name()) return;
    node->_dirty = true;
    _dirtyNodes.push_back(node);
}

void RedDotMananger::Update() {
    if (_dirtyNodes.empty()) return;
    _tempDirtyNodes.clear();
    _tempDirtyNodes.swap(_dirtyNodes);
    // All flags are cleared before any sum, so a node in this batch can be marked again by its
    // child and be summed once more next frame. With A/B/C set from 0 to 5, the first Update makes
    // B 5 and the second makes A 5.
    for (const NodePtr& node : _tempDirtyNodes) node->_dirty = false;
    for (const NodePtr& node : _tempDirtyNodes) node->ChangeValue();
    _tempDirtyNodes.clear();
}

}  // namespace Oru::RedDot::Runtime
