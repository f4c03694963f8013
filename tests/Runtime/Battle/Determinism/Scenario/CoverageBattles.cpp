// Battles whose data names every data-driven rule kind: the hero's skills run
// action timelines with every event kind, carry one skill effect of every type
// (each behind one of the decision kinds), add buffs with every special effect,
// fire a missile of every fly mode and lay a trap of every follow type.
#include <string>

#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "tests/Runtime/Battle/Determinism/Scenario/BattleScenario.h"
#include "tests/Runtime/Battle/Determinism/Scenario/ScenarioRows.h"

namespace App::Runtime::Battle::Scenario {

namespace {

using AT = cfg::Role::AttrType;

constexpr int kHero = 1001;
constexpr int kMonster = 2001;
constexpr int kBasic = 101;         // melee basic attack: every effect, every buff
constexpr int kPlain = 103;         // a plain hit the events and effects cast
constexpr int kFirstAction = 110;   // 110..113: the action timelines
constexpr int kFirstMissile = 120;  // 120..125: one missile each
constexpr int kFirstTrap = 130;     // 130..136: one trap each
// Buff 7001 + i carries special effect 1001 + i, so the offsets into this range and the order of
// the rows in Buffs must stay in step.
constexpr int kFirstBuff = 7001;    // 7001..7008: special effects 1001..1008
constexpr int kMarkBuff = 7100;     // a plain buff the decisions and effects name
constexpr int kEffectsBuff = 7200;  // a lasting buff on the hero carrying every effect

// Moves the event into a heap object that keeps its concrete type T behind the base pointer.
// Taking it by value lets the caller pass either a filled local given up with std::move or a
// temporary such as cfg::attackpoint{}.
template <typename T>
std::unique_ptr<cfg::ActionType> Act(T value) {
    return std::make_unique<T>(std::move(value));
}

// The name and the typed payload are set separately and nothing here checks that they agree, so
// each caller must pair them. Ownership of the payload passes to the returned event.
cfg::ActionEvent Event(const char* name, int time, std::unique_ptr<cfg::ActionType> type) {
    cfg::ActionEvent e;
    e.Action = name;
    e.Time = time;
    e.ActionType = std::move(type);
    return e;
}

// Builds the rows timeline0 to timeline3, which skills 110 to 113 later name through ActionName.
// The payloads are filled first as locals, and each is then moved into exactly one event, so none
// may be used again after its push_back.
std::vector<cfg::Combat::FFSkillActionCfg> Timelines() {
    cfg::dash dash;
    dash.MsTime = 150;
    dash.Speed = 300;
    dash.Distance = 60;
    cfg::teleport teleport;
    teleport.TargetType = cfg::TargetType::Nearest;
    teleport.Distance = 80;
    cfg::skill skill;
    // The event casts kPlain rather than one of the timeline skills, so a timeline does not start
    // itself again.
    skill.SkillId = kPlain;
    cfg::position position;
    position.SaveCurrPosition = true;
    cfg::playvoice voice;
    voice.Sound = "voice";
    cfg::playsound sound;
    sound.Sound = "sound";
    cfg::hide hide;
    hide.HideRemainTime = 100;
    cfg::shakecamera shake;
    shake.ShakeTime = 100;
    shake.ShakeRangeX = 5;
    shake.ShakeRangeY = 5;
    cfg::rotateface rotate;
    rotate.Angle = 90;
    cfg::standchannel channel;
    channel.ChannelTime = 0.2f;
    cfg::jump jump;
    jump.InitSpeed = 400;
    jump.JumpHeight = 80;
    jump.AirTimeMs = 200;
    cfg::reversejump reverse;
    reverse.JumpTimeMs = 200;
    reverse.TargetType = 10;
    cfg::fly fly;
    fly.ToTopTime = 100;
    fly.TopHeight = 100;
    fly.StayTopTime = 100;
    fly.FallTime = 100;
    cfg::changeflyheight height;
    height.NewFlyHeight = 0;
    height.UpSpeed = 200;
    cfg::command command;
    command.RoleId = kHero;
    command.SkillId = kPlain;

    // The vector gets its full size up front and never grows, which keeps the references a to d
    // into its rows valid while events are added.
    std::vector<cfg::Combat::FFSkillActionCfg> rows(4);
    for (int i = 0; i < 4; ++i) {
        rows[i].HeroId = kHero;
        rows[i].ActionName = "timeline" + std::to_string(i);
        // The latest event in any of the four timelines is at 800, inside this total. An event
        // added beyond 900 would need a larger total.
        rows[i].ActionDuration.TotalTime = 900;
    }
    // Events are listed in ascending time, with room for those that last. Taken in one unit, the
    // dash runs from 100 to 250, before the teleport at 300.
    auto& a = rows[0].Events;
    a.push_back(Event("attackpoint", 50, Act(cfg::attackpoint{})));
    a.push_back(Event("dash", 100, Act(std::move(dash))));
    a.push_back(Event("teleport", 300, Act(std::move(teleport))));
    a.push_back(Event("skill", 400, Act(std::move(skill))));
    a.push_back(Event("position", 500, Act(std::move(position))));
    auto& b = rows[1].Events;
    b.push_back(Event("playvoice", 50, Act(std::move(voice))));
    b.push_back(Event("playsound", 100, Act(std::move(sound))));
    b.push_back(Event("hide", 150, Act(std::move(hide))));
    b.push_back(Event("shakecamera", 300, Act(std::move(shake))));
    b.push_back(Event("overblack", 350, Act(cfg::overblack{})));
    auto& c = rows[2].Events;
    c.push_back(Event("rotateface", 50, Act(std::move(rotate))));
    c.push_back(Event("standchannel", 100, Act(std::move(channel))));
    c.push_back(Event("allowsspell", 400, Act(cfg::allowsspell{})));
    c.push_back(Event("jump", 450, Act(std::move(jump))));
    c.push_back(Event("attackpoint", 800, Act(cfg::attackpoint{})));
    // The airborne events are spaced the same way: the reversejump ends at 50 + 200 = 250, before
    // the fly at 300, whose three phases of 100 end at 600, before the height change at 700.
    auto& d = rows[3].Events;
    d.push_back(Event("reversejump", 50, Act(std::move(reverse))));
    d.push_back(Event("fly", 300, Act(std::move(fly))));
    d.push_back(Event("changeflyheight", 700, Act(std::move(height))));
    d.push_back(Event("command", 750, Act(std::move(command))));
    d.push_back(Event("clone", 800, Act(cfg::clone{})));
    return rows;
}

// The counterpart of Act for skill effects: the concrete type survives behind the base pointer,
// which the dynamic_cast in Effects relies on.
template <typename T>
std::unique_ptr<cfg::EffectType> Type(T value) {
    return std::make_unique<T>(std::move(value));
}

// Gives one filled instance of each of 18 effect types. The position in the list matters: Effects
// derives the row ID and the decision kind from it, so inserting a type in the middle shifts both
// for those after it.
std::vector<std::unique_ptr<cfg::EffectType>> EffectTypes() {
    std::vector<std::unique_ptr<cfg::EffectType>> types;
    {
        cfg::EffectType101 t;
        t.Side = 1;
        // Effects that need a buff name this plain one, which has its own row in Buffs, so they do
        // not depend on the special-effect buffs.
        t.BuffId = kMarkBuff;
        t.PlusValue = 1000;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType102 t;
        t.Side = 1;
        t.MaxRate = 5000;
        t.Rate = 1;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType104 t;
        t.Op = 1;
        t.Layer = 1;
        t.Id = kMarkBuff;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType105 t;
        t.Param1 = 8;
        t.Param2 = 100;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType106 t;
        t.SkillId1 = kPlain;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType107 t;
        t.ChangeFrom = 1;
        t.ChangeTo = 2;
        t.PlusValue = 100;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType108 t;
        t.Param1 = kMarkBuff;
        t.Param2 = 1;
        t.Param3 = 100;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType109 t;
        t.Param1 = kMarkBuff;
        t.Param2 = 5000;
        t.Param3 = 1;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType110 t;
        t.Param1 = 1;
        t.Param2 = kPlain;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType111 t;
        t.Param1 = kPlain;
        t.Param2 = 1;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType112 t;
        t.Param1 = 1000;
        t.Param2 = 5000;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType113 t;
        t.Param1 = 1000;
        t.Param2 = 1000;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType115 t;
        t.Param1 = 1;  // trap record 1
        t.Param2 = 1;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType116 t;
        t.Param1 = kPlain;
        t.Param2 = -100;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType117 t;
        // The parameters are plain integers, so the shape goes in as the number of its enum value.
        t.Param1 = static_cast<int>(cfg::EShape::Circle);
        t.Param2 = 300;
        t.Param5 = 5000;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType119 t;
        t.Param1 = 1;
        t.Param2 = 10000;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType120 t;
        t.Param1 = 1;
        t.Param2 = kMarkBuff;
        types.push_back(Type(std::move(t)));
    }
    {
        cfg::EffectType121 t;
        t.Param1 = 1000;
        t.Param2 = 1;
        types.push_back(Type(std::move(t)));
    }
    return types;
}

// Every effect type, on the basic attack and on the hero's own list; the
// decisions take turns and always hold.
std::vector<cfg::Combat::FFSkillEffectCfg> Effects(std::vector<int>& ids) {
    // Two separate lists, because the owning pointers cannot be copied and each type is needed in
    // two rows.
    std::vector<std::unique_ptr<cfg::EffectType>> types = EffectTypes();
    std::vector<std::unique_ptr<cfg::EffectType>> clones = EffectTypes();
    // Each type twice: at the hurt of a hit and at the start of a cast.
    std::vector<cfg::Combat::FFSkillEffectCfg> rows(2 * types.size());
    // With 18 types, rows 0 to 17 are the hurt copies with IDs 5000 to 5017, and rows 18 to 35 the
    // cast copies with IDs 5100 to 5117. Row 20, for example, has index 20 % 18 = 2, so it is ID
    // 5102 and holds an EffectType104.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        cfg::Combat::FFSkillEffectCfg& e = rows[i];
        const bool hurt = i < types.size();
        e.ID = (hurt ? 5000 : 5100) + static_cast<int>(i % types.size());
        e.OccursNode = hurt ? 2 : 7;
        e.EffectField = AT::Attack;
        e.EffectField2 = AT::HP;
        e.Param1 = 10000;
        // Each slot of the two lists is moved out exactly once. This must come before the check
        // for EffectType115 below, which looks at the type held by the row.
        e.EffectType = hurt ? std::move(types[i]) : std::move(clones[i % types.size()]);
        e.DecisionTarget = cfg::DecisionTarget::Caster;
        // Since 18 % 4 is 2, the two copies of a type get different decisions: the first type has
        // none in row 0 and the HP rate in row 18.
        switch (i % 4) {
            case 0:
                e.DecisionType = std::make_unique<cfg::DecisionTypeNone>();
                break;
            case 1: {
                auto d = std::make_unique<cfg::DecisionTypeBuffLayer>();
                d->CheckBuffId = kMarkBuff;
                d->CheckBuffLayer = 0;
                e.DecisionType = std::move(d);
                break;
            }
            case 2: {
                auto d = std::make_unique<cfg::DecisionTypeHPRate>();
                // The bounds are in ten-thousandths, so 0 to 10000 spans the whole HP range.
                d->LowerRate = 0;
                d->UpperRate = 10000;
                e.DecisionType = std::move(d);
                break;
            }
            default: {
                auto d = std::make_unique<cfg::DecisionTypeCamp>();
                d->CampID = 1;  // caster and target on different sides
                e.DecisionType = std::move(d);
                break;
            }
        }
        // Laid on every hit, traps would lay traps with their own hits without
        // end: only a normal attack lays one.
        if (dynamic_cast<const cfg::EffectType115*>(e.EffectType.get()) != nullptr) e.WorkType = 1;
        // Appends without clearing, so the caller passes an empty list and gets the IDs in row
        // order.
        ids.push_back(e.ID);
    }
    return rows;
}

// Needs the IDs that Effects collected. Rows 0 to 7 are the special-effect buffs, row 8 is the
// mark buff and row 9 the effects buff; the blocks below address them by these indices.
std::vector<cfg::Combat::FFBuffCfg> Buffs(const std::vector<int>& effectIds) {
    std::vector<cfg::Combat::FFBuffCfg> rows(10);
    for (int i = 0; i < 10; ++i) {
        rows[i].ID = i < 8 ? kFirstBuff + i : (i == 8 ? kMarkBuff : kEffectsBuff);
        rows[i].Time = 300;
        rows[i].TargetType = cfg::TargetType::Self;
        rows[i].TargetSide = cfg::SideType::Friend;
        rows[i].MaxOverlayLayer = 1;
    }
    // The hero's own effect list, so every effect also applies from the
    // role's side of a hit.
    rows[9].Time = 0;
    // This buff holds the same IDs as the basic attack. Its zero time replaces the 300 set in the
    // loop and makes it the lasting one.
    rows[9].AdditionalEffects = effectIds;
    // 1001 acts on a shield left at the end, 1002 on a hit that breaks one.
    for (int i : {0, 1}) {
        rows[i].ShieldRelyOwner = true;
        rows[i].ShieldClass = cfg::ShieldClass::Measure;
        // The shield value is a share of this attribute in ten-thousandths. With the hero's
        // 1000000 HP, 10000 gives a shield of 1000000 and 1 gives 1000000 * 1 / 10000 = 100.
        rows[i].ShieldValueX = AT::HP;
        rows[i].ShieldValue = i == 0 ? 10000 : 1;  // the hero's whole HP; 100, which a hit breaks
    }
    {
        auto s = std::make_unique<cfg::SpecialEffects1001>();
        s->Recover = 100;
        s->SkillId = kPlain;
        rows[0].SpecialEffects = std::move(s);
    }
    {
        auto s = std::make_unique<cfg::SpecialEffects1002>();
        s->Attr = AT::Attack;
        s->PlusValue = 1000;
        rows[1].SpecialEffects = std::move(s);
    }
    {
        auto s = std::make_unique<cfg::SpecialEffects1003>();
        s->Skills = {kPlain};
        s->Cdtime = 100;
        rows[2].SpecialEffects = std::move(s);
    }
    {
        auto s = std::make_unique<cfg::SpecialEffects1004>();
        s->SkillId = kPlain;
        s->BuffId = kMarkBuff;
        rows[3].SpecialEffects = std::move(s);
    }
    {
        auto s = std::make_unique<cfg::SpecialEffects1005>();
        s->BuffId1 = kMarkBuff;
        s->BuffId2 = kMarkBuff;
        rows[4].SpecialEffects = std::move(s);
    }
    {
        auto s = std::make_unique<cfg::SpecialEffects1006>();
        s->ChageRadius = 40;
        rows[5].SpecialEffects = std::move(s);
    }
    {
        auto s = std::make_unique<cfg::SpecialEffects1007>();
        s->SkillId1 = kPlain;
        // Skill 104 has a row in the skill table because this effect names it as the second skill.
        s->SkillId2 = kPlain + 1;
        rows[6].SpecialEffects = std::move(s);
    }
    {
        auto s = std::make_unique<cfg::SpecialEffects1008>();
        s->PlusValue = 1000;
        rows[7].SpecialEffects = std::move(s);
    }
    return rows;
}

// One row for each fly mode, with Ids one above the index: skill 124 uses missile 5, which is
// rows[4] with FlyMode100. The common numbers go on every row, whatever its mode.
std::vector<cfg::Combat::FFMissileCfg> MissileRows() {
    std::vector<cfg::Combat::FFMissileCfg> rows(6);
    for (int i = 0; i < 6; ++i) {
        rows[i].Id = i + 1;
        rows[i].FlySpeed = 500;
        rows[i].FlyRange = 800;
        rows[i].FlyTime = 1000;
        rows[i].FlyGravity = 1000;
        rows[i].FlyHeight = 100;
        rows[i].LeftAttackCount = 1;
        rows[i].LightningTotalTime = 300;
        rows[i].BoomerangMaxHitTimes = 2;
    }
    rows[0].FlyMode = std::make_unique<cfg::FlyMode0>();
    rows[1].FlyMode = std::make_unique<cfg::FlyMode1>();
    rows[2].FlyMode = std::make_unique<cfg::FlyMode2>();
    auto m3 = std::make_unique<cfg::FlyMode3>();
    m3->FlyParam2 = 100;
    m3->FlyParam3 = 100;
    rows[3].FlyMode = std::move(m3);
    auto m100 = std::make_unique<cfg::FlyMode100>();
    m100->FlyParams0 = 100;
    m100->FlyParams1 = 100;
    m100->FlyParams2 = 100;
    rows[4].FlyMode = std::move(m100);
    auto m101 = std::make_unique<cfg::FlyMode101>();
    m101->FlyParams0 = 100;
    rows[5].FlyMode = std::move(m101);
    return rows;
}

// Follow type n sits in the row with ID n + 1, which skill 130 + n lays. Trap 1 is also the one
// that EffectType115 names.
std::vector<cfg::Combat::FFPitfallCfg> TrapRows() {
    std::vector<cfg::Combat::FFPitfallCfg> rows(7);
    for (int i = 0; i < 7; ++i) {
        rows[i].ID = i + 1;
        rows[i].DuringTime = 600;
        rows[i].ShapeType = cfg::EShape::Circle;
        rows[i].WithinAreaParam = {150, 0, 0};
        rows[i].Speed = 200;
        // The trap strikes through kPlain, which is given no effect list of its own below; the
        // hero's effects buff still brings its list to the hero's hits.
        rows[i].TriggerAction = kPlain;
        rows[i].TriggerInterval = 200;
    }
    rows[0].FollowType = std::make_unique<cfg::followType0>();
    rows[1].FollowType = std::make_unique<cfg::followType1>();
    auto f2 = std::make_unique<cfg::followType2>();
    f2->HasPosOffset = true;
    rows[2].FollowType = std::move(f2);
    rows[3].FollowType = std::make_unique<cfg::followType3>();
    rows[4].FollowType = std::make_unique<cfg::followType4>();
    auto f5 = std::make_unique<cfg::followType5>();
    f5->FollowRange = 500;
    rows[5].FollowType = std::move(f5);
    auto f6 = std::make_unique<cfg::followType6>();
    f6->RotateSpeed = 90;
    rows[6].FollowType = std::move(f6);
    return rows;
}

}  // namespace

