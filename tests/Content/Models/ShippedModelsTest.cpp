// The shipped placeholder models: every clip the battle and the screens play
// is in the skeletons their displays load, whatever a screen hangs on a model
// finds its mount there, and every model a screen shows draws a figure of
// several colours through the desktop front end, not a plain box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Main/ModelDisplays.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleModel.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "App/Runtime/BattleScreens/EliteBoxView.h"
#include "App/Runtime/Heroes/HeroAnimationCtrl.h"
#include "App/Runtime/Heroes/HeroAnimationData.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Assets/Assets.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Sdl/SdlFrontEnd.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/RepoFiles.h"
#include "tools/playserver/Services/ProgressionService.h"

namespace {

using nlohmann::json;
using Oru::Test::ReadText;
using Oru::Test::Root;

json Rows(const std::string& table) {
    return json::parse(ReadText(Root() / "assets/config" / (table + ".json")));
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The shipped catalog's files by address and kind.
class Shipped {
public:
    Shipped() {
        const json catalog = json::parse(ReadText(Root() / "assets/catalog.json"));
        for (const json& e : catalog.at("entries"))
            if (e.contains("file"))
                files_[e.at("kind").get<std::string>() + " " + e.at("address").get<std::string>()] =
                    e.at("file");
    }

    // Null (and a failure) when the catalog has no skeleton there.
    Vell::Ref<Vell::SkeletonDataAsset> Skeleton(const std::string& address) const {
        const auto it = files_.find("skeleton " + address);
        if (it == files_.end()) {
            ADD_FAILURE() << "no skeleton \"" << address << "\" in the catalog";
            return {};
        }
        const std::string text = ReadText(Root() / "assets" / it->second);
        return Vell::SkeletonDataAsset::FromJson({text.begin(), text.end()}, address);
    }

    json Prefab(const std::string& address) const {
        const auto it = files_.find("prefab " + address);
        if (it == files_.end()) {
            ADD_FAILURE() << "no prefab \"" << address << "\" in the catalog";
            return json::object();
        }
        return json::parse(ReadText(Root() / "assets" / it->second));
    }

    // The skeleton of a model prefab's body.
    Vell::Ref<Vell::SkeletonDataAsset> BodyOf(const std::string& address) const {
        for (const json& child : Prefab(address).value("children", json::array()))
            for (const json& c : child.value("components", json::array()))
                if (c.value("type", "") == "BattleModel") return Skeleton(c.at("skeleton"));
        ADD_FAILURE() << "the prefab \"" << address << "\" has no body";
        return {};
    }

private:
    std::map<std::string, std::string> files_;
};

void ExpectClip(const Vell::Ref<Vell::SkeletonDataAsset>& skeleton, std::string_view clip) {
    if (!skeleton.IsSet()) return;
    EXPECT_NE(skeleton->FindAnimation(clip), nullptr)
        << skeleton->name() << " has no clip \"" << clip << "\"";
}

// The models the screens load from the rows, as the displays form their addresses.
std::vector<std::string> ScreenModels() {
    std::vector<std::string> out;
    const std::pair<const char*, const char*> fields[] = {{"hero_herobase", "ResName"},
                                                          {"hero_herobase", "WeaponRes"},
                                                          {"skinbase", "MdoelRes"},
                                                          {"weaponbase", "MdoelRes"},
                                                          {"wing", "WingMdoel"}};
    for (const auto& [table, field] : fields)
        for (const json& row : Rows(table))
            if (!row.value(field, std::string()).empty()) out.push_back(row.at(field));
    for (const json& row : Rows("artifact"))
        out.push_back("artifact/" + row.at("ModelRes").get<std::string>());
    return out;
}

TEST(ShippedModels, EveryClipTheBattleAndTheScreensPlayIsInTheSkeletonsTheyLoad) {
    const Shipped shipped;
    // Fighters: the clips of the role's states, and each skill's own action.
    std::map<int, std::set<std::string>> actions;
    for (const json& a : Rows("combat_ffskillaction"))
        if (const std::string anim = a.at("ActionDuration").value("Animation", ""); !anim.empty())
            actions[a.at("HeroId").get<int>()].insert(anim);
    const std::vector<std::string_view> fighterClips = App::Runtime::Battle::BattleModel::FighterClips();
    EXPECT_GE(fighterClips.size(), 6u);
    for (const json& row : Rows("combat_ffhero")) {
        SCOPED_TRACE(row.at("Model").get<std::string>());
        const auto body = shipped.BodyOf("Units/" + Lower(row.at("Model")));
        for (std::string_view clip : fighterClips) ExpectClip(body, clip);
        for (const std::string& action : actions[row.at("ID").get<int>()]) ExpectClip(body, action);
    }
    // Screens: their idle, on every model they show.
    const std::string screenIdle = App::Runtime::Heroes::HeroAnimationCtrl::GetAnimationName(
        App::Runtime::Battle::RoleDetailState::IdleNormal);
    for (const std::string& model : ScreenModels()) ExpectClip(shipped.BodyOf(model), screenIdle);
    for (const json& row : Rows("pets_pet")) ExpectClip(shipped.Skeleton(row.at("ModelRes")), screenIdle);
    // The elite box: its drop and its openings, each raising the card's event.
    using App::Runtime::BattleScreens::EliteBoxView;
    ExpectClip(shipped.Skeleton(EliteBoxView::kStartData), "fx_XinFaBox_start");
    ExpectClip(shipped.Skeleton("fx_XinFaBox_box_SkeletonData"), "fx_XinFaBox_box");
    const auto open = shipped.Skeleton(EliteBoxView::kOpenData);
    ASSERT_TRUE(open.IsSet());
    for (const char* clip : {"1card", "2card", "3card"}) {
        const Vell::SkeletonAnimationData* a = open->FindAnimation(clip);
        ASSERT_NE(a, nullptr) << clip;
        EXPECT_TRUE(std::any_of(a->events.begin(), a->events.end(), [](const Vell::SkeletonEvent& e) {
            return e.name == "card";
        })) << clip;
    }
}

TEST(ShippedModels, WhatAScreenHangsOnAHeroFindsItsMountThere) {
    const Shipped shipped;
    const std::vector<std::string> bones(App::Runtime::Battle::Controllers::BonesMapping::boneNames.begin(),
                                         App::Runtime::Battle::Controllers::BonesMapping::boneNames.end());
    std::vector<std::pair<std::string, std::string>> hung;  // mount, what
    for (const json& row : Rows("hero_herobase"))
        hung.emplace_back(row.at("WeaponPosRes"), row.at("WeaponRes"));
    for (const json& row : Rows("weaponbase")) hung.emplace_back(row.at("ModelMapPoint"), row.at("MdoelRes"));
    for (const json& row : Rows("wing"))
        if (!row.value("WingMdoel", std::string()).empty())
            hung.emplace_back(row.at("ModelMapPoint"), row.at("WingMdoel"));
    ASSERT_FALSE(hung.empty());
    for (const json& hero : Rows("hero_herobase")) {
        const std::string model = hero.at("ResName");
        const json prefab = shipped.Prefab(model);
        const auto body = shipped.BodyOf(model);
        ASSERT_TRUE(body.IsSet());
        std::set<std::string> nodes;
        for (const json& c : prefab.value("children", json::array())) nodes.insert(c.at("name"));
        for (const auto& [mount, what] : hung) {
            SCOPED_TRACE(model + ": " + what + " on " + mount);
            // The hero's look finds the point by the bone list, and the point follows the figure's bone.
            EXPECT_NE(std::find(bones.begin(), bones.end(), mount), bones.end());
            EXPECT_TRUE(nodes.contains(mount));
            EXPECT_GE(body->FindBone(mount), 0);
        }
    }
}

// The screens' displays over the shipped catalog and design data, drawn by
// the software front end into a 540x1080 screen under a plain canvas.
class ShippedModelsDrawnTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Vell::Screen::SetSize(540, 1080);
        Vell::PrefabLoader::RegisterAssetKind();
        Vell::Assets::UseDirectory(Root() / "assets");
        auto tables = PlayServer::Services::LoadDesignData(ORU_PLAYSERVER_DESIGN_DATA);
        ASSERT_TRUE(tables);
        Oru::App::Config::ConfigManager::SetTables(std::const_pointer_cast<cfg::Tables>(tables));
        Vell::SdlFrontEnd::Options o;
        o.mode = Vell::SdlFrontEnd::Mode::Offscreen;
        o.width = 540;
        o.height = 1080;
        frontEnd = std::make_unique<Vell::SdlFrontEnd>(o);
        canvas = Vell::GameObject::Create<Vell::RectTransform>("Canvas");
        canvas->AddComponent<Vell::Canvas>();
    }
    void TearDown() override {
        frontEnd.reset();
        EngineTest::TearDown();
    }

