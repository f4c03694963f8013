#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Core/GameObject.h"

namespace Vell {

// Builds UI prefabs from their JSON (see assets/README.md). Only registered
// component types and fields are built; anything else fails with a
// FormatError naming the address and the node. References are paths from
// the prefab's root, resolved once the whole tree exists; a path that
// matches nothing leaves the reference empty and logs a warning.
class PrefabLoader {
public:
    // The built prefab: an active root kept under a hidden, inactive holder,
    // so that it never wakes; Instantiate makes live copies.
    static Ref<GameObject> Load(const std::vector<std::uint8_t>& bytes, std::string_view address);
    static Ref<GameObject> Load(const nlohmann::json& prefab, std::string_view address);
    // Builds the tree under a parent (none: a root of the active scene), awake at once.
    static Ref<GameObject> Build(const nlohmann::json& prefab, std::string_view address,
                                 const Ref<Transform>& parent);

    // Makes the catalog's "prefab" kind build through this loader.
    static void RegisterAssetKind();

    // A skeleton prefab for a registered controller type: a root holding
    // the controller, and a node for each of its references' default paths
    // with the referenced component on it.
    static nlohmann::ordered_json Skeleton(std::string_view controllerType, std::string_view rootName);
    // The node at `path` below `root` in a skeleton, made with its parents
    // where missing; a component type is added once.
    static nlohmann::ordered_json& SkeletonNode(nlohmann::ordered_json& root, std::string_view path);
    static void AddSkeletonComponent(nlohmann::ordered_json& node, const std::string& type);
};

}  // namespace Vell
