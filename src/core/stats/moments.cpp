#include "stats/moments.h"

#include <cmath>

namespace zam {

namespace {
    template <typename Counted> TMoments TwoPasses(std::span<const double> values, Counted counted)
    {
        TMoments m;
        double sum = 0;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (counted(i)) {
                sum += values[i];
                ++m.n;
            }
        if (m.n == 0)
            return m;
        m.mean = sum / m.n;
        if (m.n < 2)
            return m;
        double squares = 0;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (counted(i))
                squares += (values[i] - m.mean) * (values[i] - m.mean);
        m.variance = squares / (m.n - 1);
        return m;
    }
}

double TMoments::Sd() const { return std::sqrt(variance); }

TMoments Moments(std::span<const double> values)
{
    return TwoPasses(values, [](std::size_t) { return true; });
}

TMoments Moments(std::span<const double> values, std::string_view marks)
{
    return TwoPasses(values, [marks](std::size_t i) { return i >= marks.size() || marks[i] == '0'; });
}

}
