/*
 * Supplies the screens that the UI manager tests open. Each screen has two halves that must be
 * kept in step: a view type entered in the registry, and a prefab served under the asset key that
 * entry leads to. The view types are registered once per process, while the prefabs are rebuilt
 * for each test from small JSON objects whose controller settings give each screen its behaviour.
 * The mask and toast prefabs are read from the repository's asset files instead.
 */
#include "tests/Oru/Core/UI/UITestViews.h"

#include <nlohmann/json.hpp>

namespace Oru::Test {
namespace {

// The controller object is taken by value because its "type" is written into it here. For BView
// the settings {"hideOtherViewWhenThisOnTop": true, "destroyDelay": 0} gain "type": "UIController"
// and become the root's component.
nlohmann::json ViewPrefab(const std::string& name, nlohmann::json controller,
                          const std::string& controllerType = "UIController") {
    controller["type"] = controllerType;
    return {{"name", name},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
            {"components", {controller}},
            {"children",
             {{{"name", "Body"},
               {"rect", {{"sizeDelta", {400, 300}}}},
               {"components", {{{"type", "Image"}, {"color", {0, 0, 1, 1}}}}}}}}};
}

}  // namespace

void RegisterTestViews() {
    // SetUp calls this before each test, but the registries must receive each entry once, so the
    // work sits in the initialiser of a static that runs on the first call only.
    static const bool done = [] {
        Vell::ComponentRegistry::Register<TypedController>("TypedController");
        UIViewRegistry::Register<AView>(UIViewInfo("AView"));
        UIViewRegistry::Register<BView>(UIViewInfo("BView"));
        UIViewRegistry::Register<CView>(UIViewInfo("CView"));
        UIViewRegistry::Register<AnimView>(UIViewInfo("AnimView"));
        UIViewRegistry::Register<MultiView>(UIViewInfo("MultiView"));
        UIViewRegistry::Register<TopLayerView>(UIViewInfo("TopLayerView"));
        UIViewRegistry::Register<IgnoredView>(UIViewInfo("IgnoredView"));
        UIViewRegistry::Register<MaskView<1>>(UIViewInfo("MaskView1"));
        UIViewRegistry::Register<MaskView<2>>(UIViewInfo("MaskView2"));
        UIViewRegistry::Register<MaskView<3>>(UIViewInfo("MaskView3"));
        UIViewRegistry::Register<MaskView<4>>(UIViewInfo("MaskView4"));
        // The one view here whose asset key differs from its name: SetUp must serve its prefab as
        // "TypedAsset", and that prefab must name TypedController as its component type.
        UIViewRegistry::Register<TypedView, TypedController, TypedViewParam>(
            UIViewInfo("TypedView", "TypedAsset"));
        return true;
    }();
    (void)done;
}

void UIManagerFixture::SetUp() {
    EngineTest::SetUp();
    // Comes before the prefabs are loaded, since one of them names TypedController, which is
    // registered here.
    RegisterTestViews();
    Vell::Screen::SetSize(1080, 2160);
    Vell::Screen::SetSafeArea(Vell::Rect(0, 0, 1080, 2160));
    Vell::Resources::SetRoot(RepoRoot() / "assets");
    using Item = Vell::FakeAssetProvider::Item;
    auto item = [](const std::string& key, const nlohmann::json& prefab) {
        Item i;
        i.key = key;
        i.object = Vell::PrefabLoader::Load(prefab, key);
        i.kind = "prefab";
        return i;
    };
    // An empty object leaves the controller's settings at their defaults. A new screen needs a
    // line here as well as one in RegisterTestViews.
    std::vector<Item> items = {
        item("AView", ViewPrefab("AView", nlohmann::json::object())),
        item("BView", ViewPrefab("BView", {{"hideOtherViewWhenThisOnTop", true}, {"destroyDelay", 0}})),
        item("CView", ViewPrefab("CView", {{"alwaysShow", true}})),
        item("AnimView", ViewPrefab("AnimView", {{"useOpenAnimation", true},
                                                 {"useCloseAnimation", true},
                                                 {"cacheWhenClosed", true}})),
        item("MultiView", ViewPrefab("MultiView", nlohmann::json::object())),
        item("TopLayerView", ViewPrefab("TopLayerView", {{"sortingLayer", 109}})),
        item("IgnoredView", ViewPrefab("IgnoredView", {{"ignoreThisView", true}, {"sortingLayer", 109}})),
        item("MaskView1", ViewPrefab("MaskView1", {{"mask", 1}})),
        item("MaskView2", ViewPrefab("MaskView2", {{"mask", 2}})),
        item("MaskView3", ViewPrefab("MaskView3", {{"mask", 3}})),
        item("MaskView4", ViewPrefab("MaskView4", {{"mask", 4}})),
        item("TypedAsset", ViewPrefab("TypedView", nlohmann::json::object(), "TypedController")),
    };
    Item mask;
    mask.key = "UIMask";
    // Read from disk, so the tests depend on RepoRoot() finding the repository.
    mask.object = Vell::PrefabLoader::Load(ReadBytes(RepoRoot() / "assets/ui/UIMask.json"), "UIMask");
    mask.kind = "prefab";
    items.push_back(mask);
    Item toast;
    toast.key = "UIToast";
    toast.object = Vell::PrefabLoader::Load(ReadBytes(RepoRoot() / "assets/ui/UIToast.json"), "UIToast");
    toast.kind = "prefab";
    items.push_back(toast);
    // Held by the fixture, so a test can install a catalog of its own by assigning fake_ again.
    fake_ = Vell::FakeAssetProvider::Install(std::move(items));
}

}  // namespace Oru::Test
