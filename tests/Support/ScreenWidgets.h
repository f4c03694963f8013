#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Engine.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/UiTestDriver.h"
#include "tests/Support/WidgetTap.h"

namespace Oru::Test {

// Opens a registered screen, stepping frames until its open has finished (at most
// `maxFrames`), then `settleFrames` more so its show animations have run.
template <class T>
std::shared_ptr<T> OpenScreen(std::shared_ptr<Oru::Core::UI::UIViewParam> param = {}, int maxFrames = 30,
                              int settleFrames = 20) {
    auto task = Oru::Core::UI::UIManager::Instance()->OpenView(typeid(T), std::move(param));
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_TRUE(task.IsSucceeded());
    for (int i = 0; i < settleFrames; ++i) Vell::Engine::Step(1.0f / 60.0f);
    return task.IsSucceeded() ? std::dynamic_pointer_cast<T>(task.Result()) : nullptr;
}

template <class T>
bool IsScreenOpen() {
    return Oru::Core::UI::UIManager::Instance()->GetSingletonView<T>() != nullptr;
}

// A widget of a screen by its path under the screen's root; unset once the screen is gone.
inline Vell::Ref<Vell::GameObject> FindWidget(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
    if (!view || !view->Controller.IsAlive()) return {};
    const auto t = view->Controller->transform()->Find(path);
    return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
}

// The label's text, or a marker naming the path when the widget is missing.
inline std::string WidgetText(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
    const auto node = FindWidget(view, path);
    return node.IsSet() ? node->GetComponent<Vell::UI::Text>()->text() : "<missing " + path + ">";
}

inline bool WidgetShown(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
    const auto node = FindWidget(view, path);
    return node.IsSet() && node->activeInHierarchy();
}

// The same by a path under any node, such as one cell of a grid.
inline Vell::Ref<Vell::GameObject> FindWidget(const Vell::Ref<Vell::Transform>& root,
                                              const std::string& path) {
    if (!root.IsAlive()) return {};
    const auto t = root->Find(path);
    return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
}
inline std::string WidgetText(const Vell::Ref<Vell::Transform>& root, const std::string& path) {
    const auto node = FindWidget(root, path);
    return node.IsSet() ? node->GetComponent<Vell::UI::Text>()->text() : "<missing " + path + ">";
}
inline bool WidgetShown(const Vell::Ref<Vell::Transform>& root, const std::string& path) {
    const auto node = FindWidget(root, path);
    return node.IsSet() && node->activeInHierarchy();
}

inline bool TapWidget(const Oru::Core::UI::ViewPtr& view, const std::string& path) {
    return TapWidget(view, FindWidget(view, path));
}

}  // namespace Oru::Test
