/*
 * Brings a skill's summoned roles and air walls into the battle. The summon path checks the
 * record, finds a base point, copies level, side and looks from the caster, then creates, places
 * and equips each role before adding it to Logic. The wall path finds a centre, registers a wall
 * between two end points with Logic and, where a scene is present, asks it for an effect at each
 * end. Both read the record's AreaShift, but the summons turn it with the facing while the wall
 * only adds or subtracts it.
 */
#include <algorithm>
#include <string>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "Vell/Core/Log.h"
#include "Vell/Math/FixedMath.h"

namespace App::Runtime::Battle {

using Vell::FP;

namespace {

TSVector ShiftVector(std::span<const std::int32_t> shift) {
    return MathUtil::ListToTSVector(shift);
}

// A point of the orbit circle in the x-z plane around the caster's middle.
TSVector OrbitPoint(const Role& caster, int radius, int angleDeg) {
    // Halved as an integer, so a height of 175 lifts the centre by 87; without base data the orbit
    // is centred on the caster's position itself.
    const int half = caster.BaseData != nullptr ? caster.BaseData->RoleHeight / 2 : 0;
    const FP theta = FP(angleDeg) * FP::Deg2Rad;
    // The negated sine makes growing angles run from +x towards -z: radius 200 at 90 degrees lies
    // 200 below the centre.
    return caster.CurrPosition + TSVector{0, 0, half} +
           TSVector{FP(radius) * Vell::FixedMath::Cos(theta), FP::Zero,
                    -(FP(radius) * Vell::FixedMath::Sin(theta))};
}

}  // namespace

void Skill::CreateSummonRole() {
    if (Cfg == nullptr || !Cfg->SummonRole) return;
    const cfg::SummonRoleDef& def = *Cfg->SummonRole;
    // Rejecting a Num of 0 here also protects the division 360 / Num further down.
    if (def.Num <= 0 || def.LifeTime <= 0) {
        Vell::Log::Error("Summon Data Configure error, TID: " + std::to_string(def.HeroId) + ", Num: " +
                         std::to_string(def.Num) + ", Life Time: " + std::to_string(def.LifeTime));
        return;
    }
    int heroId = def.HeroId;
    // A HeroId of 0 summons the caster's own hero.
    if (heroId == 0) {
        if (Caster == nullptr || Caster->BaseData == nullptr) {
            Vell::Log::Error("No Summon Hero ID Configured or Found");
            return;
        }
        heroId = Caster->BaseData->ID;
    }
    // A configured hero still needs a caster, because level, side, looks and attributes are all
    // taken from it.
    if (Caster == nullptr) {
        Vell::Log::Error("No Summon Hero ID Configured or Found");
        return;
    }
    const TSVector shift = ShiftVector(Cfg->AreaShift);
    TSVector base{};
    // The first match decides. The position of BulletSubsidiary is used as it is, while the other
    // cases add AreaShift turned to the facing of the element they start from.
    if (BulletSubsidiary != nullptr) {
        base = BulletSubsidiary->CurrPosition;
    } else if (Cfg->AreaCenter == cfg::CenterType::Self) {
        const Element* from = ParentCaster != nullptr ? static_cast<const Element*>(ParentCaster) : Caster;
        base = from->CurrPosition + MathUtil::RotatePosition(shift, from->FaceDirection());
    } else if (TargetElem != nullptr) {
        // TargetPos is refreshed as well, so the skill keeps the place where the target stood at
        // the summon.
        TargetPos = TargetElem->CurrPosition;
        base = TargetElem->CurrPosition + MathUtil::RotatePosition(shift, TargetElem->FaceDirection());
    } else {
        base = TargetPos + MathUtil::RotatePosition(shift, Caster->FaceDirection());
    }

    BattleRoleData loadout;
    loadout.heroTid = heroId;
    loadout.heroLevel = Caster->HeroInfo.heroLevel;
    loadout.heroRank = Caster->HeroInfo.heroRank;
    loadout.heroStar = Caster->HeroInfo.heroStar;
    RoleConfig config;
    config.IsSummon = true;
    // The record holds milliseconds and the role takes seconds: 5000 becomes 5.
    config.SummonLifeTime = static_cast<float>(def.LifeTime) / 1000.0f;
    config.Scale = 1.0f;
    config.skinSuffix = Caster->skinSuffix;
    config.wingModleName = Caster->wingModelName;
    config.IsMonster = Caster->Side == cfg::SideType::Enemy;
    const cfg::Combat::FFHeroCfg* record = Logic != nullptr ? Logic->GetHeroTemplate(heroId) : nullptr;
    // Just these heroes get IsAI and the caster's weapon and outfit ids; for others the loadout
    // keeps its defaults.
    if (record != nullptr && record->RoleType == 1) {
        config.IsAI = true;
        loadout.weaponID = Caster->HeroInfo.weaponID;
        loadout.weaponSkinID = Caster->HeroInfo.weaponSkinID;
        loadout.clothID = Caster->HeroInfo.clothID;
        loadout.wingSkinID = Caster->HeroInfo.wingSkinID;
        loadout.ribbonID = Caster->HeroInfo.ribbonID;
    }

    // Whole degrees, so a Num that does not divide 360 leaves a wider last gap: 7 summons stand 51
    // degrees apart, with 54 left over.
    const int step = 360 / def.Num;
    // The spread of the extra summons: 300 x Num / pi, or the record's shift.
    TSVector spread{FP(def.Num * 300) / FP::Pi, FP::Zero, FP::Zero};
    // For a Num of 4 the formula gives about 382; a positive Shift replaces it with a fixed
    // distance.
    if (def.Shift > 0) spread = TSVector{def.Shift, 0, 0};
    for (int i = 0; i < def.Num; ++i) {
        Role* summon = Role::Create(Logic, loadout, Caster->Side, config, HeroAttr{});
        if (summon == nullptr) continue;
        if (i == 0) summon->SetPosition(TSVector{base.x, base.y, FP::Zero}, false);
        if (def.BuffId != 0) summon->AddBuff(def.BuffId, Caster, true, 0);
        if (i == 0) summon->SetFaceDirection(Caster->FaceDirection(), true);
        if (def.CircleRadius > 0) {
            summon->circleRadius = def.CircleRadius;
            summon->circleRole = Caster;
            summon->circleAngle = static_cast<float>(step * i);
            // On an orbit this replaces the base position that the first summon was given above.
            summon->SetPosition(OrbitPoint(*Caster, def.CircleRadius, step * i), false);
        } else if (i > 0) {
            // The first summon keeps the base and the others circle it. With a Num of 3, the
            // second stands at 0 degrees and the third at 120, as the spread turns only after use.
            summon->SetPosition(TSVector{base.x + spread.x, base.y + spread.y, FP::Zero}, false);
            spread = MathUtil::RotateAngle(spread, FP(step));
        }
        // Done before AddRole, so the role joins the battle with its HP already set.
        InitSummonAttr(summon, Caster, def.MaxHpParam);
        if (i > 0) summon->SetFaceDirection(Caster->FaceDirection(), true);
        if (def.DieWithMaster != 1) Caster->SummonList.push_back(summon);
        if (Logic != nullptr) Logic->AddRole(summon);
    }
}

void Skill::InitSummonAttr(Role* summon, const Role* caster, int param) {
    if (summon == nullptr || caster == nullptr || summon->Attributes == nullptr) return;
    // Clear() wipes the whole store, so the summon's own walk speed is saved here and written back
    // below.
    const std::int64_t walk = summon->Attributes->WalkSpeed();
    summon->Attributes->Clear();
    const std::int64_t casterMax = caster->Attributes != nullptr ? caster->Attributes->HP() : caster->MaxHP;
    // The param is in basis points: 50000 HP at 3000 gives 15000. The 128-bit product keeps a very
    // large HP from overflowing before the division.
    const std::int64_t hp = static_cast<std::int64_t>(static_cast<Vell::Int128>(casterMax) * param / 10000);
    const std::int64_t atk =
        caster->Attributes != nullptr ? std::max(caster->Attributes->PAtt(), caster->Attributes->MAtt()) : 0;
    summon->Attributes->HP(hp);
    // The higher of the caster's two attacks goes into a single attribute, chosen by the caster's
    // AttackType. With 800 and 1200 and an AttackType of 0, the summon gets a PAtt of 1200.
    if (caster->BaseData != nullptr && caster->BaseData->AttackType != 0) {
        summon->Attributes->MAtt(atk);
    } else {
        summon->Attributes->PAtt(atk);
    }
    summon->Attributes->WalkSpeed(walk);
    summon->MaxHP = hp;
    summon->SetHP(hp);
    // The old store goes back to the pool before its pointer is overwritten. The clone comes last
    // so that it includes the HP, attack and walk speed set above.
    if (summon->BasicAttributes != nullptr) RecycleToPool(summon->BasicAttributes);
    summon->BasicAttributes = summon->Attributes->Clone(summon->Logic->Pools());
    if (summon->BasicAttributes != nullptr) summon->BasicAttributes->SetInfo("Cloneaaaaaaa");
}

void Skill::CreateAirWall(const cfg::CreateWall& createWall) {
    const TSVector shift = Cfg != nullptr ? MathUtil::ListToTSVector(Cfg->AreaShift) : TSVector::zero;
    TSVector centre{};
    auto around = [&](const Element* e) {
        const TSVector f = e->FaceDirection();
        // Only a facing of straight +x adds the shift; any other subtracts it. A shift of 100 in x
        // thus puts the wall 100 to the right of a right-facing element and 100 to the left of a
        // left-facing one.
        const bool right = MathUtil::IsEqual(f.x, FP::One) && MathUtil::IsZero(f.y) && MathUtil::IsZero(f.z);
        centre = right ? e->CurrPosition + shift : e->CurrPosition - shift;
    };
    if (createWall.TargetType == 1) {
        if (TargetElem != nullptr) {
            around(TargetElem);
        } else {
            Vell::Log::Error("No Target to Create Air Wall");
        }
    } else if (createWall.TargetType == 0) {
        if (Caster != nullptr) {
            around(Caster);
        } else {
            Vell::Log::Error("No Caster Role to Create Air Wall");
        }
    }
    // The wall's ends lie at height 0 even when the element is in the air.
    centre.z = FP::Zero;
    // A centre at x 1000 with a WallRadius of 200 gives ends at 800 and 1200.
    const TSVector left = centre + TSVector{-createWall.WallRadius, 0, 0};
    const TSVector right = centre + TSVector{createWall.WallRadius, 0, 0};
    if (Logic != nullptr) Logic->AirWall().CreateAirWall(left, right, createWall.DurationTime);
    IBattleScene* scene = Logic != nullptr ? Logic->BattleInstance : nullptr;
    // The wall itself is already registered, so a battle without a scene or an effect resource has
    // the same wall, just unseen.
    if (Cfg != nullptr && !Cfg->AirWallResource.empty() && scene != nullptr) {
        // The effects stand 50 outside the ends and face inwards: for ends at 800 and 1200 they
        // are at 750 facing +x and at 1250 facing -x.
        scene->CreateWallEffect(Cfg->AirWallResource,
                                BattleMapManager::LogicToWorldPos(left + TSVector{-50, 0, 0}),
                                BattleMapManager::LogicToWorldDir(TSVector{1, 0, 0}), 0);
        scene->CreateWallEffect(Cfg->AirWallResource,
                                BattleMapManager::LogicToWorldPos(right + TSVector{50, 0, 0}),
                                BattleMapManager::LogicToWorldDir(TSVector{-1, 0, 0}), 1);
    }
}

}  // namespace App::Runtime::Battle
