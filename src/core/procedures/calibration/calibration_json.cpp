/*
 * Builds the JSON document of a stored calibration file and a one-line verdict summary from that
 * document. CalibrationJson reads the file into a TCalibrationStored and assembles three objects.
 * The head holds the title, method, axis lines and the five parameter lines. The results hold the
 * means, both functions with their limits, the Mandel test, the points, the stored intermediate
 * reals and, when present, the weighting. The verdicts hold the working-range and Mandel
 * judgements. Most quantities go through AddJsonQuantities with a table pairing each key with a
 * [RESULTS] line and, where given, a [RESNUM] position. CalibrationVerdictLine reads only the
 * finished document, so it depends on the keys written here.
 */
#include "procedures/calibration/calibration_stored.h"

#include "output/evaluation_context.h"
#include "output/result_json.h"
#include "procedures/calibration/calibration_weighting.h"
#include "procedures/procedure_verdict.h"

#include <array>

namespace zam {

namespace {
    namespace rs = kal::results;
    namespace rn = kal::resnum;

    // The limits of one function: [RESULTS] lines and [RESNUM] positions.
    TJson Limits(const TCalibrationStored& r, int degree)
    {
        // Positions come from FunctionLines for the degree, except the [RESNUM] position of yp,
        // which is picked here. The three limits carry kLimitDigits, and the quantification limit
        // names only its [RESULTS] line.
        kal::TFunctionLines f = kal::FunctionLines(degree);
        bool linear = degree == 1;
        const std::array<TJsonLine, 6> lines = { {
            { "working_range_lower_x", f.xp, f.xpValue },
            { "working_range_lower_y", f.yp, linear ? rn::kLinYp : rn::kQuadYp },
            { "critical_signal", f.yk, linear ? rn::kLinYk : rn::kQuadYk, kLimitDigits },
            { "detection_limit", f.xNG, linear ? rn::kLinXNG : rn::kQuadXNG, kLimitDigits },
            { "identification_limit", f.xEG, linear ? rn::kLinXEG : rn::kQuadXEG, kLimitDigits },
            { "quantification_limit", f.xBG },
        } };
        TJson j;
        AddJsonQuantities(j, lines, r.results, r.resnum);
        return j;
    }

    TJson Linear(const TCalibrationStored& r)
    {
        // Results lines kLinA to kLinA + 4 hold a, b, sy, sx0 and Vx0 in that order; the
        // correlation names only its [RESULTS] line.
        const std::array<TJsonLine, 6> lines = { {
            { "intercept", rs::kLinA, rn::kLinA },
            { "slope", rs::kLinA + 1, rn::kLinB },
            { "residual_sd", rs::kLinA + 2, rn::kLinSy },
            { "method_sd", rs::kLinA + 3, rn::kLinSx0 },
            { "relative_method_sd", rs::kLinA + 4, rn::kLinVx0 },
            { "correlation", rs::kLinR },
        } };
        TJson j;
        AddJsonQuantities(j, lines, r.results, r.resnum);
        // update merges the limit keys into the coefficient object, so each function is one flat
        // object; no limit key repeats a coefficient key.
        j.update(Limits(r, 1));
        return j;
    }

    TJson Quadratic(const TCalibrationStored& r)
    {
        TJson j;
        // The quadratic object is built whether or not the second degree is shown; usable comes
        // from the stored limits of degree 2.
        j["usable"] = r.Limits(2).usable;
        // Results lines kQuadA to kQuadA + 5 hold a, b, c, sy, sx0 and Vx0 in that order.
        const std::array<TJsonLine, 6> lines = { {
            { "intercept", rs::kQuadA, rn::kQuadA },
            { "linear_coefficient", rs::kQuadA + 1, rn::kQuadB },
            { "quadratic_coefficient", rs::kQuadA + 2, rn::kQuadC },
            { "residual_sd", rs::kQuadA + 3, rn::kQuadSy },
            { "method_sd", rs::kQuadA + 4, rn::kQuadSx0 },
            { "relative_method_sd", rs::kQuadA + 5, rn::kQuadVx0 },
        } };
        AddJsonQuantities(j, lines, r.results, r.resnum);
        j.update(Limits(r, 2));
        return j;
    }

    TJson Mandel(const TCalibrationStored& r)
    {
        // A test that does not apply gives JSON null instead of an object.
        if (!r.MandelApplicable())
            return nullptr;
        return { { "test_value", JsonQuantity(r.R(rs::kMandelPW)) },
            { "probability", JsonProbability(r.R(rs::kMandelP)) },
            { "critical_value", JsonQuantity(r.R(rs::kMandelF)) },
            { "better", r.digit == 1 ? "linear" : "quadratic" } };
    }

    TJson WorkingRangeVerdict(const TStoredLimits& l)
    {
        // The checks run in the same order as the export's verdict column: an unusable function
        // wins over any verdict. A range that is neither not secured nor preliminary gives null.
        if (!l.usable)
            return JsonText(kal::text::kSecondDegreeUnusable);
        if (l.verdict == TStoredLimits::TVerdict::NotSecured)
            return JsonText(kal::text::kNotSecured);
        if (l.verdict == TStoredLimits::TVerdict::Preliminary)
            return JsonText(kal::text::kPreliminary);
        return nullptr;
    }

