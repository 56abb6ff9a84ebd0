/*
 * Turns a chart model into JSON. ChartJson builds the head, the parameters, the limit sets, the
 * judgement counts and the verdicts, and leaves list markers where the per-value lists belong.
 * ChartJsonLists then streams each marked list through the put callback, one object per value.
 * List 0 is the pre-period and list 1 the period values, followed by the EWMA and CUSUM lists when
 * chosen. The TJsonSource overloads read the model once and cache it in the source, so later calls
 * reuse it.
 */
#include "charts/chart_json.h"

#include "charts/chart_drift.h"
#include "charts/chart_file.h"
#include "charts/chart_judgement.h"
#include "charts/chart_kind.h"
#include "output/result_json.h"

#include <array>

namespace zam {

namespace {
    // Any state other than fixed or manual, unknown values included, is reported as an open
    // pre-period.
    const char* LimitStateName(int state)
    {
        switch (state) {
        case chart::kStateFixed:
            return "fixed";
        case chart::kStateManual:
            return "manual";
        default:
            return "pre_period_open";
        }
    }

    // Unknown zone codes fall back to inside.
    const char* ZoneName(std::uint8_t zone)
    {
        switch (zone) {
        case kZoneAboveControl:
            return "above_control";
        case kZoneAboveWarning:
            return "above_warning";
        case kZoneBelowWarning:
            return "below_warning";
        case kZoneBelowControl:
            return "below_control";
        default:
            return "inside";
        }
    }

    constexpr int kPreList = 0;
    constexpr int kValueList = 1;
    // The lists of the EWMA and the CUSUM follow in that order, each only when chosen.
    constexpr int kFirstDriftList = 2;
    // Both give -1 when the list is not chosen. With both chosen, EWMA is 2 and CUSUM 3; with only
    // CUSUM it is 2. ChartJson uses the same functions for its markers, so markers and lists
    // agree.
    int EwmaList(const TDriftChoice& c) { return c.ewmaOn ? kFirstDriftList : -1; }
    int CusumList(const TDriftChoice& c) { return c.cusumOn ? kFirstDriftList + (c.ewmaOn ? 1 : 0) : -1; }

    // The EWMA or the CUSUM of each period value, one object a line.
    void DriftJsonList(const TChartModel& chart, int listIndex, const TJsonPut& put)
    {
        // The drift is computed afresh for each list request. Any index at or past 2 that is not
        // the EWMA list is answered with the CUSUM points.
        TChartDrift d = StoredChartDrift(chart);
        if (listIndex == EwmaList(d.choice)) {
            for (std::size_t k = 0; k < d.ewma.size(); ++k) {
                const TEwmaPoint& e = d.ewma[k];
                put({ { "number", k + 1 }, { "z", JsonReal(e.z) }, { "lower", JsonReal(e.lower) },
                    { "upper", JsonReal(e.upper) }, { "alarm", e.alarm } });
            }
            return;
        }
        for (std::size_t k = 0; k < d.cusum.size(); ++k) {
            const TCusumPoint& c = d.cusum[k];
            TJson j { { "number", k + 1 }, { "upper", JsonReal(c.upper) }, { "lower", JsonReal(c.lower) },
                { "alarm", c.Alarm() }, { "n_upper", c.nUpper }, { "n_lower", c.nLower } };
            // at an alarm: the running number after which the shift began (0: before the
            // first value) and the estimate of the new mean
            j["shift_start"] = c.Alarm() ? TJson(c.shiftStart + 1) : TJson(nullptr);
            j["new_mean"] = c.Alarm() ? JsonReal(c.newMean) : TJson(nullptr);
            put(j);
        }
    }

    // The names of positions 1..8 of a limit line; position 9 is the count n.
    constexpr std::array<const char*, chart::kLimCount - 1> kLimitNames = { "centre", "sd", "upper_exclusion",
        "upper_control", "upper_warning", "lower_warning", "lower_control", "lower_exclusion" };

    TJson LimitSetJson(const TLimitSet& set)
    {
        TJson j;
        j["start"] = set.start;
        // Positions 1..8 take their names from kLimitNames and their numbers from the stored
        // texts, not from the parsed values; position 9 goes under n.
        for (int position = 1; position < chart::kLimCount; ++position)
            j[kLimitNames[static_cast<std::size_t>(position - 1)]] = JsonNumber(set.Text(position));
        j["n"] = JsonNumber(set.Text(chart::kLimCount));
        return j;
    }

