#include "App/Runtime/Battle/View/DropModelCtrl.h"

#include <map>

#include "App/Runtime/Battle/View/BattleSceneView.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

void DropModelCtrl::Arrive() {
    if (std::function<void()> cb = std::move(callBack)) cb();
    callBack = nullptr;
    target = nullptr;
    auto* scene = dynamic_cast<BattleSceneView*>(BattleInstance::Instance);
    if (scene == nullptr) return;
    if (dropItemModelType == DropItemModelType::GoldItem) {
        scene->RecycleGoldObject(gameObject());
    } else {
        scene->RecycleExpObject(gameObject());
    }
}

namespace {
// Ordered by name so the dump reads the same every run.
std::map<std::string, int>& Counts() {
    static std::map<std::string, int> counts;
    return counts;
}
}  // namespace

void ResRecorder::RecordInstNew(const std::string& name) {
    ++Counts()[name];
}

void ResRecorder::RecordInstRel(const std::string& name) {
    auto it = Counts().find(name);
    if (it == Counts().end()) {
        Vell::Log::Error("No Instantiate Object Record Before to Release: " + name);
        return;
    }
    if (--it->second <= 0) Counts().erase(it);
}

int ResRecorder::Count(const std::string& name) {
    auto it = Counts().find(name);
    return it != Counts().end() ? it->second : 0;
}

void ResRecorder::DumpInfo() {
    for (const auto& [name, n] : Counts()) Vell::Log::Info("ResRecorder: " + name + " x" + std::to_string(n));
}

void ResRecorder::Clear() {
    Counts().clear();
}

}  // namespace App::Runtime::Battle
