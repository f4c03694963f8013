/*
 * Checks what a role asks of its view, camera, scene and artifacts by putting recorders in their
 * place and comparing what they noted. Creating a role reaches the factory, which notes the model
 * name and attaches the shared view through SetController; after that, hits, control effects,
 * deaths, revivals, transforms and skills leave strings in that view's list. Roles of one test
 * write into the same list, so tests clear it after setup whose calls they do not want to compare.
 * At teardown the roles and the logic must let go of the recorders before the base cleans up.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Battle/Logic/ViewFakes.h"
#include "tests/Runtime/Battle/Roles/RoleBehaviourFixture.h"

namespace App::Runtime::Battle {
namespace {

using CE = cfg::ControlEffect;

// A role view that writes down every call the battle makes, in order.
struct RecordingView : NullElementController, IRoleView {
    // An entry is the call with the arguments that matter, so a whole sequence can be compared as
    // a list of strings.
    std::vector<std::string> calls;
    // Kept apart from calls, so that the many values of a fade do not mix into the exact call
    // lists.
    std::vector<float> alphas;
    void Note(std::string s) { calls.push_back(std::move(s)); }
    // Compares whole entries: "Highlight" alone does not find "Highlight true".
    bool Saw(const std::string& s) const {
        for (const std::string& c : calls) {
            if (c == s) return true;
        }
        return false;
    }

    float FloatingBarHideTime() const override { return 0.0f; }
    void DoHurtShake(Role*) override { Note("DoHurtShake"); }
    void Unspawn() override { Note("Unspawn"); }
    void HideFloatingBar() override { Note("HideFloatingBar"); }
    void ShowFloatingBar() override { Note("ShowFloatingBar"); }
    // The state is noted as its number, so an expectation has to build its text from the enum
    // value in the same way.
    void OnStateChange(RoleDetailState s) override { Note("State " + std::to_string(static_cast<int>(s))); }
    void ShowThisPlayer() override { Note("ShowThisPlayer"); }
    void ResetControlState() override { Note("ResetControlState"); }
    // The argument tells whether to show the role, so "Invisible false" is the entry for hiding
    // it.
    void Invisible(bool show) override { Note(show ? "Invisible true" : "Invisible false"); }
    void OnDamagedShaderChange(bool crit) override { Note(crit ? "Flash crit" : "Flash"); }
    void EnableUnaffectedShader() override { Note("EnableUnaffected"); }
    void DisableUnaffectedShader() override { Note("DisableUnaffected"); }
    void ApplyFreezeShader() override { Note("Freeze"); }
    void ApplyBanishShader() override { Note("Banish"); }
    void ApplyStoneShader() override { Note("Stone"); }
    void DisableStoneShader() override { Note("DisableStone"); }
    void ResetRoleShader() override { Note("ResetShader"); }
    void ClearShadowParts() override { Note("ClearShadowParts"); }
    void setSkinAlpha(float a) override { alphas.push_back(a); }
    void HideRockerIndicatorObj() override { Note("HideRocker"); }
    void Highlight(bool f) override { Note(f ? "Highlight true" : "Highlight false"); }
    void HideObject(int ms) override { Note("HideObject " + std::to_string(ms)); }
    void ShowRoleBigEffTime(bool show, Vell::FP time, int which) override {
        // std::to_string writes a bool as 0 or 1 and a float with six decimals, so showing for 1.5
        // s starts "BigEff 1 1.500000".
        Note("BigEff " + std::to_string(show) + " " + std::to_string(time.AsFloat()) + " " +
             std::to_string(which));
    }
    bool IsInAkill() const override { return inAkill; }
    void RockerHolding(bool holding) override { Note(holding ? "Rocker true" : "Rocker false"); }
    void ResetWing(const std::string& bone) override { Note("ResetWing " + bone); }
    // Hands out the same agent for each effect and drops the callback, so no effect reports back.
    // The agent is a member, so the pointer is good as long as this view.
    ObjectAgent* AddEffect(const std::string& name, const std::string& bone, Vell::Vector3, bool,
                           std::function<void()>) override {
        Note("AddEffect " + name + " " + bone);
        return &agent;
    }
    void RemoveEffect(IElementController* effect) override {
        // Tells the view of the agent that AddEffect gave out from any other controller, so
        // removing the wrong effect shows up in the list.
        Note(effect == &agent.view ? "RemoveEffect" : "RemoveEffect other");
    }
    // Set by a test to choose what IsInAkill answers.
    bool inAkill = false;
    Test::FakeAgent agent;
};

// Notes its model name in a list shared with the other artifacts, so the order of stops across
// several objects can be checked. The list has to be set before Stop is called, as CreateArtiObj
// does.
struct RecordingArtifact : BattleArtifact {
    std::vector<std::string>* stops = nullptr;
    void Stop() override { stops->push_back(modelName); }
};

// Attaches `view` to every role it is asked for and notes what the role
// looked like at that moment.
struct ViewFactory : ICreateManager {
    RecordingView* view = nullptr;
    std::vector<std::string> models;
    // Owns the artifacts, while callers get raw pointers. The unique_ptr keeps an object at its
    // address when the vector grows.
    std::vector<std::unique_ptr<RecordingArtifact>> artifacts;
    std::vector<std::string> stops;

    // The name is noted before the view is attached, so it must be settled by the time creation
    // asks for a view. With view null the request is still noted, but the role gets no view from
    // here.
    void CreateRoleController(Role* role) override {
        models.push_back(role->GetLastModelName());
        if (view != nullptr) role->SetController(view);
    }
    void CreateEffectController(Missile*) override {}
    ObjectAgent* CreateEffect(const std::string&, Vell::Vector3, Vell::Vector3, Vell::Vector3) override {
        return nullptr;
    }
    void Unspawn(ObjectAgent*) override {}
    BattleArtifact* CreateArtiObj(const std::string& modelName) override {
        artifacts.push_back(std::make_unique<RecordingArtifact>());
        artifacts.back()->modelName = modelName;
        artifacts.back()->stops = &stops;
        return artifacts.back().get();
    }
};

// Counts RestoreBattleSize and ignores the other camera calls.
struct RecordingCamera : IBattleCamera {
    int restores = 0;
    void InitCameraPos() override {}
    void RestoreCamera() override {}
    void ShakeCamera(float, float, float) override {}
    void ClearAllWeatherEff() override {}
    void SetFollowModeFF() override {}
    void SetCameraCanSwipe(bool) override {}
    void MarkChangeRole() override {}
    void RestoreBattleSize() override { ++restores; }
};

// Keeps the views and the popups the roles hand to the battle scene.
struct RecordingScene : Test::QuietScene {
    std::vector<IElementController*> added;
    std::vector<std::pair<cfg::PopupType, std::string>> popups;
    void AddRoleController(IElementController* c) override { added.push_back(c); }
    // Keeps the type and the shown text and drops the rest, which is enough to count popups of one
    // kind.
    void RaisePopupTextEvent(cfg::PopupType type, const std::string&, const std::string& str, Role*, Role*,
                             Vell::FP, bool, Buff*, const std::string&, Skill*) override {
        popups.emplace_back(type, str);
    }
};

class RoleViewTest : public Test::RoleBehaviourTest {
protected:
    // The order matters: rows are filled first, tables are made from them, and the override comes
    // last, before a test creates a role that looks its records up.
    void SetUp() override {
        RoleBehaviourTest::SetUp();
        cfg::Combat::FFHeroCfg& hero = Hero(1001);
        hero.RoleType = 1;
        hero.Model = "knight";
        hero.Clothes = 501;
        hero.WeaponSkinID = 601;
        // The two heroes die differently: the knight's mode 1 is the one whose death drops the
        // shadow parts, the slime's mode 2 the one that fades the skin.
        hero.DeathMode = 1;
        cfg::Combat::FFHeroCfg& slime = Hero(2001);
        slime.Model = "slime";
        slime.ApplySkin = true;
        slime.DeathMode = 2;
        slime.CameraAdjust = 1;
        Fashion(501, "", {"knight_red_01"}, "red", "");
        Fashion(502, "", {"knightplain"}, "plain", "");
        Fashion(601, "", {}, "ice", "b");
        Fashion(602, "", {}, "", "c");
        Fashion(701, "wing", {"w_angel", "w_spare"}, "", "");
        Fashion(801, "halo", {"h_sun"}, "", "");
        // 12 has no model.
        artifactRows.resize(3);
        artifactRows[0].Id = 11;
        artifactRows[0].ModelRes = "sword";
        artifactRows[1].Id = 12;
        artifactRows[2].Id = 13;
        artifactRows[2].ModelRes = "shield";
        Tables();
        fashions = Battle::Test::MakeTable<cfg::Combat::FFFashion>(fashionRows);
        artifactTable = Battle::Test::MakeTable<cfg::Artifact>(artifactRows);
        // These are raw pointers into tables held by unique_ptr, so the fixture has to keep the
        // tables alive while roles use them.
        RoleTables::Override(
            {groups.get(), controls.get(), actions.get(), gravity, fashions.get(), artifactTable.get()});
        factory.view = &view;
        // Roles reach the factory and the camera through the logic's Views. Without a
        // createManager they are created with no view and no artifacts.
        logic.Views().createManager = &factory;
        logic.Views().camera = &camera;
        // Leaves the log empty, so a test's search cannot match an entry written during setup.
        Vell::Log::ClearEntries();
    }
    void TearDown() override {
        // Roles are recycled by the base; their views live in this fixture.
        for (Role* r : made) r->ResetController();
        // The logic belongs to the base and outlives the factory and camera of this class, so its
        // pointers to them are dropped here.
        logic.Views().Reset();
        RoleBehaviourTest::TearDown();
    }
    // Appends one row. The reference into the vector holds until the next row is added, so it is
    // not kept beyond this call.
    void Fashion(int key, std::string path, std::vector<std::string> resource, std::string effects,
                 std::string action) {
        cfg::Combat::FFFashionCfg& f = fashionRows.emplace_back();
        f.Key = key;
        f.Path = std::move(path);
        f.Resource = std::move(resource);
        f.EffectsSuffix = std::move(effects);
        f.ActionSuffix = std::move(action);
    }
    // The record is taken by value, so what creation writes into it does not reach the caller.
    Role* Player(BattleRoleData info = {}) {
        RoleConfig c;
        c.IsPlayer = true;
        return Make(1001, cfg::SideType::Friend, c, info);
    }
    // Sets IsMonster whatever the caller chose; the other fields of the config pass through.
    Role* Slime(RoleConfig c = {}) {
        c.IsMonster = true;
        return Make(2001, cfg::SideType::Enemy, c);
    }

    std::vector<cfg::Combat::FFFashionCfg> fashionRows;
    std::vector<cfg::ArtifactCfg> artifactRows;
    std::unique_ptr<cfg::Combat::FFFashion> fashions;
    std::unique_ptr<cfg::Artifact> artifactTable;
    RecordingView view;
    ViewFactory factory;
    RecordingCamera camera;
};

TEST_F(RoleViewTest, CreationAttachesTheViewWithTheModelAndSuffixesOfTheFashionRecords) {
    struct Case {
        const char* what;
        int clothID, weaponSkinID;
        const char* model;
        const char* skinSuffix;
        const char* weapSkinSuffix;
        const char* weapAnimSuffix;
    };
    // In the first case cloth 0 leads to 501, whose model "knight_red_01" gives "_red_01" from its
    // first underscore on and so replaces the record's own "red". Weapon skin 0 leads to 601,
    // whose "ice" and "b" each gain a leading underscore.
    const Case cases[] = {
        // A cloth id below 1 takes the template's cloth, a weapon skin id 0 the template's skin;
        // the model's underscore tail becomes the skin suffix.
        {"template defaults", 0, 0, "knight_red_01", "_red_01", "_ice", "_b"},
        // Without an underscore the cloth's EffectsSuffix stays; an empty weapon suffix adds nothing.
        {"given skins", 502, 602, "knightplain", "plain", "", "_c"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the size of 1 below means one view request per created role.
        factory.models.clear();
        BattleRoleData info;
        info.clothID = c.clothID;
        info.weaponSkinID = c.weaponSkinID;
        info.wingSkinID = 701;
        info.haloSkinID = 801;
        Role* r = Player(info);
        ASSERT_NE(r, nullptr) << c.what;
        EXPECT_EQ(r->View(), &view) << c.what;
        ASSERT_EQ(factory.models.size(), 1u) << c.what;
        EXPECT_EQ(factory.models[0], c.model) << c.what;
        EXPECT_EQ(r->skinSuffix, c.skinSuffix) << c.what;
        EXPECT_EQ(r->weapSkinSuffix, c.weapSkinSuffix) << c.what;
        EXPECT_EQ(r->weapAnimSuffix, c.weapAnimSuffix) << c.what;
        // The skin id in use is also written back to the role's own info, so 0 does not survive
        // creation.
        EXPECT_EQ(r->HeroInfo.weaponSkinID, c.weaponSkinID == 0 ? 601 : c.weaponSkinID) << c.what;
        // The record's path and its first resource are joined with a slash; "w_spare", the second
        // resource, is not used.
        EXPECT_EQ(r->wingModelName, "wing/w_angel") << c.what;
        EXPECT_EQ(r->haloModelName, "halo/h_sun") << c.what;
    }
}

// The values creation fixes are written into the caller's record itself.
TEST_F(RoleViewTest, CreationFixesTheCallersRecordItself) {
    logic.BattleMode = BattleMode::MMBattle;
    BattleRoleData info;
    info.heroTid = 1001;
    RoleConfig c;
    c.IsPlayer = true;
    // Called directly because Player works on a copy of the record, where the changes could not be
    // seen.
    Role* r = Role::Create(&logic, info, cfg::SideType::Friend, c, HeroAttr{});
    ASSERT_NE(r, nullptr);
    // A role created without the helper has to be added by hand, or teardown would not detach its
    // view and recycle it.
    made.push_back(r);
    EXPECT_EQ(info.heroLevel, 1);
    EXPECT_EQ(info.heroStar, 1);
    EXPECT_EQ(info.heroRank, 1);
    EXPECT_EQ(info.weaponSkinID, 601);
}

TEST_F(RoleViewTest, ASummonTakesItsWingAndHaloFromItsConfigAndAMonsterItsSkinnedTemplateModel) {
    RoleConfig c;
    c.IsSummon = true;
    c.skinSuffix = "_blue";
    c.wingModleName = "wing/w_summon";
    Role* r = Slime(c);
    ASSERT_NE(r, nullptr);
    // The slime's record sets ApplySkin, and the suffix from the config is joined to its model:
    // "slime" + "_blue".
    EXPECT_EQ(factory.models, std::vector<std::string>{"slime_blue"});
    // The wing name is taken as the config gives it, path included, without a fashion record. The
    // halo stays empty because the config names none.
    EXPECT_EQ(r->wingModelName, "wing/w_summon");
    EXPECT_EQ(r->haloModelName, "");
}

TEST_F(RoleViewTest, AMissingClothRecordIsLoggedAndTheHeroWearsItsTemplatesClothOrModel) {
    // A second hero whose template names a cloth the table lacks too.
    cfg::Combat::FFHeroCfg& bare = Hero(1003);
    bare.RoleType = 1;
    bare.Model = "knight";
    bare.Clothes = 998;
    Tables();
    // Installs the whole set again now that the hero rows have changed, fashions and artifacts
    // included.
    RoleTables::Override(
        {groups.get(), controls.get(), actions.get(), gravity, fashions.get(), artifactTable.get()});
    struct Case {
        int hero;
        const char* model;
        bool cloth;
    };
    // Both heroes ask for cloth 999, which has no record. 1001 falls back to its template's 501;
    // the template of 1003 names 998, which is missing too, so no cloth is left and the plain
    // Model is used.
    for (const Case c : {Case{1001, "knight_red_01", true}, Case{1003, "knight", false}}) {
        SCOPED_TRACE(c.hero);
        // Without this the error logged for the first hero would satisfy the check for the second.
        Vell::Log::ClearEntries();
        BattleRoleData info;
        info.clothID = 999;
        RoleConfig config;
        config.IsPlayer = true;
        Role* r = Make(c.hero, cfg::SideType::Friend, config, info);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->clothData != nullptr, c.cloth);
        EXPECT_EQ(r->GetLastModelName(), c.model);
        EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Such Fashion Data Found: 999"));
    }
}

TEST_F(RoleViewTest, ArtifactsWithAModelGetAViewInLoadoutOrderAndStopLastFirst) {
    BattleRoleData info;
    // 12 has a record without a model and 99 has no record. Both are passed over, but only 99 is
    // logged.
    info.artiList = {ArtifactInfo(11), ArtifactInfo(12), ArtifactInfo(99), ArtifactInfo(13)};
    Role* r = Player(info);
    ASSERT_EQ(r->artis.size(), 2u);
    EXPECT_EQ(r->artis[0]->modelName, "sword");
    EXPECT_EQ(r->artis[0]->posType, 0);
    // posType is the place in the loadout and not in artis: 13 is the second view but sits at
    // index 3, as the skipped entries keep their places.
    EXPECT_EQ(r->artis[1]->posType, 3);
    EXPECT_EQ(r->artis[1]->m_Role, r);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Such Artifact Data Found: 99"));
    // Stop also empties the role's list. The objects themselves stay with the factory, so their
    // notes can still be read.
    r->Stop();
    EXPECT_TRUE(r->artis.empty());
    EXPECT_EQ(factory.stops, (std::vector<std::string>{"shield", "sword"}));
}

TEST_F(RoleViewTest, AHitFlashesTheViewAndOnlyStateChangesThatAskForItReachTheView) {
    Role* r = Slime();
    Role* attacker = Player();
    // Both roles share the view, so the calls made by their creation are cleared before the hits.
    view.calls.clear();
    // The two hits differ in the fourth argument, the critical flag, which selects the flash.
    r->UpdateHP(-10, attacker, nullptr, false, true, false, false, false);
    r->UpdateHP(-10, attacker, nullptr, true, true, false, false, false);
    // A zero change without a skill shows nothing.
    r->UpdateHP(0, attacker, nullptr, false, true, false, false, false);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"Flash", "Flash crit"}));
    view.calls.clear();
    // The last argument decides whether the view is told. Idle passes false and leaves no entry,
    // while both Dizz calls pass true.
    r->ChangeState(RoleState::Idle, 0, false);
    r->ChangeState(RoleState::Dizz, 0, true);
    // Told again although the state stays.
    r->ChangeState(RoleState::Dizz, 0, true);
    const std::string dizz = "State " + std::to_string(static_cast<int>(RoleDetailState::Dizz));
    EXPECT_EQ(view.calls, (std::vector<std::string>{dizz, dizz}));
}

TEST_F(RoleViewTest, ControlEffectsSwitchTheirLookOnAndOffWithTheLastLayer) {
    struct Case {
        CE effect;
        std::vector<std::string> onFirst, offFirst, offLast;
    };
    // onFirst is what applying the first of two equal buffs shows, offFirst what removing one of
    // them shows, and offLast what removing the remaining one shows. An empty offFirst means that
    // the look stays while a layer is left.
    const Case cases[] = {
        {CE::Stone, {"Stone"}, {}, {"DisableStone"}},
        {CE::Banish, {"Banish"}, {}, {"ResetShader"}},
        {CE::Unaffected, {"EnableUnaffected"}, {}, {"DisableUnaffected"}},
        // The freeze look goes with any layer; visibility follows every layer.
        {CE::Solidify, {"Freeze"}, {"ResetShader"}, {"ResetShader"}},
        {CE::Invisible, {"Invisible false"}, {"Invisible true"}, {"Invisible true"}},
    };
    for (const Case& c : cases) {
        // A new slime for each case, so no layer counted for one effect carries over to the next.
        Role* r = Slime();
        Buff first, second;
        first.ControlEffects = second.ControlEffects = {c.effect};
        view.calls.clear();
        r->ApplyControlEffect(&first);
        EXPECT_EQ(view.calls, c.onFirst) << static_cast<int>(c.effect);
        r->ApplyControlEffect(&second);
        // Drops what the second layer showed; that is not checked here, just the removals are.
        view.calls.clear();
        r->RemoveControlEffect(&first);
        EXPECT_EQ(view.calls, c.offFirst) << static_cast<int>(c.effect);
        view.calls.clear();
        r->RemoveControlEffect(&second);
        EXPECT_EQ(view.calls, c.offLast) << static_cast<int>(c.effect);
        // With both layers gone the role must be free to act again, whichever effect it was.
        EXPECT_FALSE(r->IsStatic);
    }
}

TEST_F(RoleViewTest, DeathHidesTheJoystickIndicatorRestoresTheCameraAndFadesTheSkin) {
    Role* r = Slime();
    view.calls.clear();
    r->Finish(nullptr, false);
    EXPECT_EQ(r->CurrState, RoleState::Dead);
    // The dead state is entered without telling the view.
    EXPECT_EQ(view.calls, std::vector<std::string>{"HideRocker"});
    EXPECT_EQ(camera.restores, 1);
    // The fade takes 0.4 s. The first tick leaves (0.4 - 0.034) / 0.4 = 0.915, the twelfth passes
    // the end at 0.408 s, and the last two show that the alpha does not drop below 0 or rise
    // again.
    for (int i = 0; i < 14; ++i) r->OnLogicUpdate(Const::FixedDeltaTime);
    ASSERT_FALSE(view.alphas.empty());
    EXPECT_NEAR(view.alphas.front(), (0.4f - 0.034f) / 0.4f, 1e-4f);
    for (std::size_t i = 1; i < view.alphas.size(); ++i) EXPECT_LE(view.alphas[i], view.alphas[i - 1]);
    // Compared exactly, since the alpha must end at 0 and not just close to it.
    EXPECT_EQ(view.alphas.back(), 0.0f);
}

TEST_F(RoleViewTest, ARoleDyingWithShadowModeDropsItsShadowAndARevivedOneShowsAgain) {
    Role* r = Player();
    r->Finish(nullptr, false);
    EXPECT_TRUE(view.Saw("ClearShadowParts"));
    view.calls.clear();
    // The view survived the death, so the revival reuses it: these three calls come in this order
    // and no new view is asked for.
    r->ReviveHP(100, nullptr);
    EXPECT_FALSE(r->IsDead());
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"ShowThisPlayer", "ShowFloatingBar", "ResetControlState"}));
    // A role whose view is gone gets a new one.
    r->Finish(nullptr, false);
    // With the view detached, the next revival has to go back to the factory, which is what the
    // single new model entry shows.
    r->ResetController();
    factory.models.clear();
    r->ReviveHP(100, nullptr);
    EXPECT_EQ(factory.models.size(), 1u);
    EXPECT_EQ(r->View(), &view);
}

TEST_F(RoleViewTest, HPTriggersAnswerAtRegistrationAndOnEverySetInOrder) {
    Role* r = Slime();
    std::vector<std::string> heard;
    // Two plain hooks and one registered trigger. The hooks stay silent until the HP is set, while
    // registering calls the trigger at once with the current values, here "1000/1000".
    r->hpChangeTrigger = [&] { heard.push_back("hp"); };
    r->boss_hpChangeTrigger = [&] { heard.push_back("boss"); };
    r->RegHPChangeTrigger([&](std::int64_t curr, std::int64_t max) {
        heard.push_back(std::to_string(curr) + "/" + std::to_string(max));
    });
    EXPECT_EQ(heard, std::vector<std::string>{"1000/1000"});
    heard.clear();
    // 1000 - 400 leaves 600. The hooks run before the registered trigger, and setting 600 again
    // repeats the same three calls.
    r->UpdateHP(-400, nullptr, nullptr, false, false, false, false, false);
    // An unchanged HP still notifies.
    r->SetHP(600);
    EXPECT_EQ(heard, (std::vector<std::string>{"hp", "boss", "600/1000", "hp", "boss", "600/1000"}));
    // Takes away the registered trigger alone; the two hooks still hear the next change.
    r->DeregHPChangeTrigger();
    heard.clear();
    r->SetHP(500);
    EXPECT_EQ(heard, (std::vector<std::string>{"hp", "boss"}));
    // Recycling forgets every hook.
    made.clear();
    // The test recycles this role itself, so it was taken off the list that teardown works
    // through, and the view has to be detached by hand first.
    r->ResetController();
    RecycleToPool(r);
    EXPECT_FALSE(r->hpChangeTrigger);
    EXPECT_FALSE(r->boss_hpChangeTrigger);
}

TEST_F(RoleViewTest, FloatingBarHighlightAndArtifactLayerReachTheViewOnlyWhenTheyChange) {
    Role* r = Slime();
    view.calls.clear();
    r->SetFloatingBarShow(false);
    r->Highlight(true);
    // The second call with the same value adds no entry, so the list below holds one "Highlight
    // true".
    r->Highlight(true);
    r->Highlight(false);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"HideFloatingBar", "Highlight true", "Highlight false"}));
    std::vector<std::int64_t> layers;
    r->artiLayerMax = 5;
    r->RegArtiChangeTrigger([&](std::int64_t layer, std::int64_t max) {
        layers.push_back(layer);
        layers.push_back(max);
    });
    // A hidden floating bar hears of no layer.
    r->SetArtifactLayer(2);
    // Showing the bar again does not report the layer set while it was hidden. The first report is
    // the next change, with layer 3 and the maximum of 5.
    r->SetFloatingBarShow(true);
    r->SetArtifactLayer(3);
    EXPECT_EQ(layers, (std::vector<std::int64_t>{3, 5}));
    EXPECT_EQ(r->artifactLayer, 3);
}

TEST_F(RoleViewTest, WithoutAViewOrWithAPlainControllerNothingIsCalledAndNothingBreaks) {
    // Takes away the factory and the camera too, so the code below runs with no object on the
    // other side.
    logic.Views().Reset();
    NullElementController plain;
    // A braced list needs one element type, hence the casts. The second controller is a valid
    // object that is not a role view, so View() is null for it as well.
    for (IElementController* ctrl :
         {static_cast<IElementController*>(nullptr), static_cast<IElementController*>(&plain)}) {
        BattleRoleData info;
        info.artiList = {ArtifactInfo(11)};
        Role* r = Player(info);
        ASSERT_NE(r, nullptr);
        r->SetController(ctrl);
        EXPECT_EQ(r->View(), nullptr);
        // Artifact 11 has a model, yet without a factory there is nothing to create its view, so
        // the list stays empty.
        EXPECT_TRUE(r->artis.empty());
        EXPECT_EQ(r->AddEffect("fx", "e_Body", {}, {}, true, nullptr), nullptr);
        r->RemoveEffect(static_cast<ObjectAgent*>(nullptr));
        r->SetFloatingBarShow(false);
        r->Highlight(true);
        Buff stone;
        stone.ControlEffects = {CE::Stone, CE::Invisible};
        r->ApplyControlEffect(&stone);
        r->RemoveControlEffect(&stone);
        r->UpdateHP(-10, nullptr, nullptr, true, true, false, false, false);
        r->ChangeState(RoleState::Dizz, 0, true);
        r->Finish(nullptr, false);
        r->OnLogicUpdate(Const::FixedDeltaTime);
        r->ReviveHP(100, nullptr);
        EXPECT_FALSE(r->IsDead());
        r->Stop();
    }
    // The fixture's view was not attached to these roles and must have heard nothing.
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(RoleViewTest, ASkillShowsItsBarHidesItsCasterAndTakesItsCastingEffectOffTheCastersView) {
    Role* r = Slime();
    cfg::Combat::FFSkillCfg rec;
    rec.CastingEffect = "fx_cast";
    Skill s;
    s.Cfg = &rec;
    s.Caster = r;
    view.calls.clear();
    s.HideCaster(300);
    // The bar's time is given in milliseconds and reaches the view in seconds: 1500 becomes 1.5.
    s.ShowChannelBar(1500.0f);
    s.AddSkillCastingEffect();
    // End asks the view whether the bar is up. With true it hides the bar and sets the count-down
    // back to zero.
    view.inAkill = true;
    s.End();
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"HideObject 300", "BigEff 1 1.500000 2", "AddEffect fx_cast e_Body",
                                        "RemoveEffect", "BigEff 0 0.000000 2"}));
    // The effect was stopped once as well as removed from the caster's view.
    EXPECT_EQ(view.agent.view.stops, 1);
    EXPECT_EQ(r->CountTime, Vell::FP::Zero);
    // Without a shown bar the count-down is left as it is.
    s.ShowChannelBar(1500.0f);
    view.inAkill = false;
    s.End();
    EXPECT_GT(r->CountTime, Vell::FP::Zero);
}

TEST_F(RoleViewTest, OnlyARoleViewJoinsTheBattleSceneAndADeathDropsItsGoldOnce) {
    RecordingScene scene;
    // Has to be set before the role is created, because the view joins the scene when it is
    // attached.
    logic.BattleInstance = &scene;
    RoleConfig c;
    c.Money = 30;
    Role* r = Slime(c);
    NullElementController plain;
    // A controller that is not a role view replaces the first one, and the scene's list must not
    // grow.
    r->SetController(&plain);
    EXPECT_EQ(scene.added, std::vector<IElementController*>{&view});
    r->Finish(nullptr, false);
    // Dying, reviving and dying again would give "30" twice if the gold were tied to each death.
    r->ReviveHP(100, nullptr);
    r->Finish(nullptr, false);
    std::vector<std::string> gold;
    for (const auto& [type, text] : scene.popups) {
        if (type == cfg::PopupType::Gold) gold.push_back(text);
    }
    EXPECT_EQ(gold, std::vector<std::string>{"30"});
    // The scene is a local and the logic outlives it, so the pointer is cleared before the test
    // returns.
    logic.BattleInstance = nullptr;
}

TEST_F(RoleViewTest, ATransformReleasesTheJoystickHandsBackTheOldViewAndResetsTheWingOnTheNewOne) {
    Role* r = Player();
    factory.models.clear();
    view.calls.clear();
    r->TransHero(2001);
    // The new view is asked for with the slime's plain model: the knight's "_red_01" is not
    // carried over.
    EXPECT_EQ(factory.models, std::vector<std::string>{"slime"});
    // The factory attaches the same recorder again, so one list shows both sides of the change:
    // the first two calls go to the old view and the last to the new one.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"Rocker false", "Unspawn", "ResetWing wingpos"}));
    EXPECT_EQ(r->View(), &view);
}

}  // namespace
}  // namespace App::Runtime::Battle
