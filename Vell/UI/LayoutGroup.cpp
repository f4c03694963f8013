#include "Vell/UI/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Vell/Core/GameObject.h"
#include "Vell/UI/RectTransform.h"

namespace Vell {
namespace {

using Elements = std::vector<Ref<ILayoutElement>>;

// Layout runs every frame: element lists are reused rather than made per
// node. A list is taken and given back, so nested use just takes another.
std::vector<Elements>& FreeLists() {
    static std::vector<Elements> lists;
    return lists;
}
struct ScratchElements {
    Elements list;
    ScratchElements() {
        auto& free = FreeLists();
        if (!free.empty()) {
            list = std::move(free.back());
            free.pop_back();
        }
        list.clear();
    }
    ~ScratchElements() {
        list.clear();
        FreeLists().push_back(std::move(list));
    }
    ScratchElements(const ScratchElements&) = delete;
    ScratchElements& operator=(const ScratchElements&) = delete;
};

template <class F>
float LayoutProperty(const RectTransform& rect, F&& get, float fallback) {
    GameObject* node = rect.node();
    if (!node) return fallback;
    float value = fallback;
    int best = INT_MIN;
    ScratchElements scratch;
    node->GetComponents(scratch.list);
    for (const Ref<ILayoutElement>& e : scratch.list) {
        if (auto* b = dynamic_cast<Behaviour*>(e.get()); b && !b->isActiveAndEnabled()) continue;
        const float v = get(*e);
        if (v < 0.0f) continue;
        const int priority = e->layoutPriority();
        if (priority > best) {
            best = priority;
            value = v;
        } else if (priority == best && v > value) {
            value = v;
        }
    }
    return value;
}

bool ControlledByLayout(const RectTransform& rt) {
    const RectTransform* parent = rt.parentRectTransform();
    if (!parent) return false;
    Ref<LayoutGroup> g = parent->node()->GetComponent<LayoutGroup>();
    return g.IsSet() && g->isActiveAndEnabled();
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float pref = axis == 0
                           ? LayoutProperty(
                                 rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                           : LayoutProperty(
                                 rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    Ref<LayoutElement> e = rect.node()->GetComponent<LayoutElement>();
    return e.IsSet() && e->enabled() && e->ignoreLayout;
}

namespace {

bool Enabled(const void* component, const Behaviour* b) {
    return component && (!b || b->isActiveAndEnabled());
}

// As the engine's rebuilder: inputs are gathered below nodes that take part
// in layout (elements or groups), children first.
void CalculateInputs(RectTransform& rt, int axis) {
    ScratchElements scratch;
    rt.node()->GetComponents(scratch.list);
    bool takesPart = false;
    for (const Ref<ILayoutElement>& e : scratch.list)
        takesPart = takesPart || Enabled(e.get(), dynamic_cast<Behaviour*>(e.get()));
    if (!takesPart) return;
    for (Transform* c : rt.children())
        if (auto* r = dynamic_cast<RectTransform*>(c); r && r->node()->activeInHierarchy())
            CalculateInputs(*r, axis);
    for (const Ref<ILayoutElement>& e : scratch.list) {
        if (!Enabled(e.get(), dynamic_cast<Behaviour*>(e.get()))) continue;
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

// Sizes are set top-down, through nodes that control layout only: a node
// fits itself before it places its children.
void ControlLayout(RectTransform& rt, int axis) {
    GameObject* node = rt.node();
    Ref<ContentSizeFitter> fitter = node->GetComponent<ContentSizeFitter>();
    Ref<LayoutGroup> group = node->GetComponent<LayoutGroup>();
    const bool fits = fitter.IsSet() && fitter->isActiveAndEnabled();
    const bool places = group.IsSet() && group->isActiveAndEnabled();
    if (!fits && !places) return;
    if (fits) axis == 0 ? fitter->SetLayoutHorizontal() : fitter->SetLayoutVertical();
    if (places) axis == 0 ? group->SetLayoutHorizontal() : group->SetLayoutVertical();
    for (Transform* c : rt.children())
        if (auto* r = dynamic_cast<RectTransform*>(c); r && r->node()->activeInHierarchy())
            ControlLayout(*r, axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        ControlLayout(root, axis);
    }
}

RectTransform* LayoutGroup::rect() const {
    return dynamic_cast<RectTransform*>(owner()->transform().get());
}

void LayoutGroup::LateUpdate() {
    RectTransform* rt = rect();
    if (!rt || ControlledByLayout(*rt)) return;
    if (Ref<ContentSizeFitter> f = GetComponent<ContentSizeFitter>(); f.IsSet() && ControlledByLayout(*rt))
        return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    RectTransform* rt = rect();
    if (!rt) return;
    for (Transform* c : rt->children()) {
        auto* r = dynamic_cast<RectTransform*>(c);
        if (!r || !r->node()->activeInHierarchy() || LayoutUtility::IgnoresLayout(*r)) continue;
        rectChildren_.push_back(r);
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = axis == 0 ? rect()->rect().width : rect()->rect().height;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    const Vector2 size = child->sizeDelta();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& pref,
                                                    float& flex) const {
    if (!controlSize) {
        min = pref = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        flex = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(*child, axis);
        pref = LayoutUtility::GetPreferredSize(*child, axis);
        flex = LayoutUtility::GetFlexibleSize(*child, axis);
    }
    if (forceExpand) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, pref, flex;
        GetChildSizes(child, axis, controlSize, forceExpand, min, pref, flex);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(pref + combinedPadding, totalPreferred);
            totalFlexible = std::max(flex, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += pref + spacing;
            totalFlexible += flex;
        }
    }
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = axis == 0 ? rect()->rect().width : rect()->rect().height;
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float axisPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    if (alongOtherAxis) {
        const float innerSize = size - axisPadding;
        for (RectTransform* child : rectChildren_) {
            float min, pref, flex;
            GetChildSizes(child, axis, controlSize, forceExpand, min, pref, flex);
            const float required = std::clamp(innerSize, min, flex > 0.0f ? size : std::max(min, pref));
            const float startOffset = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, required);
            } else {
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                SetChildAlongAxis(child, axis, startOffset + (required - own) * alignmentOnAxis);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0.0f) {
        if (totalFlexible_[axis] == 0.0f)
            pos = GetStartOffset(axis, totalPreferred_[axis] - axisPadding);
        else if (totalFlexible_[axis] > 0.0f)
            itemFlexibleMultiplier = surplus / totalFlexible_[axis];
    }
    float minMaxLerp = 0.0f;
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp =
            std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (RectTransform* child : rectChildren_) {
        float min, pref, flex;
        GetChildSizes(child, axis, controlSize, forceExpand, min, pref, flex);
        float childSize = min + (pref - min) * minMaxLerp;
        childSize += flex * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignmentOnAxis);
        }
        pos += childSize + spacing;
    }
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = static_cast<int>(
            std::ceil(static_cast<float>(n) / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else {
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = static_cast<float>(padding.horizontal());
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(n) / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        const float width = rect()->rect().width;
        const int cellCountX = std::max(
            1, static_cast<int>(
                   std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                              (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellCountX)));
    }
    const float minSpace = static_cast<float>(padding.vertical()) +
                           (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        for (RectTransform* child : rectChildren_) {
            child->anchorMin({0.0f, 1.0f});
            child->anchorMax({0.0f, 1.0f});
            child->sizeDelta(cellSize);
        }
        return;
    }
    const Rect r = rect()->rect();
    int cellCountX = 1, cellCountY = 1;
    const int k = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = k;
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = k;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX =
            cellSize.x + spacing.x <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor(
                                  (r.width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                  (cellSize.x + spacing.x))));
        cellCountY =
            cellSize.y + spacing.y <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor(
                                  (r.height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                  (cellSize.y + spacing.y))));
    }
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, std::max(1, n));
        actualY = std::clamp(cellCountY, 1, std::max(1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, n));
        actualX = std::clamp(cellCountX, 1, std::max(1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis));
    }
    const Vector2 required{
        static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int posX, posY;
        if (startAxis == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        RectTransform* child = rectChildren_[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(posX),
                          cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(posY),
                          cellSize.y);
    }
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    auto rt = transform().As<RectTransform>();
    if (!rt.IsSet()) return;
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                               : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

void ContentSizeFitter::LateUpdate() {
    auto rt = transform().As<RectTransform>();
    if (!rt.IsSet() || ControlledByLayout(*rt)) return;
    // A group on the same node lays out the subtree, fitter included.
    if (Ref<LayoutGroup> g = GetComponent<LayoutGroup>(); g.IsSet() && g->isActiveAndEnabled()) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

}  // namespace Vell
