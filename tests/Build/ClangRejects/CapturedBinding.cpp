// GCC takes this; clang 14 refuses a structured binding in a capture list.
#include <utility>

int Sum() {
    const auto [a, b] = std::pair{1, 2};
    return [a] { return a; }() + b;
}
