/*
 * Checks how renderers hold their materials, property blocks and points, how a material is read
 * from JSON, and what the mesh baker records, by comparing object state; no image is drawn.
 * Components are added to freshly created objects and driven directly, and only the trail test
 * advances time through Frames, because its points age. The JSON tests feed raw bytes to
 * Material::FromJson and check the resulting values or the text of the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "Vell/Render/LineRenderer.h"
#include "Vell/Render/MeshBaker.h"
#include "Vell/Render/MeshRenderer.h"
#include "Vell/Render/SpriteRenderer.h"
#include "Vell/Render/TrailRenderer.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

class RendererTest : public Test::EngineTest {};

TEST_F(RendererTest, OwnMaterialIsOneCopyAndLeavesTheSharedOneAlone) {
    Ref<Material> shared = MakeRef<Material>(Shader::Register("HeroShader/Characters/Body"));
    shared->SetFloat("_Alpha", 1.0f);
    Ref<SpriteRenderer> a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
    Ref<SpriteRenderer> b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
    a->sharedMaterial(shared);
    b->sharedMaterial(shared);

    // The first call gives a its own Material; later calls return that same object until
    // sharedMaterial is set again, so edits to own stay away from b and shared.
    Ref<Material> own = a->material();
    own->shader = Shader::Register("HeroShader/Characters/Ghost");
    own->SetFloat("_Alpha", 0.5f);
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->shaderName(), "HeroShader/Characters/Ghost");
    EXPECT_EQ(b->shaderName(), "HeroShader/Characters/Body");
    EXPECT_EQ(shared->GetFloat("_Alpha"), 1.0f);

    // Giving a shared material back makes the next own copy from it.
    a->sharedMaterial(shared);
    EXPECT_NE(a->material(), own);
    EXPECT_EQ(a->material()->GetFloat("_Alpha"), 1.0f);
}

TEST_F(RendererTest, PropertyBlockIsCopiedInAndOut) {
    Ref<SpriteRenderer> r = GameObject::Create("r")->AddComponent<SpriteRenderer>();
    MaterialPropertyBlock block;
    block.SetFloat("_EmissPower", 0.0f);
    block.SetColor("_EmissColor", Color::red());
    // Setting a name again replaces its value, so _EmissPower ends as one entry holding 0.8 and
    // floats() has size 1.
    block.SetFloat("_EmissPower", 0.8f);
    r->SetPropertyBlock(block);
    block.SetFloat("_FillPhase", 0.6f);  // after the set: not the renderer's

    MaterialPropertyBlock out;
    r->GetPropertyBlock(out);
    EXPECT_EQ(out.GetFloat("_EmissPower"), 0.8f);
    EXPECT_EQ(out.GetColor("_EmissColor"), Color::red());
    EXPECT_FALSE(out.HasFloat("_FillPhase"));
    // A float that was never set reads as zero, so HasFloat is the way to tell it from a stored
    // zero.
    EXPECT_EQ(out.GetFloat("_FillPhase"), 0.0f);
    EXPECT_EQ(out.floats().size(), 1u);
}

TEST_F(RendererTest, MaterialAssetNamesItsShaderAndValues) {
    EXPECT_TRUE(AssetDecoders::Has("material"));
    Ref<Material> m =
        Material::FromJson(Bytes(R"({"shader": "UI/Gray", "renderQueue": 3000, "floats": {"_GrayPhase": 1},
                  "colors": {"_Color": [1, 0.5, 0.25]}})"),
                           "UIGray");
    EXPECT_EQ(m->name(), "UIGray");
    EXPECT_EQ(m->shaderName(), "UI/Gray");
    EXPECT_EQ(Shader::Find("UI/Gray"), m->shader);
    EXPECT_EQ(m->renderQueue, 3000);
    EXPECT_EQ(m->GetFloat("_GrayPhase"), 1.0f);
    // Three colour numbers are enough: alpha is then 1.
    EXPECT_EQ(m->color(), Color(1.0f, 0.5f, 0.25f, 1.0f));
    // Find does not create a shader. Another test here registers this name, so in a shared process
    // the check also needs the registry to start empty.
    EXPECT_FALSE(Shader::Find("HeroShader/Characters/Ghost").IsSet());
}

TEST_F(RendererTest, BrokenMaterialAssetNamesTheAssetAndTheField) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {"{", "is not valid JSON"},
        {"[1]", "is not a JSON object"},
        {R"({"shader": 3})", "\"shader\" is not text"},
        {R"({"floats": {"_Alpha": "x"}})", "\"floats\".\"_Alpha\""},
        {R"({"colors": {"_Color": [1, 2]}})", "a colour needs 3 or 4 numbers"},
        {R"({"renderQueue": 1.5})", "\"renderQueue\" is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Material::FromJson(Bytes(c.json), "Broken");
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            // Asset name and cause are looked for separately, so the wording between them may
            // change freely. An exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find("Asset \"Broken\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST_F(RendererTest, LinePointsAreBoundsChecked) {
    Ref<LineRenderer> line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->positionCount(2);
    line->SetPosition(1, {1, 2, 3});
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    EXPECT_THROW(line->SetPosition(2, {}), ArgumentOutOfRangeError);
    EXPECT_THROW(line->GetPosition(-1), ArgumentOutOfRangeError);
    line->positionCount(1);
    EXPECT_THROW(line->GetPosition(1), ArgumentOutOfRangeError);
}

TEST_F(RendererTest, TrailKeepsRecentPointsWhileEmitting) {
    Ref<GameObject> go = GameObject::Create("missile");
    Ref<TrailRenderer> trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 4; ++i) {
        go->transform()->position({static_cast<float>(i), 0, 0});
        Frames(1, 0.25f);
    }
    // Points born at 0.25, 0.5, 0.75, 1.0; at 1.0 those older than 0.5 s are gone.
    ASSERT_EQ(trail->positionCount(), 3);
    // Index 0 is the oldest point left: the one from x = 0 was born at 0.25 and is 0.75 s old,
    // while the one from x = 1 is exactly 0.5 s old and stays.
    EXPECT_EQ(trail->GetPosition(0), Vector3(1, 0, 0));
    EXPECT_EQ(trail->GetPosition(2), Vector3(3, 0, 0));

    Frames(1, 0.25f);  // not moved: no new point closer than the minimum distance
    EXPECT_EQ(trail->positionCount(), 2);
    trail->emitting = false;
    go->transform()->position({9, 0, 0});
    // From 1.25 to 2.0 s the two remaining points outlive their half second, and the jump to x = 9
    // adds none while emitting is off.
    Frames(3, 0.25f);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RendererTest, BakerRecordsWhatItCombinedAndWhere) {
    Ref<Mesh> body = MakeRef<Mesh>();
    body->name("body");
    body->vertices = {{0, 0, 0}, {1, 0, 0}};
    Ref<Mesh> wing = MakeRef<Mesh>();
    wing->name("wing");
    wing->vertices = {{0, 1, 0}};
    Ref<SkinnedMeshRenderer> skinned = GameObject::Create("Hero")->AddComponent<SkinnedMeshRenderer>();
    skinned->sharedMesh = body;

    MeshBaker baker;
    Ref<Mesh> pose = baker.Bake(*skinned);
    EXPECT_EQ(pose->vertices, body->vertices);
    const Matrix4x4 lift = Matrix4x4::Translate({0, 0, 5});
    // The bake above is recorded as operation 0 and this combine as operation 1. The baked pose
    // goes in under the name made from its object, not under the mesh name body.
    Ref<Mesh> merged = baker.Combine({{pose, Matrix4x4::identity(), 0}, {}, {wing, lift, 0}});

    ASSERT_EQ(baker.operations().size(), 2u);
    EXPECT_EQ(baker.operations()[0].sources[0].meshName, "body");
    const auto& parts = baker.operations()[1].sources;
    ASSERT_EQ(parts.size(), 2u);  // the empty source is skipped
    EXPECT_EQ(parts[0].meshName, "Hero (baked)");
    EXPECT_EQ(parts[1].meshName, "wing");
    // Element (2, 3) is the z translation, which moves wing's (0, 1, 0) to (0, 1, 5) in the merged
    // vertices.
    EXPECT_EQ(parts[1].transform(2, 3), 5.0f);
    EXPECT_EQ(merged->vertices, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 5}}));
    EXPECT_THROW(skinned->BakeMesh({}), ArgumentNullError);
}

}  // namespace
}  // namespace Vell