    // A node of the canvas at (x, y) pixels from its bottom-left corner.
    Vell::Ref<Vell::GameObject> Spot(const std::string& name, float x, float y) {
        auto node = Vell::GameObject::Create<Vell::RectTransform>(name);
        node->transform()->SetParent(canvas->transform(), false);
        auto rt = node->transform().As<Vell::RectTransform>();
        rt->anchorMin({0, 0});
        rt->anchorMax({0, 0});
        rt->anchoredPosition({x, y});
        return node;
    }

    // The colours the last frame shows inside the box (the game's screen pixels, top left).
    std::set<std::uint32_t> Colours(const ModelDisplays::Drawn& d) const {
        const std::vector<std::uint8_t> px = frontEnd->target().ReadPixels();
        std::set<std::uint32_t> seen;
        for (int y = std::max(d.top, 0); y < std::min(d.top + d.height, 1080); ++y)
            for (int x = std::max(d.left, 0); x < std::min(d.left + d.width, 540); ++x) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * 540 + x) * 4];
                seen.insert(p[0] << 16 | p[1] << 8 | p[2]);
            }
        return seen;
    }

    // Every figure under the node is drawn in several colours, inside the screen.
    void ExpectFigures(const Vell::Ref<Vell::GameObject>& node, std::size_t figures) {
        frontEnd->ui().DrawFrame(Vell::Color(0.1f, 0.1f, 0.15f, 1.0f));
        std::size_t seen = 0;
        for (const auto& s : node->GetComponentsInChildren<Vell::SkeletonGraphic>()) {
            ModelDisplays::Drawn d;
            ASSERT_TRUE(ModelDisplays::Bounds(*s, d)) << s->gameObject()->name();
            SCOPED_TRACE(s->gameObject()->name() + " at " + std::to_string(d.left) + "," +
                         std::to_string(d.top) + " " + std::to_string(d.width) + "x" +
                         std::to_string(d.height));
            EXPECT_GE(d.left, 0);
            EXPECT_LE(d.left + d.width, 540);
            // The background, and more than one colour of its own: a box would show one.
            EXPECT_GE(Colours(d).size(), 3u);
            ++seen;
        }
        EXPECT_EQ(seen, figures);
    }

    static bool NotFoundLogged() {
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.text.find("not found") != std::string::npos ||
                e.text.find("cannot load") != std::string::npos) {
                ADD_FAILURE() << e.text;
                return true;
            }
        return false;
    }

    std::unique_ptr<Vell::SdlFrontEnd> frontEnd;
    Vell::Ref<Vell::GameObject> canvas;
};

