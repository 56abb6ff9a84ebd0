#include "procedures/method_comparison/method_comparison_stored.h"

#include "output/result_json.h"

namespace zam {

namespace {
    // An open bound has no value.
    TJson Bound(double v, bool open) { return open ? TJson(nullptr) : JsonReal(v); }

    void AddEstimate(TJson& obj, const char* name, const TEstimate& e)
    {
        std::string n = name;
        obj[n] = JsonReal(e.value);
        obj[n + "_lower"] = Bound(e.ci.lower, e.ci.lowerOpen);
        obj[n + "_upper"] = Bound(e.ci.upper, e.ci.upperOpen);
    }

    TJson PassingBablokJson(const TMvgResult& res)
    {
        const TPassingBablok& pb = res.passingBablok;
        if (!pb.computable)
            return nullptr;
        TJson o;
        o["kendall_tau"] = res.kendallKnown ? JsonReal(res.kendall.tau) : TJson(nullptr);
        o["kendall_p"] = res.kendallKnown ? JsonReal(res.kendall.pPositive) : TJson(nullptr);
        o["applicable"] = res.verdict.passingBablokApplicable;
        AddEstimate(o, "slope", pb.slope);
        AddEstimate(o, "intercept", pb.intercept);
        o["linear"] = pb.linear;
        o["slopes"] = pb.slopes;
        o["shift"] = pb.shift;
        o["cusum_statistic"] = JsonReal(pb.cusumStatistic);
        o["cusum_critical"] = JsonReal(pb.cusumCritical);
        return o;
    }

    TJson DemingJson(const TDeming& dm)
    {
        TJson o;
        o["lambda"] = JsonReal(dm.lambda);
        if (!dm.computable)
            return o;
        TEstimate slope = dm.slope, intercept = dm.intercept;
        // without the fits that leave one point out there is no interval
        for (TEstimate* e : { &slope, &intercept })
            e->ci.lowerOpen = e->ci.upperOpen = !dm.ciComputable;
        AddEstimate(o, "slope", slope);
        AddEstimate(o, "intercept", intercept);
        return o;
    }

    TJson BlandAltmanJson(const TBlandAltman& ba)
    {
        TJson o;
        o["relative"] = ba.relative;
        o["mean_difference"] = JsonReal(ba.meanDifference.value);
        o["mean_difference_lower"] = JsonReal(ba.meanDifference.ci.lower);
        o["mean_difference_upper"] = JsonReal(ba.meanDifference.ci.upper);
        o["sd_difference"] = JsonReal(ba.sdDifference);
        o["loa_lower"] = JsonReal(ba.loaLower.value);
        o["loa_upper"] = JsonReal(ba.loaUpper.value);
        o["proportional_bias"] = ba.proportionalComputable ? TJson(ba.proportionalBias) : TJson(nullptr);
        return o;
    }

    TJson BiasJson(const TMvgBias& b)
    {
        TJson o;
        o["level"] = JsonReal(b.level);
        if (!b.computable) {
            o["bias"] = nullptr;
            return o;
        }
        AddEstimate(o, "bias", b.bias);
        o["percent"] = b.hasPercent ? JsonReal(b.percent) : TJson(nullptr);
        o["allowed"] = b.judged ? JsonReal(b.allowed) : TJson(nullptr);
        o["within"] = b.judged ? TJson(b.within) : TJson(nullptr);
        return o;
    }
}

TJson MethodComparisonJson(const TSList& list, const std::string& fileName)
{
    TMvgStored r = ReadStoredMvg(list, fileName);
    const TStoredHead& h = r.head;
    TJson head = JsonHead(h.title, h.method, h.xLine, h.yLine);
    head["level"] = JsonNumber(r.levelText);

    const TMvgResult& res = r.result;
    TJson results;
    results["evaluated"] = res.evaluated;
    TJson checks = TJson::array();
    for (const std::string& line : r.checkLines)
        checks.push_back(JsonText(line));
    results["checks"] = checks;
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
    verdicts["regression"] = v.regression == TMvgRegression::Deming ? "deming" : "passing_bablok";
    verdicts["passing_bablok_slope_contains_1"] = v.passingBablok.slopeContainsOne;
    verdicts["passing_bablok_intercept_contains_0"] = v.passingBablok.interceptContainsZero;
    verdicts["deming_slope_contains_1"] = v.deming.slopeContainsOne;
    verdicts["deming_intercept_contains_0"] = v.deming.interceptContainsZero;
    verdicts["bias_within_allowed"] = v.biasJudged ? TJson(v.biasWithin) : TJson(nullptr);
    return { { "head", head }, { "results", results }, { "verdicts", verdicts } };
}

}
