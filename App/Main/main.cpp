// The game's entry point. For now it builds a first empty scene on the
// headless engine, steps it for a few frames and reports what it did; it
// grows as the client grows.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Vell/Core/Component.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Scene.h"
#include "Vell/Core/Time.h"

namespace {

// Counts the frames it sees, so the run shows the life cycle at work.
class FrameCounter : public Vell::Cloneable<FrameCounter> {
public:
    int updates = 0;
    int fixedSteps = 0;

protected:
    void Start() override { std::printf("scene \"%s\" started\n", gameObject()->scene().name().c_str()); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);

    Vell::Ref<FrameCounter> counter;
    Vell::SceneManager::AddScene("Boot", [&counter] {
        counter = Vell::GameObject::Create("FrameCounter")->AddComponent<FrameCounter>();
    });
    Vell::SceneManager::LoadScene("Boot");

    Vell::Time::targetFrameRate = 60;
    Vell::Engine::Run(frames);
    std::printf("engine stepped %d frames (%d updates, %d fixed steps), %.3f s of game time\n",
                Vell::Time::frameCount, counter->updates, counter->fixedSteps,
                static_cast<double>(Vell::Time::time));
    return 0;
}
