/*
 * Draws a frame in a fixed order: world objects camera by camera, then canvases, then immediate
 * labels. World items and canvas graphics are turned into coloured triangles in the shared verts_
 * and indices_ buffers and handed to Flush, while labels copy glyph cells directly. A Projector
 * set up per camera or canvas turns world points into target pixels. On SDL's software renderer
 * Flush first copies plain rectangles and then splits oversized triangles, which rewrites the
 * buffers, so they are refilled for each batch. Uploaded textures and decoded texts are cached
 * between frames.
 */
#include "Vell/Sdl/SdlUiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Vell/Anim/ParticleSystem.h"
#include "Vell/Anim/SkeletonAnimation.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Anim/UIParticle.h"
#include "Vell/Assets/Sprite.h"
#include "Vell/Assets/Texture2D.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Scene.h"
#include "Vell/Core/Text/Utf16.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Render/Camera.h"
#include "Vell/Render/ImageEffect.h"
#include "Vell/Render/LineRenderer.h"
#include "Vell/Render/Material.h"
#include "Vell/Render/SpriteRenderer.h"
#include "Vell/Render/TrailRenderer.h"
#include "Vell/Sdl/GlyphAtlas.h"
#include "Vell/Sdl/SdlRenderTarget.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/CanvasGroup.h"
#include "Vell/UI/Graphic.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/ImmediateGui.h"
#include "Vell/UI/Mask.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/SortingLayer.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Unmask.h"

namespace Vell {

// Maps world points of one canvas to target pixels (y down).
struct SdlUiRenderer::Projector {
    // At most one of the two cameras is set by the callers here: DrawCanvases sets this one and
    // DrawWorld the other. With neither, a world point is taken as a screen point already, which
    // is how a canvas without an event camera is drawn.
    const ICameraProjection* camera = nullptr;
    const Camera* worldCamera = nullptr;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float height = 0.0f;

