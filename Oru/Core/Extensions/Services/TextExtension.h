#pragma once
#include <string>

#include "Oru/Core/Extensions/StringExtension.h"
#include "Vell/Core/Ref.h"
#include "Vell/UI/FontMetrics.h"
#include "Vell/UI/Text.h"

namespace Oru::Core::Extensions {

// Labels sized to their preferred size; anchors and position stay.
namespace TextExtension {

void FitPreferredWidth(const Vell::Ref<Vell::UI::Text>& self);
void FitPreferredHeight(const Vell::Ref<Vell::UI::Text>& self);
void FitPreferredBoth(const Vell::Ref<Vell::UI::Text>& self);

}  // namespace TextExtension

// The string helpers that need a font or the system clipboard.
namespace StringExtension {

// Cut at the first code unit whose advance takes the width past maxWidth:
// the units before it less characterCount, then characterCount ellipsis
// characters (not measured). A font here has no size of its own, so the
// size to measure at is the last argument.
std::string Ellipsis(MaybeText input, float maxWidth, char16_t ellipsisChar, const Vell::IFontMetrics* font,
                     int characterCount, int fontSize);
std::string Ellipsis(MaybeText input, float maxWidth, const Vell::IFontMetrics* font, int fontSize);
void SystemCopy(std::string_view self);
std::string SystemPaste();

}  // namespace StringExtension

}  // namespace Oru::Core::Extensions
