/*
 * Reads a method comparison file into the computation's input and writes the computed result back
 * as sections. The [HEAD] options are read through a line callback. Each [DATA] cell goes through
 * AddMvgCell, which grows the sample list and reports the decimals that ReadMvgInput keeps the
 * most of. WriteMvgSections fills [RESNUM] as one flat number array and writes one coded-real
 * record per pair and per cusum step, the Kendall line and the check messages. ComputeFile chains
 * reading, computing and writing, and kMethodComparisonEvaluation binds it with the page and
 * export functions.
 */
#include "procedures/method_comparison/method_comparison_calc.h"

#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "procedures/method_comparison/method_comparison_fields.h"
#include "procedures/method_comparison/method_comparison_layout.h"
#include "procedures/method_comparison/method_comparison_stored.h"
#include "procedures/procedure_head.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zam {

namespace {
    // A position past the end, or a negative one that the cast turns into a huge size, gives the
    // fallback, so a short options line reads as the defaults.
    char OptionLetter(const std::string& options, int position, char fallback)
    {
        auto at = static_cast<std::size_t>(position);
        return at < options.size() ? options[at] : fallback;
    }

    // NaN and infinite parses count as missing, just like unreadable text.
    std::optional<double> Number(std::string_view text)
    {
        TParsedNumber v = ParseNumber(text);
        if (!v.Valid() || !std::isfinite(v.value))
            return std::nullopt;
        return v.value;
    }

    double Flag(bool b) { return b ? 1.0 : 0.0; }
}

void ReadMvgHead(const std::function<std::string(int)>& line, TMvgInput& in)
{
    namespace h = mvg::head;
    TParsedNumber level = ParseNumber(line(h::kLevel));
    // An unreadable level or lambda becomes 95 or 1; their ranges are judged later by
    // CheckMethodComparison.
    in.level = level.Valid() ? level.value : 95;
    TParsedNumber lambda = ParseNumber(line(h::kLambda));
    in.lambda = lambda.Valid() ? lambda.value : 1;
    std::string options = line(h::kOptions);
    namespace o = mvg::option;
    // Only 'R' and 'D' choose the other variants; any other letter, lowercase included, gives the
    // default.
    in.lambdaSource = OptionLetter(options, o::kLambdaSource, 'T') == 'R' ? TMvgLambdaSource::Replicates
                                                                          : TMvgLambdaSource::Typed;
    in.difference = OptionLetter(options, o::kDifference, 'A') == 'R' ? TMvgDifference::Relative
                                                                      : TMvgDifference::Absolute;
    in.biasRegression = OptionLetter(options, o::kRegression, 'P') == 'D' ? TMvgRegression::Deming
                                                                          : TMvgRegression::PassingBablok;
    // Fields that are missing or not numbers leave a decision level empty; fields beyond the fixed
    // array are ignored.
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
    // Columns outside id..B3 are dropped and count as empty for the decimals.
    if (col < c::kId || col > c::kB3)
        return kStatusEmpty;
    // Rows outside 1..kMaxRows are not stored, but up to ten of their numbers are kept for the
    // RowBeyondLimit check. Only the last named row is compared, so cells of row 61 in a run add
    // 61 once, while the order 61, 62, 61 names 61 twice. Id cells and blank cells never name a
    // row.
    if (row < 1 || row > mvg::kMaxRows) {
        bool named = !in.rowsBeyond.empty() && in.rowsBeyond.back() == row;
        if (col != c::kId && !Trim(cellText).empty() && !named && in.rowsBeyond.size() < kRowsNamed)
            in.rowsBeyond.push_back(row);
        return kStatusEmpty;
    }
    // Samples grow to the highest row seen; rows in between without cells stay as empty samples,
    // which MvgRows drops.
    if (static_cast<int>(in.samples.size()) < row)
        in.samples.resize(static_cast<std::size_t>(row));
    TMvgSample& s = in.samples[static_cast<std::size_t>(row - 1)];
    std::string text = Trim(cellText);
    // The id is stored even when empty, replacing an earlier id of that row.
    if (col == c::kId) {
        s.id = text;
        return kStatusEmpty;
    }
    if (text.empty())
        return kStatusEmpty;
    // A in the even columns, B in the odd ones; a replicate's place is its column pair
    auto replicate = static_cast<std::size_t>((col - c::kA1) / 2);
    std::vector<std::optional<double>>& cells = (col - c::kA1) % 2 == 0 ? s.a : s.b;
    // Replicates skipped on the way stay nullopt, and MvgRows filters them out as missing.
    if (cells.size() <= replicate)
        cells.resize(replicate + 1);
    // a text that is no number counts as a value that is missing
    cells[replicate] = Number(text);
    // The parse status, which is the count of decimals for a number, is what ReadMvgInput takes
    // the maximum of.
    return ParseNumber(text).status;
}