    SDL_FPoint ToPixel(Vector3 world) const {
        const Vector3 s = camera        ? camera->WorldToScreenPoint(world)
                          : worldCamera ? worldCamera->WorldToScreenPoint(world)
                                        : world;
        // Screen y runs up and target y runs down, hence the subtraction. With a 1920x1080 screen
        // on a 960x540 target, the screen point (480, 270) becomes x = 480 * 0.5 = 240 and y = 540
        // - 270 * 0.5 = 405.
        return {s.x * scaleX, height - s.y * scaleY};
    }
};

namespace {

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Scales only the alpha, rounded to the nearest step: 200 at alpha 0.5 gives 100. The factor has
// to lie in 0 to 1 or the result leaves the byte's range; callers clamp the group alpha first or
// pass 1.
SDL_Color ToSdl(Color32 c, float alpha) {
    return {c.r, c.g, c.b, static_cast<std::uint8_t>(std::lround(static_cast<float>(c.a) * alpha))};
}

// What a renderer's material tints it by: its own "_Color" over the material's.
Color Tint(const Renderer& r) {
    if (r.propertyBlock().HasColor("_Color")) return r.propertyBlock().GetColor("_Color");
    const Ref<Material>& m = r.sharedMaterial();
    if (m.IsSet() && m->values().HasColor("_Color")) return m->GetColor("_Color");
    if (m.IsSet() && m->values().HasColor("_TintColor")) return m->GetColor("_TintColor");
    return Color::white();
}

// The grey materials ("UIGreyMat", "UIGray") draw a widget desaturated, as a
// greyed button or icon reads.
constexpr const char* kGreyShader = "UI/Grey";

bool DrawnGrey(const Graphic& g) {
    const auto* m = dynamic_cast<const Material*>(g.material.get());
    return m != nullptr && m->shader.IsSet() && m->shader->name() == kGreyShader;
}

// The weights add up to 256, so the shift by 8 divides by their sum, and the 128 rounds to
// nearest. White stays white: (255 * 256 + 128) >> 8 is 255.
std::uint8_t Luma(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<std::uint8_t>((77u * r + 150u * g + 29u * b + 128u) >> 8);
}

// The registered renderers that DrawWorldItem has a branch for. Skeletons and particle systems
// reach the same list through CollectWorld, so a new kind of renderer needs an entry here and a
// branch there.
bool DrawnInWorld(const Renderer& r) {
    return dynamic_cast<const SpriteRenderer*>(&r) || dynamic_cast<const LineRenderer*>(&r) ||
           dynamic_cast<const TrailRenderer*>(&r);
}

// A nested canvas that sorts on its own is drawn as its own batch.
bool SortsOnItsOwn(const GameObject& node) {
    Ref<Canvas> c = node.GetComponent<Canvas>();
    return c.IsSet() && c->isActiveAndEnabled() && c->overrideSorting;
}

}  // namespace

SdlUiRenderer::SdlUiRenderer(SdlRenderTarget& target, GlyphAtlas* glyphs) : target_(target), glyphs_(glyphs) {
    SDL_RendererInfo info;
    // The flags are read only if the query succeeded, since info is not initialised before it. If
    // it fails, software_ is false and Flush leaves out its software renderer steps.
    software_ = SDL_GetRendererInfo(target_.renderer(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlUiRenderer::~SdlUiRenderer() {
    // Destroying an SDL renderer also destroys its textures, so this object has to be gone before
    // its target is; otherwise these pointers would already be dead here.
    for (auto& [key, entry] : textures_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        if (entry.grey) SDL_DestroyTexture(entry.grey);
    }
}

// The order is the stacking order: each stage paints over the one before. DrawCanvases also relies
// on DrawWorld having run, because it carries over the world item count while resetting the other
// counters.
void SdlUiRenderer::DrawFrame(Color clear) {
    target_.Clear(clear);
    DrawWorld();
    DrawCanvases();
    DrawLabels();
    target_.Present();
}

void SdlUiRenderer::DrawLabels() {
    const std::span<const GUI::LabelDraw> labels = GUI::Labels();
    if (labels.empty() || !glyphs_) return;
    SDL_Renderer* r = target_.renderer();
    // Labels are placed in screen pixels, from the top.
    const int screenW = Screen::width(), screenH = Screen::height();
    // Converts screen pixels to target pixels: a 1080 wide screen on a 540 wide target gives 0.5.
    // A screen size of zero falls back to 1 instead of dividing by it.
    const float kx = screenW > 0 ? static_cast<float>(target_.width()) / static_cast<float>(screenW) : 1.0f;
    const float ky = screenH > 0 ? static_cast<float>(target_.height()) / static_cast<float>(screenH) : 1.0f;
    for (const GUI::LabelDraw& label : labels) {
        // The label's matrix moves its top-left corner; the width and height below come from the
        // label's own rectangle and are scaled to the target alone.
        const Vector3 at = label.matrix.MultiplyPoint(Vector3(label.position.x, label.position.y, 0.0f));
        const SDL_Rect clip{static_cast<int>(std::lround(at.x * kx)),
                            static_cast<int>(std::lround(at.y * ky)),
                            static_cast<int>(std::lround(label.position.width * kx)),
                            static_cast<int>(std::lround(label.position.height * ky))};
        // Text is laid out on one line from the left edge, and the clip rectangle cuts off what
        // runs past the label's width or height.
        SDL_RenderSetClipRect(r, &clip);
        const int fontSize = label.style.fontSize > 0 ? label.style.fontSize : 13;
        const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * ky)));
        const Color32 tint(label.style.textColor);
        labelUnits_ = Text::ToUtf16(label.text);
        float x = static_cast<float>(clip.x);
        for (std::size_t i = 0; i < labelUnits_.size(); ++i) {
            const char16_t unit = labelUnits_[i];
            char32_t cp = unit;
            // A surrogate pair is joined into one code point and the increment consumes its low
            // half. D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A half without its
            // partner goes to the lookup unchanged.
            if (IsHighSurrogate(unit) && i + 1 < labelUnits_.size() && IsLowSurrogate(labelUnits_[i + 1]))
                cp =
                    0x10000u + ((static_cast<char32_t>(unit) - 0xD800u) << 10) + (labelUnits_[++i] - 0xDC00u);
            GlyphAtlas::Cell cell;
            if (glyphs_->Lookup(r, cp, pixelSize, cell)) {
                const SDL_Rect from{cell.x, cell.y, cell.w, cell.h};
                const SDL_Rect to{static_cast<int>(std::lround(x)), clip.y, cell.w, cell.h};
                SDL_SetTextureColorMod(cell.texture, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(cell.texture, tint.a);
                SDL_RenderCopy(r, cell.texture, &from, &to);
                // The colour and alpha modifiers belong to the texture, not to this copy. The page
                // is shared with other glyphs and with DrawText, so both go back to neutral or
                // later text would take on this label's tint.
                SDL_SetTextureColorMod(cell.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(cell.texture, 255);
                x += static_cast<float>(cell.w);
            } else {
                x += glyphs_->Advance(unit, pixelSize);
            }
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
}

void SdlUiRenderer::DrawCanvases() {
    // DrawWorld has already counted its items for this frame, so that number survives the reset.
    // The other counters start again at zero here and therefore cover canvas drawing, not the
    // triangles of the world pass.
    const int worldItems = stats_.worldItems;
    stats_ = {};
    stats_.worldItems = worldItems;
    // Done before the first lookup of the canvas pass, so entries of destroyed sources are
    // released before textures are asked for.
    EvictDeadTextures();
    batches_.clear();
    const std::vector<Canvas*>& canvases = Canvas::Enabled();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        // A nested canvas without its own sorting gets no batch, because Walk reaches it as part
        // of its parent's tree. The index is stored as the tie-break for the sort below.
        if (c->isRootCanvas() || c->overrideSorting) batches_.push_back({c, static_cast<int>(i)});
    }
    // Equal keys keep enabling order; std::sort with the order as tie-break
    // needs no buffer, unlike stable_sort.
    std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        const Canvas::SortKey ka = a.canvas->sortKey(), kb = b.canvas->sortKey();
        return ka != kb ? ka < kb : a.order < b.order;
    });

    Projector proj;
    proj.height = static_cast<float>(target_.height());
    proj.scaleX = Screen::width() > 0
                      ? static_cast<float>(target_.width()) / static_cast<float>(Screen::width())
                      : 1.0f;
    // Both scales fall back to 1 when the screen has no size yet. They differ when the target and
    // the screen have different proportions.
    proj.scaleY = Screen::height() > 0 ? proj.height / static_cast<float>(Screen::height()) : 1.0f;
    for (const Batch& b : batches_) {
        auto rt = b.canvas->transform().As<RectTransform>();
        if (!rt.IsSet()) continue;
        // Set anew for each batch since the projector is shared by the loop; a null camera makes
        // ToPixel take the canvas's world coordinates as screen pixels.
        proj.camera = b.canvas->eventCamera();
        Walk(*rt, *b.canvas, proj);
    }
    SDL_RenderSetClipRect(target_.renderer(), nullptr);
}

// Goes depth first and draws a node before its children, so children cover their parent and later
// siblings cover earlier ones. An inactive node ends the walk for its whole subtree.
void SdlUiRenderer::Walk(RectTransform& rt, const Canvas& batch, const Projector& proj) {
    GameObject* node = rt.node();
    if (!node->activeInHierarchy()) return;
    // The batch's own root is exempt from this test. An overriding canvas is the root of its own
    // batch, and without the exemption it would return here and draw nothing.
    if (&rt != batch.transform().get() && SortsOnItsOwn(*node)) return;
    if (Ref<Graphic> g = node->GetComponent<Graphic>(); g.IsSet() && g->isActiveAndEnabled()) {
        Ref<Mask> mask = node->GetComponent<Mask>();
        // A mask that hides its graphic suppresses just the graphic on this node; the children
        // below are still walked and drawn.
        if (!(mask.IsSet() && mask->isActiveAndEnabled() && !mask->showMaskGraphic))
            DrawGraphic(*g, rt, proj);
    }
    if (Ref<SkeletonGraphic> s = node->GetComponent<SkeletonGraphic>();
        s.IsSet() && s->isActiveAndEnabled()) {
        // The last graphic drawn may have left its clip rectangle set, and skeletons have none of
        // their own, so clipping is lifted first. The same holds for the particles below.
        SDL_RenderSetClipRect(target_.renderer(), nullptr);
        const float alpha = std::clamp(CanvasGroup::Of(*node).alpha, 0.0f, 1.0f);
        if (alpha > 0.0f) DrawBoxes(*s, rt, s->color, alpha, proj);
    }
    if (Ref<UIParticle> u = node->GetComponent<UIParticle>(); u.IsSet() && u->isActiveAndEnabled()) {
        SDL_RenderSetClipRect(target_.renderer(), nullptr);
        for (const Ref<ParticleSystem>& ps : u->particles())
            if (ps.IsAlive() && ps->gameObject()->activeInHierarchy()) DrawParticles(*ps, u->scale, proj);
    }
    // A child whose transform is not a RectTransform is passed over together with everything under
    // it, even if RectTransforms follow deeper down.
    for (Transform* c : rt.children())
        if (auto* child = dynamic_cast<RectTransform*>(c)) Walk(*child, batch, proj);
}

// Sets the clip rectangle first, then takes one of three routes: text goes to DrawText, a plain
// mesh is drawn once, and a mesh on a node with an active cutout is drawn once per remaining piece
// of its area.
void SdlUiRenderer::DrawGraphic(Graphic& g, RectTransform& rt, const Projector& proj) {
    SDL_Renderer* r = target_.renderer();
    Rect clip;
    // Stays the whole target when the graphic is not clipped, so CutHoles has a rectangle to start
    // from in either case.
    SDL_Rect area{0, 0, target_.width(), target_.height()};
    bool clipped = false;
    auto* maskable = dynamic_cast<MaskableGraphic*>(&g);
    if (maskable && maskable->GetClipRect(clip)) {
        const SDL_FPoint a = proj.ToPixel({clip.xMin(), clip.yMin(), 0.0f});
        const SDL_FPoint b = proj.ToPixel({clip.xMax(), clip.yMax(), 0.0f});
        // Projection flips y, and a camera may turn the axes as well, so the corners are sorted
        // before use. An area that rounds to nothing returns early, since nothing could show in
        // it.
        const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
        const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
        const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
        const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
        if (x1 <= x0 || y1 <= y0) return;
        area = {x0, y0, x1 - x0, y1 - y0};
        clipped = true;
        SDL_RenderSetClipRect(r, &area);
    } else {
        SDL_RenderSetClipRect(r, nullptr);
    }
    const float alpha = std::clamp(CanvasGroup::Of(*rt.node()).alpha, 0.0f, 1.0f);
    // A graphic in a fully transparent group is skipped before it is counted, so stats_.graphics
    // covers graphics that were really submitted.
    if (alpha <= 0.0f) return;
    ++stats_.graphics;

    if (const auto* text = dynamic_cast<const UI::Text*>(&g)) {
        DrawText(*text, rt, proj, alpha);
        return;
    }
    const bool grey = DrawnGrey(g);
    SDL_Texture* texture = nullptr;
    if (const auto* image = dynamic_cast<const Image*>(&g)) {
        Ref<Sprite> sprite = image->sprite();
        // Without a sprite or its texture the pointer stays null, and the mesh is drawn in its
        // vertex colours alone.
        if (sprite.IsSet() && sprite->texture.IsSet()) texture = TextureFor(sprite->texture, grey);
    }
    const VertexHelper& mesh = g.mesh();
    // Refills both buffers on each call instead of reusing them, because Flush may remove copied
    // rectangles from the indices or add split corners to the vertices. A second piece drawn from
    // the leftovers would come out wrong.
    auto draw = [&] {
        verts_.clear();
        indices_.clear();
        for (const UIVertex& v : mesh.vertices()) {
            SDL_Color c = ToSdl(v.color, alpha);
            // The texture and the vertex colour are multiplied, so both have to be grey: a grey
            // texture under a red vertex colour would still come out red.
            if (grey) c.r = c.g = c.b = Luma(c.r, c.g, c.b);
            // A mesh's v counts from the bottom, but Upload stores the top row first, so v = 0.25
            // is read at 0.75.
            verts_.push_back({proj.ToPixel(rt.TransformPoint(v.position)), c, {v.uv0.x, 1.0f - v.uv0.y}});
        }
        indices_.insert(indices_.end(), mesh.indices().begin(), mesh.indices().end());
        Flush(texture, true);
    };
    const UnmaskCutout* cutout = rt.node()->GetComponentRaw<UnmaskCutout>();
    if (!cutout || !cutout->isActiveAndEnabled()) {
        draw();
        return;
    }
    // Drawn once per piece of its area that no hole covers.
    CutHoles(g, area, proj);
    // The pieces do not overlap, so a translucent graphic is blended once per pixel however many
    // pieces there are. If the holes cover the whole area, there are no pieces and nothing is
    // drawn.
    for (const SDL_Rect& piece : pieces_) {
        SDL_RenderSetClipRect(r, &piece);
        draw();
    }
    SDL_RenderSetClipRect(r, clipped ? &area : nullptr);
}

// Leaves in pieces_ the parts of the area outside the holes, by cutting each piece into up to four
// rectangles around each hole. An area of 100x100 with a hole at (20, 30) of 40x50 gives a top
// strip 100x30, a bottom strip 100x20, and between them a left part 20x50 and a right part 40x50.
// That is 8000 of 10000 pixels, the hole being the other 2000.
void SdlUiRenderer::CutHoles(const Graphic& g, const SDL_Rect& area, const Projector& proj) {
    pieces_.clear();
    pieces_.push_back(area);
    const Canvas* canvas = g.canvas();
    for (const Unmask* hole : Unmask::Enabled()) {
        if (!hole->isActiveAndEnabled()) continue;
        const Canvas* own = nullptr;
        // Climbs from the hole itself to the nearest canvas above it. Only holes on the graphic's
        // own canvas count, because the projector in use was set up for that canvas's batch.
        for (const Transform* t = hole->transform().get(); t && !own; t = t->parent().get())
            own = t->gameObject()->GetComponentRaw<Canvas>();
        if (own != canvas) continue;
        const auto rect = hole->transform().As<RectTransform>();
        if (!rect.IsSet()) continue;
        const auto corners = rect->GetWorldCorners();
        const SDL_FPoint a = proj.ToPixel(corners[0]);
        const SDL_FPoint b = proj.ToPixel(corners[2]);
        const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
        const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
        const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
        const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
        if (x1 <= x0 || y1 <= y0) continue;
        const SDL_Rect cut{x0, y0, x1 - x0, y1 - y0};
        piecesScratch_.clear();
        for (const SDL_Rect& p : pieces_) {
            SDL_Rect in;
            // A piece the hole does not touch is passed on whole. Otherwise the top and bottom
            // strips take the piece's full width, while the left and right parts take just the
            // height of the overlap, so no two of them cover the same pixel.
            if (!SDL_IntersectRect(&p, &cut, &in)) {
                piecesScratch_.push_back(p);
                continue;
            }
            const int pBottom = p.y + p.h, inBottom = in.y + in.h;
            const int pRight = p.x + p.w, inRight = in.x + in.w;
            if (in.y > p.y) piecesScratch_.push_back({p.x, p.y, p.w, in.y - p.y});
            if (inBottom < pBottom) piecesScratch_.push_back({p.x, inBottom, p.w, pBottom - inBottom});
            if (in.x > p.x) piecesScratch_.push_back({p.x, in.y, in.x - p.x, in.h});
            if (inRight < pRight) piecesScratch_.push_back({inRight, in.y, pRight - inRight, in.h});
        }
        // The next hole cuts what this one left, so overlapping holes need no special case.
        pieces_.swap(piecesScratch_);
    }
}

// Takes positions and colours from the text's mesh but draws glyphs from the atlas: each quad's
// source index leads to a character, the character to an atlas cell, and the cell to a new quad.
// Without an atlas, text is not drawn.
void SdlUiRenderer::DrawText(const UI::Text& text, RectTransform& rt, const Projector& proj, float alpha) {
    const VertexHelper& mesh = text.mesh();
    if (!glyphs_) return;
    const TextGenerator& gen = text.cachedTextGenerator();
    TextCache& cache = texts_[&text];
    // The cache is keyed by the component's address and checked against the text itself, so a
    // changed string, or another component at that address, is decoded again.
    if (cache.text != text.text()) {
        cache.text = text.text();
        cache.units = Text::ToUtf16(cache.text);
    }
    const std::vector<int>& sources = gen.quadSourceIndex();
    const std::vector<UIVertex>& v = mesh.vertices();
    // Each glyph is two triangles (a b c, c d a) in the generator's order
    // (top-left, top-right, bottom-right, bottom-left),
    // whether the mesh shares its corners or a modifier has rebuilt it as a
    // triangle stream, so its corners are read through the index list.
    const std::vector<int>& index = mesh.indices();
    // A modifier that repeats the glyphs (a shadow) gives whole copies of the
    // generator's quads, each copy read against the same sources.
    const std::size_t meshQuads = index.size() / 6;
    // With 5 sources, 10 mesh quads are read as two copies of the text and all 10 are drawn. With
    // 12 the count is no multiple of 5, so just the first 5 are used. The emptiness test comes
    // first to keep the modulo from dividing by zero.
    const bool copies = !sources.empty() && meshQuads > sources.size() && meshQuads % sources.size() == 0;
    const std::size_t quads = copies ? meshQuads : std::min(sources.size(), meshQuads);
    auto corner = [&](std::size_t q, std::size_t k) -> const UIVertex* {
        // In the index order a b c, c d a, the entries 0, 1, 2 and 4 are the four different
        // corners; 3 and 5 repeat c and a. An index outside the vertex list gives null, and the
        // glyph is skipped.
        static constexpr std::size_t kAt[4] = {0, 1, 2, 4};
        const int i = index[q * 6 + kAt[k]];
        return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
    };
    stats_.textQuads += static_cast<int>(quads);

    // Glyphs are rendered at the pixel size the text is shown at, in the
    // window's own pixels when the drawing is scaled to fit the window.
    const SDL_FPoint o = proj.ToPixel(rt.TransformPoint({0.0f, 0.0f, 0.0f}));
    const SDL_FPoint e = proj.ToPixel(rt.TransformPoint({1.0f, 0.0f, 0.0f}));
    const SDL_FPoint up = proj.ToPixel(rt.TransformPoint({0.0f, 1.0f, 0.0f}));
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(target_.renderer(), &sx, &sy);
    if (!(sx > 0.0f) || !(sy > 0.0f)) sx = sy = 1.0f;
    // The projected length of one unit along the text's x axis covers the canvas scale, the
    // transform and the camera together. A font size of 24 at 0.5 pixels per unit on a renderer
    // scale of 2 is rendered at 24 * 0.5 * 2 = 24 pixels.
    const float pixelsPerUnit = std::hypot(e.x - o.x, e.y - o.y);
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * pixelsPerUnit * sx)));
    // An upright label draws each glyph cell pixel for pixel from a whole
    // pixel: stretched into its layout quad, a cell a pixel wider or narrower
    // than the quad loses or doubles a column, and a thin stroke goes ("0" reads ")").
    const float slack = 0.001f * std::max(pixelsPerUnit, 1.0f);
    // Upright means that the x axis runs right and the y axis runs up on the target, neither
    // leaning more than the slack. A mirrored, turned or tilted label fails this and is drawn
    // through its projected corners instead.
    const bool upright =
        e.x > o.x && std::abs(e.y - o.y) <= slack && up.y < o.y && std::abs(up.x - o.x) <= slack;

    SDL_Texture* page = nullptr;
    verts_.clear();
    indices_.clear();
    for (std::size_t q = 0; q < quads; ++q) {
        const int source = sources[q % sources.size()];
        // The mesh and the string may not match in length, so a source index that points outside
        // the decoded text is skipped instead of read.
        if (source < 0 || static_cast<std::size_t>(source) >= cache.units.size()) continue;
        const char16_t unit = cache.units[static_cast<std::size_t>(source)];
        if (IsLowSurrogate(unit)) continue;  // drawn with its high half
        const UIVertex* quad[4] = {corner(q, 0), corner(q, 1), corner(q, 2), corner(q, 3)};
        if (!quad[0] || !quad[1] || !quad[2] || !quad[3]) continue;
        float right = quad[1]->position.x;
        char32_t cp = unit;
        if (IsHighSurrogate(unit)) {
            const std::size_t next = static_cast<std::size_t>(source) + 1;
            if (next >= cache.units.size() || !IsLowSurrogate(cache.units[next])) continue;
            cp = 0x10000u + ((static_cast<char32_t>(unit) - 0xD800u) << 10) + (cache.units[next] - 0xDC00u);
            // The two halves of a pair have a quad each, but one glyph is drawn for both. Its
            // right edge is taken from the low half's quad when that one follows directly, so that
            // the glyph gets the width of both.
            if (q + 1 < quads && sources[(q + 1) % sources.size()] == source + 1)
                if (const UIVertex* low = corner(q + 1, 1)) right = low->position.x;
        }
        // A quad without width has nothing to show, and skipping it here also saves the atlas
        // lookup.
        if (right <= quad[0]->position.x) continue;
        GlyphAtlas::Cell cell;
        if (!glyphs_->Lookup(target_.renderer(), cp, pixelSize, cell)) continue;
        // One draw call takes one texture, so the batch collected so far goes out when a glyph
        // lies on another atlas page. For the first glyph page is still null and the buffers are
        // empty, so Flush returns at once.
        if (cell.texture != page) {
            Flush(page, upright);
            verts_.clear();
            indices_.clear();
            page = cell.texture;
        }
        // The cell keeps its shape inside the quad, hanging from the line's top.
        const float left = quad[0]->position.x;
        const float top = quad[0]->position.y;
        // The height follows from the quad's width and the cell's proportions: 10 units wide with
        // a cell of 12x18 pixels gives 15 units. It applies to text that is not upright; upright
        // glyphs take their size from the cell's pixels.
        const float height = (right - left) * static_cast<float>(cell.h) / static_cast<float>(cell.w);
        const float bottom = top - height;
        int tw = 1, th = 1;
        SDL_QueryTexture(cell.texture, nullptr, nullptr, &tw, &th);
        const float u0 = static_cast<float>(cell.x) / static_cast<float>(tw);
        const float u1 = static_cast<float>(cell.x + cell.w) / static_cast<float>(tw);
        const float t0 = static_cast<float>(cell.y) / static_cast<float>(th);
        const float t1 = static_cast<float>(cell.y + cell.h) / static_cast<float>(th);
        const int base = static_cast<int>(verts_.size());
        const float z = quad[0]->position.z;
        SDL_FPoint corner0, corner1, corner2, corner3;
        if (upright) {
            // A quarter pixel in: scaled back to the window's pixels, a corner a
            // rounding error short of a whole pixel would be cut a pixel short.
            const SDL_FPoint at = proj.ToPixel(rt.TransformPoint({left, top, z}));
            // The rounding happens in window pixels and is then scaled back. At a scale of 2, an x
            // of 10.3 is 20.6 in the window, rounds to 21, and is stored as 21.25 / 2 = 10.625.
            const float x0 = (std::round(at.x * sx) + 0.25f) / sx, y0 = (std::round(at.y * sy) + 0.25f) / sy;
            const float x1 = x0 + (static_cast<float>(cell.w) + 0.25f) / sx;
            const float y1 = y0 + (static_cast<float>(cell.h) + 0.25f) / sy;
            corner0 = {x0, y1};
            corner1 = {x0, y0};
            corner2 = {x1, y0};
            corner3 = {x1, y1};
        } else {
            corner0 = proj.ToPixel(rt.TransformPoint({left, bottom, z}));
            corner1 = proj.ToPixel(rt.TransformPoint({left, top, z}));
            corner2 = proj.ToPixel(rt.TransformPoint({right, top, z}));
            corner3 = proj.ToPixel(rt.TransformPoint({right, bottom, z}));
        }
        // The new corners run bottom-left, top-left, top-right, bottom-right, while the mesh quad
        // starts at its top-left. That is why the colours are taken in the order 3, 0, 1, 2, which
        // keeps a vertical colour gradient the right way up.
        verts_.push_back({corner0, ToSdl(quad[3]->color, alpha), {u0, t1}});
        verts_.push_back({corner1, ToSdl(quad[0]->color, alpha), {u0, t0}});
        verts_.push_back({corner2, ToSdl(quad[1]->color, alpha), {u1, t0}});
        verts_.push_back({corner3, ToSdl(quad[2]->color, alpha), {u1, t1}});
        for (int k : {0, 1, 2, 2, 3, 0}) indices_.push_back(base + k);
    }
    // Upright cells are whole-pixel rectangles the size of their texels: the
    // software renderer copies them exactly.
    Flush(page, upright);
}

