/*
 * Keeps the table that leads from a component's name or C++ type to the function that adds it and
 * the readers of its JSON fields. Built-in types are declared on the first lookup, not at program
 * start. Plain values and materials are applied as soon as they are read, while references are
 * queued in PrefabContext::deferred, to run once the tree is built. JSON of the wrong kind throws
 * through PrefabContext::Fail, whereas a path that leads nowhere only logs a warning. For copied
 * components, the same table tells which members to remap.
 */
#include "Vell/UI/ComponentRegistry.h"

#include <deque>
#include <optional>

#include "Vell/Render/Material.h"
#include "Vell/UI/ButtonLongPress.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/CanvasScaler.h"
#include "Vell/UI/Dropdown.h"
#include "Vell/UI/EventSystem.h"
#include "Vell/UI/GraphicRaycaster.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/InputField.h"
#include "Vell/UI/LayoutGroup.h"
#include "Vell/UI/Mask.h"
#include "Vell/UI/MaterialField.h"
#include "Vell/UI/PrefabCatalog.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/ScrollRect.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Shadow.h"
#include "Vell/UI/Slider.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Toggle.h"
#include "Vell/UI/Unmask.h"

namespace Vell {
namespace {

// Stable addresses: builders and field infos point into it.
std::deque<ComponentRegistry::TypeInfo>& Types() {
    // A deque's emplace_back leaves references to earlier entries valid, which Builder and the
    // pointers handed out by Find and All rely on. In a vector, growth would leave them dangling.
    static std::deque<ComponentRegistry::TypeInfo> types;
    return types;
}

// &T::targetGraphic has the type of a member of the class that declares it, not of T.
// Builder::Reference therefore takes the owner as a separate parameter and only requires it to be
// a base of T.
template <class T>
void SelectableFields(ComponentRegistry::Builder<T>& b) {
    b.template Property<bool>(
         "interactable", [](const T& c) { return c.interactable(); }, [](T& c, bool v) { c.interactable(v); })
        .Reference("targetGraphic", &T::targetGraphic);
}

// A graphic's material, by its catalog address: read with the prefab, so that
// the graphic and every copy of it carry it from their first frame.
ComponentRegistry::FieldInfo GraphicMaterialField() {
    // The cast to Graphic is unchecked, so add this field only to types derived from Graphic.
    return MaterialField(
        "material", [](Component& c, Ref<Object> material) { static_cast<Graphic&>(c).material = material; });
}

// A color is an array of three or four numbers, and alpha is 1 when left out: [1, 0, 0] reads as
// opaque red, while [1, 0] fails the load.
template <class T>
void GraphicFields(ComponentRegistry::Builder<T>& b) {
    b.template Property<Color>(
         "color", [](const T& c) { return c.color(); }, [](T& c, Color v) { c.color(v); })
        .Field("raycastTarget", &T::raycastTarget)
        .Add(GraphicMaterialField());
}

template <class T>
void HorizontalOrVerticalFields(ComponentRegistry::Builder<T>& b) {
    // Padding goes through Property because no JsonField reads its type. It is taken as exactly
    // four numbers and converted by the setter. The getter's empty Vector4 has no effect, since
    // Builder::Property discards getters.
    b.Field("spacing", &T::spacing)
        .Field("childAlignment", &T::childAlignment)
        .Field("childControlWidth", &T::childControlWidth)
        .Field("childControlHeight", &T::childControlHeight)
        .Field("childForceExpandWidth", &T::childForceExpandWidth)
        .Field("childForceExpandHeight", &T::childForceExpandHeight)
        .template Property<Vector4>(
            "padding", [](const T&) { return Vector4(); },
            [](T& c, Vector4 v) {
                // The casts drop fractions toward zero, so [1.9, 2, 3, 4.5] becomes 1, 2, 3, 4.
                c.padding = {static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.z),
                             static_cast<int>(v.w)};
            });
}

// Runs inside the initialization of the static in EnsureBuiltins, so it must not call Find or All:
// they would enter that same initialization again.
void RegisterBuiltins() {
    // Declared without fields, so a prefab can name the type but set nothing on it through this
    // table. For types derived from Transform, Register returns the node's own transform instead
    // of adding a component.
    ComponentRegistry::Register<RectTransform>("RectTransform");
    {
        auto b = ComponentRegistry::Register<Canvas>("Canvas");
        // Enumerations are read as integers, so 1 selects ScreenSpaceCamera, while 1.0 or a name
        // in quotes fails the load. The two sorting layer keys write the same member, so if a
        // prefab holds both, the one applied last wins. An unknown layer ID falls back to the
        // default layer.
        b.Field("renderMode", &Canvas::renderMode)
            .Field("overrideSorting", &Canvas::overrideSorting)
            .Field("sortingOrder", &Canvas::sortingOrder)
            .Property<int>(
                "sortingLayerID", [](const Canvas& c) { return c.sortingLayerID(); },
                [](Canvas& c, int v) { c.sortingLayerID(v); })
            .Property<std::string>(
                "sortingLayerName", [](const Canvas& c) { return c.sortingLayerName(); },
                [](Canvas& c, std::string v) { c.sortingLayerName(v); });
    }
    // Which fields matter depends on uiScaleMode: scaleFactor counts only for ConstantPixelSize,
    // the reference resolution and match mode only otherwise. matchWidthOrHeight is used only when
    // neither Expand nor Shrink is chosen.
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster")
        .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
    ComponentRegistry::Register<EventSystem>("EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    {
        // The builder needs a name here because the shared helpers take it by non-const reference,
        // which a temporary cannot bind to.
        auto b = ComponentRegistry::Register<Image>("Image");
        GraphicFields(b);
        // The key is "imageType" because "type" is taken by the prefab itself.
        b.Property<Image::Type>(
             "imageType", [](const Image& c) { return c.type(); }, [](Image& c, Image::Type v) { c.type(v); })
            .Property<float>(
                "fillAmount", [](const Image& c) { return c.fillAmount(); },
                [](Image& c, float v) { c.fillAmount(v); })
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("fillClockwise", &Image::fillClockwise)
            .Field("fillCenter", &Image::fillCenter)
            .Field("preserveAspect", &Image::preserveAspect)
            .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
            .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
    }
    {
        auto b = ComponentRegistry::Register<UI::Text>("Text");
        GraphicFields(b);
        b.Property<std::string>(
             "text", [](const UI::Text& c) { return c.text(); },
             [](UI::Text& c, std::string v) { c.text(std::move(v)); })
            .Field("font", &UI::Text::font)
            .Field("fontSize", &UI::Text::fontSize)
            .Field("fontStyle", &UI::Text::fontStyle)
            .Field("lineSpacing", &UI::Text::lineSpacing)
            .Field("alignment", &UI::Text::alignment)
            .Field("supportRichText", &UI::Text::supportRichText)
            .Field("horizontalOverflow", &UI::Text::horizontalOverflow)
            .Field("verticalOverflow", &UI::Text::verticalOverflow);
    }
    ComponentRegistry::Register<Gradient>("Gradient")
        .Field("topColor", &Gradient::topColor)
        .Field("bottomColor", &Gradient::bottomColor);
    ComponentRegistry::Register<Shadow>("Shadow")
        .Property<Color>(
            "effectColor", [](const Shadow& c) { return c.effectColor(); },
            [](Shadow& c, Color v) { c.effectColor(v); })
        .Property<Vector2>(
            "effectDistance", [](const Shadow& c) { return c.effectDistance(); },
            [](Shadow& c, Vector2 v) { c.effectDistance(v); })
        .Property<bool>(
            "useGraphicAlpha", [](const Shadow& c) { return c.useGraphicAlpha(); },
            [](Shadow& c, bool v) { c.useGraphicAlpha(v); });
    ComponentRegistry::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    ComponentRegistry::Register<RectMask2D>("RectMask2D").Field("padding", &RectMask2D::padding);
    {
        auto b = ComponentRegistry::Register<Button>("Button");
        SelectableFields(b);
    }
    ComponentRegistry::Register<ButtonLongPress>("ButtonLongPress")
        .Field("holdTime", &ButtonLongPress::holdTime);
    {
        auto b = ComponentRegistry::Register<Toggle>("Toggle");
        SelectableFields(b);
        // Loading sets the state through SetIsOnWithoutNotify, as the values of Slider, InputField
        // and Dropdown also go through their WithoutNotify setters.
        b.Property<bool>(
             "isOn", [](const Toggle& c) { return c.isOn(); },
             [](Toggle& c, bool v) { c.SetIsOnWithoutNotify(v); })
            .Reference("graphic", &Toggle::graphic);
    }
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    {
        auto b = ComponentRegistry::Register<Slider>("Slider");
        SelectableFields(b);
        // Float fields accept any JSON number, so 1 and 1.0 both work here, unlike integer fields,
        // which reject 1.0.
        b.Property<float>(
             "minValue", [](const Slider& c) { return c.minValue(); },
             [](Slider& c, float v) { c.minValue(v); })
            .Property<float>(
                "maxValue", [](const Slider& c) { return c.maxValue(); },
                [](Slider& c, float v) { c.maxValue(v); })
            .Property<bool>(
                "wholeNumbers", [](const Slider& c) { return c.wholeNumbers(); },
                [](Slider& c, bool v) { c.wholeNumbers(v); })
            .Property<float>(
                "value", [](const Slider& c) { return c.value(); },
                [](Slider& c, float v) { c.SetValueWithoutNotify(v); })
            .Field("direction", &Slider::direction)
            .Reference("fillRect", &Slider::fillRect)
            .Reference("handleRect", &Slider::handleRect);
    }
    {
        auto b = ComponentRegistry::Register<InputField>("InputField");
        SelectableFields(b);
        b.Property<std::string>(
             "text", [](const InputField& c) { return c.text(); },
             [](InputField& c, std::string v) { c.SetTextWithoutNotify(v); })
            .Field("characterLimit", &InputField::characterLimit)
            .Field("contentType", &InputField::contentType)
            .Field("lineType", &InputField::lineType)
            .Reference("textComponent", &InputField::textComponent)
            .Reference("placeholder", &InputField::placeholder);
    }
    {
        auto b = ComponentRegistry::Register<Dropdown>("Dropdown");
        SelectableFields(b);
        b.Property<std::vector<std::string>>(
             "options", [](const Dropdown&) { return std::vector<std::string>(); },
             [](Dropdown& c, std::vector<std::string> v) {
                 // Clearing first makes the prefab's list replace the options already there
                 // instead of adding to them. A list with an entry that is not a string fails
                 // before this setter runs, so the old options are not lost halfway.
                 c.options.clear();
                 c.AddOptions(v);
             })
            .Property<int>(
                "value", [](const Dropdown& c) { return c.value(); },
                [](Dropdown& c, int v) { c.SetValueWithoutNotify(v); })
            .Reference("captionText", &Dropdown::captionText)
            .Reference("captionImage", &Dropdown::captionImage);
    }
    // The two references may name nodes the loader has not built yet, since their paths are looked
    // up only when the deferred calls run.
    ComponentRegistry::Register<ScrollRect>("ScrollRect")
        .Reference("content", &ScrollRect::content)
        .Reference("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    {
        auto b = ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        HorizontalOrVerticalFields(b);
    }
    {
        auto b = ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
        HorizontalOrVerticalFields(b);
    }
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Field("childAlignment", &GridLayoutGroup::childAlignment);
    ComponentRegistry::Register<Unmask>("Unmask")
        .Reference("fitTarget", &Unmask::fitTarget)
        .Field("fitOnLateUpdate", &Unmask::fitOnLateUpdate);
    // Has no fields, but without this entry a prefab could not name the type and Find would return
    // null for it.
    ComponentRegistry::Register<UnmaskCutout>("UnmaskCutout");
    ComponentRegistry::Register<UnmaskRaycastFilter>("UnmaskRaycastFilter")
        .Reference("targetUnmask", &UnmaskRaycastFilter::targetUnmask);
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
    // These keys bind straight to the members, so no accessor runs on loading. The trailing
    // underscore belongs to the member only, not to the JSON key.
    ComponentRegistry::Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth_)
        .Field("minHeight", &LayoutElement::minHeight_)
        .Field("preferredWidth", &LayoutElement::preferredWidth_)
        .Field("preferredHeight", &LayoutElement::preferredHeight_)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight_);
}

