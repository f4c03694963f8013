#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Core/Object.h"

namespace Vell {

// The settings of a particle system as authored.
//
// Catalog kind "particles", JSON (every field optional, defaults as a new system):
//   {"duration": 2, "loop": false, "startDelay": 0.5, "startLifetime": 1, "startSpeed": 3, "startSize": 1,
//    "startColor": [1, 1, 1, 1], "simulationSpeed": 1, "maxParticles": 100, "playOnAwake": true,
//    "emission": {"enabled": true, "rateOverTime": 10, "bursts": [{"time": 0, "count": 5}]},
//    "trails": {"enabled": false}}
class ParticleSystemAsset : public Object {
public:
    ParticleSystemMainModule main;
    ParticleSystemEmissionModule emission;
    ParticleSystemTrailModule trails;

    // Throws FormatError naming the address and the field: a duration not above
    // zero, negative times, speeds, sizes or counts.
    static Ref<ParticleSystemAsset> FromJson(const std::vector<std::uint8_t>& bytes,
                                             std::string_view address);
    static void RegisterAssetKind();
};

}  // namespace Vell
