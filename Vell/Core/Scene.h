#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Vell/Core/Event.h"
#include "Vell/Core/Ref.h"

namespace Vell {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A handle to a loaded scene; it stops being valid once the scene is unloaded.
class Scene {
public:
    Scene() = default;

    int handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const { return IsValid(); }
    // Empty for an invalid handle.
    std::string name() const;
    int rootCount() const;
    std::vector<Ref<GameObject>> GetRootGameObjects() const;

    bool operator==(const Scene&) const = default;

private:
    friend class World;
    friend class SceneManager;
    friend class GameObject;
    explicit Scene(int handle) : handle_(handle) {}
    int handle_ = 0;
};

// Scenes by name, each built by a factory registered at start-up. The engine
// starts with one empty scene, "Untitled", active.
class SceneManager {
public:
    using Factory = std::function<void()>;

    // The factory runs with the new scene active, so the objects it makes land there.
    static void AddScene(std::string name, Factory build);
    static bool HasScene(std::string_view name);

    // Single destroys every object of the loaded scenes (survivors moved out by
    // DontDestroyOnLoad stay) and unloads them first. An unknown name logs an
    // error and returns an invalid scene.
    static Scene LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects and unloads it; false for an unknown or the
    // last loaded scene.
    static bool UnloadScene(std::string_view name);
    static bool UnloadScene(Scene scene);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static int sceneCount();
    static Scene GetSceneAt(int index);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    static Event<Scene, Scene>& activeSceneChanged();
};

}  // namespace Vell
