/*
 * Gives a model a 2D skeleton body and keeps it in step with its surroundings. Attach picks the
 * kind of body from the parents and starts the load; Loaded then finds the mount points, hooks the
 * animation events and plays whatever clip was last asked for. From there LateUpdate does the
 * frame's work: in the world it chooses the clip from the role view, colours the body and turns
 * it, and in both cases it places the mounts last, because they are computed from the body's final
 * transform.
 */
#include "App/Runtime/Battle/View/BattleModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Anim/SkeletonAnimation.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Transform.h"
#include "Vell/Math/Matrix4x4.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/ComponentRegistry.h"

namespace App::Runtime::Battle {

namespace {

// The clip a screen's model idles on.
constexpr const char* kScreenIdle = "Idleui";

// The walk starts at the transform itself, so a canvas on the same object counts too.
bool UnderCanvas(const Vell::Ref<Vell::Transform>& from) {
    for (Vell::Ref<Vell::Transform> t = from; t.IsAlive(); t = t->parent())
        if (t->gameObject()->GetComponent<Vell::Canvas>().IsSet()) return true;
    return false;
}

// The name is a view, so it must point at text that outlives the clip; ClipOf gives it string
// literals.
struct Clip {
    std::string_view name;
    bool loop;
};

// Several states share a clip, and a state without a case of its own gets the looping idle.
// Attack, hit and die play once.
Clip ClipOf(RoleDetailState state) {
    using S = RoleDetailState;
    switch (state) {
        case S::Move:
        case S::Run:
        case S::Tour:
        case S::Fly:
        case S::TransforEnter:
        case S::TransforLeave:
            return {"run", true};
        case S::Attack:
            return {"attack", false};
        case S::Damaged:
        case S::IdleAirBack:
        case S::IdleFallBack:
        case S::Dizz:
            return {"hit", false};
        case S::Dead:
        case S::Disappear:
            return {"die", false};
        case S::Cheer:
            return {"win", true};
        default:
            return {"idle", true};
    }
}

// Equal in value, not within the tolerance of the operators.
bool Exactly(Vell::Vector3 a, Vell::Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// A quaternion and its negative are the same turn but compare unequal here; that costs one extra
// set and nothing else.
bool Exactly(Vell::Quaternion a, Vell::Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

// Visits the states from Default to ReadyIdle by number, so a state placed outside that range
// would be missed. Names come in order of first appearance, without repeats.
std::vector<std::string_view> BattleModel::FighterClips() {
    std::vector<std::string_view> clips;
    for (int s = static_cast<int>(RoleDetailState::Default);
         s <= static_cast<int>(RoleDetailState::ReadyIdle); ++s) {
        const std::string_view clip = ClipOf(static_cast<RoleDetailState>(s)).name;
        if (std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
    }
    return clips;
}

void BattleModel::Register() {
    static const bool done = [] {
        Vell::ComponentRegistry::Register<BattleModel>("BattleModel")
            .Field("skeleton", &BattleModel::skeleton)
            .Field("unitScale", &BattleModel::unitScale)
            .Field("tint", &BattleModel::tint);
        return true;
    }();
    (void)done;
}

void BattleModel::Awake() {
    Attach();
}

// Does nothing before Awake has made a body, or when the move stays on the same side of the canvas
// boundary.
void BattleModel::OnTransformParentChanged() {
    // A screen's model is made first and placed under its screen after.
    if (body_.IsAlive() && UnderCanvas(transform()) != screen_) Attach();
}

// Runs again whenever the model crosses between world and screen. The old body goes first and
// loaded_ falls back to false, so a Play in the meantime is remembered and not sent to a body
// without data.
void BattleModel::Attach() {
    screen_ = UnderCanvas(transform());
    if (body_.IsAlive()) Vell::Object::Destroy(body_);
    body_ = {};
    loaded_ = false;
    if (screen_) {
        body_ = gameObject()->AddComponent<Vell::SkeletonGraphic>();
        // A clip asked for earlier wins over the screen's idle.
        if (clip_.empty()) clip_ = kScreenIdle;
    } else {
        Vell::Ref<Vell::SkeletonAnimation> world = GetComponent<Vell::SkeletonAnimation>();
        // A SkeletonAnimation already on the object is reused, so no second one is added beside
        // it.
        body_ = world.IsSet() ? world : gameObject()->AddComponent<Vell::SkeletonAnimation>();
    }
    // A screen's units are its pixels; the world's are a hundred of them.
    const float scale = screen_ ? 1.0f : unitScale;
    transform()->localScale({scale, scale, scale});
    if (skeleton.empty()) return;
    const Vell::Ref<BattleModel> self = SelfAs<BattleModel>();
    const Vell::Ref<Vell::SkeletonComponent> body = body_;
    body_->SetData(skeleton, [self, body](bool ok) {
        // Another Attach during the load replaces body_; the comparison drops the answer meant for
        // the old body.
        if (ok && self.IsAlive() && self->body_ == body) self->Loaded();
    });
}

void BattleModel::Loaded() {
    loaded_ = true;
    // Mounts are matched against the skeleton's bones, so they cannot be found before its data is
    // here.
    FindMounts();
    // A fighter's clips call its role view by name.
    if (!screen_ && body_->animationState() != nullptr) {
        // Weak: the body's state must not keep this component alive.
        std::weak_ptr<BattleModel> weak = SelfAs<BattleModel>().shared();
        body_->animationState()->NamedEvent.Add([weak](Vell::TrackEntry&, const Vell::SkeletonEvent& e) {
            const Vell::Ref<BattleModel> self{weak.lock()};
            if (!self.IsAlive()) return;
            // The role view is looked up at each event and not captured, so the event reaches
            // whichever holder the model has at that moment.
            const Vell::Ref<Vell::Transform> parent = self->transform()->parent();
            if (!parent.IsAlive()) return;
            if (Vell::Ref<RoleController> view = parent->gameObject()->GetComponent<RoleController>();
                view.IsAlive())
                view->OnAnimationEvent(e);
        });
    }
    if (clip_.empty()) return;
    // Copied because Play overwrites clip_ while still reading the name through its view; passing
    // clip_ itself would leave that view on replaced text.
    const std::string clip = clip_;
    // When the skeleton lacks the remembered clip, the looping idle is tried in its place.
    if (!Play(clip, clipLoop_)) Play("idle", true);
}

// A sibling is a mount when its object name equals a bone's name. The list is built once per load,
// so a sibling added or renamed later is not picked up until the next one.
void BattleModel::FindMounts() {
    mounts_.clear();
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    if (!parent.IsAlive() || !body_.IsAlive() || !body_->skeletonDataAsset.IsSet()) return;
    const Vell::SkeletonDataAsset& data = *body_->skeletonDataAsset;
    const Vell::Ref<Vell::Transform> self = transform();
    for (int i = 0; i < parent->childCount(); ++i) {
        const Vell::Ref<Vell::Transform> node = parent->GetChild(i);
        if (node == self) continue;
        const int bone = data.FindBone(node->gameObject()->nameView());
        if (bone < 0) continue;
        // At most one mount a sibling: a model with any is given its list once.
        if (mounts_.empty()) mounts_.reserve(static_cast<std::size_t>(parent->childCount() - i));
        mounts_.push_back({bone, node});
    }
}

// Carries each bone's point from the body's space to the world and then into the parent's space,
// where the mounts live.
void BattleModel::PlaceMounts() {
    if (mounts_.empty() || !body_.IsAlive()) return;
    const Vell::SkeletonPose& pose = body_->CurrentPose();
    const Vell::Ref<Vell::Transform> self = transform();
    const Vell::Ref<Vell::Transform> parent = self->parent();
    // The mounts are siblings: the two matrices a world placement walks the tree
    // for are the same for every mount, so they are made once a frame.
    const Vell::Quaternion selfRotation = self->localRotation();
    const Vell::Vector3 selfScale = self->localScale();
    const Vell::Matrix4x4 selfLocal = Vell::Matrix4x4::TRS(self->localPosition(), selfRotation, selfScale);
    const Vell::Matrix4x4 parentToWorld =
        parent.IsAlive() ? parent->localToWorldMatrix() : Vell::Matrix4x4::identity();
    const Vell::Matrix4x4 selfToWorld = parent.IsAlive() ? parentToWorld * selfLocal : selfLocal;
    const Vell::Matrix4x4 worldToParent = parentToWorld.inverse();
    for (const Mount& m : mounts_) {
        // A mount may have been destroyed since the search, and the bone index is checked against
        // the current pose before it is used.
        if (!m.node.IsAlive() || static_cast<std::size_t>(m.bone) >= pose.bones.size()) continue;
        const Vell::SkeletonPose::Affine& b = pose.bones[static_cast<std::size_t>(m.bone)];
        // With a body scale of 0.01 under an unscaled, unturned parent, a bone at (150, 200) lands
        // 1.5 to the side of the body's origin and 2 above it.
        const Vell::Vector3 world = selfToWorld.MultiplyPoint3x4({b.tx, b.ty, 0.0f});
        // A layout node recomputes its place on every set, so an unchanged value is not set again.
        if (m.node->parent() != parent) {
            // A mount moved to another parent since the search cannot use this parent's local
            // space, so it is set in world space.
            m.node->position(world);
        } else if (const Vell::Vector3 local =
                       parent.IsAlive() ? worldToParent.MultiplyPoint3x4(world) : world;
                   !Exactly(m.node->localPosition(), local)) {
            m.node->localPosition(local);
        }
        // Mounts in the world take the position alone; turn and scale below are for screens.
        if (!screen_) continue;
        // atan2 answers in radians and Euler is given degrees: a quarter turn, about 1.571,
        // becomes 90.
        const float turn = std::atan2(b.b, b.a) * 180.0f / std::numbers::pi_v<float>;
        if (const Vell::Quaternion q = selfRotation * Vell::Quaternion::Euler({0.0f, 0.0f, turn});
            !Exactly(m.node->localRotation(), q))
            m.node->localRotation(q);
        if (!Exactly(m.node->localScale(), selfScale)) m.node->localScale(selfScale);
    }
}

// The request is stored before anything is checked, which is how Loaded knows what to play. True
// before the load therefore means remembered, not yet playing.
bool BattleModel::Play(std::string_view clip, bool loop) {
    clip_ = std::string(clip);
    clipLoop_ = loop;
    if (!loaded_ || !body_.IsAlive() || !body_->valid()) return true;
    if (!body_->skeletonDataAsset->FindAnimation(clip)) return false;
    body_->SetAnimation(0, clip, loop);
    return true;
}

// The view must have a role; LateUpdate checks that before calling.
void BattleModel::FollowRole(const RoleController& view) {
    const Role& role = *view.role;
    const RoleDetailState state = view.currDetailState;
    const Skill* skill = state == RoleDetailState::Attack ? role.CurrentSkill : nullptr;
    // Without this return the clip would restart from its beginning every frame. followed_ lets
    // the very first call through, when the stored state may happen to equal the current one.
    if (followed_ && state == shownState_ && skill == shownSkill_) return;
    followed_ = true;
    shownState_ = state;
    shownSkill_ = skill;
    const Clip clip = ClipOf(state);
    // A skill plays its own action where the model has one.
    if (skill != nullptr && !skill->ActionName().empty() && Play(skill->ActionName(), false)) return;
    Play(clip.name, clip.loop);
}

void BattleModel::LateUpdate() {
    if (!body_.IsAlive()) return;
    if (screen_) {
        PlaceMounts();
        return;
    }
    Vell::Color c = tint;
    bool right = true;
    const Vell::Ref<Vell::Transform> parent = transform()->parent();
    if (RoleController* view =
            parent.IsAlive() ? parent->gameObject()->GetComponent<RoleController>().get() : nullptr;
        view != nullptr && view->role != nullptr) {
        FollowRole(*view);
        right = BattleMapManager::LogicToWorldDir(view->faceDirection).x > 0.0f;
        // The hit flash lights the figure up, warm; the fade-out death thins it.
        const float flash = std::clamp(view->materialPropertyBlock.GetFloat("_EmissPower"), 0.0f, 1.0f);
        // For a white tint, a flash of 0.5 gives 1.7 red, 1.35 green and 1.25 blue. Alpha is left
        // out.
        c = Vell::Color{c.r * (1.0f + 1.4f * flash), c.g * (1.0f + 0.7f * flash), c.b * (1.0f + 0.5f * flash),
                        c.a};
        // Stone drains the colour.
        const float grey = std::clamp(view->materialPropertyBlock.GetFloat("_GrayPhase"), 0.0f, 1.0f);
        // Brightness of the colour after the flash, toward which the channels are blended. Pure
        // red at a grey of 0.5 goes to about 0.65 red and 0.15 in the other two; at 1 all three
        // are 0.299.
        const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c = Vell::Color{c.r + (lum - c.r) * grey, c.g + (lum - c.g) * grey, c.b + (lum - c.b) * grey, c.a};
        // Until the property has been set the tint's own alpha stands.
        if (view->skinMaterialPropBlock.HasFloat("_Alpha"))
            c.a = view->skinMaterialPropBlock.GetFloat("_Alpha");
    }
    if (auto* world = dynamic_cast<Vell::SkeletonAnimation*>(body_.get())) world->color = c;
    // A flat body faces the camera whatever turns its holder.
    transform()->rotation(Vell::Quaternion::identity());
    const Vell::Vector3 lossy = parent.IsAlive() ? parent->lossyScale() : Vell::Vector3::one();
    // Divides out the holder's scale so the body keeps its size: under a scale of 2, 0.01 becomes
    // 0.005. A scale near zero is not divided by, and fabs leaves the sign to the mirror test
    // below.
    const float sx = std::fabs(lossy.x) > 1e-6f ? unitScale / std::fabs(lossy.x) : unitScale;
    const float sy = std::fabs(lossy.y) > 1e-6f ? unitScale / std::fabs(lossy.y) : unitScale;
    transform()->localScale({sx, sy, unitScale});
    // Whatever mirror the holder carries, the body's x ends up toward the facing.
    if ((transform()->TransformVector({1, 0, 0}).x > 0.0f) != right)
        transform()->localScale({-sx, sy, unitScale});
    PlaceMounts();
}

}  // namespace App::Runtime::Battle
