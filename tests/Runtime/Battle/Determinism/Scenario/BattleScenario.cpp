/*
 * Builds small battles from in-code design data and runs them in the engine, alone or side by
 * side, hashing the state tick by tick. RunTogether serves the data, sets the global clock and log
 * switches, starts a Running for each battle and steps the engine until all are done. Each Running
 * hooks two callbacks into its Logic: one spawns monsters and runs the setup's own hook, the other
 * records the hash and decides the result. The recording views share one call counter for the
 * process. SchemaRuleKinds lists the rule kinds that a battle's coverage is compared with.
 */
#include "tests/Runtime/Battle/Determinism/Scenario/BattleScenario.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <string_view>

#include "App/Config/ConfigManager.h"
#include "App/Config/SchemaInfo.h"
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Battle/Determinism/Scenario/ScenarioRows.h"
#include "tools/battlesim/BattleHash.h"

namespace App::Runtime::Battle::Scenario {

namespace {

// Views that only count what reaches them. Role and effect views are real
// controllers the roles and missiles hold, so a battle that reads anything
// back from its views would show it in the hash.
struct Recording {
    // Only ever grows. RunTogether notes the value at its start and reports the difference, so
    // earlier runs do not count.
    std::size_t calls = 0;
};
Recording& Record() {
    static Recording r;
    return r;
}

// Counts four of the calls and leaves the rest to the null controller it derives from.
class RecordingController : public NullElementController {
public:
    void SetPosition(const Vell::TSVector&) override { ++Record().calls; }
    void SetDirection(const Vell::TSVector&) override { ++Record().calls; }
    void Highlight(bool) override { ++Record().calls; }
    void OnFrameUpdate(float) override { ++Record().calls; }
};

// Controllers live until the process ends: a pooled element may still hold
// one after its battle.
std::deque<RecordingController>& Controllers() {
    // A deque, because roles and missiles keep pointers to these elements: emplace_back on a deque
    // leaves existing elements where they are, while a growing vector would move them.
    static std::deque<RecordingController> all;
    return all;
}

class RecordingFactory : public ICreateManager {
public:
    void CreateRoleController(Role* role) override {
        ++Record().calls;
        role->SetController(&Controllers().emplace_back());
    }
    void CreateEffectController(Missile* effect) override {
        ++Record().calls;
        effect->SetController(&Controllers().emplace_back());
    }
    // Counted like the others, but no effect object exists, so the battle gets null back and has
    // to run the same with it.
    ObjectAgent* CreateEffect(const std::string&, Vell::Vector3, Vell::Vector3, Vell::Vector3) override {
        ++Record().calls;
        return nullptr;
    }
    void Unspawn(ObjectAgent*) override { ++Record().calls; }
};

class RecordingPopups : public IPopupText {
public:
    void CreateText(cfg::PopupType, const std::string&, const std::string&, Role*, Role*, bool, int, Buff*,
                    const std::string&, Skill*) override {
        ++Record().calls;
    }
    void Update(float) override { ++Record().calls; }
    // The empty overrides here and in the camera leave the counter alone, so viewCalls is not the
    // number of all calls made to the views.
    void ClearAllTexts() override {}
    void ClearCamera() override {}
    void SetMaingamePlayer(Role*) override { ++Record().calls; }
};

class RecordingCamera : public IBattleCamera {
public:
    void InitCameraPos() override { ++Record().calls; }
    void RestoreCamera() override {}
    void ShakeCamera(float, float, float) override { ++Record().calls; }
    void ClearAllWeatherEff() override {}
    void SetFollowModeFF() override { ++Record().calls; }
    void SetCameraCanSwipe(bool) override {}
    void MarkChangeRole() override { ++Record().calls; }
};

// The drawn scene's effect hooks, counted.
class RecordingScene : public BattleInstance {
public:
    ObjectAgent* PlayEffect(const std::string&, Vell::Vector3, Vell::Vector3, Vell::Vector3) override {
        ++Record().calls;
        return nullptr;
    }
    void PlayRoleEffect(Role*, const PlayEffectEvent&) override { ++Record().calls; }
};

// Creates the monsters whose spawn tick is exactly this one. The whole list is scanned each time,
// so it need not be sorted, but monsters of one tick join in list order, and that order has to
// stay fixed for runs to repeat.
void SpawnDue(Logic& logic, const std::vector<Spawn>& spawns, int tick) {
    for (const Spawn& s : spawns) {
        if (s.tick != tick) continue;
        RoleConfig cfg;
        // A negative side marks a monster.
        cfg.IsMonster = s.side < 0;
        Role* m = logic.CreateCombatMonster(s.monster, cfg, s.at, Attrs(s.hp, s.attack, s.moveSpeed), false,
                                            s.side, nullptr);
        // A monster that could not be created is skipped without a message, and the battle goes on
        // with fewer enemies.
        if (m == nullptr) continue;
        logic.AddRole(m);
        m->IsPlayerControlled = false;
        m->AutoAttack = true;
    }
}

}  // namespace

std::uint64_t TickHash(const Logic& logic) {
    return BattleStateHash(logic);
}

// Decodes the blocks into a new set of tables at each call, apart from the data RunTogether serves
// to the battles.
std::shared_ptr<cfg::Tables> DesignData::Build() const {
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf(blocks));
    return tables;
}

