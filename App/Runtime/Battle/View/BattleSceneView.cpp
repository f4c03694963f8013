#include "App/Runtime/Battle/View/BattleSceneView.h"

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

using Oru::Core::Manager::ResManager;

const char* NameOf(FFUIPoputTextType t) {
    static const char* const names[] = {
        "EnemyHurt",          "Heal",        "PlayerHurt",      "PlayerCrit", "EnemyCrit", "ExclusiveSkill",
        "ExclusiveSkillCrit", "CommonSkill", "CommonSkillCrit", "Dodge",      "Buff"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < 11 ? names[i] : "";
}

ObjectAgent* BattleSceneView::PlayEffectAgent(const std::string& name, Vell::Vector3 pos, Vell::Vector3 dir,
                                              Vell::Vector3 scale) {
    if (name.empty() || BattleViews::createManager == nullptr) return nullptr;
    ObjectAgent* agent = BattleViews::createManager->CreateEffect(name, pos, dir, scale);
    if (agent == nullptr) Vell::Log::Error("No Effect Agent Created by name: " + name);
    return agent;
}

void BattleSceneView::PlayEffect(const std::string& name, Vell::Vector3 pos, Vell::Vector3 dir,
                                 Vell::Vector3 scale) {
    PlayEffectAgent(name, pos, dir, scale);
}

void BattleSceneView::PlayEffect(const std::string& name, const TSVector& pos, const TSVector& dir) {
    PlayEffectAgent(name, BattleMapManager::LogicToWorldPos(pos), BattleMapManager::LogicToWorldDir(dir),
                    {1, 1, 1});
}

void BattleSceneView::CreateWallEffect(const std::string& effectName, Vell::Vector3 wpos, Vell::Vector3 wdir,
                                       int leftOrRight) {
    ObjectAgent*& slot = leftOrRight == 0 ? LeftWallObject : RightWallObject;
    if (slot != nullptr && BattleViews::createManager != nullptr) BattleViews::createManager->Unspawn(slot);
    slot = PlayEffectAgent(effectName, wpos, wdir, {1, 1, 1});
}

void BattleSceneView::ClearWallEffect() {
    for (ObjectAgent** slot : {&LeftWallObject, &RightWallObject}) {
        if (*slot != nullptr && BattleViews::createManager != nullptr)
            BattleViews::createManager->Unspawn(*slot);
        *slot = nullptr;
    }
}

void BattleSceneView::ShakeCamera(int shakeTime, int shakeRangeX, int shakeRangeY) {
    if (BattleViews::camera == nullptr) return;
    BattleViews::camera->ShakeCamera(static_cast<float>(shakeTime) / 1000.0f,
                                     static_cast<float>(shakeRangeX) / 100.0f,
                                     static_cast<float>(shakeRangeY) / 100.0f);
}

Vell::Task<void> BattleSceneView::InitBattleFonts() {
    Vell::Ref<BattleSceneView> self = SelfAs<BattleSceneView>();
    UIPoputTextFonts.fill({});
    for (int i = 0; i < 11; ++i) {
        const std::string address = std::string(NameOf(static_cast<FFUIPoputTextType>(i))) + "_Font";
        Vell::Ref<Vell::Object> font = co_await ResManager::LoadAssetAsync<Vell::Object>(address);
        if (!self.IsAlive()) co_return;
        if (!font.IsAlive()) throw Vell::InvalidOperationError("Battle font failed to load: " + address);
        self->UIPoputTextFonts[static_cast<std::size_t>(i)] = font;
    }
}

Vell::Ref<Vell::Object> BattleSceneView::GetBattleFont(FFUIPoputTextType type) const {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 11 ? UIPoputTextFonts[static_cast<std::size_t>(i)] : Vell::Ref<Vell::Object>{};
}

void BattleSceneView::ClearBattleFonts() {
    UIPoputTextFonts.fill({});
    for (int i = 0; i < 11; ++i)
        ResManager::Unload(std::string(NameOf(static_cast<FFUIPoputTextType>(i))) + "_Font");
}

}  // namespace App::Runtime::Battle
