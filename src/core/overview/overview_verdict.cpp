#include "overview/overview_verdict.h"

#include "output/result_json.h"
#include "platform/cp1252.h"
#include "procedures/procedure_registry.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace zam {

namespace {
    const TJson* At(const TJson& j, std::initializer_list<std::string_view> keys)
    {
        const TJson* at = &j;
        for (std::string_view k : keys) {
            if (!at->is_object())
                return nullptr;
            auto it = at->find(k);
            if (it == at->end())
                return nullptr;
            at = &*it;
        }
        return at;
    }

    // A text of the document (UTF-8) as the program's text; empty when it is none.
    std::string Text(const TJson* j)
    {
        return j != nullptr && j->is_string() ? Utf8ToCp1252(j->get<std::string>()) : std::string();
    }

    // A quantity's page text with its unit, when the text does not end with it.
    std::string Quantity(const TJson* q)
    {
        if (q == nullptr)
            return {};
        std::string text = Text(At(*q, { "text" }));
        std::string unit = Text(At(*q, { "unit" }));
        if (text.empty())
            return {};
        if (!unit.empty() && !text.ends_with(unit))
            text += " " + unit;
        return text;
    }

    std::string Joined(std::initializer_list<std::string> parts)
    {
        std::string out;
        for (const std::string& p : parts)
            if (!p.empty())
                out += (out.empty() ? "" : "; ") + p;
        return out;
    }

    bool IsQuadratic(const TJson& doc) { return Text(At(doc, { "results", "decision" })) == "2"; }

    std::string Degree(const TJson& doc)
    {
        if (At(doc, { "results", "decision" }) == nullptr)
            return {};
        return IsQuadratic(doc) ? "Entscheidung: Kalibrierfunktion 2. Grades"
                                : "Entscheidung: lineare Kalibrierung";
    }

    std::string Calibration(const TJson& doc)
    {
        std::string range = Text(
            At(doc, { "verdicts", IsQuadratic(doc) ? "quadratic_working_range" : "linear_working_range" }));
        return Joined({ Degree(doc), Text(At(doc, { "verdicts", "mandel" })), range });
    }

    std::string BlankValue(const TJson& doc)
    {
        std::string limit
            = Quantity(At(doc, { "results", IsQuadratic(doc) ? "quadratic" : "linear", "detection_limit" }));
        return limit.empty() ? std::string() : "Nachweisgrenze xNG: " + limit;
    }

    std::string RecoveryFunction(const TJson& doc)
    {
        return Text(At(doc, { "verdicts", IsQuadratic(doc) ? "quadratic" : "linear" }));
    }

    std::string StandardAddition(const TJson& doc)
    {
        const TJson* content = At(doc, { "results", "content" });
        std::string value = content != nullptr ? Quantity(At(*content, { "value" })) : std::string();
        std::string half = content != nullptr ? Quantity(At(*content, { "half_width" })) : std::string();
        std::string line
            = value.empty() ? std::string() : "Gehalt: " + value + (half.empty() ? "" : " \xB1 " + half);
        return Joined({ line, Text(At(doc, { "verdicts", "linearity" })) });
    }

    std::string SampleAnalysis(const TJson& doc)
    {
        const TJson* samples = At(doc, { "results", "samples" });
        if (samples == nullptr || !samples->is_array())
            return {};
        return std::to_string(samples->size())
            + (samples->size() == 1 ? " Probe ausgewertet" : " Proben ausgewertet");
    }

    std::string Uncertainty(const TJson& doc)
    {
        std::string u = Quantity(At(doc, { "results", "U" }));
        std::string absolute = Quantity(At(doc, { "results", "U_abs" }));
        if (u.empty())
            return {};
        return "Erweiterte Messunsicherheit U: " + u + (absolute.empty() ? "" : " (" + absolute + ")");
    }

    std::string EquivalenceWord(const TJson* equivalent)
    {
        if (equivalent == nullptr || !equivalent->is_boolean())
            return {};
        return equivalent->get<bool>() ? "gleichwertig" : "nicht gleichwertig";
    }

    std::string Equivalence(const TJson& doc)
    {
        std::string out;
        std::string variance = EquivalenceWord(At(doc, { "verdicts", "variance_comparison", "equivalent" }));
        if (!variance.empty())
            out = "Streuungsvergleich: " + variance;
        const TJson* tests = At(doc, { "verdicts", "tests" });
        if (tests != nullptr && tests->is_object())
            for (const auto& [name, test] : tests->items()) {
                std::string word = EquivalenceWord(At(test, { "equivalent" }));
                if (!word.empty())
                    out += (out.empty() ? "" : "; ") + ("Test " + Utf8ToCp1252(name) + ": " + word);
            }
        return out;
    }

    std::string MethodComparison(const TJson& doc)
    {
        const TJson* within = At(doc, { "verdicts", "bias_within_allowed" });
        if (within == nullptr || !within->is_boolean())
            return {};
        return within->get<bool>() ? "Bias innerhalb der zulässigen Abweichung"
                                   : "Bias außerhalb der zulässigen Abweichung";
    }

    std::string VarianceHomogeneity(const TJson& doc) { return Text(At(doc, { "verdicts", "f_test" })); }

    struct TVerdictOf {
        std::string_view stem;
        std::string (*line)(const TJson& doc);
    };
    constexpr TVerdictOf kVerdicts[] = {
        { "calibration", Calibration },
        { "variance_homogeneity", VarianceHomogeneity },
        { "recovery_function", RecoveryFunction },
        { "blank_value", BlankValue },
        { "standard_addition", StandardAddition },
        { "sample_analysis", SampleAnalysis },
        { "uncertainty", Uncertainty },
        { "equivalence", Equivalence },
        { "method_comparison", MethodComparison },
        { "qc_uncertainty", Uncertainty },
    };

    // A kind not in the table: its first verdict that is a text.
    std::string FirstVerdict(const TJson& doc)
    {
        const TJson* verdicts = At(doc, { "verdicts" });
        if (verdicts != nullptr && verdicts->is_object())
            for (const auto& item : verdicts->items())
                if (item.value().is_string())
                    return Utf8ToCp1252(item.value().get<std::string>());
        return {};
    }
}

std::string VerdictLine(const TSectionFile& list, const std::string& fileName, int kind)
{
    const TProcedureDescriptor* d = FindProcedure(kind);
    if (d == nullptr || d->json == nullptr)
        return {};
    TJson doc = d->json(list, fileName);
    for (const TVerdictOf& v : kVerdicts)
        if (d->stem == v.stem)
            return v.line(doc);
    return FirstVerdict(doc);
}

}
