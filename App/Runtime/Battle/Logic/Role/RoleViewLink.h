#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Role/RolePartReset.h"
#include "Vell/Math/Color.h"

namespace App::Runtime::Battle {

class BattleArtifact;

// What a role's view shows of it: skins, models, artifacts and the hooks the
// view listens on. A headless battle leaves them unread.
struct RoleViewLink {
    using OnHPChangeHandler = std::function<void(std::int64_t curr, std::int64_t max)>;
    using onElementIconHandle = std::function<void(const std::string& icon)>;

    bool isShowFloatingBar = true;
    bool IsCloneRole = false;
    Vell::Color CloneFillColor{1.0f, 1.0f, 1.0f, 1.0f};
    float ModelScale = 0.0f;
    std::vector<std::string> ModelNameStack;
    std::string skinSuffix;
    std::string weapSkinSuffix;
    std::string weapAnimSuffix;
    const cfg::Combat::FFFashionCfg* clothData = nullptr;
    const cfg::Combat::FFFashionCfg* weapSkinData = nullptr;
    const cfg::Combat::FFFashionCfg* wingSkinData = nullptr;
    const cfg::Combat::FFFashionCfg* haloSkinData = nullptr;
    const cfg::Combat::FFFashionCfg* ribbonData = nullptr;
    // Handed on to the role's summons too.
    std::string wingModelName;
    std::string haloModelName;
    // The bar's layer row and specialty name.
    int ShowOnHeadStampID = 0;
    bool Specialty = false;
    std::string SpecialtyName;
    bool _lightHight = false;
    int artifactLayer = 0;
    int artiLayerMax = 0;
    std::vector<BattleArtifact*> artis;
    std::function<void()> mpChangeTrigger;
    std::function<void()> ClearArti;
    OnHPChangeHandler ArtiChangeTrigger;
    onElementIconHandle ElementIconHandle;
    // Tested by every hit, so kept together at the end, beside the combat
    // part's attacker.
    std::function<void()> hpChangeTrigger;
    std::function<void()> boss_hpChangeTrigger;
    OnHPChangeHandler HPChangeTrigger;

    // Back to a new role's values, names and lists keeping their room; the
    // role has stopped the artifacts first.
    void Reset() {
        using V = RoleViewLink;
        ResetKeepingRoom(*this, &V::ModelNameStack, &V::skinSuffix, &V::weapSkinSuffix, &V::weapAnimSuffix,
                         &V::SpecialtyName, &V::wingModelName, &V::haloModelName, &V::artis);
    }
    std::string GetLastModelName() const { return ModelNameStack.empty() ? "" : ModelNameStack.back(); }
    void DeregHPChangeTrigger() { HPChangeTrigger = nullptr; }
    void RegArtiChangeTrigger(OnHPChangeHandler handler) { ArtiChangeTrigger = std::move(handler); }
    void RegElementIconHandle(onElementIconHandle handler) { ElementIconHandle = std::move(handler); }
    void RegClearArtiTrigger(std::function<void()> callback) { ClearArti = std::move(callback); }
};

}  // namespace App::Runtime::Battle
