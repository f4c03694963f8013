/*
 * Counts, for one role, how many of its buffs apply each control effect, so that overlapping buffs
 * do not cancel each other when one ends. Writers raise and lower a counter through Set, Add or
 * the reference accessors; readers ask whether it is above 0. All of them work on one array
 * indexed by the effect's number, so a change made by number is seen at once by the named
 * accessors.
 */
#pragma once
#include <array>

#include "App/Config/Gen/Records.h"

namespace App::Runtime::Battle {

// How many of a role's buffs apply each control effect; above 0 is active.
class BuffEffectData {
public:
    // Highest effect number plus one: the last named counter is 40. A larger effect number needs a
    // larger count here, or Get answers 0 for it and Set refuses it.
    static constexpr int kCount = 41;

    // Reads outside 0..40 give 0 and writes there are refused: the index
    // can come from design data.
    int Get(int effect) const { return InRange(effect) ? counters_[effect] : 0; }
    // The result tells whether the value was stored; a refused write changes no counter.
    bool Set(int effect, int value) {
        if (!InRange(effect)) return false;
        counters_[effect] = value;
        return true;
    }
    int Get(cfg::ControlEffect e) const { return Get(static_cast<int>(e)); }
    bool Set(cfg::ControlEffect e, int value) { return Set(static_cast<int>(e), value); }
    // Two buffs with the same effect take its counter 0, 1, 2; when one ends with a delta of -1 it
    // stands at 1 and the effect is still active. Nothing holds the sum at 0, so each removal must
    // match an earlier addition. For a number out of range Get gives 0 and Set refuses, so the
    // call returns false.
    bool Add(cfg::ControlEffect e, int delta) { return Set(e, Get(e) + delta); }

    // The non-const form hands out the counter itself, so callers can write ++Root() or --Root().
    // These named accessors use fixed indexes and skip the range test, so an index written here
    // must stay below kCount.
    int& Root() { return counters_[1]; }
    int Root() const { return counters_[1]; }
    bool HasRoot() const { return counters_[1] > 0; }
    int& Inhibit() { return counters_[2]; }
    int Inhibit() const { return counters_[2]; }
    bool Inhibited() const { return counters_[2] > 0; }
    int& Disable() { return counters_[3]; }
    int Disable() const { return counters_[3]; }
    bool Disabled() const { return counters_[3] > 0; }
    int& Static() { return counters_[4]; }
    int Static() const { return counters_[4]; }
    bool BeStatic() const { return counters_[4] > 0; }
    int& Hide() { return counters_[5]; }
    int Hide() const { return counters_[5]; }
    bool Hiden() const { return counters_[5] > 0; }
    int& Invincible() { return counters_[6]; }
    int Invincible() const { return counters_[6]; }
    bool IsInvincible() const { return counters_[6] > 0; }
    int& Unaffected() { return counters_[7]; }
    int Unaffected() const { return counters_[7]; }
    bool IsUnaffected() const { return counters_[7] > 0; }
    int& Charm() { return counters_[8]; }
    int Charm() const { return counters_[8]; }
    bool BeCharmed() const { return counters_[8] > 0; }
    int& Immobilize() { return counters_[9]; }
    int Immobilize() const { return counters_[9]; }
    bool BeImmobilized() const { return counters_[9] > 0; }
    int& Directed() { return counters_[10]; }
    int Directed() const { return counters_[10]; }
    bool BeDirected() const { return counters_[10] > 0; }
    int& Incurable() { return counters_[11]; }
    int Incurable() const { return counters_[11]; }
    bool IsIncurable() const { return counters_[11] > 0; }
    int& NoRecover() { return counters_[12]; }
    int NoRecover() const { return counters_[12]; }
    bool IsNoRecover() const { return counters_[12] > 0; }
    int& MindControl() { return counters_[13]; }
    int MindControl() const { return counters_[13]; }
    bool BeMindControlled() const { return counters_[13] > 0; }
    int& MindEnhance() { return counters_[14]; }
    int MindEnhance() const { return counters_[14]; }
    bool BeMindEnhanced() const { return counters_[14] > 0; }
    int& Sleep() { return counters_[15]; }
    int Sleep() const { return counters_[15]; }
    bool BeSlept() const { return counters_[15] > 0; }
    int& Imprison() { return counters_[16]; }
    int Imprison() const { return counters_[16]; }
    bool BeImprisoned() const { return counters_[16] > 0; }
    int& Solidify() { return counters_[17]; }
    int Solidify() const { return counters_[17]; }
    bool BeSolidified() const { return counters_[17] > 0; }
    int& Inhuman() { return counters_[18]; }
    int Inhuman() const { return counters_[18]; }
    bool BeInhumaned() const { return counters_[18] > 0; }
    int& OnlyNormalAttack() { return counters_[19]; }
    int OnlyNormalAttack() const { return counters_[19]; }
    bool CanOnlyNormalAttack() const { return counters_[19] > 0; }
    int& Taunt() { return counters_[20]; }
    int Taunt() const { return counters_[20]; }
    bool BeTaunt() const { return counters_[20] > 0; }
    int& Reflect() { return counters_[21]; }
    int Reflect() const { return counters_[21]; }
    bool BeReflected() const { return counters_[21] > 0; }
    int& UseSkillDizz() { return counters_[22]; }
    int UseSkillDizz() const { return counters_[22]; }
    bool IsUseSkillDizz() const { return counters_[22] > 0; }
    int& Invisible() { return counters_[23]; }
    int Invisible() const { return counters_[23]; }
    bool IsInvisible() const { return counters_[23] > 0; }
    int& Banish() { return counters_[24]; }
    int Banish() const { return counters_[24]; }
    bool BeBanished() const { return counters_[24] > 0; }
    int& Blind() { return counters_[25]; }
    int Blind() const { return counters_[25]; }
    bool BeBlinded() const { return counters_[25] > 0; }
    // The named accessors jump from 25 to 28 here, and later from 31 to 35 and from 35 to 40. The
    // numbers between, like 0, have counters too but are reached only through Get, Set and Add.
    int& ImmuePAtt() { return counters_[28]; }
    int ImmuePAtt() const { return counters_[28]; }
    bool IsPAttImmued() const { return counters_[28] > 0; }
    int& ImmueMAtt() { return counters_[29]; }
    int ImmueMAtt() const { return counters_[29]; }
    bool IsMAttImmued() const { return counters_[29] > 0; }
    int& Stone() { return counters_[30]; }
    int Stone() const { return counters_[30]; }
    bool Stoned() const { return counters_[30] > 0; }
    int& XCross() { return counters_[31]; }
    int XCross() const { return counters_[31]; }
    bool XCrossing() const { return counters_[31] > 0; }
    int& AllImmune() { return counters_[35]; }
    int AllImmune() const { return counters_[35]; }
    bool IsAllImmuned() const { return counters_[35] > 0; }
    int& GoStraight() { return counters_[40]; }
    int GoStraight() const { return counters_[40]; }
    bool GoStraighted() const { return counters_[40] > 0; }

    // One active effect of Root, Static, Sleep, Imprison, Solidify or Stone is enough. The indexes
    // repeat those of the accessors above, so renumbering an effect means changing both places.
    bool ForbidMove() const {
        return counters_[1] > 0 || counters_[4] > 0 || counters_[15] > 0 || counters_[16] > 0 ||
               counters_[17] > 0 || counters_[30] > 0;
    }

private:
    static bool InRange(int i) { return i >= 0 && i < kCount; }
    // The braces start every counter at 0, so a new role has no effect active.
    std::array<int, kCount> counters_{};
};

}  // namespace App::Runtime::Battle
