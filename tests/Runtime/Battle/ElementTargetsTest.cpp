// Skills and missiles aimed at elements other than roles: bullets picked by a
// skill's target search, struck by a line, tracked by missiles, destroyed on
// contact, and what a missile does once its bullet target has left play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Battle/Effects/EffectsFixture.h"

namespace App::Runtime::Battle {
namespace {

using EffectsTest::EffectsFixture;
using Vell::FP;

// Missile records: 50 units a tick straight, standing still, homing, straight
// and tracking, 10 units a tick straight.
enum MissileRecord { kFast = 1, kStill = 2, kHoming = 3, kTracking = 4, kSlow = 5 };
// Skill records: the caster's lines and trackers, the shooter's bullets.
enum SkillRecord {
    kLineKillsBullets = 21,
    kLine = 22,
    kHomingShot = 23,
    kTrackingShot = 24,
    kStillBullet = 30,
    kStillUnkillable = 31,
    kRisingBullet = 32,
    kFastBullet = 33,
    kFastUnkillable = 34
};

class ElementTargetsTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        std::vector<cfg::Combat::FFMissileCfg> rows(5);
        const int speeds[] = {1470, 0, 1470, 1470, 294};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].Id = static_cast<int>(i) + 1;
            rows[i].FlySpeed = speeds[i];
            rows[i].FlyMode = std::make_unique<cfg::FlyMode0>();
        }
        auto homing = std::make_unique<cfg::FlyMode101>();
        homing->FlyParams0 = 1000;  // turns fully towards the target each tick
        rows[kHoming - 1].FlyMode = std::move(homing);
        rows[kHoming - 1].FlyTrack = rows[kTracking - 1].FlyTrack = true;
        const cfg::Bytes bytes = cfg::WriteTable(rows);
        cfg::TableBuffer b(bytes);
        missiles = std::make_unique<cfg::Combat::FFMissile>(b);
        logic.missileTable = missiles.get();

        Row(kLineKillsBullets, kFast).CastType = {cfg::CastType::Linkage};
        Row(kLineKillsBullets, kFast).KillBullet = true;
        Row(kLine, kFast).CastType = {cfg::CastType::Linkage};
        Row(kHomingShot, kHoming).KillBullet = true;
        Row(kTrackingShot, kTracking).KillBullet = true;
        Row(kStillBullet, kStill).AllowBeKilled = true;
        Row(kStillUnkillable, kStill);
        Row(kRisingBullet, kSlow).AllowBeKilled = true;
        Row(kFastBullet, kFast).AllowBeKilled = true;
        Row(kFastUnkillable, kFast);
        Install();

        body.ID = 2001;
        body.RoleHeight = 100;
        body.CollideRadius = 30;
        caster = Fighter(cfg::SideType::Friend, {0, 0, 0});
        shooter = Fighter(cfg::SideType::Enemy, {600, 0, 0});
    }
    void TearDown() override {
        logic.RemoveAllMissile();
        EffectsFixture::TearDown();
    }

    cfg::Combat::FFSkillCfg& Row(int id, int missile) {
        for (auto& s : skills) {
            if (s.ID == id) return s;
        }
        auto& s = AddSkillRow(id);
        s.MissileId = missile;
        s.MissileRadius = 20;
        s.AttackType = cfg::HurtType::PAtt;
        s.BaseRatio = 10000;
        s.TargetType = cfg::TargetType::Nearest;
        s.TargetSide = -1;
        s.AffectedSide = -1;
        return s;
    }
    Role* Fighter(cfg::SideType side, TSVector pos) {
        Role* r = MakeRole(side, 1000, 100);
        r->BaseData = &body;
        r->CurrPosition = r->NextPosition = pos;
        r->FaceDirection(side == cfg::SideType::Friend ? TSVector{1, 0, 0} : TSVector{-1, 0, 0});
        return r;
    }
    // A missile of one of the shooter's skills, in flight.
    Missile* Bullet(int skillId, TSVector pos, TSVector dir = {-1, 0, 0}) {
        Missile* m = Missile::CreateMissile(MakeSkill(skillId, shooter, false), cfg::MissileType::Missile,
                                            pos, dir, &logic);
        logic.AddMissile(m);
        return m;
    }
    // The caster's skill, cast at `target`, shoots one missile from its feet.
    Missile* Shot(int skillId, Element* target) {
        Skill* s = MakeSkill(skillId, caster, false);
        s->TargetElem = target;
        s->CastMissile(cfg::MissileType::Missile, caster->CurrPosition,
                       (target->CurrPosition - caster->CurrPosition).normalized(), 0, 1, 1, FP::Zero);
        return logic.CastEffects.back();
    }
    // The battle's missile pass: every missile once, then the stopped ones go.
    void MissilePass() {
        ++logic.LogicFrameCount;
        for (std::size_t i = 0; i < logic.CastEffects.size(); ++i)
            logic.CastEffects[i]->OnLogicUpdate(Const::FixedDeltaTime);
        logic.RemoveStopAndFrameZoreMissile();
    }

    std::unique_ptr<cfg::Combat::FFMissile> missiles;
    cfg::Combat::FFHeroCfg body;
    Role* caster = nullptr;
    Role* shooter = nullptr;
};

