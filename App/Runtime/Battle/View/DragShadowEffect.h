#pragma once
#include <string>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Math/Matrix4x4.h"
#include "Vell/Render/Material.h"
#include "Vell/Render/MaterialPropertyBlock.h"
#include "Vell/Render/Mesh.h"
#include "Vell/Render/MeshRenderer.h"
#include "Vell/Render/SkinnedMeshRenderer.h"

namespace App::Runtime::Battle {
class RoleController;
}

namespace App::Runtime::Battle::Controllers {

// One after-image: a frozen combined pose and the object that shows it.
struct DragShadowData {
    Vell::Ref<Vell::Mesh> mesh;
    Vell::Ref<Vell::Material> material;
    float duration = 0.0f;
    float time = 0.0f;
    Vell::Vector3 Pos{};
    Vell::Ref<Vell::GameObject> showObject;
};

// The after-image trail behind a moving role: every Interval a snapshot of
// the model's pose, faded out over FadeoutTime. Records, meshes and their
// objects are reused; nothing is freed before the trail is destroyed.
class DragShadowEffect : public Vell::Cloneable<DragShadowEffect, Vell::Behaviour> {
public:
    Vell::Ref<Vell::Material> EffectMaterial;
    std::string MaterialPath;
    float Interval = 0.2f;
    float FadeoutTime = 0.8f;
    float IntervalTime = 0.0f;
    bool stopProduceShadow = true;
    RoleController* controller = nullptr;
    std::vector<Vell::Ref<Vell::SkinnedMeshRenderer>> skinRenderers;
    std::vector<Vell::Ref<Vell::MeshFilter>> meshFilters;
    std::vector<Vell::CombineInstance> combineInstances;
    std::vector<DragShadowData> m_DragShadow;
    std::vector<DragShadowData> m_CollectShadow;
    Vell::MaterialPropertyBlock materialPropertyBlock;
    Vell::Matrix4x4 Matrix = Vell::Matrix4x4::Scale({1, 1, -1});
    Vell::Vector3 offectPos{0, 0, 1};

    void loadMaterials(std::string path);
    void reset();
    void play() { stopProduceShadow = false; }
    // Also run by the role view when it stops.
    void DestroyTrail();

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override { DestroyTrail(); }

private:
    void GatherRenderers();
    void MakeShadow();
    void Show(DragShadowData& d);
};

}  // namespace App::Runtime::Battle::Controllers
