// What a player sees of a battle: the desktop front end draws the fighters
// at their logic positions in their models' own colours, with the missiles in
// flight and the hero's ribbon trailing behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattleModel.h"
#include "App/Runtime/Battle/View/BattlePresentation.h"
#include "App/Runtime/Battle/View/BattleSceneView.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "App/Runtime/Battle/View/Ribbon.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Anim/SkeletonAnimation.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Core/Transform.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Render/Camera.h"
#include "Vell/Render/LineRenderer.h"
#include "Vell/Render/Material.h"
#include "Vell/Sdl/SdlFrontEnd.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "tests/Runtime/Battle/Determinism/Scenario/BattleScenario.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FakeAssetProvider;

// A one-box skeleton of a colour, 1 x 1.5 world units at the models' unit scale.
FakeAssetProvider::Item Skeleton(const std::string& key, Vell::Rect box,
                                 Vell::Color colour = Vell::Color::white()) {
    auto data = Vell::MakeRef<Vell::SkeletonDataAsset>();
    Vell::SkeletonSlot slot;
    slot.name = slot.attachment = "body";
    slot.box = box;
    slot.color = colour;
    data->slots.push_back(slot);
    Vell::SkeletonAnimationData idle;
    idle.name = "idle";
    idle.duration = 1.0f;
    data->animations.push_back(idle);
    FakeAssetProvider::Item item;
    item.key = key;
    item.object = data;
    item.kind = "skeleton";
    return item;
}

Vell::Ref<Vell::GameObject> Model(const std::string& name, const std::string& skeleton) {
    Vell::Ref<Vell::GameObject> root = Vell::GameObject::Create(name);
    Vell::Ref<Vell::GameObject> body = Vell::GameObject::Create("body");
    body->transform()->SetParent(root->transform(), false);
    body->AddComponent<BattleModel>()->skeleton = skeleton;
    // The ribbon hangs from the back at shoulder height.
    Vell::Ref<Vell::GameObject> bone = Vell::GameObject::Create("ribbonpos");
    bone->transform()->SetParent(root->transform(), false);
    bone->transform()->localPosition({0.0f, 1.1f, 0.0f});
    root->AddComponent<Controllers::BonesMapping>()->CorrectBone();  // as the model is made
    return root;
}

FakeAssetProvider::Item YellowRibbon() {
    auto m = Vell::MakeRef<Vell::Material>();
    m->color(Vell::Color(1.0f, 0.9f, 0.0f, 1.0f));
    FakeAssetProvider::Item item;
    item.key = "ribbon/sash";
    item.object = m;
    item.kind = "material";
    return item;
}

// The duel's fighters over a hero's and a monsters' skeleton, its shots and the hero's ribbon.
void InstallDuelArt(FakeAssetProvider::Item hero, FakeAssetProvider::Item monster) {
    const std::string h = hero.key, m = monster.key;
    Battle::Test::InstallBattleArt({
        std::move(hero),
        std::move(monster),
        Skeleton("ShotSkel", {-20, -20, 40, 40}),
        Battle::Test::Asset("Units/hero_swordspirit", Model("Hero_SwordSpirit", h)),
        Battle::Test::Asset("Units/monster_wolf", Model("Monster_Wolf", m)),
        Battle::Test::Asset("Units/monster_bat", Model("Monster_Bat", m)),
        Battle::Test::Asset("Effect/fx_arrow", Model("fx_arrow", "ShotSkel")),
        Battle::Test::Asset("Effect/fx_fireball", Model("fx_fireball", "ShotSkel")),
        YellowRibbon(),
    });
}

class BattleRenderTest : public Vell::Test::EngineTest {};

