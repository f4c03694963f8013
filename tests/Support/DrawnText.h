#pragma once
// Checks that a drawn label shows every character of its text: the frame is
// compared with one where each character is drawn alone, as a one-character
// label, exactly where the layout places it. A dropped, shifted or repeated
// glyph changes pixels; nothing else inside the label's rectangle may differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Vell/Core/GameObject.h"
#include "Vell/Core/Text/Utf16.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Text.h"

namespace Vell::Test {

// The characters a reader sees: the source without its markup and blanks.
inline std::u16string VisibleCharacters(const std::string& source) {
    const std::u16string all = Text::ToUtf16(source);
    std::u16string out;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == u'<') {
            const std::size_t close = all.find_first_of(u"<>", i + 1);
            if (close != std::u16string::npos && all[close] == u'>') {
                i = close;
                continue;
            }
        }
        if (all[i] != u' ' && all[i] != u'\n' && all[i] != u'\t' && all[i] != 0x3000) out.push_back(all[i]);
    }
    return out;
}

struct DrawnFrame {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
};

// `draw` draws the scene and returns the frame. The label must sit on an
// overlay canvas of one unit per pixel (the frame's size is the screen's),
// so that its glyphs land on whole pixels both times.
inline void ExpectEveryGlyphDrawn(UI::Text& label, const std::function<DrawnFrame()>& draw) {
    const DrawnFrame shown = draw();
    const std::u16string expected = VisibleCharacters(label.text());
    const std::u16string source = Text::ToUtf16(label.text());
    const TextGenerator& gen = label.cachedTextGenerator();
    ASSERT_EQ(gen.characterCountVisible(), static_cast<int>(expected.size())) << "characters cut off";

    const RectTransform& rt = *label.rectTransform();
    const Rect r = rt.rect();
    struct Box {
        float x0, y0, x1, y1;  // local, y up
    };
    std::vector<Box> boxes;
    const std::vector<UIVertex>& v = gen.verts();
    for (std::size_t k = 0; k < expected.size(); ++k) {
        ASSERT_EQ(source[static_cast<std::size_t>(gen.quadSourceIndex()[k])], expected[k])
            << "glyph " << k << " is not the next character";
        // Top-left, top-right, bottom-right, bottom-left.
        const Box b{v[k * 4 + 3].position.x, v[k * 4 + 3].position.y, v[k * 4 + 1].position.x,
                    v[k * 4 + 1].position.y};
        EXPECT_TRUE(b.x0 >= r.xMin() && b.x1 <= r.xMax() + 0.01f && b.y0 >= r.yMin() - 0.01f &&
                    b.y1 <= r.yMax())
            << "glyph " << k << " lies outside the rectangle";
        if (!boxes.empty()) {
            const Box& last = boxes.back();
            EXPECT_TRUE(b.y1 == last.y1 ? b.x0 >= last.x1 - 0.01f : b.y1 <= last.y0 + 0.01f)
                << "glyph " << k << " is not after glyph " << k - 1;
        }
        boxes.push_back(b);
    }

    // Each visible character alone, in its quad's colour, at its quad.
    label.enabled(false);
    std::vector<Ref<GameObject>> alone;
    const Vector2 pivot = rt.pivot();
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const char16_t unit = expected[k];
        if (unit >= 0xDC00 && unit <= 0xDFFF) continue;  // drawn with its high half
        std::u16string text(1, unit);
        if (unit >= 0xD800 && unit <= 0xDBFF && k + 1 < expected.size()) text.push_back(expected[k + 1]);
        Ref<GameObject> g = GameObject::Create<RectTransform>("Alone");
        g->transform()->SetParent(label.transform(), false);
        auto one = g->transform().As<RectTransform>();
        one->anchorMin(pivot);
        one->anchorMax(pivot);
        one->pivot({0.0f, 1.0f});
        one->anchoredPosition({boxes[k].x0, boxes[k].y1});
        one->sizeDelta({boxes[k].x1 - boxes[k].x0, boxes[k].y1 - boxes[k].y0});
        Ref<UI::Text> t = g->AddComponent<UI::Text>();
        t->metrics = label.metrics;
        t->fontSize = label.fontSize;
        t->lineSpacing = label.lineSpacing;
        t->supportRichText = false;
        t->horizontalOverflow = HorizontalWrapMode::Overflow;
        t->verticalOverflow = VerticalWrapMode::Overflow;
        t->color(Color(v[k * 4].color));
        t->text(Text::ToUtf8(text));
        alone.push_back(g);
    }
    const DrawnFrame reference = draw();
    for (const Ref<GameObject>& g : alone) g->SetActive(false);
    const DrawnFrame empty = draw();
    for (const Ref<GameObject>& g : alone) Object::DestroyImmediate(g);
    label.enabled(true);
    ASSERT_EQ(shown.rgba.size(), reference.rgba.size());
    ASSERT_EQ(shown.rgba.size(), empty.rgba.size());

    auto pixel = [&](Vector3 local) {
        const Vector3 w = rt.TransformPoint(local);
        return std::pair<int, int>{static_cast<int>(w.x + 0.5f), shown.height - static_cast<int>(w.y + 0.5f)};
    };
    auto differs = [&](const DrawnFrame& a, const DrawnFrame& b, int x, int y) {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)) *
            4u;
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 8) return true;
        return false;
    };
    // Every glyph leaves ink of its own.
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const auto [x0, y0] = pixel({boxes[k].x0, boxes[k].y1, 0});
        const auto [x1, y1] = pixel({boxes[k].x1, boxes[k].y0, 0});
        int ink = 0;
        for (int y = std::max(0, y0); y < std::min(shown.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(shown.width, x1); ++x)
                ink += differs(reference, empty, x, y);
        EXPECT_GT(ink, 0) << "glyph " << k << " draws nothing";
    }
    const auto [x0, y0] = pixel({r.xMin(), r.yMax(), 0});
    const auto [x1, y1] = pixel({r.xMax(), r.yMin(), 0});
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = std::max(0, y0); y < std::min(shown.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shown.width, x1); ++x)
            if (differs(shown, reference, x, y) && wrong++ == 0) {
                firstX = x;
                firstY = y;
            }
    EXPECT_EQ(wrong, 0) << "pixels differ from the characters drawn one by one, the first at (" << firstX
                        << ", " << firstY << ")";
}

}  // namespace Vell::Test
