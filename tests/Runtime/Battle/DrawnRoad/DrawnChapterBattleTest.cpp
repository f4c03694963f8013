// What a player sees of a chapter battle: the game's own scene over the
// shipped models, bars and texts, drawn by the desktop front end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/Logic/Views/ViewEvents.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattleDropRewardItem.h"
#include "App/Runtime/Battle/View/BattleModel.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/BattleScene.h"
#include "App/Runtime/Battle/View/CreateManager.h"
#include "App/Runtime/Battle/View/FFAllPopupText.h"
#include "App/Runtime/Battle/View/Pool.h"
#include "App/Runtime/Battle/View/ResRecorder.h"
#include "App/Runtime/Battle/View/Ribbon.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/Battle/Controllers/BattleDropRewardCtrl.h"
#include "App/Runtime/BattleScreens/BattleLevelUpPanelCtrl.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Game/GameInstall.h"
#include "App/Runtime/Progression/ChapterBattleSystem.h"
#include "App/Runtime/Progression/CombatPrepareSystem.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "App/Runtime/Progression/Views/MainView.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Anim/SkeletonComponent.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Sdl/SdlFrontEnd.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "Vell/UI/PrefabLoader.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"

namespace App::Runtime::Progression::Test {
namespace {

class DrawnChapterBattleTest : public ProgressionFixture {
protected:
    // Logs in and enters chapter 1's battle with the game's own scene, the
    // shipped art and the hero `hero`.
    // With `asTheGame` the game's own install sets the battle up; only the
    // hero is the test's.
    // Without `levelUpScreen` a level-up takes its picks headless instead of
    // holding the battle on the pick screen.
    System::ChapterBattleSystem* Enter(Battle::BattleRoleData hero, bool asTheGame = false,
                               bool levelUpScreen = true) {
        Vell::PrefabLoader::RegisterAssetKind();
        Vell::Assets::UseDirectory("assets");
        fakeModes = false;
        if (asTheGame) {
            Game::InstallGame(false);
        } else {
            BattleModes::Hooks().showBossWarning = [](std::function<void()> shown) { shown(); };
            BattleModes::Hooks().makeBattleScene = &Battle::BattleScene::Create;
            BattleModes::Hooks().makeDropRewardCtrl = [] {
                return std::make_unique<Battle::Controllers::BattleDropRewardCtrl>();
            };
            if (levelUpScreen)
                BattleModes::Hooks().makeLevelUpPanel = [] {
                    return std::make_unique<BattleScreens::BattleLevelUpPanelCtrl>();
                };
        }
        BattleModes::Hooks().battleHero = [hero] { return hero; };
        Login();
        // The game's start installs the main screen's hooks once logged in.
        if (asTheGame) MainView::InstallHooks();
        auto& game = GameArchitecture::Interface();
        auto* mode = game.GetSystem<System::ChapterBattleSystem>();
        std::int32_t admitted = 0;
        game.GetSystem<CombatPrepareSystem>()->ChapterChallenge(1, [&](std::int32_t id) { admitted = id; });
        EXPECT_TRUE(Until([&] { return admitted == 1; }));
        const Vell::Task<bool> entry = mode->EnterBattle(admitted, false);
        // The background model loads over a frame.
        EXPECT_TRUE(Until([&] { return entry.IsCompleted(); }));
        if (!entry.IsCompleted() || !entry.Result()) return nullptr;
        Vell::Time::fixedDeltaTime = 0.034f;
        return mode;
    }
    static Battle::BattleRoleData Hero() {
        Battle::BattleRoleData hero;
        hero.heroTid = 1001;
        hero.heroLevel = 2;
        hero.extraAttr.roleAttrs = {{cfg::Role::AttrType::HP, 500000}, {cfg::Role::AttrType::Attack, 60}};
        return hero;
    }
};

TEST_F(DrawnChapterBattleTest, TheGamesBattleSceneDrawsTheFightersWithTheShippedArt) {
    // The hero holds its ground: a weak shot lets the monsters walk up to it.
    Battle::BattleRoleData hero = Hero();
    hero.extraAttr.roleAttrs = {{cfg::Role::AttrType::HP, 500000}, {cfg::Role::AttrType::Attack, 15}};
    // The numbers go on the UI root, which is up before any battle.
    Vell::Resources::SetRoot("assets");
    const Vell::Ref<Oru::Core::UI::UIManager> ui = Oru::Core::UI::UIManager::Instance();
    System::ChapterBattleSystem* mode = Enter(hero);
    ASSERT_NE(mode, nullptr);
    auto& game = GameArchitecture::Interface();
    Vell::SdlFrontEnd::Options o;
    o.mode = Vell::SdlFrontEnd::Mode::Offscreen;
    Vell::SdlFrontEnd fe(o);

    // Into the fight: a monster has come within sight of the hero.
    Battle::Logic* logic = Battle::FFBattleDriver::Instance->Logic.get();
    const auto inView = [&] {
        const float camX = Battle::BattleCamera::Instance->transform()->position().x;
        int near = 0;
        for (Battle::Role* r : logic->AllRoleList)
            if (auto* v = dynamic_cast<Battle::RoleController*>(r->Controller());
                v != nullptr && v->IsRunning() && r->Side == cfg::SideType::Enemy &&
                std::abs(v->GetPosition().x - camX) < 3.0f)
                ++near;
        return near;
    };
    for (int i = 0; i < 900 && inView() < 1; ++i) Vell::Engine::Step(1.0f / 30.0f);
    ASSERT_GE(inView(), 1);
    fe.ui().DrawFrame(Vell::Color(0, 0, 0, 1));
    const std::vector<std::uint8_t> pixels = fe.target().ReadPixels();
    fe.target().SavePng((std::filesystem::path(ORU_TEST_OUTPUT_DIR) / "chapter-battle.png").string());

    const Vell::Camera& cam = *Battle::BattleCamera::Instance->Camera;
    const int w = fe.target().width(), h = fe.target().height();
    const auto at = [&](Vell::Vector3 world) {
        Vell::Vector3 p = cam.WorldToScreenPoint(world);
        const int x = std::clamp(static_cast<int>(p.x * w / Vell::Screen::width()), 0, w - 1);
        const int y = std::clamp(h - 1 - static_cast<int>(p.y * h / Vell::Screen::height()), 0, h - 1);
        const std::uint8_t* c = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
        return Vell::Color32{c[0], c[1], c[2], c[3]};
    };
    int heroes = 0, monsters = 0;
    for (Battle::Role* r : logic->AllRoleList) {
        auto* view = dynamic_cast<Battle::RoleController*>(r->Controller());
        if (view == nullptr || !view->IsRunning()) continue;
        // A figure, not a box: several of its own shapes' colours show where it stands
        // (effects hanging on its bones cover some of it).
        const auto figureShown = [&] {
            const Vell::Ref<Vell::Transform> node = view->transform()->Find("body");
            const Vell::Ref<Battle::BattleModel> model =
                node.IsAlive() ? node->gameObject()->GetComponent<Battle::BattleModel>() : nullptr;
            if (!model.IsSet() || !model->body().IsAlive() || !model->body()->skeletonDataAsset.IsSet())
                return false;
            std::set<std::size_t> seen;
            const auto& slots = model->body()->skeletonDataAsset->slots;
            for (float dx = -0.6f; dx <= 0.6f; dx += 0.02f)
                for (float dy = 0.0f; dy <= 1.8f; dy += 0.02f) {
                    const Vell::Color32 c = at(view->GetPosition() + Vell::Vector3{dx, dy, 0});
                    for (std::size_t k = 0; k < slots.size(); ++k) {
                        const Vell::Color32 own(slots[k].color);
                        if (std::abs(c.r - own.r) + std::abs(c.g - own.g) + std::abs(c.b - own.b) <= 12)
                            seen.insert(k);
                    }
                }
            return seen.size() >= 3;
        };
        if (r->Side == cfg::SideType::Enemy) {
            monsters += figureShown();
        } else if (r->IsGamePlayer) {
            EXPECT_TRUE(figureShown()) << "the hero";
            const Vell::Color32 bar = at(view->GetPosition() + view->FloatingBarPos);
            EXPECT_TRUE(bar.g > 200 && bar.r < 100) << "the hero's HP bar";
            // The outfit's ribbon trails behind, in its material's gold.
            ASSERT_TRUE(view->ribbon.IsAlive() && view->ribbon->lineRender.IsAlive());
            int gold = 0;
            for (int i = 10; i < 20; ++i) {
                const Vell::Color32 c = at(view->ribbon->lineRender->GetPosition(i));
                gold += c.r > 200 && c.g > 170 && c.b < 120;
            }
            EXPECT_GE(gold, 8) << "the hero's ribbon";
            ++heroes;
        }
    }
    EXPECT_EQ(heroes, 1);
    EXPECT_GE(monsters, 1);

    // A hit's number over an enemy, drawn whole while it shows. The hero shoots
    // far: a number over a role beyond the view is not looked for.
    Battle::FFAllPopupText& texts = Battle::FFAllPopupText::Instance();
    const auto screenOf = [&](const Vell::Ref<Battle::UIPopupTextController>& text) {
        return ui->UICamera->WorldToScreenPoint(text->transform()->position());
    };
    const auto onScreen = [](Vell::Vector3 p) {
        return p.x > 60 && p.y > 20 && p.x < Vell::Screen::width() - 60 && p.y < Vell::Screen::height() - 20;
    };
    const auto shownText = [&]() -> const Battle::FFUIPoputTextthing* {
        for (const auto& [i, t] : texts.allUIPopupTextClass)
            if (t.TextPopup.IsAlive() && t.PopupTypeText == Battle::FFUIPoputTextType::EnemyHurt &&
                t.TextPopup->GetAlpha() > 0.9f && t.scaleState >= 3 &&
                t.TextPopup->transform()->parent() == ui->UIRoot->transform() && onScreen(screenOf(t.TextPopup)))
                return &t;
        return nullptr;
    };
    for (int i = 0; i < 900 && shownText() == nullptr; ++i) Vell::Engine::Step(1.0f / 30.0f);
    const Battle::FFUIPoputTextthing* hit = shownText();
    ASSERT_NE(hit, nullptr);
    fe.ui().DrawFrame(Vell::Color(0, 0, 0, 1));
    fe.target().SavePng((std::filesystem::path(ORU_TEST_OUTPUT_DIR) / "chapter-battle-hit.png").string());
    const std::vector<std::uint8_t> hitPixels = fe.target().ReadPixels();
    const Vell::Vector3 textAt = screenOf(hit->TextPopup);
    int lit = 0;
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -60; dx <= 60; ++dx) {
            const int x = static_cast<int>(textAt.x * w / Vell::Screen::width()) + dx;
            const int y = h - 1 - static_cast<int>(textAt.y * h / Vell::Screen::height()) + dy;
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            const std::uint8_t* c = &hitPixels[(static_cast<std::size_t>(y) * w + x) * 4];
            lit += c[0] > 230 && c[1] > 230 && c[2] > 230;
        }
    EXPECT_GT(lit, 10) << "the damage number " << hit->str;

