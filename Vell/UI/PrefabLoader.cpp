/*
 * Turns prefab JSON into a tree of GameObjects, rejecting unknown keys as it goes, and writes
 * starter JSON for a controller type. Load and Build both construct under an inactive holder, so
 * components stay asleep while fields are read and the lookups queued in the context are resolved;
 * Build then moves the root to its real parent. Catalog loads arrive through the decoder
 * registered here, which makes the catalog available to the build while it runs.
 */
#include "Vell/UI/PrefabLoader.h"

#include <map>
#include <typeindex>

#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Core/Exception.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/PrefabCatalog.h"
#include "Vell/UI/RectTransform.h"

namespace Vell {
namespace {

using Json = nlohmann::json;

// Node calls itself for each level, so this bounds the stack a file can use. The root is depth 0
// and depth 64 still passes.
constexpr int kMaxDepth = 64;
constexpr int kMaxNodes = 100000;

// State of a single build: the node count and the context's root and queue cover one tree, so each
// build needs a new Builder. The code after a ctx.Fail call relies on it not returning.
struct Builder {
    PrefabContext ctx;
    int nodes = 0;

    void ReadRect(RectTransform& rt, const Json& rect, const std::string& where) {
        if (!rect.is_object()) ctx.Fail(where, "'rect' must be an object");
        // Json iterates its keys in sorted order, not in file order. That does no harm to anchors,
        // pivot, size and position, since each setter stores its own value and places the node
        // again from all of them.
        for (const auto& [key, value] : rect.items()) {
            Vector2 v2;
            Vector3 v3;
            const std::string field = where + " rect '" + key + "'";
            auto vec2 = [&, &value = value] {
                if (!JsonField<Vector2>::Read(value, v2)) ctx.Fail(field, "must be [x, y]");
                return v2;
            };
            auto vec3 = [&, &value = value] {
                if (!JsonField<Vector3>::Read(value, v3)) ctx.Fail(field, "must be [x, y] or [x, y, z]");
                return v3;
            };
            if (key == "anchorMin")
                rt.anchorMin(vec2());
            else if (key == "anchorMax")
                rt.anchorMax(vec2());
            else if (key == "pivot")
                rt.pivot(vec2());
            else if (key == "sizeDelta")
                rt.sizeDelta(vec2());
            else if (key == "anchoredPosition")
                rt.anchoredPosition3D(vec3());
            else if (key == "localScale") {
                Vector3 s = vec3();
                // A scale given as [2, 2] becomes (2, 2, 1), so leaving out z does not flatten the
                // node.
                if (value.size() == 2) s.z = 1.0f;
                rt.localScale(s);
            } else if (key == "localEulerAngles")
                rt.localEulerAngles(vec3());
            else
                ctx.Fail(field, "is not a rect field");
        }
    }

