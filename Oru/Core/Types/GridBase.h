#pragma once
#include <algorithm>
#include <concepts>
#include <span>
#include <vector>

#include "Vell/Core/Exception.h"

namespace Oru::Core::Types {

// A two-component integer vector (any type with int x and y).
template <class V>
concept GridCell = requires(const V& v) {
    { v.x } -> std::convertible_to<int>;
    { v.y } -> std::convertible_to<int>;
};

// A fixed-size grid over a flat array: cell (x, y) is at x + y * Columns, so
// rows follow one another and a change of Columns re-wraps the cells.
template <class T>
class GridBase {
public:
    static constexpr int MIN_ROW_OR_COLUMN_SIZE = 2;

    GridBase() : columns_(MIN_ROW_OR_COLUMN_SIZE), rows_(MIN_ROW_OR_COLUMN_SIZE) { Resize(); }
    GridBase(int columns, int rows) {
        if (columns < MIN_ROW_OR_COLUMN_SIZE) throw Vell::ArgumentOutOfRangeError::ForParameter("columns");
        if (rows < MIN_ROW_OR_COLUMN_SIZE) throw Vell::ArgumentOutOfRangeError::ForParameter("rows");
        columns_ = columns;
        rows_ = rows;
        Resize();
    }
    GridBase(int columns, int rows, std::span<const T> values) : GridBase(columns, rows) { Populate(values); }
    // values[i][j]: Columns is the first length, Rows the second (no minimum).
    explicit GridBase(const std::vector<std::vector<T>>& values) { Populate(values, true); }
    virtual ~GridBase() = default;

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    void Columns(int value) {
        if (value <= 1) throw Vell::ArgumentOutOfRangeError::ForParameter("value");
        columns_ = value;
        Resize();
    }
    void Rows(int value) {
        if (value <= 1) throw Vell::ArgumentOutOfRangeError::ForParameter("value");
        rows_ = value;
        Resize();
    }

    T operator()(int x, int y) const { return GetValue(x, y); }
    template <GridCell V>
    T operator[](const V& cell) const {
        return GetValue(cell.x, cell.y);
    }
    std::span<const T> Values() const { return values_; }

    void Populate(std::span<const T> values) {
        if (values.size() > values_.size())
            throw Vell::ArgumentError(
                "Destination array was not long enough. Check the destination index, length, and the "
                "array's lower bounds.",
                "destinationArray");
        std::copy(values.begin(), values.end(), values_.begin());
    }
    // The elements in storage order (the second index varies fastest).
    void Populate(const std::vector<std::vector<T>>& values, bool forceResize) {
        const int first = static_cast<int>(values.size());
        const int second = values.empty() ? 0 : static_cast<int>(values.front().size());
        std::vector<T> flat;
        flat.reserve(static_cast<std::size_t>(first) * static_cast<std::size_t>(second));
        for (const std::vector<T>& inner : values) {
            if (static_cast<int>(inner.size()) != second)
                throw Vell::ArgumentError("The array is not rectangular.", "values");
            flat.insert(flat.end(), inner.begin(), inner.end());
        }
        if (forceResize) Resize(first, second);
        Populate(std::span<const T>(flat));
    }

    // Outside the grid: the default value, and writes are ignored.
    T GetValue(int x, int y) const { return IsInvalid(x, y) ? T{} : values_[Index(x, y)]; }
    void SetValue(int x, int y, T value) {
        if (!IsInvalid(x, y)) values_[Index(x, y)] = std::move(value);
    }
    template <GridCell V>
    T GetValue(const V& cell) const {
        return GetValue(cell.x, cell.y);
    }
    template <GridCell V>
    void SetValue(const V& cell, T value) {
        SetValue(cell.x, cell.y, std::move(value));
    }
    template <GridCell V>
    void SwapValues(const V& a, const V& b) {
        SwapValues(a.x, a.y, b.x, b.y);
    }
    void SwapValues(int x1, int y1, int x2, int y2) {
        T a = GetValue(x1, y1);
        T b = GetValue(x2, y2);
        SetValue(x1, y1, std::move(b));
        SetValue(x2, y2, std::move(a));
    }

    int GetIndex(int x, int y) const { return x + y * columns_; }
    bool IsInvalid(int x, int y) const { return x < 0 || y < 0 || x >= columns_ || y >= rows_; }

    // Accepts any size, unlike the constructors and setters.
    void Resize(int columns, int rows) {
        columns_ = columns;
        rows_ = rows;
        Resize();
    }
    // Keeps the leading elements in flat order.
    void Resize() {
        const long long size = static_cast<long long>(std::max(columns_, 0)) * std::max(rows_, 0);
        values_.resize(static_cast<std::size_t>(size));
    }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(GetIndex(x, y)); }

    int columns_ = 0;
    int rows_ = 0;
    std::vector<T> values_;
};

}  // namespace Oru::Core::Types
