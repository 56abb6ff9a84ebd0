#include "charts/chart_limits.h"

#include "base/bounds.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "charts/chart_exclusions.h"
#include "charts/chart_kind.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

namespace zam {

using namespace chart;

namespace {
    constexpr std::array<double, 9> kControlFactors
        = { 3.267, 2.575, 2.282, 2.115, 2.004, 1.924, 1.864, 1.816, 1.777 };
    constexpr std::array<double, 9> kWarningFactors
        = { 2.809, 2.176, 1.935, 1.804, 1.721, 1.661, 1.616, 1.582, 1.553 };

    std::size_t FactorIndex(int n) { return static_cast<std::size_t>(ClampInt(n, 2, 10) - 2); }

    // A limit that overflowed stays the largest finite number of its sign.
    double Bounded(double x)
    {
        if (std::isnan(x))
            return 0;
        return std::clamp(x, -DBL_MAX, DBL_MAX);
    }

    std::string Line(const TSectionFile& list, const char* section, int j)
    {
        return list.GetLine(list.FindSection(section).index, j);
    }

    double ExclusionPercent(const TSectionFile& list)
    {
        return ChartNumber(Line(list, kParams, kParamExclusion));
    }
    int Parallel(const TSectionFile& list)
    {
        return RoundClamped(ChartNumber(Line(list, kParams, kParamParallel)));
    }

    std::array<std::string, kLimCount> Texts(const TLimitNumbers& l, const auto& format)
    {
        return { format(l.mean), format(l.sd), format(l.upperExcl), format(l.upperCtrl), format(l.upperWarn),
            format(l.lowerWarn), format(l.lowerCtrl), format(l.lowerExcl), std::to_string(l.count) };
    }

    int StartOf(const std::string& line) { return ParseLimitLine(line).start; }

    std::string WithStart(const std::string& line, int start)
    {
        std::string rest = line.size() > 5 ? line.substr(5) : std::string();
        std::string head = std::to_string(start);
        if (head.size() < 4)
            head.insert(0, 4 - head.size(), ' ');
        return head + " " + rest;
    }

    // Step 3 of the recalculation: with individual limits, sets follow the
    // deleted values so that they keep applying to the same measurements.
    void ShiftAfterDeletions(std::vector<std::string>& lines, int n, const std::vector<bool>& deleted)
    {
        auto wasDeleted = [&](int i) {
            return i >= 1 && i <= static_cast<int>(deleted.size())
                && deleted[static_cast<std::size_t>(i - 1)];
        };
        int lastStart = StartOf(lines.back());
        if (lastStart > n) {
            int from = StartOf(lines[lines.size() - 2]);
            bool any = false;
            for (int i = MaxInt(from, 1); i < lastStart && i <= static_cast<int>(deleted.size()); ++i)
                any = any || wasDeleted(i);
            if (any)
                lines.pop_back();
        }
        std::vector<std::string> kept { lines.front() };
        int previousStart = StartOf(lines.front());
        int counted = 0; // deleted numbers below the running old start
        int d = 0;
        for (std::size_t j = 1; j < lines.size(); ++j) {
            int oldStart = StartOf(lines[j]);
            int upTo = MinInt(oldStart - 1, static_cast<int>(deleted.size()));
            // Old starts normally ascend; a line out of order is counted afresh.
            if (upTo < counted) {
                counted = 0;
                d = 0;
            }
            for (int i = counted + 1; i <= upTo; ++i)
                d += wasDeleted(i) ? 1 : 0;
            counted = MaxInt(counted, upTo);
            if (d <= 0) {
                kept.push_back(lines[j]);
                previousStart = oldStart;
                continue;
            }
            int newStart = MaxInt(oldStart - d, 1);
            if (newStart <= previousStart)
                continue;
            kept.push_back(WithStart(lines[j], newStart));
            previousStart = newStart;
        }
        lines = std::move(kept);
    }

