#include "procedures/method_comparison/method_comparison_calc.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "procedures/method_comparison/method_comparison_layout.h"
#include "procedures/method_comparison/method_comparison_stored.h"
#include "procedures/procedure_head.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zam {

namespace {
    char OptionLetter(const std::string& options, int position, char fallback)
    {
        auto at = static_cast<std::size_t>(position);
        return at < options.size() ? options[at] : fallback;
    }

    std::optional<double> Number(std::string_view text)
    {
        TParsedNumber v = ParseNumber(text);
        if (!v.Valid() || !std::isfinite(v.value))
            return std::nullopt;
        return v.value;
    }

    double Flag(bool b) { return b ? 1.0 : 0.0; }

    void AddEstimate(std::vector<double>& v, const TEstimate& e)
    {
        v.insert(v.end(), { e.value, e.ci.lower, e.ci.upper });
    }
}

void ReadMvgHead(const std::function<std::string(int)>& line, TMvgInput& in)
{
    namespace h = mvg::head;
    TParsedNumber level = ParseNumber(line(h::kLevel));
    in.level = level.Valid() ? level.value : 95;
    TParsedNumber lambda = ParseNumber(line(h::kLambda));
    in.lambda = lambda.Valid() ? lambda.value : 1;
    std::string options = line(h::kOptions);
    namespace o = mvg::option;
    in.lambdaSource = OptionLetter(options, o::kLambdaSource, 'T') == 'R' ? TMvgLambdaSource::Replicates
                                                                          : TMvgLambdaSource::Typed;
    in.difference = OptionLetter(options, o::kDifference, 'A') == 'R' ? TMvgDifference::Relative
                                                                      : TMvgDifference::Absolute;
    in.biasRegression = OptionLetter(options, o::kRegression, 'P') == 'D' ? TMvgRegression::Deming
                                                                          : TMvgRegression::PassingBablok;
    std::vector<std::string> levels = SplitFields(line(h::kDecisionLevels));
    for (std::size_t k = 0; k < in.decisionLevels.size(); ++k)
        in.decisionLevels[k] = k < levels.size() ? Number(Trim(levels[k])) : std::nullopt;
    in.allowed = ParseMvgAllowed(line(h::kAllowed));
}

int AddMvgCell(TMvgInput& in, int row, int col, std::string_view cellText)
{
    namespace c = mvg::column;
    // a few rows name a damaged file well enough
    constexpr std::size_t kRowsNamed = 10;
    if (col < c::kId || col > c::kB3)
        return kStatusEmpty;
    if (row < 1 || row > mvg::kMaxRows) {
        bool named = !in.rowsBeyond.empty() && in.rowsBeyond.back() == row;
        if (col != c::kId && !Trim(cellText).empty() && !named && in.rowsBeyond.size() < kRowsNamed)
            in.rowsBeyond.push_back(row);
        return kStatusEmpty;
    }
    if (static_cast<int>(in.samples.size()) < row)
        in.samples.resize(static_cast<std::size_t>(row));
    TMvgSample& s = in.samples[static_cast<std::size_t>(row - 1)];
    std::string text = Trim(cellText);
    if (col == c::kId) {
        s.id = text;
        return kStatusEmpty;
    }
    if (text.empty())
        return kStatusEmpty;
    // A in the even columns, B in the odd ones; a replicate's place is its column pair
    auto replicate = static_cast<std::size_t>((col - c::kA1) / 2);
    std::vector<std::optional<double>>& cells = (col - c::kA1) % 2 == 0 ? s.a : s.b;
    if (cells.size() <= replicate)
        cells.resize(replicate + 1);
    // a text that is no number counts as a value that is missing
    cells[replicate] = Number(text);
    return ParseNumber(text).status;
}

TMvgInput ReadMvgInput(const TSList& list, int* decimals)
{
    TMvgInput in;
    int head = list.FindSection("[HEAD]").index;
    ReadMvgHead([&](int i) { return Trim(list.GetLine(head, i)); }, in);
    int most = 0;
    TSectionRef data = list.FindSection("[DATA]");
    for (int j = 0; j < data.count; ++j) {
        TCellLine cell = list.GetCell(data.index, j);
        most = std::max(most, AddMvgCell(in, cell.row, cell.col, cell.text));
    }
    if (decimals != nullptr)
        *decimals = std::clamp(most, 0, 20);
    return in;
}