namespace {

// One battle of a run: its scene object and what it has recorded so far.
struct Running {
    // Points into the vector given to RunTogether, which must outlive the run.
    const BattleSetup* battle = nullptr;
    Outcome out;
    // Counts the calls of the update callback: 1 during the first, 0 while Start is still placing
    // the opening monsters.
    int tick = 0;
    // The latest spawn tick in the setup. No victory is given before it.
    int lastSpawn = 0;
    // Set once the result is decided or the tick limit reached: the ticks the
    // engine runs afterwards are not recorded.
    bool done = false;
    Vell::Ref<Vell::GameObject> root;
    // Both this and logic are borrowed from components on root, so neither may be used once
    // CleanUp has destroyed it.
    BattleInstance* scene = nullptr;
    Logic* logic = nullptr;
    // The presentation the battle shows itself in; none headless.
    BattleViews views;

    // Sets views, heroes and both callbacks before the battle starts, so that the first tick
    // already finds them. The callbacks capture this, so the object must not move afterwards.
    void Start(const Options& options) {
        root = Vell::GameObject::Create("FFBattle");
        // A scene from the caller wins over the recording scene. The recording factory, popups and
        // camera still take part then, as they come in through views.
        if (options.makeScene) {
            scene = options.makeScene(*root);
        } else {
            scene = options.recordingViews ? root->AddComponent<RecordingScene>().get()
                                           : root->AddComponent<BattleInstance>().get();
        }
        FFBattleDriver* driver = root->AddComponent<FFBattleDriver>().get();
        logic = driver->Logic.get();
        logic->Views() = views;
        logic->SetHeroList({battle->hero}, {});
        // Spawns come before the setup's hook, so onTick already sees the monsters that join on
        // the same tick.
        logic->SetLuaBattleUpdateFunc([this](FP) {
            ++tick;
            SpawnDue(*logic, battle->spawns, tick);
            if (battle->onTick) battle->onTick(*logic, tick);
        });
        for (const Spawn& s : battle->spawns) lastSpawn = s.tick > lastSpawn ? s.tick : lastSpawn;
        logic->SetCheckFFBattleResultFunction([this](int) {
            // The ticks after the result or the limit depend on where the
            // engine frame ends.
            if (done || out.result != BATTLE_RESULT::BATTLE_RESULT_DEFAULT) return;
            // With maxTicks 100, tick 100 is still recorded and tick 101 is not. Zero means no
            // limit.
            if (battle->maxTicks > 0 && tick > battle->maxTicks) return;
            // Hashed before the result is decided, so the deciding tick is part of the record and
            // FinishBattle cannot affect its hash.
            out.tickHashes.push_back(TickHash(*logic));
            out.ticks = logic->LogicFrameCount;
            Role* p = logic->MainGamePlayer();
            // The hero's death is tested first, so a hero who falls on the same tick as the last
            // enemy loses. An empty field wins only from the last spawn tick on: with spawns at 0
            // and 90, killing the first wave by tick 60 does not end the battle.
            if (p == nullptr || p->IsDead()) {
                out.result = BATTLE_RESULT::BATTLE_RESULT_DEFEAT;
            } else if (tick >= lastSpawn && logic->AliveCount[cfg::SideType::Enemy] == 0) {
                out.result = BATTLE_RESULT::BATTLE_RESULT_VICTORY;
            }
            if (out.result != BATTLE_RESULT::BATTLE_RESULT_DEFAULT) logic->FinishBattle(out.result);
        });

        BattleManager::StartLocalBattle(*logic, options.seed);
        logic->StartNormalBattle();
        // The main player is looked up only after the start, and may be null. With heroByAI it
        // gets the same two flags as a spawned monster.
        if (Role* p = logic->MainGamePlayer(); p != nullptr && battle->heroByAI) {
            p->IsPlayerControlled = false;
            p->AutoAttack = true;
        }
        // The update callback starts at tick 1, so monsters due at tick 0 have to be placed here.
        SpawnDue(*logic, battle->spawns, 0);
    }

