#include "engine/core/lists.h"

#include <algorithm>
#include <numeric>

namespace Engine::Lists {

// A merge sort of our own, because the standard sorts may run off the ends when the order is not a strict
// one.
void SortPositions(std::span<size_t> order, std::span<size_t> scratch,
                   const std::function<bool(size_t, size_t)>& isAfter) {
    const size_t count = order.size();
    const std::span<size_t> result = order;
    std::iota(order.begin(), order.end(), 0);
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t start = 0; start < count; start += 2 * width) {
            const size_t middle = std::min(start + width, count);
            const size_t end = std::min(middle + width, count);
            size_t left = start;
            size_t right = middle;
            for (size_t next = start; next < end; ++next) {
                const bool takesRight = left == middle || (right < end && isAfter(order[left], order[right]));
                scratch[next] = order[takesRight ? right++ : left++];
            }
        }
        std::swap(order, scratch);
    }
    if (order.data() != result.data()) {
        std::ranges::copy(order, result.begin());
    }
}

}  // namespace Engine::Lists
