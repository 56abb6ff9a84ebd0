#pragma once

#include "charts/chart_file.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// A limit set as computed from a basis of values.
struct TLimitNumbers {
    double mean = 0;
    double sd = 0;
    double upperExcl = 0;
    double upperCtrl = 0;
    double upperWarn = 0;
    double lowerWarn = 0;
    double lowerCtrl = 0;
    double lowerExcl = 0;
    int count = 0;
};

// Range chart factors for n parallel determinations (n clamped to 2..10).
double ControlFactor(int n);
double WarningFactor(int n);

TLimitNumbers ComputeLimitSet(std::span<const double> values, double exclusionPercent, int n, int kind);
// Positions 1..9 as written by the recalculations: FormatSmall, N as an integer.
std::array<std::string, chart::kLimCount> LimitTexts(const TLimitNumbers& limits);
// Positions 1..9 with FormatFixed and the given decimals (individual limits).
std::array<std::string, chart::kLimCount> LimitTextsFixed(const TLimitNumbers& limits, int decimals);

// [LIMITS] := the one set computed from the first 60 pre-period values.
void ComputePrePeriodLimits(TSectionFile& list, int kind);

// What a save of the period data changed.
struct TDataChange {
    int firstChanged = 1; // the first changed or added running number
    int firstDeleted = 0; // the first deleted one, 0 for none
    std::vector<bool> deleted; // flags of the deleted running numbers (old numbering, index i - 1)

    // Values changed or added from firstChanged on, none deleted.
    static TDataChange From(int firstChanged) { return { firstChanged, 0, {} }; }
};

// Updates [LIMITS] after the period data were saved.
void RecalculateAfterDataChange(TSectionFile& list, int kind, const TDataChange& change);

// The limit computation that a save of the chart data runs for the current
// limit state: pre-period limits while it is open, a recalculation from
// running number 1 when the limits are fixed, nothing for manual limits.
void RecomputeLimitsForState(TSectionFile& list, int kind);

// The candidates of the individual limit check: running numbers first..last
// and, per candidate, whether it lies outside the warning limits of the last set.
struct TLimitCandidates {
    int first = 0;
    int last = 0;
    std::vector<bool> outsideWarning;
    int outsideCount = 0;
    // "</>W:" and the count: the header of the marking column.
    std::string MarkHeader() const;
};
// Nothing (after "Weniger als 10 neue Werte!") when fewer than 10 values qualify.
std::optional<TLimitCandidates> IndividualCandidates(const TSectionFile& list);
// The new set from the chosen running numbers with start N + 1; nothing after
// "Weniger als 7 Werte zur Kontrollgrenzen-Berechnung!".
std::optional<TLimitSet> IndividualLimits(const TSectionFile& list, int kind, const std::vector<int>& chosen);

}
