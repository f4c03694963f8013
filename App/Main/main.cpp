// The game's entry point. For now it builds a first scene (a title screen on
// the engine's UI), then runs it: in a window when there is a display, to a
// PNG with --screenshot FILE --frames N, or headless for --frames N (the
// default where there is no display). It grows as the client grows.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "Vell/Core/Component.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Scene.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Sdl/SdlFrontEnd.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/CanvasScaler.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Text.h"

namespace {

// Counts the frames it sees, so a headless run shows the life cycle at work.
class FrameCounter : public Vell::Cloneable<FrameCounter> {
public:
    int updates = 0;
    int fixedSteps = 0;

protected:
    void Start() override { std::printf("scene \"%s\" started\n", gameObject()->scene().name().c_str()); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
};

Vell::Ref<Vell::GameObject> Node(const Vell::Ref<Vell::GameObject>& parent, const char* name,
                                 Vell::Vector2 anchorMin, Vell::Vector2 anchorMax) {
    Vell::Ref<Vell::GameObject> g = Vell::GameObject::Create<Vell::RectTransform>(name);
    g->transform()->SetParent(parent->transform(), false);
    auto rt = g->transform().As<Vell::RectTransform>();
    rt->anchorMin(anchorMin);
    rt->anchorMax(anchorMax);
    rt->sizeDelta({0, 0});
    rt->anchoredPosition({0, 0});
    return g;
}

// The title screen on the 1080x2160 reference canvas.
void BuildBootScene(Vell::Ref<FrameCounter>& counter) {
    counter = Vell::GameObject::Create("FrameCounter")->AddComponent<FrameCounter>();
    Vell::Ref<Vell::GameObject> root = Vell::GameObject::Create<Vell::RectTransform>("Canvas");
    root->AddComponent<Vell::Canvas>();
    auto scaler = root->AddComponent<Vell::CanvasScaler>();
    scaler->uiScaleMode = Vell::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 2160};
    Node(root, "Background", {0, 0}, {1, 1})
        ->AddComponent<Vell::Image>()
        ->color(Vell::Color(0.09f, 0.11f, 0.2f));
    Node(root, "Banner", {0.1f, 0.55f}, {0.9f, 0.7f})
        ->AddComponent<Vell::Image>()
        ->color(Vell::Color(0.8f, 0.55f, 0.15f));
    auto title = Node(root, "Title", {0.1f, 0.55f}, {0.9f, 0.7f})->AddComponent<Vell::UI::Text>();
    title->fontSize = 120;
    title->alignment = Vell::TextAnchor::MiddleCenter;
    title->color(Vell::Color(1, 1, 1));
    title->text("Oru");
}

int Frames(int argc, char** argv, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) return std::atoi(argv[i + 1]);
    return fallback;
}

bool Has(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Vell::Ref<FrameCounter> counter;
        Vell::SceneManager::AddScene("Boot", [&counter] { BuildBootScene(counter); });
        Vell::Screen::SetSize(540, 1080);

        const auto screenshot = Vell::SdlFrontEnd::ParseScreenshotArgs(argc, argv);
        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        if (screenshot || (display && !Has(argc, argv, "--headless"))) {
            Vell::SdlFrontEnd::Options options;
            options.title = "Oru";
            options.mode = screenshot ? Vell::SdlFrontEnd::Mode::Offscreen : Vell::SdlFrontEnd::Mode::Window;
            Vell::SdlFrontEnd frontEnd(options);
            Vell::SceneManager::LoadScene("Boot");
            if (screenshot) return frontEnd.Screenshot(*screenshot) ? 0 : 1;
            frontEnd.Run();
            return 0;
        }

        Vell::SceneManager::LoadScene("Boot");
        Vell::Time::targetFrameRate = 60;
        Vell::Engine::Run(Frames(argc, argv, 10));
        std::printf("engine stepped %d frames (%d updates, %d fixed steps), %.3f s of game time\n",
                    Vell::Time::frameCount, counter->updates, counter->fixedSteps,
                    static_cast<double>(Vell::Time::time));
        return 0;
    } catch (const std::exception& e) {
        Vell::Log::Exception(e.what());
        return 1;
    }
}
