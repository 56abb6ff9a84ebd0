/*
 * Judges the values of a control chart against its limit sets. For each value it records the zone
 * and the out-of-control situations (AKS) the value triggers. A TJudge holds the running state of
 * one sequence: rises, falls, runs above the centre, runs outside the warning limits and two
 * 11-bit windows. Next updates that state value by value. Judge runs one TJudge over the
 * pre-period with the first limit set, resets it, then runs it over the data with the set in force
 * for each running number, counting all AKS and keeping the latest. The remaining functions turn a
 * judgement into texts and a code.
 */
#include "charts/chart_judgement.h"

#include "base/section_file.h"
#include "charts/chart_kind.h"

#include <array>
#include <cmath>

namespace zam {

using namespace chart;

namespace {
    // Bit 0 is the newest value; a set bit means the value lay on the window's side.
    constexpr std::uint32_t kWindowMask = 0x7FF; // the last 11 values

    // At most one of the 11 bits is clear (a bit trick: a library call for the
    // count would cost more than the rest of the judgement of a value).
    bool WindowFull(std::uint32_t reg)
    {
        // clear & (clear - 1) drops the lowest set bit, so the test is zero when at most one bit
        // is clear. For example, 0x7FE gives clear 1 and is full, while 0x7FC gives clear 3 and is
        // not.
        std::uint32_t clear = ~reg & kWindowMask;
        return (clear & (clear - 1)) == 0;
    }

    // Returns true when 10 of the last 11 values lay on this side.
    bool Push(std::uint32_t& reg, bool onSide)
    {
        if (onSide) {
            reg = ((reg << 1) | 1U) & kWindowMask;
            return WindowFull(reg);
        }
        // A value off the side after a full window empties the register, so the next alarm needs
        // ten fresh values on the side. Starting from 0, ten values on one side in a row fire at
        // the tenth, since the empty eleventh bit is the one allowed clear.
        reg = WindowFull(reg) ? 0 : (reg << 1) & kWindowMask;
        return false;
    }

    // Within this fraction of its magnitude a warning limit counts as lying on the exclusion limit.
    constexpr double kOnLimitTolerance = 0.001;

    class TJudge {
    public:
        TJudge(int kind, int mode)
            : kind_(kind)
            , single_(!IsRangeChart(kind))
            , mode_(mode)
        {
        }

        // The data are a sequence of their own: no run carries over from the pre-period.
        void Reset() { *this = TJudge(kind_, mode_); }

        // Judges x with set s; returns the situations (none: no AKS) and stores the zone.
        std::uint8_t Next(double x, const TLimitSet& s, std::uint8_t& zone)
        {
            double c = s.Value(kLimCentre);
            bool outExcl = x > s.Value(kLimUpperExcl) || x < s.Value(kLimLowerExcl);
            bool outCtrl = x > s.Value(kLimUpperCtrl) || x < s.Value(kLimLowerCtrl);
            bool outWarn = single_ && (x > s.Value(kLimUpperWarn) || x < s.Value(kLimLowerWarn));
            // Only modes up to kStateFixed judge runs relative to the centre line. The run below
            // the centre and the warning limits apply to single-value charts only.
            bool centreMode = mode_ <= kStateFixed;
            bool above = centreMode && x > c;
            bool below = centreMode && single_ && x < c;
            // The first value has no predecessor and starts the rise and fall counts at 0.
            bool rising = havePrevious_ && x > previous_;
            bool falling = havePrevious_ && x < previous_;
            rise_ = rising ? rise_ + 1 : 0;
            fall_ = falling ? fall_ + 1 : 0;
            aboveRun_ = above ? aboveRun_ + 1 : 0;
            warnRun_ = outWarn ? warnRun_ + 1 : 0;
            bool windowFires = false;
            if (single_) {
                windowFires = Push(windowAbove_, above);
                // Push stands first in the expression so that both windows are updated on every
                // value.
                windowFires = Push(windowBelow_, below) || windowFires;
            }
            previous_ = x;
            havePrevious_ = true;

            std::uint8_t why = 0;
            auto add = [&why](bool holds, TAksSituation situation) {
                if (holds)
                    why |= situation;
            };
            add(outCtrl, kAksOutsideControl);
            // rise_ counts rises in a row, so more than 5 means 7 values in a row rising, as the
            // text of kAksRising says; falls work the same way. aboveRun_ > 6 and warnRun_ > 1
            // count the values themselves.
            add(rise_ > 5, kAksRising);
            add(fall_ > 5, kAksFalling);
            if (single_) {
                add(windowFires, kAksTenOfEleven);
                add(warnRun_ > 1, kAksTwoOutsideWarning);
            } else {
                add(aboveRun_ > 6, kAksSevenAboveMean);
            }
            // Mode 3 discards all other situations and judges only the exclusion limits. In manual
            // mode the exclusion limits are added to the rest; in every other mode they are not
            // judged.
            if (mode_ == 3)
                why = outExcl ? std::uint8_t { kAksOutsideExclusion } : std::uint8_t { 0 };
            else if (mode_ == kStateManual)
                add(outExcl, kAksOutsideExclusion);

            // The zone does not depend on the mode. Range charts only get upper zones; for
            // single-value charts the lower checks come last and override.
            zone = x > s.Value(kLimUpperCtrl)
                ? kZoneAboveControl
                : (x > s.Value(kLimUpperWarn) ? kZoneAboveWarning : kZoneInside);
            if (single_) {
                if (x < s.Value(kLimLowerCtrl))
                    zone = kZoneBelowControl;
                else if (x < s.Value(kLimLowerWarn))
                    zone = kZoneBelowWarning;
            }
            return why;
        }