    int DecimalsOf(const std::string& text)
    {
        TParsedNumber p = ParseNumber(text);
        return p.Valid() ? p.status : 0;
    }
}

double ControlFactor(int n) { return kControlFactors[FactorIndex(n)]; }
double WarningFactor(int n) { return kWarningFactors[FactorIndex(n)]; }

TLimitNumbers ComputeLimitSet(std::span<const double> values, double exclusionPercent, int n, int kind)
{
    TLimitNumbers l;
    auto m = static_cast<int>(values.size());
    l.count = m;
    // Sums in units of the largest value, so that no square overflows.
    double scale = 0;
    for (double x : values)
        scale = std::max(scale, std::fabs(x));
    if (scale == 0 || !std::isfinite(scale))
        scale = 1;
    double sum = 0;
    for (double x : values)
        sum += x / scale;
    double mean = sum / MaxInt(1, m);
    double squares = 0;
    for (double x : values) {
        double d = x / scale - mean;
        squares += d * d;
    }
    double radicand = squares / (MaxInt(2, m) - 1);
    l.mean = Bounded(mean * scale);
    l.sd = Bounded(radicand > 0 ? std::sqrt(radicand) * scale : 0);
    double e = Bounded(exclusionPercent * l.mean / 100);
    if (!IsRangeChart(kind)) {
        l.upperCtrl = Bounded(l.mean + 3 * l.sd);
        l.upperWarn = Bounded(l.mean + 2 * l.sd);
        l.lowerWarn = Bounded(l.mean - 2 * l.sd);
        l.lowerCtrl = Bounded(l.mean - 3 * l.sd);
        l.upperExcl = std::max(l.upperCtrl, Bounded(l.mean + std::fabs(e)));
        l.lowerExcl = std::min(l.lowerCtrl, Bounded(l.mean - std::fabs(e)));
    } else {
        l.upperCtrl = Bounded(l.mean * ControlFactor(n));
        l.upperWarn = Bounded(l.mean * WarningFactor(n));
        l.upperExcl = std::max(l.upperCtrl, Bounded(l.mean + e));
    }
    return l;
}

std::array<std::string, kLimCount> LimitTexts(const TLimitNumbers& limits)
{
    return Texts(limits, [](double x) { return FormatSmall(x); });
}

std::array<std::string, kLimCount> LimitTextsFixed(const TLimitNumbers& limits, int decimals)
{
    return Texts(limits, [decimals](double x) { return FormatFixed(decimals, x); });
}

void ComputePrePeriodLimits(TSectionFile& list, int kind)
{
    std::vector<double> values = PrePeriodValues(list);
    TLimitNumbers l = ComputeLimitSet(values, ExclusionPercent(list), Parallel(list), kind);
    int lim = list.AddSection(kLimits).index;
    list.ClearSection(lim);
    list.AddLine(lim, LimitLineText(1, LimitTexts(l)));
}

void RecalculateAfterDataChange(TSectionFile& list, int kind, const TDataChange& change)
{
    std::vector<double> data = DataValues(list);
    auto n = static_cast<int>(data.size());
    int length = MaxInt(10, ChartPeriodLength(list));
    bool autoOn = AutoRecalcOn(list);
    int a = change.firstChanged;
    int b = change.firstDeleted;
    // A deletion changes every later value's running number, so every set from there on is stale.
    if (autoOn && b > 0)
        a = MinInt(a, b);
    if (n < a || a < 1 || !autoOn)
        a = n + 1;

    TSectionRef lim = list.AddSection(kLimits);
    std::vector<std::string> lines = list.Lines(lim.index);
    if (!autoOn && b > 0 && lines.size() >= 2) {
        ShiftAfterDeletions(lines, n, change.deleted);
        a = n + 1;
    }
    for (std::size_t j = lines.size(); j-- > 1;)
        if (StartOf(lines[j]) > a)
            lines.erase(lines.begin() + static_cast<long>(j));

    if (autoOn && n >= length && !lines.empty()) {
        double p = ExclusionPercent(list);
        int parallel = Parallel(list);
        std::map<int, std::string> excluded = ExcludedValues(list);
        auto j = static_cast<std::size_t>(std::max<long>(static_cast<long>(lines.size()) - 2, 0));
        long s0 = std::max(StartOf(lines[j]), 1);
        long e0 = s0 + length - 1;
        while (e0 <= n) {
            ++j;
            std::vector<double> basis = WithoutExcluded(data, s0, length, excluded);
            std::string line = LimitLineText(
                static_cast<int>(e0 + 1), LimitTexts(ComputeLimitSet(basis, p, parallel, kind)));
            if (j < lines.size())
                lines[j] = line;
            else
                lines.push_back(line);
            s0 += length;
            e0 += length;
        }
    }
    list.AssignSection(lim.index, lines);
}

void RecomputeLimitsForState(TSectionFile& list, int kind)
{
    int state = LimitStateOf(list);
    if (state == kStatePreOpen)
        ComputePrePeriodLimits(list, kind);
    else if (state == kStateFixed)
        RecalculateAfterDataChange(list, kind, TDataChange::From(1));
}

std::string TLimitCandidates::MarkHeader() const { return "</>W:" + std::to_string(outsideCount); }

std::optional<TLimitCandidates> IndividualCandidates(const TSectionFile& list)
{
    std::vector<double> data = DataValues(list);
    std::vector<TLimitSet> sets = ReadLimitSets(list);
    auto n = static_cast<int>(data.size());
    TLimitCandidates c;
    c.first = MaxInt(n - 59, sets.empty() ? 1 : MaxInt(sets.back().start, 1));
    c.last = n;
    if (c.last - c.first + 1 < 10) {
        ShowError("Weniger als 10 neue Werte!");
        return std::nullopt;
    }
    for (int i = c.first; i <= c.last; ++i) {
        double x = data[static_cast<std::size_t>(i - 1)];
        bool outside
            = !sets.empty() && (x > sets.back().Value(kLimUpperWarn) || x < sets.back().Value(kLimLowerWarn));
        c.outsideWarning.push_back(outside);
        c.outsideCount += outside ? 1 : 0;
    }
    return c;
}

std::optional<TLimitSet> IndividualLimits(const TSectionFile& list, int kind, const std::vector<int>& chosen)
{
    if (chosen.size() < 7) {
        ShowError("Weniger als 7 Werte zur Kontrollgrenzen-Berechnung!");
        return std::nullopt;
    }
    const auto& lines = list.Lines(list.FindSection(kData).index);
    std::vector<TLimitSet> sets = ReadLimitSets(list);
    int decimals = sets.empty() ? 0 : MaxInt(DecimalsOf(sets.front().Text(kLimCentre)) - 2, 0);
    std::vector<double> values;
    std::map<int, std::string> excluded = ExcludedValues(list);
    for (int i : chosen) {
        if (i < 1 || i > static_cast<int>(lines.size()) || excluded.count(i) != 0)
            continue;
        std::string text(CaretField(lines[static_cast<std::size_t>(i - 1)], kDataValue));
        values.push_back(ChartNumber(text));
        decimals = MaxInt(decimals, DecimalsOf(text));
    }
    TLimitNumbers l = ComputeLimitSet(values, ExclusionPercent(list), Parallel(list), kind);
    TLimitSet set
        = ParseLimitLine(LimitLineText(static_cast<int>(lines.size()) + 1, LimitTextsFixed(l, decimals + 2)));
    return set;
}

}
