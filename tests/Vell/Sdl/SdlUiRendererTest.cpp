/*
 * Draws scenes into an off-screen target and compares the pixels read back with expected colours.
 * A test builds canvases, widgets or world objects, constructs an SdlUiRenderer on the target,
 * calls DrawFrame and then ReadPixels, and looks up single points. Canvas points are given in
 * units from the bottom-left and turned into pixel rows that run from the top; world points go
 * through the fixed camera's 108 pixels per unit. The text tests add one glyph atlas that serves
 * both as default font metrics and as the renderer's source of glyphs, so measuring and drawing
 * use the same font.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Anim/SkeletonAnimation.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Assets/Texture2D.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Render/Camera.h"
#include "Vell/Render/ImageEffect.h"
#include "Vell/Render/LineRenderer.h"
#include "Vell/Render/Material.h"
#include "Vell/Render/SpriteRenderer.h"
#include "Vell/Render/TrailRenderer.h"
#include "Vell/Sdl/GlyphAtlas.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/Sdl/SdlUiRenderer.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Mask.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Shadow.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Unmask.h"
#include "tests/Support/DrawnText.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

// A portrait screen of 540x1080 pixels showing a 1080x2160 canvas: one
// canvas unit is half a pixel.
class SdlUiRendererTest : public Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // At() counts on rows of 540 pixels and on 1080 rows, so a change of size here has to be
        // made there too.
        Screen::SetSize(540, 1080);
        target_ = SdlRenderTarget::ForSurface(540, 1080);
    }

    static Ref<GameObject> MakeCanvas(const std::string& name, int sortingOrder, float scale = 0.5f) {
        Ref<GameObject> g = GameObject::Create<RectTransform>(name);
        Ref<Canvas> c = g->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        // At the usual 0.5, canvas unit 1080 falls on pixel 540. Canvases with a higher
        // sortingOrder are drawn over the others, whatever order they were made in.
        c->scaleFactor(scale);
        return g;
    }

    // A node at (x, y) from the parent's bottom-left corner, in canvas units.
    static Ref<GameObject> Node(const Ref<GameObject>& parent, const std::string& name, Rect r) {
        Ref<GameObject> g = GameObject::Create<RectTransform>(name);
        g->transform()->SetParent(parent->transform(), false);
        auto rt = g->transform().As<RectTransform>();
        // Anchors and pivot all sit at the bottom-left, so r.min() places the node's own corner
        // and r.size() is its full size, with no stretching to the parent.
        rt->anchorMin({0.0f, 0.0f});
        rt->anchorMax({0.0f, 0.0f});
        rt->pivot({0.0f, 0.0f});
        rt->sizeDelta(r.size());
        rt->anchoredPosition(r.min());
        return g;
    }

    static Ref<Image> Box(const Ref<GameObject>& parent, const std::string& name, Rect r, Color color) {
        Ref<Image> image = Node(parent, name, r)->AddComponent<Image>();
        image->color(color);
        return image;
    }

    // An orthographic camera showing 10 units of height: 108 pixels per unit,
    // the world origin at the screen's centre (270, 540).
    static void WorldCamera(Color background) {
        Ref<GameObject> cam = GameObject::Create("Camera");
        // Ten units back, so that objects at z = 0 lie in front of the camera.
        cam->transform()->position({0, 0, -10});
        Ref<Camera> camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        // Half the visible height, so 10 units fill 1080 rows.
        camera->orthographicSize = 5;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
    }

    // The pixel shown at a canvas point of the 1080x2160 canvas.
    Color32 At(const std::vector<std::uint8_t>& pixels, Vector2 canvasPoint) const {
        // The fractions are cut off, then the row is flipped: canvas point (300, 300) is column
        // 150 and row 1079 - 150 = 929, which starts at byte (929 * 540 + 150) * 4.
        const int x = static_cast<int>(canvasPoint.x * 0.5f);
        const int y = 1079 - static_cast<int>(canvasPoint.y * 0.5f);
        const std::size_t i = (static_cast<std::size_t>(y) * 540u + static_cast<std::size_t>(x)) * 4u;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    std::unique_ptr<SdlRenderTarget> target_;
};

const Color32 kBackground{0, 0, 0, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlue{0, 0, 255, 255};
const Color32 kWhite{255, 255, 255, 255};

TEST_F(SdlUiRendererTest, SampleScreenShowsWidgetsInOrderClippedAndFaded) {
    // Made first but sorted above the main canvas, so its widget covers the overlap.
    Ref<GameObject> popup = MakeCanvas("Popup", 10);
    // Covers 600 to 800 across and 1600 to 1800 up; UnderPopup spans 500 to 800 and 1500 to 1800,
    // so (700, 1700) lies in both and (550, 1550) only in the lower one.
    Box(popup, "Front", {600, 1600, 200, 200}, Color(0, 0, 1));

    Ref<GameObject> main = MakeCanvas("Main", 0);
    Box(main, "Back", {0, 0, 1080, 2160}, Color(1, 1, 1));
    Box(main, "Panel", {100, 100, 400, 400}, Color(1, 0, 0));
    Box(main, "UnderPopup", {500, 1500, 300, 300}, Color(0, 1, 0));
    // Two ways of not showing: here the node is inactive, below only its Image component is
    // disabled.
    Box(main, "Hidden", {100, 800, 200, 200}, Color(1, 0, 0))->gameObject()->SetActive(false);
    Box(main, "Disabled", {400, 800, 200, 200}, Color(1, 0, 0))->enabled(false);

    Ref<Image> faded = Box(main, "Faded", {700, 100, 200, 200}, Color(1, 0, 0));
    // Half-transparent red over the white back keeps red at 255 and brings green and blue to about
    // 128.
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;

    // Children of the mask show only inside it; its own graphic stays hidden.
    Ref<Image> maskImage = Box(main, "Mask", {100, 1200, 200, 200}, Color(0, 1, 0));
    maskImage->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    // The child reaches from 100 to 700 across, but the mask ends at 300, so the point at 500 must
    // stay white.
    Box(maskImage->gameObject(), "Overflowing", {0, 0, 600, 200}, Color(0, 0, 1));

    Ref<GameObject> padded = Node(main, "Padded", {700, 1200, 200, 200});
    // The first component is the left side: the visible part starts at 700 + 50 = 750, which puts
    // 720 outside and 850 inside.
    padded->AddComponent<RectMask2D>()->padding = Vector4(50, 0, 0, 0);
    Box(padded, "Inside", {0, 0, 200, 200}, Color(1, 0, 0));

    SdlUiRenderer ui(*target_, nullptr);
    ui.DrawFrame();
    ASSERT_EQ(target_->width(), 540);
    ASSERT_EQ(target_->height(), 1080);
    const std::vector<std::uint8_t> px = target_->ReadPixels();
    ASSERT_EQ(px.size(), 540u * 1080u * 4u);

    struct Case {
        const char* what;
        Vector2 point;
        Color32 expected;
    } cases[] = {
        {"panel", {300, 300}, kRed},
        {"background next to the panel", {550, 300}, kWhite},
        {"sibling under the later canvas", {700, 1700}, kBlue},
        {"sibling outside the overlap", {550, 1550}, kGreen},
        {"inactive node", {200, 900}, kWhite},
        {"disabled graphic", {500, 900}, kWhite},
        {"faded by its group", {800, 200}, {255, 128, 128, 255}},
        {"child inside its mask", {200, 1300}, kBlue},
        {"child outside its mask", {500, 1300}, kWhite},
        {"padding of a rect mask", {720, 1300}, kWhite},
        {"inside a rect mask", {850, 1300}, kRed},
    };
    // Blending in the software renderer is off by a step or two.
    for (const Case& c : cases) {
        const Color32 got = At(px, c.point);
        EXPECT_NEAR(got.r, c.expected.r, 3) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 3) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 3) << c.what;
    }
}

TEST_F(SdlUiRendererTest, HolesOfTheDimLayersCanvasShowWhatLiesBeneath) {
    Ref<GameObject> main = MakeCanvas("Main", 0);
    Box(main, "Back", {0, 0, 1080, 2160}, Color(1, 1, 1));
    Ref<Image> button = Box(main, "Button", {200, 400, 300, 200}, Color(0, 1, 0));
    Ref<Image> other = Box(main, "Other", {600, 1400, 200, 200}, Color(1, 0, 0));

    // The dim layer over everything, a hole fitted over the button and a second
    // one over the other widget; a hole of another canvas cuts nothing here.
    Ref<GameObject> overlay = MakeCanvas("Overlay", 10);
    Ref<Image> dim = Box(overlay, "Dim", {0, 0, 1080, 2160}, Color(0, 0, 1));
    // This marks the graphic that holes are cut from; the Unmask nodes of the same canvas are the
    // holes.
    dim->gameObject()->AddComponent<UnmaskCutout>();
    Ref<Unmask> hole = Node(overlay, "Hole", {0, 0, 10, 10})->AddComponent<Unmask>();
    hole->fitTarget = button->transform().As<RectTransform>();
    // FitTarget takes over the button's rectangle from another canvas, so the 10x10 node becomes
    // {200, 400, 300, 200}; the size given above does not matter.
    hole->FitTarget();
    Ref<Unmask> second = Node(overlay, "Second", {0, 0, 10, 10})->AddComponent<Unmask>();
    second->fitTarget = other->transform().As<RectTransform>();
    second->FitTarget();
    Ref<GameObject> elsewhere = MakeCanvas("Elsewhere", 5);
    // It would cover (150, 1950), but belongs to a canvas other than the dim layer's, so that
    // point stays blue.
    Node(elsewhere, "Foreign", {0, 1800, 300, 300})->AddComponent<Unmask>();
    Ref<Unmask> hidden = Node(overlay, "Hidden", {800, 100, 200, 200})->AddComponent<Unmask>();
    hidden->gameObject()->SetActive(false);

    SdlUiRenderer ui(*target_, nullptr);
    ui.DrawFrame();
    const std::vector<std::uint8_t> px = target_->ReadPixels();
    struct Case {
        const char* what;
        Vector2 point;
        Color32 expected;
    } cases[] = {
        {"inside the hole over the button", {350, 500}, kGreen},
        {"the hole's corner", {210, 410}, kGreen},
        {"just outside the hole", {350, 620}, kBlue},
        {"inside the second hole", {700, 1500}, kRed},
        {"beside both holes", {900, 900}, kBlue},
        {"a hole of another canvas", {150, 1950}, kBlue},
        {"an inactive hole", {900, 200}, kBlue},
    };
    // The colours are opaque and unblended, so the match can be exact. The points lie close to the
    // hole's edges: (210, 410) is 10 units inside its corner and (350, 620) is 20 above its top at
    // 600.
    for (const Case& c : cases) EXPECT_EQ(At(px, c.point), c.expected) << c.what;
}

TEST_F(SdlUiRendererTest, SpriteTextureIsDrawnRightSideUp) {
    // Rows run bottom to top: the lower half of the rows is the sprite's bottom.
    auto texture = MakeRef<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, y < 2 ? Color(1, 0, 0) : Color(0, 1, 0));
    auto sprite = MakeRef<Sprite>();
    sprite->texture = texture;
    // The rectangle takes in the whole texture, so its halves meet in the middle of the box, at
    // 400 up: 300 samples red and 500 green. A picture drawn upside down would swap them.
    sprite->textureRect = {0, 0, 4, 4};
    Ref<GameObject> main = MakeCanvas("Main", 0);
    Box(main, "Icon", {200, 200, 400, 400}, Color(1, 1, 1))->sprite(sprite);

    SdlUiRenderer ui(*target_, nullptr);
    ui.DrawFrame();
    const std::vector<std::uint8_t> px = target_->ReadPixels();
    EXPECT_EQ(At(px, {400, 300}), kRed);
    EXPECT_EQ(At(px, {400, 500}), kGreen);
    EXPECT_EQ(At(px, {100, 100}), kBackground);
}

// A greyed button keeps its picture, desaturated; the same picture elsewhere
// keeps its colour, and a material with another shader changes nothing.
TEST_F(SdlUiRendererTest, TheGreyMaterialDrawsAPictureDesaturatedAndOnlyWhereItIsSet) {
    auto texture = MakeRef<Texture2D>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color(1, 0, 0));
    auto sprite = MakeRef<Sprite>();
    sprite->texture = texture;
    sprite->textureRect = {0, 0, 2, 2};
    auto grey = MakeRef<Material>(Shader::Register("UI/Grey"));
    auto plain = MakeRef<Material>(Shader::Register("UI/Default"));
    Ref<GameObject> main = MakeCanvas("Main", 0);
    // The three pictures share one sprite and differ only in the material of their Image, so a
    // grey that changed the shared texture would show in the others.
    const auto picture = [&](const std::string& name, float x, const Ref<Material>& material) {
        Ref<Image> image = Box(main, name, {x, 0, 200, 200}, Color(1, 1, 1));
        image->sprite(sprite);
        image->material = material;
    };
    picture("Greyed", 0, grey);
    picture("Shown", 400, {});
    picture("Other", 800, plain);
    // A plain coloured box without a sprite must turn grey as well.
    Box(main, "Tinted", {0, 400, 200, 200}, Color(0, 0, 1))->material = grey;

    SdlUiRenderer ui(*target_, nullptr);
    ui.DrawFrame();
    const std::vector<std::uint8_t> px = target_->ReadPixels();
    // The greys are weighted by channel: pure red gives 77 and pure blue 29, where a plain average
    // would give 85 for both.
    const Color32 redLuma{77, 77, 77, 255}, blueLuma{29, 29, 29, 255};
    EXPECT_EQ(At(px, {100, 100}), redLuma);
    EXPECT_EQ(At(px, {500, 100}), kRed);
    EXPECT_EQ(At(px, {900, 100}), kRed);
    EXPECT_EQ(At(px, {100, 500}), blueLuma);
}

// The software renderer's triangle blitter overflows on a large texture drawn
// over a large part of the screen (a full-screen background): every pixel
// must come from the texture, in the right place, with no crack between the
// pieces its triangles are cut into when it cannot be copied as a rectangle.
TEST_F(SdlUiRendererTest, FullScreenTextureIsDrawnWholeStraightOrTurned) {
    // In pixels the three boxes are 540x1080, 740x1380 and 800x1250. The first fits exactly, the
    // second hangs over by 100 at each side and 150 above and below. Turned by 10 degrees, the
    // third still covers the screen's corners: they need about 360 and 579 from the centre along
    // its axes, and it has 400 and 625.
    struct Case {
        const char* what;
        int width, height;
        Vector2 size;
        float degrees;
    } cases[] = {
        {"screen-sized background", 540, 1080, {1080, 2160}, 0},
        {"larger texture hanging over the edges", 1024, 2048, {1480, 2760}, 0},
        {"turned background, drawn as triangles", 540, 1080, {1600, 2500}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto texture = MakeRef<Texture2D>(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                texture->SetPixel(x, y,
                                  y < c.height / 2 ? (x < c.width / 2 ? Color(1, 0, 0) : Color(0, 1, 0))
                                                   : (x < c.width / 2 ? Color(0, 0, 1) : Color(1, 1, 1)));
        auto sprite = MakeRef<Sprite>();
        sprite->texture = texture;
        sprite->textureRect = {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
        Ref<GameObject> main = MakeCanvas("Main", 0);
        Ref<Image> image = Box(main, "Background", {0, 0, c.size.x, c.size.y}, Color(1, 1, 1));
        image->sprite(sprite);
        auto rt = image->transform().As<RectTransform>();
        // Box set the pivot at the corner; moved to the centre and placed at (540, 1080), the
        // image turns about the middle of the screen.
        rt->pivot({0.5f, 0.5f});
        rt->anchoredPosition({540, 1080});
        rt->localEulerAngles({0, 0, c.degrees});

        SdlUiRenderer ui(*target_, nullptr);
        ui.DrawFrame();
        const std::vector<std::uint8_t> px = target_->ReadPixels();
        const Vector2 centre{540, 1080};
        // Turning by 10 degrees moves these points too little, seen from the texture, to leave
        // their quarters, so one set of colours serves all cases.
        EXPECT_EQ(At(px, centre + Vector2(-100, -100)), kRed);
        EXPECT_EQ(At(px, centre + Vector2(100, -100)), kGreen);
        EXPECT_EQ(At(px, centre + Vector2(-100, 100)), kBlue);
        EXPECT_EQ(At(px, centre + Vector2(100, 100)), kWhite);
        int background = 0;
        for (std::size_t i = 0; i < px.size(); i += 4)
            if (px[i] == 0 && px[i + 1] == 0 && px[i + 2] == 0) ++background;
        EXPECT_EQ(background, 0) << "pixels the texture left uncovered";
        // The next case draws to the same target, so this canvas must not be in its picture.
        main->SetActive(false);
    }
}

TEST_F(SdlUiRendererTest, CameraDrawsSpritesSkeletonBoxesAndParticlesInSortingOrderUnderTheUi) {
    WorldCamera(Color(0, 0, 0.5f, 0));

    auto texture = MakeRef<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, Color(1, 1, 1));
    auto sprite = MakeRef<Sprite>();
    sprite->texture = texture;
    sprite->textureRect = {0, 0, 4, 4};
    sprite->pixelsPerUnit = 4;  // one unit square, centred on its object
    auto place = [&](const char* name, Vector3 at, Color color, int order) {
        Ref<GameObject> g = GameObject::Create(name);
        g->transform()->position(at);
        Ref<SpriteRenderer> r = g->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->color = color;
        r->sortingOrder = order;
    };
    // Made first, sorted last: covers the overlap.
    place("Front", {0.5f, 0, 0}, Color(0, 1, 0), 5);
    // In pixels Back covers columns 216 to 324 and Front 270 to 378: column 240 is red alone, and
    // at 300 the higher order, green, must win.
    place("Back", {0, 0, 0}, Color(1, 0, 0), 0);

    auto data = SkeletonDataAsset::FromJson(
        [] {
            // The box is 1 unit wide and 2 high from the object's position. With the hero at (-2,
            // -3) its corner is at pixel (54, 864), so (108, 756) is its middle.
            const std::string j = R"({"slots": [{"name": "body", "attachment": "body", "box": [0, 0, 1, 2],
                                                 "color": [1, 1, 0, 1]}], "animations": {}})";
            return std::vector<std::uint8_t>(j.begin(), j.end());
        }(),
        "hero");
    Ref<GameObject> hero = GameObject::Create("Hero");
    hero->transform()->position({-2, -3, 0});
    hero->AddComponent<SkeletonAnimation>()->SetData(data);

    Ref<ParticleSystem> fx = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ParticleSystemEmitParams p;
    p.position = Vector3(2, 3, 0);
    p.velocity = Vector3(0, 0, 0);
    p.startColor = Color(1, 0, 1);
    p.startSize = 0.5f;
    fx->Emit(p, 1);

    Ref<GameObject> ui = MakeCanvas("Hud", 0);
    // The top 100 units are 50 pixel rows, so row 10 must show the canvas and not the camera's
    // image.
    Box(ui, "Bar", {0, 2060, 1080, 100}, Color(1, 1, 1));

    SdlUiRenderer renderer(*target_, nullptr);
    renderer.DrawFrame();
    const std::vector<std::uint8_t> px = target_->ReadPixels();
    auto pixel = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 540u + static_cast<std::size_t>(x)) * 4u;
        return Color32{px[i], px[i + 1], px[i + 2], px[i + 3]};
    };
    struct Case {
        const char* what;
        int x, y;
        Color32 expected;
    } cases[] = {
        {"camera background", 20, 300, {0, 0, 128, 255}},
        {"lower sprite outside the overlap", 240, 540, kRed},
        {"higher sprite over the overlap", 300, 540, kGreen},
        {"skeleton slot box", 54 + 54, 540 + 3 * 108 - 108, {255, 255, 0, 255}},
        {"particle", 270 + 216, 540 - 324, {255, 0, 255, 255}},
        {"canvas over the world", 270, 10, kWhite},
    };
    for (const Case& c : cases) {
        const Color32 got = pixel(c.x, c.y);
        EXPECT_NEAR(got.r, c.expected.r, 3) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 3) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 3) << c.what;
    }
    // Two sprites, the skeleton and the particle make four; the canvas bar is not a world item.
    EXPECT_EQ(renderer.stats().worldItems, 4);
}

// Swaps red and blue in the left half of its camera's image.
class HalfSwap : public Cloneable<HalfSwap, ImageEffect> {
public:
    // The image is changed in place. Rows are pitch bytes apart and pixels four, with bytes 0 and
    // 2 holding red and blue; an odd width leaves the middle column alone.
    void OnRenderImage(ImagePixels& image) override {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width / 2; ++x) {
                std::uint8_t* p = image.data + y * image.pitch + x * 4;
                std::swap(p[0], p[2]);
            }
    }
};

TEST_F(SdlUiRendererTest, ACamerasImageEffectRewritesWhatItDrewBeforeTheUi) {
    WorldCamera(Color(1, 0, 0, 0));
    // The effect is attached through allCameras()[0], so there must be exactly one camera before
    // the index is used.
    ASSERT_EQ(Camera::allCameras().size(), 1u);
    Ref<HalfSwap> swap = Camera::allCameras()[0]->gameObject()->AddComponent<HalfSwap>();
    Ref<GameObject> ui = MakeCanvas("Hud", 0);
    Box(ui, "Bar", {0, 2060, 1080, 100}, Color(0, 1, 0));
    SdlUiRenderer renderer(*target_, nullptr);
    renderer.DrawFrame();
    std::vector<std::uint8_t> px = target_->ReadPixels();
    // Canvas x = 200 is pixel column 100, left of the middle at 270, and 900 is column 450, right
    // of it.
    EXPECT_EQ(At(px, {200, 1000}), kBlue);
    EXPECT_EQ(At(px, {900, 1000}), kRed);
    EXPECT_EQ(At(px, {200, 2100}), kGreen);  // the canvas is drawn after it
    swap->enabled(false);
    renderer.DrawFrame();
    px = target_->ReadPixels();
    EXPECT_EQ(At(px, {200, 1000}), kRed);
}

TEST_F(SdlUiRendererTest, LinesAndTrailsAreDrawnAtTheirWidthsInTheirColourRunsTintedByTheirMaterial) {
    WorldCamera(Color(0, 0, 0, 1));

    // Widening from 0.2 to 1 unit, red to blue.
    Ref<LineRenderer> fan = GameObject::Create("Fan")->AddComponent<LineRenderer>();
    // The width grows evenly over the 4 units. At x = -1.9 it is about 0.22, so 0.3 above the line
    // is dark; at x = 1.9 it is about 0.98, so the same distance lies inside.
    fan->SetPositions({{-2, -2, 0}, {0, -2, 0}, {2, -2, 0}});
    fan->startWidth = 0.2f;
    fan->endWidth = 1.0f;
    fan->startColor = Color(1, 0, 0);
    fan->endColor = Color(0, 0, 1);
    // Points in its object's space, white under a green material.
    Ref<GameObject> held = GameObject::Create("Held");
    held->transform()->position({0, 2, 0});
    Ref<LineRenderer> local = held->AddComponent<LineRenderer>();
    // With world space off the points follow the object at y = 2, so the line runs there from x =
    // -1 to 1, and 1.2 is past its end.
    local->useWorldSpace = false;
    local->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    local->startWidth = local->endWidth = 0.4f;
    auto green = MakeRef<Material>();
    green->color(Color(0, 1, 0));
    // This test sets no colours on the line itself; the green comes from the material alone.
    local->sharedMaterial(green);
    // A trail of half a second behind an object crossing the screen in one.
    Ref<GameObject> runner = GameObject::Create("Runner");
    runner->transform()->position({-2, 0, 0});
    Ref<TrailRenderer> trail = runner->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.0f;
    trail->startWidth = trail->endWidth = 0.3f;
    // Twenty steps of 0.05 s carry the object from -2 to 2 in one second. Points of the last half
    // second reach back to x = 0, so 1.5 is still covered and -1 is not.
    for (int i = 1; i <= 20; ++i) {
        runner->transform()->position({-2.0f + 0.2f * static_cast<float>(i), 0, 0});
        Engine::Step(0.05f);
    }

    SdlUiRenderer renderer(*target_, nullptr);
    renderer.DrawFrame();
    const std::vector<std::uint8_t> px = target_->ReadPixels();
    auto world = [&](float x, float y) {
        const int ix = static_cast<int>(270.0f + x * 108.0f), iy = static_cast<int>(540.0f - y * 108.0f);
        const std::size_t i = (static_cast<std::size_t>(iy) * 540u + static_cast<std::size_t>(ix)) * 4u;
        return Color32{px[i], px[i + 1], px[i + 2], px[i + 3]};
    };
    // The colour a pixel mostly shows.
    const auto look = [](Color32 c) -> std::string {
        // Dark and white are sorted out first, because the comparisons after them only find the
        // strongest channel. Exact colours would not do, since the fan blends from red to blue.
        if (std::max({c.r, c.g, c.b}) < 100) return "dark";
        if (c.r > 200 && c.g > 200 && c.b > 200) return "white";
        if (c.r > c.b && c.r > c.g) return "red";
        return c.b > c.g ? "blue" : "green";
    };
    const struct {
        const char* what;
        float x, y;
        const char* seen;
    } cases[] = {
        {"the narrow red start", -1.9f, -2.0f, "red"},
        {"beside the narrow start", -1.9f, -1.7f, "dark"},
        {"inside the wide blue end", 1.9f, -1.7f, "blue"},
        {"the material's colour", 0.0f, 2.1f, "green"},
        {"beyond the local line's end", 1.2f, 2.0f, "dark"},
        {"the trail's last half second, white without a material", 1.5f, 0.0f, "white"},
        {"the trail's older points, dropped", -1.0f, 0.0f, "dark"},
    };
    for (const auto& c : cases) EXPECT_EQ(look(world(c.x, c.y)), c.seen) << c.what;
}

TEST_F(SdlUiRendererTest, SkeletonGraphicDrawsItsBoxesInItsRectangle) {
    auto data = SkeletonDataAsset::FromJson(
        [] {
            // The node is the origin of the boxes, so the first slot covers 400 to 500 both ways.
            // The second slot would cover 600 to 700 across but has no attachment.
            const std::string j = R"({"slots": [{"name": "a", "attachment": "a", "box": [0, 0, 100, 100],
                                                 "color": [0, 1, 0, 1]},
                                                {"name": "empty", "attachment": "", "box": [200, 0, 100, 100]}],
                                      "animations": {}})";
            return std::vector<std::uint8_t>(j.begin(), j.end());
        }(),
        "portrait");
    Ref<GameObject> main = MakeCanvas("Main", 0);
    Ref<GameObject> node = Node(main, "Portrait", {400, 400, 10, 10});
    node->AddComponent<SkeletonGraphic>()->SetData(data);

    SdlUiRenderer ui(*target_, nullptr);
    ui.DrawFrame();
    const std::vector<std::uint8_t> px = target_->ReadPixels();
    EXPECT_EQ(At(px, {450, 450}), kGreen);
    EXPECT_EQ(At(px, {650, 450}), kBackground);  // a slot without an attachment shows nothing
}

// A figure's shapes are drawn where its clip has moved their bones: an arm
// (a polygon) that the clip swings from pointing right to pointing up, and a
// head (an ellipse) that stays; the arm's old place shows the background.
TEST_F(SdlUiRendererTest, SkeletonShapesAreDrawnInTheirClipsPose) {
    auto data = SkeletonDataAsset::FromJson(
        [] {
            // The shoulder lands at (500, 500). The arm reaches 200 right of it and is 20 thick;
            // turned by 90 degrees it reaches from there up to 700. The head is a circle of radius
            // 100 about (400, 400), and (480, 480) is about 113 away from that centre.
            const std::string j = R"({"bones": [{"name": "shoulder", "x": 100, "y": 100}],
              "slots": [{"name": "arm", "bone": "shoulder", "shape": "polygon", "points": [0, -10, 200, -10, 200, 10, 0, 10],
                         "color": [1, 0, 0, 1]},
                        {"name": "head", "shape": "ellipse", "box": [-100, -100, 200, 200], "color": [0, 0, 1, 1]}],
              "animations": {"raise": {"duration": 1, "bones": {"shoulder": {"rotate": [{"t": 0, "r": 0}, {"t": 1, "r": 90}]}}}}})";
            return std::vector<std::uint8_t>(j.begin(), j.end());
        }(),
        "figure");
    Ref<GameObject> main = MakeCanvas("Main", 0);
    Ref<GameObject> node = Node(main, "Figure", {400, 400, 10, 10});
    Ref<SkeletonGraphic> figure = node->AddComponent<SkeletonGraphic>();
    figure->SetData(data);
    figure->Initialize(true);
    SdlUiRenderer ui(*target_, nullptr);

    ui.DrawFrame();
    std::vector<std::uint8_t> px = target_->ReadPixels();
    EXPECT_EQ(At(px, {650, 500}), kRed);         // at rest the arm points right of the shoulder
    EXPECT_EQ(At(px, {500, 650}), kBackground);  // not up
    EXPECT_EQ(At(px, {400, 400}), kBlue);        // the head, round about the node
    EXPECT_EQ(At(px, {480, 480}), kBackground);  // outside the round, inside its box

    figure->SetAnimation(0, "raise", false);
    // Four frames of a quarter second bring the clip to its last key. It does not loop, so it
    // stays at 90 degrees there and does not start over.
    Frames(4, 0.25f);
    ui.DrawFrame();
    px = target_->ReadPixels();
    EXPECT_EQ(At(px, {650, 500}), kBackground);
    EXPECT_EQ(At(px, {500, 650}), kRed);
    EXPECT_EQ(At(px, {400, 400}), kBlue);
}

class SdlTextTest : public SdlUiRendererTest {
protected:
    void SetUp() override {
        SdlUiRendererTest::SetUp();
        const std::string font = GlyphAtlas::FindDefaultFont();
        ASSERT_FALSE(font.empty()) << "fonts-wqy-microhei is not installed";
        atlas_ = std::make_shared<GlyphAtlas>(font);
        // Set before a test lays out its first label, so that layout and drawing share this atlas.
        FontMetrics::SetDefault(atlas_);
    }
    void TearDown() override {
        // The default is global; left in place it would reach the layout of later tests.
        FontMetrics::SetDefault(nullptr);
        SdlUiRendererTest::TearDown();
    }
    // Shared with FontMetrics; the renderers get only the bare pointer, so it has to live on
    // through the whole test.
    std::shared_ptr<GlyphAtlas> atlas_;
};

TEST_F(SdlTextTest, DrawsOneGlyphPerGeneratorQuadInItsRichTextColour) {
    Ref<GameObject> main = MakeCanvas("Main", 0);
    Ref<UI::Text> label = Node(main, "Label", {100, 1000, 800, 200})->AddComponent<UI::Text>();
    label->fontSize = 80;
    label->color(Color(1, 1, 1));
    // Quads 0 and 1 are the white characters, 2 and 3 the red ones, 4 and 5 the letters of ok.
    label->text("中文 <color=#ff0000>红色</color>\nok");

    SdlUiRenderer ui(*target_, atlas_.get());
    ui.DrawFrame();
    const TextGenerator& gen = label->cachedTextGenerator();
    EXPECT_EQ(gen.characterCountVisible(), 6);  // markup, the space and the line feed make none
    EXPECT_EQ(ui.stats().textQuads, gen.characterCountVisible());

    // Some pixels of each coloured run are lit in its colour, inside its quads only.
    const std::vector<std::uint8_t> px = target_->ReadPixels();
    // Counts the pixels of exactly this colour in a run of quads. Glyph edges are blended with the
    // background and do not match, so only fully covered pixels count.
    auto countLit = [&](int firstQuad, int quads, Color32 colour) {
        const std::vector<UIVertex>& v = gen.verts();
        const Vector3 origin = label->rectTransform()->position();
        int lit = 0;
        for (int q = firstQuad; q < firstQuad + quads; ++q) {
            // Each quad is top-left, top-right, bottom-right, bottom-left.
            const Vector3 bl = v[static_cast<std::size_t>(q) * 4 + 3].position;
            const Vector3 tr = v[static_cast<std::size_t>(q) * 4 + 1].position;
            // One pixel is two canvas units, so steps of 2 visit each pixel about once.
            for (float y = bl.y; y < tr.y; y += 2.0f)
                for (float x = bl.x; x < tr.x; x += 2.0f) {
                    // Canvas units from the canvas's bottom-left: the canvas origin is its centre.
                    const Vector2 p{(origin.x + x * 0.5f) * 2.0f, (origin.y + y * 0.5f) * 2.0f};
                    if (At(px, p) == colour) ++lit;
                }
        }
        return lit;
    };
    EXPECT_GT(countLit(0, 2, kWhite), 0);
    // Zero here shows that the colour tag does not leak into the characters before it, and the
    // last check that it replaces the label's white.
    EXPECT_EQ(countLit(0, 2, kRed), 0);
    EXPECT_GT(countLit(2, 2, kRed), 0);
    EXPECT_EQ(countLit(2, 2, kWhite), 0);
}

TEST_F(SdlTextTest, AShadowedLabelDrawsEachGlyphTwiceTheCopyInTheShadowsColour) {
    Ref<GameObject> main = MakeCanvas("Main", 0);
    Ref<GameObject> node = Node(main, "Label", {100, 1000, 800, 200});
    Ref<UI::Text> label = node->AddComponent<UI::Text>();
    label->fontSize = 80;
    label->color(Color(1, 1, 1));
    label->text("中文");
    node->AddComponent<Shadow>()->effectColor(Color(1, 0, 0, 1));
    // Eight units are four pixels right and down, enough for the red copy to show beside the white
    // glyphs.
    node->GetComponent<Shadow>()->effectDistance({8, -8});

    SdlUiRenderer ui(*target_, atlas_.get());
    ui.DrawFrame();
    EXPECT_EQ(ui.stats().textQuads, 2 * label->cachedTextGenerator().characterCountVisible());
    const std::vector<std::uint8_t> px = target_->ReadPixels();
    int red = 0, white = 0;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        const Color32 c{px[i], px[i + 1], px[i + 2], px[i + 3]};
        red += c == kRed;
        white += c == kWhite;
    }
    EXPECT_GT(red, 0) << "the copy, where the glyphs do not cover it";
    EXPECT_GT(white, 0);
}

TEST_F(SdlTextTest, MeasuredAndDrawnCjkParagraphBreakTheSameLines) {
    // The text has no spaces, so lines have to break between characters.
    const std::string paragraph =
        "这是一段很长的中文段落，用来检查测量和绘制的换行是否一致。第二句也要换行。";
    Ref<GameObject> main = MakeCanvas("Main", 0);
    Ref<UI::Text> label = Node(main, "Paragraph", {100, 600, 500, 1200})->AddComponent<UI::Text>();
    label->fontSize = 48;
    label->text(paragraph);

    SdlUiRenderer ui(*target_, atlas_.get());
    ui.DrawFrame();
    const TextGenerator& drawn = label->cachedTextGenerator();
    TextGenerator measured;
    // A second generator lays out the same text with the label's settings and the node's size, as
    // code that only measures would do. Equal first characters on every line mean equal breaks.
    measured.Populate(paragraph, label->GetGenerationSettings({500, 1200}));
    ASSERT_GT(drawn.lineCount(), 2);
    ASSERT_EQ(measured.lineCount(), drawn.lineCount());
    for (int i = 0; i < drawn.lineCount(); ++i)
        EXPECT_EQ(measured.lines()[static_cast<std::size_t>(i)].startCharIdx,
                  drawn.lines()[static_cast<std::size_t>(i)].startCharIdx);
    EXPECT_FLOAT_EQ(label->preferredHeight(), measured.textSize().y);
    EXPECT_EQ(ui.stats().textQuads, drawn.characterCountVisible());
}

// A label whose mesh is rebuilt as a plain triangle stream after layout, as
// labels that recolour their links do.
class StreamedText : public Cloneable<StreamedText, UI::Text> {
protected:
    void OnPopulateMesh(VertexHelper& vh) const override {
        UI::Text::OnPopulateMesh(vh);
        std::vector<UIVertex> stream;
        // The base class has already filled vh, so its content is taken out as triangles and
        // cleared before it is put back; otherwise the mesh would hold both.
        vh.GetUIVertexStream(stream);
        vh.Clear();
        vh.AddUIVertexTriangleStream(stream);
    }
};

TEST_F(SdlTextTest, WrappedParagraphsDrawEveryCharacterInOrderInsideTheirRectangle) {
    const char* paragraphs[] = {
        "本游戏需要获取读写设备上的存储（用于读取和写入游戏进度）读取手机状态信息（用于保证游戏奖励正常发放)"
        "等权限，请阅读我们的<size=40><color=#23C0FF>《用户协议》</color></size>和<size=40><color=#23C0FF>"
        "《隐私政策》</color></size>\n\n点击“同意”即表示您已阅读完毕。",
        "The quick brown fox <b>jumps</b> over the <color=#ff8000>lazy dog</color>, then wraps onto "
        "further lines without losing a single letter of it.",
        "关卡 Level 3：击败<color=#23C0FF>Boss「暗影」</color>获得 <size=40>200</size> 金币 and one key, "
        "然后继续前进 to the next stage。",
    };
    struct Kind {
        const char* what;
        // Lambdas without captures convert to this function pointer; each adds one kind of label
        // and returns it as the base type.
        Ref<UI::Text> (*add)(const Ref<GameObject>&);
    } kinds[] = {
        {"label", [](const Ref<GameObject>& g) { return g->AddComponent<UI::Text>(); }},
        {"label with a rebuilt mesh",
         [](const Ref<GameObject>& g) { return Ref<UI::Text>(g->AddComponent<StreamedText>()); }},
    };
    Ref<GameObject> previous;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        // Hides the labels of the kind before, which would lie exactly under these.
        if (previous.IsSet()) previous->SetActive(false);
        // One canvas unit per pixel, so each glyph is drawn at the font's own size.
        Ref<GameObject> main = MakeCanvas(kind.what, 0, 1.0f);
        previous = main;
        std::vector<Ref<UI::Text>> labels;
        // Rectangles 330 high at 720, 370 and 20 leave gaps of 20 and stay below the top at 1080,
        // so the three do not overlap.
        float y = 720.0f;
        for (const char* paragraph : paragraphs) {
            Ref<UI::Text> label = kind.add(Node(main, "Paragraph", {20, y, 500, 330}));
            label->fontSize = 28;
            label->color(Color(1, 1, 1));
            label->text(paragraph);
            labels.push_back(label);
            y -= 350.0f;
        }
        SdlUiRenderer ui(*target_, atlas_.get());
        for (const Ref<UI::Text>& label : labels) {
            SCOPED_TRACE(label->text());
            Vell::Test::ExpectEveryGlyphDrawn(*label, [&] {
                ui.DrawFrame();
                return Vell::Test::DrawnFrame{target_->ReadPixels(), 540, 1080};
            });
            EXPECT_GT(label->cachedTextGenerator().lineCount(), 2);
        }
    }
}

// The alpha of a glyph as the font draws it at a pixel size, cut to its
// inked rectangle: what a label must show of it, white on black.
struct GlyphInk {
    int w = 0, h = 0;
    std::vector<int> alpha;
};

GlyphInk InkOf(const std::string& fontPath, char32_t codePoint, int pixelSize) {
    GlyphInk ink;
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pixelSize);
    // The result is then empty. CountShown finds an empty glyph at every position, so the expected
    // count cannot be met by accident.
    if (!font) return ink;
    int advance = 0;
    TTF_GlyphMetrics32(font, codePoint, nullptr, nullptr, nullptr, nullptr, &advance);
    SDL_Surface* g = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    // The surface can be wider than the advance or taller than a line; what lies beyond that is
    // left out.
    const int w = std::min(g->w, advance), h = std::min(g->h, TTF_FontLineSkip(font));
    auto at = [&](int x, int y) {
        Uint8 r, gr, b, a;
        // TTF's blended surfaces have 32-bit pixels, so the pitch in bytes is divided by 4 to step
        // rows.
        SDL_GetRGBA(static_cast<const Uint32*>(g->pixels)[y * (g->pitch / 4) + x], g->format, &r, &gr, &b,
                    &a);
        return static_cast<int>(a);
    };
    // Starts as an inside-out box that the first inked pixel sets right, so no separate first case
    // is needed.
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y) > 0)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ink.w = x1 - x0 + 1;
    ink.h = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) ink.alpha.push_back(at(x, y));
    SDL_FreeSurface(g);
    TTF_CloseFont(font);
    return ink;
}

// Where the glyph shows whole in a white-on-black frame: every pixel of its
// strokes at least as bright as the font draws it (a neighbour's faint edge
// may fall on its own), and its hollows, inside its edges, dark.
int CountShown(const std::vector<std::uint8_t>& rgba, int width, int height, const GlyphInk& ink) {
    int found = 0;
    for (int y = 0; y + ink.h <= height; ++y)
        for (int x = 0; x + ink.w <= width; ++x) {
            bool whole = true;
            for (int k = 0; whole && k < ink.w * ink.h; ++k) {
                // k runs through the rectangle row by row: with w = 5, k = 7 is column 2 of row 1.
                const int kx = k % ink.w, ky = k / ink.w;
                const int drawn = rgba[(static_cast<std::size_t>(y + ky) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(x + kx)) *
                                       4u];
                const int want = ink.alpha[static_cast<std::size_t>(k)];
                // Strong pixels may fall short by 2. Those from 1 to 63 are not judged, and blank
                // ones only away from the outer columns, where a neighbour may touch; a filled-in
                // hollow therefore fails.
                if (want >= 64)
                    whole = drawn >= want - 2;
                else if (want == 0 && kx > 0 && kx + 1 < ink.w)
                    whole = drawn <= 2;
            }
            found += whole ? 1 : 0;
        }
    return found;
}

TEST_F(SdlTextTest, AnUprightLabelShowsEveryGlyphWholeAtAnyScale) {
    // A canvas scale and a window shrunk to fit a screen turn the label's 18
    // units into pixel sizes whose glyph cells are a pixel wider or narrower
    // than their layout quads.
    const struct {
        // The label's 18 units come to 8.1, 9, 9.9, 10.8 and 11.7 pixels in the first five cases,
        // rounded to 8, 9, 10, 11 and 12. In the last three both scales count: 18 * 0.55 * 0.9 =
        // 8.91 gives 9.
        float canvasScale;
        float windowScale;
    } cases[] = {{0.45f, 1.0f}, {0.5f, 1.0f}, {0.55f, 1.0f}, {0.6f, 1.0f},
                 {0.65f, 1.0f}, {0.5f, 0.9f}, {0.55f, 0.9f}, {0.6f, 0.93f}};
    const std::string font = GlyphAtlas::FindDefaultFont();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "canvas " << c.canvasScale << ", window " << c.windowScale);
        const int width = static_cast<int>(std::lround(540.0f * c.windowScale));
        const int height = static_cast<int>(std::lround(1080.0f * c.windowScale));
        target_ = SdlRenderTarget::ForSurface(width, height);
        // Drawing still uses 540x1080 coordinates and SDL shrinks them to the smaller surface,
        // 486x972 at 0.9.
        SDL_RenderSetLogicalSize(target_->renderer(), 540, 1080);
        Ref<GameObject> main = MakeCanvas("Main", 0, c.canvasScale);
        // The odd fraction makes the label's rectangle start between whole pixels.
        Ref<UI::Text> label = Node(main, "HP", {100.37f, 1000, 200, 24})->AddComponent<UI::Text>();
        label->fontSize = 18;
        label->alignment = TextAnchor::MiddleCenter;
        label->color(Color(1, 1, 1));
        label->text("1000");
        SdlUiRenderer ui(*target_, atlas_.get());
        ui.DrawFrame();
        const std::vector<std::uint8_t> frame = target_->ReadPixels();
        const int pixelSize = static_cast<int>(std::lround(18.0f * c.canvasScale * c.windowScale));
        // The text 1000 has a single 1 and three zeros. A clipped or blurred glyph lowers a count,
        // and a glyph shown in a second place raises it.
        EXPECT_EQ(CountShown(frame, width, height, InkOf(font, U'1', pixelSize)), 1);
        EXPECT_EQ(CountShown(frame, width, height, InkOf(font, U'0', pixelSize)), 3);
        main->SetActive(false);
    }
}

}  // namespace
}  // namespace Vell
