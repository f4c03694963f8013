#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Oru/Core/Extensions/StringExtension.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Ref.h"
#include "Vell/Core/Transform.h"

namespace Oru::Core::Extensions::TransformExtension {

using TransformRef = Vell::Ref<Vell::Transform>;
using TransformPredicate = std::function<bool(const TransformRef&)>;

// With a path, the component on the descendant it names ("A/B/C", one child
// name per step); without one, the first direct child that has such a component.
template <class T>
void GetComponentAtPath(const TransformRef& self, MaybeText path, Vell::Ref<T>& result) {
    result = {};
    if (!self.IsAlive()) throw Vell::ArgumentNullError::ForParameter("self");
    if (path) {
        const TransformRef found = self->Find(*path);
        if (!found.IsSet()) return;
        if constexpr (std::is_base_of_v<Vell::Transform, T>)
            result = found.template As<T>();
        else
            result = found->template GetComponent<T>();
        return;
    }
    for (int i = 0; i < self->childCount(); ++i) {
        const TransformRef child = self->GetChild(i);
        if constexpr (std::is_base_of_v<Vell::Transform, T>)
            result = child.template As<T>();
        else
            result = child->template GetComponent<T>();
        if (result.IsSet()) return;
    }
}

template <class T>
Vell::Ref<T> GetComponentAtPath(const TransformRef& self, MaybeText path) {
    Vell::Ref<T> result;
    GetComponentAtPath(self, path, result);
    return result;
}

TransformRef FirstChild(const TransformRef& transform);
TransformRef LastChild(const TransformRef& transform);
void ActiveChilds(const TransformRef& self, bool isActive);
void ResetTRS(const TransformRef& self);
void ResetTRS(const TransformRef& self, const TransformRef& parent);
void ResetTRS(const TransformRef& self, const TransformRef& parent, bool active);
TransformRef AddChild(const TransformRef& self, std::string name);
TransformRef AddChild(const TransformRef& self, const Vell::Ref<Vell::GameObject>& original,
                      std::string name);
// Deferred to the end of the frame while the game plays, at once otherwise.
void DestroyAllChildren(const TransformRef& self);
std::string WholePath(const TransformRef& self);
std::vector<TransformRef> GetChildren(const TransformRef& self);
std::vector<TransformRef> GetChildrenExcept(const TransformRef& self, const TransformPredicate& except);

template <class T>
std::vector<Vell::Ref<T>> GetComponentsInDirectChildren(const TransformRef& self) {
    std::vector<Vell::Ref<T>> out;
    for (int i = 0; i < self->childCount(); ++i)
        if (Vell::Ref<T> c = self->GetChild(i)->template GetComponent<T>(); c.IsSet()) out.push_back(c);
    return out;
}

// Kept children first, then each kept child's descendants in turn; a child
// left out takes its subtree with it.
std::vector<TransformRef> GetDescendants(const TransformRef& self);
std::vector<TransformRef> GetDescendantsExcept(const TransformRef& self, const TransformPredicate& except);
// A transform is its own ancestor.
bool IsAncestorOf(const TransformRef& self, const TransformRef& other);
void GetDescendantsAndRelativePaths(const TransformRef& self,
                                    std::unordered_map<TransformRef, std::string>& mapDescendantToPath);
void GetDescendantsAndRelativePaths(const TransformRef& self, const std::string& currentPath,
                                    std::unordered_map<TransformRef, std::string>& mapDescendantToPath);
// A root counts 1.
int GetNumberOfAncestors(const TransformRef& self);

}  // namespace Oru::Core::Extensions::TransformExtension