// Add serialises the rows at once, so temporaries are fine, but a table must be complete before it
// is added: a row pushed afterwards would not reach the data.
std::vector<BattleSetup> CoverageBattles() {
    DesignData data;
    std::vector<int> effectIds;
    // Must run first, as it fills effectIds for both the buff table and the basic attack.
    data.Add("combat_ffskilleffect", Effects(effectIds));
    data.Add("combat_ffbuff", Buffs(effectIds));
    data.Add("combat_ffmissile", MissileRows());
    data.Add("combat_ffpitfall", TrapRows());
    data.Add("combat_ffskillaction", Timelines());

    std::vector<cfg::Combat::FFHeroCfg> heroes;
    heroes.push_back(HeroRow(kHero, {kBasic}));
    heroes.push_back(HeroRow(kMonster, {21}));
    data.Add("combat_ffhero", heroes);

    std::vector<cfg::Combat::FFSkillCfg> skills;
    // Collects the 17 skills with their own castable groups (4 timelines, 6 missiles, 7 traps);
    // the tick callback later walks the same list.
    std::vector<int> castable;
    skills.push_back(SkillRow(kBasic, 400, 80));
    skills.back().NormalAttack = true;
    skills.back().AdditionalEffects = effectIds;
    for (int i = 0; i < 8; ++i) skills.back().BuffIDs.push_back(kFirstBuff + i);
    // Neither this skill nor the next joins castable or gets a group; they are reached through the
    // events, effects, buffs and traps that name them.
    skills.push_back(SkillRow(kPlain, 300, 200));
    skills.push_back(SkillRow(kPlain + 1, 300, 200));
    for (int i = 0; i < 4; ++i) {
        skills.push_back(SkillRow(kFirstAction + i, 1500, 300));
        // Must spell the name exactly as Timelines does, since the string is the link between the
        // two tables.
        skills.back().ActionName = "timeline" + std::to_string(i);
        skills.back().SkillStartAddBuff = kFirstBuff;  // a shield, for 1001
        castable.push_back(kFirstAction + i);
    }
    for (int i = 0; i < 6; ++i) {
        skills.push_back(SkillRow(kFirstMissile + i, 1500, 600));
        skills.back().MissileId = i + 1;
        skills.back().CastType = {cfg::CastType::Shoot};
        skills.back().SkillStartAddBuff = kFirstBuff + 1;  // a thin shield, for 1002
        castable.push_back(kFirstMissile + i);
    }
    for (int i = 0; i < 7; ++i) {
        skills.push_back(SkillRow(kFirstTrap + i, 1500, 400));
        skills.back().PitfallId = i + 1;
        castable.push_back(kFirstTrap + i);
    }
    skills.push_back(SkillRow(21, 900, 80));
    skills.back().NormalAttack = true;
    data.Add("combat_ffskill", skills);

    std::vector<cfg::Combat::FFSkillGroupCfg> groups;
    // Runs through the groups of both fighters so that no ID repeats: 1 for the basic attack, 2 to
    // 18 for the castable skills, 19 to 26 and 27 for the buffs, 28 for the monster.
    int gid = 1;
    groups.push_back(GroupRow(gid++, kHero, kBasic, 1));
    for (int id : castable) groups.push_back(GroupRow(gid++, kHero, id, 2));
    // Groups that only add a buff: the effects buff, and each special-effect
    // buff once more at the start.
    for (int buff = kFirstBuff; buff < kFirstBuff + 8; ++buff) {
        // Skill 0 stands for no skill here; the buff set on the next line is the group's whole
        // content.
        groups.push_back(GroupRow(gid++, kHero, 0, 3));
        groups.back().Buff = buff;
    }
    groups.push_back(GroupRow(gid++, kHero, 0, 3));
    groups.back().Buff = kEffectsBuff;
    groups.push_back(GroupRow(gid++, kMonster, 21, 1));
    data.Add("combat_ffskillgroup", groups);

    BattleSetup b;
    // Copies the finished blocks, so later changes to data would not show in the battle.
    b.design = std::make_shared<const DesignData>(data);
    b.hero.heroTid = kHero;
    // The first number is the HP from which the shield buffs take their share; lowering it shrinks
    // the thin shield too.
    b.hero.extraAttr = Attrs(1000000, 50, 300);
    for (int i = 0; i < 6; ++i) {
        const int y = (i % 3 - 1) * 60;
        // Monsters arrive one every 60 ticks in three lanes, each 70 further out. For i = 4 that
        // is tick 240 at x 530, y 0. The values follow the field order of Spawn, and the side is
        // left at its default, enemy.
        b.spawns.push_back({i * 60, kMonster, {250 + 70 * i, y, 0}, 200000, 500, 150});
    }
    // At one chance every 12 ticks this allows at most 125 casts from the callback, about seven
    // rounds of the 17 skills if the hero were idle each time.
    b.maxTicks = 1500;
    // Every castable skill is cast in turn whenever the hero stands idle, so
    // each one runs whatever the hero's own choice of skill.
    b.onTick = [castable, next = std::size_t{0}](Logic& logic, int tick) mutable {
        Role* hero = logic.MainGamePlayer();
        if (hero == nullptr || hero->IsDead()) return;
        // Checked before the turn advances, so a busy hero delays the next skill instead of
        // skipping it.
        if (tick % 12 != 0 || hero->CurrState != RoleState::Idle) return;
        // The counter lives in the callback and wraps after the last skill. It moves on even if
        // the hero has no active skill with this ID, so one missing skill cannot block the rest.
        const int id = castable[next++ % castable.size()];
        for (Skill* s : hero->ActiveSkills) {
            if (s->ID == id) {
                hero->CastSkill(s);
                break;
            }
        }
    };
    std::vector<BattleSetup> out;
    out.push_back(std::move(b));
    return out;
}

}  // namespace App::Runtime::Battle::Scenario