    // A minute's drops fall into the view, their icons drawn and glowing. They
    // rest in the world, so a camera that follows the hero to its target (剑雨's
    // follow-up) leaves them behind: drop again until the view holds still.
    const auto cameraX = [] { return Battle::BattleCamera::Instance->transform()->position().x; };
    bool still = false;
    for (int attempt = 0; attempt < 10 && !still; ++attempt) {
        const float before = cameraX();
        game.SendEvent(ShowDropRewardItem{{100001, 5, 100001}});
        for (int i = 0; i < 20; ++i) Vell::Engine::Step(1.0f / 30.0f);
        still = cameraX() == before;
    }
    ASSERT_TRUE(still) << "the camera never held still while the drops fell";
    fe.ui().DrawFrame(Vell::Color(0, 0, 0, 1));
    fe.target().SavePng((std::filesystem::path(ORU_TEST_OUTPUT_DIR) / "chapter-battle-drops.png").string());
    const std::vector<std::uint8_t> dropPixels = fe.target().ReadPixels();
    int drawnIcons = 0;
    for (const auto& icon : Vell::FindObjectsOfType<Battle::Controllers::BattleDropRewardItem>()) {
        if (!icon->gameObject()->activeInHierarchy()) continue;
        EXPECT_TRUE(icon->isStay);
        ASSERT_TRUE(icon->SpriteRenderer->sprite.IsSet());
        // The atlas tile's dark edge, just inside its corner.
        Vell::Vector3 p = cam.WorldToScreenPoint(icon->TarPos1 + Vell::Vector3{-0.47f, -0.47f, 0});
        const int x = static_cast<int>(p.x * w / Vell::Screen::width());
        const int y = h - 1 - static_cast<int>(p.y * h / Vell::Screen::height());
        const std::uint8_t* c = &dropPixels[(static_cast<std::size_t>(y) * w + x) * 4];
        drawnIcons += c[0] < 60 && c[1] < 60 && c[2] < 60;
    }
    EXPECT_EQ(drawnIcons, 2);

