#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Vell/Core/GameObject.h"
#include "Vell/Core/Scene.h"

namespace Vell {

// The engine's object registry and life-cycle driver (engine code only): who
// exists, which scene holds which roots, who gets which hook and when.
class World {
public:
    static World& Get();
    template <class T>
    static Ref<T> RefTo(const T& o) {
        return o.template SelfAs<T>();
    }

    // Objects
    void Register(const Ref<GameObject>& g);
    void Attach(GameObject& g, const Ref<Component>& c);
    void SetActive(GameObject& g, bool value);
    void ReplaceTransform(GameObject& g, const Ref<Transform>& t);
    void SetEnabled(Behaviour& b, bool value);
    void QueueDestroy(const Ref<Object>& o);
    void QueueDestroy(const Ref<Object>& o, float delaySeconds);
    void DestroyNow(const Ref<Object>& o);
    void DontDestroyOnLoad(GameObject& g);
    // Reparents t; changes of active-in-hierarchy run OnEnable/OnDisable.
    void SetParent(Transform& t, Transform* newParent, int index = -1);
    // OnTransformChildrenChanged to every component of parent's object.
    void ChildrenChanged(Transform& parent);
    const std::vector<Ref<GameObject>>& objects() const { return objects_; }

    struct InstantiateOptions {
        Transform* parent = nullptr;
        // Keep the original's world position and rotation (else its local values).
        bool worldSpace = true;
        const Vector3* position = nullptr;
        const Quaternion* rotation = nullptr;
    };
    // Copies original's tree; remap ends up mapping every original object and
    // component to its copy.
    Ref<GameObject> Instantiate(const GameObject& original, const InstantiateOptions& options,
                                RefRemap& remap);

    // Scenes
    struct SceneData {
        int handle = 0;
        std::string name;
        std::vector<GameObject*> roots;
    };
    SceneData* FindScene(int handle);
    std::vector<SceneData>& loadedScenes() { return scenes_; }
    int activeScene() const { return activeScene_; }
    void SetActiveScene(int handle);
    Scene LoadScene(std::string_view name, LoadSceneMode mode);
    bool UnloadScene(int handle);
    void AddFactory(std::string name, SceneManager::Factory f) { factories_[std::move(name)] = std::move(f); }
    bool HasFactory(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;

    // Application notifications to every enabled behaviour.
    void BroadcastQuit();
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);

    // Live behaviours in the update list (for benchmarks and checks).
    std::size_t listedBehaviours() const { return list_.size() - holes_; }

private:
    World();
    void Reset();
    void Wake(Behaviour& b);
    void Enable(Behaviour& b);
    void Disable(Behaviour& b);
    void Unlist(Behaviour& b);
    void RunStarts();
    void Pass(void (Behaviour::*hook)());
    void Cleanup();
    // A node's components as plain pointers, for walks that call hooks.
    static void Snapshot(const GameObject& g, std::vector<Component*>& out);
    void ActivationChanged(GameObject& root, bool nowActive);
    void DestroyGameObject(GameObject& g);
    void DestroyComponent(Component& c);
    void RemoveRoot(GameObject& g);
    void AddRoot(GameObject& g, int sceneHandle, int index = -1);
    void DestroySceneObjects(int handle);
    void CreateStartScene();
    Ref<GameObject> CopyNode(const GameObject& original, RefRemap& remap,
                             std::vector<Ref<GameObject>>& nodes);
    template <class F>
    void Broadcast(F&& call);

    std::vector<Ref<GameObject>> objects_;
    std::vector<SceneData> scenes_;
    SceneData dontDestroy_;
    int activeScene_ = 0;
    int buildScene_ = 0;
    int nextSceneHandle_ = 1;
    std::map<std::string, SceneManager::Factory, std::less<>> factories_;

    std::vector<Behaviour*> list_;
    std::size_t holes_ = 0;
    std::vector<Ref<Behaviour>> pending_;
    std::vector<Ref<Behaviour>> starts_;
    std::vector<Ref<Object>> destroyQueue_;
    // Objects destroyed at once keep their memory to the end of the pass: the
    // hook that destroyed its own object is still running.
    std::vector<Ref<Object>> graveyard_;
    struct Timed {
        Ref<Object> object;
        float due;
    };
    std::vector<Timed> timedDestroys_;

    // Buffers for walks over a tree, kept between walks: a screen's open and
    // close walk its thousands of nodes, and a hook may start a walk inside another.
    template <class T>
    struct Spare {
        std::vector<T> kept;
        std::vector<T> Take() { return std::exchange(kept, {}); }
        void Give(std::vector<T>& v) {
            v.clear();
            if (v.capacity() > kept.capacity()) kept.swap(v);
        }
    };
    Spare<Ref<GameObject>> nodeSpare_;
    Spare<GameObject*> rawNodeSpare_;
    Spare<Component*> rawComponentSpare_;
};

}  // namespace Vell
