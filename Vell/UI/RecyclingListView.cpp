/*
 * Shows a long list through a small set of cells that are moved and refilled as the content
 * scrolls. Refresh works out which item indices are in view, returns the other cells to the pool,
 * then places and fills cells for the indices that lack one. It runs from Start, LateUpdate, the
 * scroll rect's change event and each change of the item count. Sizes come from the prefab's
 * rectangle, so every line takes the same length.
 */
#include "Vell/UI/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "Vell/Core/Engine.h"

namespace Vell {
namespace {

// The first call also registers a hook, once per process, that turns the mode off when the engine
// resets.
bool& BindAll() {
    static bool on = false;
    static const bool hooked = [] {
        Engine::AddResetHook([] { on = false; });
        return true;
    }();
    (void)hooked;
    return on;
}

}  // namespace

bool RecyclingListView::bindAllMode() {
    return BindAll();
}
void RecyclingListView::bindAllMode(bool on) {
    BindAll() = on;
}

// Only the settings are copied. The count, cells, pool and listener state start at their defaults,
// so a copy makes its own cells and subscribes for itself.
RecyclingListView::RecyclingListView(const RecyclingListView& other)
    : Behaviour(other),
      itemPrefab(other.itemPrefab),
      orientation(other.orientation),
      cellsPerLine(other.cellsPerLine),
      spacing(other.spacing),
      cellSpacing(other.cellSpacing),
      paddingStart(other.paddingStart),
      lineAlignment(other.lineAlignment) {}

Ref<ScrollRect> RecyclingListView::scrollRect() const {
    return GetComponent<ScrollRect>();
}

RectTransform* RecyclingListView::viewRect() const {
    Ref<ScrollRect> s = scrollRect();
    if (s.IsSet() && s->viewport.IsAlive()) return s->viewport.get();
    return dynamic_cast<RectTransform*>(transform().get());
}

float RecyclingListView::viewSize() const {
    const RectTransform* v = viewRect();
    if (!v) return 0.0f;
    const Rect r = v->rect();
    return orientation == Orientation::Vertical ? r.height : r.width;
}

float RecyclingListView::lineSize() const {
    if (!itemPrefab.IsSet()) return 0.0f;
    const Rect r = itemPrefab->rect();
    return orientation == Orientation::Vertical ? r.height : r.width;
}

float RecyclingListView::contentSize() const {
    const int per = std::max(1, cellsPerLine);
    // Rounds up so a part-filled line counts: 7 items at 3 per line give (7 + 2) / 3 = 3 lines.
    const int lines = (count_ + per - 1) / per;
    if (lines == 0) return paddingStart;
    // The last line has no spacing after it: 3 lines of 40 with spacing 10 and padding 5 give 5 +
    // 150 - 10 = 145.
    return paddingStart + static_cast<float>(lines) * (lineSize() + spacing) - spacing;
}

float RecyclingListView::scrollOffset() const {
    Ref<ScrollRect> s = scrollRect();
    if (!s.IsSet() || !s->content.IsAlive()) return 0.0f;
    const Vector2 p = s->content->anchoredPosition();
    // Content moves up (positive y) or left (negative x) as the list advances, so the sign flip
    // makes the offset grow forwards in both orientations.
    return orientation == Orientation::Vertical ? p.y : -p.x;
}

void RecyclingListView::SetScrollOffset(float offset) {
    Ref<ScrollRect> s = scrollRect();
    if (!s.IsSet() || !s->content.IsAlive()) return;
    Vector2 p = s->content->anchoredPosition();
    if (orientation == Orientation::Vertical)
        p.y = offset;
    else
        p.x = -offset;
    // Going through the scroll rect keeps its axis locks and raises its change event, which can
    // run Refresh before this returns.
    s->SetContentAnchoredPosition(p);
}

void RecyclingListView::UpdateContentSize() {
    Ref<ScrollRect> s = scrollRect();
    if (!s.IsSet() || !s->content.IsAlive()) return;
    RectTransform& c = *s->content;
    // Written back last, so the anchor, pivot and size changes leave the scroll position as it
    // was.
    const Vector2 keep = c.anchoredPosition();
    // Both anchors meet on the scrolling axis, so sizeDelta there is the full length. The pivot on
    // the starting edge makes the content grow away from its first line.
    if (orientation == Orientation::Vertical) {
        c.anchorMin({0.0f, 1.0f});
        c.anchorMax({1.0f, 1.0f});
        c.pivot({0.5f, 1.0f});
        c.sizeDelta({c.sizeDelta().x, contentSize()});
    } else {
        c.anchorMin({0.0f, 0.0f});
        c.anchorMax({0.0f, 1.0f});
        c.pivot({0.0f, 0.5f});
        c.sizeDelta({contentSize(), c.sizeDelta().y});
    }
    c.anchoredPosition(keep);
}

void RecyclingListView::Place(ViewsHolder& h) const {
    const int per = std::max(1, cellsPerLine);
    const int line = h.itemIndex / per, cell = h.itemIndex % per;
    RectTransform& r = *h.root;
    const Rect size = itemPrefab->rect();
    const float along = paddingStart + static_cast<float>(line) * (lineSize() + spacing);
    const bool vertical = orientation == Orientation::Vertical;
    const float cellAcross = vertical ? size.width : size.height;
    float offset = 0.0f;
    if (lineAlignment != 0.0f) {
        const RectTransform* v = viewRect();
        const float room = v ? (vertical ? v->rect().width : v->rect().height) : 0.0f;
        // Measuring the first line rather than the item's own keeps a short last line in the same
        // columns as the others.
        const int first = std::min(per, count_);
        const float used =
            static_cast<float>(first) * cellAcross + static_cast<float>(first - 1) * cellSpacing;
        // Three cells of 80 with gaps of 10 use 260; in a view of 300 at alignment 0.5 they start
        // at 20. Cells wider than the view start at 0.
        offset = std::max(0.0f, room - used) * lineAlignment;
    }
    const float across = offset + static_cast<float>(cell) * (cellAcross + cellSpacing);
    r.anchorMin({0.0f, 1.0f});
    r.anchorMax({0.0f, 1.0f});
    r.pivot({0.0f, 1.0f});
    r.sizeDelta(size.size());
    // Cells hang from the content's top-left corner and y points up, so distances downwards are
    // negated.
    r.anchoredPosition(vertical ? Vector2{across, -along} : Vector2{along, -across});
}

// Takes a pooled cell if there is one, otherwise copies the prefab under the content. The returned
// reference outlives growth of active_, since the vector holds pointers to the holders.
ViewsHolder& RecyclingListView::Acquire() {
    if (!pool_.empty()) {
        active_.push_back(std::move(pool_.back()));
        pool_.pop_back();
        return *active_.back();
    }
    std::unique_ptr<ViewsHolder> h = CreateViewsHolder();
    Ref<ScrollRect> s = scrollRect();
    Ref<Transform> parent = s.IsSet() && s->content.IsAlive() ? Ref<Transform>(s->content) : transform();
    Ref<GameObject> copy = Instantiate(itemPrefab->gameObject(), parent, false);
    h->root = copy->transform().As<RectTransform>();
    // Needs root to be set, as holders look up their widgets below it.
    h->CollectViews();
    ++created_;
    active_.push_back(std::move(h));
    return *active_.back();
}

ViewsHolder* RecyclingListView::GetHolderIfVisible(int itemIndex) const {
    for (const auto& h : active_)
        if (h->itemIndex == itemIndex) return h.get();
    return nullptr;
}

void RecyclingListView::Refresh() {
    if (!itemPrefab.IsSet() || !itemPrefab.IsAlive()) return;
    if (!listening_) {
        if (Ref<ScrollRect> s = scrollRect(); s.IsSet()) {
            // Subscribes on the first refresh that finds a scroll rect. The lambda holds this, so
            // OnDestroy has to remove it.
            listenerId_ = s->onValueChanged.AddListener([this](Vector2) { Refresh(); });
            listening_ = true;
        }
    }
    const int per = std::max(1, cellsPerLine);
    int first = 0, last = count_;
    if (!bindAllMode()) {
        const float stride = lineSize() + spacing;
        const float offset = std::max(0.0f, scrollOffset() - paddingStart);
        // With no stride there is nothing to divide by, and the range stays the whole list.
        if (stride > 0.0f) {
            const int firstLine = static_cast<int>(std::floor(offset / stride));
            // The small subtraction leaves out a line that starts exactly where the view ends:
            // with offset 0, view 100 and stride 50, the last line is 1, not 2.
            const int lastLine = static_cast<int>(std::floor((offset + viewSize() - 0.001f) / stride));
            first = std::min(count_, firstLine * per);
            last = std::min(count_, (lastLine + 1) * per);
        }
    }
    // Cells that left the window go back to the pool.
    for (std::size_t i = 0; i < active_.size();) {
        const int index = active_[i]->itemIndex;
        if (index < first || index >= last) {
            if (active_[i]->root.IsAlive()) active_[i]->root->gameObject()->SetActive(false);
            active_[i]->itemIndex = -1;
            pool_.push_back(std::move(active_[i]));
            // The last cell fills the gap and i stays put, so the moved cell is checked next. This
            // is why active_ has no order.
            active_[i] = std::move(active_.back());
            active_.pop_back();
        } else {
            ++i;
        }
    }
    // Cells that stay in view keep their index, so only this flag gets them refilled when the data
    // behind them changed.
    const bool rebind = rebindAll_;
    rebindAll_ = false;
    if (rebind)
        for (const auto& h : active_) {
            Place(*h);
            ++binds_;
            UpdateViewsHolder(*h);
        }
    for (int index = first; index < last; ++index) {
        if (GetHolderIfVisible(index)) continue;
        ViewsHolder& h = Acquire();
        // Set before Place and UpdateViewsHolder, which both work from the index.
        h.itemIndex = index;
        Place(h);
        if (h.root.IsAlive()) h.root->gameObject()->SetActive(true);
        ++binds_;
        UpdateViewsHolder(h);
    }
}

void RecyclingListView::ResetItems(int count) {
    // The new count comes first because moving the scroll below can already trigger a Refresh. The
    // content is then resized before the offset is clamped.
    count_ = std::max(0, count);
    UpdateContentSize();
    // A shorter list cannot stay scrolled past its end.
    const float maxOffset = std::max(0.0f, contentSize() - viewSize());
    if (scrollOffset() > maxOffset) SetScrollOffset(maxOffset);
    rebindAll_ = true;
    Refresh();
}

void RecyclingListView::InsertItems(int index, int count) {
    (void)index;
    // The index does not matter here: every visible cell is refilled, whichever entries shifted.
    ResetItems(count_ + count);
}

void RecyclingListView::RemoveItems(int index, int count) {
    (void)index;
    ResetItems(count_ - count);
}

void RecyclingListView::ScrollTo(int itemIndex, float normalizedOffset, float normalizedItemPivot) {
    if (count_ == 0) return;
    itemIndex = std::clamp(itemIndex, 0, count_ - 1);
    const int line = itemIndex / std::max(1, cellsPerLine);
    const float start = paddingStart + static_cast<float>(line) * (lineSize() + spacing);
    // With lines of 40, spacing 10, no padding and a view of 200, centring item 10 of a plain list
    // (both fractions 0.5) gives 500 + 20 - 100 = 420.
    float target = start + normalizedItemPivot * lineSize() - normalizedOffset * viewSize();
    target = std::clamp(target, 0.0f, std::max(0.0f, contentSize() - viewSize()));
    SetScrollOffset(target);
    // Called directly as well, since no event is raised when the content is already at the target.
    Refresh();
}

void RecyclingListView::Start() {
    Refresh();
}

void RecyclingListView::OnDestroy() {
    if (listening_)
        if (Ref<ScrollRect> s = scrollRect(); s.IsSet()) s->onValueChanged.RemoveListener(listenerId_);
    listening_ = false;
}

}  // namespace Vell