    void ReadComponent(GameObject& node, const Json& c, const std::string& where) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            ctx.Fail(where, "has a component without a \"type\"");
        const std::string type = c["type"].get<std::string>();
        const ComponentRegistry::TypeInfo* info = ComponentRegistry::Find(type);
        const std::string at = where + " component '" + type + "'";
        if (!info) ctx.Fail(at, "is not a registered component type");
        // All keys are checked before the component is added, so a misspelt field fails by name
        // instead of being ignored. "type" and "enabled" are handled here and are not registered
        // fields.
        for (const auto& [key, value] : c.items()) {
            if (key == "type" || key == "enabled") continue;
            if (!info->Field(key))
                ctx.Fail(at + " field '" + key + "'", "is not a serialized field of the type");
        }
        Ref<Component> component = info->add(node);
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean()) ctx.Fail(at + " field 'enabled'", "must be true or false");
            // On a component that is not a Behaviour the value is still checked but has no effect.
            if (auto b = component.As<Behaviour>(); b.IsSet()) b->enabled(c["enabled"].get<bool>());
        }
        // Fields are read in registration order. A missing reference with a default path is read
        // as if the JSON held that path; any other missing field keeps the value the component was
        // created with.
        for (const ComponentRegistry::FieldInfo& f : info->fields) {
            const std::string fieldAt = at + " field '" + f.name + "'";
            if (c.contains(f.name))
                f.read(*component, c[f.name], ctx, fieldAt);
            else if (f.isReference && !f.defaultPath.empty())
                f.read(*component, Json(f.defaultPath), ctx, fieldAt);
        }
    }

    // Builds a node, then its children below it. Errors name the parent until the node's own name
    // has been checked, and the full path after that: "Icon" under "Panel/Button" is reported as
    // "Panel/Button/Icon".
    Ref<GameObject> Node(const Json& j, const Ref<Transform>& parent, const std::string& parentPath,
                         int depth) {
        const std::string where0 =
            parentPath.empty() ? std::string("root") : "node under '" + parentPath + "'";
        if (!j.is_object()) ctx.Fail(where0, "is not an object");
        if (depth > kMaxDepth) ctx.Fail(where0, "nests deeper than 64 levels");
        if (++nodes > kMaxNodes) ctx.Fail(where0, "has more than 100000 nodes");
        for (const auto& [key, value] : j.items())
            if (key != "name" && key != "active" && key != "layer" && key != "rect" && key != "components" &&
                key != "children")
                ctx.Fail(where0, "has an unknown key '" + key + "'");
        if (!j.contains("name") || !j["name"].is_string()) ctx.Fail(where0, "has no \"name\"");
        const std::string name = j["name"].get<std::string>();
        // A slash separates the parts of a reference path, so a name holding one could not be
        // reached.
        if (name.empty() || name.find('/') != std::string::npos)
            ctx.Fail(where0, "has a name that is empty or holds '/'");
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        const std::string where = "node '" + path + "'";

        Ref<GameObject> g = GameObject::Create<RectTransform>(name);
        // Recorded as soon as the root exists, so that a failure further on can still destroy the
        // partial tree.
        if (!ctx.root.IsSet()) ctx.root = g;
        // Parenting comes before any component is added: under the inactive holder the node is
        // asleep, and its components do not wake half filled.
        if (parent.IsSet()) g->transform()->SetParent(parent, false);
        if (j.contains("layer")) {
            int layer = 0;
            if (!JsonField<int>::Read(j["layer"], layer) || layer < 0 || layer > 31)
                ctx.Fail(where + " 'layer'", "must be 0 to 31");
            g->layer(layer);
        }
        auto rt = g->transform().As<RectTransform>();
        if (j.contains("rect")) ReadRect(*rt, j["rect"], where);
        if (j.contains("components")) {
            if (!j["components"].is_array()) ctx.Fail(where, "'components' must be a list");
            for (const Json& c : j["components"]) ReadComponent(*g, c, where);
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) ctx.Fail(where, "'children' must be a list");
            for (const Json& c : j["children"]) Node(c, g->transform(), path, depth + 1);
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) ctx.Fail(where + " 'active'", "must be true or false");
            if (!j["active"].get<bool>()) g->SetActive(false);
        }
        return g;
    }
};

Ref<GameObject> Holder() {
    static Ref<GameObject> holder;
    // The static reference can outlast the object it names, so a destroyed holder is replaced by a
    // new one.
    if (!holder.IsAlive()) {
        holder = GameObject::Create<RectTransform>("Prefabs");
        holder->hideFlags = 61;
        holder->SetActive(false);
        // Loaded prefabs belong to the catalog, not to the scene of the moment.
        Object::DontDestroyOnLoad(holder);
    }
    return holder;
}

Ref<GameObject> BuildUnder(const Json& prefab, std::string_view address, const Ref<Transform>& parent) {
    Builder b;
    b.ctx.address = std::string(address);
    Ref<GameObject> root;
    try {
        // Lookups run only after Node has returned, so a reference may point to a node that comes
        // later in the JSON. They sit inside the try because a lookup that throws must also take
        // the tree down.
        root = b.Node(prefab, parent, "", 0);
        for (auto& resolve : b.ctx.deferred) resolve();
    } catch (...) {
        // A failed build leaves nothing behind.
        if (b.ctx.root.IsSet()) Object::DestroyImmediate(b.ctx.root);
        throw;
    }
    return root;
}

}  // namespace

Ref<GameObject> PrefabLoader::Load(const std::vector<std::uint8_t>& bytes, std::string_view address) {
    // With exceptions turned off, bad input gives a discarded value, which lets the error carry
    // the prefab's address.
    Json j = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded()) throw FormatError("prefab '" + std::string(address) + "': not valid JSON");
    return Load(j, address);
}

