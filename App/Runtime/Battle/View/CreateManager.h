#pragma once
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "App/Runtime/Battle/View/Pool.h"
#include "Oru/Core/Singleton/Singleton.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Battle {

// Where the battle's elements get their scene views, all from the battle
// object pools: role models with their role views, missile and trap effects,
// placed effects and artifact models.
class CreateManager : public Oru::Singleton::Singleton<CreateManager>, public ICreateManager {
public:
    static constexpr const char* strUnitPath = "Units/";

    // The last effect name split, as the pools name it.
    std::string strResource, strPath, strName;
    int iCount = 0;

    void CreateRoleController(Role* role) override;
    Hepler::ObjectAgent* CreateRole(const std::string& resource, float scale, Role* role);
    void CreateEffectController(Missile* effect) override;
    // Placed only: the scale stays the holder's, so an effect on a role or an
    // artifact keeps the size its pooled holder has.
    Hepler::ObjectAgent* CreateEffect(const std::string& resource, Vell::Vector3 pos, Vell::Vector3 dir);
    // The scene's form, which also gives the holder `scale`.
    Battle::ObjectAgent* CreateEffect(const std::string& name, Vell::Vector3 pos, Vell::Vector3 dir,
                                      Vell::Vector3 scale) override;
    Battle::ObjectAgent* CreateEffectController(const std::string& effectRes, const Vell::TSVector& pos,
                                                const Vell::TSVector& direction, float scale, Element* effect,
                                                bool changePos) override;
    void Unspawn(Battle::ObjectAgent* agent) override;
    Battle::BattleArtifact* CreateArtiObj(const std::string& modelName) override;

    static void SetObjectLayer(const Vell::Ref<Vell::GameObject>& obj, int layer, bool recusive);
    // Swaps sprite parts under `root`: `list` pairs a part's name with its
    // replacement's; a part is hidden and a copy of its replacement hung in it.
    static void SetTransforms(const Vell::Ref<Vell::GameObject>& root, const std::vector<std::string>& list);
    void PathSeperator();

private:
    friend class Oru::Singleton::SingletonCreator;
    CreateManager() = default;

    Hepler::ObjectAgent* TakeEffect(const std::string& name);
};

}  // namespace App::Runtime::Battle