TMvgInput ReadMvgInput(const TSectionFile& list, int* decimals)
{
    TMvgInput in;
    int head = list.FindSection("[HEAD]").index;
    // Each head line is trimmed before ReadMvgHead parses it.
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

void WriteMvgSections(TSectionFile& list, const TMvgResult& r, int decimals)
{
    namespace rn = mvg::resnum;
    // The array holds the fixed fields before kFirstBias, then one stride-wide block per bias; for
    // example, 2 biases with stride S make kFirstBias + 2S entries.
    std::vector<double> num(static_cast<std::size_t>(rn::kFirstBias) + mvg::bias::kStride * r.biases.size());
    mvg::fields::VisitResNumTables(
        r, [&](const auto& part, const auto& table) { WriteFields(num, 0, part, table); });
    // The decimals and the two choices are written directly, the choices as 1/0 flags.
    num[rn::kDecimals] = static_cast<double>(decimals);
    num[rn::kLambdaSource] = Flag(r.lambda.source == TMvgLambdaSource::Replicates);
    num[rn::kRegression] = Flag(r.verdict.regression == TMvgRegression::Deming);
    // The block of bias i starts at kFirstBias + kStride * i.
    for (std::size_t i = 0; i < r.biases.size(); ++i)
        WriteFields(num, rn::kFirstBias + mvg::bias::kStride * i, r.biases[i], mvg::fields::kBias);
    WriteFiniteSection(list, mvg::section::kResNum, num);

    const TBlandAltman& ba = r.blandAltman;
    // Pairs and their ids go to two sections in the same order, so record i of the pairs section
    // belongs to line i of the id section.
    int pairs = FreshSection(list, mvg::section::kPairs);
    int ids = FreshSection(list, mvg::section::kPairIds);
    for (std::size_t i = 0; i < r.pairs.size(); ++i) {
        std::vector<double> record(mvg::pairdata::kStride, 0.0);
        WriteFields(record, 0, r.pairs[i], mvg::fields::kPair);
        // A pair without a Bland-Altman mean keeps 0 in its mean and difference slots.
        if (i < ba.means.size()) {
            record[mvg::pairdata::kMean] = ba.means[i];
            record[mvg::pairdata::kDifference] = ba.differences[i];
        }
        // Each record is kStride coded reals in a row, so pair i starts at value i * kStride.
        for (double x : record)
            list.AddCodedReal(pairs, x);
        list.AddLine(ids, r.pairs[i].id);
    }
    int cusum = FreshSection(list, mvg::section::kCusum);
    for (const TCusumStep& s : r.passingBablok.cusum) {
        std::vector<double> record(mvg::cusumdata::kStride);
        WriteFields(record, 0, s, mvg::fields::kCusumStep);
        for (double x : record)
            list.AddCodedReal(cusum, x);
    }
    // The Kendall line holds tau, the p for a positive correlation, and two 1/0 flags: whether p
    // is exact and whether Passing-Bablok applies.
    const std::vector<double> kendall { r.kendall.tau, r.kendall.pPositive, Flag(r.kendall.exact),
        Flag(r.verdict.passingBablokApplicable) };
    WriteFiniteSection(list, mvg::section::kKendall, kendall);
    int checks = FreshSection(list, mvg::section::kChecks);
    // A message with '\r' breaks is stored as one line per part.
    for (const TMvgCheck& c : r.checks)
        for (const std::string& part : SplitFields(MvgCheckMessage(c), '\r'))
            list.AddLine(checks, part);
}

namespace {
    // The file name is not used, and the result is written whatever its checks hold, so the file
    // always counts as changed and is saved.
    TComputed ComputeFile(TSectionFile& list, const std::string&)
    {
        int decimals = 0;
        TMvgInput input = ReadMvgInput(list, &decimals);
        WriteMvgSections(list, ComputeMethodComparison(input), decimals);
        return TComputed::Changed;
    }
}

// Binds the output control line of the .mvg kind to the computation, the page builder and the
// export.
const TEvaluationFunctions kMethodComparisonEvaluation { mvg::kFile.ioOutputLine, ComputeFile,
    MethodComparisonPages, ExportMethodComparison };

}
