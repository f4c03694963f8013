#pragma once
#include <map>
#include <string>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Core/Transform.h"
#include "Vell/Math/Quaternion.h"
#include "Vell/Render/LineRenderer.h"

namespace App::Runtime::Battle {

class Role;

// A waving ribbon of 20 points from the model's "ribbonpos" bone, trailing
// behind its role and dragging after it when it moves.
class Ribbon : public Vell::Cloneable<Ribbon, Vell::Behaviour> {
public:
    int maxLineRenderNum = 20;
    float zhenfu = 0.05f;
    float pinlv1 = 5.5f;
    float realTime = 20.0f;
    float nowTime = 0.0f;
    float maxDragRate = 1.2f;
    float maxMoveSpeed = 5.0f;
    float startWidth = 1.0f, endWidth = 1.0f;
    std::vector<Vell::Vector3> linePosArr;
    std::string ribbonResName;
    Vell::Ref<Vell::LineRenderer> lineRender;
    // Set once the material has been applied: only then does the ribbon move.
    bool stopProduceShadow = false;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void setRole(Role* role);
    void setMaterials(const std::string& path);
    void setRibbonWidth(float start, float end);

private:
    Role* role_ = nullptr;
    std::vector<Vell::Vector3> lastLinePosArr;
    bool lastLinePosSaved = false;
    Vell::Vector3 currBonePos{};
    std::map<std::string, Vell::Ref<Vell::Transform>> boneTransDict;
    bool bonesTaken_ = false;
};

// An after-image object and its life.
struct GhostObjInfo {
    Vell::Ref<Vell::GameObject> ghostObj;
    float lifeTime = 0.0f;
};

}  // namespace App::Runtime::Battle
