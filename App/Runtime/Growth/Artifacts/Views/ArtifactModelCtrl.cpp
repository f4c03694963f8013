/*
 * Shows an artifact's model under a scene node, through a component that Of finds or adds there.
 * LoadModel removes the old children, raises a shared generation counter and starts Place, which
 * creates the model only if its number is still the latest when the prefab arrives.
 * ShowArtifactModel wraps this and reports back under the same condition.
 */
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

ORU_REGISTER_COMPONENT(ArtifactModelCtrl);

// Goes through the whole subtree, since setting the layer on the root alone would leave the
// children on their own layers.
void SetLayer(const Vell::Ref<Vell::Transform>& node) {
    if (!node.IsAlive()) return;
    node->gameObject()->layer(Oru::Core::UI::kUILayerNumber);
    for (int i = 0; i < node->childCount(); ++i) SetLayer(node->GetChild(i));
}

// What a load needs of its row, copied: the tables may be swapped while it waits.
struct Placement {
    std::string address;
    cfg::Vector3 offset;
    cfg::Vector3 rotation;
    float scale = 1.0f;
};

// Parameters are taken by value because they must survive the suspension. The weak counter also
// reveals that the display has been destroyed.
Vell::Task<void> Place(Vell::Ref<Vell::Transform> root, std::weak_ptr<std::uint64_t> current,
                       std::uint64_t mine, Placement at) {
    const Vell::Ref<Vell::GameObject> prefab =
        co_await Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::GameObject>(at.address);
    // Superseded by a later artifact, or the display is gone.
    const auto now = current.lock();
    if (!now || *now != mine || !root.IsAlive() || !prefab.IsAlive()) co_return;
    const Vell::Ref<Vell::GameObject> model = Vell::GameObject::Instantiate(prefab, root);
    const auto& tr = model->transform();
    // Cleared first so that Rotate starts from zero and the row's angles do not add to the
    // prefab's own rotation.
    tr->rotation(Vell::Quaternion::Euler({0, 0, 0}));
    tr->localPosition({at.offset.x, at.offset.y, at.offset.z});
    tr->Rotate({at.rotation.x, at.rotation.y, at.rotation.z});
    tr->localScale({at.scale, at.scale, at.scale});
    SetLayer(tr);
}

}  // namespace

Vell::Ref<ArtifactModelCtrl> ArtifactModelCtrl::Of(const Vell::Ref<Vell::Transform>& node) {
    if (!node.IsAlive()) return {};
    Vell::Ref<ArtifactModelCtrl> ctrl = node->gameObject()->GetComponent<ArtifactModelCtrl>();
    return ctrl.IsSet() ? ctrl : node->gameObject()->AddComponent<ArtifactModelCtrl>();
}

void ArtifactModelCtrl::Awake() {
    _modelRoot = transform();
}

const Vell::Ref<Vell::Transform>& ArtifactModelCtrl::ModelRoot() {
    // An inactive node is not awake yet.
    if (!_modelRoot.IsSet()) _modelRoot = transform();
    return _modelRoot;
}

// An id without a row returns before LoadModel, so the present model and the generation stay as
// they are.
Vell::Task<void> ArtifactModelCtrl::SetArtifact(std::int32_t id, ArtifactShowPos showPos) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    const cfg::ArtifactCfg* row = t && t->Artifact() ? t->Artifact()->GetOrDefault(id) : nullptr;
    if (!row) return Vell::CompletedTask();
    return LoadModel(row, showPos);
}

Vell::Task<void> ArtifactModelCtrl::LoadModel(const cfg::ArtifactCfg* artifactCfg, ArtifactShowPos showPos) {
    if (!artifactCfg) {
        Vell::Log::Error("神器配置不存在，模型加载失败");
        return Vell::CompletedTask();
    }
    const Vell::Ref<Vell::Transform> root = ModelRoot();
    if (!root.IsAlive()) return Vell::CompletedTask();
    // Counting down keeps the remaining indexes valid even if a child leaves the list at once.
    for (int i = root->childCount() - 1; i >= 0; --i) Vell::Object::Destroy(root->GetChild(i)->gameObject());
    // If this load gets 5 and a later one raises the counter to 6, the first finds 6 != 5 on
    // return and adds nothing.
    const std::uint64_t mine = ++*generation_;
    Placement at{"artifact/" + std::string(artifactCfg->ModelRes), artifactCfg->Offset, artifactCfg->Rotation,
                 showPos == ArtifactShowPos::EquipView ? artifactCfg->EquipViewScale : artifactCfg->Scale};
    return Place(root, generation_, mine, std::move(at));
}

Vell::Task<void> ShowArtifactModel(Vell::Ref<ArtifactModelCtrl> ctrl, std::int32_t id,
                                   ArtifactShowPos showPos, std::function<void()> loaded) {
    if (!ctrl.IsAlive()) co_return;
    Vell::Task<void> load = ctrl->SetArtifact(id, showPos);
    // Must be read after SetArtifact, which raises the counter during the call itself, and before
    // the wait, when a later request could raise it again.
    const std::uint64_t mine = ctrl->Generation();
    co_await load;
    if (loaded && ctrl.IsAlive() && ctrl->Generation() == mine) loaded();
}

}  // namespace App::Runtime::Growth::Artifacts
