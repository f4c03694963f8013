#include "Oru/Core/Extensions/TransformExtension.h"

#include "Vell/Platform/Application.h"

namespace Oru::Core::Extensions::TransformExtension {

TransformRef FirstChild(const TransformRef& transform) {
    if (!transform.IsAlive()) throw Vell::ArgumentNullError::ForParameter("transform");
    return transform->childCount() > 0 ? transform->GetChild(0) : TransformRef();
}

TransformRef LastChild(const TransformRef& transform) {
    if (!transform.IsAlive()) throw Vell::ArgumentNullError::ForParameter("transform");
    const int n = transform->childCount();
    return n > 0 ? transform->GetChild(n - 1) : TransformRef();
}

void ActiveChilds(const TransformRef& self, bool isActive) {
    if (!self.IsAlive()) return;
    for (int i = 0; i < self->childCount(); ++i) self->GetChild(i)->gameObject()->SetActive(isActive);
}

void ResetTRS(const TransformRef& self) {
    self->localPosition(Vell::Vector3::zero());
    self->localRotation(Vell::Quaternion::identity());
    self->localScale(Vell::Vector3::one());
}

void ResetTRS(const TransformRef& self, const TransformRef& parent) {
    self->SetParent(parent, true);
    ResetTRS(self);
}

void ResetTRS(const TransformRef& self, const TransformRef& parent, bool active) {
    ResetTRS(self, parent);
    self->gameObject()->SetActive(active);
}

TransformRef AddChild(const TransformRef& self, std::string name) {
    const TransformRef child = Vell::GameObject::Create(std::move(name))->transform();
    ResetTRS(child, self);
    return child;
}

TransformRef AddChild(const TransformRef& self, const Vell::Ref<Vell::GameObject>& original,
                      std::string name) {
    const Vell::Ref<Vell::GameObject> copy = Vell::GameObject::Instantiate(original, self);
    copy->name(std::move(name));
    return copy->transform();
}

void DestroyAllChildren(const TransformRef& self) {
    const std::vector<TransformRef> children = GetChildren(self);
    const bool playing = Vell::Application::isPlaying();
    for (const TransformRef& child : children) {
        if (playing)
            Vell::Object::Destroy(child->gameObject());
        else
            Vell::Object::DestroyImmediate(child->gameObject());
    }
}

std::string WholePath(const TransformRef& self) {
    std::string path = self->gameObject()->name();
    for (TransformRef t = self->parent(); t.IsSet(); t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

std::vector<TransformRef> GetChildren(const TransformRef& self) {
    return GetChildrenExcept(self, nullptr);
}

std::vector<TransformRef> GetChildrenExcept(const TransformRef& self, const TransformPredicate& except) {
    std::vector<TransformRef> out;
    const int n = self->childCount();
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        TransformRef child = self->GetChild(i);
        if (!except || !except(child)) out.push_back(std::move(child));
    }
    return out;
}

std::vector<TransformRef> GetDescendants(const TransformRef& self) {
    return GetDescendantsExcept(self, nullptr);
}

std::vector<TransformRef> GetDescendantsExcept(const TransformRef& self, const TransformPredicate& except) {
    std::vector<TransformRef> out = GetChildrenExcept(self, except);
    const std::size_t kept = out.size();
    for (std::size_t i = 0; i < kept; ++i) {
        const std::vector<TransformRef> below = GetDescendantsExcept(out[i], except);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

// Missing here is an empty reference or a destroyed object.
bool IsAncestorOf(const TransformRef& self, const TransformRef& other) {
    if (!self.IsAlive()) throw Vell::ArgumentNullError::ForParameter("self");
    if (!other.IsAlive()) throw Vell::ArgumentNullError::ForParameter("other");
    for (TransformRef t = other; t.IsAlive(); t = t->parent())
        if (t == self) return true;
    return false;
}

void GetDescendantsAndRelativePaths(const TransformRef& self,
                                    std::unordered_map<TransformRef, std::string>& mapDescendantToPath) {
    GetDescendantsAndRelativePaths(self, std::string(), mapDescendantToPath);
}

void GetDescendantsAndRelativePaths(const TransformRef& self, const std::string& currentPath,
                                    std::unordered_map<TransformRef, std::string>& mapDescendantToPath) {
    for (int i = 0; i < self->childCount(); ++i) {
        const TransformRef child = self->GetChild(i);
        std::string path = currentPath + "/" + child->gameObject()->name();
        mapDescendantToPath[child] = path;
        GetDescendantsAndRelativePaths(child, path, mapDescendantToPath);
    }
}

int GetNumberOfAncestors(const TransformRef& self) {
    int count = 0;
    for (TransformRef t = self; t.IsAlive(); t = t->parent()) ++count;
    return count;
}

}  // namespace Oru::Core::Extensions::TransformExtension
