/*
 * Reads a calibration file's [HEAD] parameters, units and data rows into a TCalibrationInput and
 * hands it to ComputeCalibration. The results are then written back as the [DATANUM], [RESNUM],
 * [OUTLIERS] and [RESULTS] sections, plus the weighted sections when a weighting is stored.
 * ComputeFile chains these three steps, and kCalibrationEvaluation binds it to the page and export
 * builders.
 */
#include "procedures/calibration/calibration_calc.h"

#include "base/common_head.h"
#include "base/section_file.h"
#include "base/value_text.h"
#include "procedures/calibration/calibration_layout.h"
#include "procedures/calibration/calibration_stored.h"
#include "procedures/procedure_head.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    double Finite(double v) { return std::isfinite(v) ? v : 0.0; }
}

TCalibrationInput ReadCalibrationInput(const TSectionFile& list)
{
    TCalibrationInput in;
    int h = list.FindSection("[HEAD]").index;
    in.p = HeadNumber(list, kal::head::kP);
    in.k = HeadNumber(list, kal::head::kK);
    in.m = HeadNumber(list, kal::head::kM);
    in.p2 = HeadNumber(list, kal::head::kP2);
    in.p3 = HeadNumber(list, kal::head::kP3);
    // Only the unit part of the parameter and measured-quantity lines is kept; it is appended to
    // the result texts.
    in.xUnit = SplitNameUnit(list.GetLine(h, head::kParameter)).unit;
    in.yUnit = SplitNameUnit(list.GetLine(h, head::kMeasured)).unit;

    TXyData data = ReadXyData(list, kal::kMaxRows);
    in.x = std::move(data.x);
    in.y = std::move(data.y);
    in.dx = data.dx;
    in.dy = data.dy;
    in.weighting = ReadCalibrationWeighting(list);
    return in;
}

void WriteCalibrationSections(TSectionFile& list, const TCalibrationInput& input, const TCalibrationResult& r)
{
    // Takes the vector by value, so the residuals in the result stay as computed and only the
    // written copy has NaN or infinity replaced by 0.
    auto finite = [](std::vector<double> v) {
        std::ranges::transform(v, v.begin(), Finite);
        return v;
    };
    WriteXyDataNum(
        list, input.x, input.y, r.n, { finite(r.linearFit.residuals), finite(r.quadraticFit.residuals) });
    const LinearFit& l = r.linearFit.fit;
    const QuadraticFit& q = r.quadraticFit.fit;
    const TCalibrationLimits& ll = r.linLimits;
    const TCalibrationLimits& ql = r.quadLimits;
    // In the order of the [RESNUM] positions.
    const double resnum[kal::resnum::kCount] = { static_cast<double>(input.dx), static_cast<double>(input.dy),
        l.n, l.xMin, l.xMax, l.xMean, l.yMean, l.a, l.b, l.sy, l.sx0, l.vx0, l.Qxx, l.Qxy, ll.t1, ll.t2,
        ll.yk, ll.xNG, ll.xEG, q.a, q.b, q.c, q.sy, q.sx0, q.vx0, q.Qxx, q.Qxy, q.Qx3, q.Qx4, q.Qx2y, q.Sx2,
        ql.t1, ql.t2, ql.yk, ql.xNG, ql.xEG, ll.yp, ll.xp, ql.yp, ql.xp, ll.tq, ql.tq };
    WriteFiniteSection(list, "[RESNUM]", resnum);
    // Two lines: the outlier mask of the linear fit, then that of the quadratic fit.
    WriteLineSection(list, "[OUTLIERS]", std::vector<std::string> { r.linearFit.mask, r.quadraticFit.mask });
    WriteLineSection(list, "[RESULTS]", r.results);
    if (input.weighting.stored)
        WriteWeightedSections(list, r.weighted);
}

namespace {
    TComputed ComputeFile(TSectionFile& list, const std::string&)
    {
        TCalibrationInput input = ReadCalibrationInput(list);
        WriteCalibrationSections(list, input, ComputeCalibration(input));
        // Reports Changed for every run, whether or not the stored values differ; the file name
        // argument is unused.
        return TComputed::Changed;
    }
}

const TEvaluationFunctions kCalibrationEvaluation { kal::kFile.ioOutputLine, ComputeFile, CalibrationPages,
    ExportCalibration };

}
