#pragma once
#include <memory>
#include <string>

#include "Vell/UI/Graphic.h"
#include "Vell/UI/TextGenerator.h"

namespace Vell {

// Vell::Text is the namespace of the UTF-16 text helpers, so the label lives
// one level down.
namespace UI {

// A text label. The text keeps its rich-text markup as written; the
// generator reads it when laying out.
class Text : public Cloneable<Text, MaskableGraphic> {
public:
    Text() = default;
    Text(const Text& other);

    const std::string& text() const { return text_; }
    // A label set from a kept string copies into its own buffer, so one
    // that changes every few frames takes no heap once the buffer fits.
    void text(const std::string& value) {
        if (value == text_) return;
        text_ = value;
        SetVerticesDirty();
    }
    void text(std::string&& value) {
        if (value == text_) return;
        text_ = std::move(value);
        SetVerticesDirty();
    }
    std::string font = "Default";
    // Own metrics for this label; the default metrics when null.
    std::shared_ptr<const IFontMetrics> metrics;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;

    // The canvas's scale factor: text is laid out in canvas units.
    float pixelsPerUnit() const;
    Vector2 PixelAdjustPoint(Vector2 point) const;

    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // The generator holding the last drawn layout.
    const TextGenerator& cachedTextGenerator() const;
    // A generator for measuring, shared by this label's layout queries.
    TextGenerator& cachedTextGeneratorForLayout() const { return layoutGenerator_; }

    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) const override;
    std::size_t MeshKey() const override;

private:
    std::string text_;
    mutable TextGenerator generator_;
    mutable TextGenerator layoutGenerator_;
};

}  // namespace UI

// A mesh modifier blending two colours over a graphic, top to bottom.
class Gradient : public Cloneable<Gradient>, public IMeshModifier {
public:
    Gradient() = default;
    Gradient(const Gradient& other) = default;

    Color topColor = Color::white();
    Color bottomColor = Color::black();

    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace Vell
