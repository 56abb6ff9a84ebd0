#pragma once

#include "charts/chart_file.h"
#include "charts/chart_model.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zam {

class TSectionFile;

// Zones of a judged value.
enum TChartZone : std::uint8_t {
    kZoneInside = 0,
    kZoneAboveControl = 1,
    kZoneAboveWarning = 2,
    kZoneBelowWarning = 3,
    kZoneBelowControl = 4,
};

// Why a value is out of control, one bit a situation (several may hold).
enum TAksSituation : std::uint8_t {
    kAksOutsideControl = 1,
    kAksOutsideExclusion = 2, // manual limits: beyond an exclusion limit
    kAksRising = 4, // 7 values in a row rising
    kAksFalling = 8,
    kAksTenOfEleven = 16, // 10 of the last 11 values on one side of the centre line
    kAksTwoOutsideWarning = 32, // 2 values in a row outside the warning limits
    kAksSevenAboveMean = 64, // range charts: 7 values in a row above the mean range
};

// The situations of a bit set in the order of the bits, as German texts
// ("außerhalb der Kontrollgrenze", "7 Werte in Folge steigend", ...).
std::vector<std::string> AksSituationTexts(std::uint8_t situations);

// Where the last out-of-control situation is: pre-period value k or data
// value i (running numbers from 1).
struct TLastAks {
    bool prePeriod = false;
    int number = 0;
    bool operator==(const TLastAks&) const = default;
};

// Out-of-control flags and zones of every judged value; the arrays grow with
// the chart.
struct TJudgement {
    std::vector<std::uint8_t> preAks;
    std::vector<std::uint8_t> preZone;
    std::vector<std::uint8_t> dataAks; // index i - 1
    std::vector<std::uint8_t> dataZone;
    // The situations (TAksSituation bits) of each value; 0 where it is no AKS.
    std::vector<std::uint8_t> preWhy;
    std::vector<std::uint8_t> dataWhy;
    int count = 0;
    std::optional<TLastAks> last; // none when there is none
};

// The last out-of-control situation as the judgement line and the
// validation kit state it: k for pre-period value k, 100 + i for data value
// i, 0 for none.
int LastAksCode(const TJudgement& j);

// Limit mode of the judgement: the limit state, or 3 for manual limits whose
// warning limits sit on the exclusion limits (only those count then).
int JudgementMode(int limitState, const std::vector<TLimitSet>& sets);

// One linear pass over the pre-period values (judged with the first set) and
// the data values (each with the set in force). Without sets nothing is judged.
TJudgement Judge(int kind, int limitState, const std::vector<TLimitSet>& sets, std::span<const double> pre,
    std::span<const double> data);
TJudgement JudgeChart(const TChartModel& chart);
// The same from a chart's sections, for a reader that needs nothing else of it.
TJudgement JudgeChart(const TSectionFile& list, int kind);

// "Keine Außer-Kontroll-Situationen" or "Anz. Außer-Kontroll-Situationen: " and the count.
std::string AksSummaryText(const TJudgement& j);
// "Letzte am  <date> / lfd.Nr. <i>", "Letzte in Vorperiode", or empty without one.
std::string LastAksText(const TJudgement& j, const TChartModel& chart);

}
