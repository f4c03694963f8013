#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Math/Color.h"
#include "Vell/Math/Vector2.h"
#include "Vell/UI/FontMetrics.h"
#include "Vell/UI/VertexHelper.h"

namespace Vell {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct TextGenerationSettings {
    const IFontMetrics* metrics = nullptr;  // the default metrics when null
    int fontSize = 14;
    float lineSpacing = 1.0f;
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 generationExtents;  // the rectangle's size
    Vector2 pivot{0.5f, 0.5f};  // the rectangle's pivot: quads are relative to it
    Color color = Color::white();
    FontStyle fontStyle = FontStyle::Normal;
};

// Per code unit of the source text: where its glyph starts and how wide it is.
struct UICharInfo {
    Vector2 cursorPos;
    float charWidth = 0.0f;
};

// One laid out line: its first code unit, its height and the y of its top.
struct UILineInfo {
    int startCharIdx = 0;
    float height = 0.0f;
    float topY = 0.0f;
};

// Lays text out into lines and quads: four vertices per visible character
// (none for markup, spaces, tabs and line feeds), in the order of the text.
// Markup is read, never removed from the stored text. Measuring and drawing
// use the same breaking, so hit boxes and ellipsis match what is drawn.
class TextGenerator {
public:
    // Lays out the text; false when nothing fits.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);

    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<UIVertex>& verts() const { return verts_; }
    const std::vector<UICharInfo>& characters() const { return chars_; }
    const std::vector<UILineInfo>& lines() const { return lines_; }
    // Code unit index in the source text of each drawn quad.
    const std::vector<int>& quadSourceIndex() const { return quadSource_; }
    int vertexCount() const { return static_cast<int>(verts_.size()); }
    int characterCountVisible() const { return static_cast<int>(quadSource_.size()); }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Width of the widest line and height of all lines, before alignment.
    Vector2 textSize() const { return size_; }

    // Whether a code unit starts a run of markup when rich text is on, and
    // its length in code units (0 when it is not markup).
    static int TagLength(std::u16string_view text, int index, Color* color, bool* closing, bool* isColor);

private:
    struct Glyph {
        int source;
        char16_t unit;
        float advance;
        Color32 color;
        bool visible;
    };
    void Layout(std::string_view text, const TextGenerationSettings& settings, bool wrap);

    std::u16string utf16_;
    std::vector<Glyph> glyphs_;
    std::vector<Color> colorStack_;
    std::vector<std::pair<int, int>> lineRanges_;  // glyph ranges
    std::vector<float> lineWidths_;
    std::vector<UIVertex> verts_;
    std::vector<UICharInfo> chars_;
    std::vector<UILineInfo> lines_;
    std::vector<int> quadSource_;
    Vector2 size_;
};

}  // namespace Vell