// The static's initializer runs RegisterBuiltins once, even with several threads calling. Should
// it throw, the next call starts again, and Add then replaces the entries already made instead of
// doubling them.
void EnsureBuiltins() {
    static const bool done = (RegisterBuiltins(), true);
    (void)done;
}

}  // namespace

// An empty result stands for both an unset root and a path without a node. The reference readers
// pass it on to their assign function, which clears the member and reports failure.
Ref<GameObject> PrefabContext::Resolve(std::string_view path) const {
    if (!root.IsSet()) return {};
    if (path.empty()) return root;
    Ref<Transform> t = root->transform()->Find(path);
    return t.IsSet() ? t->gameObject() : Ref<GameObject>{};
}

// The text is joined as a sentence, so `what` should start with a verb: address "ui/menu", where
// "value" and "must be a path" give "prefab 'ui/menu': value must be a path".
void PrefabContext::Fail(const std::string& where, const std::string& what) const {
    throw FormatError("prefab '" + address + "': " + where + " " + what);
}

// The first field of that name wins, as Builder does not check for duplicates. The pointer leads
// into the fields vector, so adding more fields to the type can invalidate it.
const ComponentRegistry::FieldInfo* ComponentRegistry::TypeInfo::Field(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

// Does not call EnsureBuiltins, because RegisterBuiltins itself comes through here. The returned
// entry has no add function yet; Register fills it in.
ComponentRegistry::TypeInfo& ComponentRegistry::Add(std::string name, std::type_index type) {
    for (TypeInfo& t : Types())
        if (t.name == name) {
            // Resetting the entry drops the fields and add function of the earlier declaration. It
            // is reused in place, so TypeInfo pointers stay valid and now show the new type, but
            // FieldInfo pointers into the old entry do not survive.
            t = TypeInfo{};
            t.name = std::move(name);
            t.type = type;
            return t;
        }
    TypeInfo& t = Types().emplace_back();
    t.name = std::move(name);
    t.type = type;
    return t;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view name) {
    EnsureBuiltins();
    for (const TypeInfo& t : Types())
        if (t.name == name) return &t;
    return nullptr;
}

// Matches the exact type only: a class derived from a registered one is not found through its
// base, and gives null unless registered itself.
const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::type_index type) {
    EnsureBuiltins();
    // Every copy of a component is looked up here. Unequal type indices compare
    // their names text by text, so the same name object is looked for first and
    // the full comparison (a type named from another library) only after.
    const char* name = type.name();
    for (const TypeInfo& t : Types())
        if (t.type.name() == name) return &t;
    for (const TypeInfo& t : Types())
        if (t.type == type) return &t;
    return nullptr;
}