TEST_F(ElementTargetsTest, AnAttackPointLineStopsTheBulletItsSkillTargets) {
    struct Case {
        const char* name;
        int line;
        int bullet;
        bool bySearch;  // else the bullet is already the skill's target
        const char* error;
    };
    const Case cases[] = {
        {"a bullet-killing skill picks the killable bullet nearest", kLineKillsBullets, kStillBullet, true,
         nullptr},
        {"an unkillable target is stopped with a log", kLineKillsBullets, kStillUnkillable, false,
         "Target Bullet can not be killed, but still be selected as target: "},
        {"a skill that kills no bullets stops it with a log", kLine, kStillBullet, false,
         "Skill can not kill bullet, but still selected one bullet as target:22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vell::Log::ClearEntries();
        Missile* bullet = Bullet(c.bullet, {200, 0, 0});
        Skill* s = MakeSkill(c.line, caster, false);
        if (!c.bySearch) s->TargetElem = bullet;
        s->OnAttackPoint(nullptr);
        EXPECT_EQ(s->TargetElem, bullet);
        // A plain stop: the bullet goes at the end of this pass.
        EXPECT_FALSE(bullet->Running);
        EXPECT_EQ(bullet->StopFrameCounter, 0);
        EXPECT_EQ(shooter->HP, 1000);
        for (const char* e : {"Target Bullet can not be killed", "Skill can not kill bullet"}) {
            const bool expected = c.error != nullptr && std::string(c.error).rfind(e, 0) == 0;
            EXPECT_EQ(Vell::Log::Contains(Vell::LogLevel::Error, expected ? c.error : e), expected) << e;
        }
        logic.RemoveAllMissile();
    }
}

TEST_F(ElementTargetsTest, ASingleHitReachesAStoppedBulletAndAnyOtherKindOfElement) {
    Missile* bullet = Bullet(kStillUnkillable, {200, 0, 0});
    bullet->Stop(true);
    Skill* s = MakeSkill(kLine, caster, false);
    s->HitOne(bullet, nullptr);
    // Hit again, it is stopped plainly: still gone at the end of this pass.
    EXPECT_EQ(bullet->StopFrameCounter, 0);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error,
                                    "Target Bullet can not be killed, but still be selected as target: "));

    Vell::Log::ClearEntries();
    Element trap;
    trap.ElemType = cfg::ElementType::Pitfall;
    trap.Side = cfg::SideType::Enemy;
    s->HitOne(&trap, nullptr);
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Error, "can not"));
    EXPECT_EQ(caster->LastAttackTarget, &trap);  // the hit was resolved
    caster->LastAttackTarget = nullptr;
}

TEST_F(ElementTargetsTest, AnAttackPointSeeksAnewWhenItsBulletCameBackFromThePoolForTheOtherSide) {
    Missile* bullet = Bullet(kStillBullet, {200, 0, 0});
    Skill* s = MakeSkill(kLineKillsBullets, caster, false);
    ASSERT_TRUE(s->FindTarget());
    ASSERT_EQ(s->TargetElem, bullet);
    bullet->Stop(true);
    MissilePass();
    Missile* own = Missile::CreateMissile(MakeSkill(kStillBullet, caster, false), cfg::MissileType::Missile,
                                          {200, 0, 0}, {1, 0, 0}, &logic);
    logic.AddMissile(own);
    ASSERT_EQ(own, bullet);  // the pool hands the same object out again

    s->OnAttackPoint(nullptr);
    EXPECT_EQ(s->TargetElem, shooter);
    EXPECT_TRUE(own->Running);
    EXPECT_LT(shooter->HP, 1000);
}

