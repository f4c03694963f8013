/*
 * Builds prefabs from JSON text with PrefabLoader and checks the resulting object trees, their
 * component references and the errors for malformed input. ShopController serves as the sample
 * component: its registration ties JSON field names to members and gives some of them default
 * paths, which the loader resolves against the loaded tree. Most tests follow the same path, from
 * JSON to bytes to a dormant template, and some go on to instantiate it and check that references
 * point into the copy. Two tests involve the asset layer instead, one decoding a prefab through a
 * catalog with a fake file reader and one checking that the "prefab" kind has a decoder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Catalog.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Files.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/ComponentRegistry.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "tests/Vell/UI/UiFixture.h"

namespace Vell::Test {
namespace {

// A screen controller with widget references and their default paths.
class ShopController : public Cloneable<ShopController> {
public:
    // These four members are filled by the loader through the registration below, so a member left
    // out there would stay unset after a load.
    Ref<Button> closeBtn;
    Ref<UI::Text> titleTxt;
    Ref<GameObject> content;
    std::vector<Ref<Button>> tabs;
    // Counts Awake calls: 0 shows that a loaded template is still dormant, 1 that a copy has been
    // woken exactly once.
    int woke = 0;
    bool refsSetOnAwake = false;

    // Hands the remapping to the registry, which knows the registered reference fields, so a newly
    // registered field needs no extra code here.
    void Remap(const RefRemap& remap) override { ComponentRegistry::RemapReferences(*this, remap); }

protected:
    void Awake() override {
        ++woke;
        // Samples the reference at the moment of waking. A test reading closeBtn after Instantiate
        // could not tell whether it was set before or after Awake ran; this flag can.
        refsSetOnAwake = closeBtn.IsSet();
    }
};

// The registration runs while this constant is initialised, so it happens once per process and
// ahead of the tests that load a ShopController by its type name.
const bool kRegistered = [] {
    // The third argument of Reference is the path used when the JSON does not mention the field.
    // The tabs list is registered without one, so it stays empty unless the JSON supplies paths.
    ComponentRegistry::Register<ShopController>("ShopController")
        .Reference("closeBtn", &ShopController::closeBtn, "Top/CloseBtn")
        .Reference("titleTxt", &ShopController::titleTxt, "Top/Title")
        .Reference("content", &ShopController::content, "Body/Content")
        .Add(ComponentRegistry::ReferenceListField<ShopController>("tabs", &ShopController::tabs));
    return true;
}();

// The controller's JSON names just one field, content, and points it at "Body/List"; the default
// "Body/Content" does not exist in this tree. closeBtn and titleTxt are left out so that their
// defaults get resolved. The button's targetGraphic, "Top/CloseBtn", is its own node written as a
// path from the root, which shows that paths do not start at the component's node.
const char* kShop = R"({
  "name": "ShopView",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "ShopController", "content": "Body/List"}],
  "children": [
    {"name": "Top", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 200]},
     "children": [
       {"name": "Title", "components": [{"type": "Text", "text": "<color=#FFD700>商店</color>", "fontSize": 40}]},
       {"name": "CloseBtn", "rect": {"anchoredPosition": [-60, 0]},
        "components": [{"type": "Image", "color": [1, 0, 0]}, {"type": "Button", "targetGraphic": "Top/CloseBtn"}]}
     ]},
    {"name": "Body", "active": false, "children": [{"name": "List"}]}
  ]
})";

class PrefabTest : public UiTest {
protected:
    // Copies the text into a byte vector, since the loader takes raw bytes. The address does not
    // select a file here; it is the name that appears in the loader's messages.
    static Ref<GameObject> Load(const std::string& json, const char* address = "ShopView") {
        return PrefabLoader::Load(std::vector<std::uint8_t>(json.begin(), json.end()), address);
    }
};

TEST_F(PrefabTest, NestedTreeLoadsWithItsReferencesAndStaysAsleep) {
    (void)kRegistered;
    // The constant is mentioned above only to mark it as used; its value carries no information.
    Ref<GameObject> prefab = Load(kShop);
    auto controller = prefab->GetComponent<ShopController>();
    ASSERT_TRUE(controller.IsSet());
    EXPECT_EQ(controller->woke, 0);
    EXPECT_EQ(controller->closeBtn->gameObject()->name(), "CloseBtn");  // the default path
    EXPECT_EQ(controller->titleTxt->text(), "<color=#FFD700>商店</color>");
    EXPECT_EQ(controller->content->name(), "List");  // the prefab's own path wins
    // The path in the JSON leads back to the button's own node, so the graphic found there must
    // sit on the same object as the button.
    EXPECT_EQ(controller->closeBtn->targetGraphic->gameObject(), controller->closeBtn->gameObject());
    // Body is found by Find although it is inactive, and its List child was resolved as a
    // reference as well: inactive nodes take part in path lookup.
    EXPECT_FALSE(prefab->transform()->Find("Body")->gameObject()->activeSelf());
    EXPECT_EQ(controller->closeBtn->transform().As<RectTransform>()->anchoredPosition(), Vector2(-60, 0));
}

TEST_F(PrefabTest, InstantiateRemapsReferencesIntoTheCopy) {
    Ref<GameObject> prefab = Load(kShop);
    // Instantiating under the canvas is what wakes the copy; the template's own counter stayed at
    // 0 in the test above.
    Ref<GameObject> copy = Instantiate(prefab, canvasObject->transform());
    auto original = prefab->GetComponent<ShopController>();
    auto c = copy->GetComponent<ShopController>();
    EXPECT_EQ(c->woke, 1);
    // Proves the order of steps inside Instantiate: references are in place before Awake runs, so
    // a controller may use them there.
    EXPECT_TRUE(c->refsSetOnAwake);
    EXPECT_TRUE(c->closeBtn->transform()->IsChildOf(copy->transform()));
    // A plain member copy would leave the new controller pointing at the template's button, and
    // clicks or edits through it would act on the wrong tree.
    EXPECT_FALSE(c->closeBtn == original->closeBtn);
    EXPECT_TRUE(c->closeBtn->targetGraphic->transform()->IsChildOf(copy->transform()));
    // The root stretches over its parent with a zero sizeDelta, so it takes the full 1080x2160 of
    // the canvas.
    EXPECT_EQ(Rt(copy)->rect().size(), Vector2(1080, 2160));
    // Children are laid out against the new parent, not the template's.
    auto top = copy->transform()->Find("Top")->gameObject();
    // Corners 1 and 2 are top left and top right. Top is anchored along the upper edge with its
    // pivot there too, so it must share both corners with the copy's root.
    EXPECT_EQ(Rt(top)->GetWorldCorners()[1], Rt(copy)->GetWorldCorners()[1]);
    EXPECT_EQ(Rt(top)->GetWorldCorners()[2], Rt(copy)->GetWorldCorners()[2]);
}

// One malformed prefab: name becomes the test's suffix, and message is a piece of the expected
// error text, not necessarily all of it.
struct BadCase {
    const char* name;
    const char* json;
    const char* message;
};

class BadPrefab : public PrefabTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadPrefab, FailsNamingTheAddressAndNode) {
    // Counting relative to this moment keeps objects that already exist, such as the fixture's
    // canvas, out of the result. The check at the end is an upper bound because a holder created
    // by an earlier load would add nothing this time.
    const std::size_t before = GameObject::All().size();
    try {
        // Reaching the next line means the bad input was accepted. An exception of another type is
        // not caught here and fails the test through the framework.
        Load(GetParam().json, "ui/Broken");
        FAIL() << "loaded";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    // Nothing half-built is left behind (beyond the prefab holder).
    EXPECT_LE(GameObject::All().size(), before + 1);
}

// The inputs fail at different depths: the text itself, the root, a rect, a component type, and a
// component's field. Where a node is involved the message gives its path from the root, as in
// 'A/B' for the nested case. The generator at the end uses each name as a test suffix, so names
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPrefab,
    ::testing::Values(
        BadCase{"UnknownType",
                R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Imagee"}]}]})",
                "prefab 'ui/Broken': node 'A/B' component 'Imagee' is not a registered component type"},
        BadCase{"UnknownField", R"({"name": "A", "components": [{"type": "Image", "colour": [1, 1, 1]}]})",
                "prefab 'ui/Broken': node 'A' component 'Image' field 'colour' is not a serialized field"},
        BadCase{"WrongKind", R"({"name": "A", "components": [{"type": "Text", "fontSize": "big"}]})",
                "node 'A' component 'Text' field 'fontSize' has a value of the wrong kind"},
        BadCase{"UnknownRectField", R"({"name": "A", "rect": {"size": [1, 2]}})", "node 'A' rect 'size'"},
        BadCase{"NotJson", "{", "prefab 'ui/Broken': not valid JSON"},
        BadCase{"ListNotAList", R"({"name": "A", "components": [{"type": "ShopController", "tabs": "A"}]})",
                "node 'A' component 'ShopController' field 'tabs' must be a list of paths"},
        BadCase{"NoName", R"({"children": []})", "root has no \"name\""},
        BadCase{"MaterialOutsideACatalog",
                R"({"name": "A", "components": [{"type": "Image", "material": "UIGray"}]})",
                "node 'A' component 'Image' field 'material' names \"UIGray\", which is no material of the "
                "catalog"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefabTest, MissingReferencePathGivesNullAndAWarning) {
    // An unresolvable path is treated more mildly than an unknown field: the load succeeds, and
    // the log entry is the only sign of the mistake.
    Ref<GameObject> prefab =
        Load(R"({"name": "V", "components": [{"type": "Button", "targetGraphic": "Nope"}]})", "V");
    EXPECT_FALSE(prefab->GetComponent<Button>()->targetGraphic.IsSet());
    EXPECT_TRUE(Log::Contains(
        LogLevel::Warning,
        "prefab 'V': node 'V' component 'Button' field 'targetGraphic': path 'Nope' not found"));
}

TEST_F(PrefabTest, AListOfReferencesKeepsItsOrderAndItsGapsAndIsRemappedIntoACopy) {
    // The list asks for B before A while the children are declared A then B, so a result in tree
    // order would be noticed.
    const std::string json =
        R"({"name": "V", "components": [{"type": "ShopController", "tabs": ["B", "Nope", "A"]}],
        "children": [{"name": "A", "components": [{"type": "Button"}]}, {"name": "B", "components": [{"type": "Button"}]}]})";
    Ref<GameObject> prefab = Load(json, "V");
    auto c = prefab->GetComponent<ShopController>();
    ASSERT_EQ(c->tabs.size(), 3u);
    EXPECT_EQ(c->tabs[0]->gameObject()->name(), "B");
    // The unresolved path keeps its slot as a null reference. Dropping it would shift A from index
    // 2 to 1 and break code that pairs tabs with pages by index.
    EXPECT_FALSE(c->tabs[1].IsSet());
    EXPECT_EQ(c->tabs[2]->gameObject()->name(), "A");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "field 'tabs': path 'Nope' not found"));

    Ref<GameObject> copy = Instantiate(prefab, canvasObject->transform());
    auto copied = copy->GetComponent<ShopController>();
    ASSERT_EQ(copied->tabs.size(), 3u);
    // Elements of a list need remapping one by one, just like single references; slot 1 is skipped
    // because it is null.
    EXPECT_TRUE(copied->tabs[0]->transform()->IsChildOf(copy->transform()));
    EXPECT_TRUE(copied->tabs[2]->transform()->IsChildOf(copy->transform()));
}

TEST_F(PrefabTest, SkeletonFromControllerDeclarationsLoadsWithEveryReference) {
    // The skeleton is JSON derived from the registered fields alone. Loading it back proves that
    // it contains a node with a suitable component for each default path.
    const auto skeleton = PrefabLoader::Skeleton("ShopController", "ShopView");
    Ref<GameObject> prefab = Load(skeleton.dump());
    auto c = prefab->GetComponent<ShopController>();
    EXPECT_TRUE(c->closeBtn.IsSet());
    EXPECT_TRUE(c->titleTxt.IsSet());
    EXPECT_TRUE(c->content.IsSet());
    EXPECT_TRUE(c->tabs.empty()) << "a list starts empty";
    EXPECT_THROW(PrefabLoader::Skeleton("NoSuchController", "X"), ArgumentError);
}

// A prefab of the catalog reads the material its graphic names from the same catalog.
TEST_F(PrefabTest, AGraphicCarriesTheCatalogMaterialItNamesIntoEveryCopy) {
    // The prefab and its material are entries of one catalog; the atlas is there to supply an
    // address that exists but has the wrong kind.
    const auto catalog = std::make_shared<const Catalog>(Catalog::Parse(
        R"({"entries": [{"address": "A", "kind": "prefab", "file": "ui/A.json"},
                        {"address": "UIGray", "kind": "material", "file": "art/material/UIGray.json"},
                        {"address": "Atlas", "kind": "atlas", "file": "art/atlas/Atlas.json"}]})",
        "catalog"));
    std::vector<std::string> read;
    // Stands in for the file system: it notes the requested name and returns the same material
    // JSON whatever is asked for, so the recorded names alone tell which file the decoder wanted.
    const AssetDecoders::ReadSibling files = [&read](std::string_view file) {
        read.emplace_back(file);
        const std::string m = R"({"shader": "UI/Grey"})";
        return std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>(m.begin(), m.end()));
    };
    const auto decode = [&](const std::string& prefab) {
        // The location carries the catalog along with the prefab's own entry, which lets the
        // decoder turn the address "UIGray" into a file name.
        const ResourceLocation location{"ui/A.json", "A", catalog, catalog->Find("A")};
        return AssetDecoders::Decode(std::vector<std::uint8_t>(prefab.begin(), prefab.end()), location, files)
            .As<GameObject>();
    };
    const Ref<GameObject> loaded =
        decode(R"({"name": "A", "components": [{"type": "Image", "material": "UIGray"}]})");
    ASSERT_TRUE(loaded.IsSet());
    // Exactly one read is expected, by the material's file path and not its address. The prefab's
    // bytes were passed in directly, so they cause no read.
    EXPECT_EQ(read, std::vector<std::string>{"art/material/UIGray.json"});
    const auto* material = dynamic_cast<const Material*>(loaded->GetComponent<Image>()->material.get());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name(), "UIGray");
    EXPECT_EQ(material->shaderName(), "UI/Grey");
    const Ref<GameObject> copy = GameObject::Instantiate(loaded);
    // Compares pointers: a copy shares the template's material and does not clone it, unlike the
    // component references, which are remapped.
    EXPECT_EQ(copy->GetComponent<Image>()->material.get(), material);
    // An address of another kind is no material.
    EXPECT_THROW(decode(R"({"name": "A", "components": [{"type": "Image", "material": "Atlas"}]})"), FormatError);
}

TEST_F(PrefabTest, CatalogKindIsRegistered) {
    EXPECT_TRUE(AssetDecoders::Has("prefab"));
}

}  // namespace
}  // namespace Vell::Test