    // A new battle level lights the hero up.
    game.SendEvent(Battle::BattleLevelUpEvent{2});
    for (int i = 0; i < 6; ++i) Vell::Engine::Step(1.0f / 30.0f);
    fe.ui().DrawFrame(Vell::Color(0, 0, 0, 1));
    fe.target().SavePng((std::filesystem::path(ORU_TEST_OUTPUT_DIR) / "chapter-battle-levelup.png").string());
    auto* heroView = dynamic_cast<Battle::RoleController*>(logic->MainGamePlayer()->Controller());
    ASSERT_NE(heroView, nullptr);
    ASSERT_TRUE(heroView->UIlevelUpEffectObj.IsAlive());
    const auto burst = heroView->UIlevelUpEffectObj->GetComponentInChildren<Vell::ParticleSystem>();
    ASSERT_TRUE(burst.IsSet());
    EXPECT_GT(burst->particleCount(), 0);
    for (const Vell::LogEntry& e : Vell::Log::Entries())
        EXPECT_EQ(e.text.find("not found"), std::string::npos) << e.text;
    mode->ExitBattle().Forget();
    Vell::Engine::Step(0.0f);
    EXPECT_EQ(Battle::BattleCamera::Instance, nullptr);
}

// The pools ask for the lower-cased names the design data writes in capitals
// ("Missile_3" as "missile_3"): every effect a shipped fighter, skill, buff,
// missile or trap names loads through the battle's own factory, and the fight
// itself drops none.
TEST_F(DrawnChapterBattleTest, EveryEffectTheShippedSkillsBuffsAndTrapsNameIsDrawn) {
    System::ChapterBattleSystem* mode = Enter(Hero());
    ASSERT_NE(mode, nullptr);
    // The fight has asked its pools for the kits' effects.
    for (int i = 0; i < 900 && Battle::Hepler::BattleObjectPoolManager::stageObjPool().empty(); ++i)
        Vell::Engine::Step(1.0f / 30.0f);
    ASSERT_FALSE(Battle::Hepler::BattleObjectPoolManager::stageObjPool().empty());
    for (int i = 0; i < 300; ++i) Vell::Engine::Step(1.0f / 30.0f);

    const cfg::Tables& t = *Oru::App::Config::ConfigManager::Tables();
    std::set<std::string> names;
    const auto add = [&names](std::string_view name) {
        if (!name.empty()) names.emplace(name);
    };
    for (const auto* h : t.FFHero()->DataList()) {
        add(h->BirthEffect);
        add(h->DeathEffect);
    }
    for (const auto* s : t.FFSkill()->DataList()) {
        add(s->CastingEffect);
        add(s->HitEffect);
        add(s->FlyResource);
        if (const auto* wall = dynamic_cast<const cfg::CreateWall*>(s->ScatterType.get()))
            add(wall->FlyResource);
    }
    for (const auto* e : t.FFSkillEffect()->DataList()) {
        add(e->Effect);
        add(e->CastEffect);
    }
    for (const auto* b : t.FFBuff()->DataList()) {
        add(b->Effect);
        add(b->RemoveEffect);
        add(b->HitEffect);
    }
    for (const auto* m : t.FFMissile()->DataList()) add(m->FlyResource);
    for (const auto* p : t.FFPitfall()->DataList()) {
        add(p->EffectName);
        add(p->StartEffect);
        add(p->EndEffect);
    }
    // A pool that cannot load its asset gives nothing, or an agent it destroys.
    std::string undrawn;
    std::vector<std::pair<std::string, Vell::Ref<Battle::Hepler::ObjectAgent>>> asked;
    for (const std::string& name : names) {
        auto* agent = dynamic_cast<Battle::Hepler::ObjectAgent*>(
            Battle::CreateManager::Instance()->CreateEffect(name, {}, {1, 0, 0}, {1, 1, 1}));
        if (agent == nullptr)
            undrawn += name + " ";
        else
            asked.emplace_back(name, agent->Self());
    }
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(1.0f / 30.0f);
    for (const auto& [name, agent] : asked)
        if (!agent.IsAlive() || !agent->IsLoaded || !agent->GameObject.IsAlive()) undrawn += name + " ";
    EXPECT_EQ(undrawn, "");
    for (const Vell::LogEntry& e : Vell::Log::Entries())
        EXPECT_EQ(e.text.find("no object"), std::string::npos) << e.text;
    mode->ExitBattle().Forget();
    Vell::Engine::Step(0.0f);
}

// Artifact 3 at star 1 grants the shipped treasure 9011, which adds skill 11011.
TEST_F(DrawnChapterBattleTest, TheHeroLightsUpWithTheArtifactUseEffectWhenItsArtifactsSkillGoesOff) {
    std::vector<cfg::ArtifactCfg> artifacts(1);
    artifacts[0].Id = 3;
    artifacts[0].Skills.resize(1);
    artifacts[0].Skills[0].Star = 1;
    artifacts[0].Skills[0].TreasureId = 9011;
    ConfigTest::ServeDesignData(
        ConfigTest::ContainerWith(ORU_PLAYSERVER_DESIGN_DATA, {{"artifact", cfg::WriteTable(artifacts)}}));
    Battle::BattleRoleData hero = Hero();
    hero.artiList.emplace_back(3);
    hero.artiList.back().Star = 1;
    System::ChapterBattleSystem* mode = Enter(hero);
    ASSERT_NE(mode, nullptr);
    for (int i = 0; i < 10; ++i) Vell::Engine::Step(1.0f / 30.0f);
    Battle::Role* player = mode->GetPlayer();
    ASSERT_NE(player, nullptr);
    auto* view = dynamic_cast<Battle::RoleController*>(player->Controller());
    ASSERT_NE(view, nullptr);

    // The treasure's skill at another star, then the artifact's own.
    for (const int skill : {11012, 11011}) {
        SCOPED_TRACE(skill);
        player->Logic->Events().Send(Battle::PlayerStartSkillEvent{skill});
        for (int i = 0; i < 3; ++i) Vell::Engine::Step(1.0f / 30.0f);
        EXPECT_EQ(view->UIShenqiEffectObj.IsAlive(), skill == 11011);
    }
    ASSERT_TRUE(view->UIShenqiEffectObj.IsAlive());
    EXPECT_TRUE(view->UIShenqiEffectObj->activeInHierarchy());
    const auto burst = view->UIShenqiEffectObj->GetComponentInChildren<Vell::ParticleSystem>();
    ASSERT_TRUE(burst.IsSet());
    EXPECT_GT(burst->particleCount(), 0);
    Vell::SdlFrontEnd::Options o;
    o.mode = Vell::SdlFrontEnd::Mode::Offscreen;
    Vell::SdlFrontEnd fe(o);
    fe.ui().DrawFrame(Vell::Color(0, 0, 0, 1));
    fe.target().SavePng(
        (std::filesystem::path(ORU_TEST_OUTPUT_DIR) / "chapter-battle-artifact.png").string());
    mode->ExitBattle().Forget();
    Vell::Engine::Step(0.0f);
}

// A chapter battle as the game itself sets it up: the skills' sounds reach the
// framework's audio manager, a skill with an end trap lays it, the player's
// pet is never hit, and the teardown releases what the views loaded and made.
TEST_F(DrawnChapterBattleTest, TheGamesOwnSetUpPlaysSoundsLaysEndTrapsSparesThePetAndReleasesItAll) {
    Battle::BattleRoleData hero = Hero();
    hero.petId = 3001;
    System::ChapterBattleSystem* mode = Enter(hero, true);
    ASSERT_NE(mode, nullptr);
    Battle::Logic* logic = Battle::FFBattleDriver::Instance->Logic.get();
    Battle::Role* pet = nullptr;
    for (Battle::Role* r : logic->AllRoleList)
        if (r->IsPet()) pet = r;
    ASSERT_NE(pet, nullptr);

    std::set<std::string> sounds;
    std::set<int> traps;
    bool petHit = false;
    // Under player control the hero casts only what its controls and picks ask
    // for; here its skill 10006 is asked for now and then.
    Battle::Role* player = mode->GetPlayer();
    ASSERT_NE(player, nullptr);
    // Traps 601, 602 and 605 come only from the missile ends of skills 10005,
    // 10006 (the hero's) and 10009 (the pet's).
    const auto endTrapSeen = [&] { return traps.count(601) + traps.count(602) + traps.count(605) > 0; };
    for (int i = 0; i < 1800 && (sounds.size() < 2 || !endTrapSeen()); ++i) {
        if (i % 90 == 89 && player->CurrState == Battle::RoleState::Idle)
            player->CastSkill(player->GetSkillById(10006, false));
        Vell::Engine::Step(1.0f / 30.0f);
        if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
            for (const auto& e : audio->SFXPool())
                for (const char* clip : {"SFX_Slash", "SFX_Hit"})
                    if (e.IsAlive() && e->Name().find(clip) != std::string::npos) sounds.insert(clip);
        for (const Battle::Pitfall* p : logic->CastTraps) traps.insert(p->trapId);
        for (const Battle::Missile* m : logic->CastEffects)
            for (const auto& [target, n] : m->HitTimes) petHit = petHit || target == pet;
        ASSERT_FALSE(pet->IsDead());
    }
    EXPECT_EQ(sounds, (std::set<std::string>{"SFX_Hit", "SFX_Slash"}));
    EXPECT_TRUE(endTrapSeen());
    EXPECT_FALSE(petHit);
    using Oru::Core::Manager::ResManager;
    EXPECT_TRUE(ResManager::IsLoaded("clothesmale/shadow"));
    EXPECT_TRUE(ResManager::IsLoaded("Sound/combat/SFX_Slash"));

    mode->ExitBattle().Forget();
    for (int i = 0; i < 5; ++i) Vell::Engine::Step(1.0f / 30.0f);
    EXPECT_FALSE(ResManager::IsLoaded("clothesmale/shadow"));
    EXPECT_FALSE(ResManager::IsLoaded("Sound/combat/SFX_Slash"));
    EXPECT_FALSE(ResManager::IsLoaded("Sound/combat/SFX_Hit"));
    for (const Vell::LogEntry& e : Vell::Log::Entries())
        EXPECT_EQ(e.text.find("No Instantiate Object Record"), std::string::npos) << e.text;
    // The dump comes before the role views' models go at the frame's end,
    // taking their shadows with them, so it may name those; once the frames
    // have passed nothing recorded is left.
    if (const auto* live = Battle::ResRecorder::InsCounterDict()) {
        for (const auto& [name, count] : *live) EXPECT_EQ(count, 0) << name;
    }
    // The main screen the exit opened goes before the engine does.
    Oru::Core::UI::UIManager::Instance()->CloseAllView(nullptr, true);
    for (int i = 0; i < 3; ++i) Vell::Engine::Step(1.0f / 30.0f);
}

// The starter artifact 破天剑 strikes on the hero's attacks with the skill of
// its star's treasure, which the battle gives the hero as it starts.
TEST_F(DrawnChapterBattleTest, TheFirstArtifactsSkillHitsOnTheHerosAttacks) {
    // Nobody taps here: a pick screen would hold the battle before the strikes.
    System::ChapterBattleSystem* mode = Enter(Hero(), false, false);
    ASSERT_NE(mode, nullptr);
    Battle::Role* player = mode->GetPlayer();
    ASSERT_NE(player, nullptr);
    const cfg::ArtifactCfg* artifact = Oru::App::Config::ConfigManager::Tables()->Artifact()->GetOrDefault(1);
    ASSERT_TRUE(artifact != nullptr && !artifact->Skills.empty());
    const cfg::Combat::FFTreasureCfg* treasure =
        Oru::App::Config::ConfigManager::Tables()->FFTreasure()->GetOrDefault(artifact->Skills[0].TreasureId);
    ASSERT_TRUE(treasure != nullptr && !treasure->AddSkills.empty());
    player->AddNewTreasure(treasure->ID, false, true);
    const int skill = treasure->AddSkills[0];
    std::int64_t hurt = 0;
    auto handle = player->Logic->Events().Register<Battle::HurtStatisticsEvent>(
        [&](const Battle::HurtStatisticsEvent& e) {
            if (e.SkillId == skill) hurt += e.HurtValue;
        });
    for (int i = 0; i < 1800 && hurt == 0; ++i) Vell::Engine::Step(1.0f / 30.0f);
    EXPECT_GT(hurt, 0);
    handle->Unregister();
    mode->ExitBattle().Forget();
    Vell::Engine::Step(0.0f);
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