Ref<GameObject> PrefabLoader::Load(const Json& prefab, std::string_view address) {
    return BuildUnder(prefab, address, Holder()->transform());
}

Ref<GameObject> PrefabLoader::Build(const Json& prefab, std::string_view address,
                                    const Ref<Transform>& parent) {
    // Built asleep, then moved: components wake with their references set.
    Ref<GameObject> root = BuildUnder(prefab, address, Holder()->transform());
    // Passing false keeps the local values, and the parent change places the rectangle again
    // within its new parent. Under an inactive parent the tree stays asleep.
    root->transform()->SetParent(parent, false);
    return root;
}

void PrefabLoader::RegisterAssetKind() {
    // Makes repeated calls harmless, including one after the static initialiser below.
    if (AssetDecoders::Has("prefab")) return;
    AssetDecoders::Register(
        "prefab",
        [](const std::vector<std::uint8_t>& bytes, const ResourceLocation& location,
           const AssetDecoders::ReadSibling& files) -> Ref<Object> {
            // Must stay alive for the whole Load, because fields that name assets by address read
            // them through it. Its destructor restores the previous source even when the load
            // throws.
            const PrefabCatalog::Scope scope(location, files);
            return Load(bytes, location.primaryKey.empty() ? location.internalId : location.primaryKey);
        });
}

namespace {
// Registers the kind during static initialisation; the comma expression gives the void call a
// value to store.
[[maybe_unused]] const bool registered = (PrefabLoader::RegisterAssetKind(), true);
}  // namespace

// The ordered JSON type keeps keys as inserted, so the name comes first in the output. Plain value
// fields are left out, and the component's own defaults apply when the skeleton is loaded.
nlohmann::ordered_json PrefabLoader::Skeleton(std::string_view controllerType, std::string_view rootName) {
    using OJson = nlohmann::ordered_json;
    const ComponentRegistry::TypeInfo* info = ComponentRegistry::Find(controllerType);
    if (!info)
        throw ArgumentError("'" + std::string(controllerType) + "' is not a registered component type");
    // Anchors from 0 to 1 with no extra size make the root fill its parent.
    OJson root = {{"name", std::string(rootName)},
                  {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}};
    OJson controller = {{"type", info->name}};
    for (const ComponentRegistry::FieldInfo& f : info->fields)
        if (f.isList)
            controller[f.name] = OJson::array();
        else if (f.isReference)
            controller[f.name] = f.defaultPath.empty() ? OJson() : OJson(f.defaultPath);
    root["components"] = OJson::array({controller});
    root["children"] = OJson::array();

    for (const ComponentRegistry::FieldInfo& f : info->fields) {
        if (!f.isReference || f.defaultPath.empty()) continue;
        // The returned reference is good only until another node is added, since growing a
        // children array can move its elements. It is therefore used at once and looked up again
        // for each field.
        OJson& node = SkeletonNode(root, f.defaultPath);
        const ComponentRegistry::TypeInfo* target = ComponentRegistry::Find(f.referenceType);
        // RectTransform is skipped because Node creates every object with one.
        if (target && target->name != "RectTransform") AddSkeletonComponent(node, target->name);
    }
    return root;
}

// Walks the path a part at a time, making what is missing: "Panel/Title" finds or adds Panel, then
// Title inside it. An empty path returns the root itself.
nlohmann::ordered_json& PrefabLoader::SkeletonNode(nlohmann::ordered_json& root, std::string_view path) {
    using OJson = nlohmann::ordered_json;
    OJson* node = &root;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string part(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        OJson& children = (*node)["children"];
        // Indexing a missing key inserts null, which is turned into a list here before it is
        // searched.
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
    return *node;
}

void PrefabLoader::AddSkeletonComponent(nlohmann::ordered_json& node, const std::string& type) {
    nlohmann::ordered_json& components = node["components"];
    if (!components.is_array()) components = nlohmann::ordered_json::array();
    // Two references that lead to the same node and type share one component.
    for (const nlohmann::ordered_json& c : components)
        if (c["type"] == type) return;
    components.push_back({{"type", type}});
}

}  // namespace Vell