TEST_F(BattleRenderTest, AFrameShowsTheHeroAndTheMonstersWhereTheLogicHasThem) {
    Vell::SdlFrontEnd::Options o;
    o.mode = Vell::SdlFrontEnd::Mode::Offscreen;
    Vell::SdlFrontEnd fe(o);
    InstallDuelArt(Skeleton("HeroSkel", {-50, 0, 100, 150}, {0.25f, 0.55f, 1.0f, 1.0f}),
                   Skeleton("MonsterSkel", {-50, 0, 100, 150}, {0.95f, 0.35f, 0.25f, 1.0f}));
    Vell::Ref<Vell::GameObject> camObj = Battle::Test::MakeBattleCamera();
    Vell::Ref<Vell::Camera> cam = camObj->GetComponent<Vell::Camera>();
    cam->clearFlags = Vell::CameraClearFlags::SolidColor;
    cam->backgroundColor = Vell::Color(0.1f, 0.3f, 0.15f, 1.0f);
    BattleViews views;
    BattlePresentation::Install(views, camObj->GetComponent<BattleCamera>().get());

    struct Seen {
        Vell::Vector3 screen, bar;
        bool enemy;
    };
    std::vector<Seen> fighters;
    // Where the ribbon's far half lies, and a little above it.
    std::vector<std::pair<Vell::Vector3, Vell::Vector3>> ribbon;
    std::vector<std::uint8_t> pixels;
    const std::string file = (std::filesystem::path(ORU_TEST_OUTPUT_DIR) / "battle-frame.png").string();
    Scenario::BattleSetup battle = Scenario::DuelBattle(400, true);
    battle.onTick = [&, own = battle.onTick](Logic& logic, int tick) {
        if (own) own(logic, tick);
        if (tick != 45) return;
        // Views and the camera as they stand after the last frame.
        fe.ui().DrawFrame(Vell::Color(0, 0, 0, 1));
        pixels = fe.target().ReadPixels();
        fe.target().SavePng(file);
        for (Role* r : logic.AllRoleList) {
            auto* view = dynamic_cast<RoleController*>(r->Controller());
            if (view == nullptr || r->IsDead()) continue;
            // The middle of the body box, half a unit over the feet.
            const auto toPixels = [&](Vell::Vector3 world) {
                Vell::Vector3 p = cam->WorldToScreenPoint(world);
                p.x *= static_cast<float>(fe.target().width()) / static_cast<float>(Vell::Screen::width());
                p.y *= static_cast<float>(fe.target().height()) / static_cast<float>(Vell::Screen::height());
                return p;
            };
            // The HP bar hangs over the head at the height the view gave it.
            fighters.push_back({toPixels(view->GetPosition() + Vell::Vector3{0, 0.75f, 0}),
                                toPixels(view->GetPosition() + view->FloatingBarPos),
                                r->Side == cfg::SideType::Enemy});
            if (r->IsGamePlayer && view->ribbon.IsAlive() && view->ribbon->lineRender.IsAlive())
                for (int i = 10; i < 20; ++i) {
                    const Vell::Vector3 p = view->ribbon->lineRender->GetPosition(i);
                    ribbon.emplace_back(toPixels(p), toPixels(p + Vell::Vector3{0, 0.25f, 0}));
                }
        }
    };
    Scenario::Options drawn;
    drawn.views = views;
    drawn.makeScene = [](Vell::GameObject& root) -> BattleInstance* {
        return root.AddComponent<BattleSceneView>().get();
    };
    Scenario::Run(battle, drawn);

    ASSERT_FALSE(pixels.empty());
    const int w = fe.target().width(), h = fe.target().height();
    const auto at = [&](float fx, float fy) {
        const int x = std::clamp(static_cast<int>(fx), 0, w - 1);
        const int y = std::clamp(h - 1 - static_cast<int>(fy), 0, h - 1);  // screen y runs up
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
        return Vell::Color32{p[0], p[1], p[2], p[3]};
    };
    int heroes = 0, monsters = 0;
    for (const Seen& f : fighters) {
        if (f.screen.x < 0 || f.screen.x >= w || f.screen.y < 0 || f.screen.y >= h) continue;
        const Vell::Color32 c = at(f.screen.x, f.screen.y);
        if (f.enemy) {
            EXPECT_GT(c.r, c.b) << "a monster at " << f.screen.x << "," << f.screen.y;
            ++monsters;
        } else {
            EXPECT_GT(c.b, c.r) << "the hero at " << f.screen.x << "," << f.screen.y;
            const Vell::Color32 bar = at(f.bar.x, f.bar.y);
            EXPECT_TRUE(bar.g > 200 && bar.r < 100) << "the hero's HP bar";
            ++heroes;
        }
    }
    EXPECT_EQ(heroes, 1);
    EXPECT_GE(monsters, 1);
    // The ribbon is drawn along its points in its material's colour, 0.18
    // wide, under the fighters and shots it passes behind: the background
    // shows nowhere along it.
    ASSERT_EQ(ribbon.size(), 10u);
    const auto yellow = [](Vell::Color32 c) { return c.r > 200 && c.g > 180 && c.b < 80; };
    const auto background = [](Vell::Color32 c) { return c.g > c.r && c.g > c.b && c.g < 120; };
    int along = 0;
    for (const auto& [on, off] : ribbon) {
        const Vell::Color32 c = at(on.x, on.y);
        along += yellow(c);
        EXPECT_FALSE(background(c)) << "along the ribbon";
        EXPECT_FALSE(yellow(at(off.x, off.y))) << "a quarter unit above the ribbon";
    }
    EXPECT_GE(along, 2);
    // The top of the frame is the camera's background.
    const Vell::Color32 sky = at(10, h - 10);
    EXPECT_TRUE(sky.g > sky.r && sky.g > sky.b) << int(sky.r) << "," << int(sky.g) << "," << int(sky.b);
}

