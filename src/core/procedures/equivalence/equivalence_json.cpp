/*
 * Turns an equivalence file into the procedure's JSON document with three parts: head, results and
 * verdicts. It also reduces that document to a one-line verdict. Numbers and texts are read from
 * their fixed line positions in the head, in [VARTEST] and in each test section. The verdicts are
 * derived from the result tables built by GlwVarianceResults and GlwTestResults, the same builders
 * the export uses.
 */
#include "procedures/equivalence/equivalence_stored.h"

#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/result_json.h"
#include "platform/cp1252.h"
#include "procedures/procedure_head.h"
#include "procedures/procedure_verdict.h"

#include <utility>

namespace zam {

namespace {
    using TNamedLine = std::pair<const char*, int>;

    // Named lines of a section: plain number texts, as numbers.
    void AddNumbers(TJson& j, std::initializer_list<TNamedLine> lines, const std::vector<std::string>& texts)
    {
        // A line past the end of the texts is passed as an empty text rather than read out of
        // range.
        static const std::string none;
        for (const auto& [name, line] : lines) {
            auto at = static_cast<std::size_t>(line);
            j[name] = JsonNumber(at < texts.size() ? texts[at] : none);
        }
    }

    // The verdict of a result table: equivalent (null when the table says
    // the evaluation is not possible) and its remarks in order.
    TJson TableVerdict(const TGlwTable& table)
    {
        // A single "not equivalent" remark makes the verdict false, but "not possible" anywhere
        // overrides that and gives null. For example, the remarks "", kNotEquivalent and
        // kNotPossible give equivalent null and keep the two non-blank remarks in row order.
        bool different = false, impossible = false;
        TJson remarks = TJson::array();
        for (const auto& row : table.rows) {
            // the methods' rows repeat their remarks of the head
            if (row.front() == glw::text::kRef || row.front() == glw::text::kCmp)
                continue;
            const std::string& remark = row.back();
            impossible = impossible || remark == glw::text::kNotPossible;
            different = different || remark == glw::text::kNotEquivalent;
            if (!Trim(remark).empty())
                remarks.push_back(JsonText(Trim(remark)));
        }
        return { { "equivalent", impossible ? TJson(nullptr) : TJson(!different) }, { "remarks", remarks } };
    }

    TJson Method(const std::string& method, const std::string& quantity, const std::string& remark)
    {
        return { { "method", JsonText(method) }, { "quantity", JsonNameUnit(quantity) },
            { "remark", JsonText(remark) } };
    }

    // Pairs are cut to the shorter of the two series. Each pair becomes a two-element array of
    // reference and comparison value.
    TJson Test(const TGlwStoredTest& test)
    {
        TJson j;
        j["type"] = test.type;
        j["short_name"] = JsonText(test.shortName);
        j["title"] = JsonText(test.title);
        j["m"] = test.m;
        j["n"] = test.n;
        TJson pairs = TJson::array();
        for (std::size_t i = 0; i < test.ref.size() && i < test.cmp.size(); ++i)
            pairs.push_back({ test.ref[i], test.cmp[i] });
        j["pairs"] = pairs;
        // The two types keep their results at different line positions, so each gets its own name
        // table. Any type other than 1 uses the type-2 table.
        if (test.type == 1) {
            namespace t1 = glw::type1;
            AddNumbers(j,
                { { "n_reference", t1::kN1 }, { "n_comparison", t1::kN2 }, { "sd_reference", t1::kS1 },
                    { "mean_reference", t1::kMean1 }, { "sd_comparison", t1::kS2 },
                    { "mean_comparison", t1::kMean2 }, { "f", t1::kF }, { "f_critical", t1::kFcrit },
                    { "t", t1::kT }, { "t_critical", t1::kTcrit } },
                test.lines);
        } else {
            namespace t2 = glw::type2;
            j["mode"] = test.Mode();
            AddNumbers(j,
                { { "n_evaluated", t2::kNPrime }, { "mean_difference", t2::kMeanDiff },
                    { "sd_difference", t2::kSDiff }, { "t", t2::kT }, { "t_critical", t2::kTcrit },
                    { "sd_reference", t2::kSRef }, { "mean_reference", t2::kMeanRef },
                    { "sd_comparison", t2::kSCmp }, { "mean_comparison", t2::kMeanCmp },
                    { "covariance", t2::kCov }, { "slope", t2::kSlope }, { "intercept", t2::kIntercept },
                    { "chi", t2::kChi }, { "chi_critical", t2::kChiCrit } },
                test.lines);
        }
        return j;
    }
}

// The four probabilities go out as numbers. The stage code stays text.
TJson EquivalenceJson(const TSectionFile& list, const std::string& fileName)
{
    TGlwHead h = ReadGlwHead(list, fileName);
    TJson head;
    head["title"] = JsonText(h.title);
    head["parameter"] = JsonNameUnit(h.parameter);
    head["reference"] = Method(h.refMethod, h.refQuantity, h.refRemark);
    head["comparison"] = Method(h.cmpMethod, h.cmpQuantity, h.cmpRemark);
    head["p_f_test"] = h.levels.pF;
    head["p_grubbs"] = h.levels.pG;
    head["p_t_test"] = h.levels.pT;
    head["p_chi_square"] = h.levels.pChi;
    head["stage"] = JsonText(h.stage);

    namespace vt = glw::vartest;
    TJson variance;
    AddNumbers(variance,
        { { "relative_method_sd_reference", vt::kVxoRef }, { "n_reference", vt::kNRef },
            { "df_reference", vt::kFRef }, { "relative_method_sd_comparison", vt::kVxoCmp },
            { "n_comparison", vt::kNCmp }, { "df_comparison", vt::kFCmp }, { "f", vt::kF },
            { "f_critical", vt::kFcrit } },
        SectionLines(list, glw::section::kVarTest, vt::kLines));

    // the tests by their letters, as the pages and `plot --view` name them
    TJson tests = TJson::object();
    TJson testVerdicts = TJson::object();
    // A test's results and its verdict sit under the same key, its one-letter name.
    for (const TGlwStoredTest& test : ReadGlwTests(list)) {
        std::string letter(1, test.letter);
        tests[letter] = Test(test);
        testVerdicts[letter] = TableVerdict(GlwTestResults(test, h));
    }

    TJson results;
    results["variance_comparison"] = variance;
    results["tests"] = tests;

    TJson verdicts;
    verdicts["variance_comparison"] = TableVerdict(GlwVarianceResults(list, h));
    verdicts["tests"] = testVerdicts;
    // EquivalenceVerdictLine reads only the verdicts part.
    return { { "head", head }, { "results", results }, { "verdicts", verdicts } };
}

namespace {
    // Anything but a boolean gives an empty word, including the null of an impossible evaluation.
    // The caller then leaves that part out.
    std::string EquivalenceWord(const TJson* equivalent)
    {
        if (equivalent == nullptr || !equivalent->is_boolean())
            return {};
        return equivalent->get<bool>() ? "gleichwertig" : "nicht gleichwertig";
    }
}

// Suppose variance is true, test A false and test B null. The line is "Streuungsvergleich:
// gleichwertig; Test A: nicht gleichwertig", and B is dropped. The "; " separator only goes
// between parts. JSON keys are UTF-8 and are converted to CP1252 here.
std::string EquivalenceVerdictLine(const TJson& doc)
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

}