    // Before each engine frame.
    void Check() {
        // Once done, the battle stays done and its coverage copy is not taken again.
        if (done) return;
        if (out.result != BATTLE_RESULT::BATTLE_RESULT_DEFAULT ||
            (battle->maxTicks > 0 && tick >= battle->maxTicks)) {
            done = true;
            // Copied now, because the engine goes on stepping this battle while others in the run
            // are unfinished.
            out.coverage = std::make_shared<RuleCoverage>(logic->Coverage);
        }
    }

    void CleanUp() {
        // Still empty if the frames ran out before the battle was done. It has to be copied before
        // the logic is cleaned up.
        if (!out.coverage) out.coverage = std::make_shared<RuleCoverage>(logic->Coverage);
        // Zero stands for a battle that recorded no tick.
        out.finalHash = out.tickHashes.empty() ? 0 : out.tickHashes.back();
        // The root goes last, since the logic and the scene used just before belong to its
        // components.
        logic->OnBattleCleanUp();
        scene->CleanUpMemory();
        Vell::Object::Destroy(root);
    }
};

}  // namespace

// Runs all battles in one engine and returns their outcomes in the order given. An empty list
// returns before any global is touched.
std::vector<Outcome> RunTogether(const std::vector<BattleSetup>& battles, const Options& options) {
    if (battles.empty()) return {};
    // Only the first battle's data is served, so battles run together must share one design, and
    // the first must have it set.
    ConfigTest::ServeDesignData(ConfigTest::ContainerOf(battles.front().design->blocks));
    // These settings hold for the whole process. They are put back at the end so that the next run
    // starts from the same values.
    const float fixedBefore = Vell::Time::fixedDeltaTime;
    const float scaleBefore = Vell::Time::timeScale;
    const bool logBefore = Global::BattleLog;
    Vell::Time::fixedDeltaTime = options.fixedSeconds;
    Vell::Time::timeScale = options.timeScale;
    Global::BattleLog = options.battleLog;

    // One set of recorders serves every battle of the run. They live on this stack frame, which
    // lasts until after the battles are cleaned up.
    RecordingFactory factory;
    RecordingPopups popups;
    RecordingCamera camera;
    const std::size_t callsBefore = Record().calls;
    // Held by pointer because the callbacks set in Start capture the object's address, which a
    // growing vector of plain values would change.
    std::vector<std::unique_ptr<Running>> running;
    for (const BattleSetup& b : battles) {
        running.push_back(std::make_unique<Running>());
        running.back()->battle = &b;
        // The caller's views go in first. Recording then replaces three of them and leaves the
        // others as given.
        running.back()->views = options.views;
        if (options.recordingViews) {
            running.back()->views.createManager = &factory;
            running.back()->views.popupText = &popups;
            running.back()->views.camera = &camera;
        }
    }
    for (auto& r : running) r->Start(options);

    // maxFrames ends a run that never finishes; such a battle keeps the default result. Check
    // comes before each Step, so a battle decided in one frame is marked done before the next.
    for (int i = 0; i < options.maxFrames; ++i) {
        bool allDone = true;
        for (auto& r : running) {
            r->Check();
            allDone = allDone && r->done;
        }
        if (allDone) break;
        // One step advances all battles, the finished ones included.
        Vell::Engine::Step(options.frameSeconds);
    }
    for (auto& r : running) r->CleanUp();
    // One more frame after the clean-up, while the recorders still exist and the run's time
    // settings still apply.
    Vell::Engine::Step(options.frameSeconds);

    std::vector<Outcome> outs;
    for (auto& r : running) outs.push_back(std::move(r->out));
    running.clear();
    // The calls of all battles together: each run shares the counter.
    outs.front().viewCalls = Record().calls - callsBefore;
    Vell::Time::fixedDeltaTime = fixedBefore;
    Vell::Time::timeScale = scaleBefore;
    Global::BattleLog = logBefore;
    return outs;
}

