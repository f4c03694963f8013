#include "App/Runtime/Growth/Artifacts/Views/ArtifactModelCtrl.h"

#include <string>
#include <utility>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UILayer.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Growth::Artifacts {
namespace {

void SetLayer(const Vell::Ref<Vell::Transform>& node) {
    if (!node.IsAlive()) return;
    node->gameObject()->layer(Oru::Core::UI::kUILayerNumber);
    for (int i = 0; i < node->childCount(); ++i) SetLayer(node->GetChild(i));
}

}  // namespace

void ArtifactModelCtrl::SetArtifact(std::int32_t id, ArtifactShowPos showPos, std::function<void()> loaded) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const cfg::ArtifactCfg* row = t && t->Artifact() ? t->Artifact()->GetOrDefault(id) : nullptr;
    if (!row) {
        if (loaded) loaded();
        return;
    }
    LoadModel(row, showPos, std::move(loaded));
}

void ArtifactModelCtrl::LoadModel(const cfg::ArtifactCfg* artifactCfg, ArtifactShowPos showPos,
                                  std::function<void()> loaded) {
    if (!artifactCfg) {
        Vell::Log::Error("神器配置不存在，模型加载失败");
        if (loaded) loaded();
        return;
    }
    if (!_modelRoot.IsAlive()) {
        if (loaded) loaded();
        return;
    }
    for (int i = _modelRoot->childCount() - 1; i >= 0; --i)
        Vell::Object::Destroy(_modelRoot->GetChild(i)->gameObject());
    const std::uint64_t mine = ++*generation_;
    const std::weak_ptr<std::uint64_t> current = generation_;
    const Vell::Ref<Vell::Transform> root = _modelRoot;
    const cfg::Vector3 offset = artifactCfg->Offset;
    const cfg::Vector3 rotation = artifactCfg->Rotation;
    const float scale =
        showPos == ArtifactShowPos::EquipView ? artifactCfg->EquipViewScale : artifactCfg->Scale;
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::GameObject>(
        "artifact/" + std::string(artifactCfg->ModelRes),
        [current, mine, root, offset, rotation, scale,
         loaded = std::move(loaded)](Vell::Ref<Vell::GameObject> prefab) {
            // Superseded by a later artifact.
            const auto now = current.lock();
            if (!now || *now != mine) return;
            // The screen is gone, or the model failed to load: the wait is over all the same.
            if (!root.IsAlive() || !prefab.IsAlive()) {
                if (loaded) loaded();
                return;
            }
            const Vell::Ref<Vell::GameObject> model = Vell::GameObject::Instantiate(prefab, root);
            const auto& tr = model->transform();
            tr->rotation(Vell::Quaternion::Euler({0, 0, 0}));
            tr->localPosition({offset.x, offset.y, offset.z});
            tr->Rotate({rotation.x, rotation.y, rotation.z});
            tr->localScale({scale, scale, scale});
            SetLayer(tr);
            if (loaded) loaded();
        });
}

void ArtifactModelCtrl::Show(bool on) {
    if (_modelRoot.IsAlive()) _modelRoot->gameObject()->SetActive(on);
}

}  // namespace App::Runtime::Growth::Artifacts