// Each enabled camera draws a complete pass of its own into its part of the target: background,
// sorted items, image effects. Without cameras the item count is zero and the target stays as it
// was cleared.
void SdlUiRenderer::DrawWorld() {
    stats_.worldItems = 0;
    const std::vector<Camera*>& cameras = Camera::allCameras();
    if (cameras.empty()) return;
    SDL_Renderer* r = target_.renderer();
    const float w = static_cast<float>(target_.width()), h = static_cast<float>(target_.height());
    for (Camera* camera : cameras) {
        if (!camera->isActiveAndEnabled()) continue;
        const Rect view = camera->rect;
        // The camera's rectangle is in fractions of the target and counts from the bottom. A lower
        // half with y = 0 and height = 0.5 starts at (1 - 0 - 0.5) * h, the middle of the target.
        const SDL_Rect area{static_cast<int>(std::lround(view.x * w)),
                            static_cast<int>(std::lround((1.0f - view.y - view.height) * h)),
                            static_cast<int>(std::lround(view.width * w)),
                            static_cast<int>(std::lround(view.height * h))};
        SDL_RenderSetClipRect(r, &area);
        if (camera->clearFlags == CameraClearFlags::SolidColor) {
            const Color32 c = camera->backgroundColor;
            // The alpha is forced to 255 because drawing colours are blended; a translucent
            // background would let the previous camera's picture show through.
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
            SDL_RenderFillRect(r, &area);
        }
        world_.clear();
        for (Renderer* renderer : Renderer::Enabled()) {
            // The culling mask has one bit per layer, so a renderer on layer 5 is drawn if bit 5
            // is set.
            if (!DrawnInWorld(*renderer) || !renderer->isVisible() ||
                !(camera->cullingMask & (1 << renderer->gameObject()->layer())))
                continue;
            // The list's size before the insertion serves as the sequence number, so items equal
            // in layer and order keep the order they were collected in. Registered renderers
            // therefore come before skeletons and particle systems on a tie.
            world_.push_back({renderer, SortingLayer::GetLayerValueFromID(renderer->sortingLayerID),
                              renderer->sortingOrder, static_cast<int>(world_.size())});
        }
        // Skeletons and particle systems keep no list of their own: the scenes are walked.
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            for (const Ref<GameObject>& root : SceneManager::GetSceneAt(i).GetRootGameObjects())
                CollectWorld(*root->transform(), camera->cullingMask);
        std::sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
            if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        Projector proj;
        proj.worldCamera = camera;
        proj.height = h;
        proj.scaleX = Screen::width() > 0 ? w / static_cast<float>(Screen::width()) : 1.0f;
        proj.scaleY = Screen::height() > 0 ? h / static_cast<float>(Screen::height()) : 1.0f;
        for (const WorldItem& item : world_) DrawWorldItem(item, proj);
        stats_.worldItems += static_cast<int>(world_.size());
        // Runs before the next camera draws, so an effect works on what its own camera's area
        // holds so far and leaves later cameras' output alone.
        ApplyImageEffects(*camera, area);
    }
    SDL_RenderSetClipRect(r, nullptr);
}

