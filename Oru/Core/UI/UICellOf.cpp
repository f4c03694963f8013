#include "Oru/Core/UI/UICellOf.h"

#include <map>

#include "Vell/Core/Exception.h"

namespace Oru::Core::UI {
namespace {

std::map<std::string, std::function<std::vector<CellWidget>()>, std::less<>>& Lists() {
    static std::map<std::string, std::function<std::vector<CellWidget>()>, std::less<>> lists;
    return lists;
}

}  // namespace

void CellTemplates::Add(std::string list, std::function<std::vector<CellWidget>()> widgets) {
    Lists()[std::move(list)] = std::move(widgets);
}

std::vector<CellWidget> CellTemplates::Of(std::string_view list) {
    const auto it = Lists().find(list);
    return it == Lists().end() ? std::vector<CellWidget>{} : it->second();
}

nlohmann::ordered_json CellTemplates::Skeleton(std::string_view list, std::string_view rootName) {
    using OJson = nlohmann::ordered_json;
    if (Lists().find(list) == Lists().end())
        throw Vell::ArgumentError("'" + std::string(list) + "' is not a registered list");
    OJson root = {{"name", std::string(rootName)}, {"rect", {{"sizeDelta", {100, 100}}}}};
    root["components"] = OJson::array();
    root["children"] = OJson::array();
    for (const CellWidget& w : Of(list)) {
        OJson* node = &root;
        std::string_view rest = w.path;
        while (!rest.empty()) {
            const std::size_t slash = rest.find('/');
            const std::string part(rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            OJson& children = (*node)["children"];
            if (!children.is_array()) children = OJson::array();
            OJson* found = nullptr;
            for (OJson& c : children)
                if (c["name"] == part) found = &c;
            if (!found) {
                children.push_back({{"name", part}, {"rect", {{"sizeDelta", {100, 100}}}}});
                found = &children.back();
            }
            node = found;
        }
        // A node or its transform needs no component of its own.
        const Vell::ComponentRegistry::TypeInfo* target = Vell::ComponentRegistry::Find(w.type);
        if (!target || target->name == "RectTransform" || target->name == "Transform") continue;
        OJson& components = (*node)["components"];
        if (!components.is_array()) components = OJson::array();
        bool has = false;
        for (const OJson& c : components) has = has || c["type"] == target->name;
        if (!has) components.push_back({{"type", target->name}});
    }
    return root;
}

}  // namespace Oru::Core::UI
