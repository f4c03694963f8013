#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "Vell/Core/GameObject.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/ScrollRect.h"

namespace Vell {

// The widgets of one cell. They are found by path once, when the cell is
// made; the cell is then refilled whenever it shows another entry.
class ViewsHolder {
public:
    virtual ~ViewsHolder() = default;

    Ref<RectTransform> root;
    int itemIndex = -1;

    // Finds the cell's widgets; called once per cell.
    virtual void CollectViews() {}

    // The component on the node at a path below the cell; empty when missing.
    template <class T>
    Ref<T> GetComponentAtPath(std::string_view path) const {
        if (!root.IsAlive()) return {};
        Ref<Transform> t = path.empty() ? Ref<Transform>(root) : root->Find(path);
        if (!t.IsSet()) return {};
        if constexpr (std::is_same_v<T, GameObject>)
            return t->gameObject();
        else
            return t->gameObject()->template GetComponent<T>();
    }
};

// A list or grid over a scroll rect that only makes cells for the entries in
// view and reuses them as it scrolls. The content's first line sits at its
// start (top, or left for a horizontal list). In bind-all mode, meant for
// headless runs, every entry gets a cell.
class RecyclingListView : public Behaviour {
public:
    enum class Orientation { Vertical = 0, Horizontal = 1 };

    // The cell template (usually an inactive child); copied for each cell.
    Ref<RectTransform> itemPrefab;
    Orientation orientation = Orientation::Vertical;
    // Cells per line: 1 for a list, more for a grid.
    int cellsPerLine = 1;
    float spacing = 0.0f;       // between lines
    float cellSpacing = 0.0f;   // between cells of a line
    float paddingStart = 0.0f;  // before the first line
    // Where the cells sit across the view when a line leaves room: 0 at its
    // start, 0.5 centred. All lines move by what the first line leaves.
    float lineAlignment = 0.0f;

    static bool bindAllMode();
    static void bindAllMode(bool on);

    Ref<ScrollRect> scrollRect() const;
    int itemsCount() const { return count_; }
    // Cells shown now, in no particular order.
    const std::vector<std::unique_ptr<ViewsHolder>>& visibleHolders() const { return active_; }
    ViewsHolder* GetHolderIfVisible(int itemIndex) const;
    // How many cells were ever made, and how many fills ran.
    int holdersCreated() const { return created_; }
    int bindCount() const { return binds_; }

    // Scrolls so the item's point at normalizedItemPivot (0 its start, 1 its
    // end) sits at normalizedOffset of the viewport (0 its start).
    void ScrollTo(int itemIndex, float normalizedOffset = 0.0f, float normalizedItemPivot = 0.0f);
    // Recomputes what is in view and fills the cells that changed.
    void Refresh();

    float lineSize() const;
    float contentSize() const;

protected:
    RecyclingListView() = default;
    RecyclingListView(const RecyclingListView& other);

    // A fresh holder for a cell; the list sets its root and calls CollectViews.
    virtual std::unique_ptr<ViewsHolder> CreateViewsHolder() = 0;
    virtual void UpdateViewsHolder(ViewsHolder& holder) = 0;

    void ResetItems(int count);
    void InsertItems(int index, int count);
    void RemoveItems(int index, int count);

    void Start() override;
    void LateUpdate() override { Refresh(); }
    void OnDestroy() override;

private:
    RectTransform* viewRect() const;
    float viewSize() const;
    float scrollOffset() const;
    void SetScrollOffset(float offset);
    void UpdateContentSize();
    void Place(ViewsHolder& h) const;
    ViewsHolder& Acquire();

    int count_ = 0;
    bool rebindAll_ = false;
    bool listening_ = false;
    int listenerId_ = 0;
    int created_ = 0;
    int binds_ = 0;
    std::vector<std::unique_ptr<ViewsHolder>> active_;
    std::vector<std::unique_ptr<ViewsHolder>> pool_;
};

// A recycling list over a data list it owns.
template <class TData, class THolder = ViewsHolder>
class RecyclingListAdapter : public RecyclingListView {
public:
    std::vector<TData>& Data() { return data_; }
    const std::vector<TData>& Data() const { return data_; }

    // Replaces every entry.
    void SetItems(std::vector<TData> items) {
        data_ = std::move(items);
        ResetItems(static_cast<int>(data_.size()));
    }
    void AddItemsAt(int index, std::vector<TData> items) {
        index = std::clamp(index, 0, static_cast<int>(data_.size()));
        const int n = static_cast<int>(items.size());
        data_.insert(data_.begin() + index, std::make_move_iterator(items.begin()),
                     std::make_move_iterator(items.end()));
        InsertItems(index, n);
    }
    void AddItems(std::vector<TData> items) { AddItemsAt(static_cast<int>(data_.size()), std::move(items)); }
    void RemoveItemsFrom(int index, int count) {
        if (index < 0 || count <= 0 || index >= static_cast<int>(data_.size())) return;
        count = std::min(count, static_cast<int>(data_.size()) - index);
        data_.erase(data_.begin() + index, data_.begin() + index + count);
        RemoveItems(index, count);
    }

protected:
    std::unique_ptr<ViewsHolder> CreateViewsHolder() override { return std::make_unique<THolder>(); }
    void UpdateViewsHolder(ViewsHolder& holder) override {
        UpdateViewsHolder(static_cast<THolder&>(holder), data_[static_cast<std::size_t>(holder.itemIndex)]);
    }
    virtual void UpdateViewsHolder(THolder& holder, const TData& item) = 0;

private:
    std::vector<TData> data_;
};

}  // namespace Vell
