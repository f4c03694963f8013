#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Oru/Core/RedDot/RedDotTreeNode.h"
#include "Oru/Core/Singleton/MonoSingleton.h"

namespace Oru::RedDot::Runtime {

// Every badge count of the game as one tree addressed by paths like "A/B/C".
// Leaves are written directly; inner sums catch up one level per frame.
class RedDotMananger final : public Oru::Singleton::MonoSingleton<RedDotMananger> {
public:
    using NodePtr = std::shared_ptr<RedDotTreeNode>;

    void OnSingletonInit() override;

    // Builds every missing node on the way; never null.
    NodePtr GetTreeNode(std::string_view path);
    // Null, touching nothing, for an empty callback.
    NodePtr AddListener(std::string_view path, RedDotTreeNode::Listener callback);
    void RemoveListener(std::string_view path, const RedDotTreeNode::Listener& callback);
    void RemoveAllListener(std::string_view path);
    void ChangeValue(std::string_view path, std::int32_t newValue);
    std::int32_t GetValue(std::string_view path);
    // Only a path that was asked for can be removed.
    bool RemoveTreeNode(std::string_view path);
    void RemoveAllTreeNode();
    void MarkDirtyNode(const NodePtr& node);

    char Separator() const { return _separator; }
    void Separator(char value) { _separator = value; }
    std::string& CachedStringBuilder() { return _cachedStringBuilder; }
    void CachedStringBuilder(std::string value) { _cachedStringBuilder = std::move(value); }
    const NodePtr& Root() const { return _root; }
    void Root(NodePtr value) { _root = std::move(value); }

    std::function<void()> onNodeNumChangedCallback;
    std::function<void(RedDotTreeNode&, std::int32_t)> onNodeValueChangedCallback;

protected:
    void Update() override;

private:
    std::unordered_map<std::string, NodePtr, SegmentHash, SegmentEqual> _allNodes;
    // In order of first marking; the snapshot is reused so a frame allocates nothing.
    std::vector<NodePtr> _dirtyNodes;
    std::vector<NodePtr> _tempDirtyNodes;
    char _separator = '/';
    std::string _cachedStringBuilder;
    NodePtr _root;
};

}  // namespace Oru::RedDot::Runtime
