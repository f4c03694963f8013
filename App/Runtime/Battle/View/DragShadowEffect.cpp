/*
 * Leaves fading copies of a model behind while its role moves, attacks or jumps. Update counts
 * down an interval and calls MakeShadow, which merges the current meshes into one and shows it on
 * a separate object. LateUpdate fades the live shadows in m_DragShadow and moves expired ones to
 * m_CollectShadow, where MakeShadow picks them up again. Nothing is made until loadMaterials has
 * delivered a material, and reset halts production until loadMaterials is called again.
 */
#include "App/Runtime/Battle/View/DragShadowEffect.h"

#include <algorithm>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::Battle::Controllers {

using Oru::Core::Manager::ResManager;

void DragShadowEffect::loadMaterials(std::string path) {
    if (path.empty()) path = "shadow";
    // The path is remembered before its load finishes, so asking for the same one again starts no
    // second load and just lifts the stop.
    if (path == MaterialPath) {
        stopProduceShadow = false;
        return;
    }
    MaterialPath = path;
    const Vell::Ref<DragShadowEffect> self = SelfAs<DragShadowEffect>();
    ResManager::LoadAssetAsync<Vell::Material>(path, [self, path](Vell::Ref<Vell::Material> material) {
        // The component may be destroyed while the material loads; the callback then touches
        // nothing.
        if (!self.IsAlive()) return;
        if (!material.IsSet()) Vell::Log::Warning("++++ no object " + path + " found.");
        // A failed load stores null as well, and MakeShadow then returns at its material check.
        self->EffectMaterial = material;
        self->stopProduceShadow = false;
    });
}

// Retires the live shadows at once instead of letting them fade, keeping their objects and meshes
// for reuse, and gathers the renderers anew in case the model's parts have changed.
void DragShadowEffect::reset() {
    stopProduceShadow = true;
    for (DragShadowData& d : m_DragShadow) {
        if (d.showObject.IsAlive()) d.showObject->SetActive(false);
        m_CollectShadow.push_back(std::move(d));
    }
    m_DragShadow.clear();
    GatherRenderers();
}

void DragShadowEffect::GatherRenderers() {
    skinRenderers = GetComponentsInChildren<Vell::SkinnedMeshRenderer>(true);
    meshFilters = GetComponentsInChildren<Vell::MeshFilter>(true);
    std::erase_if(skinRenderers, [](const auto& r) { return !r.IsAlive(); });
    std::erase_if(meshFilters, [](const auto& f) { return !f.IsAlive(); });
    // One entry per renderer, whatever the count was before: stale entries
    // would be combined again, missing ones would run short.
    combineInstances.resize(skinRenderers.size() + meshFilters.size());
}

void DragShadowEffect::OnEnable() {
    if (controller != nullptr && controller->role != nullptr && controller->role->Logic != nullptr)
        controller->role->Logic->SwithShowShadow();
}

void DragShadowEffect::Update() {
    if (stopProduceShadow || controller == nullptr || controller->role == nullptr) return;
    using S = RoleDetailState;
    const S state = controller->currDetailState;
    if (state != S::Move && state != S::Attack && state != S::FlyJump) return;
    const Logic* logic = controller->role->Logic;
    if (logic == nullptr || !logic->userShowShadow) return;
    // The countdown runs only in the states let through above. With an Interval of 0.1 and frames
    // of 0.04 it goes 0.06, 0.02, -0.02, so the third frame makes a shadow; the overshoot is
    // dropped.
    IntervalTime -= Vell::Time::deltaTime;
    if (IntervalTime > 0.0f) return;
    MakeShadow();
    IntervalTime = Interval;
}