// Adds the skeletons and particle systems under one transform to world_. An inactive node, or one
// with an active UIParticle, ends the search for its whole subtree; a node on a culled layer is
// passed over alone and its children are still visited.
void SdlUiRenderer::CollectWorld(const Transform& t, int cullingMask) {
    GameObject* node = t.gameObject().get();
    if (!node->activeInHierarchy()) return;
    // The UI draws these.
    if (Ref<UIParticle> u = node->GetComponent<UIParticle>(); u.IsSet() && u->isActiveAndEnabled()) return;
    if (cullingMask & (1 << node->layer())) {
        if (Ref<SkeletonAnimation> s = node->GetComponent<SkeletonAnimation>();
            s.IsSet() && s->isActiveAndEnabled())
            world_.push_back({s.get(),
                              SortingLayer::GetLayerValueFromID(SortingLayer::NameToID(s->sortingLayerName)),
                              s->sortingOrder, static_cast<int>(world_.size())});
        // Particle systems are entered on the default sorting layer with order 0. One without live
        // particles is left out, so it does not count as a world item either.
        if (Ref<ParticleSystem> p = node->GetComponent<ParticleSystem>(); p.IsSet() && p->particleCount() > 0)
            world_.push_back({p.get(), SortingLayer::GetLayerValueFromID(SortingLayer::kDefault), 0,
                              static_cast<int>(world_.size())});
    }
    for (int i = 0; i < t.childCount(); ++i) CollectWorld(*t.GetChild(i), cullingMask);
}

