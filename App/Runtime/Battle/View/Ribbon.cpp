/*
 * Lays out a line of points behind a bone each frame, waving them with a sine and dragging them
 * after the points ahead. setRole supplies the role and the line renderer, and setMaterials loads
 * the material and opens the gate that LateUpdate checks. The bone map is fetched on the first
 * frame past that gate and kept. OnDestroy releases the material by the address stored when it
 * arrived.
 */
#include "App/Runtime/Battle/View/Ribbon.h"

#include <cmath>

#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Render/Material.h"

namespace App::Runtime::Battle {

using Oru::Core::Manager::ResManager;

void Ribbon::Awake() {
    // Both arrays get the length that setRole gives the renderer, so maxLineRenderNum has to be
    // settled before Awake and left alone afterwards.
    linePosArr.assign(static_cast<std::size_t>(maxLineRenderNum), Vell::Vector3::zero());
    lastLinePosArr.assign(linePosArr.size(), Vell::Vector3::zero());
}

void Ribbon::setRole(Role* role) {
    // The role is borrowed, not owned, and LateUpdate reads it through this pointer. Null is
    // allowed and gives a ribbon laid out as for a role not facing left.
    role_ = role;
    lineRender = GetComponent<Vell::LineRenderer>();
    if (!lineRender.IsSet()) lineRender = gameObject()->AddComponent<Vell::LineRenderer>();
    lineRender->positionCount(maxLineRenderNum);
}

void Ribbon::setMaterials(const std::string& path) {
    // Holds LateUpdate back until the load has answered.
    stopProduceShadow = false;
    const std::string address = "ribbon/" + path;
    // The callback keeps a reference to the ribbon so that it can ask whether the ribbon is still
    // alive when the answer comes.
    const Vell::Ref<Ribbon> self = SelfAs<Ribbon>();
    ResManager::LoadAssetAsync<Vell::Material>(address, [self, path, address](Vell::Ref<Vell::Material> m) {
        if (!m.IsSet()) {
            Vell::Log::Warning("++++ robbit no object " + path + " found.");
            ResManager::Unload(address);
        }
        if (!self.IsAlive()) {
            // The ribbon went before its material came: its destroy had no address to release.
            if (m.IsSet()) ResManager::Unload(address);
            return;
        }
        self->ribbonResName = address;
        if (self->lineRender.IsAlive()) self->lineRender->sharedMaterial(m);
        self->stopProduceShadow = true;
    });
}

void Ribbon::setRibbonWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
    // Widths reach the renderer only once setRole has provided one; before that just the fields
    // change.
    if (!lineRender.IsAlive()) return;
    lineRender->startWidth = start;
    lineRender->endWidth = end;
}

void Ribbon::LateUpdate() {
    if (!stopProduceShadow) return;
    if (!bonesTaken_) {
        const Vell::Ref<Controllers::BonesMapping> bones = GetComponent<Controllers::BonesMapping>();
        if (!bones.IsSet()) {
            Vell::Log::Error("你妹啊没有骨骼映射脚本（BonesMapping），name：" + gameObject()->name());
            return;
        }
        boneTransDict = bones->getBonesDic();
        bonesTaken_ = true;
    }
    const auto it = boneTransDict.find("ribbonpos");
    if (it == boneTransDict.end() || !it->second.IsAlive() || !lineRender.IsAlive()) return;
    // A stoned role freezes its ribbon: neither the points nor nowTime advance, so the wave picks
    // up where it stopped.
    if (role_ == nullptr || !role_->IsStoned()) {
        currBonePos = it->second->position();
        const bool left = role_ != nullptr && role_->FaceDirection() == Vell::TSVector::left;
        nowTime += Vell::Time::deltaTime;
        // The longest allowed gap to the point ahead: 1.2 gives 0.12, a little over the 0.1
        // spacing of the points at rest.
        const float tie = maxDragRate * 0.1f;
        const float step = maxMoveSpeed * Vell::Time::deltaTime;
        for (std::size_t i = 0; i < linePosArr.size(); ++i) {
            const float d = 0.1f * static_cast<float>(i);
            // The time term makes the wave run along the ribbon. With the defaults it swings 0.05
            // up and down and repeats about every 0.31 seconds.
            const float e = zhenfu * std::sin(d * pinlv1 - realTime * nowTime);
            const Vell::Vector3 wave = currBonePos + Vell::Vector3{left ? d : -d, e, 0.0f};
            Vell::Vector3 point = wave;
            if (i >= 1 && lastLinePosSaved) {
                // Point i - 1 is already this frame's, while q is where point i was last frame;
                // the loop must therefore run from the bone outward.
                const Vell::Vector3 p = linePosArr[i - 1];
                const Vell::Vector3 q = lastLinePosArr[i];
                const Vell::Vector3 toQ = q - p;
                Vell::Vector3 moved = wave - q;
                moved.y = 0.0f;
                if (toQ.magnitude() > tie) {
                    // A point left too far behind is pulled in to the tie length: with p at x 0
                    // and q at x -0.3 it lands at -0.12. The small-length test avoids normalising
                    // a zero vector when maxDragRate is near zero.
                    point = toQ.magnitude() <= 1e-5f ? p : p + toQ.normalized() * tie;
                } else if (moved.magnitude() > step) {
                    point = moved.magnitude() <= 1e-5f ? p : p + moved.normalized() * step;
                }
            }
            linePosArr[i] = point;
            lastLinePosArr[i] = point;
        }
    }
    lineRender->SetPositions(linePosArr);
    lastLinePosSaved = true;
}

void Ribbon::OnDestroy() {
    if (ribbonResName.empty()) return;
    ResManager::Unload(ribbonResName);
    ribbonResName.clear();
}

}  // namespace App::Runtime::Battle