Outcome Run(const BattleSetup& battle, const Options& options) {
    return RunTogether({battle}, options).front();
}

// Hero 1001 against two waves of one melee and one shooting monster. The hero's attack steers the
// outcome: the tests expect 400 to win and 5 to lose.
BattleSetup DuelBattle(std::int64_t heroAttack, bool withArt, DuelExtra extra) {
    // extra holds a single value, so at most one of the two flags is true.
    const bool withGrab = extra == DuelExtra::Grab, withTransform = extra == DuelExtra::Transform;
    DesignData data;
    std::vector<cfg::Combat::FFHeroCfg> heroes;
    heroes.push_back(HeroRow(1001, {11}));
    heroes.push_back(HeroRow(2001, {21}));
    heroes.push_back(HeroRow(2002, {22}));
    heroes[1].BirthTime = 200;
    // Must stay the fourth row, because the art block below reaches it as heroes[3].
    if (withTransform) heroes.push_back(HeroRow(1002, {14}));
    if (withArt) {
        if (withTransform) heroes[3].Model = "Hero_SwordSpirit";
        heroes[0].Model = "Hero_SwordSpirit";
        heroes[1].Model = "Monster_Wolf";
        heroes[2].Model = "Monster_Bat";
        // The monsters flash when hit.
        heroes[1].RedFlash = heroes[2].RedFlash = 100;
        // A playable hero in its outfit, which trails the ribbon "sash".
        heroes[0].RoleType = 1;
        heroes[0].Clothes = 1;
        std::vector<cfg::Combat::FFFashionCfg> outfits(1);
        outfits[0].Key = 1;
        outfits[0].Resource = {cfg::Text("Hero_SwordSpirit")};
        outfits[0].RibbonName = cfg::Text("sash");
        data.Add("combat_fffashion", outfits);
    }
    data.Add("combat_ffhero", heroes);

    // Each skills.back() line changes the row pushed just above it, so the two must stay together.
    std::vector<cfg::Combat::FFSkillCfg> skills;
    skills.push_back(SkillRow(11, 500, 60));  // the hero's melee basic attack
    skills.back().NormalAttack = true;
    skills.push_back(SkillRow(12, 1500, 600));  // a missile
    skills.back().MissileId = 1;
    skills.back().CastType = {cfg::CastType::Shoot};
    skills.push_back(SkillRow(13, 3000, 300));  // a trap laid on an action timeline
    skills.back().PitfallId = 1;
    skills.back().ActionName = "lay";
    skills.push_back(SkillRow(14, 300, 120));  // the transformed hero's wide quick strike
    skills.back().NormalAttack = true;
    skills.push_back(SkillRow(21, 800, 60));  // monster melee
    skills.back().NormalAttack = true;
    skills.push_back(SkillRow(22, 1200, 400));  // monster shot
    skills.back().NormalAttack = true;
    skills.back().MissileId = 2;
    skills.back().CastType = {cfg::CastType::Shoot};
    data.Add("combat_ffskill", skills);

    std::vector<cfg::Combat::FFSkillGroupCfg> groups;
    groups.push_back(GroupRow(1, 1001, 11, 1));
    groups.push_back(GroupRow(2, 1001, 12, 2));
    groups.push_back(GroupRow(3, 1001, 13, 3));
    groups.push_back(GroupRow(4, 2001, 21, 1));
    groups.push_back(GroupRow(5, 2002, 22, 1));
    // This group and skill 14 are in the data even when hero 1002 is not.
    groups.push_back(GroupRow(6, 1002, 14, 1));
    data.Add("combat_ffskillgroup", groups);

    // Skill 13 finds this timeline by the name "lay" for hero 1001. Its events at 100 and 200 both
    // lie within the total of 400.
    std::vector<cfg::Combat::FFSkillActionCfg> actions(1);
    actions[0].HeroId = 1001;
    actions[0].ActionName = "lay";
    actions[0].ActionDuration.TotalTime = 400;
    actions[0].Events.resize(2);
    actions[0].Events[0].Action = "attackpoint";
    actions[0].Events[0].Time = 100;
    actions[0].Events[0].ActionType = std::make_unique<cfg::attackpoint>();
    actions[0].Events[1].Action = "shakecamera";
    actions[0].Events[1].Time = 200;
    actions[0].Events[1].ActionType = std::make_unique<cfg::shakecamera>();
    data.Add("combat_ffskillaction", actions);

    // Skill 12 refers to missile 1 and skill 22 to missile 2. They use different fly modes, so the
    // duel covers two of them.
    std::vector<cfg::Combat::FFMissileCfg> missiles(2);
    missiles[0].Id = 1;
    missiles[0].FlyMode = std::make_unique<cfg::FlyMode0>();
    missiles[0].FlySpeed = 600;
    missiles[0].FlyRange = 900;
    missiles[0].LeftAttackCount = 1;
    missiles[1].Id = 2;
    missiles[1].FlyMode = std::make_unique<cfg::FlyMode2>();
    missiles[1].FlySpeed = 400;
    missiles[1].FlyGravity = 1000;
    missiles[1].LeftAttackCount = 1;
    if (withArt) {
        missiles[0].FlyResource = "fx_arrow";
        missiles[1].FlyResource = "fx_fireball";
    }
    data.Add("combat_ffmissile", missiles);

    std::vector<cfg::Combat::FFPitfallCfg> traps(1);
    traps[0].ID = 1;
    traps[0].DuringTime = 2000;
    traps[0].ShapeType = cfg::EShape::Circle;
    traps[0].WithinAreaParam = {150, 0, 0};
    traps[0].FollowType = std::make_unique<cfg::followType0>();
    // The id of the hero's melee skill. The interval of 500 fits four times into the trap's time
    // of 2000.
    traps[0].TriggerAction = 11;
    traps[0].TriggerInterval = 500;
    data.Add("combat_ffpitfall", traps);

    // Being constexpr, these can be used in the tick hook below without a capture.
    constexpr int kGrab = 901, kTransform = 902;
    if (withGrab || withTransform) {
        std::vector<cfg::Combat::FFBuffCfg> buffs(1);
        buffs[0].ID = withGrab ? kGrab : kTransform;
        buffs[0].Time = withGrab ? 500 : 1000;
        buffs[0].MaxOverlayLayer = 1;
        if (withGrab) buffs[0].GrabPoint = "RightWeapon";
        if (withTransform) {
            buffs[0].TransformHero = 1002;
            buffs[0].ModelScaling = 2000;
        }
        data.Add("combat_ffbuff", buffs);
    }

    BattleSetup b;
    // Copies of the setup share this one const design, which also lets them run together.
    b.design = std::make_shared<const DesignData>(data);
    b.hero.heroTid = 1001;
    b.hero.extraAttr = Attrs(3000, heroAttack, 300);
    b.spawns = {{0, 2001, {300, 0, 0}, 900, 60, 200},
                {0, 2002, {520, 40, 0}, 700, 40, 150},
                {90, 2001, {450, -40, 0}, 900, 60, 200},
                {90, 2002, {600, 0, 0}, 700, 40, 150}};
    // The flags are captured by value, as the hook is called long after this function has
    // returned.
    b.onTick = [withGrab, withTransform](Logic& logic, int tick) {
        Role* hero = logic.MainGamePlayer();
        if (hero == nullptr || hero->IsDead()) return;
        // Ticks count from 1, so the first transformation comes at tick 60, then 120 and so on.
        if (withTransform && tick % 60 == 0) hero->AddBuff(kTransform, hero, false, 0);
        if (withGrab && tick % 40 == 0) {
            // Picks the nearest living enemy. The strict comparison keeps the earlier one in
            // AllRoleList on a tie, so equal distances give the same choice in every run.
            Role* nearest = nullptr;
            for (Role* r : logic.AllRoleList) {
                if (r->Side != cfg::SideType::Enemy || r->IsDead()) continue;
                if (nearest == nullptr || TSVector::Distance(r->CurrPosition, hero->CurrPosition) <
                                              TSVector::Distance(nearest->CurrPosition, hero->CurrPosition))
                    nearest = r;
            }
            if (nearest != nullptr) nearest->AddBuff(kGrab, hero, false, 0);
        }
        // On ticks 20, 40, 60 and so on, a missile of skill 12 is fired directly, whatever the
        // hero's AI casts. If no active skill has that ID, nothing is fired.
        if (tick % 20 != 0) return;
        for (Skill* s : hero->ActiveSkills) {
            if (s->ID != 12) continue;
            Missile* m = Missile::CreateMissile(s, cfg::MissileType::Missile,
                                                hero->CurrPosition + TSVector{0, 0, 50}, {1, 0, 0}, &logic);
            if (m != nullptr) logic.AddMissile(m);
        }
    };
    return b;
}