// Reads the camera's area back from the target, lets each effect change the pixels in memory, and
// copies them over the same area. Since this is done per effect, each one starts from the result
// of the one before.
void SdlUiRenderer::ApplyImageEffects(const Camera& camera, const SDL_Rect& area) {
    if (area.w <= 0 || area.h <= 0) return;
    SDL_Renderer* r = target_.renderer();
    SDL_Texture* texture = nullptr;
    for (const Ref<ImageEffect>& effect : camera.gameObject()->GetComponents<ImageEffect>()) {
        if (!effect.IsAlive() || !effect->isActiveAndEnabled()) continue;
        effectPixels_.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 4);
        if (SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_ABGR8888, effectPixels_.data(), area.w * 4) != 0) {
            Log::Error(std::string("Image effect: cannot read the camera's pixels: ") + SDL_GetError());
            // Ends the loop but not the method, so a texture made for an earlier effect is still
            // destroyed below and that effect's result stays on the target.
            break;
        }
        ImagePixels image{effectPixels_.data(), area.w, area.h, area.w * 4};
        effect->OnRenderImage(image);
        // Created when the first active effect needs it and reused by the others, because the size
        // is the same for all of them.
        if (texture == nullptr)
            texture =
                SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
        if (texture == nullptr) break;
        SDL_UpdateTexture(texture, nullptr, effectPixels_.data(), area.w * 4);
        // The pixels replace what is there. With blending on, translucent pixels would mix with
        // the old picture, and the effect would show only in part.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, texture, nullptr, &area);
    }
    if (texture != nullptr) SDL_DestroyTexture(texture);
}

void SdlUiRenderer::DrawWorldItem(const WorldItem& item, const Projector& proj) {
    if (const auto* sr = dynamic_cast<const SpriteRenderer*>(item.item)) {
        if (!sr->sprite.IsSet()) return;
        const Sprite& sprite = *sr->sprite;
        // A sprite without a valid density counts as 100 pixels per unit. A 200x100 pixel
        // rectangle is then 2x1 units, and a pivot of (0.5, 0.5) puts its lower-left corner at
        // (-1, -0.5).
        const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
        const Rect tr = sprite.textureRect;
        const float sw = tr.width / ppu, sh = tr.height / ppu;
        const Rect local{-sprite.pivot.x * sw, -sprite.pivot.y * sh, sw, sh};
        SDL_Texture* texture = nullptr;
        Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
        // The coordinates are divided by the texture's size, so an empty or unset texture keeps
        // the full range and a null pointer, and the sprite is drawn as a plain coloured quad.
        if (sprite.texture.IsSet() && sprite.texture->width() > 0 && sprite.texture->height() > 0) {
            texture = TextureFor(sprite.texture);
            const float tw = static_cast<float>(sprite.texture->width());
            const float th = static_cast<float>(sprite.texture->height());
            uv = {tr.x / tw, tr.y / th, tr.width / tw, tr.height / th};
        }
        // Mirrors by starting at the far edge and running back: x = 0.25 with width 0.5 becomes x
        // = 0.75 with width -0.5. The quad's corners stay where they are, and so does the pivot.
        if (sr->flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
        if (sr->flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
        // Texture rows are kept top first; a sprite's v counts from the bottom.
        uv = {uv.x, 1.0f - uv.y, uv.width, -uv.height};
        verts_.clear();
        indices_.clear();
        AddQuad(*sr->transform(), local, sr->color, 1.0f, uv, proj);
        Flush(texture, true);
    } else if (const auto* sk = dynamic_cast<const SkeletonAnimation*>(item.item)) {
        DrawBoxes(*sk, *sk->transform(), sk->color, 1.0f, proj);
    } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(item.item)) {
        DrawParticles(*ps, 1.0f, proj);
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(item.item)) {
        strip_.clear();
        for (const Vector3& p : line->positions())
            strip_.push_back(line->useWorldSpace ? p : line->transform()->TransformPoint(p));
        DrawStrip(*line, line->loop, line->startWidth, line->endWidth, line->startColor, line->endColor,
                  proj);
    } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(item.item)) {
        // The trail starts at the object and ends at its oldest point.
        strip_.clear();
        const Vector3 head = trail->transform()->position();
        const int n = trail->positionCount();
        // The object's present position leads the trail while it is emitting, unless the newest
        // point is already there, which would give a segment of length zero. The recorded points
        // follow from the last index down to 0.
        if (trail->emitting && (n == 0 || trail->GetPosition(n - 1) != head)) strip_.push_back(head);
        for (int i = n - 1; i >= 0; --i) strip_.push_back(trail->GetPosition(i));
        DrawStrip(*trail, false, trail->startWidth, trail->endWidth, trail->startColor, trail->endColor,
                  proj);
    }
}

