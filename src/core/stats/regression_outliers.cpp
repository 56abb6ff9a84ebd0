#include "stats/regression_outliers.h"

#include "stats/distributions.h"
#include "stats/regression_intervals.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    int IncludedCount(const std::string& mask)
    {
        return static_cast<int>(std::count(mask.begin(), mask.end(), '0'));
    }

    double Prediction(const LinearFit& f, double t, double x)
    {
        return PredictionHalfWidthLinear(f, { 1, t }, x);
    }
    double Prediction(const QuadraticFit& f, double t, double x)
    {
        return PredictionHalfWidthQuadratic(f, { 1, t }, x);
    }

    template <typename Fit, typename FitFn>
    TFitResult<Fit> WithOutliers(std::span<const double> x, std::span<const double> y, double alpha,
        bool keep, int minIncluded, int dfOffset, FitFn fitFn)
    {
        std::string mask(std::min(x.size(), y.size()), '0');
        const TFitScales scales = FitScalesOf(x, y);
        TFitResult<Fit> first = fitFn(x, y, mask, scales);
        TFitResult<Fit> current = first;
        while (IncludedCount(mask) > minIncluded) {
            int w = current.fit.worst;
            if (w == 0)
                break;
            auto wi = static_cast<std::size_t>(w - 1);
            double dev = std::fabs(current.residuals[wi]);
            if (dev < 0.005 * std::fabs(current.fit.yAllMax - current.fit.yAllMin))
                break;
            std::string testMask = mask;
            testMask[wi] = '1';
            TFitResult<Fit> test = fitFn(x, y, testMask, scales);
            double t = TQuantile(IncludedCount(mask) - dfOffset, alpha / 2);
            double h = Prediction(test.fit, t, x[wi]);
            if (!(dev > h))
                break;
            mask = testMask;
            current = std::move(test);
        }
        TFitResult<Fit> result = keep ? std::move(current) : std::move(first);
        result.mask = mask;
        return result;
    }
}

TFitResult<LinearFit> FitLinearWithOutliers(
    std::span<const double> x, std::span<const double> y, double alpha, bool keep)
{
    return WithOutliers<LinearFit>(x, y, alpha, keep, 3, 3,
        [](std::span<const double> xs, std::span<const double> ys, const std::string& mask, TFitScales s) {
            return FitLinear(xs, ys, mask, s);
        });
}

TFitResult<QuadraticFit> FitQuadraticWithOutliers(
    std::span<const double> x, std::span<const double> y, double alpha, bool keep)
{
    return WithOutliers<QuadraticFit>(x, y, alpha, keep, 4, 4,
        [](std::span<const double> xs, std::span<const double> ys, const std::string& mask, TFitScales s) {
            return FitQuadratic(xs, ys, mask, s);
        });
}

}
