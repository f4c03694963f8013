// The role view's model parts: weapon parts, the wing, the ribbon; and the
// completions of their loads.
#include <string>

#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/DropModelCtrl.h"
#include "App/Runtime/Battle/View/Ribbon.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "App/Runtime/Battle/View/UIFloatingText.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/MeshRenderer.h"
#include "Vell/Render/SkinnedMeshRenderer.h"

namespace App::Runtime::Battle {

using Oru::Core::Manager::ResManager;

namespace {

constexpr const char* kSpeechAsset = "UIFloatingText";

// Under the bone, at its origin, unturned and unscaled, shown.
void Mount(const Vell::Ref<Vell::GameObject>& part, const Vell::Ref<Vell::Transform>& bone) {
    part->transform()->SetParent(bone, false);
    part->transform()->localPosition(Vell::Vector3::zero());
    part->transform()->localRotation(Vell::Quaternion::identity());
    part->transform()->localScale(Vell::Vector3::one());
    part->SetActive(true);
}

template <class R>
std::vector<Vell::Ref<Vell::Renderer>> RenderersOf(const Vell::Ref<Vell::GameObject>& part) {
    std::vector<Vell::Ref<Vell::Renderer>> out;
    for (const Vell::Ref<R>& r : part->GetComponentsInChildren<R>(true)) out.push_back(r);
    return out;
}

}  // namespace

void RoleController::BindParts() {
    if (!IsBound()) return;
    if (!role->wingModelName.empty()) {
        AttachModel(role->wingModelName, "wingpos");
    } else {
        resetDragEffect();
    }
    if (!role->haloModelName.empty())
        AddEffect(role->haloModelName, "wingpos", Vell::Vector3::zero(), true, {});
    AddWeaponParts();
    AddRibbonModel();
    AddShadowModel();
}

void RoleController::AddWeaponParts() {
    if (!IsBound() || role->weapSkinData == nullptr) return;
    ClearWeaponParts();
    const cfg::Combat::FFFashionCfg& skin = *role->weapSkinData;
    for (std::size_t i = 0; i < skin.Dummy.size(); ++i) {
        const std::string resource = i < skin.Resource.size() ? std::string(skin.Resource[i]) : std::string();
        loadSingleWeapon(std::string(skin.Module) + "/" + resource, std::string(skin.Dummy[i]));
    }
}

void RoleController::loadSingleWeapon(const std::string& loadPath, const std::string& bornName) {
    const Vell::Ref<Vell::Transform> bone = getBoneTrans(bornName);
    if (!bone.IsAlive()) {
        Vell::Log::Error("没有找到武器挂点");
        return;
    }
    const Vell::Ref<RoleController> self = SelfAs<RoleController>();
    ResManager::LoadAssetAsync<Vell::GameObject>(
        loadPath, [self, bone, loadPath](Vell::Ref<Vell::GameObject> asset) {
            if (!self.IsAlive()) return;
            if (asset.IsAlive() && bone.IsAlive()) {
                Vell::Ref<Vell::GameObject> part = Vell::GameObject::Instantiate(asset);
                Mount(part, bone);
                if (auto skinned = RenderersOf<Vell::SkinnedMeshRenderer>(part); !skinned.empty())
                    self->weaponSkinnedRenders.push_back(std::move(skinned));
                if (auto plain = RenderersOf<Vell::MeshRenderer>(part); !plain.empty())
                    self->weaponmeshRenders.push_back(std::move(plain));
                ResRecorder::RecordInstNew(part->name());
                self->weaponModels.push_back(part);
                self->weaponAssetNames.push_back(loadPath);
            } else {
                ResManager::Unload(loadPath);
            }
            // The trail copies the renderers it gathered: the new part joins it.
            self->resetDragEffect();
        });
}

void RoleController::ClearWeaponParts() {
    for (const Vell::Ref<Vell::GameObject>& part : weaponModels) {
        if (!part.IsAlive()) continue;
        ResRecorder::RecordInstRel(part->name());
        Vell::Object::Destroy(part);
    }
    for (const std::string& path : weaponAssetNames) ResManager::Unload(path);
    weaponModels.clear();
    weaponAssetNames.clear();
    weaponSkinnedRenders.clear();
    weaponmeshRenders.clear();
}

void RoleController::AttachModel(const std::string& modelName, const std::string& boneName) {
    const Vell::Ref<RoleController> self = SelfAs<RoleController>();
    ResManager::LoadAssetAsync<Vell::GameObject>(
        modelName, [self, boneName](Vell::Ref<Vell::GameObject> asset) {
            if (!self.IsAlive()) return;
            const Vell::Ref<Vell::Transform> bone = self->getBoneTrans(boneName);
            if (!bone.IsAlive()) {
                Vell::Log::Error("没有找到挂点");
                return;
            }
            self->ClearAttachedModel();
            if (!asset.IsAlive()) return;
            self->attachedModel = Vell::GameObject::Instantiate(asset);
            Mount(self->attachedModel, bone);
            self->wingSkinnedRenders = RenderersOf<Vell::SkinnedMeshRenderer>(self->attachedModel);
            self->wingmeshRenders = RenderersOf<Vell::MeshRenderer>(self->attachedModel);
            ResRecorder::RecordInstNew(self->attachedModel->name());
        });
}

void RoleController::ResetWing(const std::string& boneName) {
    if (!attachedModel.IsAlive()) return;
    const Vell::Ref<Vell::Transform> bone = getBoneTrans(boneName);
    if (!bone.IsAlive()) {
        attachedModel->SetActive(false);
        return;
    }
    Mount(attachedModel, bone);
}

void RoleController::ClearAttachedModel() {
    wingSkinnedRenders.clear();
    wingmeshRenders.clear();
    if (attachedModel.IsAlive()) {
        ResRecorder::RecordInstRel(attachedModel->name());
        Vell::Object::Destroy(attachedModel);
    }
    attachedModel = {};
}

void RoleController::AddRibbonModel() {
    if (!IsBound() || role->clothData == nullptr) return;
    ribbon = GetComponent<Ribbon>();
    if (!ribbon.IsSet()) ribbon = gameObject()->AddComponent<Ribbon>();
    ribbon->setRole(role);
    ribbon->setMaterials(std::string(role->clothData->RibbonName));
    ribbon->setRibbonWidth(0.18f, 0.18f);
}

void RoleController::SayPopup(const std::string& content) {
    sayContent = content;
    if (fText.IsAlive()) {
        fText->ShowContent(content);
        return;
    }
    const Vell::Ref<RoleController> self = SelfAs<RoleController>();
    ResManager::LoadAssetAsync<Vell::GameObject>(kSpeechAsset, [self](Vell::Ref<Vell::GameObject> asset) {
        if (!self.IsAlive() || !asset.IsAlive() || self->fText.IsAlive()) return;
        const Vell::Ref<Vell::GameObject> obj = Vell::GameObject::Instantiate(asset);
        ResRecorder::RecordInstNew(obj->name());
        const Vell::Ref<UIFloatingText> text = obj->GetComponent<UIFloatingText>();
        if (!text.IsSet()) return;
        self->fText = text;
        obj->transform()->SetParent(self->HolderTransform(), false);
        obj->transform()->localPosition(self->FloatingBarPos * -0.5f);
        obj->SetActive(false);
        text->ShowContent(self->sayContent);
    });
}

}  // namespace App::Runtime::Battle