// Draws the points in strip_ as a ribbon with two corners per point, with width and colour blended
// by the distance travelled. The caller fills strip_ first; fewer than two points have no segment
// and draw nothing.
void SdlUiRenderer::DrawStrip(const Renderer& renderer, bool loop, float startWidth, float endWidth,
                              Color startColor, Color endColor, const Projector& proj) {
    if (strip_.size() < 2) return;
    // The first point is repeated to close the ring, which makes the closing segment count towards
    // the total length. It is removed again at the end.
    if (loop) strip_.push_back(strip_.front());
    const std::size_t n = strip_.size();
    float total = 0.0f;
    for (std::size_t i = 1; i < n; ++i) total += Vector3::Distance(strip_[i - 1], strip_[i]);
    // Widths are world units across the view.
    const Vector3 across = proj.worldCamera ? proj.worldCamera->transform()->right() : Vector3::right();
    // Measures one world unit along the camera's right direction at the first point, and that
    // scale is used for the whole strip.
    const SDL_FPoint o = proj.ToPixel(strip_[0]);
    const SDL_FPoint e = proj.ToPixel(strip_[0] + across);
    const float pixelsPerUnit = std::hypot(e.x - o.x, e.y - o.y);
    const Color tint = Tint(renderer);
    verts_.clear();
    indices_.clear();
    float travelled = 0.0f;
    // Used until a segment long enough to have a direction is met, so a strip that begins with
    // coinciding points still gets a width.
    SDL_FPoint normal{0.0f, 1.0f};
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) travelled += Vector3::Distance(strip_[i - 1], strip_[i]);
        // If all points coincide there is no length to divide by, and the point's index gives the
        // fraction instead. At least two points are present, so n - 1 is not zero.
        const float t = total > 0.0f ? travelled / total : static_cast<float>(i) / static_cast<float>(n - 1);
        // Each corner pair stands across the mean of its two segments; a
        // point on top of its neighbours keeps the last direction.
        const SDL_FPoint a = proj.ToPixel(strip_[i > 0 ? i - 1 : i]);
        const SDL_FPoint b = proj.ToPixel(strip_[i + 1 < n ? i + 1 : i]);
        const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len > 1e-4f) normal = {-dy / len, dx / len};
        // A width going from 0.2 to 0.4 is 0.3 units at the middle; at 50 pixels per unit that is
        // 15 pixels, 7.5 to each side. The lower bound keeps thin lines one pixel wide instead of
        // letting them vanish.
        const float half = std::max(0.5f, (startWidth + (endWidth - startWidth) * t) * pixelsPerUnit * 0.5f);
        const SDL_Color c = ToSdl(Color32(Color::Lerp(startColor, endColor, t) * tint), 1.0f);
        const SDL_FPoint p = proj.ToPixel(strip_[i]);
        verts_.push_back({{p.x + normal.x * half, p.y + normal.y * half}, c, {0.0f, 0.0f}});
        verts_.push_back({{p.x - normal.x * half, p.y - normal.y * half}, c, {0.0f, 0.0f}});
        if (i == 0) continue;
        // Point i owns the corners 2i and 2i + 1, so the segment ending at point 1 joins the
        // corners 0, 1, 3 and 3, 2, 0.
        const int base = static_cast<int>(2 * (i - 1));
        for (int k : {0, 1, 3, 3, 2, 0}) indices_.push_back(base + k);
    }
    if (loop) strip_.pop_back();
    Flush(nullptr);
}

// Draws particles as untextured squares facing the viewer. The size comes from projecting half the
// particle's size along world x: a size of 0.2 at 50 pixels per unit gives 5 pixels to each side.
// No square gets smaller than 2x2 pixels.
void SdlUiRenderer::DrawParticles(const ParticleSystem& ps, float sizeScale, const Projector& proj) {
    verts_.clear();
    indices_.clear();
    for (const Particle& p : ps.particles()) {
        const SDL_FPoint c = proj.ToPixel(p.position);
        const SDL_FPoint e = proj.ToPixel(p.position + Vector3(p.startSize * sizeScale * 0.5f, 0.0f, 0.0f));
        const float half = std::max(1.0f, std::abs(e.x - c.x));
        const SDL_Color col = ToSdl(p.startColor, 1.0f);
        const int base = static_cast<int>(verts_.size());
        verts_.push_back({{c.x - half, c.y + half}, col, {0.0f, 0.0f}});
        verts_.push_back({{c.x - half, c.y - half}, col, {0.0f, 0.0f}});
        verts_.push_back({{c.x + half, c.y - half}, col, {0.0f, 0.0f}});
        verts_.push_back({{c.x + half, c.y + half}, col, {0.0f, 0.0f}});
        for (int k : {0, 1, 2, 2, 3, 0}) indices_.push_back(base + k);
    }
    Flush(nullptr);
}

void SdlUiRenderer::DrawBoxes(const Component& skeleton, const Transform& space, Color tint, float alpha,
                              const Projector& proj) {
    // Both kinds of skeleton arrive here as plain components, and the pose is reached through the
    // type they share. A component without it draws nothing.
    const auto* s = dynamic_cast<const SkeletonComponent*>(&skeleton);
    if (!s) return;
    verts_.clear();
    indices_.clear();
    const SkeletonPose& pose = s->CurrentPose();
    for (const SkeletonPose::Shape& shape : pose.shapes) {
        // Fewer than three points enclose no area. For more, the fan below gives count - 2
        // triangles: five points become 0 1 2, 0 2 3 and 0 3 4.
        if (shape.count < 3) continue;
        // Convex shapes, as a fan from their first point.
        const SDL_Color c = ToSdl(Color32(shape.color * tint), alpha);
        const int base = static_cast<int>(verts_.size());
        for (int k = 0; k < shape.count; ++k) {
            const Vector2 p = pose.points[static_cast<std::size_t>(shape.first + k)];
            verts_.push_back({proj.ToPixel(space.TransformPoint({p.x, p.y, 0.0f})), c, {0.0f, 0.0f}});
        }
        for (int k = 1; k + 1 < shape.count; ++k)
            for (int corner : {0, k, k + 1}) indices_.push_back(base + corner);
    }
    Flush(nullptr);
}

// Appends one quad without clearing or flushing, which is left to the caller. The corners run
// bottom-left, top-left, top-right, bottom-right in local space, and their index order a b c, c d
// a is the one CopyRectangles recognises.
void SdlUiRenderer::AddQuad(const Transform& space, Rect local, Color32 color, float alpha, Rect uv,
                            const Projector& proj) {
    const SDL_Color c = ToSdl(color, alpha);
    const int base = static_cast<int>(verts_.size());
    const float x0 = local.x, x1 = local.x + local.width, y0 = local.y, y1 = local.y + local.height;
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    verts_.push_back({proj.ToPixel(space.TransformPoint({x0, y0, 0.0f})), c, {u0, v0}});
    verts_.push_back({proj.ToPixel(space.TransformPoint({x0, y1, 0.0f})), c, {u0, v1}});
    verts_.push_back({proj.ToPixel(space.TransformPoint({x1, y1, 0.0f})), c, {u1, v1}});
    verts_.push_back({proj.ToPixel(space.TransformPoint({x1, y0, 0.0f})), c, {u1, v0}});
    for (int k : {0, 1, 2, 2, 3, 0}) indices_.push_back(base + k);
}

