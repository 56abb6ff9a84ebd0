#include "procedures/variance_homogeneity/variance_homogeneity_stored.h"

#include "base/text_utils.h"
#include "output/result_json.h"
#include "procedures/procedure_verdict.h"

namespace zam {

namespace {
    TJson Series(const TVarHomStored& r, int series)
    {
        bool low = series == 1;
        const std::vector<double>& values = low ? r.values1 : r.values2;
        TJson marks = TJson::array();
        for (std::size_t i = 0; i < values.size(); ++i)
            marks.push_back(r.Mark(series, static_cast<int>(i)));
        return { { "x", JsonNumber(low ? r.xminText : r.xmaxText) }, { "n", low ? r.n1 : r.n2 },
            { "mean", JsonReal(low ? r.mean1 : r.mean2) }, { "sd", JsonReal(low ? r.s1 : r.s2) },
            { "values", JsonReals(values) }, { "outliers", marks } };
    }
}

TJson VarianceHomogeneityJson(const TSectionFile& list, const std::string& fileName)
{
    namespace rs = vho::results;
    TVarHomStored r = ReadStoredVarHom(list, fileName);
    const TStoredHead& h = r.head;
    TJson head = JsonHead(h.title, h.method, h.xLine, h.yLine);
    head["x_min"] = JsonNumber(r.xminText);
    head["x_max"] = JsonNumber(r.xmaxText);
    head["p"] = JsonNumber(r.pText);

    TJson results;
    results["low"] = Series(r, 1);
    results["high"] = Series(r, 2);
    TJson test = nullptr;
    if (r.Applicable())
        test = { { "f", JsonQuantity(r.R(rs::kF)) }, { "df1", JsonNumber(r.R(rs::kF1)) },
            { "df2", JsonNumber(r.R(rs::kF2)) }, { "probability", JsonProbability(r.R(rs::kP)) },
            { "f_critical", JsonQuantity(r.R(rs::kFcrit)) }, { "significant", r.Significant() } };
    results["f_test"] = test;

    TJson verdicts;
    verdicts["f_test"] = !r.Applicable() ? JsonText(Trim(vho::text::kNotApplicable))
        : r.Significant()                ? JsonText(Trim(vho::text::kDiffer))
                                         : JsonText(Trim(vho::text::kEqual));
    return { { "head", head }, { "results", results }, { "verdicts", verdicts } };
}

std::string VarianceHomogeneityVerdictLine(const TJson& doc)
{
    return Text(At(doc, { "verdicts", "f_test" }));
}

}
