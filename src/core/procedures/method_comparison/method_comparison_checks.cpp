/*
 * Checks the input of a method comparison and derives the rows and the error ratio the computation
 * works on. MvgRows keeps the finite values of each sample row. CheckMethodComparison turns the
 * header ranges, incomplete or out-of-range rows, pair counts, the spread of A and positivity into
 * a list of checks. MvgSeverity splits those checks into warnings and refusals for MvgRefused, and
 * MvgCheckMessage gives the text of each. MvgLambda either takes the typed ratio or estimates it
 * from the pooled replicate variances of the complete rows, judging near-zero against the data's
 * scale.
 */
#include "procedures/method_comparison/method_comparison_checks.h"

#include "base/row_list.h"
#include "procedures/method_comparison/method_comparison_layout.h"
#include "stats/data_scale.h"
#include "stats/moments.h"
#include "stats/pooled_variance.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    // Empty, NaN and infinite cells are dropped, so a side's replicate count is its count of
    // usable values.
    std::vector<double> Valid(const std::vector<std::optional<double>>& cells)
    {
        std::vector<double> v;
        for (const std::optional<double>& c : cells) {
            if (c && std::isfinite(*c))
                v.push_back(*c);
        }
        return v;
    }

    // This is the mean of 1/n over the groups; for example, groups of 2 and 4 values give (0.5 +
    // 0.25) / 2 = 0.375. MvgLambda calls it only after both pooled degrees of freedom are above 0.
    double MeanInverseCount(const std::vector<std::vector<double>>& groups)
    {
        double sum = 0;
        for (const std::vector<double>& g : groups)
            sum += 1.0 / static_cast<double>(g.size());
        return sum / static_cast<double>(groups.size());
    }

    // One unit for both methods: the largest |determination| of the complete rows.
    double Scale(const std::vector<TMvgRow>& rows)
    {
        std::vector<double> all;
        for (const TMvgRow& r : rows) {
            // Only complete rows set the scale, the same rows whose values the lambda and the
            // spread of A are judged on.
            if (!r.Complete())
                continue;
            all.insert(all.end(), r.a.begin(), r.a.end());
            all.insert(all.end(), r.b.begin(), r.b.end());
        }
        return DataScale(all);
    }
}

std::vector<TMvgRow> MvgRows(const TMvgInput& input)
{
    std::vector<TMvgRow> rows;
    for (std::size_t i = 0; i < input.samples.size(); ++i) {
        const TMvgSample& s = input.samples[i];
        // Rows are numbered from 1 by their place among the samples, so the reported row numbers
        // match the grid.
        TMvgRow r { static_cast<int>(i) + 1, s.id, Valid(s.a), Valid(s.b) };
        // A row without any usable value on either side is dropped; a row with values on only one
        // side is kept.
        if (!r.a.empty() || !r.b.empty())
            rows.push_back(std::move(r));
    }
    return rows;
}

TMvgLambda MvgLambda(const TMvgInput& input, const std::vector<TMvgRow>& rows)
{
    TMvgLambda l;
    l.source = input.lambdaSource;
    // A typed lambda is taken as it is and counts as determined only when it is positive and
    // finite; the standard deviations keep their defaults.
    if (input.lambdaSource == TMvgLambdaSource::Typed) {
        l.value = input.lambda;
        l.determined = input.lambda > 0 && std::isfinite(input.lambda);
        return l;
    }
    // Only complete rows give replicates to the pooled variances.
    std::vector<std::vector<double>> a, b;
    for (const TMvgRow& r : rows) {
        if (r.Complete()) {
            a.push_back(r.a);
            b.push_back(r.b);
        }
    }
    TPooledVariance pa = PooledVariance(a);
    TPooledVariance pb = PooledVariance(b);
    l.sdA = pa.sd;
    l.sdB = pb.sd;
    l.dfA = pa.df;
    l.dfB = pb.df;
    // a standard deviation of zero is judged in the unit of the data
    double zero = 1E-10 * Scale(rows);
    // Both sides need degrees of freedom and a spread above zero; otherwise lambda stays
    // undetermined at its default value.
    if (pa.df > 0 && pb.df > 0 && pa.sd > zero && pb.sd > zero) {
        double ratio = pb.sd / pa.sd;
        // lambda = (sdB/sdA)^2 * mean(1/nB) / mean(1/nA); for example, sdA 0.2, sdB 0.4,
        // duplicates for A and triplicates for B give 4 * (1/3) / (1/2) ≈ 2.667.
        l.value = ratio * ratio * MeanInverseCount(b) / MeanInverseCount(a);
        // An overflowing or non-positive result falls back to 1 and stays undetermined.
        l.determined = std::isfinite(l.value) && l.value > 0;
        if (!l.determined)
            l.value = 1;
    }
    return l;
}

TMvgSeverity MvgSeverity(TMvgCheckKind kind)
{
    // Only FewPairs and NoPositiveCorrelation are warnings; every other kind refuses the
    // evaluation.
    return kind == TMvgCheckKind::FewPairs || kind == TMvgCheckKind::NoPositiveCorrelation
        ? TMvgSeverity::Warning
        : TMvgSeverity::Refusal;
}

