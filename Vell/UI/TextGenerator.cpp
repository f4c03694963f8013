/*
 * Breaks text into lines and places a quad for each visible glyph. Layout does the shared work: it
 * converts the text to UTF-16, takes markup out while tracking its colours, records a glyph for
 * each remaining unit, then splits the glyphs into line ranges and measures them. Populate turns
 * that into vertices, line records and cursor positions, while the preferred-size calls just read
 * size_. The work buffers are members that each Layout overwrites, so a generator holds one text
 * at a time.
 */
#include "Vell/UI/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Vell/Core/Text/Utf16.h"

namespace Vell {
namespace {

bool IsSpace(char16_t u) {
    // 0x3000, the ideographic space, also lies in the first range of BreaksAnywhere; Layout asks
    // IsSpace first, so it hangs at a line's end like other spaces.
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == 0x3000;
}

// Ideographs, kana, hangul and full-width forms may break anywhere.
bool BreaksAnywhere(char16_t u) {
    // The last range is the first half of a surrogate pair, so characters beyond 16 bits count
    // too.
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xF900 && u <= 0xFAFF) ||
           (u >= 0xFF00 && u <= 0xFFEF) || (u >= 0xD800 && u <= 0xDBFF);
}

// Closing punctuation that may not begin a wrapped line: it takes the character before it along.
bool ClosesLine(char16_t u) {
    static constexpr std::u16string_view kCloses = u"，。、！？；：）》」』】〉”’…・．～％%,.!?;:)]";
    return kCloses.find(u) != std::u16string_view::npos;
}

int Hex(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// out is written only on success. Names must match exactly, in lower case.
bool ParseColor(std::u16string_view v, Color& out) {
    if (!v.empty() && v[0] == u'#') {
        v.remove_prefix(1);
        // The even digit count also keeps v[i + 1] inside the view in the loop below.
        if (v.size() != 6 && v.size() != 8) return false;
        // Alpha is preset, so six digits give an opaque colour: #ff8000 becomes 255, 128, 0, 255.
        std::uint8_t bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < v.size(); i += 2) {
            const int hi = Hex(v[i]), lo = Hex(v[i + 1]);
            if (hi < 0 || lo < 0) return false;
            bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        out = Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
        return true;
    }
    struct Named {
        std::u16string_view name;
        Color color;
    };
    static const Named kNamed[] = {{u"red", Color::red()},
                                   {u"green", Color(0, 0.5f, 0, 1)},
                                   {u"blue", Color::blue()},
                                   {u"white", Color::white()},
                                   {u"black", Color::black()},
                                   {u"yellow", Color(1, 1, 0, 1)},
                                   {u"cyan", Color::cyan()},
                                   {u"magenta", Color::magenta()},
                                   {u"grey", Color(0.5f, 0.5f, 0.5f, 1)},
                                   {u"orange", Color(1, 0.647f, 0, 1)}};
    for (const Named& n : kNamed)
        if (n.name == v) {
            out = n.color;
            return true;
        }
    return false;
}

}  // namespace

// Returns the tag's length with both brackets, 3 for <b> and 8 for </color>, or 0 when the text at
// index is no accepted tag and stays visible as typed. The output pointers may be null. closing
// and isColor can be written even when the result is 0, so check the length first.
int TextGenerator::TagLength(std::u16string_view text, int index, Color* color, bool* closing,
                             bool* isColor) {
    const auto n = static_cast<int>(text.size());
    if (index >= n || text[static_cast<std::size_t>(index)] != u'<') return 0;
    int end = index + 1;
    // Gives up 64 units after the '<' or at another '<', so a stray one does not swallow a later
    // tag: in "a < <b>" the first fails and the second is still read.
    while (end < n && end - index < 64 && text[static_cast<std::size_t>(end)] != u'>' &&
           text[static_cast<std::size_t>(end)] != u'<')
        ++end;
    if (end >= n || text[static_cast<std::size_t>(end)] != u'>') return 0;
    std::u16string_view body =
        text.substr(static_cast<std::size_t>(index + 1), static_cast<std::size_t>(end - index - 1));
    const bool close = !body.empty() && body[0] == u'/';
    if (close) body.remove_prefix(1);
    const int length = end - index + 1;
    if (closing) *closing = close;
    if (isColor) *isColor = false;
    if (close) {
        if (body == u"color") {
            if (isColor) *isColor = true;
            return length;
        }
        return body == u"b" || body == u"i" || body == u"size" || body == u"material" ? length : 0;
    }
    if (body == u"b" || body == u"i") return length;
    if (body.starts_with(u"color=")) {
        Color c;
        std::u16string_view v = body.substr(6);
        // Quotes are optional: <color="red"> and <color=red> give the same colour.
        if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"') v = v.substr(1, v.size() - 2);
        if (!ParseColor(v, c)) return 0;
        if (color) *color = c;
        if (isColor) *isColor = true;
        return length;
    }
    // The digits are checked but not handed back, so the tag is hidden while Layout goes on
    // measuring with the one fontSize.
    if (body.starts_with(u"size=")) {
        std::u16string_view v = body.substr(5);
        if (v.empty()) return 0;
        for (char16_t u : v)
            if (u < u'0' || u > u'9') return 0;
        return length;
    }
    return 0;
}

void TextGenerator::Layout(std::string_view text, const TextGenerationSettings& s, bool wrap) {
    const IFontMetrics& metrics = s.metrics ? *s.metrics : FontMetrics::Default();
    Text::ToUtf16(text, utf16_);
    glyphs_.clear();
    colorStack_.clear();
    lineRanges_.clear();
    lineWidths_.clear();
    const int n = static_cast<int>(utf16_.size());
    for (int i = 0; i < n;) {
        const char16_t u = utf16_[static_cast<std::size_t>(i)];
        if (s.richText && u == u'<') {
            Color c;
            bool closing = false, isColor = false;
            if (const int len = TagLength(utf16_, i, &c, &closing, &isColor); len > 0) {
                if (isColor) {
                    if (closing) {
                        // A closing tag with nothing open changes no colour but is still hidden.
                        if (!colorStack_.empty()) colorStack_.pop_back();
                    } else {
                        colorStack_.push_back(c);
                    }
                }
                i += len;
                continue;
            }
        }
        Color c = colorStack_.empty() ? s.color : colorStack_.back();
        // Fading the label fades coloured runs with it: a tag alpha of 1 under a label alpha of
        // 0.5 draws at 0.5.
        if (!colorStack_.empty()) c.a *= s.color.a;
        // The first half of a surrogate pair carries the advance and the quad. The second still
        // gets a glyph, so its unit has a cursor position.
        const bool lowSurrogate = u >= 0xDC00 && u <= 0xDFFF;
        const float advance =
            (u == u'\n' || u == u'\r' || lowSurrogate) ? 0.0f : metrics.Advance(u, s.fontSize);
        glyphs_.push_back({i, u, advance, Color32(c), !IsSpace(u) && !lowSurrogate && u != 0x200B});
        ++i;
    }

    const float width = s.generationExtents.x;
    const bool wraps = wrap && s.horizontalOverflow == HorizontalWrapMode::Wrap && width > 0.0f;
    const int g = static_cast<int>(glyphs_.size());
    int lineStart = 0;
    int lastBreak = -1;
    int priorBreak = -1;  // the break before lastBreak
    // The same index is often reported twice: an ideograph at 4 offers a break at 5, and its
    // neighbour at 5 offers it again. Without the test the repeat would overwrite priorBreak and
    // lose the earlier choice.
    const auto breakAt = [&](int at) {
        if (at != lastBreak) priorBreak = lastBreak;
        lastBreak = at;
    };
    float x = 0.0f;
    for (int i = 0; i < g; ++i) {
        const Glyph& gl = glyphs_[static_cast<std::size_t>(i)];
        if (gl.unit == u'\n') {
            // The newline belongs to the line it ends. "a\n" gives the ranges 0 to 2 and 2 to 2,
            // so a trailing newline adds an empty line.
            lineRanges_.push_back({lineStart, i + 1});
            lineStart = i + 1;
            x = 0.0f;
            lastBreak = priorBreak = -1;
            continue;
        }
        if (IsSpace(gl.unit)) {
            // Spaces never push a line over: they hang at its end.
            x += gl.advance;
            breakAt(i + 1);
            continue;
        }
        const bool anywhere = BreaksAnywhere(gl.unit);
        if (ClosesLine(gl.unit)) {
            // Takes back the break right before a closing mark. With two ideographs and a full
            // stop the breaks are 1 and 2; at the stop lastBreak falls from 2 to 1, so an overflow
            // moves the second ideograph down together with the stop.
            if (lastBreak == i) lastBreak = priorBreak;
        } else if (anywhere && i > lineStart) {
            breakAt(i);
        }
        // i > lineStart leaves at least one glyph on each wrapped line, however narrow the width.
        // The 0.001 lets a line that fits exactly survive float rounding.
        if (wraps && i > lineStart && x + gl.advance > width + 0.001f) {
            // A word with no break inside the line is cut right where it overflows.
            const int cut = lastBreak > lineStart ? lastBreak : i;
            lineRanges_.push_back({lineStart, cut});
            lineStart = cut;
            x = 0.0f;
            // Glyphs from the cut up to i have moved to the new line and must be counted again.
            // For "ab cd" with advances of 10 and a width of 40, d overflows, the cut is 3 and x
            // restarts at 10 for c.
            for (int k = cut; k < i; ++k) x += glyphs_[static_cast<std::size_t>(k)].advance;
            lastBreak = priorBreak = -1;
        }
        x += gl.advance;
        if (anywhere) breakAt(i + 1);
    }
    // Runs for empty text too, so there is at least one line and an empty label measures one line
    // high.
    lineRanges_.push_back({lineStart, g});

    float widest = 0.0f;
    for (const auto& [a, b] : lineRanges_) {
        float w = 0.0f, visibleEnd = 0.0f;
        for (int k = a; k < b; ++k) {
            w += glyphs_[static_cast<std::size_t>(k)].advance;
            // Trailing spaces stay out of the line's width, so they shift neither alignment nor
            // preferred width; spaces between words do count.
            if (!IsSpace(glyphs_[static_cast<std::size_t>(k)].unit)) visibleEnd = w;
        }
        lineWidths_.push_back(visibleEnd);
        widest = std::max(widest, visibleEnd);
    }
    const float lineHeight = metrics.LineHeight(s.fontSize) * s.lineSpacing;
    size_ = {widest, lineHeight * static_cast<float>(lineRanges_.size())};
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    Layout(text, s, true);
    verts_.clear();
    lines_.clear();
    quadSource_.clear();
    // One entry more than there are units, for the cursor after the last one; the fill loop at the
    // end also reads entry i + 1.
    chars_.assign(utf16_.size() + 1, UICharInfo{});
    const IFontMetrics& metrics = s.metrics ? *s.metrics : FontMetrics::Default();
    const float lineHeight = metrics.LineHeight(s.fontSize) * s.lineSpacing;
    int keep = static_cast<int>(lineRanges_.size());
    // Only whole lines are kept: a height of 50 with lines of 16 gives 3.125 and so 3. The small
    // addition keeps an exact fit from losing its last line to rounding.
    if (s.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0.0f)
        keep = std::min(keep, static_cast<int>(std::floor(s.generationExtents.y / lineHeight + 0.001f)));
    keep = std::max(keep, 0);

    const Vector2 ext = s.generationExtents;
    // Positions are relative to the pivot: a pivot of 0.5 in a width of 100 puts the left edge at
    // -50.
    const float xMin = -s.pivot.x * ext.x;
    const float yMax = (1.0f - s.pivot.y) * ext.y;
    const int anchor = static_cast<int>(s.textAnchor);
    // Anchors count in rows of three: 5 gives column 2 and row 1, the right edge at middle height.
    const int column = anchor % 3, row = anchor / 3;
    const float total = lineHeight * static_cast<float>(keep);
    // Free space is measured with the kept lines only. In a height of 100 with 40 used, the middle
    // row starts 30 below the top edge and the bottom row 60.
    const float top = row == 0 ? yMax : row == 1 ? yMax - (ext.y - total) * 0.5f : yMax - (ext.y - total);

    std::vector<bool> placed(utf16_.size() + 1, false);
    for (int line = 0; line < keep; ++line) {
        const auto [a, b] = lineRanges_[static_cast<std::size_t>(line)];
        const float lw = lineWidths_[static_cast<std::size_t>(line)];
        float x = column == 0 ? xMin : column == 1 ? xMin + (ext.x - lw) * 0.5f : xMin + ext.x - lw;
        const float lineTop = top - lineHeight * static_cast<float>(line);
        const float lineBottom = lineTop - lineHeight;
        // An empty last line has no glyph to ask, so it starts at the end of the text.
        const int start = a < static_cast<int>(glyphs_.size()) ? glyphs_[static_cast<std::size_t>(a)].source
                                                               : static_cast<int>(utf16_.size());
        lines_.push_back({start, lineHeight, lineTop});
        for (int k = a; k < b; ++k) {
            const Glyph& gl = glyphs_[static_cast<std::size_t>(k)];
            chars_[static_cast<std::size_t>(gl.source)] = {{x, lineTop}, gl.advance};
            placed[static_cast<std::size_t>(gl.source)] = true;
            if (gl.visible) {
                // The engine's order: top-left, top-right, bottom-right, bottom-left.
                verts_.push_back({{x, lineTop, 0.0f}, gl.color, {0.0f, 1.0f}});
                verts_.push_back({{x + gl.advance, lineTop, 0.0f}, gl.color, {1.0f, 1.0f}});
                verts_.push_back({{x + gl.advance, lineBottom, 0.0f}, gl.color, {1.0f, 0.0f}});
                verts_.push_back({{x, lineBottom, 0.0f}, gl.color, {0.0f, 0.0f}});
                // One entry per quad, in step with each group of four vertices, leading from a
                // quad back to its text unit.
                quadSource_.push_back(gl.source);
            }
            x += gl.advance;
        }
        if (b > a) {
            const Glyph& last = glyphs_[static_cast<std::size_t>(b - 1)];
            const std::size_t after = static_cast<std::size_t>(last.source) + 1;
            // When the text's last unit has a glyph on a kept line, this fills the extra final
            // entry, the cursor position past the end.
            if (!placed[after]) chars_[after] = {{x, lineTop}, 0.0f};
        }
    }
    // Markup and cut-off units sit where the next placed unit starts.
    for (int i = static_cast<int>(utf16_.size()) - 1; i >= 0; --i)
        if (!placed[static_cast<std::size_t>(i)])
            chars_[static_cast<std::size_t>(i)] = {chars_[static_cast<std::size_t>(i) + 1].cursorPos, 0.0f};
    // Layout makes at least one line, so this is false exactly when no line was kept.
    return keep > 0 || lineRanges_.empty();
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& s) {
    // Without wrapping, only newlines split the text, so this is the width of the longest line as
    // written.
    Layout(text, s, false);
    return size_.x;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& s) {
    // Wraps at the width in the settings but applies no truncation, so lines that Populate would
    // cut still count.
    Layout(text, s, true);
    return size_.y;
}

}  // namespace Vell
