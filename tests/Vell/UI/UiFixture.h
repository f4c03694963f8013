#pragma once
#include <gtest/gtest.h>

#include "Vell/Core/GameObject.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/GraphicRaycaster.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Support/EngineTest.h"

namespace Vell::Test {

// A portrait screen with one overlay canvas named "Canvas" filling it.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 2160);
        canvasObject = GameObject::Create<RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
    }

    static Ref<RectTransform> Rt(const Ref<GameObject>& g) { return g->transform().As<RectTransform>(); }

    // A child placed by anchors, offsets from its anchor reference and size.
    static Ref<GameObject> Node(const std::string& name, const Ref<GameObject>& parent, Vector2 anchorMin,
                                Vector2 anchorMax, Vector2 position, Vector2 size,
                                Vector2 pivot = {0.5f, 0.5f}) {
        Ref<GameObject> g = GameObject::Create<RectTransform>(name);
        g->transform()->SetParent(parent->transform(), false);
        Ref<RectTransform> rt = Rt(g);
        rt->anchorMin(anchorMin);
        rt->anchorMax(anchorMax);
        rt->pivot(pivot);
        rt->sizeDelta(size);
        rt->anchoredPosition(position);
        return g;
    }
    // A centred box with an image, at a position from the parent's centre.
    static Ref<GameObject> Box(const std::string& name, const Ref<GameObject>& parent, Vector2 position,
                               Vector2 size) {
        Ref<GameObject> g = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        g->AddComponent<Image>();
        return g;
    }
    // A full-screen child of the canvas.
    Ref<GameObject> Fill(const std::string& name, const Ref<GameObject>& parent) {
        return Node(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    }

    Ref<GameObject> canvasObject;
    Ref<Canvas> canvas;
};

}  // namespace Vell::Test
