// The role view's floating bar: where it sits, what it shows, and the pool
// of bars all views share.
#include "App/Runtime/Battle/View/RoleFloatingBarLink.h"

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/ResRecorder.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "App/Runtime/Battle/View/UIFloatingBar.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Transform.h"
#include "Vell/UI/Canvas.h"

namespace App::Runtime::Battle {

using Oru::Core::Manager::ResManager;
using Vell::FP;

namespace {

// Gives a role view its floating bar and switches that bar on and off with the role's state.
// InitFloatingBar gets the asset, takes a bar from CreateFloatingBar and parents it to the model's
// anchor or to the holder; SetFloatingBar then binds the role and settles whether the bar shows.
// The asset and the free list sit in one static SharedBars, so a recycled bar may next serve
// another role. The load can finish after binding, which is why the methods that show, hide or
// time the bar test FloatingBar first.
struct SharedBars {
    Vell::Ref<Vell::GameObject> barAsset;
    std::vector<Vell::Ref<Vell::GameObject>> freeBars;
};

// Made on first use and kept on the heap. The reset hook empties the struct in place, so the
// pointer stays valid across an engine reset.
SharedBars& Bars() {
    static SharedBars* s = [] {
        auto* st = new SharedBars();
        Vell::Engine::AddResetHook([st] { *st = SharedBars{}; });
        return st;
    }();
    return *s;
}

}  // namespace

std::vector<Vell::Ref<Vell::GameObject>>& RoleController::FreeFloatingBars() {
    return Bars().freeBars;
}

// With an anchor the offset is the anchor's world position relative to the model. Without one it
// comes from the role's height: RoleHeight 180 at scale 1 gives 1.8 + 2.0 = 3.8, or 2.6 in an
// FFBattle. With neither anchor nor role data the former offset stays.
void RoleController::SetFloatingBarPos() {
    if (FloatingBarTrans.IsAlive()) {
        FloatingBarPos = FloatingBarTrans->position() - transform()->position();
        return;
    }
    if (role == nullptr || role->BaseData == nullptr) return;
    float h = role->BaseData->RoleHeight / 100.0f * transform()->localScale().x;
    // A height of zero or less counts as 2 units.
    if (h <= 0.0f) h = 2.0f;
    const bool ff = role->Logic != nullptr && role->Logic->BattleMode == BattleMode::FFBattle;
    FloatingBarPos = {0.0f, h + (ff ? 0.8f : 2.0f), 0.0f};
}

void RoleController::ChangeFloatinBarPos() {
    SetFloatingBarPos();
    // A bar under the anchor already follows the model, so only a bar on the holder is moved.
    if (FloatingBar.IsAlive() && !FloatingBarTrans.IsAlive()) {
        const Vell::Ref<Vell::Transform> holder = transform()->parent();
        FloatingBar->transform()->SetParent(holder.IsAlive() ? holder : transform(), false);
        FloatingBar->transform()->localPosition(FloatingBarPos);
    }
}

void RoleController::InitFloatingBar() {
    Vell::Ref<RoleController> self = SelfAs<RoleController>();
    const auto create = [self] {
        // The load may finish after the view is gone.
        if (!self.IsAlive()) return;
        const Vell::Ref<Vell::GameObject> obj = CreateFloatingBar();
        // No asset, so no bar; FloatingBar stays as it was.
        if (!obj.IsAlive()) return;
        self->FloatingBar = obj->GetComponent<UIFloatingBar>();
        if (Vell::Ref<Vell::Canvas> canvas = obj->GetComponent<Vell::Canvas>();
            canvas.IsSet() && canvas->renderMode == Vell::RenderMode::WorldSpace &&
            canvas->worldCamera == nullptr)
            canvas->worldCamera = BattleCamera::UIProjection();
        if (self->FloatingBar.IsAlive()) {
            if (self->FloatingBarTrans.IsAlive()) {
                obj->transform()->SetParent(self->FloatingBarTrans, false);
                obj->transform()->localPosition(Vell::Vector3::zero());
            } else {
                const Vell::Ref<Vell::Transform> holder = self->transform()->parent();
                obj->transform()->SetParent(holder.IsAlive() ? holder : self->transform(), false);
                obj->transform()->localPosition(self->FloatingBarPos);
            }
        }
        self->SetFloatingBar();
    };
    // With the asset in, the bar is ready when this method returns; otherwise it arrives in the
    // load callback.
    if (Bars().barAsset.IsAlive()) {
        create();
        return;
    }
    ResManager::LoadAssetAsync<Vell::GameObject>(kFloatingBarAsset,
                                                 [create](Vell::Ref<Vell::GameObject> asset) {
                                                     // A failed load doesn't overwrite the asset, and
                                                     // create still runs, since another view's load may
                                                     // have filled it meanwhile.
                                                     if (asset.IsAlive()) Bars().barAsset = asset;
                                                     create();
                                                 });
}

void RoleController::SetFloatingBar() {
    if (!FloatingBar.IsAlive()) {
        Vell::Log::Error("Failed to get FloatingBar: " + gameObject()->name());
        return;
    }
    if (role == nullptr) {
        FloatingBar->gameObject()->SetActive(false);
        return;
    }
    const bool idleFriend = role->Side == cfg::SideType::Friend && role->Logic != nullptr &&
                            role->Logic->BattleMode == BattleMode::Idle;
    if (idleFriend || !role->isShowFloatingBar) {
        FloatingBar->gameObject()->SetActive(false);
    } else {
        FloatingBar->SetRole(role, this);
        FloatingBar->Init();
        FloatingBar->gameObject()->SetActive(true);
        // The order matters: with a CombatConfig in an FFBattle, the second call wins and the bar
        // always shows.
        if (role->Logic != nullptr && role->Logic->CombatConfig != nullptr) FloatingBar->SetAlwaysShow(false);
        if (role->Logic != nullptr && role->Logic->BattleMode == BattleMode::FFBattle)
            FloatingBar->SetAlwaysShow(true);
    }
    FloatingBar->ShowHideArrow(false);
}

void RoleController::ShowFloatingBar() {
    if (!FloatingBar.IsAlive()) return;
    // A request to show ends in hiding when the role is invisible or has its bar switched off.
    if (role == nullptr || role->IsInvisible() || !role->isShowFloatingBar) {
        FloatingBar->gameObject()->SetActive(false);
        return;
    }
    if (!FloatingBar->gameObject()->activeSelf()) FloatingBar->gameObject()->SetActive(true);
}

void RoleController::HideFloatingBar() {
    if (FloatingBar.IsAlive() && FloatingBar->gameObject()->activeSelf())
        FloatingBar->gameObject()->SetActive(false);
}

void RoleController::HideBar(float time) {
    if (!FloatingBar.IsAlive()) return;
    // Rejected before anything changes, so a bad event leaves the bar visible and the stored time
    // untouched.
    if (time <= 0.0f) {
        Vell::Log::Error("HideBar event not give hide time in seconds");
        return;
    }
    floatingBarHideTime = time;
    FloatingBar->SetHideTime(time);
    HideFloatingBar();
}

void RoleController::ShowRoleBigEffTime(bool show, FP showTime, int) {
    if (!FloatingBar.IsAlive()) return;
    if (show) {
        // Hiding sends 0 to the bar but leaves lastCountTime at the last time shown.
        lastCountTime = showTime;
        FloatingBar->SetTimerShowTime(showTime.AsFloat());
    } else {
        FloatingBar->SetTimerShowTime(0.0f);
    }
}

void RoleController::ShowFloatingTipsText(const std::string& text) {
    if (FloatingBar.IsAlive()) FloatingBar->ShowTipsText(text);
}

void RoleController::HideFloatingTipsText() {
    if (FloatingBar.IsAlive()) FloatingBar->HideTipsText();
}

bool RoleController::IsInAkill() const {
    return FloatingBar.IsAlive() && FloatingBar->timerBar.IsAlive() &&
           FloatingBar->timerBar->gameObject()->activeSelf();
}

void RoleController::HideCountTimeFloatingBar() {
    if (FloatingBar.IsAlive()) FloatingBar->HideTimerBar();
}

Vell::Ref<Vell::GameObject> RoleController::CreateFloatingBar() {
    if (!Bars().barAsset.IsAlive()) return {};
    Vell::Ref<Vell::GameObject> obj;
    // The newest free bar is tried first. If it has been destroyed meanwhile, it is dropped from
    // the list and a new one is made.
    if (!Bars().freeBars.empty()) {
        obj = Bars().freeBars.back();
        Bars().freeBars.pop_back();
    }
    if (obj.IsAlive()) {
        obj->transform()->localScale({0.01f, 0.01f, 0.01f});
        return obj;
    }
    obj = Vell::GameObject::Instantiate(Bars().barAsset);
    // Recorded for new instances only; ClearFloatingBars records the release when it destroys
    // them.
    ResRecorder::RecordInstNew(obj->name());
    return obj;
}

// Only puts the bar on the free list; hiding or detaching it is up to the caller. Hand a bar over
// once, as a second entry would let two views take the same object.
void RoleController::RecycleFloatingBar(const Vell::Ref<Vell::GameObject>& obj) {
    if (obj.IsAlive()) Bars().freeBars.push_back(obj);
}

void RoleController::ClearFloatingBars() {
    // Destroys the free bars only; those still held by views are not in this list. The index runs
    // down without wrapping: three bars give 2, 1, 0, and an empty list gives no pass.
    for (std::size_t i = Bars().freeBars.size(); i-- > 0;) {
        const Vell::Ref<Vell::GameObject> obj = Bars().freeBars[i];
        if (obj.IsAlive()) {
            ResRecorder::RecordInstRel(obj->name());
            Vell::Object::Destroy(obj);
        }
    }
    Bars().freeBars.clear();
    if (Bars().barAsset.IsSet()) {
        ResManager::Unload(kFloatingBarAsset);
        // Dropping the reference makes the next InitFloatingBar load the asset again.
        Bars().barAsset = {};
    }
}

}  // namespace App::Runtime::Battle
