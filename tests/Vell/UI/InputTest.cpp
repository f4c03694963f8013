/*
 * Drives the widgets with simulated pointers, keys and text and checks which handlers hear them. A
 * test builds nodes under the fixture's canvas and adds listeners that count into local variables.
 * UiTestDriver then turns a node path or a screen point into events, and the counts are compared.
 * A box at {0, 0} is centred on the screen point {540, 1080}, which is why so many clicks go
 * there. Counts run on through a test, so an expectation includes the clicks made before it.
 */
#include <gtest/gtest.h>

#include "Vell/Assets/Sprite.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/UI/ButtonLongPress.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Dropdown.h"
#include "Vell/UI/EventSystem.h"
#include "Vell/UI/InputField.h"
#include "Vell/UI/Mask.h"
#include "Vell/UI/RectTransformUtility.h"
#include "Vell/UI/ScrollRect.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Slider.h"
#include "Vell/UI/Toggle.h"
#include "Vell/UI/UiTestDriver.h"
#include "Vell/UI/Unmask.h"
#include "tests/Vell/UI/UiFixture.h"

namespace Vell::Test {
namespace {

// Counts the clicks a button receives.
struct Counted {
    Ref<Button> button;
    int clicks = 0;
};

class InputTest : public UiTest {
protected:
    Counted AddButton(const Ref<GameObject>& g) {
        Counted c{g->AddComponent<Button>()};
        return c;
    }
    // The button on a full-screen node under its own canvas.
    Ref<Button> CanvasWithButton(const std::string& name, int layer, int order, int* clicks) {
        // The button fills its canvas, so two of these cover each other completely and only the
        // sorting of their canvases can decide a click. The listener keeps the pointer to the
        // counter, which must stay valid while clicks can still arrive.
        Ref<GameObject> root = GameObject::Create<RectTransform>(name);
        auto c = root->AddComponent<Canvas>();
        c->sortingLayerID(layer);
        c->sortingOrder = order;
        root->AddComponent<GraphicRaycaster>();
        Ref<GameObject> b = Fill(name + "Button", root);
        b->AddComponent<Image>();
        auto button = b->AddComponent<Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
};

// A is created before B. The sorting layer is compared first and the order only within one layer,
// so layer 103 with order 0 beats layer 101 with order 50.
struct SortCase {
    const char* name;
    int layerA, orderA, layerB, orderB;
    bool bWins;
};

class TopCanvas : public InputTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(TopCanvas, WinsTheClick) {
    const SortCase& c = GetParam();
    int a = 0, b = 0;
    CanvasWithButton("A", c.layerA, c.orderA, &a);
    CanvasWithButton("B", c.layerB, c.orderB, &b);
    UiTestDriver::ClickAt({540, 1080});
    // Both counters are checked, so a click that reached both canvases would fail as well.
    EXPECT_EQ(a, c.bWins ? 0 : 1);
    EXPECT_EQ(b, c.bWins ? 1 : 0);
}

// The last argument names each test after its case. GoogleTest needs such names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TopCanvas,
                         ::testing::Values(SortCase{"HigherOrder", 101, 0, 101, 1, true},
                                           SortCase{"LowerOrder", 101, 5, 101, 1, false},
                                           SortCase{"HigherLayerBeatsOrder", 103, 0, 101, 50, false},
                                           SortCase{"UiLayerAboveDefault", 0, 9, 100, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through three ways to take the upper box out of the hit test: its image is no raycast
// target, its object is inactive, or its group does not block raycasts. Each is undone before the
// next, so that a click which falls through is due to one cause alone.
TEST_F(InputTest, TopmostSiblingTakesTheClickUnlessSkipped) {
    int below = 0, above = 0;
    Ref<GameObject> b1 = Box("Below", canvasObject, {0, 0}, {300, 300});
    b1->AddComponent<Button>()->onClick.AddListener([&] { ++below; });
    Ref<GameObject> b2 = Box("Above", canvasObject, {0, 0}, {300, 300});
    b2->AddComponent<Button>()->onClick.AddListener([&] { ++above; });

    UiTestDriver::ClickAt({540, 1080});
    EXPECT_EQ(above, 1);

    b2->GetComponent<Image>()->raycastTarget = false;
    UiTestDriver::ClickAt({540, 1080});
    EXPECT_EQ(below, 1);

    b2->GetComponent<Image>()->raycastTarget = true;
    b2->SetActive(false);
    UiTestDriver::ClickAt({540, 1080});
    EXPECT_EQ(below, 2);

    b2->SetActive(true);
    auto group = b2->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    UiTestDriver::ClickAt({540, 1080});
    EXPECT_EQ(below, 3);
    // Still the one click from the start: none of the three later ones reached the upper box.
    EXPECT_EQ(above, 1);
}

TEST_F(InputTest, ADisabledNestedCanvasTakesNoClick) {
    int below = 0, above = 0;
    Ref<GameObject> b1 = Box("Below", canvasObject, {0, 0}, {300, 300});
    b1->AddComponent<Button>()->onClick.AddListener([&] { ++below; });
    // A closed screen keeps its objects but disables its canvas.
    Ref<GameObject> screen = Box("Screen", canvasObject, {0, 0}, {300, 300});
    auto nested = screen->AddComponent<Canvas>();
    screen->AddComponent<Button>()->onClick.AddListener([&] { ++above; });
    // The first click shows that the nested canvas does take clicks while enabled, so the second
    // result is due to the disabling alone.
    UiTestDriver::ClickAt({540, 1080});
    EXPECT_EQ(above, 1);
    nested->enabled(false);
    UiTestDriver::ClickAt({540, 1080});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(InputTest, ClickBubblesToTheNearestHandlerOnceAndHonoursInteractable) {
    Ref<GameObject> g = Box("Btn", canvasObject, {0, 0}, {300, 100});
    auto button = g->AddComponent<Button>();
    int clicks = 0, presses = 0, releases = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onPress.AddListener([&] { ++presses; });
    button->onRelease.AddListener([&] { ++releases; });
    Box("Icon", g, {0, 0}, {50, 50});  // an image without a handler over the button

    // The icon lies on top and is hit first, but has no handler, so the events climb to the
    // button. Each listener must hear them once, not once for every level.
    UiTestDriver::Click("Canvas/Btn/Icon");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);

    button->interactable(false);
    UiTestDriver::Click("Canvas/Btn");
    EXPECT_EQ(clicks, 1);

    button->interactable(true);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { clicks += 10; });
    UiTestDriver::Click("Canvas/Btn");
    // 1 + 10: the first listener is really gone, or the count would be 12.
    EXPECT_EQ(clicks, 11);

    // Released elsewhere: no click.
    auto& es = UiTestDriver::Events();
    // A click needs the press and the release on the same handler; {5, 5} is far outside the
    // button.
    es.PointerDown(0, UiTestDriver::ScreenPoint("Canvas/Btn"));
    es.PointerUp(0, {5, 5});
    EXPECT_EQ(clicks, 11);
}

TEST_F(InputTest, AlphaTestedImagePassesTransparentPixelsThrough) {
    int below = 0, above = 0;
    Box("Below", canvasObject, {0, 0}, {200, 100})->AddComponent<Button>()->onClick.AddListener([&] {
        ++below;
    });
    Ref<GameObject> g = Box("Shape", canvasObject, {0, 0}, {200, 100});
    g->AddComponent<Button>()->onClick.AddListener([&] { ++above; });
    // Left half opaque, right half transparent.
    auto texture = MakeRef<Texture2D>(2, 1);
    texture->SetPixel(0, 0, Color::white());
    texture->SetPixel(1, 0, Color::clear());
    auto sprite = MakeRef<Sprite>();
    sprite->texture = texture;
    sprite->textureRect = {0, 0, 2, 1};
    auto image = g->GetComponent<Image>();
    image->sprite(sprite);
    // Pixels with an alpha under 0.5 let the pointer through to whatever lies below.
    image->alphaHitTestMinimumThreshold = 0.5f;

    // The box spans x from 440 to 640. 490 falls on the opaque left pixel, 590 on the clear right
    // one, where the button below takes the click.
    UiTestDriver::ClickAt({540 - 50, 1080});
    UiTestDriver::ClickAt({540 + 50, 1080});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(InputTest, MaskedOutPartTakesNoClick) {
    Ref<GameObject> view = Box("View", canvasObject, {0, 0}, {200, 200});
    auto mask = view->AddComponent<RectMask2D>();
    mask->padding = {0, 0, 0, 50};  // the top 50 units are clipped too
    view->GetComponent<Image>()->raycastTarget = false;
    // Spans y from 1080 to 1280 on the screen, while the view ends at 1180 and its padding brings
    // the clip down to 1130. Only a press between 1080 and 1130 can reach the item.
    Ref<GameObject> item = Box("Item", view, {0, 100}, {200, 200});  // half above the view
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    UiTestDriver::ClickAt({540, 1080 + 150});  // outside the view
    UiTestDriver::ClickAt({540, 1080 + 75});   // inside the view, in its padding
    EXPECT_EQ(clicks, 0);
    UiTestDriver::ClickAt({540, 1080 + 25});
    EXPECT_EQ(clicks, 1);

    Rect clip;
    ASSERT_TRUE(item->GetComponent<Image>()->GetClipRect(clip));
    // The view starts at {440, 980}; its height of 200 loses the 50 of padding at the top.
    EXPECT_EQ(clip, Rect(440, 980, 200, 150));
}

TEST_F(InputTest, DragScrollsAScrollViewAndCancelsTheClick) {
    Ref<GameObject> view = Box("Scroll", canvasObject, {0, 0}, {400, 500});
    view->AddComponent<RectMask2D>();
    auto scroll = view->AddComponent<ScrollRect>();
    // Stretched to the width of the view and hung from its top edge. At 2000 high in a view of
    // 500, it leaves 1500 to scroll.
    Ref<GameObject> content = Node("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 2000}, {0.5f, 1});
    scroll->content = Rt(content);
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    int clicks = 0;
    Ref<GameObject> row = Node("Row", content, {0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1});
    row->AddComponent<Image>();
    row->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    int changes = 0;
    scroll->onValueChanged.AddListener([&](Vector2) { ++changes; });

    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    const Vector2 start = UiTestDriver::ScreenPoint("Canvas/Scroll/Content/Row");
    // Five steps of 60: the content follows from the step where the drag began.
    UiTestDriver::Drag(start, start + Vector2(0, 300));
    // The first of the five steps only starts the drag, so four steps of 60 move the content.
    EXPECT_FLOAT_EQ(Rt(content)->anchoredPosition().y, 240.0f);
    // The position is 1 at the top and falls towards 0 at the end: 1 - 240 / 1500 = 0.84.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 240.0f / 1500.0f, 1e-5f);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(clicks, 0);

    // Clamped at the end; a move under the threshold is still a click.
    UiTestDriver::Drag({540, 1080}, {540, 1080 + 5000});
    EXPECT_FLOAT_EQ(Rt(content)->anchoredPosition().y, 1500.0f);
    // Back to the top, because the start point was taken while the row was there; otherwise the
    // short press below would miss it.
    scroll->verticalNormalizedPosition(1.0f);
    UiTestDriver::Drag(start, start + Vector2(0, 5));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, TypingAndEnterFillAnInputFieldAndEndTheEdit) {
    Ref<GameObject> g = Box("Name", canvasObject, {0, 0}, {400, 80});
    auto field = g->AddComponent<InputField>();
    Ref<GameObject> label = Fill("Text", g);
    field->textComponent = label->AddComponent<UI::Text>();
    // The limit counts UTF-16 units: 你好ab fills it with four, although it takes eight bytes.
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    // The newline adds no character and does not end the edit; the field stays focused until the
    // Return key below.
    UiTestDriver::Type("Canvas/Name", "你好ab\n");
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "你好ab");
    UiTestDriver::Key(KeyCode::Backspace);
    UiTestDriver::Events().TextInput("cd");  // over the limit: only one unit fits
    EXPECT_EQ(field->caretPosition(), 4);
    UiTestDriver::Key(KeyCode::Return);

    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "你好ac");
    EXPECT_EQ(field->textComponent->text(), "你好ac");
    // One entry: the edit ends once, with the final text.
    EXPECT_EQ(ends, std::vector<std::string>{"你好ac"});
    EXPECT_EQ(changes.back(), "你好ac");

    const std::size_t before = changes.size();
    field->SetTextWithoutNotify("x");
    EXPECT_EQ(changes.size(), before);
    UiTestDriver::Key(KeyCode::Backspace);  // not focused any more
    EXPECT_EQ(field->text(), "x");
}

TEST_F(InputTest, TogglesNotifyUnlessToldNotTo) {
    Ref<GameObject> g = Box("Check", canvasObject, {0, 0}, {100, 100});
    auto toggle = g->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    UiTestDriver::Click("Canvas/Check");
    toggle->SetIsOnWithoutNotify(false);
    // The silent reset to off comes first, so that this is a real change. It leaves no entry
    // itself, or the list would read true, false, true.
    toggle->isOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(InputTest, SliderAndDropdownClampAndNotifyUnlessToldNotTo) {
    Ref<GameObject> g = Box("Volume", canvasObject, {0, 0}, {200, 20});
    auto slider = g->AddComponent<Slider>();
    slider->fillRect = Rt(Fill("Fill", g));
    slider->maxValue(10);
    slider->wholeNumbers(true);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->value(3.6f);
    slider->value(99);
    slider->SetValueWithoutNotify(2);
    // A press three quarters along sets the value there.
    UiTestDriver::ClickAt(UiTestDriver::ScreenPoint("Canvas/Volume", {0.75f, 0.5f}));
    // 3.6 rounds to 4, 99 is clamped to the maximum of 10, and the press gives 7.5, which rounds
    // to 8. The silent 2 is missing.
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 8}));
    // The fill reaches to the value's share of the range, 8 / 10.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 0.8f);

