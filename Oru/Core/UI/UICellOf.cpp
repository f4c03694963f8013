/*
 * Maps a list's name to a function that yields its cell's widgets, and builds a cell prefab
 * skeleton from them. Functions are stored rather than results, so the widgets are gathered anew
 * at each query.
 */
#include "Oru/Core/UI/UICellOf.h"

#include <map>

#include "Vell/Core/Exception.h"
#include "Vell/UI/PrefabLoader.h"

namespace Oru::Core::UI {
namespace {

// A function-local static is built on first use, so static initialisers in other files can add to
// it in any order. The transparent comparison lets find take a string_view.
std::map<std::string, std::function<std::vector<CellWidget>()>, std::less<>>& Lists() {
    static std::map<std::string, std::function<std::vector<CellWidget>()>, std::less<>> lists;
    return lists;
}

}  // namespace

void CellTemplates::Add(std::string list, std::function<std::vector<CellWidget>()> widgets) {
    // A second registration under the same name replaces the first.
    Lists()[std::move(list)] = std::move(widgets);
}

std::vector<CellWidget> CellTemplates::Of(std::string_view list) {
    const auto it = Lists().find(list);
    return it == Lists().end() ? std::vector<CellWidget>{} : it->second();
}

nlohmann::ordered_json CellTemplates::Skeleton(std::string_view list, std::string_view rootName) {
    using OJson = nlohmann::ordered_json;
    // Of returns an empty list for unknown names too, so they must be told apart here.
    if (Lists().find(list) == Lists().end())
        throw Vell::ArgumentError("'" + std::string(list) + "' is not a registered list");
    OJson root = {{"name", std::string(rootName)}, {"rect", {{"sizeDelta", {100, 100}}}}};
    root["components"] = OJson::array();
    root["children"] = OJson::array();
    for (const CellWidget& w : Of(list)) {
        OJson& node = Vell::PrefabLoader::SkeletonNode(root, w.path);
        // A node or its transform needs no component of its own.
        const Vell::ComponentRegistry::TypeInfo* target = Vell::ComponentRegistry::Find(w.type);
        if (target && target->name != "RectTransform" && target->name != "Transform")
            Vell::PrefabLoader::AddSkeletonComponent(node, target->name);
    }
    return root;
}

}  // namespace Oru::Core::UI
