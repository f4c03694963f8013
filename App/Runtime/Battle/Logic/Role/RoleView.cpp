/*
 * Connects a role's logic to what is drawn of it. The setters pick skin records and name suffixes,
 * InitArti makes the artifacts, and the hooks pass HP, layer and effect changes on. View() is the
 * gate for most of this: it yields null when no role view is attached, and the code then keeps its
 * state and skips the drawing, so a battle can run without views.
 */
#include <exception>
#include <string>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleTables.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

// "Path/Resource[0]" of a wing or halo skin; "" when the record names no resource.
std::string SkinModelPath(const cfg::Combat::FFFashionCfg& skin) {
    if (skin.Resource.empty()) return "";
    return skin.Path + "/" + skin.Resource.front();
}

}  // namespace

// The cast gives null both for a missing controller and for one that is not a role view, so
// callers need just one test.
IRoleView* Role::View() const {
    return dynamic_cast<IRoleView*>(Controller());
}

// ---- Appearance records ----

void Role::setclothData(int clothID) {
    // An ID below 1 means the template's own cloth.
    if (clothID < 1 && BaseData != nullptr) clothID = BaseData->Clothes;
    clothData = RoleTables::Fashion(clothID);
    if (clothData == nullptr) {
        // Broken data: the role is still made, in its template's cloth or,
        // lacking that too, its template's model.
        Vell::Log::Error("No Such Fashion Data Found: " + std::to_string(clothID) +
                         ", Hero: " + std::to_string(BaseData != nullptr ? BaseData->ID : 0));
        // Tried only if the template names another cloth, as the same ID has just failed: an ID of
        // 0 replaced by template cloth 12 is not looked up as 12 again.
        if (BaseData != nullptr && BaseData->Clothes != clothID)
            clothData = RoleTables::Fashion(BaseData->Clothes);
        if (clothData == nullptr) return;
    }
    skinSuffix = clothData->EffectsSuffix;
}

void Role::setWeapSkinData(int weapSkinId) {
    // Cleared first, so an unknown weapon skin does not keep the previous one's effect suffix.
    weapSkinSuffix.clear();
    weapSkinData = RoleTables::Fashion(weapSkinId);
    if (weapSkinData == nullptr) return;
    if (!weapSkinData->EffectsSuffix.empty()) weapSkinSuffix = "_" + weapSkinData->EffectsSuffix;
    weapAnimSuffix = "_" + weapSkinData->ActionSuffix;
}

void Role::setWingSkinData(int wingSkinID) {
    // An ID of 0 or less keeps the current record; the halo setter follows the same rule.
    if (wingSkinID > 0) wingSkinData = RoleTables::Fashion(wingSkinID);
}

void Role::setHaloSkinData(int haloSkinID) {
    if (haloSkinID > 0) haloSkinData = RoleTables::Fashion(haloSkinID);
}

void Role::setRibbonData(int RibbonID) {
    if (RibbonID != 0) ribbonData = RoleTables::Fashion(RibbonID);
}

void Role::InitWingHaloModels() {
    // Players take their models from their own skin records. Other roles get them from RoleConfig,
    // and only as summons whose template has ApplySkin; names not given there stay as they were.
    if (IsGamePlayer) {
        if (wingSkinData != nullptr) wingModelName = SkinModelPath(*wingSkinData);
        if (haloSkinData != nullptr) haloModelName = SkinModelPath(*haloSkinData);
        return;
    }
    if (BaseData != nullptr && BaseData->ApplySkin && RoleConfig.IsSummon) {
        if (!RoleConfig.wingModleName.empty()) wingModelName = RoleConfig.wingModleName;
        if (!RoleConfig.haloModleName.empty()) haloModelName = RoleConfig.haloModleName;
    }
}

// ---- Artifacts ----

