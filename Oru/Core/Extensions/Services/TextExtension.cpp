/*
 * Sizes a label to its text, shortens strings to a given width and passes text to and from the
 * system clipboard. The fitting functions write only the sizeDelta of the label's own rectangle;
 * both string cutters share one loop that adds up character advances.
 */
#include "Oru/Core/Extensions/Services/TextExtension.h"

#include <algorithm>

#include "Vell/Core/Exception.h"
#include "Vell/Core/Text/Utf16.h"
#include "Vell/UI/Clipboard.h"
#include "Vell/UI/RectTransform.h"

namespace Oru::Core::Extensions {

namespace TextExtension {

namespace {

Vell::Ref<Vell::RectTransform> OwnRect(const Vell::Ref<Vell::UI::Text>& label) {
    return label->transform().As<Vell::RectTransform>();
}

}  // namespace

void FitPreferredWidth(const Vell::Ref<Vell::UI::Text>& self) {
    const auto rt = OwnRect(self);
    // sizeDelta is the real size only where the anchors coincide on that axis; stretched anchors
    // add their span to it.
    rt->sizeDelta({self->preferredWidth(), rt->sizeDelta().y});
}

void FitPreferredHeight(const Vell::Ref<Vell::UI::Text>& self) {
    const auto rt = OwnRect(self);
    rt->sizeDelta({rt->sizeDelta().x, self->preferredHeight()});
}

void FitPreferredBoth(const Vell::Ref<Vell::UI::Text>& self) {
    OwnRect(self)->sizeDelta({self->preferredWidth(), self->preferredHeight()});
}

}  // namespace TextExtension

namespace StringExtension {

std::string Ellipsis(MaybeText input, float maxWidth, char16_t ellipsisChar, const Vell::IFontMetrics* font,
                     int characterCount, int fontSize) {
    if (!input) throw Vell::ArgumentNullError::ForParameter("input");
    if (font == nullptr) throw Vell::ArgumentNullError::ForParameter("font");
    const std::u16string units = Vell::Text::ToUtf16(*input);
    float width = 0.0f;
    // With advances of 10 and a limit of 45, "abcdefgh" goes over at k = 4; three ellipsis
    // characters then leave one unit, giving "a...".
    for (std::size_t k = 0; k < units.size(); ++k) {
        width += font->Advance(units[k], fontSize);
        if (width > maxWidth) {
            // As the language's text type does: no negative run of characters.
            if (characterCount < 0) throw Vell::ArgumentOutOfRangeError::ForParameter("characterCount");
            // When the limit is hit early, k - characterCount would be negative; the text is then
            // dropped and the full run of ellipsis characters remains.
            const auto keep = static_cast<std::size_t>(std::max(0, static_cast<int>(k) - characterCount));
            std::u16string out = units.substr(0, keep);
            out.append(static_cast<std::size_t>(characterCount), ellipsisChar);
            return Vell::Text::ToUtf8(out);
        }
    }
    // Text that fits comes back unchanged, and characterCount is not looked at.
    return std::string(*input);
}

std::string Ellipsis(MaybeText input, float maxWidth, const Vell::IFontMetrics* font, int fontSize) {
    return Ellipsis(input, maxWidth, u'.', font, 3, fontSize);
}

void SystemCopy(std::string_view self) {
    Vell::Clipboard::systemCopyBuffer(std::string(self));
}

std::string SystemPaste() {
    return Vell::Clipboard::systemCopyBuffer();
}

}  // namespace StringExtension

}  // namespace Oru::Core::Extensions
