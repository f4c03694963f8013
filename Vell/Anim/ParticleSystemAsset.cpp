/*
 * Turns the JSON description of a particle system into a settings asset and registers that decoder
 * under the kind "particles". Fields are read over a default-constructed asset, so an absent one
 * keeps its default, and a bad value fails the whole load. Bursts are put in the order the
 * simulation needs.
 */
#include "Vell/Anim/ParticleSystemAsset.h"

#include <algorithm>

#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Render/JsonFields.h"

namespace Vell {
namespace {

// Initialising this constant registers the decoder during static initialisation, with no explicit
// call needed.
[[maybe_unused]] const bool registered = (ParticleSystemAsset::RegisterAssetKind(), true);

float NonNegative(const JsonFields& j, const char* field, float fallback) {
    const float v = j.Float(field, fallback);
    if (v < 0.0f) j.Fail(std::string("\"") + field + "\" is negative");
    return v;
}

}  // namespace

Ref<ParticleSystemAsset> ParticleSystemAsset::FromJson(const std::vector<std::uint8_t>& bytes,
                                                       std::string_view address) {
    nlohmann::json json;
    const JsonFields root = JsonFields::Parse(bytes, address, json);
    Ref<ParticleSystemAsset> a = MakeRef<ParticleSystemAsset>();
    a->name(std::string(address));
    ParticleSystemMainModule& m = a->main;
    m.duration = root.Float("duration", m.duration);
    // Simulate relies on this: a pass of zero length would use up no time and loop until its pass
    // limit. The negated test also rejects NaN.
    if (!(m.duration > 0.0f)) root.Fail("\"duration\" must be above zero");
    m.loop = root.Bool("loop", m.loop);
    m.startDelay = NonNegative(root, "startDelay", m.startDelay);
    m.startLifetime = NonNegative(root, "startLifetime", m.startLifetime);
    // May be negative, which sends particles against the up axis.
    m.startSpeed = root.Float("startSpeed", m.startSpeed);
    m.startSize = NonNegative(root, "startSize", m.startSize);
    m.startColor = root.ColorField("startColor", m.startColor);
    m.simulationSpeed = NonNegative(root, "simulationSpeed", m.simulationSpeed);
    m.maxParticles = root.Int("maxParticles", m.maxParticles);
    if (m.maxParticles < 0) root.Fail("\"maxParticles\" is negative");
    m.playOnAwake = root.Bool("playOnAwake", m.playOnAwake);
    // The check comes first because operator[] on a mutable json object would insert a null for a
    // missing key.
    if (root.Has("emission")) {
        const JsonFields e(json["emission"], root.where() + " \"emission\"");
        e.RequireObject();
        a->emission.enabled = e.Bool("enabled", a->emission.enabled);
        a->emission.rateOverTime = NonNegative(e, "rateOverTime", a->emission.rateOverTime);
        e.ForEach("bursts", [&](const JsonFields& b) {
            b.RequireObject();
            ParticleSystemBurst burst{NonNegative(b, "time", 0.0f), b.Int("count", 0)};
            if (burst.count < 0) b.Fail("\"count\" is negative");
            a->emission.bursts.push_back(burst);
        });
        // ParticleSystem walks the bursts with a single forward index, so one at time 0 listed
        // after one at time 1 would wait until 1. The stable sort keeps bursts of equal time in
        // authored order.
        std::stable_sort(
            a->emission.bursts.begin(), a->emission.bursts.end(),
            [](const ParticleSystemBurst& x, const ParticleSystemBurst& y) { return x.time < y.time; });
    }
    if (root.Has("trails")) {
        const JsonFields t(json["trails"], root.where() + " \"trails\"");
        t.RequireObject();
        a->trails.enabled = t.Bool("enabled", a->trails.enabled);
    }
    return a;
}

void ParticleSystemAsset::RegisterAssetKind() {
    // Makes repeated calls harmless, as the static initialiser above already makes one.
    if (AssetDecoders::Has("particles")) return;
    AssetDecoders::Register("particles", [](const std::vector<std::uint8_t>& bytes, const ResourceLocation& l,
                                            const AssetDecoders::ReadSibling&) {
        // The primary key becomes the asset's name and the address used in its errors.
        return Ref<Object>(FromJson(bytes, l.primaryKey));
    });
}

}  // namespace Vell
