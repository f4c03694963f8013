#pragma once
#include <optional>
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Vector3.h"
#include "Vell/Render/CallLog.h"

namespace Vell {

class ParticleSystemAsset;

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

struct ParticleSystemMainModule {
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    bool playOnAwake = true;

    // The delay is a constant here, so its multiplier is the delay itself.
    float startDelayMultiplier() const { return startDelay; }
    void startDelayMultiplier(float value) { startDelay = value; }
};

struct ParticleSystemBurst {
    float time = 0.0f;
    int count = 0;
};

struct ParticleSystemEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleSystemBurst> bursts;
};

struct ParticleSystemTrailModule {
    bool enabled = false;
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    Color startColor = Color::white();
    float startSize = 1.0f;
    float rotation = 0.0f;
    float angularVelocity = 0.0f;  // degrees per second
};

// Overrides for particles emitted by hand; unset fields come from the main module.
struct ParticleSystemEmitParams {
    std::optional<Vector3> position;
    std::optional<Vector3> velocity;
    std::optional<Color> startColor;
    std::optional<float> startSize;
    std::optional<float> startLifetime;
    std::optional<float> angularVelocity;
};

// A particle emitter simulated headless in world space, by the frame's game
// time times its simulation speed: after its start delay it runs `duration`
// seconds, emitting at its rate and bursts, then starts over when looping or
// stops emitting; it keeps playing until its last particle died. Particles
// leave the object's position along its up axis at the start speed.
class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    ParticleSystem() = default;
    // A copy has the settings and no particles; it plays on enable as the original would.
    ParticleSystem(const ParticleSystem& other);

    ParticleSystemMainModule main;
    ParticleSystemEmissionModule emission;
    ParticleSystemTrailModule trails;

    // Takes the settings of a description asset (ArgumentNullError without one).
    void Apply(const ParticleSystemAsset& description);

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    void Emit(const ParticleSystemEmitParams& emitParams, int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Seconds into the current pass (after the delay).
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // One simulation step of deltaTime seconds, before the simulation speed.
    void Simulate(float deltaTime);

    CallLog calls;

protected:
    void OnEnable() override;
    // A deactivated system loses its particles, so a pooled effect starts afresh.
    void OnDisable() override;
    void Update() override;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void EmitMany(int count, const ParticleSystemEmitParams* params);
    void StartPass();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float delayLeft_ = 0.0f;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::size_t nextBurst_ = 0;
};

}  // namespace Vell