std::vector<TMvgCheck> CheckMethodComparison(const TMvgInput& input)
{
    std::vector<TMvgCheck> checks;
    auto add = [&checks](TMvgCheckKind kind, std::vector<int> rows = {}) {
        checks.push_back({ kind, std::move(rows) });
    };
    // The comparisons are negated so that a NaN level, lambda or allowed difference fails too.
    if (!(input.level >= kMvgMinLevel && input.level <= kMvgMaxLevel))
        add(TMvgCheckKind::LevelOutOfRange);
    if (input.lambdaSource == TMvgLambdaSource::Typed && !(input.lambda > 0 && std::isfinite(input.lambda)))
        add(TMvgCheckKind::LambdaNotPositive);
    // The allowed difference is optional, and only one that is present is checked.
    if (input.allowed && !(input.allowed->value > 0 && std::isfinite(input.allowed->value)))
        add(TMvgCheckKind::AllowedNotPositive);

    std::vector<TMvgRow> rows = MvgRows(input);
    std::vector<int> incomplete, notPositive;
    int complete = 0;
    double aMin = 0, aMax = 0;
    for (const TMvgRow& r : rows) {
        if (!r.Complete()) {
            incomplete.push_back(r.row);
            continue;
        }
        // The range of A is taken over the mean of each complete row's replicates.
        double a = Moments(r.a).mean; // the pair's A as the evaluation takes it
        // The first complete row sets both the minimum and the maximum.
        aMin = complete == 0 ? a : std::min(aMin, a);
        aMax = complete == 0 ? a : std::max(aMax, a);
        ++complete;
        auto notAbove = [](double v) { return v <= 0; };
        // A single replicate <= 0 on either side flags the row, even when the row's means are
        // positive.
        if (std::any_of(r.a.begin(), r.a.end(), notAbove) || std::any_of(r.b.begin(), r.b.end(), notAbove))
            notPositive.push_back(r.row);
    }
    if (!incomplete.empty())
        add(TMvgCheckKind::MissingValue, incomplete);
    if (!input.rowsBeyond.empty())
        add(TMvgCheckKind::RowBeyondLimit, input.rowsBeyond);
    // TooFewPairs and FewPairs never come together; a count below kMvgMinPairs gives only the
    // refusal.
    if (complete < kMvgMinPairs)
        add(TMvgCheckKind::TooFewPairs);
    else if (complete < kMvgFewPairs)
        add(TMvgCheckKind::FewPairs);
    // At least two complete pairs are needed; a range of A's means up to 1E-10 of the data's scale
    // counts as no variation, so means that are all 5.0 give a range of 0.
    if (complete >= 2 && aMax - aMin <= 1E-10 * Scale(rows))
        add(TMvgCheckKind::NoVariationInA);
    // Values <= 0 matter only for relative differences.
    if (input.difference == TMvgDifference::Relative && !notPositive.empty())
        add(TMvgCheckKind::NotPositiveForRelative, notPositive);
    // Lambda is worked out again from the rows, only to see whether the replicates allow one.
    if (input.lambdaSource == TMvgLambdaSource::Replicates && !MvgLambda(input, rows).determined)
        add(TMvgCheckKind::NoReplicateLambda);
    return checks;
}

bool MvgRefused(const std::vector<TMvgCheck>& checks)
{
    // A single refusal refuses the whole evaluation, while warnings alone never do.
    return std::any_of(checks.begin(), checks.end(),
        [](const TMvgCheck& c) { return MvgSeverity(c.kind) == TMvgSeverity::Refusal; });
}

std::string MvgCheckMessage(const TMvgCheck& check)
{
    switch (check.kind) {
    case TMvgCheckKind::LevelOutOfRange:
        return "Vertrauensniveau nur von 90 bis 99.9 % zulässig!";
    case TMvgCheckKind::LambdaNotPositive:
        return "Fehlerverhältnis Lambda muss größer als 0 sein!";
    case TMvgCheckKind::AllowedNotPositive:
        return "Zulässige Differenz muss größer als 0 sein!";
    case TMvgCheckKind::MissingValue:
        // Messages about rows end with the row numbers as RowList writes them.
        return "Wertepaare unvollständig in Zl.  " + RowList(check.rows);
    case TMvgCheckKind::RowBeyondLimit:
        return "Zeilennummer außerhalb von 1 bis " + std::to_string(mvg::kMaxRows) + " in Zl.  "
            + RowList(check.rows);
    case TMvgCheckKind::TooFewPairs:
        // The '\r' marks a line break; WriteMvgSections stores each part as its own line.
        return "Weniger als 3 vollständige Wertepaare:\rAuswertung nicht möglich!";
    case TMvgCheckKind::FewPairs:
        return "Weniger als 10 Wertepaare:\rErgebnisse nur eingeschränkt aussagekräftig!";
    case TMvgCheckKind::NoPositiveCorrelation:
        return "Passing-Bablok nicht anwendbar: keine positive Korrelation";
    case TMvgCheckKind::NoVariationInA:
        return "Keine Variation in x-Werten (Methode A)";
    case TMvgCheckKind::NotPositiveForRelative:
        return "Relative Differenzen nur mit Werten > 0:\rWerte <= 0 in Zl.  " + RowList(check.rows);
    case TMvgCheckKind::NoReplicateLambda:
        return "Fehlerverhältnis aus Mehrfachbestimmungen nicht bestimmbar:\r"
               "für beide Methoden Mehrfachbestimmungen mit Streuung erforderlich!";
    }
    // A kind that the switch does not name gives an empty message.
    return {};
}

}