// Lists types in order of first declaration, as a replaced entry keeps its place. The pointers
// lead into the live table, but types added later are not in the returned vector.
std::vector<const ComponentRegistry::TypeInfo*> ComponentRegistry::All() {
    EnsureBuiltins();
    std::vector<const TypeInfo*> out;
    for (const TypeInfo& t : Types()) out.push_back(&t);
    return out;
}

// Unlike a reference, the material is loaded and assigned during the read, as it comes from the
// catalog and not from the prefab's tree. The field sets no remap, so RemapReferences passes over
// it.
ComponentRegistry::FieldInfo MaterialField(std::string name, MaterialAssign assign) {
    ComponentRegistry::FieldInfo f;
    f.name = std::move(name);
    f.read = [assign = std::move(assign)](Component& c, const nlohmann::json& j, PrefabContext& ctx,
                                          const std::string& where) {
        if (!j.is_string()) ctx.Fail(where, "must be the address of a material");
        const std::string address = j.get<std::string>();
        const std::optional<std::vector<std::uint8_t>> bytes = PrefabCatalog::Read(address, "material");
        // Fail throws and never returns, which is what makes the dereference of bytes below valid.
        if (!bytes) ctx.Fail(where, "names \"" + address + "\", which is no material of the catalog");
        assign(c, Material::FromJson(*bytes, address));
    };
    return f;
}

