/*
 * Turns a stored standard addition file into a JSON document with head, results and verdicts, and
 * reduces that document to a one-line verdict. The document is built from TStAddStored alone. Each
 * TJsonLine pairs a key with the index of its [RESULTS] text and, where present, its [RESNUM]
 * real. Sections that do not apply become null instead of being left out, so every document has
 * the same keys. StandardAdditionVerdictLine works only on the finished JSON.
 */
#include "procedures/standard_addition/standard_addition_stored.h"

#include "base/text_utils.h"
#include "output/result_json.h"
#include "procedures/procedure_verdict.h"

#include <array>

namespace zam {

TJson StandardAdditionJson(const TSectionFile& list, const std::string& fileName)
{
    namespace rs = sad::results;
    namespace rn = sad::resnum;
    TStAddStored r = ReadStoredStAdd(list, fileName);
    const TStoredHead& h = r.head;
    TJson head = JsonHead(h.title, h.method, h.xLine, h.yLine);
    head["p_f_test"] = JsonNumber(r.pFText);
    head["p_confidence"] = JsonNumber(r.ptText);

    TJson results;
    // Each entry is: key, index into results, index into resnum.
    const std::array<TJsonLine, 6> regression = { {
        { "n", rs::kN, rn::kN },
        { "x_mean", rs::kXMean, rn::kXMean },
        { "y_mean", rs::kYMean, rn::kYMean },
        { "intercept", rs::kA, rn::kA },
        { "slope", rs::kB, rn::kB },
        { "residual_sd", rs::kSy, rn::kSy },
    } };
    AddJsonQuantities(results, regression, r.results, r.resnum);
    // The content stays JSON null when it could not be computed.
    TJson content = nullptr;
    if (r.HasContent()) {
        content = TJson::object();
        // lower and upper have only a text line and no stored real.
        const std::array<TJsonLine, 4> lines = { {
            { "value", rs::kXA, rn::kXA },
            { "half_width", rs::kDeltaXA, rn::kDeltaXA },
            { "lower", rs::kLower },
            { "upper", rs::kUpper },
        } };
        AddJsonQuantities(content, lines, r.results, r.resnum);
    }
    results["content"] = content;
    TJson linearity = nullptr;
    // The linearity test needs more than three points; otherwise the key holds null.
    if (r.LinearityApplicable())
        linearity = { { "f", JsonQuantity(r.R(rs::kF)) }, { "probability", JsonProbability(r.R(rs::kP)) },
            { "f_critical", JsonQuantity(r.R(rs::kFcrit)) }, { "deviates", r.Deviates() } };
    results["linearity"] = linearity;
    TJson points = TJson::array();
    for (const auto& pt : r.points)
        points.push_back({ { "x", JsonNumber(pt.xText) }, { "y", JsonNumber(pt.yText) },
            { "residual", JsonReal(pt.residual) } });
    results["points"] = points;
    // These are stored reals with no text line: decimals, x range, method deviations, Qxx and t.
    const std::array<TJsonReal, 8> stored = { {
        { "x_decimals", rn::kDx },
        { "y_decimals", rn::kDy },
        { "x_min", rn::kXMin },
        { "x_max", rn::kXMax },
        { "method_sd", rn::kSx0 },
        { "relative_method_sd", rn::kVx0 },
        { "qxx", rn::kQxx },
        { "t", rn::kT },
    } };
    results["intermediate"] = JsonStoredReals(stored, r.resnum);

    TJson verdicts;
    // The content verdict is null when a content exists, and holds the note when it does not.
    verdicts["content"] = r.HasContent() ? TJson(nullptr) : JsonText(sad::text::kNotComputable);
    // The stored texts carry padding spaces. They are trimmed here, and the deviation text is
    // joined with its trimmed continuation.
    verdicts["linearity"] = !r.LinearityApplicable() ? JsonText(Trim(sad::text::kNotApplicable))
        : r.Deviates() ? JsonText(std::string(sad::text::kDeviation) + " " + Trim(sad::text::kDeviationMore))
                       : JsonText(sad::text::kLinear);
    return { { "head", head }, { "results", results }, { "verdicts", verdicts } };
}

std::string StandardAdditionVerdictLine(const TJson& doc)
{
    const TJson* content = At(doc, { "results", "content" });
    std::string value = content != nullptr ? Quantity(At(*content, { "value" })) : std::string();
    std::string half = content != nullptr ? Quantity(At(*content, { "half_width" })) : std::string();
    // For value "1.23" and half width "0.05", the line is "Gehalt: 1.23", the separator, then
    // "0.05". With no half width only the value remains; with no value this part is empty.
    std::string line
        = value.empty() ? std::string() : "Gehalt: " + value + (half.empty() ? "" : " \xB1 " + half);
    return Joined({ line, Text(At(doc, { "verdicts", "linearity" })) });
}

}
