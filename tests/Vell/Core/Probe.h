#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Vell/Core/GameObject.h"

namespace Vell::Test {

// Every hook call of every probe, in order, as "tag:Hook".
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> lines;
    return lines;
}

// A behaviour that writes its hooks to Trace() and runs an optional action in
// any of them (the action may throw to test the engine's boundaries).
class Probe : public Cloneable<Probe> {
public:
    std::string tag = "?";
    std::map<std::string, std::function<void(Probe&)>> actions;
    Ref<GameObject> target;  // a handle the copy test remaps

    void Remap(const RefRemap& remap) override { remap(target); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus:true" : "Focus:false"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause:true" : "Pause:false"); }

private:
    void Note(const std::string& hook) {
        Trace().push_back(tag + ":" + hook);
        if (auto it = actions.find(hook); it != actions.end()) it->second(*this);
    }
};

// A game object with one probe, tagged with the object's name.
inline Ref<Probe> MakeProbe(const std::string& name, const Ref<Transform>& parent = {},
                            std::map<std::string, std::function<void(Probe&)>> actions = {}) {
    Ref<GameObject> g = GameObject::Create(name);
    if (parent.IsSet()) g->transform()->SetParent(parent, false);
    // Inactive while the probe is set up, so Awake sees the tag and the actions.
    g->SetActive(false);
    Ref<Probe> p = g->AddComponent<Probe>();
    p->tag = name;
    p->actions = std::move(actions);
    g->SetActive(true);
    return p;
}

}  // namespace Vell::Test