void Role::InitArti() {
    // Cleared first, so a repeated call does not stack a second set.
    ClearArtis();
    if (Logic != nullptr && Logic->ffFightType == FFFightType::ReadyPlay) return;
    for (std::size_t i = 0; i < HeroInfo.artiList.size(); ++i) {
        const int id = HeroInfo.artiList[i].Id;
        const cfg::ArtifactCfg* row = RoleTables::ArtifactRow(id);
        if (row == nullptr) {
            Vell::Log::Error("No Such Artifact Data Found: " + std::to_string(id));
            continue;
        }
        if (row->ModelRes.empty() || Logic->Views().createManager == nullptr) continue;
        BattleArtifact* arti = Logic->Views().createManager->CreateArtiObj(row->ModelRes);
        if (arti == nullptr) continue;
        arti->m_Role = this;
        // The slot is the position in artiList, so skipped entries leave gaps: if the second of
        // three has no model, the others get 0 and 2.
        arti->posType = static_cast<int>(i);
        AddArti(arti);
    }
}

void Role::AddArti(BattleArtifact* arti) {
    artis.push_back(arti);
}

void Role::ClearArtis() {
    while (!artis.empty()) {
        BattleArtifact* a = artis.back();
        // Taken off the list before Stop, so that code reached from Stop does not meet it in artis
        // again.
        artis.pop_back();
        if (a != nullptr) a->Stop();
    }
}

// ---- View hooks ----

void Role::SetController(IElementController* controller) {
    // Must come first, since View() reads the controller stored here. A null controller registers
    // nothing; leaving the scene is UnregisterView's task.
    Element::SetController(controller);
    if (View() != nullptr && Logic != nullptr && Logic->BattleInstance != nullptr)
        Logic->BattleInstance->AddRoleController(controller);
}

void Role::SetFloatingBarShow(bool show) {
    isShowFloatingBar = show;
    IRoleView* view = View();
    if (view == nullptr) return;
    if (show) {
        view->ShowFloatingBar();
    } else {
        view->HideFloatingBar();
    }
}

void Role::Highlight(bool flag) {
    // Without a controller the flag is not stored either, so the same request takes effect once a
    // controller is there.
    if (Controller() == nullptr || flag == _lightHight) return;
    if (View() != nullptr) {
        // A view whose scene object is already gone may refuse; the flag is kept all the same.
        try {
            Controller()->Highlight(flag);
        } catch (const std::exception&) {
        }
    }
    _lightHight = flag;
}

void Role::SetArtifactLayer(int _layer) {
    // Stored even while the bar is hidden; the trigger fires only when the bar is shown.
    artifactLayer = _layer;
    if (isShowFloatingBar && ArtiChangeTrigger) ArtiChangeTrigger(artifactLayer, artiLayerMax);
}

void Role::RegHPChangeTrigger(OnHPChangeHandler handler) {
    HPChangeTrigger = std::move(handler);
    // Called at once with the present values, so a new listener need not wait for the next HP
    // change.
    if (HPChangeTrigger) HPChangeTrigger(HP, Attributes != nullptr ? Attributes->HP() : MaxHP);
}

void Role::CheckHPChangeTrigger(std::int64_t currHP, std::int64_t maxHP) {
    if (hpChangeTrigger) hpChangeTrigger();
    if (boss_hpChangeTrigger) boss_hpChangeTrigger();
    if (HPChangeTrigger) HPChangeTrigger(currHP, maxHP);
}

ObjectAgent* Role::AddEffect(const std::string& effect, const std::string& skeletonName,
                             Vell::Vector3 offsetPos, Vell::Vector3 /*faceDir*/, bool follow,
                             std::function<void()> callback) {
    IRoleView* view = View();
    // On this path the callback is dropped uncalled, so nothing essential may wait for it.
    if (view == nullptr || effect.empty() || Logic == nullptr) return nullptr;
    return view->AddEffect(effect, skeletonName, offsetPos, follow, std::move(callback));
}

void Role::RemoveEffect(IEffectController* effectCtrl) {
    if (effectCtrl != nullptr && View() != nullptr) Controller()->RemoveEffect(effectCtrl);
}

void Role::RemoveEffect(ObjectAgent* oa) {
    if (oa == nullptr || View() == nullptr) return;
    IEffectController* effect = oa->GetEffectController(false);
    if (effect == nullptr) return;
    Controller()->RemoveEffect(effect);
    effect->Stop();
}

void Role::OnDeathControl() {
    OnGoldDrop();
    ChangeState(RoleState::Dead, 0, false);
    if (IRoleView* view = View()) view->HideRockerIndicatorObj();
}

}  // namespace App::Runtime::Battle
