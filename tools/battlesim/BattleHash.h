#pragma once
// The hash of a battle's logic state after a tick, shared by the battle tool,
// the determinism checks and the benchmarks. Header-only, so every build of
// the simulation (the -O0 copy too) hashes with its own.
#include <cstdint>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"

namespace App::Runtime::Battle {

// FNV-1a over 64-bit words.
class BattleHasher {
public:
    void Mix(std::uint64_t v) { h_ = (h_ ^ v) * 1099511628211ull; }
    void Mix(std::int64_t v) { Mix(static_cast<std::uint64_t>(v)); }
    void Mix(int v) { Mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void Mix(const Vell::TSVector& p) {
        Mix(p.x.RawValue());
        Mix(p.y.RawValue());
        Mix(p.z.RawValue());
    }
    std::uint64_t Value() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

// Raw positions, HP, MP and states of every role in battle order, the
// positions of every missile and trap, and the battle generator's draws.
inline std::uint64_t BattleStateHash(const Logic& logic) {
    BattleHasher h;
    h.Mix(logic.LogicFrameCount);
    for (const Role* r : logic.AllRoleList) {
        h.Mix(r->ID);
        h.Mix(r->CurrPosition);
        h.Mix(r->HP);
        h.Mix(r->MP);
        h.Mix(static_cast<int>(r->CurrState));
        h.Mix(r->IsDead() ? 1 : 0);
    }
    for (const Missile* m : logic.CastEffects) {
        h.Mix(m->CurrPosition);
        h.Mix(m->Running ? 1 : 0);
    }
    for (const Pitfall* p : logic.CastTraps) {
        h.Mix(p->CurrPosition);
        h.Mix(p->Running ? 1 : 0);
    }
    h.Mix(logic.Context().random.TSDrawCount());
    return h.Value();
}

}  // namespace App::Runtime::Battle