void DragShadowEffect::MakeShadow() {
    if (!EffectMaterial.IsAlive()) return;
    if (skinRenderers.empty() && meshFilters.empty()) GatherRenderers();
    if (skinRenderers.empty() && meshFilters.empty()) return;
    const bool mirrored = transform()->localScale().z == -1.0f;
    const auto place = [&](Vell::CombineInstance& entry, const Vell::Ref<Vell::Transform>& t) {
        // Multiplying on the right applies Matrix in the mesh's own space, before the world
        // transform.
        entry.transform = mirrored ? t->localToWorldMatrix() * Matrix : t->localToWorldMatrix();
        entry.subMeshIndex = 0;
    };
    // One index runs through both loops: three skinned renderers take entries 0 to 2 and two mesh
    // filters 3 and 4. GatherRenderers sizes the array for this, and a dead renderer still uses up
    // its entry.
    std::size_t i = 0;
    for (const Vell::Ref<Vell::SkinnedMeshRenderer>& r : skinRenderers) {
        Vell::CombineInstance& entry = combineInstances[i++];
        if (!r.IsAlive()) {
            // Emptied so that the pose baked last time is not merged into the new shadow.
            entry.mesh = {};
            continue;
        }
        if (!entry.mesh.IsSet()) entry.mesh = Vell::MakeRef<Vell::Mesh>();
        r->BakeMesh(entry.mesh);
        place(entry, r->transform());
    }
    for (const Vell::Ref<Vell::MeshFilter>& f : meshFilters) {
        Vell::CombineInstance& entry = combineInstances[i++];
        entry.mesh = f.IsAlive() ? f->sharedMesh : Vell::Ref<Vell::Mesh>{};
        if (!f.IsAlive()) continue;
        place(entry, f->transform());
    }
    DragShadowData d;
    if (m_CollectShadow.empty()) {
        d.mesh = Vell::MakeRef<Vell::Mesh>();
        d.material = EffectMaterial;
    } else {
        d = std::move(m_CollectShadow.back());
        m_CollectShadow.pop_back();
    }
    d.mesh->CombineMeshes(combineInstances, true, true);
    d.duration = d.time = FadeoutTime;
    // The merged vertices are already in world space, so this position acts as an offset: zero
    // leaves the shadow exactly where the model stood.
    d.Pos = offectPos;
    Show(d);
    m_DragShadow.push_back(std::move(d));
}

void DragShadowEffect::Show(DragShadowData& d) {
    // A new entry, or one whose object was destroyed, gets a fresh object; a recycled one is just
    // switched on again.
    if (!d.showObject.IsAlive()) {
        d.showObject = Vell::GameObject::Create("DragShadow");
        d.showObject->AddComponent<Vell::MeshFilter>();
        d.showObject->AddComponent<Vell::MeshRenderer>()->sharedMaterial(d.material);
    } else {
        d.showObject->SetActive(true);
    }
    d.showObject->GetComponent<Vell::MeshFilter>()->sharedMesh = d.mesh;
    d.showObject->transform()->position(d.Pos);
}

void DragShadowEffect::LateUpdate() {
    bool expired = false;
    for (DragShadowData& d : m_DragShadow) {
        d.time -= Vell::Time::deltaTime;
        // With 0.1 left of 0.4 the alpha is 0.25; the clamp keeps the last step from going
        // negative. One property block serves all shadows, so it must be handed to the renderer
        // before the next shadow overwrites it.
        materialPropertyBlock.SetFloat("_Alpha", std::max(d.time / d.duration, 0.0f));
        if (d.showObject.IsAlive())
            if (auto r = d.showObject->GetComponent<Vell::MeshRenderer>(); r.IsAlive())
                r->SetPropertyBlock(materialPropertyBlock);
        expired = expired || d.time <= 0.0f;
    }
    if (!expired) return;
    // Runs backwards because erasing shifts the later entries down: removing entry 1 of 3 moves
    // entry 2, which has been handled already.
    for (std::size_t i = m_DragShadow.size(); i-- > 0;) {
        if (m_DragShadow[i].time > 0.0f) continue;
        if (m_DragShadow[i].showObject.IsAlive()) m_DragShadow[i].showObject->SetActive(false);
        m_CollectShadow.push_back(std::move(m_DragShadow[i]));
        m_DragShadow.erase(m_DragShadow.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DragShadowEffect::DestroyTrail() {
    skinRenderers.clear();
    meshFilters.clear();
    // Hidden shadows waiting for reuse own scene objects too, so both lists are destroyed.
    for (auto* list : {&m_DragShadow, &m_CollectShadow}) {
        for (DragShadowData& d : *list)
            if (d.showObject.IsAlive()) Vell::Object::Destroy(d.showObject);
        list->clear();
    }
    materialPropertyBlock.Clear();
    // Without a controller Update returns early, so no shadow is made until one is set again.
    controller = nullptr;
    // Emptied together with the renderer lists, whose sizes it has to match; the next MakeShadow
    // finds them empty and gathers again.
    combineInstances.clear();
}

}  // namespace App::Runtime::Battle::Controllers