// The hit search lists roles only, and a homing missile steers only at a
// role: a missile tracking a bullet (or a trap) passes every role and meets
// nothing.
TEST_F(ElementTargetsTest, AMissileTrackingABulletPassesEveryRoleAndMeetsNothing) {
    for (const int kind : {kHomingShot, kTrackingShot}) {
        SCOPED_TRACE(kind);
        Role* decoy = Fighter(cfg::SideType::Enemy, {200, -50, 0});
        Missile* bullet = Bullet(kRisingBullet, {400, -100, 0}, {0, 1, 0});
        Missile* shot = Shot(kind, bullet);
        EXPECT_TRUE(shot->tracking);
        EXPECT_EQ(shot->TargetElem, bullet);
        for (int i = 0; i < 40 && bullet->Running; ++i) MissilePass();
        EXPECT_EQ(decoy->HP, 1000);
        EXPECT_TRUE(bullet->Running);
        logic.RemoveAllMissile();
    }
    // So does one tracking whatever else its skill aims at, a trap here.
    Element trap;
    trap.ElemType = cfg::ElementType::Pitfall;
    trap.CurrPosition = {400, -100, 0};
    Role* decoy = Fighter(cfg::SideType::Enemy, {200, -50, 0});
    Missile* shot = Shot(kTrackingShot, &trap);
    EXPECT_TRUE(shot->tracking);
    EXPECT_EQ(shot->TargetElem, &trap);
    for (int i = 0; i < 40 && shot->Running; ++i) MissilePass();
    EXPECT_EQ(decoy->HP, 1000);
    logic.RemoveAllMissile();
}

TEST_F(ElementTargetsTest, AMissileWhoseBulletLeftPlayHitsNothingElse) {
    struct Case {
        const char* name;
        // Gone at once and out again, right in the missile's way, before the
        // missile's next tick (a stop after its update, a cast before the next pass).
        bool reused;
    };
    const Case cases[] = {{"stopped", false}, {"back from the pool as another bullet", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role* decoy = Fighter(cfg::SideType::Enemy, {300, 0, 0});
        Missile* bullet = Bullet(kStillBullet, {500, 0, 0});
        Missile* shot = Shot(kTrackingShot, bullet);
        MissilePass();
        Missile* again = nullptr;
        if (c.reused) {
            bullet->Stop(true);
            logic.RemoveStopAndFrameZoreMissile();
            again = Bullet(kStillBullet, {250, 0, 0});
            ASSERT_EQ(again, bullet);
        } else {
            bullet->Stop(false);
        }
        for (int i = 0; i < 16; ++i) MissilePass();
        EXPECT_TRUE(shot->Running);
        EXPECT_GT(shot->CurrPosition.x, FP(600));
        EXPECT_EQ(shot->TargetElem, nullptr);
        EXPECT_TRUE(shot->TargetLost());
        EXPECT_EQ(decoy->HP, 1000);
        if (again != nullptr) {
            EXPECT_TRUE(again->Running);
        }
        logic.RemoveAllMissile();
    }
}

TEST_F(ElementTargetsTest, ARoleWhoseSkillAimsAtABulletDestroysItOnContact) {
    struct Case {
        const char* name;
        int defence;  // the caster's current skill, aimed at the bullet
        int bullet;
        bool destroyed;
    };
    const Case cases[] = {
        {"a bullet-killing skill destroys a killable bullet", kLineKillsBullets, kFastBullet, true},
        {"a skill that kills no bullets takes the hit", kLine, kFastBullet, false},
        {"an unkillable bullet hits", kLineKillsBullets, kFastUnkillable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caster->SetHP(1000);
        Missile* bullet = Bullet(c.bullet, {200, 0, 0});
        Skill* defence = MakeSkill(c.defence, caster, false);
        defence->TargetElem = bullet;
        caster->CurrentSkill = defence;
        for (int i = 0; i < 10 && bullet->Running; ++i) MissilePass();
        EXPECT_FALSE(bullet->Running);
        EXPECT_EQ(caster->HP == 1000, c.destroyed);
        caster->CurrentSkill = nullptr;
        logic.RemoveAllMissile();
    }
}

}  // namespace
}  // namespace App::Runtime::Battle
