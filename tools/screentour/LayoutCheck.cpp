#include "tools/screentour/LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Vell/Core/Transform.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Text.h"

namespace ScreenTour {
namespace {

// Less than this many of the screen's pixels of overlap on either axis is a
// shared edge, not a cover.
constexpr float kSlack = 2.0f;
// Pictures fainter than this are tints and glows: a text shows through them.
constexpr float kOpaque = 0.5f;

struct Box {
    float x0, y0, x1, y1;
    bool Crosses(const Box& o) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > kSlack &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > kSlack;
    }
    bool Holds(const Box& o) const {
        return o.x0 >= x0 - kSlack && o.y0 >= y0 - kSlack && o.x1 <= x1 + kSlack && o.y1 <= y1 + kSlack;
    }
};

struct Drawn {
    std::string path;
    Box box;
    bool text;
    std::size_t end;  // one past the last node below this one
};

// Boxes are kept in the screen's own pixels: world units over `perPixel`.
void Walk(const Vell::Ref<Vell::Transform>& t, const std::string& path, float perPixel,
          std::vector<Drawn>& out, std::vector<std::string>& cut) {
    if (!t->gameObject()->activeInHierarchy()) return;
    const std::size_t at = out.size();
    const auto rt = t->gameObject()->GetComponent<Vell::RectTransform>();
    const auto text = t->gameObject()->GetComponent<Vell::UI::Text>();
    const auto image = t->gameObject()->GetComponent<Vell::Image>();
    const bool shownText =
        text.IsSet() && text->enabled() && !text->text().empty() && text->color().a > 0.05f;
    const bool shownImage = image.IsSet() && image->enabled() && image->color().a >= kOpaque;
    if (rt.IsSet() && (shownText || shownImage)) {
        const std::array<Vell::Vector3, 4> c = rt->GetWorldCorners();
        Box b{c[0].x / perPixel, c[0].y / perPixel, c[0].x / perPixel, c[0].y / perPixel};
        for (const Vell::Vector3& p : c) {
            b.x0 = std::min(b.x0, p.x / perPixel), b.y0 = std::min(b.y0, p.y / perPixel);
            b.x1 = std::max(b.x1, p.x / perPixel), b.y1 = std::max(b.y1, p.y / perPixel);
        }
        // A text is judged by where its lines fall inside its rectangle.
        if (shownText) {
            const float needed = text->preferredHeight();
            if (needed > b.y1 - b.y0 + kSlack)
                cut.push_back(path + ": the text needs " + std::to_string(static_cast<int>(needed)) +
                              " of height, its rectangle has " +
                              std::to_string(static_cast<int>(b.y1 - b.y0)));
            const float w = std::min(text->preferredWidth(), b.x1 - b.x0);
            const float h = std::min(text->preferredHeight(), b.y1 - b.y0);
            const int a = static_cast<int>(text->alignment);
            const float x0 = b.x0 + (b.x1 - b.x0 - w) * static_cast<float>(a % 3) / 2.0f;
            const float y1 = b.y1 - (b.y1 - b.y0 - h) * static_cast<float>(a / 3) / 2.0f;
            b = {x0, y1 - h, x0 + w, y1};
        }
        out.push_back({path, b, shownText, 0});
    }
    for (int i = 0; i < t->childCount(); ++i) {
        const Vell::Ref<Vell::Transform> child = t->GetChild(i);
        Walk(child, path + "/" + child->gameObject()->name(), perPixel, out, cut);
    }
    if (at < out.size()) out[at].end = out.size();
}

}  // namespace

std::vector<std::string> CheckTextLayout(const Vell::Ref<Vell::GameObject>& root) {
    std::vector<Drawn> drawn;
    const auto rt =
        root.IsAlive() ? root->GetComponent<Vell::RectTransform>() : Vell::Ref<Vell::RectTransform>();
    if (!rt.IsSet() || rt->rect().width <= 0.0f) return {};
    const std::array<Vell::Vector3, 4> c = rt->GetWorldCorners();
    const float perPixel = std::abs(c[2].x - c[0].x) / rt->rect().width;
    if (!(perPixel > 0.0f)) return {};
    std::vector<std::string> problems;
    Walk(root->transform(), root->name(), perPixel, drawn, problems);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& t = drawn[i];
        if (!t.text) continue;
        for (std::size_t j = 0; j < drawn.size(); ++j) {
            const Drawn& p = drawn[j];
            // Its own pictures and its backgrounds belong to it.
            const bool below = j > i && j < t.end;
            const bool above = j < i && i < p.end;
            if (p.text || j == i || below || above || !p.box.Crosses(t.box)) continue;
            if (j > i) {
                problems.push_back(t.path + ": the text is covered by " + p.path);
                continue;
            }
            // Inside a picture, clear of its frame (the outer twelfth each side), is a label on it.
            const float inset = std::min(p.box.x1 - p.box.x0, p.box.y1 - p.box.y0) / 12.0f;
            if (Box{p.box.x0 + inset, p.box.y0 + inset, p.box.x1 - inset, p.box.y1 - inset}.Holds(t.box))
                continue;
            // A plate the text sits on, laid over the picture, keeps it clear of that edge.
            bool plated = false;
            for (std::size_t k = j + 1; k < i && !plated; ++k)
                plated = !drawn[k].text && i < drawn[k].end && drawn[k].box.Holds(t.box);
            if (!plated) problems.push_back(t.path + ": the text lies over the edge of " + p.path);
        }
    }
    return problems;
}

}  // namespace ScreenTour
