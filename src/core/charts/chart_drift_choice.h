#pragma once

#include "charts/chart_cusum.h"
#include "charts/chart_drift_input.h"
#include "charts/chart_ewma.h"

#include <optional>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// The section that holds a chart's EWMA and CUSUM. Earlier versions skip it;
// a chart without it is as it was (written only while one is switched on).
inline constexpr const char* kDriftSection = "[EWMACUSUM]";

// Lines of the section.
enum TDriftLine {
    kDriftEwmaOn = 0, // "1": EWMA switched on
    kDriftLambda = 1,
    kDriftL = 2,
    kDriftAsymptotic = 3, // "1": the asymptotic limits
    kDriftEwmaFir = 4, // "1": fast initial response
    kDriftCusumOn = 5, // "1": CUSUM switched on
    kDriftK = 6,
    kDriftH = 7,
    kDriftHeadStart = 8, // "1": C_0 = h sigma / 2
    kDriftRestart = 9, // "1": the statistic starts again after an alarm
    kDriftTarget = 10, // target given by the user (limits by hand); empty: from the limits
    kDriftSigma = 11, // standard deviation given by the user; empty: from the limits
    kDriftLineCount = 12,
};

struct TDriftChoice {
    bool ewmaOn = false;
    TEwmaParams ewma;
    bool cusumOn = false;
    TCusumParams cusum;
    TAfterAlarm after = TAfterAlarm::Continue;
    std::optional<double> target;
    std::optional<double> sigma;
    bool Any() const { return ewmaOn || cusumOn; }
    bool operator==(const TDriftChoice&) const = default;
};

// Numbers that cannot be read, and parameters outside what the statistics
// allow, take the defaults, so a damaged or later file still opens.
TDriftChoice DriftChoiceFromLines(const std::vector<std::string>& lines);
std::vector<std::string> DriftChoiceLines(const TDriftChoice& choice);
TDriftChoice ReadDriftChoice(const TSectionFile& list);
// Writes the section while either statistic is on; with both off removes it,
// so that the chart is as it was before. Every other section stays as it is.
void StoreDriftChoice(TSectionFile& list, const TDriftChoice& choice);

// What the parameters may be: 0 < lambda <= 1, 0 < L <= 10, 0 <= k <= 5,
// 0 < h <= 30; the message for the first that is not.
std::string EwmaParamsProblem(const TEwmaParams& p);
std::string CusumParamsProblem(const TCusumParams& p);

}
