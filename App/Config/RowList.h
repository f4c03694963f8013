/*
 * Presents a contiguous array of rows as a random-access sequence of row pointers, computing each
 * pointer as the array's start plus an index. An iterator carries just one row address, and
 * stepping it moves by one whole row. Nothing here owns or frees the rows, so the array must
 * outlive the list, its iterators and the pointers they gave out.
 */
#pragma once
#include <compare>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace cfg {

// A table's rows as a list of pointers, read in place: the rows lie in one
// array, so the list needs no array of its own. It reads like the vector of
// row pointers it stands for.
template <class R>
class RowList {
public:
    class iterator {
    public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::random_access_iterator_tag;
        using value_type = const R*;
        using difference_type = std::ptrdiff_t;
        using pointer = const R* const*;
        using reference = const R*;

        iterator() = default;
        explicit iterator(const R* at) : at_(at) {}
        // The element is the address itself, returned by value: no stored pointer exists that a
        // reference could bind to.
        const R* operator*() const { return at_; }
        const R* operator[](difference_type n) const { return at_ + n; }
        iterator& operator++() { return ++at_, *this; }
        iterator operator++(int) { return iterator(at_++); }
        iterator& operator--() { return --at_, *this; }
        iterator operator--(int) { return iterator(at_--); }
        iterator& operator+=(difference_type n) { return at_ += n, *this; }
        iterator& operator-=(difference_type n) { return at_ -= n, *this; }
        friend iterator operator+(iterator i, difference_type n) { return i += n; }
        friend iterator operator+(difference_type n, iterator i) { return i += n; }
        friend iterator operator-(iterator i, difference_type n) { return i -= n; }
        // Counts rows, not bytes, and both iterators must come from the same array.
        friend difference_type operator-(iterator a, iterator b) { return a.at_ - b.at_; }
        friend bool operator==(iterator a, iterator b) { return a.at_ == b.at_; }
        friend auto operator<=>(iterator a, iterator b) { return a.at_ <=> b.at_; }

    private:
        const R* at_ = nullptr;
    };
    using const_iterator = iterator;
    using value_type = const R*;
    using size_type = std::size_t;

    RowList() = default;
    RowList(const R* rows, std::size_t n) : rows_(rows), n_(n) {}

    std::size_t size() const noexcept { return n_; }
    bool empty() const noexcept { return n_ == 0; }
    iterator begin() const noexcept { return iterator(rows_); }
    iterator end() const noexcept { return iterator(rows_ + n_); }
    std::reverse_iterator<iterator> rbegin() const noexcept { return std::reverse_iterator<iterator>(end()); }
    std::reverse_iterator<iterator> rend() const noexcept { return std::reverse_iterator<iterator>(begin()); }
    const R* operator[](std::size_t i) const noexcept { return rows_ + i; }
    // With n_ = 3, at(2) gives the last row and at(3) throws; operator[] makes no such check.
    const R* at(std::size_t i) const {
        if (i >= n_) throw std::out_of_range("row index out of range");
        return rows_ + i;
    }
    const R* front() const noexcept { return rows_; }
    // Needs a non-empty list, since it steps back one row from the end: three rows give rows_ + 2.
    const R* back() const noexcept { return rows_ + n_ - 1; }

    // Copies the pointers, not the rows, so the vector still depends on the array.
    operator std::vector<const R*>() const { return std::vector<const R*>(begin(), end()); }

private:
    const R* rows_ = nullptr;
    std::size_t n_ = 0;
};

}  // namespace cfg
