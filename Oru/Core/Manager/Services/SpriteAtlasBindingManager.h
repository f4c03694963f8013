#pragma once
#include <functional>
#include <string>

#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Vell/Assets/SpriteAtlas.h"

namespace Oru::Core::Manager {

// Answers the engine's requests for sprite atlases that were not loaded with
// the sprites packed in them, through the resource manager's books.
class SpriteAtlasBindingManager final : public Oru::Singleton::MonoSingleton<SpriteAtlasBindingManager> {
public:
    // Creates the singleton; meant to run once before the first scene loads.
    static void AutoInit();
    static void RequestAtlas(const std::string& atlasName,
                             std::function<void(Vell::Ref<Vell::SpriteAtlas>)> callback);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int subscription_ = 0;
};

}  // namespace Oru::Core::Manager