    TJson ValueJson(std::size_t k, double value, const std::vector<std::uint8_t>& zone,
        const std::vector<std::uint8_t>& aks)
    {
        TJson j;
        j["number"] = k + 1;
        j["value"] = value;
        // Values beyond the judgement vectors count as inside and not out of control, as they do
        // when the chart has no limit sets and Judge leaves the vectors empty.
        j["zone"] = ZoneName(k < zone.size() ? zone[k] : std::uint8_t { kZoneInside });
        j["out_of_control"] = k < aks.size() && aks[k] != 0;
        return j;
    }
}

void ChartJsonLists(const TChartModel& chart, int listIndex, const TJsonPut& put)
{
    // Drift lists need no judgement, so they are answered before JudgeChart runs.
    if (listIndex >= kFirstDriftList) {
        DriftJsonList(chart, listIndex, put);
        return;
    }
    TJudgement j = JudgeChart(chart);
    if (listIndex == kPreList) {
        const std::vector<double>& values = chart.pre.numbers;
        for (std::size_t k = 0; k < values.size(); ++k)
            put(ValueJson(k, values[k], j.preZone, j.preAks));
        return;
    }
    const std::vector<double>& values = chart.data.numbers;
    for (std::size_t k = 0; k < values.size(); ++k) {
        TJson v = ValueJson(k, values[k], j.dataZone, j.dataAks);
        // Only the period values carry a date; the pre-period objects have none.
        v["date"] = JsonText(chart.dataTimes[k]);
        put(v);
    }
}

namespace {
    const TChartModel& ModelOf(const TJsonSource& source)
    {
        // The first call reads the model into the source's prepared slot. Every later call on the
        // same source reuses it, so the file is read once for the object and all its lists.
        if (!source.prepared.has_value())
            source.prepared = ReadChartModel(source.list, source.fileName, TChartReading::ChartAlone);
        return std::any_cast<const TChartModel&>(source.prepared);
    }
}

void ChartJsonLists(const TJsonSource& source, int listIndex, const TJsonPut& put)
{
    ChartJsonLists(ModelOf(source), listIndex, put);
}

TJson ChartJson(const TChartModel& chart)
{
    int kind = chart.Kind();
    const TChartInfo& info = chart.info;
    TJson head = JsonHead(info.title, info.method, info.parameter, info.measured);
    head["predecessor"] = JsonText(info.predecessor);

    TJson params;
    params["limit_state"] = LimitStateName(info.limitState);
    params["automatic_recalculation"] = info.autoRecalc;
    params["period_length"] = info.periodLength;
    // The exclusion percentage comes from the stored text, not from the parsed number.
    params["exclusion_percent"] = JsonNumber(info.exclusionText);
    // The number of parallel determinations is written only for range charts.
    if (IsRangeChart(kind))
        params["parallel"] = info.parallel;

    TJson sets = TJson::array();
    for (const TLimitSet& set : chart.sets)
        sets.push_back(LimitSetJson(set));

    TJudgement j = JudgeChart(chart);
    TJson last = nullptr;
    // Without any out-of-control situation this stays null; otherwise it names the period and the
    // running number of the latest one.
    if (j.last)
        last = { { "period", j.last->prePeriod ? "pre_period" : "values" }, { "number", j.last->number } };

    TJson judgement;
    judgement["out_of_control_count"] = j.count;
    judgement["last_out_of_control"] = last;
    judgement["pre_period"] = JsonListMarker(kPreList);
    judgement["values"] = JsonListMarker(kValueList);

    TJson results;
    results["pre_period_count"] = info.preCount;
    results["value_count"] = info.dataCount;
    results["periods"] = info.periods;
    results["limit_sets"] = sets;
    results["judgement"] = judgement;
    // only for a chart that has chosen them, so that the others stay as they were
    const TDriftChoice& drift = chart.drift;
    if (drift.ewmaOn)
        results["ewma"] = JsonListMarker(EwmaList(drift));
    if (drift.cusumOn)
        results["cusum"] = JsonListMarker(CusumList(drift));

    std::string lastText = LastAksText(j, chart);
    TJson verdicts;
    verdicts["out_of_control"] = JsonText(AksSummaryText(j));
    // An empty text, which LastAksText gives when there is no AKS, becomes null.
    verdicts["last_out_of_control"] = lastText.empty() ? TJson(nullptr) : JsonText(lastText);
    return { { "head", head }, { "params", params }, { "results", results }, { "verdicts", verdicts } };
}

TJson ChartJson(const TJsonSource& source) { return ChartJson(ModelOf(source)); }

}