// Gives "?" for a kind it does not list, so a message can still be printed.
const char* NameOf(RuleKind kind) {
    switch (kind) {
        case RuleKind::SkillAction:
            return "skill action";
        case RuleKind::SkillEffect:
            return "skill effect";
        case RuleKind::Decision:
            return "decision";
        case RuleKind::BuffSpecialEffect:
            return "buff special effect";
        case RuleKind::MissileFlyMode:
            return "missile fly mode";
        case RuleKind::TrapFollowType:
            return "trap follow type";
        default:
            return "?";
    }
}

// Lists every subclass of the six rule families with its numeric id, sorted by kind and then id.
// Coverage is counted under the same pairs.
std::vector<KindId> SchemaRuleKinds() {
    // The action kinds count in the timeline's own order; the decision kinds
    // by name; the others carry their id at the end of the subclass name.
    static const char* const kActions[] = {"attackpoint",     "dash",      "teleport",    "skill",
                                           "position",        "playvoice", "playsound",   "hide",
                                           "shakecamera",     "overblack", "rotateface",  "standchannel",
                                           "allowsspell",     "jump",      "reversejump", "fly",
                                           "changeflyheight", "command",   "clone"};
    // The position in the array is the id, so DecisionTypeHPRate is 2. Reordering the names would
    // change the ids, and the loops below repeat the array lengths 19 and 4.
    static const char* const kDecisions[] = {"DecisionTypeNone", "DecisionTypeBuffLayer",
                                             "DecisionTypeHPRate", "DecisionTypeCamp"};
    const struct {
        const char* family;
        RuleKind kind;
    } families[] = {{"ActionType", RuleKind::SkillAction}, {"EffectType", RuleKind::SkillEffect},
                    {"DecisionType", RuleKind::Decision},  {"SpecialEffects", RuleKind::BuffSpecialEffect},
                    {"FlyMode", RuleKind::MissileFlyMode}, {"followType", RuleKind::TrapFollowType}};
    std::vector<KindId> out;
    for (const auto& f : families) {
        for (const cfg::SchemaInfo::FamilyInfo& info : cfg::SchemaInfo::Families()) {
            if (std::string_view(info.name) != f.family) continue;
            for (const char* sub : info.subclasses) {
                const std::string name = sub;
                // A subclass with no known id stays in the list with -1, so the coverage test can
                // name it.
                int id = -1;
                if (f.kind == RuleKind::SkillAction) {
                    for (int i = 0; i < 19; ++i)
                        if (name == kActions[i]) id = i;
                } else if (f.kind == RuleKind::Decision) {
                    for (int i = 0; i < 4; ++i)
                        if (name == kDecisions[i]) id = i;
                } else {
                    // Walks back over the trailing digits: for "FlyMode2" k stops at 7 and the id
                    // is 2. A name without digits at its end keeps -1.
                    std::size_t k = name.size();
                    while (k > 0 && std::isdigit(static_cast<unsigned char>(name[k - 1]))) --k;
                    if (k < name.size()) id = std::stoi(name.substr(k));
                }
                out.push_back({f.kind, id, name});
            }
        }
    }
    // Stable, so entries that tie, such as several with -1 in one family, keep the schema's order.
    std::stable_sort(out.begin(), out.end(), [](const KindId& a, const KindId& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.id < b.id;
    });
    return out;
}

}  // namespace App::Runtime::Battle::Scenario