TEST_F(ShippedModelsDrawnTest, TheHeroLookDrawsTheHeroWithItsWeaponInHandAndItsWingOnItsBack) {
    using App::Runtime::Heroes::HeroAnimationCtrl;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    App::Runtime::Heroes::HeroLookSpec spec;
    spec.heroId = 1;
    spec.skinId = 1;
    spec.weaponId = 1;
    spec.wing = t->Wing()->GetOrDefault(1);
    ASSERT_NE(spec.wing, nullptr);
    auto ctrl = Spot("HeroModel", 270, 400)->AddComponent<HeroAnimationCtrl>();
    ctrl->LoadRes(App::Runtime::Heroes::BuildHeroAnimationData(spec), false,
                  HeroAnimationCtrl::UILayer::UIFloating);
    // The look is complete once idling; what hangs on it may still be loading its figure.
    const auto drawn = [&] {
        for (const auto& s : ctrl->GetComponentsInChildren<Vell::SkeletonGraphic>())
            if (!s->valid()) return false;
        return !ctrl->IsLoading();
    };
    for (int i = 0; i < 60 && !drawn(); ++i) Frames(1);
    ASSERT_TRUE(drawn());
    EXPECT_FALSE(NotFoundLogged());
    // The body, the weapon and the wing.
    ExpectFigures(ctrl->gameObject(), 3);
    const auto hand = ctrl->GetBoneTrans("RightWeapon");
    const auto back = ctrl->GetBoneTrans("wingpos");
    ASSERT_TRUE(hand.IsAlive() && back.IsAlive());
    ASSERT_EQ(hand->childCount(), 1);
    ASSERT_EQ(back->childCount(), 1);
    // The figure idles on the screens' clip, and the weapon's mount moves with its hand.
    const auto body = ctrl->_animationModel->transform()
                          ->Find("body")
                          ->gameObject()
                          ->GetComponent<App::Runtime::Battle::BattleModel>();
    ASSERT_TRUE(body.IsSet() && body->InScreen());
    EXPECT_EQ(body->body()->currentAnimationName(), "Idleui");
    const Vell::Vector3 before = hand->position();
    Frames(20, 1.0f / 30);
    EXPECT_NE(hand->position(), before);
    // Each mount sits on its bone wherever the figure stands in the screen.
    const Vell::SkeletonPose& pose = body->body()->CurrentPose();
    for (const auto& mount : {hand, back}) {
        SCOPED_TRACE(mount->name());
        const int bone = body->body()->skeletonDataAsset->FindBone(mount->name());
        ASSERT_GE(bone, 0);
        const auto& b = pose.bones[static_cast<std::size_t>(bone)];
        EXPECT_LT(
            Vell::Vector3::Distance(mount->position(), body->transform()->TransformPoint({b.tx, b.ty, 0})),
            1e-3f);
    }
    // The wing is drawn before the body, the weapon after it.
    const auto siblingIndex = [](const Vell::Ref<Vell::Transform>& t) {
        const auto parent = t->parent();
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->GetChild(i) == t) return i;
        return -1;
    };
    const int bodyAt = siblingIndex(body->transform());
    EXPECT_LT(siblingIndex(back), bodyAt);
    EXPECT_GT(siblingIndex(hand), bodyAt);
}

