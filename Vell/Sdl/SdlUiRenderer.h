#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Vell/Core/Ref.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Rect.h"
#include "Vell/Math/Vector2.h"
#include "Vell/Math/Vector3.h"

struct SDL_Rect;
struct SDL_Texture;
struct SDL_Vertex;

namespace Vell {

class Camera;
class Canvas;
class Component;
class Transform;
class GlyphAtlas;
class Graphic;
class ICameraProjection;
class ParticleSystem;
class RectTransform;
class Renderer;
class SdlRenderTarget;
class Texture2D;
namespace UI {
class Text;
}

// Draws a frame into a render target: first what each camera sees of the
// world (sprites, skeletons as their slots' posed shapes, particles as small
// squares, line and trail renderers as strips of their widths and colours
// tinted by their material, in sorting order), then every enabled canvas's widget tree:
// canvases in sorting order, graphics in tree order, inactive nodes and disabled
// graphics skipped, masks as clip rectangles, canvas-group alpha applied,
// a dimming graphic (UnmaskCutout) drawn round the holes of its canvas.
// Images draw their sprite's texture (a plain rectangle without one), texts
// draw exactly their generator's quads with glyphs from the atlas. A camera's
// image effects rewrite what it drew before the next camera draws.
class SdlUiRenderer {
public:
    // The atlas may be null: texts are then not drawn.
    SdlUiRenderer(SdlRenderTarget& target, GlyphAtlas* glyphs);
    ~SdlUiRenderer();
    SdlUiRenderer(const SdlUiRenderer&) = delete;
    SdlUiRenderer& operator=(const SdlUiRenderer&) = delete;

    // Clears to the colour, draws every canvas and presents.
    void DrawFrame(Color clear = Color(0.0f, 0.0f, 0.0f, 1.0f));
    // Draws every canvas over what is there.
    void DrawCanvases();
    // Draws what every enabled camera sees, in camera depth order.
    void DrawWorld();
    // Draws the immediate-mode labels of this frame over everything.
    void DrawLabels();

    // What the last frame drew.
    struct Stats {
        int graphics = 0;
        int textQuads = 0;
        int triangles = 0;
        int worldItems = 0;
    };
    const Stats& stats() const { return stats_; }

    SdlRenderTarget& target() const { return target_; }

private:
    struct Batch {
        Canvas* canvas;
        int order;
    };
    struct TextCache {
        std::string text;
        std::u16string units;
    };
    struct TextureEntry {
        Ref<Texture2D> source;
        SDL_Texture* texture = nullptr;
        // The same picture desaturated, made on its first greyed draw.
        SDL_Texture* grey = nullptr;
    };
    struct Projector;
    struct WorldItem {
        const Component* item;
        int layerValue;
        int order;
        int sequence;
    };

    void Walk(RectTransform& rt, const Canvas& batch, const Projector& proj);
    void DrawGraphic(Graphic& g, RectTransform& rt, const Projector& proj);
    // The pieces of `area` (pixels) that no hole of the graphic's canvas covers, into pieces_.
    void CutHoles(const Graphic& g, const SDL_Rect& area, const Projector& proj);
    void DrawText(const UI::Text& text, RectTransform& rt, const Projector& proj, float alpha);
    void DrawBoxes(const Component& skeleton, const Transform& space, Color tint, float alpha,
                   const Projector& proj);
    void CollectWorld(const Transform& t, int cullingMask);
    void DrawWorldItem(const WorldItem& item, const Projector& proj);
    // The camera's image effects, over what it drew in `area` (pixels).
    void ApplyImageEffects(const Camera& camera, const SDL_Rect& area);
    void DrawParticles(const ParticleSystem& ps, float sizeScale, const Projector& proj);
    // A strip through strip_ (world points), its width and colour running from
    // the first point to the last by the length travelled.
    void DrawStrip(const Renderer& renderer, bool loop, float startWidth, float endWidth, Color startColor,
                   Color endColor, const Projector& proj);
    void AddQuad(const Transform& space, Rect local, Color32 color, float alpha, Rect uv,
                 const Projector& proj);
    // A picture's axis-aligned quads, and an upright label's glyph cells, may
    // be copied as rectangles; turned glyphs keep the exact shape of their quads.
    void Flush(SDL_Texture* texture, bool picture = false);
    void CopyRectangles(SDL_Texture* texture);
    void SplitForSoftware(SDL_Texture* texture);
    void Split(int a, int b, int c, float limit, int depth);
    int Midpoint(int a, int b);
    SDL_Texture* TextureFor(const Ref<Texture2D>& texture, bool grey = false);
    SDL_Texture* Upload(const Texture2D& source, bool grey);
    void EvictDeadTextures();

    SdlRenderTarget& target_;
    GlyphAtlas* glyphs_;
    Stats stats_;
    std::vector<Batch> batches_;
    std::vector<WorldItem> world_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<Vector3> strip_;
    std::vector<SDL_Rect> pieces_;
    std::vector<std::uint8_t> effectPixels_;
    std::vector<SDL_Rect> piecesScratch_;
    // The software renderer's triangles, cut small enough for its blitter.
    bool software_ = false;
    std::vector<SDL_Vertex> splitVerts_;
    std::vector<int> splitIndices_;
    std::unordered_map<const void*, TextCache> texts_;
    std::u16string labelUnits_;
    std::unordered_map<const Texture2D*, TextureEntry> textures_;
};

}  // namespace Vell
