#include "Vell/UI/LayoutGroup.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <typeinfo>

#include "Vell/Core/GameObject.h"
#include "Vell/UI/RectTransform.h"

namespace Vell {
namespace {

using Elements = std::vector<Ref<ILayoutElement>>;

// dynamic_cast<T*>(p) from a memo per concrete type, as ComponentAs: layout
// casts every element and child of a subtree each frame, and a cross-cast
// through the RTTI walk costs more than the layout it serves.
template <class T, class From>
T* As(From* p) {
    if (p == nullptr) return nullptr;
    struct Memo {
        const std::type_info* kind;
        std::ptrdiff_t offset;
    };
    constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    thread_local std::vector<Memo> memo;
    const std::type_info* kind = &typeid(*p);
    const char* base = reinterpret_cast<const char*>(p);
    for (const Memo& m : memo)
        if (m.kind == kind)
            return m.offset == kNotA ? nullptr : reinterpret_cast<T*>(const_cast<char*>(base + m.offset));
    T* cast = dynamic_cast<T*>(p);
    memo.push_back({kind, cast ? reinterpret_cast<const char*>(cast) - base : kNotA});
    return cast;
}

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
        if (auto* b = As<Behaviour>(e.get()); b && !b->isActiveAndEnabled()) continue;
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
        takesPart = takesPart || Enabled(e.get(), As<Behaviour>(e.get()));
    if (!takesPart) return;
    for (Transform* c : rt.children())
        if (auto* r = As<RectTransform>(c); r && r->node()->activeInHierarchy())
            CalculateInputs(*r, axis);
    for (const Ref<ILayoutElement>& e : scratch.list) {
        if (!Enabled(e.get(), As<Behaviour>(e.get()))) continue;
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
        if (auto* r = As<RectTransform>(c); r && r->node()->activeInHierarchy())
            ControlLayout(*r, axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        ControlLayout(root, axis);
    }
}

namespace {

void Push(std::vector<std::uint64_t>& out, const void* p) {
    out.push_back(reinterpret_cast<std::uintptr_t>(p));
}
void Push(std::vector<std::uint64_t>& out, float a, float b) {
    out.push_back(std::uint64_t{std::bit_cast<std::uint32_t>(a)} << 32 | std::bit_cast<std::uint32_t>(b));
}
void Push(std::vector<std::uint64_t>& out, Vector2 v) {
    Push(out, v.x, v.y);
}
void Push(std::vector<std::uint64_t>& out, std::uint64_t v) {
    out.push_back(v);
}

void PushSettings(std::vector<std::uint64_t>& out, const LayoutGroup& g) {
    Push(out, static_cast<float>(g.padding.left), static_cast<float>(g.padding.right));
    Push(out, static_cast<float>(g.padding.top), static_cast<float>(g.padding.bottom));
    Push(out, static_cast<std::uint64_t>(g.childAlignment));
    if (const auto* hv = As<const HorizontalOrVerticalLayoutGroup>(&g)) {
        Push(out, hv->spacing, 0.0f);
        Push(out, std::uint64_t{hv->childForceExpandWidth} | std::uint64_t{hv->childForceExpandHeight} << 1 |
                      std::uint64_t{hv->childControlWidth} << 2 | std::uint64_t{hv->childControlHeight} << 3);
    } else if (const auto* grid = As<const GridLayoutGroup>(&g)) {
        Push(out, static_cast<std::uint64_t>(grid->startCorner) << 8 |
                      static_cast<std::uint64_t>(grid->startAxis) << 4 |
                      static_cast<std::uint64_t>(grid->constraint));
        Push(out, grid->cellSize);
        Push(out, grid->spacing);
        Push(out, static_cast<std::uint64_t>(static_cast<std::uint32_t>(grid->constraintCount)));
    }
}

// Everything a rebuild of this node reads or writes, walked as the rebuild
// walks: below nodes that take part in layout or control it.
void CaptureNode(const RectTransform& rt, std::vector<std::uint64_t>& out) {
    Push(out, &rt);
    Push(out, rt.anchorMin());
    Push(out, rt.anchorMax());
    Push(out, rt.pivot());
    Push(out, rt.sizeDelta());
    Push(out, rt.anchoredPosition());
    GameObject* node = rt.node();
    bool goesDeeper = false;
    {
        ScratchElements scratch;
        node->GetComponents(scratch.list);
        for (const Ref<ILayoutElement>& e : scratch.list) {
            auto* b = As<Behaviour>(e.get());
            const bool on = Enabled(e.get(), b);
            goesDeeper = goesDeeper || on;
            Push(out, e.get());
            Push(out, std::uint64_t{on} | std::uint64_t{!b || b->enabled()} << 1);
            if (auto* le = As<LayoutElement>(e.get())) Push(out, std::uint64_t{le->ignoreLayout});
            if (!on) continue;
            Push(out, e->minWidth(), e->minHeight());
            Push(out, e->preferredWidth(), e->preferredHeight());
            Push(out, e->flexibleWidth(), e->flexibleHeight());
            Push(out, static_cast<std::uint64_t>(static_cast<std::uint32_t>(e->layoutPriority())));
            if (auto* g = As<LayoutGroup>(e.get())) PushSettings(out, *g);
        }
    }
    if (auto* f = node->GetComponentRaw<ContentSizeFitter>()) {
        const bool on = f->isActiveAndEnabled();
        goesDeeper = goesDeeper || on;
        Push(out, f);
        Push(out, std::uint64_t{on} | static_cast<std::uint64_t>(f->horizontalFit) << 4 |
                      static_cast<std::uint64_t>(f->verticalFit) << 8);
    }
    if (!goesDeeper) return;
    for (Transform* c : rt.children()) {
        auto* r = As<RectTransform>(c);
        if (!r) continue;
        const bool active = r->node()->activeInHierarchy();
        Push(out, std::uint64_t{active});
        if (active)
            CaptureNode(*r, out);
        else
            Push(out, r);
    }
}

void Capture(const RectTransform& root, std::vector<std::uint64_t>& out) {
    out.clear();
    const Rect r = root.rect();
    Push(out, r.x, r.y);
    Push(out, r.width, r.height);
    CaptureNode(root, out);
}

}  // namespace

void LayoutSettle::Rebuild(RectTransform& root) {
    // Shared by every group: one layout runs at a time, and a screen made
    // again does not grow its own.
    static std::vector<std::uint64_t> before, after;
    Capture(root, before);
    if (settled_ && before == settledState_) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    Capture(root, after);
    settled_ = after == before;
    if (settled_) settledState_.assign(after.begin(), after.end());
}

RectTransform* LayoutGroup::rect() const {
    return As<RectTransform>(owner()->transform().get());
}

void LayoutGroup::LateUpdate() {
    RectTransform* rt = rect();
    if (!rt || ControlledByLayout(*rt)) return;
    if (Ref<ContentSizeFitter> f = GetComponent<ContentSizeFitter>(); f.IsSet() && ControlledByLayout(*rt))
        return;
    settle_.Rebuild(*rt);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    RectTransform* rt = rect();
    if (!rt) return;
    for (Transform* c : rt->children()) {
        auto* r = As<RectTransform>(c);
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
    settle_.Rebuild(*rt);
}

}  // namespace Vell