// The typed work lies in assign and remap, made by ReferenceField in the header. defaultPath is
// only stored here; the reader does not use it.
ComponentRegistry::FieldInfo ComponentRegistry::MakeReferenceField(std::string name, std::type_index type,
                                                                   std::string defaultPath,
                                                                   ReferenceAssign assign,
                                                                   ReferenceRemap remap) {
    FieldInfo f;
    f.name = std::move(name);
    f.isReference = true;
    f.referenceType = type;
    f.defaultPath = std::move(defaultPath);
    // Paths resolve once the whole tree exists; the component is held until then.
    f.read = [assign = std::move(assign)](Component& c, const Json& j, PrefabContext& ctx,
                                          const std::string& where) {
        // Null leaves the member as it is and queues nothing. An empty string differs: it resolves
        // to the prefab's root.
        if (j.is_null()) return;
        if (!j.is_string()) ctx.Fail(where, "must be a path");
        // Needs a component already owned by a shared pointer, or shared_from_this throws. Holding
        // the result keeps the component alive until the queued call has run.
        Ref<Component> self(std::static_pointer_cast<Component>(c.shared_from_this()));
        // The queued call keeps a plain pointer, so the context must stay alive and at the same
        // address until its deferred calls have run. The path is copied, so the JSON may go
        // earlier.
        PrefabContext* context = &ctx;
        ctx.deferred.push_back([self, assign, path = j.get<std::string>(), context, where] {
            // The warning also appears when the node exists but lacks the wanted component. In
            // both cases assign has already set the member to empty.
            if (!assign(*self, context->Resolve(path)))
                Log::Warning("prefab '" + context->address + "': " + where + ": path '" + path +
                             "' not found");
        });
    };
    f.remap = std::move(remap);
    return f;
}

