#pragma once
#include "Vell/Core/Component.h"

namespace Vell {

// What a layout asks of a child: its minimum, preferred and flexible sizes
// (-1: no opinion).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // Higher wins when several elements sit on one object.
    virtual int layoutPriority() const { return 0; }
};

// Overrides a child's sizes for its layout group, or takes it out of layout.
class LayoutElement : public Cloneable<LayoutElement>, public ILayoutElement {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement& other) = default;

    bool ignoreLayout = false;
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;

    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return 1; }
};

}  // namespace Vell