// Submits the collected triangles, and the buffers are not meaningful afterwards, so callers clear
// them before filling them again. The picture flag permits copying as rectangles; text that is not
// upright passes false. The copy comes before the split, because split quads would no longer be
// recognised.
void SdlUiRenderer::Flush(SDL_Texture* texture, bool picture) {
    if (indices_.empty()) return;
    if (software_ && texture && picture) CopyRectangles(texture);
    if (indices_.empty()) return;
    if (software_) SplitForSoftware(texture);
    // Counted after splitting, so on the software renderer the number includes the extra
    // triangles. Quads already copied as rectangles were added in CopyRectangles with two each.
    stats_.triangles += static_cast<int>(indices_.size() / 3);
    if (SDL_RenderGeometry(target_.renderer(), texture, verts_.data(), static_cast<int>(verts_.size()),
                           indices_.data(), static_cast<int>(indices_.size())) != 0)
        Log::Error(std::string("SDL_RenderGeometry: ") + SDL_GetError());
}

// The software renderer maps a textured triangle with texel corners cut to
// whole texels, so the pieces of a picture would disagree by a texel along
// their seams; an axis-aligned quad in one colour is copied as a rectangle
// instead, which is exact. The other triangles stay for the blitter.
void SdlUiRenderer::CopyRectangles(SDL_Texture* texture) {
    int tw = 0, th = 0;
    // Without a known size no source rectangle can be worked out, and the whole batch stays as
    // triangles.
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    SDL_Renderer* r = target_.renderer();
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    // Triangles that stay are moved to the front of the same list. The write position never passes
    // the read position, so nothing is overwritten before it has been read.
    std::size_t kept = 0;
    std::size_t t = 0;
    for (; t + 5 < indices_.size(); t += 3) {
        // The corners a b c, c d a of one quad.
        const int ia = indices_[t], ib = indices_[t + 1], ic = indices_[t + 2];
        // Two triangles form a quad here if the second begins with the first's last corner and
        // ends with its first one. If not, just the first is kept and the search moves on by one
        // triangle, so the second can still pair with the one after it.
        if (indices_[t + 3] != ic || indices_[t + 5] != ia) {
            for (int k = 0; k < 3; ++k) indices_[kept++] = indices_[t + k];
            continue;
        }
        const SDL_Vertex& a = verts_[static_cast<std::size_t>(ia)];
        const SDL_Vertex& b = verts_[static_cast<std::size_t>(ib)];
        const SDL_Vertex& c = verts_[static_cast<std::size_t>(ic)];
        const SDL_Vertex& d = verts_[static_cast<std::size_t>(indices_[t + 4])];
        // Corners a camera put a rounding error apart are on one edge.
        auto at = [](float p, float q) { return std::abs(p - q) < 0.01f; };
        auto uv = [](float p, float q) { return std::abs(p - q) < 1e-6f; };
        // A quad may list its corners starting along a vertical or a horizontal edge, and both
        // orders occur. Positions and texture coordinates have to be aligned in the same way; a
        // picture turned by 90 degrees inside its quad stays as triangles, since a plain copy
        // cannot turn it.
        const bool sidesFirst = at(a.position.x, b.position.x) && at(b.position.y, c.position.y) &&
                                at(c.position.x, d.position.x) && at(d.position.y, a.position.y) &&
                                uv(a.tex_coord.x, b.tex_coord.x) && uv(b.tex_coord.y, c.tex_coord.y) &&
                                uv(c.tex_coord.x, d.tex_coord.x) && uv(d.tex_coord.y, a.tex_coord.y);
        const bool topFirst = at(a.position.y, b.position.y) && at(b.position.x, c.position.x) &&
                              at(c.position.y, d.position.y) && at(d.position.x, a.position.x) &&
                              uv(a.tex_coord.y, b.tex_coord.y) && uv(b.tex_coord.x, c.tex_coord.x) &&
                              uv(c.tex_coord.y, d.tex_coord.y) && uv(d.tex_coord.x, a.tex_coord.x);
        const float x0 = std::min(a.position.x, c.position.x), x1 = std::max(a.position.x, c.position.x);
        const float y0 = std::min(a.position.y, c.position.y), y1 = std::max(a.position.y, c.position.y);
        // The texture coordinates at the left and the top edge.
        const float uLeft = a.position.x == x0 ? a.tex_coord.x : c.tex_coord.x;
        // The exact comparison holds because x0 was taken from one of these two corners. A left
        // value above the right one means that the picture is mirrored.
        const float uRight = a.position.x == x0 ? c.tex_coord.x : a.tex_coord.x;
        const float vTop = a.position.y == y0 ? a.tex_coord.y : c.tex_coord.y;
        const float vBottom = a.position.y == y0 ? c.tex_coord.y : a.tex_coord.y;
        // With a texture 256 wide, coordinates from 0.25 to 0.5 give a source that starts at 64
        // and is 64 wide.
        const SDL_Rect src{static_cast<int>(std::lround(std::min(uLeft, uRight) * static_cast<float>(tw))),
                           static_cast<int>(std::lround(std::min(vTop, vBottom) * static_cast<float>(th))),
                           static_cast<int>(std::lround(std::abs(uRight - uLeft) * static_cast<float>(tw))),
                           static_cast<int>(std::lround(std::abs(vBottom - vTop) * static_cast<float>(th)))};
        // Coordinates beyond the texture's edge cannot be copied as one rectangle, so such a quad
        // is left to the triangle path.
        const bool inside = src.x >= 0 && src.y >= 0 && src.x + src.w <= tw && src.y + src.h <= th;
        if (!(sidesFirst || topFirst) || !same(a.color, b.color) || !same(a.color, c.color) ||
            !same(a.color, d.color) || src.w <= 0 || src.h <= 0 || !inside || x1 <= x0 || y1 <= y0) {
            for (int k = 0; k < 3; ++k) indices_[kept++] = indices_[t + k];
            continue;
        }
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        const int flip =
            (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
        // A rectangle copy has no corner colours, so the quad's single colour is applied through
        // the texture's modifiers. They are reset after the loop because the texture is cached and
        // used again.
        SDL_SetTextureColorMod(texture, a.color.r, a.color.g, a.color.b);
        SDL_SetTextureAlphaMod(texture, a.color.a);
        if (SDL_RenderCopyExF(r, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip)) != 0)
            Log::Error(std::string("SDL_RenderCopyExF: ") + SDL_GetError());
        stats_.triangles += 2;
        t += 3;  // the quad's second triangle
    }
    // Fewer than two whole triangles are left, too few for a quad, so they are kept as they are.
    for (; t < indices_.size(); ++t) indices_[kept++] = indices_[t];
    indices_.resize(kept);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// SDL's software triangle blitter multiplies a corner's texel coordinate by
// the triangle's doubled area in half pixels in 32 bits: a textured triangle
// of a large texture over much of the screen (a full-screen 540x1080
// background) overflows it and reads far outside the texture. Edges longer
// than a length safe for the batch's largest texel coordinate are halved until
// every triangle is small enough. Whether an edge is cut depends on that edge
// alone, so two triangles sharing it cut it at the same point and no crack opens.
void SdlUiRenderer::SplitForSoftware(SDL_Texture* texture) {
    float texel = 1.0f;
    if (texture) {
        int tw = 1, th = 1;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        float uv = 1.0f;
        for (const SDL_Vertex& v : verts_)
            uv = std::max({uv, std::abs(v.tex_coord.x), std::abs(v.tex_coord.y)});
        // The largest coordinate in texels over the batch, at least that of one full texture span;
        // tiled coordinates above 1 raise it. Untextured batches keep 1, which makes the limit so
        // large that splitting is rare.
        texel = uv * static_cast<float>(std::max(tw, th)) + 1.0f;
    }
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(target_.renderer(), &sx, &sy);
    // A triangle with no edge over L has a doubled area of at most 0.87 L^2;
    // times 4 for half pixels and the texel, it stays below 2^30, half the limit.
    const float limit = 1073741824.0f / (4.0f * 0.87f * texel * std::max(sx * sy, 1e-6f));
    // Most of the work is avoided when no edge is too long: the lists are then left untouched.
    bool needed = false;
    for (std::size_t t = 0; t + 2 < indices_.size() && !needed; t += 3)
        for (int k = 0; k < 3; ++k) {
            const SDL_FPoint a = verts_[static_cast<std::size_t>(indices_[t + k])].position;
            const SDL_FPoint b = verts_[static_cast<std::size_t>(indices_[t + (k + 1) % 3])].position;
            if ((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) > limit) needed = true;
        }
    if (!needed) return;
    splitIndices_.clear();
    // Leaves out a trailing part that is not a whole triangle, so the three reads below stay
    // inside the list.
    const std::size_t corners = indices_.size() - indices_.size() % 3;
    for (std::size_t t = 0; t < corners; t += 3)
        Split(indices_[t], indices_[t + 1], indices_[t + 2], limit, 0);
    // The buffers trade places, so both keep their storage for the next batch. New corners were
    // appended to verts_, and the old indices into it remain valid.
    indices_.swap(splitIndices_);
}

int SdlUiRenderer::Midpoint(int a, int b) {
    // The same corners in either order give the same point.
    const SDL_Vertex& p = verts_[static_cast<std::size_t>(std::min(a, b))];
    const SDL_Vertex& q = verts_[static_cast<std::size_t>(std::max(a, b))];
    auto mid = [](float x, float y) { return (x + y) * 0.5f; };
    auto mid8 = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x + y + 1) / 2); };
    // Built in full before it is added, because p and q refer into verts_ and the insertion may
    // move its storage. Colours round up on a half: 10 and 13 give 12.
    const SDL_Vertex m{{mid(p.position.x, q.position.x), mid(p.position.y, q.position.y)},
                       {mid8(p.color.r, q.color.r), mid8(p.color.g, q.color.g), mid8(p.color.b, q.color.b),
                        mid8(p.color.a, q.color.a)},
                       {mid(p.tex_coord.x, q.tex_coord.x), mid(p.tex_coord.y, q.tex_coord.y)}};
    verts_.push_back(m);
    return static_cast<int>(verts_.size()) - 1;
}