// A figure on a hip bone whose clips move it, so a pose shows which one plays.
FakeAssetProvider::Item Figure(const std::string& key) {
    std::string clips;
    for (const char* clip : {"idle", "run", "attack", "hit", "die", "win"})
        clips += std::string(clips.empty() ? "" : ",") + "\"" + clip +
                 "\": {\"duration\": 0.5, \"bones\": {\"hip\": {\"rotate\": [{\"t\": 0, \"r\": 0}, {\"t\": "
                 "0.5, \"r\": 90}]}}}";
    const std::string json = R"({"bones": [{"name": "hip", "y": 60}],
        "slots": [{"name": "body", "bone": "hip", "box": [-50, -60, 100, 150]}], "animations": {)" +
                             clips + "}}";
    FakeAssetProvider::Item item;
    item.key = key;
    item.object = Vell::SkeletonDataAsset::FromJson({json.begin(), json.end()}, key);
    item.kind = "skeleton";
    return item;
}

// The fighters' bodies play their roles' states: the hero strikes and moves,
// a monster flashes when hit and falls when it dies.
TEST_F(BattleRenderTest, FightersStrikeFlashWhenHitAndFall) {
    InstallDuelArt(Figure("HeroFigure"), Figure("MonsterFigure"));
    Vell::Ref<Vell::GameObject> camObj = Battle::Test::MakeBattleCamera();
    BattleViews views;
    BattlePresentation::Install(views, camObj->GetComponent<BattleCamera>().get());
    std::set<std::string> heroClips;
    bool struckWhileAttacking = false, flashed = false, fell = false;
    Scenario::BattleSetup battle = Scenario::DuelBattle(400, true);
    battle.onTick = [&, own = battle.onTick](Logic& logic, int tick) {
        if (own) own(logic, tick);
        for (Role* r : logic.AllRoleList) {
            auto* view = dynamic_cast<RoleController*>(r->Controller());
            if (view == nullptr) continue;
            const Vell::Ref<Vell::Transform> node = view->transform()->Find("body");
            const Vell::Ref<BattleModel> model =
                node.IsAlive() ? node->gameObject()->GetComponent<BattleModel>() : nullptr;
            if (!model.IsSet() || !model->body().IsAlive()) continue;
            const std::string clip = model->body()->currentAnimationName();
            if (r->IsGamePlayer) {
                heroClips.insert(clip);
                struckWhileAttacking |= view->currDetailState == RoleDetailState::Attack && clip == "attack";
                continue;
            }
            // The flash lights the figure past its own colours.
            flashed |= dynamic_cast<Vell::SkeletonAnimation&>(*model->body()).color.r > 1.0f;
            fell |= view->currDetailState == RoleDetailState::Dead && clip == "die";
        }
    };
    Scenario::Options drawn;
    drawn.views = views;
    drawn.makeScene = [](Vell::GameObject& root) -> BattleInstance* {
        return root.AddComponent<BattleSceneView>().get();
    };
    Scenario::Run(battle, drawn);

    EXPECT_TRUE(struckWhileAttacking);
    EXPECT_TRUE(heroClips.contains("idle") || heroClips.contains("run"));
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(fell);
}

}  // namespace
}  // namespace App::Runtime::Battle
