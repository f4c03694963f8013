/*
 * Keeps the battle camera on the player and scrolls the background with it. LateUpdate waits until
 * the asynchronous start has loaded the design data and placed the camera; then Follow builds a
 * target from the player's position, boss, flight, offset and shake, and shifts the floors by the
 * distance moved, and ZoomStep eases the size. Shake, offset and zoom requests only set fields
 * that later frames use up. Instance is a plain pointer read by the background and the UI
 * projection, so it must not outlive the camera.
 */
#include "App/Runtime/Battle/View/BattleCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/View/BattleBackground.h"
#include "App/Runtime/Battle/View/RadialBlur.h"
#include "App/Runtime/Battle/View/ResRecorder.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "Vell/Lang/NumberFormat.h"

namespace App::Runtime::Battle {

namespace {

// Without the table the result is the height already in FFCameraPosOffset, so assigning it back
// changes nothing.
float BattleCameraHeight() {
    const cfg::Tables* t = ::Oru::App::Config::ConfigManager::Tables();
    return t != nullptr && t->FFVertical() != nullptr ? t->FFVertical()->BattleCameraHight()
                                                      : BattleCamera::FFCameraPosOffset.y;
}

// Gives null both for a missing role and for a controller of another kind, so callers have one
// check to make.
RoleController* ViewOf(Role* role) {
    return role != nullptr ? dynamic_cast<RoleController*>(role->Controller()) : nullptr;
}

BattleBackground* Background() {
    FFBattleDriver* driver = FFBattleDriver::Instance;
    return driver != nullptr ? dynamic_cast<BattleBackground*>(driver->background) : nullptr;
}

// Looks the camera up on each call, so this one object can outlive a camera and serve its
// successor. With no live camera, points pass through unchanged.
class LiveProjection final : public Vell::ICameraProjection {
public:
    Vell::Vector3 ScreenToWorldPoint(Vell::Vector3 screen) const override {
        const BattleCamera* c = BattleCamera::Instance;
        return c != nullptr && c->Camera.IsAlive() ? c->Camera->ScreenToWorldPoint(screen) : screen;
    }
    Vell::Vector3 WorldToScreenPoint(Vell::Vector3 world) const override {
        const BattleCamera* c = BattleCamera::Instance;
        return c != nullptr && c->Camera.IsAlive() ? c->Camera->WorldToScreenPoint(world) : world;
    }
};

}  // namespace

const Vell::ICameraProjection* BattleCamera::UIProjection() {
    static const LiveProjection projection;
    return &projection;
}

void BattleCamera::Awake() {
    // An engine reset frees the camera without destroying it.
    static const bool resetHooked = (Vell::Engine::AddResetHook([] { Instance = nullptr; }), true);
    (void)resetHooked;
    Instance = this;
    Camera = GetComponent<Vell::Camera>();
}

// The design data is read anew before the camera is placed; unchanged data
// keeps the installed registry, so a battle reads the same rows throughout.
void BattleCamera::Start() {
    StartAsync(SelfAs<BattleCamera>()).Forget();
}

// The coroutine takes a reference instead of using this, because the camera can be destroyed while
// the data loads; the check after the wait then skips the placement.
Vell::Task<void> BattleCamera::StartAsync(Vell::Ref<BattleCamera> self) {
    co_await ::Oru::App::Config::ConfigManager::Init();
    if (self.IsAlive()) self->InitCameraPos();
}

// The battles keep the camera as a plain pointer: none may reach it once gone.
void BattleCamera::OnDestroy() {
    // Instance and the views are cleared only if they still point at this camera, since another
    // one may have taken its place.
    if (Instance == this) Instance = nullptr;
    const auto forget = [this](BattleViews& views) {
        if (views.camera == this) views.camera = nullptr;
    };
    if (Logic != nullptr) forget(Logic->Views());
    // Installed in the scene's battle before it followed one.
    if (FFBattleDriver::Instance != nullptr && FFBattleDriver::Instance->Logic != nullptr)
        forget(FFBattleDriver::Instance->Logic->Views());
    Logic = nullptr;
}

// Run-attack mode reads the table height on each call, while FF mode reads it only until
// cameraPosInited is set. That flag guards just the height; the separate CameraPosInited is what
// lets LateUpdate run.
Vell::Vector3 BattleCamera::GetCameraInitPos() {
    switch (CameraFollowMode) {
        case CameraFollowMode::CF_MODE_FF_RunAttack:
            FFCameraPosOffset.y = BattleCameraHeight();
            cameraPosInited = true;
            return FFCameraPosOffset;
        case CameraFollowMode::CF_MODE_FF:
            if (!cameraPosInited) {
                FFCameraPosOffset.y = BattleCameraHeight();
                cameraPosInited = true;
            }
            return FFCameraPosOffset;
        case CameraFollowMode::CF_MODE_3C:
            return MoveCameraPosOffset;
        default:
            return Vell::Vector3::zero();
    }
}

void BattleCamera::InitCameraPos() {
    // Called for its side effect: in the FF modes it brings FFCameraPosOffset.y up to date before
    // that offset becomes the position.
    GetCameraInitPos();
    if (CameraFollowMode == Battle::CameraFollowMode::CF_MODE_3C)
        Vell::Log::Error("3C Mode Camera Pos Inited");
    transform()->position(FFCameraPosOffset);
    CameraPosInited = true;
}

// Defaults go in first, so a short list overrides only its leading slots: {0.2, 0.4} leaves the
// others at 0.5, 0.8 and 0. Entries past the fifth are ignored, and null restores the defaults.
void BattleCamera::ResetSpeed(const std::vector<float>* speeds) {
    float* slots[] = {&FrontSpeed, &SecondSpeed, &ThirdSpeed, &FourthSpeed, &FiveSpeed};
    const float defaults[] = {0.1f, 0.3f, 0.5f, 0.8f, 0.0f};
    for (int i = 0; i < 5; ++i) *slots[i] = defaults[i];
    if (speeds == nullptr) return;
    for (std::size_t i = 0; i < speeds->size() && i < 5; ++i) *slots[i] = (*speeds)[i];
}

// A new shake replaces a running one, including its remaining time.
void BattleCamera::ShakeCamera(float time, float rangeX, float rangeY) {
    shakeTime = time;
    shakeRangeX = rangeX;
    shakeRangeY = rangeY;
    shakeState = true;
}

// The offset is in hundredths of a unit, and the recovery speed is five times the shift per
// second. An offset of 200 shifts by 2 units and fades at 10 units per second, about 0.2 seconds
// at normal time scale. A negative offset gives a negative recoverDelta, of which Follow uses the
// magnitude.
void BattleCamera::SetFollowOffset(int offset) {
    moveOffsetX = static_cast<float>(offset) / 100.0f;
    recoverDelta = static_cast<float>(offset) / 100.0f * 5.0f;
}

void BattleCamera::ChangeSize(float size) {
    if (!Camera.IsAlive() || Camera->orthographicSize == size) return;
    SizeChange = size;
    ChangeSize_ = true;
    // The first step is taken here; LateUpdate takes one more per frame until the size is reached.
    ZoomStep();
    if (Logic != nullptr) Logic->mainGamePlayerSetRadialBlur();
}

void BattleCamera::ClearRadialBluShow() {
    if (imageEffect::RadialBlur::Instance != nullptr) imageEffect::RadialBlur::Instance->ClearRadialBluShow();
}

void BattleCamera::SwitchToSize(float size) {
    if (Camera.IsAlive()) Camera->orthographicSize = size;
}

// Moves by at most 0.1 per call and lands exactly on the target, which is why the equality test at
// the end can finish the zoom: 11 to 11.25 goes through 11.1 and 11.2. A SizeChange of 0 means
// that there is no target.
void BattleCamera::ZoomStep() {
    if (!ChangeSize_ || SizeChange == 0.0f || !Camera.IsAlive()) return;
    const float current = Camera->orthographicSize;
    float next;
    if (current > SizeChange) {
        next = SizeChange > current - 0.1f ? SizeChange : current - 0.1f;
    } else {
        next = SizeChange < current + 0.1f ? SizeChange : current + 0.1f;
    }
    Camera->orthographicSize = next;
    if (next == SizeChange) {
        SizeChange = 0.0f;
        ChangeSize_ = false;
    }
}

void BattleCamera::SwitchMode(IdleBattleMode mode) {
    if (!Camera.IsAlive()) return;
    if (mode == IdleBattleMode::Training) {
        Camera->orthographicSize = 12.0f;
    } else if (mode == IdleBattleMode::Normal) {
        Camera->orthographicSize = 11.0f;
    }
}

// A jump is coded as PosOffMoveTime 0 with PosOffMoveStartTime 1, the pair that Follow and
// StepOffsetMove test for. A timed move starts its clock at 0; an offset of 6.8 over 2 seconds
// gives a base step of 0.1.
void BattleCamera::ChangeBattleCameraOffSet(int offType, float offPos, float Time) {
    if (offType == 1) {
        PosOffsetX = offPos;
    } else {
        PosOffsetY = offPos;
    }
    movePosX = PosOffsetX;
    movePosY = PosOffsetY;
    PosOffMoveTime = Time;
    PosOffMoveStartTime = 0.0f;
    if (Time == 0.0f) {
        PosOffMoveStartTime = 1.0f;
    } else {
        // Spread over the move's logic steps.
        movePosX = movePosX / Time / 34.0f;
        movePosY = movePosY / Time / 34.0f;
    }
    Vell::Log::Error("ChangeBattleCameraOffSet" + std::to_string(offType) + "," +
                     Vell::Lang::NumberFormat::ToString(offPos) + ",");
}

void BattleCamera::ResetOffSetPos() {
    PosOffsetX = PosOffsetY = PosOffMoveTime = PosOffMoveStartTime = movePosX = movePosY = 0.0f;
}

// Follow has already applied a jump in full, so it is reset at once. A timed move advances its
// clock by dt; when the clock reaches PosOffMoveTime, the steps become 0 and the clock is held at
// that value.
void BattleCamera::StepOffsetMove(float dt) {
    if (PosOffMoveStartTime != 1.0f || PosOffMoveTime != 0.0f) {
        if (PosOffMoveTime > 0.0f) {
            PosOffMoveStartTime += dt;
            if (PosOffMoveStartTime >= PosOffMoveTime) {
                movePosX = movePosY = 0.0f;
                PosOffMoveStartTime = PosOffMoveTime;
            }
        }
    } else {
        ResetOffSetPos();
    }
    if (!OffsetMoving()) ResetOffSetPos();
}

void BattleCamera::OpenOrEndUIPoint(bool show) {
    if (UILightPoint.IsAlive() && UILightPoint->activeSelf() != show) UILightPoint->SetActive(show);
}

// Outside a swipe both axes run back to zero at 50 per second, and a step that would cross zero
// lands on it: with a step of 1, 0.6 becomes 0 and -3 becomes -2.
void BattleCamera::CheckRestorePos() {
    if (isSwiping || (std::fabs(axis_horizontal) < 0.001f && std::fabs(axis_vertical) < 0.001f)) return;
    const float step = 50.0f * Vell::Time::deltaTime;
    for (float* axis : {&axis_horizontal, &axis_vertical})
        *axis = std::fabs(*axis) <= step ? 0.0f : *axis - (*axis > 0.0f ? step : -step);
}

// The first request for a weather type loads its effect and applies the show value it was made
// with on arrival; later requests switch the listed object. The list is keyed by weatherType
// alone, so name has no effect once an entry exists. Showing one effect closes the others first.
void BattleCamera::ShowLevelUpEffect(bool show, int weatherType, const std::string& name) {
    auto it = weathersEffs_.find(weatherType);
    if (it == weathersEffs_.end()) {
        Vell::Ref<BattleCamera> self = SelfAs<BattleCamera>();
        Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::GameObject>(
            name, [self, show, weatherType](Vell::Ref<Vell::GameObject> asset) {
                if (!asset.IsAlive() || !self.IsAlive()) return;
                Vell::Ref<Vell::GameObject> obj = Vell::GameObject::Instantiate(asset);
                ResRecorder::RecordInstNew(obj->name());
                obj->transform()->SetParent(self->transform(), false);
                obj->transform()->localPosition(Vell::Vector3::zero());
                obj->SetActive(false);
                // A second request answered first: this copy stays hidden, unlisted.
                if (self->weathersEffs_.count(weatherType) != 0) return;
                self->weathersEffs_[weatherType] = obj;
                if (show) {
                    // The new object is already listed and is closed with the others, so it must
                    // be activated after this call.
                    self->CloseAllWeatherEff();
                    obj->SetActive(true);
                }
            });
        return;
    }
    if (show) CloseAllWeatherEff();
    if (it->second.IsAlive()) it->second->SetActive(show);
}

void BattleCamera::CloseAllWeatherEff() {
    for (auto& [type, obj] : weathersEffs_)
        if (obj.IsAlive()) obj->SetActive(false);
}

// Dead entries have no name to record and are skipped, but the final clear drops them too. After
// this, a request for any type loads its effect again.
void BattleCamera::ClearAllWeatherEff() {
    for (auto& [type, obj] : weathersEffs_) {
        if (!obj.IsAlive()) continue;
        ResRecorder::RecordInstRel(obj->name());
        Vell::Object::Destroy(obj);
    }
    weathersEffs_.clear();
}

void BattleCamera::LateUpdate() {
    if (!CameraPosInited) {
        Vell::Log::Error("Camera Pos Not Inited Yet");
        return;
    }
    // While time stands still, neither the following nor the zoom goes on.
    if (Vell::Time::timeScale <= 0.0f) return;
    Follow();
    ZoomStep();
}

// The order matters: the target is complete before the camera moves, and the floors need the
// distance of that move. The early returns leave changeRole set, so a role change waits for a
// frame that really follows the player.
void BattleCamera::Follow() {
    if (CameraFollowMode == Battle::CameraFollowMode::CF_MODE_NONE) {
        Vell::Log::Error("Camera Follow Mode Not Set");
        return;
    }
    if (CameraFollowMode == Battle::CameraFollowMode::CF_MODE_3C && Logic != nullptr &&
        Logic->allRoleReturnFinished) {
        Vell::Log::Error("allRoleReturnFinished True");
        return;
    }
    if (isInIdle || Logic == nullptr) return;
    Role* player = Logic->MainGamePlayer();
    RoleController* view = ViewOf(player);
    if (player == nullptr || view == nullptr) return;
    float dt = Vell::Time::deltaTime;
    if (std::fabs(Vell::Time::timeScale - 1.0f) >= 0.001f) dt *= Vell::Time::timeScale;

    Vell::Vector3 target = FFCameraPosOffset;
    target.x = view->GetPosition().x;
    // With both in view of a QTE the camera centres between them: x 4 and x 10 give 7. This case
    // comes before flight, so a flying player is centred the same way.
    if (RoleController* boss = ViewOf(Logic->bossMonsterRole); isInQTE && boss != nullptr) {
        target.x = (target.x + boss->GetPosition().x) / 2.0f;
    } else if (player->CurrState == RoleState::Fly || isFlyState) {
        // A flying player is kept off centre by the screen's left edge.
        if (flyBattleDisd == Vell::Vector3::zero() && Camera.IsAlive())
            flyBattleDisd =
                Camera->ScreenToWorldPoint({0.0f, static_cast<float>(Camera->pixelHeight()), 0.0f});
        target.x -= flyBattleDisd.x;
    }
    // The shift is used first and then shrunk towards zero. The max and min stop it from crossing
    // over: 0.03 with a step of 0.05 ends at 0. The smallest step of 0.005 lets it run out even
    // when the recovery speed is close to zero.
    if (std::fabs(moveOffsetX) >= 0.001f) {
        target.x += moveOffsetX;
        float step = dt * std::fabs(recoverDelta);
        if (std::fabs(step) < 0.001f) step = 0.005f;
        moveOffsetX =
            moveOffsetX > 0.0f ? std::max(0.0f, moveOffsetX - step) : std::min(0.0f, moveOffsetX + step);
    }
    if (shakeState) {
        shakeTime -= Vell::Time::deltaTime;
        if (shakeTime > 0.0f) {
            // The shake reaches half of shakeRangeX to each side but three tenths of shakeRangeY
            // up and down, so ranges of 1 give 0.5 and 0.3.
            std::uniform_real_distribution<float> unit(0.0f, 1.0f);
            target.x += shakeRangeX * (unit(shakeRandom_) - 0.5f);
            target.y += shakeRangeY * (unit(shakeRandom_) * 0.6f - 0.3f);
        } else {
            shakeState = false;
        }
    }
    // Measured before the position is written; afterwards the difference would be zero and the
    // floors would stand still.
    float dx = target.x - transform()->position().x;
    const bool offsetMove = OffsetMoving();
    if (!offsetMove) {
        transform()->position(target);
    } else {
        // For a jump the factor is 1, so the whole offset applies in one frame. In a timed move it
        // is the elapsed time, so the first step is zero and later ones grow.
        const Vell::Vector3 step{movePosX * PosOffMoveStartTime, movePosY * PosOffMoveStartTime, 0.0f};
        transform()->position(transform()->position() + step);
        dx = step.x;
    }

    if (Logic->BattleMode == BattleMode::FFBattle) {
        if (BattleBackground* bg = Background(); bg != nullptr && bg->ffsceneChangeInstance.IsAlive()) {
            FFSceneChange& scene = *bg->ffsceneChangeInstance;
            const float dy = offsetMove ? movePosY * PosOffMoveStartTime : 0.0f;
            // These floors move the full horizontal distance, so they keep their place on screen
            // from side to side.
            for (SceneFloorData& floor : scene.sceneFloorDatasWithplayer) {
                if (floor.gameObject.IsAlive())
                    floor.gameObject->transform()->Translate({dx, dy, 0}, Vell::Space::World);
            }
            // A jump of the offset moves the far floors once; a timed move leaves them.
            const bool jump = offsetMove && PosOffMoveTime == 0.0f && PosOffMoveStartTime == 1.0f;
            for (SceneFloorData& floor : scene.sceneFloorDatas) {
                if (offsetMove) {
                    if (jump && floor.gameObject.IsAlive())
                        floor.gameObject->transform()->Translate({movePosX, movePosY, 0}, Vell::Space::World);
                    continue;
                }
                // The share of dx sets how deep a floor looks: a full share keeps it still on
                // screen, and a share of 0 leaves it fixed in the world. With dx 2 and FrontSpeed
                // 0.1 the floor shifts by 0.2. Types listed in GoWithPlayer keep the full dx.
                float step = dx;
                if (std::find(GoWithPlayer.begin(), GoWithPlayer.end(), floor.moveType) ==
                    GoWithPlayer.end()) {
                    switch (floor.moveType) {
                        case 1:
                            step = dx * FrontSpeed;
                            break;
                        case 2:
                            step = dx * SecondSpeed;
                            break;
                        case 3:
                            step = dx * ThirdSpeed;
                            break;
                        case 4:
                            step = dx * FourthSpeed;
                            break;
                        default:
                            step = dx * FiveSpeed;
                            break;
                    }
                }
                if (floor.gameObject.IsAlive())
                    floor.gameObject->transform()->Translate({step, 0, 0}, Vell::Space::World);
            }
            if (!bg->moveScenes.empty() && bg->currentSeeScene != nullptr) {
                const float camX = transform()->position().x;
                for (SceneFloorData& floor : *bg->currentSeeScene) {
                    if (floor.sceneType != floor.seeSecenetype || !floor.gameObject.IsAlive()) continue;
                    // Beyond a picture limit the hidden piece is placed on the side the camera is
                    // heading to; beyond a scene limit the pair swaps roles. With picture limits
                    // of -10 and 10, a d of 12 places it on the right. Placing comes first,
                    // because after the swap ChangeBackPic would move the piece that was in view.
                    const float d = camX - floor.gameObject->transform()->position().x;
                    if (d >= floor.RightPicScene || d <= floor.LeftPicScene)
                        bg->ChangeBackPic(d < floor.RightPicScene, floor.moveType);
                    if (d >= floor.RightScene || d <= floor.LeftScene) bg->ChangeFeetScene(floor.moveType);
                }
            }
        }
    }
    // Runs after the camera and floors have used the step; any earlier, a jump would be reset
    // before the floors had moved.
    if (offsetMove) StepOffsetMove(dt);
    if (changeRole) {
        changeRole = false;
        if (BattleBackground* bg = Background()) bg->ChangeHeroChapterReset();
    }
}

}  // namespace App::Runtime::Battle
