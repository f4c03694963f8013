#pragma once
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace App::Runtime::Battle {

// Orderings for the lists the battle sorts; a negative result puts x first.
// Skill and role types only need the members named here.
struct SkillIDComparer {
    template <class S>
    int operator()(const S* x, const S* y) const {
        return x->ID > y->ID ? -1 : 1;
    }
};

struct SkillPriorityComparer {
    template <class S>
    int operator()(const S* x, const S* y) const {
        const auto* gx = x->GroupData;
        const auto* gy = y->GroupData;
        if (gx == nullptr && gy == nullptr) return 0;
        if (gx == nullptr) return -1;
        if (gy == nullptr) return 1;
        if (gx->Priority == gy->Priority) return 0;
        return gx->Priority > gy->Priority ? -1 : 1;
    }
};

struct ActionEventComparer {
    template <class E>
    int operator()(const E& x, const E& y) const {
        if (std::fabs(static_cast<float>(x.Time) - static_cast<float>(y.Time)) < 0.001f) return 0;
        return x.Time < y.Time ? -1 : 1;
    }
};

struct UnitRandComparer {
    template <class R>
    int operator()(const R* x, const R* y) const {
        return x->rand > y->rand ? 1 : -1;
    }
};

// Stable, and without the heap buffer std::stable_sort takes on every call:
// the battle sorts short lists, many times a tick. Same order as
// std::stable_sort for any strict weak ordering.
template <class It, class Less>
void StableInsertionSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i)
        for (It j = i; j != first && less(*j, *std::prev(j)); --j) std::iter_swap(j, std::prev(j));
}

// Neither sort is stable; both follow the battle's own steps so a list of
// equal keys ends in the same order on every build.
class BubbleSort {
public:
    template <class T, class Cmp>
    static void Sort(std::vector<T>& list, Cmp comparer) {
        const int n = static_cast<int>(list.size());
        for (int end = n - 1; end >= 1; --end) Sort(list, 0, end, comparer);
    }
    template <class T, class Cmp>
    static void Sort(std::vector<T>& list, int start, int end, Cmp comparer) {
        for (int i = start; i < end; ++i) {
            if (comparer(list[i], list[end]) > 0) swap(list, i, end);
        }
    }
    template <class T>
    static void swap(std::vector<T>& list, int a, int b) {
        std::swap(list[a], list[b]);
    }
};

class QuickSort {
public:
    template <class T, class Cmp>
    static void Sort(std::vector<T>& list, Cmp comparer) {
        Sort(list, 0, static_cast<int>(list.size()) - 1, comparer);
    }
    template <class T, class Cmp>
    static void Sort(std::vector<T>& list, int start, int end, Cmp comparer) {
        while (start < end) {
            if (comparer(list[end], list[start]) < 0) swap(list, start, end);
            if (end - start == 1) return;
            const int mid = (start + end) / 2;
            if (comparer(list[mid], list[start]) < 0) {
                swap(list, mid, start);
            } else if (comparer(list[end], list[mid]) < 0) {
                swap(list, end, mid);
            }
            if (end - start == 2) return;
            const T pivot = list[mid];
            swap(list, mid, end - 1);
            int i = start, j = end - 1;
            for (;;) {
                while (comparer(list[++i], pivot) < 0) {
                }
                while (comparer(pivot, list[--j]) < 0) {
                }
                if (j < i) break;
                swap(list, i, j);
            }
            swap(list, i, end - 1);
            if (i - start < end - i) {
                Sort(list, start, i - 1, comparer);
                start = i + 1;
            } else {
                Sort(list, i + 1, end, comparer);
                end = i - 1;
            }
        }
    }
    template <class T>
    static void swap(std::vector<T>& list, int a, int b) {
        std::swap(list[a], list[b]);
    }
};

}  // namespace App::Runtime::Battle
