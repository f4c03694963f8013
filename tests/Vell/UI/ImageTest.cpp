/*
 * Checks the mesh an Image builds, the draw list collected from the canvases and the canvas a
 * graphic finds above it. Tests change an image through setters or plain fields and then ask for
 * mesh() again, which has to reflect the current type, fill, sprite and rect. Mesh positions are
 * relative to the centre of the box, so an image 200 wide reaches from -100 to 100. The tests
 * share one canvas from the fixture and add their own nodes to it.
 */
#include <gtest/gtest.h>

#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Mask.h"
#include "Vell/UI/UIDrawList.h"
#include "tests/Vell/UI/UiFixture.h"

namespace Vell::Test {
namespace {

class ImageTest : public UiTest {
protected:
    // The sprite is the right half of a 64x32 texture, with a border of 8 on each side. Its left
    // edge at pixel 32 therefore maps to a u of 32 / 64 = 0.5.
    Ref<Image> MakeImage(Vector2 size) {
        Ref<GameObject> g = Box("Img", canvasObject, {0, 0}, size);
        auto sprite = MakeRef<Sprite>();
        sprite->texture = MakeRef<Texture2D>(64, 32);
        sprite->textureRect = {32, 0, 32, 32};
        sprite->border = {8, 8, 8, 8};
        sprite->pixelsPerUnit = 100;
        auto image = g->GetComponent<Image>();
        image->sprite(sprite);
        return image;
    }
    static float MaxX(const VertexHelper& vh) {
        // Starts far below any real position, so an empty mesh cannot pass for one that ends at 0.
        float x = -1e9f;
        for (const UIVertex& v : vh.vertices()) x = std::max(x, v.position.x);
        return x;
    }
};

TEST_F(ImageTest, MeshFollowsTheImageType) {
    auto image = MakeImage({200, 100});
    EXPECT_EQ(image->mesh().currentVertCount(), 4);
    EXPECT_FLOAT_EQ(image->mesh().vertices()[0].uv0.x, 0.5f);  // the sprite's half of the texture

    image->type(Image::Type::Sliced);
    // Nine quads of four vertices; without the centre, eight quads and 32 vertices remain.
    EXPECT_EQ(image->mesh().currentVertCount(), 36);
    image->fillCenter = false;  // a plain field: the mesh notices without being told
    EXPECT_EQ(image->mesh().currentVertCount(), 32);

    image->type(Image::Type::Filled);
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount(0.25f);
    // A quarter of 200 is 50, so the filled part ends at -100 + 50.
    EXPECT_FLOAT_EQ(MaxX(image->mesh()), -50.0f);
    image->fillAmount(0.0f);
    EXPECT_EQ(image->mesh().currentVertCount(), 0);
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillAmount(1.0f);
    EXPECT_GT(image->mesh().currentIndexCount(), 0);

    image->type(Image::Type::Tiled);
    // 200 / 32 rounds up to 7 columns and 100 / 32 to 4 rows, with four vertices for each tile.
    EXPECT_EQ(image->mesh().currentVertCount(), 4 * 7 * 4);  // 32-unit tiles over 200x100
}

TEST_F(ImageTest, AFilledImageWithoutASpriteShowsOnlyItsShare) {
    auto image = MakeImage({200, 100});
    image->sprite(Ref<Sprite>());
    image->type(Image::Type::Filled);
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount(0.25f);
    EXPECT_FLOAT_EQ(MaxX(image->mesh()), -50.0f);
    // Without a sprite the texture coordinates span 0 to 1 over the full rect, and the fill cuts
    // them along with the positions.
    EXPECT_FLOAT_EQ(image->mesh().vertices()[2].uv0.x, 0.25f);
    image->fillAmount(0.0f);
    EXPECT_EQ(image->mesh().currentVertCount(), 0);
    // A Simple image ignores the fill amount, which is still 0 here.
    image->type(Image::Type::Simple);
    EXPECT_FLOAT_EQ(MaxX(image->mesh()), 100.0f);
}

TEST_F(ImageTest, NativeSizeUsesPixelsPerUnitAndTheMeshFollowsTheRect) {
    auto image = MakeImage({10, 10});
    image->sprite()->pixelsPerUnit = 200;  // two sprite pixels per canvas unit
    image->SetNativeSize();
    // The sprite is 32 pixels wide and high, at two pixels for a unit: 16 units, so the mesh ends
    // at 8.
    EXPECT_EQ(Rt(image->gameObject())->sizeDelta(), Vector2(16, 16));
    EXPECT_FLOAT_EQ(MaxX(image->mesh()), 8.0f);
    Rt(image->gameObject())->sizeDelta({40, 40});
    EXPECT_FLOAT_EQ(MaxX(image->mesh()), 20.0f);
    EXPECT_EQ(image->materialName(), "Default UI Material");
}

TEST_F(ImageTest, DrawListIsBackToFrontWithAlphaAndClipping) {
    Ref<GameObject> top = GameObject::Create<RectTransform>("Top");
    auto topCanvas = top->AddComponent<Canvas>();
    topCanvas->sortingOrder = 5;
    Box("Popup", top, {0, 0}, {100, 100});
    Ref<GameObject> panel = Box("Panel", canvasObject, {0, 0}, {200, 200});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->AddComponent<Mask>()->showMaskGraphic = false;
    // Lies from 125 to 175 above the centre of the panel, whose mask ends at 100. It is listed all
    // the same: Collect hands over the clip rectangle and does not drop what falls outside it.
    Ref<GameObject> inside = Box("Inside", panel, {0, 150}, {50, 50});
    Box("Off", canvasObject, {0, 0}, {10, 10})->SetActive(false);

    std::vector<UIDrawItem> items;
    UIDrawList::Collect(items);
    // Panel hides its own graphic through the mask and Off is inactive, so Inside and Popup
    // remain. Popup comes last because its canvas has the higher sorting order.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].graphic->gameObject(), inside);
    EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
    ASSERT_TRUE(items[0].clipped);
    // The panel is centred at {540, 1080}, so its lower left corner is 100 less on both axes.
    EXPECT_EQ(items[0].clipRect, Rect(440, 980, 200, 200));
    EXPECT_EQ(items[1].graphic->gameObject()->name(), "Popup");
    EXPECT_EQ(items[1].mesh->currentVertCount(), 4);
}

// The canvas a graphic finds is kept between frames; every change above it
// (a move, a canvas added or destroyed, a copy) must be seen at once.
TEST_F(ImageTest, GraphicFindsTheCanvasAboveItAfterEveryChangeOfTheTree) {
    Ref<GameObject> panel = Box("Panel", canvasObject, {0, 0}, {200, 200});
    Ref<Image> image = Box("Icon", panel, {0, 0}, {10, 10})->GetComponent<Image>();
    EXPECT_EQ(image->canvas(), canvas.get());

    auto nested = panel->AddComponent<Canvas>();
    EXPECT_EQ(image->canvas(), nested.get());
    Object::DestroyImmediate(nested);
    EXPECT_EQ(image->canvas(), canvas.get());

    Ref<GameObject> other = GameObject::Create<RectTransform>("Other");
    auto otherCanvas = other->AddComponent<Canvas>();
    image->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(image->canvas(), otherCanvas.get());
    // Without a parent there is no canvas above, and the one found before must not linger.
    image->transform()->SetParent({}, false);
    EXPECT_EQ(image->canvas(), nullptr);

    image->transform()->SetParent(panel->transform(), false);
    EXPECT_EQ(image->canvas(), canvas.get());
    // The copy must look up its own canvas instead of keeping the one found by the original, which
    // in turn stays with its old canvas.
    Ref<GameObject> copy = Instantiate(panel, other->transform());
    for (const Ref<Image>& copied : copy->GetComponentsInChildren<Image>())
        EXPECT_EQ(copied->canvas(), otherCanvas.get());
    EXPECT_EQ(image->canvas(), canvas.get());
}

}  // namespace
}  // namespace Vell::Test
