#pragma once
#include "Vell/Core/Component.h"
#include "Vell/UI/Graphic.h"

namespace Vell {

class GameObject;

// Alpha, interactability and raycast blocking for a whole subtree.
class CanvasGroup : public Cloneable<CanvasGroup>, public ICanvasRaycastFilter {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other) = default;

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the groups over a node, up to an ignoring group.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Of(const GameObject& node);

    bool IsRaycastLocationValid(Vector2, const ICameraProjection*) const override { return blocksRaycasts; }
};

}  // namespace Vell
