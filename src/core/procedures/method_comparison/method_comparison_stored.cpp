/*
 * Reads an evaluated method comparison file back into a TMvgStored and turns its numbers into
 * display text. ReadStoredMvg copies the head lines, parses the allowed difference and collects
 * the check lines first. Only when [RESNUM] holds at least kCount reals does it go on to fill the
 * result: from the fixed positions of [RESNUM], then up to three bias records after them, then the
 * Kendall section, and finally the pair and CUSUM records when the result says it was evaluated.
 * The formatting members choose a text per field format: data values get two decimals more than
 * stored, ratios get four, and non-finite values get the not-computable text.
 */
#include "procedures/method_comparison/method_comparison_stored.h"

#include "base/bounds.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "procedures/method_comparison/method_comparison_fields.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // The reals of a section with a stride, cut to whole records.
    std::vector<double> Records(const TSectionFile& list, const char* section, int stride)
    {
        // The stride must be positive, since it is used as a divisor; cutting off the trailing
        // partial record lets callers read base to base + stride - 1 without a range check, e.g.
        // 23 reals with stride 5 keep 20, four records.
        std::vector<double> v = SectionReals(list, section);
        v.resize(v.size() - v.size() % static_cast<std::size_t>(stride));
        return v;
    }

    void ReadResNum(const std::vector<double>& num, TMvgStored& s)
    {
        namespace rn = mvg::resnum;
        namespace f = mvg::fields;
        TMvgResult& r = s.result;
        // Each part of the result that the visitor names is read from [RESNUM] at offset 0 through
        // its own field table, so this must run before the lines below that copy values out of
        // those parts.
        f::VisitResNumTables(r, [&](auto& part, const auto& table) { ReadFields(num, 0, part, table); });
        // ReadStoredMvg calls this only when num holds at least kCount reals, so the fixed indices
        // used here are in range.
        s.decimals = StoredDecimals(num[rn::kDecimals]);
        // Flags are stored as reals, so anything above 0.5 counts as set.
        r.lambda.source
            = num[rn::kLambdaSource] > 0.5 ? TMvgLambdaSource::Replicates : TMvgLambdaSource::Typed;
        // The lambda value comes from the Deming part that the table read just filled.
        r.lambda.value = r.deming.lambda;
        r.lambda.determined = true;
        // The Bland-Altman count starts as the overall n; ReadPairs may lower both afterwards.
        r.blandAltman.n = r.n;
        r.verdict.regression
            = num[rn::kRegression] > 0.5 ? TMvgRegression::Deming : TMvgRegression::PassingBablok;
    }

    // The records after the fixed positions of [RESNUM], one a decision level.
    void ReadBiases(const std::vector<double>& num, TMvgResult& r)
    {
        namespace b = mvg::bias;
        // The loop stops after three records or when the next record would run past the end; a
        // section with room for two and a half records after kFirstBias yields two.
        for (std::size_t base = mvg::resnum::kFirstBias;
             base + b::kStride <= num.size() && r.biases.size() < 3; base += b::kStride)
            ReadFields(num, base, r.biases.emplace_back(), mvg::fields::kBias);
    }

    void ReadKendall(const TSectionFile& list, TMvgResult& r)
    {
        namespace k = mvg::kendall;
        std::vector<double> num = SectionReals(list, mvg::section::kKendall);
        // With fewer than kCount reals the Kendall part is left as it was and only kendallKnown
        // says so.
        r.kendallKnown = static_cast<int>(num.size()) >= k::kCount;
        if (!r.kendallKnown)
            return;
        r.kendall.computable = true;
        r.kendall.tau = num[k::kTau];
        r.kendall.pPositive = num[k::kP];
        r.kendall.exact = num[k::kExact] != 0;
        // The Kendall section also carries the verdict on whether Passing-Bablok applies.
        r.verdict.passingBablokApplicable = num[k::kApplicable] != 0;
    }

    void ReadPairs(const TSectionFile& list, TMvgStored& s)
    {
        namespace p = mvg::pairdata;
        TMvgResult& r = s.result;
        std::vector<double> v = Records(list, mvg::section::kPairs, p::kStride);
        std::vector<std::string> ids;
        TSectionRef idSection = list.FindSection(mvg::section::kPairIds);
        // An index of 0 is taken to mean the section is absent, and the ids then stay empty.
        if (idSection.index != 0)
            list.CopySectionTo(idSection.index, ids);
        for (std::size_t base = 0; base < v.size(); base += p::kStride) {
            TMvgPair& pair = r.pairs.emplace_back();
            ReadFields(v, base, pair, mvg::fields::kPair);
            std::size_t i = r.pairs.size() - 1;
            // Ids match pairs by position; pairs beyond the stored id lines get an empty id.
            pair.id = i < ids.size() ? ids[i] : std::string();
            // The Bland-Altman means and differences are taken from the same records, in pair
            // order.
            r.blandAltman.means.push_back(v[base + p::kMean]);
            r.blandAltman.differences.push_back(v[base + p::kDifference]);
        }
        // a damaged file names no more pairs than it holds
        r.n = std::min(r.n, static_cast<int>(r.pairs.size()));
        // Kept equal to the clamped n so the Bland-Altman part never counts more pairs than the
        // pair list holds.
        r.blandAltman.n = r.n;

        namespace c = mvg::cusumdata;
        std::vector<double> cs = Records(list, mvg::section::kCusum, c::kStride);
        for (std::size_t base = 0; base < cs.size(); base += c::kStride) {
            TCusumStep step;
            ReadFields(cs, base, step, mvg::fields::kCusumStep);
            // Only steps whose point is below the clamped n are kept; with n at 12, a step at
            // point 12 is dropped.
            if (step.point < r.n)
                r.passingBablok.cusum.push_back(step);
        }
    }
}

