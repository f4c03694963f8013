/*
 * Turns a label's fields into generator settings, draws the resulting quads as triangles, and
 * tints meshes with a vertical gradient. Drawing and measuring share GetGenerationSettings but not
 * a generator: drawing fills generator_ and the preferred sizes use layoutGenerator_, so a
 * measurement leaves the drawn layout untouched.
 */
#include "Vell/UI/Text.h"

#include <cmath>

#include "Vell/UI/Canvas.h"
#include "Vell/UI/RectTransform.h"

namespace Vell {
namespace UI {

Text::Text(const Text& other)
    : Cloneable<Text, MaskableGraphic>(other),
      font(other.font),
      metrics(other.metrics),
      fontSize(other.fontSize),
      fontStyle(other.fontStyle),
      lineSpacing(other.lineSpacing),
      alignment(other.alignment),
      supportRichText(other.supportRichText),
      horizontalOverflow(other.horizontalOverflow),
      verticalOverflow(other.verticalOverflow),
      resizeTextForBestFit(other.resizeTextForBestFit),
      text_(other.text_) {}

float Text::pixelsPerUnit() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

Vector2 Text::PixelAdjustPoint(Vector2 point) const {
    const float ppu = pixelsPerUnit();
    // At a scale of 2, 1.3 becomes 2.6, rounds to 3 and comes back as 1.5, which is a whole pixel.
    return {std::round(point.x * ppu) / ppu, std::round(point.y * ppu) / ppu};
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.metrics = metrics.get();
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.textAnchor = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.generationExtents = extents;
    if (const RectTransform* rt = rectTransform()) s.pivot = rt->pivot();
    s.color = color();
    s.fontStyle = fontStyle;
    return s;
}

const TextGenerator& Text::cachedTextGenerator() const {
    // Called for its effect, not its result: generator_ is filled by OnPopulateMesh when the mesh
    // is built.
    mesh();
    return generator_;
}

float Text::preferredWidth() const {
    return layoutGenerator_.GetPreferredWidth(text_, GetGenerationSettings(Vector2::zero()));
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    // Layout reads only the width of the extents, so the height of 0 cuts nothing off. A width of
    // 0 turns wrapping off.
    const Vector2 extents{rt ? rt->rect().width : 0.0f, 0.0f};
    return layoutGenerator_.GetPreferredHeight(text_, GetGenerationSettings(extents));
}

// Covers public fields that have no setter to mark the mesh dirty, so a new field that affects
// layout must be mixed in here. The metrics count by address: a change inside the same object
// leaves the key as it was.
std::size_t Text::MeshKey() const {
    std::size_t key = std::hash<std::string>{}(font);
    Mix(key, std::hash<const void*>{}(metrics.get()));
    Mix(key, static_cast<std::size_t>(fontSize));
    Mix(key, std::hash<float>{}(lineSpacing));
    Mix(key, static_cast<std::size_t>(alignment) * 8 + static_cast<std::size_t>(fontStyle));
    Mix(key, (supportRichText ? 1u : 0u) + (horizontalOverflow == HorizontalWrapMode::Wrap ? 2u : 0u) +
                 (verticalOverflow == VerticalWrapMode::Truncate ? 4u : 0u));
    return key;
}

void Text::OnPopulateMesh(VertexHelper& vh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    generator_.Populate(text_, GetGenerationSettings(rt->rect().size()));
    const std::vector<UIVertex>& v = generator_.verts();
    for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
        const int start = vh.currentVertCount();
        for (std::size_t k = 0; k < 4; ++k) vh.AddVert(v[i + k]);
        // Indices are relative to what the helper already holds: with start = 4 the quad becomes 4
        // 5 6 and 6 7 4.
        vh.AddTriangle(start, start + 1, start + 2);
        vh.AddTriangle(start + 2, start + 3, start);
    }
}

}  // namespace UI

void Gradient::ModifyMesh(VertexHelper& vh) {
    const int n = vh.currentVertCount();
    if (!enabled() || n == 0) return;
    float yMin = vh.vertices()[0].position.y, yMax = yMin;
    for (const UIVertex& v : vh.vertices()) {
        yMin = std::min(yMin, v.position.y);
        yMax = std::max(yMax, v.position.y);
    }
    const float h = yMax - yMin;
    UIVertex v;
    for (int i = 0; i < n; ++i) {
        vh.PopulateUIVertex(v, i);
        // Heights 0, 5 and 20 give 0, 0.25 and 1. A flat mesh has no height to divide by and takes
        // topColor.
        const float t = h > 0 ? (v.position.y - yMin) / h : 1.0f;
        v.color = Color32(Color(v.color) * Color::Lerp(bottomColor, topColor, t));
        vh.SetUIVertex(v, i);
    }
}

}  // namespace Vell
