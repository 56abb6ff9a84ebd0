/*
 * Sorts values in place by insertion and can move a parallel index through the same steps. It also
 * finds where x falls in an ascending array read at a fixed stride.
 */
#include "stats/sorting.h"

#include <algorithm>

namespace zam {

void SortWithIndex(std::span<double> values, std::span<std::int16_t> index)
{
    std::size_t n = values.size();
    // The index is moved only if it has at least as many entries as there are values; a shorter
    // index is left as it was.
    bool withIndex = index.size() >= n;
    for (std::size_t i = 1; i < n; ++i) {
        double v = values[i];
        // A value not below its predecessor already extends the sorted prefix; equal values keep
        // their order, so the sort is stable.
        if (!(v < values[i - 1]))
            continue;
        // after the last element of the sorted prefix that is not greater than v
        std::size_t pos = static_cast<std::size_t>(
            std::upper_bound(values.begin(), values.begin() + static_cast<long>(i), v) - values.begin());
        // Moves v to pos and shifts [pos, i) one place right: prefix 1, 3, 5 with v = 2 gives pos
        // = 1 and then 1, 2, 3, 5.
        std::rotate(values.begin() + static_cast<long>(pos), values.begin() + static_cast<long>(i),
            values.begin() + static_cast<long>(i) + 1);
        if (withIndex)
            std::rotate(index.begin() + static_cast<long>(pos), index.begin() + static_cast<long>(i),
                index.begin() + static_cast<long>(i) + 1);
    }
}

TSortedPos FindSorted(std::span<const double> values, int stride, int count, double x)
{
    TSortedPos r;
    if (stride < 1 || count < 1)
        return r;
    auto at = [&](int k) { return values[static_cast<std::size_t>(k) * static_cast<std::size_t>(stride)]; };
    // Caps count at the strided elements that exist: size 10 with stride 3 gives (10 + 2) / 3 = 4,
    // at 0, 3, 6 and 9.
    int usable = std::min(count,
        static_cast<int>(
            (values.size() + static_cast<std::size_t>(stride) - 1) / static_cast<std::size_t>(stride)));
    int lo = 0;
    int hi = usable; // first element greater than x lies in [lo, hi]
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (at(mid) <= x)
            lo = mid + 1;
        else
            hi = mid;
    }
    // lo counts the elements not greater than x. For 1, 2, 2, 5 and x = 2 it is 3, and equal is
    // true.
    r.position = lo;
    r.equal = lo > 0 && at(lo - 1) == x;
    return r;
}

}