// Relative differences are percentages, so "%" replaces B's unit.
std::string TMvgStored::DifferenceUnit() const { return result.blandAltman.relative ? "%" : bUnit; }

// The level is a fraction, so 0.95 becomes "95 %"; the -4 allows up to four decimals, as the UpTo4
// format does.
std::string TMvgStored::LevelCaption() const { return FormatFixed(-4, 100 * result.level) + " %"; }

std::string TMvgStored::Value(double v) const
{
    // NaN and infinite values are written as the not-computable text instead of a number.
    if (!std::isfinite(v))
        return mvg::text::kNotComputable;
    // Two decimals more than stored, capped at 10: stored 3 gives 5, stored 9 gives 10.
    return FormatFixedSignificant(std::min(decimals + 2, 10), v, kResultDigits);
}

std::string MvgRatio(double v)
{
    return std::isfinite(v) ? FormatFixedSignificant(4, v, kResultDigits) : mvg::text::kNotComputable;
}

std::string TMvgStored::Text(TFieldFormat format, double v) const
{
    // TFieldFormat::None, and any value not listed here, yields an empty text.
    switch (format) {
    case TFieldFormat::Data:
        return Value(v);
    case TFieldFormat::Ratio:
        return MvgRatio(v);
    case TFieldFormat::Fixed4:
        return FormatFixed(4, v);
    case TFieldFormat::UpTo4:
        return FormatFixed(-4, v);
    case TFieldFormat::Difference:
        // A relative difference is a percentage and gets four decimals rather than the data's
        // scale.
        return result.blandAltman.relative ? FormatFixed(4, v) : Value(v);
    case TFieldFormat::None:
        break;
    }
    return {};
}

bool TMvgStored::RatioOf(TFieldFormat format) const
{
    // Matches Text: relative differences are treated as ratios, just as they are formatted apart
    // from the data's scale.
    return format == TFieldFormat::Ratio
        || (format == TFieldFormat::Difference && result.blandAltman.relative);
}

std::string TMvgStored::UnitOf(TFieldUnit unit) const
{
    switch (unit) {
    case TFieldUnit::Y:
        return bUnit;
    case TFieldUnit::Difference:
        return DifferenceUnit();
    case TFieldUnit::None:
        break;
    }
    return {};
}

std::string TMvgStored::Interval(const TInterval& ci, bool ratio) const
{
    auto bound = [&](double x, bool open) {
        // An open bound shows the open text whatever its number, e.g. "[1.02; offen]".
        return open ? std::string(mvg::text::kOpen) : ratio ? MvgRatio(x) : Value(x);
    };
    return "[" + bound(ci.lower, ci.lowerOpen) + "; " + bound(ci.upper, ci.upperOpen) + "]";
}

std::optional<TMvgAllowed> ParseMvgAllowed(std::string_view line)
{
    std::vector<std::string> fields = SplitFields(line);
    // An empty line or a blank first field means no allowed difference was given.
    if (fields.empty() || Trim(fields[0]).empty())
        return std::nullopt;
    TParsedNumber v = ParseNumber(fields[0]);
    // Only a second field that is exactly "%" after trimming makes it a percentage; anything else
    // is absolute.
    bool percent = fields.size() > 1 && Trim(fields[1]) == "%";
    // a text that is no number is kept as 0, which the checks refuse
    return TMvgAllowed { v.Valid() ? v.value : 0.0,
        percent ? TMvgAllowedUnit::Percent : TMvgAllowedUnit::Absolute };
}

TMvgStored ReadStoredMvg(const TSectionFile& list, const std::string& fileName)
{
    TMvgStored s;
    s.head = ReadStoredHead(list, fileName);
    s.methodA = s.head.xLine;
    s.methodB = s.head.yLine;
    s.aName = s.head.xName;
    s.aUnit = s.head.xUnit;
    s.bName = s.head.yName;
    s.bUnit = s.head.yUnit;
    s.levelText = Trim(s.head.Line(mvg::head::kLevel));
    s.allowed = ParseMvgAllowed(s.head.Line(mvg::head::kAllowed));
    std::vector<double> num = SectionReals(list, mvg::section::kResNum);
    // Results count as computed only when [RESNUM] is long enough for every fixed position.
    s.computed = static_cast<int>(num.size()) >= mvg::resnum::kCount;
    TSectionRef checks = list.FindSection(mvg::section::kChecks);
    // The check lines are collected before the computed test, so they are present even when no
    // results are stored.
    if (checks.index != 0)
        list.CopySectionTo(checks.index, s.checkLines);
    // Without results the caller gets only the head fields, the allowed difference and the check
    // lines.
    if (!s.computed)
        return s;
    // The order matters: ReadPairs clamps the n that ReadResNum read, and evaluated comes from the
    // data read here.
    ReadResNum(num, s);
    ReadBiases(num, s.result);
    ReadKendall(list, s.result);
    if (s.result.evaluated)
        ReadPairs(list, s);
    return s;
}

}