    auto dropdown = Box("Mode", canvasObject, {0, 300}, {200, 50})->AddComponent<Dropdown>();
    dropdown->captionText = Fill("Label", dropdown->gameObject())->AddComponent<UI::Text>();
    dropdown->AddOptions({"Easy", "Hard"});
    std::vector<int> picked;
    dropdown->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
    UiTestDriver::Click("Canvas/Mode");
    ASSERT_TRUE(dropdown->isExpanded());
    // There are two options, so 5 is clamped to the last index, 1.
    dropdown->Select(5);
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(picked, std::vector<int>{1});
    // The silent change tells no listener but still updates the caption.
    EXPECT_EQ(dropdown->captionText->text(), "Easy");
}

// The open list is drawn over the widgets after the dropdown and takes the
// press there; a press on the dropdown again closes it unchanged.
TEST_F(InputTest, DropdownListIsPressedOverLaterWidgetsAndClosesWithThePick) {
    auto dropdown = Box("Mode", canvasObject, {0, 300}, {200, 50})->AddComponent<Dropdown>();
    dropdown->captionText = Fill("Label", dropdown->gameObject())->AddComponent<UI::Text>();
    dropdown->AddOptions({"Easy", "Hard", "Mad"});
    int underClicks = 0;
    // A later sibling of the dropdown, so in plain sibling order it would be hit before anything
    // that belongs to the dropdown.
    Box("Under", canvasObject, {0, 200}, {200, 50})->AddComponent<Button>()->onClick.AddListener([&] {
        ++underClicks;
    });
    std::vector<int> picked;
    dropdown->onValueChanged.AddListener([&](int v) { picked.push_back(v); });

    UiTestDriver::Click("Canvas/Mode");
    ASSERT_TRUE(dropdown->isExpanded());
    // The list and its items are found by path while the list is open. Items are numbered from 0,
    // so Item 2 is the third option.
    EXPECT_EQ(dropdown->transform()->Find("Dropdown List/Item 2/Text")->GetComponent<UI::Text>()->text(),
              "Mad");
    UiTestDriver::Click("Canvas/Mode");
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_TRUE(picked.empty());

    UiTestDriver::Click("Canvas/Mode");
    // A pick closes the list, sets the caption and notifies once.
    UiTestDriver::Click("Canvas/Mode/Dropdown List/Item 1");
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(picked, std::vector<int>{1});
    EXPECT_EQ(dropdown->captionText->text(), "Hard");
    EXPECT_EQ(underClicks, 0);
}

TEST_F(InputTest, CameraCanvasConvertsThroughItsCamera) {
    // A 10-unit high view of a portrait screen: 216 pixels per unit.
    OrthographicProjection camera({0, 0, -10}, 5, 1080, 2160);
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = &camera;
    canvas->planeDistance = 10;
    // Called after the camera fields are set, so that the canvas rect is placed from them before
    // anything is measured.
    canvas->UpdateRootRect();
    Ref<GameObject> b = Box("Btn", canvasObject, {270, 0}, {100, 100});
    int clicks = 0;
    b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    const Vector3 centre = Rt(b)->position();
    // 270 canvas units are 270 pixels here, and 270 / 216 = 1.25 world units. The plane lies 10 in
    // front of a camera at z = -10, hence z = 0.
    EXPECT_NEAR(centre.x, 1.25f, 1e-4f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-4f);
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(&camera, centre);
    EXPECT_NEAR(screen.x, 810.0f, 1e-2f);
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*Rt(b), {860, 1130}, &camera, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-2f);
    EXPECT_NEAR(local.y, 50.0f, 1e-2f);
    // The button spans x from 760 to 860, so the first click hits it and the second, at the middle
    // of the screen, misses.
    UiTestDriver::ClickAt({800, 1080});
    UiTestDriver::ClickAt({540, 1080});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, UnmaskHoleLetsTheTapThroughToItsTarget) {
    int target = 0, dim = 0;
    Ref<GameObject> goal = Box("Goal", canvasObject, {200, -300}, {120, 60});
    goal->AddComponent<Button>()->onClick.AddListener([&] { ++target; });
    // Added after the goal and as large as the canvas, so without the hole it would take every
    // tap.
    Ref<GameObject> overlay = Fill("Dim", canvasObject);
    overlay->AddComponent<Image>();
    overlay->AddComponent<Button>()->onClick.AddListener([&] { ++dim; });
    auto hole = Box("Hole", overlay, {0, 0}, {10, 10})->AddComponent<Unmask>();
    // The hole's own image must not catch the tap that it is meant to let through.
    hole->GetComponent<Image>()->raycastTarget = false;
    hole->fitTarget = Rt(goal);
    // Takes over the goal's rect at once; until then the hole is a 10x10 box in the middle of the
    // screen.
    hole->FitTarget();
    overlay->AddComponent<UnmaskRaycastFilter>()->targetUnmask = hole;

    EXPECT_EQ(Rt(hole->gameObject())->rect().size(), Vector2(120, 60));
    UiTestDriver::Click("Canvas/Goal");
    // Away from the hole the overlay still takes the tap.
    UiTestDriver::ClickAt({540, 1080});
    EXPECT_EQ(target, 1);
    EXPECT_EQ(dim, 1);
}

TEST_F(InputTest, SecondFingerIsIgnoredWithMultiTouchOff) {
    int clicks = 0;
    Box("Btn", canvasObject, {0, 0}, {300, 300})->AddComponent<Button>()->onClick.AddListener([&] {
        ++clicks;
    });
    auto& es = UiTestDriver::Events();
    EventSystem::multiTouchEnabled(false);
    // Finger 0 stays down in a corner, off the button, while finger 1 taps. With multi-touch off
    // that tap is dropped; with it on, the same sequence clicks.
    es.PointerDown(0, {10, 10});
    UiTestDriver::ClickAt({540, 1080}, 1);
    es.PointerUp(0, {10, 10});
    EXPECT_EQ(clicks, 0);
    // The setting is static and not tied to this test, so it has to be switched on again.
    EventSystem::multiTouchEnabled(true);
    es.PointerDown(0, {10, 10});
    UiTestDriver::ClickAt({540, 1080}, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, EventsCanBeSentToANamedTarget) {
    int clicks = 0;
    Box("Btn", canvasObject, {0, 0}, {10, 10})->AddComponent<Button>()->onClick.AddListener([&] {
        ++clicks;
    });
    auto& es = UiTestDriver::Events();
    // Finds the target by its path and needs no screen position. The result tells whether the
    // target exists.
    EXPECT_TRUE(es.SendEvent("Canvas/Btn", PointerEventKind::Click));
    EXPECT_FALSE(es.SendEvent("Canvas/Missing", PointerEventKind::Click));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, AHeldPressIsALongPressInsteadOfAClick) {
    Ref<GameObject> g = Box("Cell", canvasObject, {0, 0}, {200, 200});
    auto button = g->AddComponent<Button>();
    auto longPress = g->AddComponent<ButtonLongPress>();
    int clicks = 0, longPresses = 0;
    button->onClick.AddListener([&] { ++clicks; });
    longPress->onLongPress.AddListener([&] { ++longPresses; });

    // Held on real time: a paused game still takes it, and once per press.
    Time::timeScale = 0.0f;
    UiTestDriver::Hold("Canvas/Cell", 2.0f);
    // The time scale is global, so it is put back before anything else runs.
    Time::timeScale = 1.0f;
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(clicks, 0);

    // Too short for a long press, so the release counts as a normal click.
    UiTestDriver::Hold("Canvas/Cell", 0.2f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(longPresses, 1);

    // A press that slides off before the time is up is neither.
    auto& es = UiTestDriver::Events();
    es.PointerDown(0, {540, 1080});
    // {10, 10} is outside the cell, which cancels the pending long press. The step of a second
    // then passes with the finger still down, but off the cell.
    es.PointerMove(0, {10, 10});
    Engine::Step(1.0f);
    es.PointerUp(0, {10, 10});
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(clicks, 1);

    // A button that is not interactable blocks the long press too, not just the click.
    button->interactable(false);
    UiTestDriver::Hold("Canvas/Cell", 1.0f);
    EXPECT_EQ(longPresses, 1);
}

}  // namespace
}  // namespace Vell::Test
