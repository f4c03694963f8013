/*
 * Simulates particle emitters on the CPU. Play, Stop and Pause only switch the playing, emitting
 * and paused flags, on one system or on its children too. Update then feeds the frame's time to
 * Simulate, which ages the particles, drops the dead ones and walks the current pass to emit new
 * ones. Both Emit overloads and the pass go through EmitMany, so the particle cap holds for all of
 * them.
 */
#include "Vell/Anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Vell/Anim/ParticleSystemAsset.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"

namespace Vell {

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem>(other), main(other.main), emission(other.emission), trails(other.trails) {}

void ParticleSystem::Apply(const ParticleSystemAsset& description) {
    main = description.main;
    emission = description.emission;
    trails = description.trails;
}

// With children, f is not called separately on this system: the lookup is relied on to return it
// too.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (const Ref<ParticleSystem>& ps : GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

// Leaves the start delay and the live particles alone, so a looping system waits for its delay
// only once per Play.
void ParticleSystem::StartPass() {
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleSystem::Play(bool withChildren) {
    calls.Record("Play", {}, 0, 0.0f, withChildren);
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // Resuming keeps the pass time, the remaining delay and emitting_ as Pause left them.
        if (ps.paused_) {
            ps.paused_ = false;
            ps.playing_ = true;
            return;
        }
        // A system that stopped emitting but still has live particles gets past this and starts a
        // new pass beside them.
        if (ps.playing_ && ps.emitting_) return;
        ps.playing_ = true;
        ps.emitting_ = true;
        ps.delayLeft_ = ps.main.startDelay;
        ps.StartPass();
        if (ps.particles_.capacity() < static_cast<std::size_t>(std::min(ps.main.maxParticles, 256)))
            ps.particles_.reserve(static_cast<std::size_t>(std::min(ps.main.maxParticles, 256)));
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    calls.Record("Stop", {}, static_cast<int>(stopBehavior), 0.0f, withChildren);
    ForSelfAndChildren(withChildren, [&](ParticleSystem& ps) {
        ps.emitting_ = false;
        ps.paused_ = false;
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
        // Remaining particles keep the system playing until Simulate removes the last one, even if
        // it was paused before.
        ps.playing_ = !ps.particles_.empty();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    calls.Record("Pause", {}, 0, 0.0f, withChildren);
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        if (!ps.playing_) return;
        ps.playing_ = false;
        ps.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    calls.Record("Clear", {}, 0, 0.0f, withChildren);
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    calls.Record("Emit", {}, count);
    EmitMany(count, nullptr);
}

void ParticleSystem::Emit(const ParticleSystemEmitParams& emitParams, int count) {
    calls.Record("Emit", {}, count, emitParams.angularVelocity.value_or(0.0f), true);
    EmitMany(count, &emitParams);
}

void ParticleSystem::EmitMany(int count, const ParticleSystemEmitParams* params) {
    if (count <= 0) return;
    const Ref<Transform> t = transform();
    const Vector3 position = t->position();
    const Vector3 velocity = t->up() * main.startSpeed;
    // Particles over the cap are dropped, not postponed: with maxParticles 100 and 98 alive, a
    // count of 5 adds 2.
    for (int i = 0; i < count && particles_.size() < static_cast<std::size_t>(std::max(main.maxParticles, 0));
         ++i) {
        Particle p;
        p.position = params && params->position ? *params->position : position;
        p.velocity = params && params->velocity ? *params->velocity : velocity;
        p.startLifetime = params && params->startLifetime ? *params->startLifetime : main.startLifetime;
        p.remainingLifetime = p.startLifetime;
        p.startColor = params && params->startColor ? *params->startColor : main.startColor;
        p.startSize = params && params->startSize ? *params->startSize : main.startSize;
        p.angularVelocity = params && params->angularVelocity ? *params->angularVelocity : 0.0f;
        particles_.push_back(p);
    }
}

// Existing particles are aged and removed before emission, so dead ones free room under the cap
// and new ones are not aged in the step that creates them. Particles emitted by hand move even
// when the system is not playing.
void ParticleSystem::Simulate(float deltaTime) {
    if (paused_) return;
    float dt = deltaTime * main.simulationSpeed;
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (emitting_) {
        if (delayLeft_ > 0.0f) {
            delayLeft_ -= dt;
            // Time left after the delay goes to the pass: with 0.5 s of delay left and a step of
            // 0.7 s, 0.2 s is simulated.
            dt = delayLeft_ < 0.0f ? -delayLeft_ : 0.0f;
            if (delayLeft_ < 0.0f) delayLeft_ = 0.0f;
        }
        // Bounded, so a tiny looping duration under a long frame cannot stall it.
        for (int passes = 0; dt > 0.0f && passes < 1000; ++passes) {
            // A step never crosses the end of a pass. With duration 2, time_ 1.9 and dt 0.3, 0.1
            // finishes this pass and 0.2 goes to the next one when looping.
            const float step = std::min(dt, main.duration - time_);
            if (emission.enabled) {
                // The fraction is carried between steps, or short frames would never emit: rate 10
                // over 0.25 s gives 2.5, so 2 are emitted and 0.5 is kept.
                emitCarry_ += emission.rateOverTime * step;
                const float whole = std::floor(emitCarry_);
                emitCarry_ -= whole;
                EmitMany(static_cast<int>(whole), nullptr);
                // Needs bursts in ascending time, since it stops at the first one still to come.
                // Bursts passed while emission is disabled stay pending and fire together if it is
                // enabled within the same pass.
                while (nextBurst_ < emission.bursts.size() &&
                       emission.bursts[nextBurst_].time <= time_ + step) {
                    EmitMany(emission.bursts[nextBurst_].count, nullptr);
                    ++nextBurst_;
                }
            }
            time_ += step;
            dt -= step;
            if (time_ < main.duration) break;
            if (!main.loop) {
                time_ = main.duration;
                emitting_ = false;
                break;
            }
            StartPass();
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

// Runs at every enable, not just the first, and starts this system alone.
void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    particles_.clear();
    playing_ = emitting_ = paused_ = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

}  // namespace Vell
