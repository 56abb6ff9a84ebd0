#include "stats/data_scale.h"

#include <algorithm>
#include <cmath>

namespace zam {

double DataScale(std::span<const double> values)
{
    double largest = 0;
    for (double v : values) {
        if (std::isfinite(v))
            largest = std::max(largest, std::fabs(v));
    }
    return largest > 0 ? largest : 1;
}

}
