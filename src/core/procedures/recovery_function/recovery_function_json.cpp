/*
 * Builds the JSON document of a recovery function file, with head, results and verdicts sections,
 * from one ReadStoredRecovery call. Function maps one degree's 13-line [RESULTS] block and its
 * coded [RESNUM] numbers to named quantities. Verdict turns the F test of a degree into text.
 * RecoveryFunctionVerdictLine later picks the linear or quadratic verdict from such a document.
 */
#include "procedures/recovery_function/recovery_function_stored.h"

#include "base/text_utils.h"
#include "output/evaluation_context.h"
#include "output/result_json.h"
#include "procedures/derived_source.h"
#include "procedures/procedure_verdict.h"
#include "procedures/recovery_function/recovery_function_layout.h"

#include <array>

namespace zam {

namespace {
    namespace bl = wff::block;
    namespace fn = wff::fn;

    TJson Function(const TRecoveryStored& r, int degree)
    {
        // The start of the degree's [RESULTS] block and the start of its five coded numbers.
        int first = degree == 1 ? wff::results::kLinear : wff::results::kQuadratic;
        int numbers = degree == 1 ? wff::resnum::kLinRecovery : wff::resnum::kQuadRecovery;
        TJson j;
        j["calibration_equation"] = JsonText(
            r.R(degree == 1 ? derived::results::kLinearEquation : derived::results::kQuadraticEquation));
        // Only the five quantities kept in wff::fn carry a [RESNUM] position besides their
        // [RESULTS] line.
        const std::array<TJsonLine, 12> lines = { {
            { "intercept", first + bl::kA, numbers + fn::kA },
            { "slope", first + bl::kB, numbers + fn::kB },
            { "residual_sd", first + bl::kSy, numbers + fn::kSy },
            { "calibration_method_sd", first + bl::kS0 },
            { "intercept_half_width", first + bl::kDeltaA, numbers + fn::kDeltaA },
            { "intercept_lower", first + bl::kALow },
            { "intercept_upper", first + bl::kAHigh },
            { "slope_half_width", first + bl::kDeltaB, numbers + fn::kDeltaB },
            { "slope_lower", first + bl::kBLow },
            { "slope_upper", first + bl::kBHigh },
            { "f", first + bl::kF },
            { "f_critical", first + bl::kFcrit },
        } };
        AddJsonQuantities(j, lines, r.results, r.resnum);
        j["probability"] = JsonProbability(r.Block(degree, bl::kP));
        j["exceeds"] = r.Exceeds(degree);
        return j;
    }

    TJson Verdict(const TRecoveryStored& r, int degree)
    {
        // The exceeding case joins both verdict texts with one space.
        if (!r.Exceeds(degree))
            return JsonText(kRecoveryBelow);
        return JsonText(std::string(kRecoveryAbove) + " " + Trim(kRecoveryAboveMore));
    }
}

TJson RecoveryFunctionJson(const TSectionFile& list, const std::string& fileName)
{
    // A default context is used, so nothing here depends on an evaluation's settings.
    TRecoveryStored r = ReadStoredRecovery(list, fileName, TEvaluationContext {});
    TJson head = JsonHead(r.head.title, r.head.method, r.head.xLine, r.head.yLine);
    head["calibration"] = JsonText(r.page.calibrationName);
    head["p_f_test"] = JsonNumber(r.pFText);
    head["p_confidence"] = JsonNumber(r.ptText);

    TJson results;
    results["decision"] = JsonText(r.R(derived::results::kDecision));
    results["n"] = r.n;
    results["linear"] = Function(r, 1);
    // The quadratic entries depend only on the stored decision indicator and are null when it is
    // 0.
    bool second = r.indicator > 0;
    results["quadratic"] = second ? Function(r, 2) : TJson(nullptr);
    TJson points = TJson::array();
    // One entry per stored point; the quadratic found value is null without the second degree.
    for (std::size_t i = 0; i < r.xc.size(); ++i)
        points.push_back({ { "x_given", JsonReal(r.xc[i]) }, { "y", JsonReal(r.yc[i]) },
            { "x_found_linear", JsonReal(r.xf[i]) },
            { "x_found_quadratic", second ? JsonReal(r.xf2[i]) : TJson(nullptr) } });
    results["points"] = points;
    namespace rn = wff::resnum;
    const std::array<TJsonReal, 4> stored = { { { "t", rn::kT }, { "x_min", rn::kXMin },
        { "x_max", rn::kXMax }, { "found_decimals", rn::kDf } } };
    results["intermediate"] = JsonStoredReals(stored, r.resnum);

    TJson verdicts;
    verdicts["linear"] = Verdict(r, 1);
    verdicts["quadratic"] = second ? Verdict(r, 2) : TJson(nullptr);
    return { { "head", head }, { "results", results }, { "verdicts", verdicts } };
}

std::string RecoveryFunctionVerdictLine(const TJson& doc)
{
    // The decided degree chooses which verdict text is returned.
    return Text(At(doc, { "verdicts", DecidedQuadratic(doc) ? "quadratic" : "linear" }));
}

}