void WriteMvgSections(TSList& list, const TMvgResult& r, int decimals)
{
    const TPassingBablok& pb = r.passingBablok;
    const TDeming& dm = r.deming;
    const TBlandAltman& ba = r.blandAltman;
    const TMvgVerdict& v = r.verdict;
    std::vector<double> num { Flag(r.evaluated), static_cast<double>(r.n), r.level,
        static_cast<double>(decimals), Flag(pb.computable) };
    AddEstimate(num, pb.slope);
    num.insert(num.end(), { Flag(pb.slope.ci.lowerOpen), Flag(pb.slope.ci.upperOpen) });
    AddEstimate(num, pb.intercept);
    num.insert(num.end(),
        { Flag(pb.intercept.ci.lowerOpen), Flag(pb.intercept.ci.upperOpen), static_cast<double>(pb.slopes),
            static_cast<double>(pb.shift), static_cast<double>(pb.above), static_cast<double>(pb.below),
            pb.cusumMax, pb.cusumStatistic, pb.cusumCritical, Flag(pb.linear),
            Flag(r.lambda.source == TMvgLambdaSource::Replicates), r.lambda.sdA, r.lambda.sdB,
            static_cast<double>(r.lambda.dfA), static_cast<double>(r.lambda.dfB), Flag(dm.computable),
            Flag(dm.ciComputable), dm.lambda });
    AddEstimate(num, dm.slope);
    AddEstimate(num, dm.intercept);
    num.insert(num.end(), { dm.slopeSe, dm.interceptSe, dm.t, Flag(ba.relative) });
    AddEstimate(num, ba.meanDifference);
    num.push_back(ba.sdDifference);
    AddEstimate(num, ba.loaLower);
    AddEstimate(num, ba.loaUpper);
    num.insert(num.end(), { ba.t, Flag(ba.proportionalComputable) });
    AddEstimate(num, ba.proportionalSlope);
    num.insert(num.end(),
        { ba.proportionalIntercept, Flag(ba.proportionalBias), Flag(v.regression == TMvgRegression::Deming),
            Flag(v.passingBablok.slopeContainsOne), Flag(v.passingBablok.interceptContainsZero),
            Flag(v.deming.slopeContainsOne), Flag(v.deming.interceptContainsZero), Flag(v.biasJudged),
            Flag(v.biasWithin), dm.covariance });
    for (const TMvgBias& b : r.biases)
        num.insert(num.end(),
            { b.level, Flag(b.computable), b.bias.value, b.bias.ci.lower, b.bias.ci.upper,
                Flag(b.bias.ci.lowerOpen), Flag(b.bias.ci.upperOpen), Flag(b.hasPercent), b.percent,
                Flag(b.judged), b.allowed, Flag(b.within), Flag(b.ciWithin) });
    WriteFiniteSection(list, mvg::section::kResNum, num);

    int pairs = FreshSection(list, mvg::section::kPairs);
    int ids = FreshSection(list, mvg::section::kPairIds);
    for (std::size_t i = 0; i < r.pairs.size(); ++i) {
        const TMvgPair& p = r.pairs[i];
        bool analysed = i < ba.means.size();
        for (double x : { static_cast<double>(p.row), p.a, p.b, static_cast<double>(p.countA),
                 static_cast<double>(p.countB), analysed ? ba.means[i] : 0.0,
                 analysed ? ba.differences[i] : 0.0 })
            list.AddCodedReal(pairs, x);
        list.AddLine(ids, p.id);
    }
    int cusum = FreshSection(list, mvg::section::kCusum);
    for (const TCusumStep& s : pb.cusum)
        for (double x : { static_cast<double>(s.point), s.residual, s.score, s.cusum })
            list.AddCodedReal(cusum, x);
    const std::vector<double> kendall { r.kendall.tau, r.kendall.pPositive, Flag(r.kendall.exact),
        Flag(v.passingBablokApplicable) };
    WriteFiniteSection(list, mvg::section::kKendall, kendall);
    int checks = FreshSection(list, mvg::section::kChecks);
    for (const TMvgCheck& c : r.checks)
        for (const std::string& part : SplitFields(MvgCheckMessage(c), '\r'))
            list.AddLine(checks, part);
}

namespace {
    TComputed ComputeFile(TSList& list, const std::string&)
    {
        int decimals = 0;
        TMvgInput input = ReadMvgInput(list, &decimals);
        WriteMvgSections(list, ComputeMethodComparison(input), decimals);
        return TComputed::Changed;
    }
}

const TEvaluationFunctions kMethodComparisonEvaluation { mvg::kFile.ioOutputLine, ComputeFile,
    MethodComparisonPages, ExportMethodComparison };

}
