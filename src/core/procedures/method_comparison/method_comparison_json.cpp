/*
 * Builds the JSON document of a stored method comparison with three keys: head, results and
 * verdicts. MethodComparisonJson reads the file and fills results with the checks, the pairs and
 * one object per analysis, each made by a helper. It then adds the verdict flags.
 * MethodComparisonVerdictLine later reads one of those flags back from the finished document to
 * make a summary sentence. Values that are not computable, not known or not judged are written as
 * JSON null, not left out.
 */
#include "procedures/method_comparison/method_comparison_stored.h"

#include "output/result_json.h"
#include "procedures/method_comparison/method_comparison_fields.h"
#include "procedures/procedure_verdict.h"

namespace zam {

namespace {
    // The whole Passing-Bablok entry is null when the fit is not computable. The Kendall values
    // are null when no Kendall result is known.
    TJson PassingBablokJson(const TMvgResult& res)
    {
        const TPassingBablok& pb = res.passingBablok;
        if (!pb.computable)
            return nullptr;
        TJson o;
        o["kendall_tau"] = res.kendallKnown ? JsonReal(res.kendall.tau) : TJson(nullptr);
        o["kendall_p"] = res.kendallKnown ? JsonReal(res.kendall.pPositive) : TJson(nullptr);
        o["applicable"] = res.verdict.passingBablokApplicable;
        PutJsonFields(o, pb, mvg::fields::kPassingBablok);
        return o;
    }

    TJson DemingJson(const TDeming& dm)
    {
        TJson o;
        PutJsonFields(o, dm, mvg::fields::kDeming);
        if (!dm.computable)
            return o;
        // Works on a copy so the stored result stays as read. The loop sets both open flags of
        // slope and intercept from ciComputable. This marks the bounds open when there is no
        // interval and clears any open flag when there is one.
        TDeming shown = dm;
        // without the fits that leave one point out there is no interval
        for (TEstimate* e : { &shown.slope, &shown.intercept })
            e->ci.lowerOpen = e->ci.upperOpen = !dm.ciComputable;
        PutJsonFields(o, shown, mvg::fields::kDemingLine);
        return o;
    }

    TJson BlandAltmanJson(const TBlandAltman& ba)
    {
        TJson o;
        PutJsonFields(o, ba, mvg::fields::kBlandAltman);
        o["loa_lower"] = JsonReal(ba.loaLower.value);
        o["loa_upper"] = JsonReal(ba.loaUpper.value);
        // This is null when the proportional regression could not be computed.
        o["proportional_bias"] = ba.proportionalComputable ? TJson(ba.proportionalBias) : TJson(nullptr);
        return o;
    }

    TJson BiasJson(const TMvgBias& b)
    {
        TJson o;
        o["level"] = JsonReal(b.level);
        // A level without a computable bias keeps only its level and a null bias.
        if (!b.computable) {
            o["bias"] = nullptr;
            return o;
        }
        PutEstimateJson(o, "bias", b.bias);
        o["percent"] = b.hasPercent ? JsonReal(b.percent) : TJson(nullptr);
        o["allowed"] = b.judged ? JsonReal(b.allowed) : TJson(nullptr);
        o["within"] = b.judged ? TJson(b.within) : TJson(nullptr);
        return o;
    }
}

TJson MethodComparisonJson(const TSectionFile& list, const std::string& fileName)
{
    TMvgStored r = ReadStoredMvg(list, fileName);
    const TStoredHead& h = r.head;
    TJson head = JsonHead(h.title, h.method, h.xLine, h.yLine);
    // The level goes in as a number made from the stored level text.
    head["level"] = JsonNumber(r.levelText);

    const TMvgResult& res = r.result;
    TJson results;
    results["evaluated"] = res.evaluated;
    TJson checks = TJson::array();
    for (const std::string& line : r.checkLines)
        checks.push_back(JsonText(line));
    results["checks"] = checks;
    // The unevaluated document keeps all three keys, with verdicts as an empty object, so readers
    // find the same shape.
    if (!res.evaluated)
        return { { "head", head }, { "results", results }, { "verdicts", TJson::object() } };
    results["n"] = res.n;
    TJson pairs = TJson::array();
    for (const TMvgPair& p : res.pairs)
        pairs.push_back({ JsonReal(p.a), JsonReal(p.b) });
    results["pairs"] = pairs;
    results["passing_bablok"] = PassingBablokJson(res);
    results["deming"] = DemingJson(res.deming);
    results["bland_altman"] = BlandAltmanJson(res.blandAltman);
    TJson biases = TJson::array();
    for (const TMvgBias& b : res.biases)
        biases.push_back(BiasJson(b));
    results["bias"] = biases;

    const TMvgVerdict& v = res.verdict;
    TJson verdicts;
    // Any regression other than Deming is written as passing_bablok.
    verdicts["regression"] = v.regression == TMvgRegression::Deming ? "deming" : "passing_bablok";
    PutJsonFields(verdicts, v, mvg::fields::kVerdict);
    verdicts["bias_within_allowed"] = v.biasJudged ? TJson(v.biasWithin) : TJson(nullptr);
    return { { "head", head }, { "results", results }, { "verdicts", verdicts } };
}

std::string MethodComparisonVerdictLine(const TJson& doc)
{
    // Returns an empty line when the flag is missing or null, as it is when the bias was not
    // judged.
    const TJson* within = At(doc, { "verdicts", "bias_within_allowed" });
    if (within == nullptr || !within->is_boolean())
        return {};
    return within->get<bool>() ? "Bias innerhalb der zulässigen Abweichung"
                               : "Bias außerhalb der zulässigen Abweichung";
}

}
