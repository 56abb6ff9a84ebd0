/*
 * Builds the JSON form of a blank value file and the one-line verdict taken from it.
 * BlankValueJson reads the file with a default evaluation context. It then writes the head with p,
 * m and k as stored texts, the blank statistics and the limits, and the intermediate numbers. Each
 * statistic and limit is a quantity that pairs a result line with its stored figure. The second
 * degree appears either as limits under results or as a message under verdicts, never both.
 */
#include "procedures/blank_value/blank_value_stored.h"

#include "output/evaluation_context.h"
#include "output/result_json.h"
#include "procedures/blank_value/blank_value_layout.h"
#include "procedures/derived_source.h"
#include "procedures/procedure_verdict.h"

#include <array>

namespace zam {

namespace {
    namespace rs = blw::results;
    namespace rn = blw::resnum;

    TJson Limits(const TBlankValueStored& r, int degree)
    {
        TJson j;
        j["calibration_equation"] = JsonText(
            r.R(degree == 1 ? derived::results::kLinearEquation : derived::results::kQuadraticEquation));
        // Result lines and resnum positions differ, so each limit carries both indices.
        int line = degree == 1 ? rs::kLinXNG : rs::kQuadXNG;
        int number = degree == 1 ? rn::kLinXNG : rn::kQuadXNG;
        const std::array<TJsonLine, 3> lines = { {
            { "detection_limit", line, number, kLimitDigits },
            { "identification_limit", line + 1, number + 1, kLimitDigits },
            { "quantification_limit", line + 2, number + 2, kLimitDigits },
        } };
        AddJsonQuantities(j, lines, r.results, r.resnum);
        return j;
    }
}

TJson BlankValueJson(const TSectionFile& list, const std::string& fileName)
{
    TBlankValueStored r = ReadStoredBlankValue(list, fileName, TEvaluationContext {});
    TJson head = JsonHead(r.head.title, r.head.method, r.head.xLine, r.head.yLine);
    head["calibration"] = JsonText(r.page.calibrationName);
    head["p"] = JsonNumber(r.pText);
    head["m"] = JsonNumber(r.mText);
    head["k"] = JsonNumber(r.kText);

    TJson results;
    results["decision"] = JsonText(r.decision);
    const std::array<TJsonLine, 4> blanks = { {
        { "blank_count", rs::kBlankCount, rn::kBlankCount },
        { "blank_mean", rs::kMean, rn::kMean, kResultDigits },
        { "blank_sd", rs::kSL, rn::kSL, kResultDigits },
        { "critical_signal", rs::kYk, rn::kYk, kLimitDigits },
    } };
    AddJsonQuantities(results, blanks, r.results, r.resnum);
    // The blanks go out as stored, after the decimals of the file were applied on saving.
    results["blanks"] = JsonReals(r.blanks);
    results["linear"] = Limits(r, 1);
    results["quadratic"] = r.SecondDegreeUsable() ? Limits(r, 2) : TJson(nullptr);
    const std::array<TJsonReal, 3> stored
        = { { { "blank_decimals", rn::kDb }, { "t", rn::kT }, { "n", rn::kN } } };
    results["intermediate"] = JsonStoredReals(stored, r.resnum);

    TJson verdicts;
    verdicts["quadratic"] = r.SecondDegreeUsable() ? TJson(nullptr) : JsonText(r.SecondDegreeMessage());
    return { { "head", head }, { "results", results }, { "verdicts", verdicts } };
}

std::string BlankValueVerdictLine(const TJson& doc)
{
    // The detection limit comes from the branch the decision chose. An empty quantity gives an
    // empty line.
    std::string limit
        = Quantity(At(doc, { "results", DecidedQuadratic(doc) ? "quadratic" : "linear", "detection_limit" }));
    return limit.empty() ? std::string() : "Nachweisgrenze xNG: " + limit;
}

}
