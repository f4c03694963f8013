#pragma once
#include <string>

#include "Vell/Async/Task.h"
#include "Vell/Core/Component.h"

namespace Oru::App::Scenes {

// The game scene's start: design data, the game's own start, the tutorial,
// then the entry screen closes.
class Playground : public Vell::Behaviour {
public:
    float uploadDataInterval = 600.0f;
    bool enableGuide = false;
    std::string storageFilename;

    void Start() override;
    static Vell::Task<void> Startup(Vell::Ref<Playground> self);

protected:
    // The design data; the game's layer, which owns the tables, loads them.
    virtual Vell::Task<void> LoadConfig();
    virtual Vell::Task<void> OnStart();
    // The framework's own guide when enableGuide is on; the game makes its tutorial instead.
    virtual void SetGuide();
};

}  // namespace Oru::App::Scenes
