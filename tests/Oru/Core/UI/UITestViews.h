/*
 * Defines the traced screens and the fixture that opens them. A screen appends a line to one
 * shared list when it is built and at each hook, so a test can open and close screens and then
 * compare the list with the order it expects. The classes differ mostly in their tag; what sets
 * their behaviour apart is largely in the prefab settings that SetUp serves. Tests start a screen
 * with Open and step the engine with Await until it is there.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Engine.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {

using namespace Oru::Core::UI;

// Falls back to the working directory when ORU_ROOT is not set, so a run without it has to start
// at the repository root.
inline std::filesystem::path RepoRoot() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// vector, not an error.
inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every hook of every test view, as "<Name> <hook>".
inline std::vector<std::string>& Trace() {
    // The reset hook is added once, on first use, and empties the list so that one test's lines do
    // not reach the next. It must not run inside this initialiser, as its call to Trace() would
    // enter the static while it is still being built.
    static std::vector<std::string> trace = [] {
        Vell::Engine::AddResetHook([] { Trace().clear(); });
        return std::vector<std::string>{};
    }();
    return trace;
}

// Writes the trace line before handing over to UIView, so the order shows when a hook was entered.
// The results of UIView are passed on unchanged, which keeps the preload task and animation
// lengths as they are.
class TraceView : public UIView {
public:
    // Reads tag_ and not tag, which has already been moved from.
    explicit TraceView(std::string tag) : tag_(std::move(tag)) { Trace().push_back(tag_ + " ctor"); }
    Vell::Task<void> OnPreload() override {
        Trace().push_back(tag_ + " OnPreload");
        return UIView::OnPreload();
    }
    void OnCreate() override {
        Trace().push_back(tag_ + " OnCreate");
        UIView::OnCreate();
    }
    // Like OnFocus, OnBlur and OnDestroy, this hook only records and does not call UIView.
    void OnShow() override { Trace().push_back(tag_ + " OnShow"); }
    float OnShowAnimation() override {
        Trace().push_back(tag_ + " OnShowAnimation");
        return UIView::OnShowAnimation();
    }
    void OnFocus() override { Trace().push_back(tag_ + " OnFocus"); }
    void OnBlur() override { Trace().push_back(tag_ + " OnBlur"); }
    float OnCloseAnimation() override {
        Trace().push_back(tag_ + " OnCloseAnimation");
        return UIView::OnCloseAnimation();
    }
    void OnClose() override {
        Trace().push_back(tag_ + " OnClose");
        UIView::OnClose();
    }
    void OnDestroy() override { Trace().push_back(tag_ + " OnDestroy"); }

private:
    std::string tag_;
};

// Settings of the test screens, in their prefabs.
class AView : public TraceView {
public:
    AView() : TraceView("A") {}
};
class BView : public TraceView {  // hides the others, destroyed at once
public:
    BView() : TraceView("B") {}
};
class CView : public TraceView {  // always shown
public:
    CView() : TraceView("C") {}
};
class AnimView : public TraceView {  // open and close animations, cached
public:
    AnimView() : TraceView("Anim") {}
};
// Differs from the others in code, not in settings: without this override a second copy could not
// be asked for.
class MultiView : public TraceView {
public:
    MultiView() : TraceView("Multi") {}
    bool IsSingleton() const override { return false; }
};
class TopLayerView : public TraceView {  // on UITop
public:
    TopLayerView() : TraceView("Top") {}
};
// Shares sorting layer 109 with TopLayerView in its prefab, so the two differ by the
// ignoreThisView setting.
class IgnoredView : public TraceView {
public:
    IgnoredView() : TraceView("Ignored") {}
};
// Mode only forms the tag, as in "Mask2" for 2. The mask setting itself comes from the prefab, so
// both must carry the same number.
template <int Mode>
class MaskView : public TraceView {
public:
    MaskView() : TraceView("Mask" + std::to_string(Mode)) {}
};
class TypedController : public Vell::Cloneable<TypedController, UIController> {};
class TypedViewParam : public UIViewParam {
public:
    int value = 0;
};
class TypedView : public TraceView {  // wants its own controller and parameter
public:
    TypedView() : TraceView("Typed") {}
};
// Left out of RegisterTestViews and of the prefabs in SetUp on purpose: it stands for a view the
// registry does not know. Do not register it.
class UnlistedView : public TraceView {
public:
    UnlistedView() : TraceView("Unlisted") {}
};

// The screens' prefabs, served by a fake catalog with the shipped "UIMask".
class UIManagerFixture : public Vell::Test::EngineTest {
protected:
    void SetUp() override;

    template <class T>
    Vell::Task<std::shared_ptr<T>> Open(std::shared_ptr<UIViewParam> param = {}) {
        return UIManager::Instance()->OpenView<T>(std::move(param));
    }
    // Steps frames until the task ends (at most 120).
    template <class T>
    static T Await(const Vell::Task<T>& task, float dt = 1.0f / 60.0f) {
        // A task that is already complete steps no frame. At the default dt, 120 frames make two
        // seconds of engine time, so longer delays need a larger dt.
        for (int i = 0; i < 120 && !task.IsCompleted(); ++i) Vell::Engine::Step(dt);
        return task.Result();
    }

    std::shared_ptr<Vell::FakeAssetProvider> fake_;
};

void RegisterTestViews();

}  // namespace Oru::Test
