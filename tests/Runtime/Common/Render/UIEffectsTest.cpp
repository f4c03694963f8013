/*
 * Builds small images on the fixture's canvas, puts one effect component on them and checks the
 * result as drawn pixels, mesh counts, transform values or touch answers. Colour checks go through
 * Sample, which renders the canvas into an off-screen surface and reads back one pixel, so a test
 * can change a component and sample again without stepping a frame. The effects that run over
 * time, the button and the particles, step frames first. The matrix test at the end is plain
 * arithmetic and uses no fixture.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Common/Views/ArtifactParticleCtrl.h"
#include "App/Runtime/Common/Views/ButtonEffects.h"
#include "App/Runtime/Common/Views/C2DMatrix.h"
#include "App/Runtime/Common/Views/HoleMask.h"
#include "App/Runtime/Common/Views/UIMirror.h"
#include "Vell/Anim/UIParticle.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "Vell/UI/UiTestDriver.h"
#include "tests/Vell/UI/UiFixture.h"

namespace App::Runtime::Common {
namespace {

using Vell::Color;
using Vell::Ref;

// A texture of `columns` single-colour columns, each `cell` pixels wide.
Ref<Vell::Sprite> Columns(const std::vector<Color>& columns, int cell, float alpha = 1.0f) {
    // Two colours with a cell of 16 give a 32 by 16 texture.
    const int w = static_cast<int>(columns.size()) * cell;
    auto texture = Vell::MakeRef<Vell::Texture2D>(w, cell);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < cell; ++y) {
            // Integer division picks the colour: with a cell of 16, x 0 to 15 is column 0 and x 16
            // to 31 is column 1.
            Color c = columns[static_cast<std::size_t>(x / cell)];
            c.a = alpha;
            texture->SetPixel(x, y, c);
        }
    auto sprite = Vell::MakeRef<Vell::Sprite>();
    sprite->texture = texture;
    sprite->textureRect = Vell::Rect(0, 0, static_cast<float>(w), static_cast<float>(cell));
    sprite->pixelsPerUnit = 100.0f;  // one texture pixel per canvas unit
    return sprite;
}

class UIEffectsTest : public Vell::Test::UiTest {
protected:
    Ref<Vell::Image> ImageBox(Vell::Vector2 size, Ref<Vell::Sprite> sprite = {}) {
        Ref<Vell::GameObject> g = Box("Img", canvasObject, {0, 0}, size);
        auto image = g->GetComponent<Vell::Image>();
        if (sprite.IsSet()) image->sprite(sprite);
        return image;
    }
    // The canvas drawn at full size, sampled at a canvas point from the centre.
    Color Sample(Vell::Vector2 fromCentre) {
        auto target = Vell::SdlRenderTarget::ForSurface(1080, 2160);
        Vell::SdlUiRenderer ui(*target, nullptr);
        ui.DrawFrame();
        const auto px = target->ReadPixels();
        // The centre is column 540, row 1080, and y is negated because pixel rows run downwards.
        // The point (-150, 0) reads column 390 of row 1080. Offsets must stay within -540..539
        // across and -1079..1080 up, as the index is not checked.
        const int col = 540 + static_cast<int>(fromCentre.x);
        const int row = 1080 - static_cast<int>(fromCentre.y);
        const std::size_t i = (static_cast<std::size_t>(row) * 1080u + static_cast<std::size_t>(col)) * 4u;
        return Color(px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, 1.0f);
    }
    static void ExpectColour(Color got, Color want, const char* where) {
        // A tolerance of 0.05 is about 12 steps of an 8-bit channel, enough for filtering and
        // rounding but far from mistaking one test colour for another.
        EXPECT_NEAR(got.r, want.r, 0.05f) << where;
        EXPECT_NEAR(got.g, want.g, 0.05f) << where;
        EXPECT_NEAR(got.b, want.b, 0.05f) << where;
    }
};

const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kGreen(0, 1, 0, 1);

TEST_F(UIEffectsTest, AHorizontalMirrorDrawsTheSqueezedImageAndItsReflection) {
    // Red left, blue right: the left half shows red then blue, the right half blue then red.
    auto image = ImageBox({400, 100}, Columns({kRed, kBlue}, 16));
    auto mirror = image->gameObject()->AddComponent<UIMirror>();
    // The image spans -200 to 200, so the four samples sit in the middle of quarters 100 units
    // wide.
    ExpectColour(Sample({-150, 0}), kRed, "first quarter");
    ExpectColour(Sample({-50, 0}), kBlue, "second quarter");
    ExpectColour(Sample({50, 0}), kBlue, "third quarter");
    ExpectColour(Sample({150, 0}), kRed, "fourth quarter");

    mirror->mirrorType(UIMirror::MirrorType::Quarter);
    // Four quads of two triangles make 4 * 6 = 24 indices. The vertex count is the same, not 16,
    // so corners are not pooled per quad.
    EXPECT_EQ(image->mesh().indices().size(), 24u);
    EXPECT_EQ(image->mesh().vertices().size(), 24u);
}

TEST_F(UIEffectsTest, ReversedMirrorTurnsTheCopyUpsideDown) {
    // Top green, bottom red (texture rows run bottom up).
    auto texture = Vell::MakeRef<Vell::Texture2D>(8, 16);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 16; ++y) texture->SetPixel(x, y, y < 8 ? kRed : kGreen);
    auto sprite = Vell::MakeRef<Vell::Sprite>();
    sprite->texture = texture;
    sprite->textureRect = Vell::Rect(0, 0, 8, 16);
    sprite->pixelsPerUnit = 100.0f;  // one texture pixel per canvas unit
    auto image = ImageBox({200, 200}, sprite);
    auto mirror = image->gameObject()->AddComponent<UIMirror>();
    mirror->isReversed(true);
    // Both samples lie at the same height in the upper half, one on each side of the centre, so a
    // difference between them comes from the copy being flipped.
    ExpectColour(Sample({-50, 50}), kGreen, "original top");
    ExpectColour(Sample({50, 50}), kRed, "copy top is the original's bottom");
}

TEST_F(UIEffectsTest, ATiledMirrorFlipsEveryOtherColumnOfTiles) {
    auto sprite = Columns({kRed, kBlue}, 50);  // a 100x50 tile
    // Three tiles of 100 fit the width, with borders at -50 and 50. The samples at -10 and 10 fall
    // in the two halves of the middle tile, which would read red then blue if it were not flipped.
    auto image = ImageBox({300, 50}, sprite);
    image->type(Vell::Image::Type::Tiled);
    image->gameObject()->AddComponent<UIMirror>();
    ExpectColour(Sample({-140, 0}), kRed, "first tile, left");
    ExpectColour(Sample({-10, 0}), kBlue, "middle tile flipped: its left is blue");
    ExpectColour(Sample({10, 0}), kRed, "middle tile flipped: its right is red");
    ExpectColour(Sample({140, 0}), kBlue, "last tile, right");
}

TEST_F(UIEffectsTest, NativeSizeDoublesTheMirroredAxis) {
    auto image = ImageBox({100, 50}, Columns({kRed, kRed, kRed, kRed}, 16));
    auto mirror = image->gameObject()->AddComponent<UIMirror>();
    mirror->mirrorType(UIMirror::MirrorType::Vertical);
    mirror->SetNativeSize();
    // Four columns of 16 make a 64 by 16 sprite; the vertical mirror doubles the height to 32, and
    // the 100 by 50 box size is replaced.
    EXPECT_EQ(Rt(image->gameObject())->sizeDelta(), Vell::Vector2(64, 32));
}

TEST_F(UIEffectsTest, AHoleMaskTakesTouchesOnlyWhereItsSpriteIsSeeThrough) {
    struct Case {
        float alpha;
        bool taken;
    };
    // The cases at 0.2 and 0.3 close in on the alpha at which the mask stops taking touches.
    for (const Case c : {Case{0.2f, true}, Case{0.3f, false}, Case{0.9f, false}}) {
        SCOPED_TRACE(c.alpha);
        auto image = ImageBox({100, 100}, Columns({kRed}, 10, c.alpha));
        auto mask = image->gameObject()->AddComponent<HoleMask>();
        const Vell::Vector2 centre = Vell::UiTestDriver::ScreenPoint(*Rt(image->gameObject()));
        EXPECT_EQ(mask->IsRaycastLocationValid(centre, nullptr), c.taken);
        // Removed so that the next case does not stack its image on this one.
        Vell::Object::Destroy(image->gameObject());
    }
}

TEST_F(UIEffectsTest, ButtonEffectShrinksAndRestoresKeepingTheScalesSigns) {
    Ref<Vell::GameObject> g = Box("Btn", canvasObject, {0, 0}, {100, 100});
    g->AddComponent<Vell::Button>();
    // A button mirrored by a negative x scale: the shrink must scale the size of each axis and
    // leave its sign, giving -0.95 and not 0.95.
    g->transform()->localScale(Vell::Vector3(-1, 1, 1));
    auto effect = g->AddComponent<ButtonEffect>();
    Frames(1);  // started
    Vell::PointerEventData e;
    effect->OnPointerDown(e);
    Frames(12);
    EXPECT_NEAR(g->transform()->localScale().x, -0.95f, 1e-4f);
    EXPECT_NEAR(g->transform()->localScale().y, 0.95f, 1e-4f);
    effect->OnPointerUp(e);
    Frames(12);
    // This comparison is exact, and z comes back as 0 although it was set to 1 above.
    EXPECT_EQ(g->transform()->localScale(), Vell::Vector3(-1, 1, 0));
}

TEST_F(UIEffectsTest, AnArtifactEffectInsideAScreenIsDrawnWithTheUi) {
    Ref<Vell::GameObject> model = Box("Artifact", canvasObject, {0, 0}, {100, 100});
    model->GetComponent<Vell::Image>()->color(kBlue);
    // Kept inactive while the components are added and their fields filled, so that the controller
    // first wakes with its root and particle system in place.
    model->SetActive(false);
    Ref<Vell::GameObject> fx = Node("Fx", model, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto ps = fx->AddComponent<Vell::ParticleSystem>();
    // With this off, the later isPlaying check shows that the controller started the system.
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 0;
    ps->main.startSize = 40;
    ps->main.startColor = kRed;
    // No automatic emission and no speed: the one particle emitted by hand stays at the centre. At
    // size 40 it covers -20 to 20, so the sample at 35 misses it but still hits the 100-wide
    // model.
    ps->emission.rateOverTime = 0;
    auto ctrl = model->AddComponent<ArtifactParticleCtrl>();
    ctrl->UIParticleRoot = model;
    ctrl->ParticleSystem = ps;
    model->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    ASSERT_TRUE(model->GetComponent<Vell::UIParticle>().IsSet());
    ps->Emit(1);
    Frames(1);
    ExpectColour(Sample({0, 0}), kRed, "the particle over its model");
    ExpectColour(Sample({35, 35}), kBlue, "the model beside the particle");
}

TEST(C2DMatrixTest, TranslateMovesAPointAfterTheIdentity) {
    C2DMatrix m;
    m.Identity();
    m.Translate(2, 3);
    EXPECT_EQ(m.TransformVector({1, 1}), Vell::Vector2(3, 4));
    m.Scale(2, 2);
    // The arguments are where the x and y axes end up: x * (0, 1) + y * (-1, 0) = (-y, x).
    m.Rotate({0, 1}, {-1, 0});
    // Scaled to (6, 8), then turned a quarter: (x, y) -> (-y, x).
    EXPECT_EQ(m.TransformVector({1, 1}), Vell::Vector2(-8, 6));
}

}  // namespace
}  // namespace App::Runtime::Common
