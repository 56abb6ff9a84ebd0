/*
 * Computes contents of sample signals from an evaluated calibration file. It reads the stored
 * results and rebuilds the straight line from them. When the stored weighting applied one, it also
 * rebuilds the weight model around that line. Each signal then goes through PredictWeighted with a
 * t quantile taken from the stored probability P.
 */
#include "procedures/calibration/calibration_predict.h"

#include "base/bounds.h"
#include "base/section_file.h"
#include "output/evaluation_context.h"
#include "procedures/calibration/calibration_stored.h"
#include "procedures/calibration/calibration_weighting.h"
#include "stats/distributions.h"

namespace zam {

TPredictOutcome PredictFromCalibration(const TSectionFile& list, const std::string& fileName,
    std::span<const double> signals, const TPredictRequest& request)
{
    TPredictOutcome out;
    TCalibrationStored stored = ReadStoredCalibration(list, fileName, TEvaluationContext());
    // Three evaluated points are the fewest that leave at least one degree of freedom for the n -
    // 2 quantile, and the [RESNUM] section must also be found.
    if (stored.evaluated.size() < 3 || list.FindSection("[RESNUM]").index <= 0) {
        out.error = "Die Kalibrierung hat keine Ergebnisse; erst auswerten (zam-cli evaluate).";
        return out;
    }
    LinearFit f = stored.LinearRecord();
    // LinearRecord leaves yMean unset, so it is taken from the stored numbers here.
    f.yMean = stored.Num(kal::resnum::kYMean);
    std::vector<double> x, y;
    for (const auto& point : stored.evaluated) {
        x.push_back(point.x);
        y.push_back(point.y);
    }
    TStoredWeighting sw = ReadStoredWeighting(list);
    TCalibrationWeighting choice = ReadCalibrationWeighting(list);
    TWeightModel model;
    if (sw.applied != TWeighting::None) {
        model = WeightsOf(sw.applied, x, y, choice.column);
        SetLine(model, f.a, f.b);
    }
    out.weighting = sw.applied;
    out.secondDegreeBetter = stored.digit == 2;
    int h = list.FindSection("[HEAD]").index;
    TParsedNumber p = list.GetNumber(h, kal::head::kP);
    // P is clamped into 90..99.9, and an unreadable P counts as 0 before the clamp. P of 95 gives
    // alpha 0.05, so the quantile is read at 0.025 with n - 2 degrees of freedom.
    double alpha = (100 - ClampReal(99.9, 90, p.Valid() ? p.value : 0)) / 100;
    TPredictionParams params { request.m, TQuantile(static_cast<int>(x.size()) - 2, alpha / 2),
        request.weight };
    for (double s : signals)
        out.predictions.push_back(PredictWeighted(f, model, s, params));
    return out;
}

}
