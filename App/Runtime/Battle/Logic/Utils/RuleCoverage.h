#pragma once
#include <array>
#include <cstdint>

namespace App::Runtime::Battle {

// The kinds of data-driven rule a battle dispatches on.
enum class RuleKind : int {
    SkillAction = 0,        // action event kinds of a skill timeline
    SkillEffect = 1,        // EffectType ids (101...)
    Decision = 2,           // DecisionType kinds
    BuffSpecialEffect = 3,  // SpecialEffects ids (1001...)
    MissileFlyMode = 4,     // FlyMode ids (0, 1, 2, 3, 100, 101)
    TrapFollowType = 5,     // followType ids (0...6)
    Count = 6,
};

// How often each rule handler ran in one battle, so a battle over chosen data
// can show that every handler was reached. Fixed storage: counting never
// allocates on the tick.
class RuleCoverage {
public:
    static constexpr int kMaxId = 2048;

    void Hit(RuleKind kind, int id) {
        if (id >= 0 && id < kMaxId) {
            ++counts_[static_cast<int>(kind)][id];
        }
    }
    std::uint32_t Count(RuleKind kind, int id) const {
        return id >= 0 && id < kMaxId ? counts_[static_cast<int>(kind)][id] : 0;
    }
    void Clear() {
        for (auto& row : counts_) {
            row.fill(0);
        }
    }

private:
    std::array<std::array<std::uint32_t, kMaxId>, static_cast<int>(RuleKind::Count)> counts_{};
};

}  // namespace App::Runtime::Battle
