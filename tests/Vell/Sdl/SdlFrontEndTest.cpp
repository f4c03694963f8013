/*
 * Drives the SDL front end by pushing synthetic events into SDL's queue and running single frames,
 * then checks what reached the UI, the polled pointer and the application state. An event test
 * builds the front end first, pushes events, and calls RunFrame, which takes the queue in and
 * returns false once the application is quitting. Event coordinates run down from the top while
 * canvas and polled coordinates run up from the bottom, so expected values are flipped through the
 * height of 1080. Further tests cover opening without a display, parsing the screenshot arguments
 * and writing the PNG.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Vell/Core/Exception.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Application.h"
#include "Vell/Sdl/SdlFrontEnd.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/GraphicRaycaster.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/InputField.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/ScrollRect.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/UiTestDriver.h"
#include "tests/Support/EngineTest.h"
#include "tests/Vell/Sdl/PointerProbe.h"

namespace Vell {
namespace {

// A screen of 540x1080 pixels, one canvas unit per pixel, with a button in
// the top half and an input field in the bottom half.
class SdlFrontEndTest : public Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SDL picks its driver when video starts, so this must come before a test constructs its
        // front end.
        setenv("SDL_VIDEODRIVER", "dummy", 1);  // CI has no display
    }

    static Ref<GameObject> Widget(const Ref<GameObject>& parent, const std::string& name, Rect r,
                                  Color color) {
        Ref<GameObject> g = GameObject::Create<RectTransform>(name);
        g->transform()->SetParent(parent->transform(), false);
        auto rt = g->transform().As<RectTransform>();
        // With anchors and pivot at the parent's bottom-left corner, r is read directly as
        // position and size: {100, 700, 300, 200} spans 100 to 400 across and 700 to 900 up, with
        // its centre at (250, 800).
        rt->anchorMin({0.0f, 0.0f});
        rt->anchorMax({0.0f, 0.0f});
        rt->pivot({0.0f, 0.0f});
        rt->sizeDelta(r.size());
        rt->anchoredPosition(r.min());
        g->AddComponent<Image>()->color(color);
        return g;
    }

    void BuildScreen() {
        canvas_ = GameObject::Create<RectTransform>("Canvas");
        canvas_->AddComponent<Canvas>();
        canvas_->AddComponent<GraphicRaycaster>();
        UiTestDriver::Events();
        button_ = Widget(canvas_, "Ok", {100, 700, 300, 200}, Color(1, 0, 0))->AddComponent<Button>();
        button_->onClick.AddListener([this] { ++clicks_; });
        Ref<GameObject> f = Widget(canvas_, "Name", {100, 100, 300, 100}, Color(0, 0, 1));
        field_ = f->AddComponent<InputField>();
        Ref<GameObject> label = GameObject::Create<RectTransform>("Text");
        label->transform()->SetParent(f->transform(), false);
        // The field shows its text through a child object, so the label has to be parented and
        // handed over here.
        field_->textComponent = label->AddComponent<UI::Text>();
        field_->onEndEdit.AddListener([this](const std::string& t) { ended_.push_back(t); });
    }

    static void PushMouse(Uint32 type, int x, int y) {
        // SDL_Event is a union, so only the member that belongs to the type is filled in. The
        // zeroed rest leaves which at 0, so the event does not look like a touch's copy.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        // An ASSERT returns only from the helper it stands in: a failed push marks the test
        // failed, but the test goes on.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void PushText(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copying one byte less than the array leaves the zero from e{} as terminator; longer text
        // would be cut.
        std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    Ref<GameObject> canvas_;
    Ref<Button> button_;
    Ref<InputField> field_;
    int clicks_ = 0;
    std::vector<std::string> ended_;
};

TEST_F(SdlFrontEndTest, WindowEventsClickAndTypeThroughTheEventSystem) {
    SdlFrontEnd::Options o;
    o.mode = SdlFrontEnd::Mode::Window;
    SdlFrontEnd fe(o);
    BuildScreen();

    // Window y runs down: the button's centre, 800 up from the bottom, is 280 down.
    PushMouse(SDL_MOUSEBUTTONDOWN, 250, 280);
    // Press and release wait in the queue together, so one frame has to handle both, in order, for
    // this to count as a click.
    PushMouse(SDL_MOUSEBUTTONUP, 250, 280);
    ASSERT_TRUE(fe.RunFrame(1.0f / 60.0f));
    EXPECT_EQ(clicks_, 1);

    // A press outside the button that is released on it is no click.
    PushMouse(SDL_MOUSEBUTTONDOWN, 500, 280);
    PushMouse(SDL_MOUSEBUTTONUP, 250, 280);
    fe.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(clicks_, 1);

    // The field spans 100 to 200 up, so its centre at 150 is 1080 - 150 = 930 down. The click
    // focuses it, and the queued text and keys of the same frame then land in it.
    PushMouse(SDL_MOUSEBUTTONDOWN, 250, 930);
    PushMouse(SDL_MOUSEBUTTONUP, 250, 930);
    PushText("你好");
    PushText("ab");
    // Backspace removes the b only, leaving 你好a, and Return ends the edit, which is what fills
    // ended_.
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_RETURN);
    fe.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(field_->text(), "你好a");
    EXPECT_EQ(ended_, std::vector<std::string>{"你好a"});

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(fe.RunFrame(1.0f / 60.0f));
}

TEST_F(SdlFrontEndTest, TheWindowInTheBackgroundPausesTheApplicationUntilItIsBackInFront) {
    SdlFrontEnd::Options o;
    o.mode = SdlFrontEnd::Mode::Window;
    SdlFrontEnd fe(o);
    fe.RunFrame(1.0f / 60.0f);  // the window's own events of its opening
    // A known start, focused and running, set before the listener is added so that these two calls
    // are not recorded.
    Application::SetFocus(true);
    Application::SetPaused(false);
    std::vector<bool> pauses;
    Application::pauseChanged().Add([&pauses](bool paused) { pauses.push_back(paused); });
    struct Step {
        Uint8 event;
        bool focused, paused;
    };
    // The expected paused is true whenever the window is unfocused or minimised, so both
    // conditions have to end before the application resumes.
    for (const Step& s :
         {Step{SDL_WINDOWEVENT_FOCUS_LOST, false, true}, Step{SDL_WINDOWEVENT_FOCUS_GAINED, true, false},
          Step{SDL_WINDOWEVENT_MINIMIZED, true, true}, Step{SDL_WINDOWEVENT_FOCUS_LOST, false, true},
          // Still minimised: focus alone does not bring it back.
          Step{SDL_WINDOWEVENT_FOCUS_GAINED, true, true}, Step{SDL_WINDOWEVENT_RESTORED, true, false},
          Step{SDL_WINDOWEVENT_MOVED, true, false}}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = s.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        fe.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(Application::isFocused(), s.focused) << int(s.event);
        EXPECT_EQ(Application::isPaused(), s.paused) << int(s.event);
    }
    // Only real changes are announced: the seven steps go paused, running, paused, paused, paused,
    // running, running, which makes four calls.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
}

// Records the scrolls that reach its widget.
class ScrollRecorder : public Cloneable<ScrollRecorder>, public IScrollHandler {
public:
    std::vector<Vector2> deltas;
    void OnScroll(PointerEventData& e) override { deltas.push_back(e.scrollDelta); }
};

TEST_F(SdlFrontEndTest, TouchesPressOnceAndTheWheelScrollsUnderTheMouse) {
    SdlFrontEnd::Options o;
    o.mode = SdlFrontEnd::Mode::Window;
    SdlFrontEnd fe(o);
    BuildScreen();
    Ref<ScrollRecorder> scrolls = button_->gameObject()->AddComponent<ScrollRecorder>();

    // SDL copies each touch as a mouse event too; only the finger may count.
    auto finger = [](Uint32 type, float x, float y) {
        // SDL gives finger positions as fractions of the window, hence 250 / 540 and 280 / 1080 at
        // the calls. The same fingerId ties the release to its press.
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    auto touchMouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // This id is how SDL marks a mouse event that it made from a touch.
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 250.0f / 540.0f, 280.0f / 1080.0f);
    touchMouse(SDL_MOUSEBUTTONDOWN, 250, 280);
    finger(SDL_FINGERUP, 250.0f / 540.0f, 280.0f / 1080.0f);
    touchMouse(SDL_MOUSEBUTTONUP, 250, 280);
    fe.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(clicks_, 1);

    // The wheel events carry no position here, so the motion before each decides what is under the
    // pointer. Both wheels and both motions share one frame, so they must be handled in queue
    // order.
    PushMouse(SDL_MOUSEMOTION, 250, 280);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    // A flipped wheel reports the opposite sign, so 2 reaches the widget as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_PushEvent(&wheel);
    PushMouse(SDL_MOUSEMOTION, 500, 50);
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);  // over nothing that scrolls
    fe.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(scrolls->deltas, (std::vector<Vector2>{{0.0f, -2.0f}}));
}

// Code that polls the pointer (the guide task's tap watcher) sees what the window's events did.
TEST_F(SdlFrontEndTest, ThePolledPointerSeesTheWindowsPressesAndATouchsMouseCopy) {
    SdlFrontEnd::Options o;
    o.mode = SdlFrontEnd::Mode::Window;
    SdlFrontEnd fe(o);
    BuildScreen();
    Ref<Vell::Test::PointerProbe> probe =
        GameObject::Create("Probe")->AddComponent<Vell::Test::PointerProbe>();

    // Pressed and released within one frame, as a quick click is on a slow frame.
    PushMouse(SDL_MOUSEBUTTONDOWN, 500, 280);
    PushMouse(SDL_MOUSEBUTTONUP, 500, 280);
    fe.RunFrame(1.0f / 60.0f);
    // The second frame leaves room for the release to be reported after the press; the counts
    // below hold over both frames together.
    fe.RunFrame(1.0f / 60.0f);
    ASSERT_EQ(probe->downs.size(), 1u);
    EXPECT_EQ(probe->downs[0], Vector3(500.0f, 800.0f, 0.0f));
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(clicks_, 0) << "pressed beside the button";

    // A touch's mouse copy is the polled pointer's, and still no second UI press.
    SDL_Event touch{};
    touch.type = SDL_MOUSEBUTTONDOWN;
    touch.button.which = SDL_TOUCH_MOUSEID;
    touch.button.button = SDL_BUTTON_LEFT;
    touch.button.x = 250;
    touch.button.y = 280;
    SDL_PushEvent(&touch);
    // The same event is sent again with only its type changed; which, button and position stay as
    // set.
    touch.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&touch);
    fe.RunFrame(1.0f / 60.0f);
    fe.RunFrame(1.0f / 60.0f);
    ASSERT_EQ(probe->downs.size(), 2u);
    EXPECT_EQ(probe->downs[1], Vector3(250.0f, 800.0f, 0.0f));
    EXPECT_EQ(clicks_, 0) << "only the finger event presses the UI";

    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    // No release follows, so the button is still held when the probe reads it.
    SDL_PushEvent(&right);
    PushMouse(SDL_MOUSEMOTION, 100, 1080);
    fe.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(probe->rightHeld);
    EXPECT_EQ(probe->downs.size(), 2u) << "the right button is not the primary";
    EXPECT_EQ(probe->last, Vector3(100.0f, 0.0f, 0.0f));
}

// The camera of a camera-space canvas, owned by a scene object the way the
// UI manager owns its own: a quit destroys that object, and a frame drawn
// after it would project through a camera that is gone.
struct TornCamera final : ICameraProjection {
    // torn is set when the owner is destroyed; usedAfterTeardown when a projection is asked for
    // after that. The camera outlives its owner, so both can still be read at the end.
    bool torn = false;
    bool usedAfterTeardown = false;
    Vector3 ScreenToWorldPoint(Vector3 s) const override { return Use(s); }
    Vector3 WorldToScreenPoint(Vector3 w) const override { return Use(w); }
    Vector3 Use(Vector3 v) const {
        // The interface's methods are const, so the flag is written through a cast; that is
        // defined behaviour only because the test's camera object is not const.
        if (torn) const_cast<TornCamera*>(this)->usedAfterTeardown = true;
        return v;
    }
};

class CameraOwner : public Cloneable<CameraOwner> {
public:
    TornCamera* camera = nullptr;
    bool quitInUpdate = false;

protected:
    void Update() override {
        if (quitInUpdate) Application::Quit();
    }
    // Quitting destroys the owner's object, and OnDestroy then marks the camera as torn.
    void OnApplicationQuit() override { Object::Destroy(gameObject()); }
    void OnDestroy() override {
        if (camera) camera->torn = true;
    }
};

// Whether the quit comes from a press on the alert's button or from game code
// within the frame, the loop ends in that frame, and neither a step nor a
// drawing reaches what the quit tore down; closing the window quits the same way.
TEST_F(SdlFrontEndTest, AQuitEndsTheFrameLoopWithNothingDrawnAfterTheTeardown) {
    enum class From { Press, Update, WindowClose };
    const std::pair<From, const char*> cases[] = {
        {From::Press, "a press"}, {From::Update, "game code"}, {From::WindowClose, "the window's close"}};
    for (const auto& [from, name] : cases) {
        SCOPED_TRACE(name);
        // Clears the previous case's scene and its quit, which would otherwise end the first frame
        // of this one.
        Engine::ResetForTest();
        SdlFrontEnd::Options o;
        o.mode = SdlFrontEnd::Mode::Window;
        SdlFrontEnd fe(o);
        BuildScreen();
        TornCamera camera;
        canvas_->GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
        canvas_->GetComponent<Canvas>()->worldCamera = &camera;
        Ref<CameraOwner> owner = GameObject::Create("UIManager")->AddComponent<CameraOwner>();
        owner->camera = &camera;
        button_->onClick.AddListener([] { Application::Quit(); });
        // A normal frame first: it must run on and draw something, or the later check that the
        // torn camera was not used would prove nothing.
        ASSERT_TRUE(fe.RunFrame(1.0f / 60.0f));
        ASSERT_GT(fe.ui().stats().graphics, 0);

        if (from == From::Press) {
            PushMouse(SDL_MOUSEBUTTONDOWN, 250, 280);
            PushMouse(SDL_MOUSEBUTTONUP, 250, 280);
        } else if (from == From::Update) {
            owner->quitInUpdate = true;
        } else {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        EXPECT_FALSE(fe.RunFrame(1.0f / 60.0f));
        EXPECT_TRUE(Application::isQuitting());
        const int frames = Time::frameCount;
        // A further call must be refused without a step, which the unchanged frame count shows.
        EXPECT_FALSE(fe.RunFrame(1.0f / 60.0f));
        EXPECT_EQ(Time::frameCount, frames);
        EXPECT_FALSE(camera.usedAfterTeardown);
    }
}

TEST_F(SdlFrontEndTest, AWindowWithoutAReachableDisplayFailsSayingSo) {
    // Nothing answers there: SDL would fall back to a driver that shows nothing.
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", ":97", 1);
    unsetenv("WAYLAND_DISPLAY");
    SdlFrontEnd::Options o;
    o.mode = SdlFrontEnd::Mode::Window;
#if defined(__SANITIZE_ADDRESS__)
    // The display library's session-bus probe keeps its buffers for good.
    __lsan_disable();
#endif
    try {
        SdlFrontEnd front(o);
        ADD_FAILURE() << "a window opened without a display";
    } catch (const InvalidOperationError& e) {
        const std::string what = e.what();
        // rfind from position 0 can match only at the start, so this checks the message's prefix.
        EXPECT_EQ(what.rfind("No window can open", 0), 0u) << what;
        EXPECT_NE(what.find("DISPLAY=:97"), std::string::npos) << what;
    }
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

TEST_F(SdlFrontEndTest, ScreenshotRendersTheFramesAndWritesAPortraitPng) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("vell-shot-" + std::to_string(::getpid()) + ".png"))
            .string();
    const char* argv[] = {"game", "--frames", "3", "--screenshot", file.c_str()};
    const std::optional<ScreenshotRequest> request = SdlFrontEnd::ParseScreenshotArgs(5, argv);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->frames, 3);

    SdlFrontEnd::Options o;
    o.mode = SdlFrontEnd::Mode::Offscreen;
    SdlFrontEnd fe(o);
    BuildScreen();
    ASSERT_TRUE(fe.Screenshot(*request));

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which at() relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 1080);
    auto at = [&](int x, int y) {
        // Rows are pitch bytes apart, which may be more than 540 * 4.
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color32{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(250, 280), Color32(255, 0, 0, 255));
    EXPECT_EQ(at(250, 930), Color32(0, 0, 255, 255));
    EXPECT_EQ(at(20, 20), Color32(0, 0, 0, 255));
    SDL_FreeSurface(rgba);
    std::filesystem::remove(file);
}

TEST_F(SdlFrontEndTest, ScreenshotArgumentsAreCheckedBeforeAnythingRuns) {
    // Frames alone ask for nothing, and a screenshot without a count takes one frame. The throwing
    // rows have a value missing, zero, negative or followed by other characters.
    struct Case {
        std::vector<const char*> args;
        bool throws;
        bool requested;
        int frames;
    } cases[] = {
        {{"game"}, false, false, 0},
        {{"game", "--frames", "4"}, false, false, 0},
        {{"game", "--screenshot", "a.png"}, false, true, 1},
        {{"game", "--screenshot", "a.png", "--frames", "12"}, false, true, 12},
        {{"game", "--screenshot"}, true, false, 0},
        {{"game", "--screenshot", "a.png", "--frames"}, true, false, 0},
        {{"game", "--screenshot", "a.png", "--frames", "0"}, true, false, 0},
        {{"game", "--screenshot", "a.png", "--frames", "3x"}, true, false, 0},
        {{"game", "--screenshot", "a.png", "--frames", "-2"}, true, false, 0},
    };
    for (const Case& c : cases) {
        const int argc = static_cast<int>(c.args.size());
        const std::string what = argc > 1 ? std::string(c.args.back()) : "no arguments";
        if (c.throws) {
            EXPECT_THROW(SdlFrontEnd::ParseScreenshotArgs(argc, c.args.data()), ArgumentError) << what;
            continue;
        }
        const std::optional<ScreenshotRequest> r = SdlFrontEnd::ParseScreenshotArgs(argc, c.args.data());
        ASSERT_EQ(r.has_value(), c.requested) << what;
        if (r) {
            EXPECT_EQ(r->frames, c.frames) << what;
        }
    }
}

TEST_F(SdlFrontEndTest, UnwritableScreenshotFailsWithALog) {
    SdlFrontEnd::Options o;
    o.mode = SdlFrontEnd::Mode::Offscreen;
    SdlFrontEnd fe(o);
    // The folder does not exist, so writing fails; this is reported by the return value and not by
    // an exception.
    EXPECT_FALSE(fe.Screenshot({"/nonexistent-dir/shot.png", 1}));
}

}  // namespace
}  // namespace Vell