// Each entry gets its own queued call, so one missing node costs one warning and one empty slot.
// Null or an empty array queues nothing and leaves the list as it was.
ComponentRegistry::FieldInfo ComponentRegistry::MakeReferenceListField(std::string name, std::type_index type,
                                                                       ReferenceListAssign assign,
                                                                       ReferenceRemap remap) {
    FieldInfo f;
    f.name = std::move(name);
    f.isReference = true;
    f.isList = true;
    f.referenceType = type;
    f.read = [assign = std::move(assign)](Component& c, const Json& j, PrefabContext& ctx,
                                          const std::string& where) {
        if (j.is_null()) return;
        if (!j.is_array()) ctx.Fail(where, "must be a list of paths");
        // All entries are checked before any is queued, so a bad one throws without leaving part
        // of the list in deferred.
        for (const Json& e : j)
            if (!e.is_string()) ctx.Fail(where, "must be a list of paths");
        Ref<Component> self(std::static_pointer_cast<Component>(c.shared_from_this()));
        PrefabContext* context = &ctx;
        const std::size_t count = j.size();
        for (std::size_t i = 0; i < count; ++i)
            ctx.deferred.push_back([self, assign, path = j[i].get<std::string>(), i, count, context, where] {
                // The index and count keep positions stable: assign sizes the list to count, then
                // fills slot i. For ["a", "b", "c"] with "b" missing, the list still has three
                // slots, and slot 1 is empty.
                if (!assign(*self, i, count, context->Resolve(path)))
                    Log::Warning("prefab '" + context->address + "': " + where + ": path '" + path +
                                 "' not found");
            });
    };
    f.remap = std::move(remap);
    return f;
}

void ComponentRegistry::RemapReferences(Component& c, const RefRemap& remap) {
    // typeid on the reference gives the object's dynamic type, so a component passed by its base
    // class still finds its own entry. An unregistered type is left unchanged.
    const TypeInfo* t = Find(std::type_index(typeid(c)));
    if (!t) return;
    for (const FieldInfo& f : t->fields)
        if (f.remap) f.remap(c, remap);
}

}  // namespace Vell