    TJson Points(const TCalibrationStored& r)
    {
        TJson points = TJson::array();
        for (const auto& pt : r.points) {
            // An unmeasured point (empty y text) keeps its x and both outlier flags but gets null
            // for y and both residuals.
            bool measured = !pt.yText.empty();
            auto value = [&](double v) { return measured ? JsonReal(v) : TJson(nullptr); };
            points.push_back(
                { { "x", JsonNumber(pt.xText) }, { "y", measured ? JsonNumber(pt.yText) : TJson(nullptr) },
                    { "linear_residual", value(pt.linRes) }, { "linear_outlier", pt.linOutlier },
                    { "quadratic_residual", value(pt.quadRes) }, { "quadratic_outlier", pt.quadOutlier } });
        }
        return points;
    }
}

namespace {
    // Only a calibration with a weighting section has these: a file without
    // one gives the document it always gave.
    void AddWeighting(TJson& results, const TSectionFile& list)
    {
        TStoredWeighting w = ReadStoredWeighting(list);
        // Without a weighting section no keys are added at all.
        if (!w.present)
            return;
        results["weighting"] = JsonText(std::string(WeightingCode(w.applied)));
        TJson rows = TJson::array();
        for (const TWeightSelectionRow& row : w.rows) {
            std::string code(WeightingCode(row.weighting));
            rows.push_back({ { "weighting", JsonText(code) },
                { "sum_abs_relative_error",
                    row.refused ? TJson(nullptr) : JsonReal(row.sumAbsRelativeError) },
                { "adjusted_r2", row.refused ? TJson(nullptr) : JsonReal(row.adjustedR2) },
                { "proposed", code == w.proposal } });
        }
        results["weight_selection"] = rows;
        namespace wn = kal::weighting::num;
        // A negative stored number becomes null; zero and positive numbers go out as reals.
        auto limit = [&](int i) {
            return w.numbers[static_cast<std::size_t>(i)] < 0
                ? TJson(nullptr)
                : JsonReal(w.numbers[static_cast<std::size_t>(i)]);
        };
        results["unweighted_limits"]
            = { { "critical_signal", limit(wn::kYk) }, { "detection_limit", limit(wn::kXNG) },
                  { "identification_limit", limit(wn::kXEG) }, { "quantification_limit", limit(wn::kXBG) } };
    }
}

TJson CalibrationJson(const TSectionFile& list, const std::string& fileName)
{
    // The file is read with a default-constructed evaluation context, not a caller's.
    TCalibrationStored r = ReadStoredCalibration(list, fileName, TEvaluationContext {});
    TJson head = JsonHead(r.title, r.method, r.xLine, r.yLine);
    // The five parameter lines go out through JsonNumber: p, k, m, and the probabilities of the
    // limits and of the Mandel test.
    head["p"] = JsonNumber(r.pLine);
    head["k"] = JsonNumber(r.kLine);
    head["m"] = JsonNumber(r.mLine);
    head["p_limits"] = JsonNumber(r.p2Line);
    head["p_mandel"] = JsonNumber(r.p3Line);

    TJson results;
    results["decision"] = JsonText(r.decision);
    const std::array<TJsonLine, 3> means = { { { "n", rs::kN, rn::kN }, { "x_mean", rs::kXMean, rn::kXMean },
        { "y_mean", rs::kYMean, rn::kYMean } } };
    AddJsonQuantities(results, means, r.results, r.resnum);
    results["linear"] = Linear(r);
    results["quadratic"] = Quadratic(r);
    results["mandel"] = Mandel(r);
    results["points"] = Points(r);
    const std::array<TJsonReal, 18> stored = { {
        { "x_decimals", rn::kDx },
        { "y_decimals", rn::kDy },
        { "x_min", rn::kXMin },
        { "x_max", rn::kXMax },
        { "linear_qxx", rn::kLinQxx },
        { "linear_qxy", rn::kLinQxy },
        { "linear_t1", rn::kLinT1 },
        { "linear_t2", rn::kLinT2 },
        { "linear_tq", rn::kLinTq },
        { "quadratic_qxx", rn::kQuadQxx },
        { "quadratic_qxy", rn::kQuadQxy },
        { "quadratic_qx3", rn::kQuadQx3 },
        { "quadratic_qx4", rn::kQuadQx4 },
        { "quadratic_qx2y", rn::kQuadQx2y },
        { "quadratic_sx2", rn::kQuadSx2 },
        { "quadratic_t1", rn::kQuadT1 },
        { "quadratic_t2", rn::kQuadT2 },
        { "quadratic_tq", rn::kQuadTq },
    } };
    // These [RESNUM] reals have no display line and are read by position only: decimals, x range,
    // and the sums and t values of both functions.
    results["intermediate"] = JsonStoredReals(stored, r.resnum);
    AddWeighting(results, list);

    TJson verdicts;
    // Both working-range verdicts are written; CalibrationVerdictLine later picks one of them.
    verdicts["linear_working_range"] = WorkingRangeVerdict(r.Limits(1));
    verdicts["quadratic_working_range"] = WorkingRangeVerdict(r.Limits(2));
    verdicts["mandel"] = r.MandelApplicable() ? JsonText(r.MandelVerdict()) : TJson(nullptr);
    return { { "head", head }, { "results", results }, { "verdicts", verdicts } };
}

std::string CalibrationVerdictLine(const TJson& doc)
{
    // DecidedQuadratic picks which working-range verdict is used; the line joins the decision, the
    // Mandel verdict and that range, in this order.
    std::string range = Text(
        At(doc, { "verdicts", DecidedQuadratic(doc) ? "quadratic_working_range" : "linear_working_range" }));
    return Joined({ DecisionLine(doc), Text(At(doc, { "verdicts", "mandel" })), range });
}

}
