/*
 * Turns stretches of a label's text into recoloured, clickable links. At a mesh build the base
 * text lays out its quads, string positions are mapped to quad numbers, the subclass names the
 * links through AddListeners, and each link's vertices are recoloured and boxed line by line. A
 * click is later tested against those stored boxes in the label's local space, and a hit passes
 * the link's substring to its callback. Patterns and actions registered in the subclasses last
 * until RemoveListeners, while the spans made from them are thrown away and rebuilt with the mesh.
 */
#include "Oru/Core/Components/UI/Hypertext/HypertextBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Extensions/RichTextColor.h"
#include "Oru/Core/Extensions/StringExtension.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Text/Regex.h"
#include "Vell/Core/Text/Utf16.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/RectTransformUtility.h"

namespace Oru::Core::Components::UI::Hypertext {

using Vell::Rect;
using Vell::UIVertex;

namespace {

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Positions count UTF-16 units, not bytes. A link may end exactly at the end of the text: with 5
// units, start 3 and length 2 pass, length 3 throws. An empty text rejects every start. The boxes
// stay empty until GenerateHrefBoundingBoxes fills them.
void HypertextBase::OnClick(int startIndex, int length, Vell::Color color, LinkCallback onClick) const {
    const int n = Vell::Text::Utf16Length(text());
    if (!onClick) throw Vell::ArgumentNullError::ForParameter("onClick");
    if (startIndex < 0 || startIndex > n - 1)
        throw Vell::ArgumentOutOfRangeError("The link starts outside the text", "startIndex");
    if (length < 1 || startIndex + length > n)
        throw Vell::ArgumentOutOfRangeError("The link runs past the text", "length");
    _spans.push_back(Span{startIndex, length, color, std::move(onClick), {}});
}

Vell::Canvas* HypertextBase::RootCanvas() const {
    // A found canvas is kept for later calls; a miss is not, so the lookup is repeated next time.
    if (!_rootCanvas) {
        const Vell::Ref<Vell::Canvas> c = gameObject()->GetComponentInParent<Vell::Canvas>();
        _rootCanvas = c.get();
    }
    return _rootCanvas;
}

void HypertextBase::OnPopulateMesh(Vell::VertexHelper& toFill) const {
    Vell::UI::Text::OnPopulateMesh(toFill);
    // Nothing laid out: the links of the last text stay as they were.
    if (toFill.currentVertCount() == 0) {
        toFill.Clear();
        return;
    }
    // The pool clears a list when it is released, so this one arrives empty.
    auto list = VerticesPool.Get();
    toFill.GetUIVertexStream(*list);
    const std::u16string raw = Vell::Text::ToUtf16(text());
    // Fewer than six vertices per UTF-16 unit means some characters got no quad, so positions and
    // quads no longer run in step: "a b" needs 18 vertices, and 12 show that one character was
    // dropped.
    GenerateVisibleCharIndexMap(list->size() < raw.size() * _CHAR_VERTS, raw);
    // AddListeners appends, so without this clear every rebuild would add the same links again.
    _spans.clear();
    AddListeners();
    GenerateHrefBoundingBoxes(*list);
    // The helper still holds the quads copied into the list; they must go before the recoloured
    // ones are added, or both sets would be drawn.
    toFill.Clear();
    toFill.AddUIVertexTriangleStream(*list);
    VerticesPool.Release(list);
}

// Maps each UTF-16 position to the number of its quad. The map grows but never shrinks; entries
// past the current text are not read, because OnClick keeps spans inside it.
void HypertextBase::GenerateVisibleCharIndexMap(bool verticesReduced, const std::u16string& text) const {
    const std::size_t n = text.size();
    if (_visibleCharIndexMap.size() < n) _visibleCharIndexMap.resize(n);
    if (!verticesReduced) {
        for (std::size_t i = 0; i < _visibleCharIndexMap.size(); ++i)
            _visibleCharIndexMap[i] = static_cast<int>(i);
        return;
    }
    int offset = 0;
    bool inTag = false;
    for (std::size_t k = 0; k < n; ++k) {
        const int i = static_cast<int>(k);
        const char16_t c = text[k];
        // Each character of a tag lowers the offset by one, which cancels the step in i and keeps
        // the quad number still until the closing bracket.
        if (inTag) {
            offset -= 1;
            inTag = c != _GREATER_THAN;
            _visibleCharIndexMap[k] = std::max(0, i + offset);
        } else if (supportRichText && c == _LESSER_THAN) {
            // An opening tag points forward to the next quad and a closing tag back to the last
            // one, so a link that includes its tags covers only what lies between. In "a<b>x</b>"
            // position 1 maps to 1 + 0 = 1 and the final bracket to 8 - 7 = 1, both the quad of x.
            const int v = k + 1 < n ? (text[k + 1] == u'/' ? offset - 1 : offset) : offset - 1;
            offset -= 1;
            inTag = true;
            _visibleCharIndexMap[k] = std::max(0, i + v);
        } else {
            // The offset drops before the position is mapped, so a space shares the quad before
            // it: in "a b" the space maps to 0 and b to 1. A leading space would give -1, hence
            // the floor at 0.
            if (std::find(_invisibleChars.begin(), _invisibleChars.end(), c) != _invisibleChars.end())
                offset -= 1;
            inTag = false;
            _visibleCharIndexMap[k] = std::max(0, i + offset);
        }
    }
}

void HypertextBase::GenerateHrefBoundingBoxes(std::vector<UIVertex>& vertices) const {
    const std::size_t n = vertices.size();
    for (Span& span : _spans) {
        const int s = _visibleCharIndexMap[static_cast<std::size_t>(span.StartIndex)];
        // The last character of the link, inclusive, hence the -1 here and the <= in the loop
        // below.
        const int e = _visibleCharIndexMap[static_cast<std::size_t>(span.StartIndex + span.Length - 1)];
        const Vell::Color32 c32{Channel(span.Color.r), Channel(span.Color.g), Channel(span.Color.b),
                                Channel(span.Color.a)};
        for (int k = s; k <= e; ++k) {
            const std::size_t first = static_cast<std::size_t>(k) * _CHAR_VERTS;
            // The mesh may hold fewer quads than the map suggests; the link then keeps the boxes
            // gathered so far.
            if (first + _CHAR_VERTS > n) break;
            float minX = std::numeric_limits<float>::max(), minY = minX;
            // The negated maximum is needed because min() of a float is the smallest positive
            // value, not the lowest.
            float maxX = -std::numeric_limits<float>::max(), maxY = maxX;
            for (std::size_t v = first; v < first + _CHAR_VERTS; ++v) {
                vertices[v].color = c32;
                minX = std::min(minX, vertices[v].position.x);
                minY = std::min(minY, vertices[v].position.y);
                maxX = std::max(maxX, vertices[v].position.x);
                maxY = std::max(maxY, vertices[v].position.y);
            }
            span.BoundingBoxes.push_back(Rect::MinMaxRect(minX, minY, maxX, maxY));
        }
        span.BoundingBoxes = CalculateLineBoundingBoxes(span.BoundingBoxes);
    }
}

// Joins the boxes in the half-open range from..to. The range must hold at least one box, since the
// first one seeds the result.
Rect HypertextBase::CalculateAABB(const std::vector<Rect>& boxes, std::size_t from, std::size_t to) {
    float xMin = boxes[from].x, yMin = boxes[from].y;
    float xMax = boxes[from].x + boxes[from].width, yMax = boxes[from].y + boxes[from].height;
    for (std::size_t i = from + 1; i < to; ++i) {
        xMin = std::min(xMin, boxes[i].x);
        yMin = std::min(yMin, boxes[i].y);
        xMax = std::max(xMax, boxes[i].x + boxes[i].width);
        yMax = std::max(yMax, boxes[i].y + boxes[i].height);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Starts a new line whenever a box lies further left than the one before. Boxes at x 0, 10, 20, 0,
// 10 give two lines, from ranges 0..3 and 3..5. Joining them also makes the gaps between
// characters clickable.
std::vector<Rect> HypertextBase::CalculateLineBoundingBoxes(const std::vector<Rect>& charBoxes) {
    std::vector<Rect> lines;
    std::size_t start = 0;
    for (std::size_t i = 1; i < charBoxes.size(); ++i)
        if (charBoxes[i].x < charBoxes[i - 1].x) {
            lines.push_back(CalculateAABB(charBoxes, start, i));
            start = i;
        }
    if (!charBoxes.empty()) lines.push_back(CalculateAABB(charBoxes, start, charBoxes.size()));
    return lines;
}

void HypertextBase::OnPointerClick(Vell::PointerEventData& e) {
    Vell::Vector3 local(0, 0, 0);
    if (Vell::Canvas* canvas = RootCanvas()) {
        // The mode that counts is the root's: a screen's own canvas nested under the camera-drawn
        // root reports overlay, and reading the press as a world point there missed every link.
        if (canvas->rootCanvasRaw()->renderMode == Vell::RenderMode::ScreenSpaceOverlay) {
            local = transform()->InverseTransformPoint(Vell::Vector3(e.position.x, e.position.y, 0));
        } else {
            Vell::Vector2 p;
            Vell::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform(), e.position,
                                                                           e.pressEventCamera, p);
            local = Vell::Vector3(p.x, p.y, 0);
        }
    }
    // A callback may change the text or the links: call from a copy.
    const std::vector<Span> spans = _spans;
    // Taken once, so every callback gets the text as it was at the click, even if an earlier
    // callback changed the label.
    const std::string current = text();
    const int n = Vell::Text::Utf16Length(current);
    for (const Span& span : spans)
        for (const Rect& box : span.BoundingBoxes)
            if (local.x >= box.x && local.x < box.x + box.width && local.y >= box.y &&
                local.y < box.y + box.height) {
                // Boxes of an older text: its substring would throw inside the event system.
                if (span.StartIndex + span.Length > n) {
                    Vell::Log::Error("The link at " + std::to_string(span.StartIndex) +
                                     " runs past the label's current text");
                    break;
                }
                span.Callback(Vell::Text::Substring(current, span.StartIndex, span.Length));
                // One call per link, even if its line boxes overlap. Other links are still tested,
                // so several over the same spot all fire.
                break;
            }
}

// Unlike the base overload, this ignores a missing callback or empty pattern without throwing. The
// entry is only stored here; AddListeners looks for its matches.
void RegexHypertext::OnClick(const std::string& regexPattern, Vell::Color color, LinkCallback onClick) {
    if (!onClick || regexPattern.empty()) return;
    _entries.push_back(Entry{regexPattern, color, std::move(onClick)});
}

// Where matches overlap, the entry registered later wins the colour, since spans are painted in
// order. A pattern must not match the empty string, as length 0 makes the base OnClick throw. The
// call is qualified because this class's own OnClick hides the base one.
void RegexHypertext::AddListeners() const {
    for (const Entry& entry : _entries)
        for (const Vell::RegexMatch& m : Vell::Regex(entry.RegexPattern).Matches(text()))
            HypertextBase::OnClick(m.index, m.length, entry.Color, entry.Callback);
}

void ColorTagHypertext::AddListeners() const {
    namespace X = Oru::Core::Extensions;
    static const Vell::Regex tag(_REGEX_COLOR_TAG);
    static const Vell::Regex value(_REGEX_COLOR_VALUE);
    // Every action gets its own span for every tag pair. The span covers the tags too, so the
    // callback receives them along with the text between.
    for (const LinkCallback& action : _actions)
        for (const Vell::RegexMatch& m : tag.Matches(text())) {
            // Searches only inside this match; "<color=red>Hi</color>" yields "red".
            const Vell::RegexMatch v = value.Match(m.value);
            const std::string name = v.success ? v.value : std::string();
            // White stands when the tag has no value or its name is not in the table.
            Vell::Color c(1, 1, 1, 1);
            if (!name.empty() && name[0] == '#') {
                c = X::ColorExtension::ToColor(name);
            } else if (const auto upper = X::StringExtension::ToUpperFirstLetter(name)) {
                for (const auto& member : X::EnumTable<X::RichTextColor>::members)
                    if (member.name == *upper) {
                        // Sign, eight digits and terminator need 10 characters, so 16 are enough.
                        char hex[16];
                        std::snprintf(hex, sizeof hex, "#%08X", static_cast<unsigned>(member.value));
                        c = X::ColorExtension::ToColor(std::string(hex));
                    }
            }
            HypertextBase::OnClick(m.index, m.length, c, action);
        }
}

}  // namespace Oru::Core::Components::UI::Hypertext
