/*
 * Records immediate-mode draws in one shared state for the front end to read later. Each call
 * copies the matrix current at that moment, and texture draws also copy the colour, so later
 * changes leave recorded draws alone. A callback at frame start drops the records but keeps matrix
 * and colours, which persist until changed or Reset.
 */
#include "Vell/UI/ImmediateGui.h"

#include "Vell/Assets/Texture2D.h"
#include "Vell/Core/Engine.h"
#include "Vell/Math/Quaternion.h"
#include "Vell/Math/Vector3.h"

namespace Vell {

namespace {

struct GuiState {
    Matrix4x4 matrix = Matrix4x4::identity();
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color contentColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<GUI::TextureDraw> draws;
    // Slots are kept between frames so a label drawn every frame reuses its text's storage.
    std::vector<GUI::LabelDraw> labels;
    // The first labelCount slots belong to this frame; slots beyond it hold stale text awaiting
    // reuse.
    std::size_t labelCount = 0;
};

GuiState& State() {
    static GuiState state;
    return state;
}

// Joins the frame at start-up, never from inside a phase.
[[maybe_unused]] const bool g_joined = (Engine::AddPhaseCallback(FramePhase::FrameStart, -100,
                                                                 [] {
                                                                     State().draws.clear();
                                                                     State().labelCount = 0;
                                                                 }),
                                        true);

// Moves the pivot to the origin, applies m, and moves back, so the pivot stays put. Scaling by 2
// around x 10 takes 15 to 5, then 10, then 20.
Matrix4x4 AroundPivot(const Matrix4x4& m, Vector2 pivot) {
    const Vector3 p(pivot.x, pivot.y, 0.0f);
    return Matrix4x4::Translate(p) * m * Matrix4x4::Translate(Vector3(-p.x, -p.y, 0.0f));
}

}  // namespace

namespace GUI {

Matrix4x4& matrix() {
    return State().matrix;
}
Color& color() {
    return State().color;
}
Color& contentColor() {
    return State().contentColor;
}

void DrawTexture(const Rect& position, const Ref<Texture2D>& texture) {
    GuiState& s = State();
    s.draws.push_back({position, texture, s.matrix, s.color});
}

const std::vector<TextureDraw>& Draws() {
    return State().draws;
}

const GUIStyle& label() {
    static const GUIStyle style;
    return style;
}

void Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    GuiState& s = State();
    // Grows the list when each slot is in use; otherwise an old slot is overwritten, so every
    // field must be assigned.
    if (s.labelCount == s.labels.size()) s.labels.emplace_back();
    LabelDraw& d = s.labels[s.labelCount++];
    d.position = position;
    d.text.assign(text);
    d.style = style;
    d.matrix = s.matrix;
}

// The span views the slots directly, so a further Label call or a Reset can invalidate it.
std::span<const LabelDraw> Labels() {
    const GuiState& s = State();
    return {s.labels.data(), s.labelCount};
}

void Reset() {
    GuiState& s = State();
    s.matrix = Matrix4x4::identity();
    s.color = s.contentColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
    s.draws.clear();
    // Unlike the frame start, this also discards the kept slots and their text storage.
    s.labels.clear();
    s.labelCount = 0;
}

}  // namespace GUI

namespace GUIUtility {

void ScaleAroundPivot(Vector2 scale, Vector2 pivot) {
    GUI::matrix() = AroundPivot(Matrix4x4::Scale(Vector3(scale.x, scale.y, 1.0f)), pivot) * GUI::matrix();
}

void RotateAroundPivot(float angleDegrees, Vector2 pivot) {
    GUI::matrix() =
        AroundPivot(Matrix4x4::Rotate(Quaternion::Euler(0.0f, 0.0f, angleDegrees)), pivot) * GUI::matrix();
}

}  // namespace GUIUtility

}  // namespace Vell
