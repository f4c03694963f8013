#pragma once
#include <map>
#include <random>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Async/Task.h"
#include "Vell/Assets/Texture2D.h"
#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Math/Vector3.h"
#include "Vell/Render/Camera.h"
#include "Vell/UI/CameraProjection.h"

namespace App::Runtime::Battle {

enum class CameraFollowMode : int {
    CF_MODE_NONE = 0,
    CF_MODE_3C = 1,
    CF_MODE_MM = 2,
    CF_MODE_FF = 3,
    CF_MODE_FF_RunAttack = 4
};

// The idle battles' camera sizes.
enum class IdleBattleMode : int { Normal = 0, Training = 1 };

// The battle's orthographic camera: follows the main player at a fixed height
// and depth, with a decaying follow offset, a shake and a stepped zoom.
class BattleCamera : public Vell::Cloneable<BattleCamera, Vell::Behaviour>, public IBattleCamera {
public:
    static constexpr float kBattleSize = 8.2f;
    static inline BattleCamera* Instance = nullptr;
    static inline Battle::CameraFollowMode CameraFollowMode = Battle::CameraFollowMode::CF_MODE_NONE;
    static inline Vell::Vector3 FFCameraPosOffset{0.0f, 3.0f, -28.4f};
    static inline Vell::Vector3 MoveCameraPosOffset{0.0f, 50.0f, 0.0f};
    static inline Vell::Vector3 BattleCameraPosOffset{0.0f, 25.0f, 0.0f};
    static inline bool cameraPosInited = false;
    static inline bool isInIdle = false;
    // Nothing assigns it: the camera draws to the screen.
    static const Vell::Ref<Vell::Texture2D>& TargetTexture() {
        static const Vell::Ref<Vell::Texture2D> none;
        return none;
    }

    Vell::Ref<Vell::Camera> Camera;
    Battle::Logic* Logic = nullptr;
    bool CameraPosInited = false;
    float FrontSpeed = 0.1f, SecondSpeed = 0.3f, ThirdSpeed = 0.5f, FourthSpeed = 0.8f, FiveSpeed = 0.0f;
    std::vector<int> GoWithPlayer;
    float moveOffsetX = 0.0f, recoverDelta = 0.005f;
    float shakeTime = 0.0f, shakeRangeX = 0.0f, shakeRangeY = 0.0f;
    bool shakeState = false;
    bool isInQTE = false;
    // Set by the scene: the player counts as flying.
    bool isFlyState = false;
    Vell::Vector3 flyBattleDisd{};
    bool changeRole = false;
    float SizeChange = 0.0f;
    bool ChangeSize_ = false;
    // The timed offset move: the offsets, the move's length and time so far,
    // and the step each frame.
    float PosOffsetX = 0.0f, PosOffsetY = 0.0f, PosOffMoveTime = 0.0f, PosOffMoveStartTime = 0.0f;
    float movePosX = 0.0f, movePosY = 0.0f;
    float axis_horizontal = 0.0f, axis_vertical = 0.0f;
    bool isSwiping = false;
    Vell::Ref<Vell::GameObject> UILightPoint;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    Vell::Vector3 GetCameraInitPos();
    void ResetSpeed(const std::vector<float>* speeds);
    void ChangeSize(float size);
    void SwitchToSize(float size);
    void SwitchMode(IdleBattleMode mode);
    void ChangeBattleCameraMode(Battle::CameraFollowMode mode) { CameraFollowMode = mode; }
    void ChangeBattleCameraOffSet(int offType, float offPos, float Time);
    void ResetOffSetPos();
    void StartOendChangeQTECenter(bool on) { isInQTE = on; }
    void OpenOrEndUIPoint(bool show);
    void CheckRestorePos();
    void ResetCamera() { InitCameraPos(); }
    // Shows or hides the weather effect of a type, loading `name` the first time.
    void ShowLevelUpEffect(bool show, int weatherType, const std::string& name);
    void CloseAllWeatherEff();
    const std::map<int, Vell::Ref<Vell::GameObject>>& WeatherEffects() const { return weathersEffs_; }

    // IBattleCamera
    void InitCameraPos() override;
    void RestoreCamera() override {}
    void ShakeCamera(float time, float rangeX, float rangeY) override;
    void ClearAllWeatherEff() override;
    void SetFollowModeFF() override { CameraFollowMode = Battle::CameraFollowMode::CF_MODE_FF; }
    void SetCameraCanSwipe(bool) override {}
    void MarkChangeRole() override { changeRole = true; }
    void SetInFFBattle(Battle::Logic* logic) override { Logic = logic; }
    void LeaveFFBattle(Battle::Logic* logic) override {
        if (Logic == logic) Logic = nullptr;
    }
    void SetFollowOffset(int offset) override;
    void RestoreBattleSize() override { ChangeSize(kBattleSize); }
    void GrayOutScreen() override {}
    void ClearRadialBluShow() override;

    // The live battle camera as world-space canvases see it (the floating
    // bars); points pass unchanged while there is none.
    static const Vell::ICameraProjection* UIProjection();

    // Presentation randomness only: the chapter picks draw from the engine's generator, so a drawn
    // battle's shakes must not move it, or drawn and headless battles would be offered other picks.
    void SeedShake(unsigned seed) { shakeRandom_.seed(seed); }

private:
    static Vell::Task<void> StartAsync(Vell::Ref<BattleCamera> self);
    void Follow();
    void ZoomStep();
    // One frame of the timed offset move, after the camera moved.
    void StepOffsetMove(float dt);
    bool OffsetMoving() const { return PosOffsetX != 0.0f || PosOffsetY != 0.0f; }
    std::map<int, Vell::Ref<Vell::GameObject>> weathersEffs_;
    std::mt19937 shakeRandom_{};
};

}  // namespace App::Runtime::Battle