TEST_F(ShippedModelsDrawnTest, PetsArtifactsAndTheEliteBoxDrawFigures) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    // A pet's screen draws the pet's skeleton itself, by the model's name.
    for (const cfg::Pets::PetCfg* pet : t->Pet()->DataList()) {
        auto node = Spot(std::string(pet->ModelRes), 270, 300);
        auto s = node->AddComponent<Vell::SkeletonGraphic>();
        s->SetData(std::string(pet->ModelRes));
        Frames(2);
        ASSERT_TRUE(s->valid()) << pet->ModelRes;
        ExpectFigures(node, 1);
        Vell::Object::Destroy(node);
    }
    // An artifact's screen places its prefab under the screen's node.
    for (const cfg::ArtifactCfg* artifact : t->Artifact()->DataList()) {
        auto node = Spot("Artifact", 270, 300);
        bool arrived = false;
        Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::GameObject>(
            "artifact/" + std::string(artifact->ModelRes), [&](Vell::Ref<Vell::GameObject> prefab) {
                ASSERT_TRUE(prefab.IsAlive());
                Vell::GameObject::Instantiate(prefab, node->transform());
                arrived = true;
            });
        Frames(3);
        ASSERT_TRUE(arrived) << artifact->ModelRes;
        ExpectFigures(node, 1);
        Vell::Object::Destroy(node);
    }
    // The elite box as its screen plays it: shut, and half open.
    using App::Runtime::BattleScreens::EliteBoxView;
    for (const auto& [data, clip] : {std::pair{EliteBoxView::kStartData, "fx_XinFaBox_start"},
                                     std::pair{EliteBoxView::kOpenData, "2card"}}) {
        auto node = Spot("Box", 270, 540);
        auto s = node->AddComponent<Vell::SkeletonGraphic>();
        s->SetData(data);
        Frames(2);
        ASSERT_TRUE(s->valid()) << data;
        s->SetAnimation(0, clip, false);
        Frames(36, 1.0f / 60);
        ExpectFigures(node, 1);
        Vell::Object::Destroy(node);
    }
    EXPECT_FALSE(NotFoundLogged());
}

}  // namespace
