/*
 * Answers scene queries by looking a handle up in the World. A Scene carries nothing but its
 * number, so each call searches again and a handle to an unloaded scene yields empty results
 * instead of dangling. SceneManager forwards to the World and wraps the numbers it gets back.
 */
#include "Vell/Core/Scene.h"

#include "Vell/Core/World.h"

namespace Vell {

// Handle 0 is the default-constructed Scene and is turned down without a lookup.
bool Scene::IsValid() const {
    return handle_ != 0 && World::Get().FindScene(handle_) != nullptr;
}

std::string Scene::name() const {
    const World::SceneData* s = World::Get().FindScene(handle_);
    return s ? s->name : std::string();
}

int Scene::rootCount() const {
    const World::SceneData* s = World::Get().FindScene(handle_);
    return s ? static_cast<int>(s->roots.size()) : 0;
}

// Returns counted handles in a new vector, so the caller may destroy or move roots while walking
// it.
std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
    std::vector<Ref<GameObject>> out;
    if (const World::SceneData* s = World::Get().FindScene(handle_))
        for (GameObject* g : s->roots) out.push_back(World::RefTo(*g));
    return out;
}

void SceneManager::AddScene(std::string name, Factory build) {
    World::Get().AddFactory(std::move(name), std::move(build));
}
bool SceneManager::HasScene(std::string_view name) {
    return World::Get().HasFactory(name);
}

Scene SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    return World::Get().LoadScene(name, mode);
}

bool SceneManager::UnloadScene(std::string_view name) {
    return UnloadScene(GetSceneByName(name));
}
// An unknown name arrives here as handle 0 and gives false before the World is asked.
bool SceneManager::UnloadScene(Scene scene) {
    return scene.handle_ > 0 && World::Get().UnloadScene(scene.handle_);
}

Scene SceneManager::GetActiveScene() {
    return Scene(World::Get().activeScene());
}

bool SceneManager::SetActiveScene(Scene scene) {
    // Stricter than IsValid alone, which lets a negative handle through to the lookup.
    if (scene.handle_ <= 0 || !scene.IsValid()) return false;
    World::Get().SetActiveScene(scene.handle_);
    return true;
}

// If several loaded scenes share the name, the first in load list order is returned.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const World::SceneData& s : World::Get().loadedScenes())
        if (s.name == name) return Scene(s.handle);
    return Scene();
}

int SceneManager::sceneCount() {
    return static_cast<int>(World::Get().loadedScenes().size());
}

Scene SceneManager::GetSceneAt(int index) {
    auto& scenes = World::Get().loadedScenes();
    // The sign is tested before the cast, which would turn -1 into a huge index. With two scenes,
    // 0 and 1 pass.
    if (index < 0 || index >= static_cast<int>(scenes.size()))
        throw ArgumentOutOfRangeError::ForParameter("index");
    return Scene(scenes[static_cast<std::size_t>(index)].handle);
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return World::Get().sceneLoaded;
}
Event<Scene>& SceneManager::sceneUnloaded() {
    return World::Get().sceneUnloaded;
}
Event<Scene, Scene>& SceneManager::activeSceneChanged() {
    return World::Get().activeSceneChanged;
}

}  // namespace Vell