    private:
        int kind_;
        bool single_;
        int mode_;
        int rise_ = 0;
        int fall_ = 0;
        int aboveRun_ = 0;
        int warnRun_ = 0;
        std::uint32_t windowAbove_ = 0;
        std::uint32_t windowBelow_ = 0;
        double previous_ = 0;
        bool havePrevious_ = false;
    };
}

int JudgementMode(int limitState, const std::vector<TLimitSet>& sets)
{
    // Only a manual state with at least one set can become mode 3; every other state passes
    // through.
    if (limitState != kStateManual || sets.empty())
        return limitState;
    const TLimitSet& s = sets.front();
    double ue = s.Value(kLimUpperExcl);
    double le = s.Value(kLimLowerExcl);
    // Only the first set decides. The tolerance scales with the limit: for an upper exclusion
    // limit of 10, a warning limit of 9.995 lies on it, since 9.995 >= 10 - 0.01.
    bool upperOn = s.Value(kLimUpperWarn) >= ue - kOnLimitTolerance * std::fabs(ue);
    bool lowerOn = s.Value(kLimLowerWarn) <= le + kOnLimitTolerance * std::fabs(le);
    return upperOn && lowerOn ? 3 : limitState;
}

TJudgement Judge(int kind, int limitState, const std::vector<TLimitSet>& sets, std::span<const double> pre,
    std::span<const double> data)
{
    TJudgement j;
    // Without limit sets nothing is judged, the vectors stay empty and count is 0.
    if (sets.empty())
        return j;
    TJudge judge(kind, JudgementMode(limitState, sets));
    j.preAks.resize(pre.size());
    j.preZone.resize(pre.size());
    j.preWhy.resize(pre.size());
    for (std::size_t k = 0; k < pre.size(); ++k) {
        // The whole pre-period is judged with the first set.
        j.preWhy[k] = judge.Next(pre[k], sets.front(), j.preZone[k]);
        bool aks = j.preWhy[k] != 0;
        j.preAks[k] = aks ? 1 : 0;
        if (aks) {
            ++j.count;
            j.last = TLastAks { true, static_cast<int>(k) + 1 };
        }
    }
    judge.Reset();
    j.dataAks.resize(data.size());
    j.dataZone.resize(data.size());
    j.dataWhy.resize(data.size());
    std::size_t current = 0;
    for (std::size_t k = 0; k < data.size(); ++k) {
        auto i = static_cast<int>(k) + 1;
        // The set index only moves forward, which relies on the sets being ordered by start. With
        // starts 1 and 50, values 1..49 use the first set and values from 50 on use the second.
        while (current + 1 < sets.size() && sets[current + 1].start <= i)
            ++current;
        j.dataWhy[k] = judge.Next(data[k], sets[current], j.dataZone[k]);
        bool aks = j.dataWhy[k] != 0;
        j.dataAks[k] = aks ? 1 : 0;
        if (aks) {
            ++j.count;
            // Later AKS overwrite last, so it ends as the latest, and an AKS in the data always
            // wins over any in the pre-period.
            j.last = TLastAks { false, i };
        }
    }
    return j;
}

TJudgement JudgeChart(const TChartModel& chart)
{
    return Judge(chart.Kind(), chart.info.limitState, chart.sets, chart.pre.numbers, chart.data.numbers);
}

TJudgement JudgeChart(const TSectionFile& list, int kind)
{
    std::vector<double> pre = PrePeriodValues(list);
    std::vector<double> data = DataValues(list);
    // Reads values, state and sets straight from the file, for callers without a model.
    return Judge(kind, LimitStateOf(list), ReadLimitSets(list), pre, data);
}

std::vector<std::string> AksSituationTexts(std::uint8_t situations)
{
    struct TText {
        TAksSituation situation;
        const char* text;
    };
    static constexpr std::array<TText, 7> kTexts { {
        { kAksOutsideControl, "außerhalb der Kontrollgrenze" },
        { kAksOutsideExclusion, "außerhalb der Ausschlussgrenze" },
        { kAksRising, "7 Werte in Folge steigend" },
        { kAksFalling, "7 Werte in Folge fallend" },
        { kAksTenOfEleven, "10 von 11 Werten auf einer Seite der Mittellinie" },
        { kAksTwoOutsideWarning, "2 Werte in Folge außerhalb der Warngrenzen" },
        { kAksSevenAboveMean, "7 Werte in Folge über der mittleren Spannweite" },
    } };
    std::vector<std::string> texts;
    // Texts come in the fixed order of kTexts, whatever the bit values.
    for (const TText& t : kTexts)
        if ((situations & t.situation) != 0)
            texts.emplace_back(t.text);
    return texts;
}

int LastAksCode(const TJudgement& j)
{
    if (!j.last)
        return 0;
    // Pre-period numbers stand as they are and data numbers get 100 added. The 7th period value
    // gives 107, the 7th pre-period value gives 7, and 0 means no AKS.
    return j.last->prePeriod ? j.last->number : 100 + j.last->number;
}

std::string AksSummaryText(const TJudgement& j)
{
    if (j.count == 0)
        return "Keine Außer-Kontroll-Situationen";
    return "Anz. Außer-Kontroll-Situationen: " + std::to_string(j.count);
}

std::string LastAksText(const TJudgement& j, const TChartModel& chart)
{
    if (!j.last)
        return {};
    if (j.last->prePeriod)
        return "Letzte in Vorperiode";
    int i = j.last->number;
    auto k = static_cast<std::size_t>(i - 1);
    // A running number without a stored time gives an empty date.
    std::string date = k < chart.dataTimes.size() ? chart.dataTimes[k] : std::string();
    return "Letzte am  " + date + " / lfd.Nr. " + std::to_string(i);
}

}