// Cuts the edges that are over the limit and repeats on the parts, appending finished triangles to
// splitIndices_. Three long edges give four triangles, two give three, and one gives two. The
// parts keep the corner order of the original.
void SdlUiRenderer::Split(int a, int b, int c, float limit, int depth) {
    auto tooLong = [&](int i, int j) {
        const SDL_FPoint p = verts_[static_cast<std::size_t>(i)].position;
        const SDL_FPoint q = verts_[static_cast<std::size_t>(j)].position;
        return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) > limit;
    };
    const bool ab = tooLong(a, b), bc = tooLong(b, c), ca = tooLong(c, a);
    // Beyond any screen's size: a degenerate triangle is drawn as it is.
    if (depth >= 24 || !(ab || bc || ca)) {
        splitIndices_.insert(splitIndices_.end(), {a, b, c});
        return;
    }
    ++depth;
    // An untiled 540x1080 picture at the limit of about 534 pixels has edges of 540, 1080 and
    // 1207, so all three are cut. Their halves of 540 and 604 are still too long and are cut again
    // in the next round.
    if (ab && bc && ca) {
        const int mab = Midpoint(a, b), mbc = Midpoint(b, c), mca = Midpoint(c, a);
        Split(a, mab, mca, limit, depth);
        Split(mab, b, mbc, limit, depth);
        Split(mca, mbc, c, limit, depth);
        Split(mab, mbc, mca, limit, depth);
        return;
    }
    // Rotated so that the cut edges come first: ab, or ab and bc.
    if (ab && bc) {
        const int mab = Midpoint(a, b), mbc = Midpoint(b, c);
        Split(mab, b, mbc, limit, depth);
        Split(a, mab, mbc, limit, depth);
        Split(a, mbc, c, limit, depth);
    } else if (bc && ca) {
        // Turning the corners cuts nothing, so the depth goes back to what it was before the
        // increment. The turned call lands directly in one of the cases that start with ab.
        Split(b, c, a, limit, depth - 1);
    } else if (ca && ab) {
        Split(c, a, b, limit, depth - 1);
    } else if (ab) {
        const int m = Midpoint(a, b);
        Split(a, m, c, limit, depth);
        Split(m, b, c, limit, depth);
    } else if (bc) {
        Split(b, c, a, limit, depth - 1);
    } else {
        Split(c, a, b, limit, depth - 1);
    }
}

// Uploads a source on first use and returns the stored texture afterwards; the grey version is
// made separately when first asked for. The result may be null if the upload failed. A null colour
// version is kept as it is, while a null grey one counts as not made yet.
SDL_Texture* SdlUiRenderer::TextureFor(const Ref<Texture2D>& source, bool grey) {
    auto it = textures_.find(source.get());
    if (it == textures_.end()) {
        TextureEntry entry;
        entry.source = source;
        entry.texture = Upload(*source, false);
        it = textures_.emplace(source.get(), std::move(entry)).first;
    }
    if (!grey) return it->second.texture;
    if (!it->second.grey) it->second.grey = Upload(*source, true);
    return it->second.grey;
}

SDL_Texture* SdlUiRenderer::Upload(const Texture2D& source, bool grey) {
    const int w = source.width(), h = source.height();
    const std::vector<std::uint8_t>& rgba = source.rgba();
    // The copy below trusts the dimensions, so a pixel buffer shorter than four bytes per pixel is
    // refused before anything is read.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u)
        return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(target_.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        Log::Error(std::string("Texture upload: ") + SDL_GetError());
        return nullptr;
    }
    // Texture2D keeps its bottom row first; SDL's rows run top first.
    const std::size_t row = static_cast<std::size_t>(w) * 4u;
    std::vector<std::uint8_t> topFirst(row * static_cast<std::size_t>(h));
    // Row y goes to row h - 1 - y: with four rows, the bottom one at index 0 lands at index 3.
    for (int y = 0; y < h; ++y)
        std::copy_n(
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row), row,
            topFirst.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(h - 1 - y) * row));
    // Replaces the three colour bytes with their brightness and leaves the alpha byte alone, so
    // the shape stays the same as in the colour version.
    if (grey)
        for (std::size_t i = 0; i + 3 < topFirst.size(); i += 4)
            topFirst[i] = topFirst[i + 1] = topFirst[i + 2] =
                Luma(topFirst[i], topFirst[i + 1], topFirst[i + 2]);
    SDL_UpdateTexture(texture, nullptr, topFirst.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlUiRenderer::EvictDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source->IsAlive()) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        if (it->second.grey) SDL_DestroyTexture(it->second.grey);
        // Erasing returns the next entry, so the loop advances either here or in the branch above,
        // but not twice.
        it = textures_.erase(it);
    }
    // Labels come and go; the cache only saves re-decoding unchanged texts.
    if (texts_.size() > 4096) texts_.clear();
}

}  // namespace Vell
