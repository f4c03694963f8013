/*
 * Declares components that work out how much room UI content wants and place child rectangles in a
 * row, a column or a grid. The row and column classes pass an axis, 0 for width and 1 for height,
 * to shared routines; the getters read the resulting totals by the same index, so one group can be
 * an element inside another. Inputs are calculated before anything is placed, and the horizontal
 * step precedes the vertical one. Groups and ContentSizeFitter each hold their own LayoutSettle as
 * the memory for their late updates.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Math/Vector2.h"
#include "Vell/UI/LayoutElement.h"
#include "Vell/UI/TextGenerator.h"

namespace Vell {

class RectTransform;

// Padding in whole units for each side. The sums are what both sides take together: left 10 and
// right 5 give horizontal() 15. Nothing clamps them, so negative sides give a negative sum.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Lays out a subtree from a late update. Skipped while everything a layout
// reads and writes is as it stood after a layout that changed none of it.
class LayoutSettle {
public:
    // Declaring the copy constructor below removes the implicit default one, and the settle_
    // members need it.
    LayoutSettle() = default;
    // A copy lays out a subtree of its own, so it starts unsettled.
    LayoutSettle(const LayoutSettle&) {}
    // Only the flag is dropped. The old words stay in settledState_, so they mean something only
    // while settled_ is true.
    LayoutSettle& operator=(const LayoutSettle&) {
        settled_ = false;
        return *this;
    }
    void Rebuild(RectTransform& root);

private:
    std::vector<std::uint64_t> settledState_;
    bool settled_ = false;
};

// Places the active children of its rectangle. A group with no group above
// it re-lays its subtree every late update; LayoutRebuilder does it at once.
class LayoutGroup : public Behaviour, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Heights can depend on widths already set, as wrapped text does, so the horizontal step has
    // to come first.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Rows and columns call this base version before they add up their own widths.
    void CalculateLayoutInputHorizontal() override;

    // These getters calculate nothing. They return the totals of the last input pass, and 0 on a
    // new or freshly copied group.
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

protected:
    LayoutGroup() = default;
    // Copies the settings only. rectChildren_ would otherwise point at the original's children,
    // and the totals would describe its content; in the copy they start empty and zero until its
    // own layout runs.
    LayoutGroup(const LayoutGroup& other)
        : Behaviour(other),
          ILayoutElement(other),
          padding(other.padding),
          childAlignment(other.childAlignment) {}

    void LateUpdate() override;

    RectTransform* rect() const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    // Raw pointers that own nothing, so an entry must not be used once its child is destroyed.
    std::vector<RectTransform*> rectChildren_;
    // Index 0 holds the width and index 1 the height, in all three arrays.
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};

private:
    LayoutSettle settle_;
};

// One pair of routines serves rows and columns because the axis and the direction are passed
// separately. A row passes (0, false) along its line and (1, false) across it; a column passes (1,
// true) along and (0, true) across.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other) = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    // Hands its results back through the last three references. The flags are parameters because
    // width and height have separate control and expand settings.
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& pref, float& flex) const;
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup& other) = default;
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    // There is no base call here: what LayoutGroup prepares in the horizontal input is reused, so
    // that step must have run before this one.
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup& other) = default;
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    // The values combine two choices: odd ones lie on the right and those from 2 up lie at the
    // bottom, so LowerRight is 1 + 2 = 3. Renumbering them would break that pattern.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup& other) = default;

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
};

// Sizes its own rectangle to its content's minimum or preferred size.
class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() = default;
    // The default copy is enough: the fit modes carry over, while LayoutSettle's own copy
    // constructor makes the new fitter start unsettled.
    ContentSizeFitter(const ContentSizeFitter& other) = default;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // These share their names with LayoutGroup's steps but do not override them. A fitter is not a
    // LayoutGroup, so code that lays out a subtree has to look for it separately.
    void SetLayoutHorizontal() { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

protected:
    void LateUpdate() override;

private:
    void HandleSelfFittingAlongAxis(int axis);
    LayoutSettle settle_;
};

// Sizes from the layout elements on a node: for each size, the value of the
// highest priority element that gives one.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Taken out of layout by a LayoutElement.
    static bool IgnoresLayout(const RectTransform& rect);
};

class LayoutRebuilder {
public:
    // Lays out a subtree now: inputs bottom-up, then sizes top-down,
    // horizontally then vertically.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace Vell
