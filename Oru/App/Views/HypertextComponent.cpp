// The colour-tag hypertext as a prefab component, so that the framework's
// screens can lay out their clickable texts in their UI assets.
#include "Oru/App/Views/HypertextComponent.h"

#include "Oru/Core/Components/UI/Hypertext/HypertextBase.h"
#include "Vell/UI/ComponentRegistry.h"

namespace Oru::App::Views {

void RegisterHypertextComponent() {
    using Core::Components::UI::Hypertext::ColorTagHypertext;
    using Vell::UI::Text;
    static const bool once = [] {
        // The label's own fields, as a Text declares them.
        Vell::ComponentRegistry::Register<ColorTagHypertext>("ColorTagHypertext")
            .Property<Vell::Color>(
                "color", [](const ColorTagHypertext& c) { return c.color(); },
                [](ColorTagHypertext& c, Vell::Color v) { c.color(v); })
            .Field("raycastTarget", &Text::raycastTarget)
            .Property<std::string>(
                "text", [](const ColorTagHypertext& c) { return c.text(); },
                [](ColorTagHypertext& c, std::string v) { c.text(std::move(v)); })
            .Field("font", &Text::font)
            .Field("fontSize", &Text::fontSize)
            .Field("fontStyle", &Text::fontStyle)
            .Field("lineSpacing", &Text::lineSpacing)
            .Field("alignment", &Text::alignment)
            .Field("supportRichText", &Text::supportRichText)
            .Field("horizontalOverflow", &Text::horizontalOverflow)
            .Field("verticalOverflow", &Text::verticalOverflow);
        return true;
    }();
    (void)once;
}

}  // namespace Oru::App::Views
