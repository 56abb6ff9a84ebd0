/*
 * Collects and presents the alerts raised by newly entered chart values. ChartAlerts judges the
 * chart, computes its stored drift and checks its stored rules, then hands these results to
 * ChartAlertsOf. ChartAlertsOf turns them into a list ordered value by value. AlertLines groups
 * that list into one text line per value, and AskAboutAlerts shows those lines in a two-button
 * box. AlertOnEntry runs the whole chain after an entry, and it asks only when at least one alert
 * is more than a warning.
 */
#include "charts/chart_alerts.h"

#include "base/section_file.h"
#include "charts/chart_drift.h"
#include "charts/chart_file.h"
#include "charts/chart_judgement.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"
#include "charts/chart_rule_results.h"
#include "platform/user_dialogs.h"

#include <algorithm>

namespace zam {

using namespace chart;

namespace {
    // The pre-period shows its limits (and out-of-control marks) from six values on.
    constexpr int kPreShownFrom = 6;

    // Value numbers are 1-based. A number outside the judged values yields no situation bits
    // instead of an out-of-range read.
    std::uint8_t SituationsOf(const TJudgement& j, const TRuleValueId& id)
    {
        const std::vector<std::uint8_t>& why = id.prePeriod ? j.preWhy : j.dataWhy;
        auto k = static_cast<std::size_t>(id.number - 1);
        return id.number >= 1 && k < why.size() ? why[k] : 0;
    }

    // A value that does not exist gives an empty text in the line.
    std::string ValueText(const TChartModel& chart, const TRuleValueId& id)
    {
        const std::vector<std::string>& texts = id.prePeriod ? chart.pre.texts : chart.data.texts;
        auto k = static_cast<std::size_t>(id.number - 1);
        std::string text = id.number >= 1 && k < texts.size() ? texts[k] : std::string();
        // shown as German numbers are written
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    }
}

std::vector<TChartAlert> ChartAlerts(const TChartModel& chart, std::span<const TRuleValueId> values)
{
    if (values.empty())
        return {};
    return ChartAlertsOf(
        values, JudgeChart(chart), StoredChartDrift(chart), JudgeStoredRules(chart).violations);
}

std::vector<TChartAlert> ChartAlertsOf(std::span<const TRuleValueId> values, const TJudgement& j,
    const TChartDrift& drift, const std::vector<TRuleViolation>& violations)
{
    std::vector<TChartAlert> alerts;
    if (values.empty())
        return alerts;
    // The pre-period's judged size decides whether any of its values may raise alerts at all.
    int preCount = static_cast<int>(j.preWhy.size());
    for (const TRuleValueId& id : values) {
        // While fewer than six pre-period values are judged, pre-period values are skipped
        // entirely, so they raise no rule alerts either.
        if (id.prePeriod && preCount < kPreShownFrom)
            continue;
        std::uint8_t why = SituationsOf(j, id);
        // One alert per set bit, from the lowest up to kAksSevenAboveMean, so each out-of-control
        // alert carries a single situation.
        for (unsigned bit = 1; bit <= kAksSevenAboveMean; bit <<= 1U)
            if ((why & bit) != 0)
                alerts.push_back({ .value = id,
                    .kind = TAlertKind::OutOfControl,
                    .situation = static_cast<std::uint8_t>(bit) });
        for (const TRuleViolation& v : ViolationsOf(violations, id))
            alerts.push_back({ .value = id,
                .kind = TAlertKind::Rule,
                .rule = v.rule,
                .warningOnly = RuleInfo(v.rule).warningOnly });
        // EWMA and CUSUM alarms are checked only for period data, never for the pre-period.
        if (id.prePeriod)
            continue;
        auto k = static_cast<std::size_t>(id.number - 1);
        if (EwmaAlarmAt(drift, id.number))
            alerts.push_back(
                { .value = id, .kind = TAlertKind::Ewma, .below = drift.ewma[k].z < drift.ewma[k].lower });
        if (CusumAlarmAt(drift, id.number))
            alerts.push_back({ .value = id, .kind = TAlertKind::Cusum, .below = !drift.cusum[k].alarmUpper });
    }
    return alerts;
}

bool AlertsStopRun(const std::vector<TChartAlert>& alerts)
{
    // An empty list never stops a run.
    return std::any_of(alerts.begin(), alerts.end(), [](const TChartAlert& a) { return !a.warningOnly; });
}

std::string AlertText(const TChartAlert& alert)
{
    switch (alert.kind) {
    case TAlertKind::OutOfControl: {
        std::vector<std::string> texts = AksSituationTexts(alert.situation);
        // Each out-of-control alert holds one bit, so the first text is its only one.
        return texts.empty() ? std::string() : texts.front();
    }
    case TAlertKind::Rule: {
        const TRuleInfo& info = RuleInfo(alert.rule);
        return std::string(info.name) + " (" + info.shortName + ")";
    }
    case TAlertKind::Ewma:
        return alert.below ? "EWMA unter der unteren Grenze" : "EWMA über der oberen Grenze";
    case TAlertKind::Cusum:
        return alert.below ? "CUSUM C- über h·s" : "CUSUM C+ über h·s";
    }
    return {};
}

std::vector<std::string> AlertLines(const TChartModel& chart, const std::vector<TChartAlert>& alerts)
{
    std::vector<std::string> lines;
    const TRuleValueId* current = nullptr;
    for (const TChartAlert& a : alerts) {
        // A new line starts whenever the value changes from the previous alert. The pointer stays
        // valid because the alerts are not changed while the loop runs. ChartAlertsOf emits each
        // value's alerts together, so each value gets one line.
        if (current == nullptr || !(*current == a.value)) {
            current = &a.value;
            lines.push_back((a.value.prePeriod ? "Vorperiode Wert " : "Wert ")
                + std::to_string(a.value.number) + " (" + ValueText(chart, a.value) + "): " + AlertText(a));
            continue;
        }
        lines.back() += "; " + AlertText(a);
    }
    return lines;
}

TAlertAnswer AskAboutAlerts(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return TAlertAnswer::None;
    // The lines are separated by CR LF.
    std::string text = "Außer-Kontroll-Situation bei neuen Werten:\r\n";
    for (const std::string& l : lines)
        text += "\r\n" + l;
    text += "\r\n\r\nLauf anhalten und die Ursache klären!";
    constexpr int kShowPlot = 1;
    constexpr int kGoOn = 2;
    int answer = AskWithButtons({ .kind = kMsgWarning,
        .text = text,
        .buttons = { { "&Graphik zeigen", kShowPlot }, { "&Weiter", kGoOn } },
        .defaultResult = kShowPlot });
    // Any answer other than the plot button counts as going on.
    return answer == kShowPlot ? TAlertAnswer::ShowPlot : TAlertAnswer::GoOn;
}

TAlertAnswer AlertOnEntry(const std::string& fileName, std::span<const TRuleValueId> values)
{
    TSectionFile list;
    // Nothing is asked when no values are given or the chart cannot be loaded.
    if (values.empty() || !LoadChartQuietly(fileName, list))
        return TAlertAnswer::None;
    TChartModel chart = ReadChartModel(list, fileName);
    std::vector<TChartAlert> alerts = ChartAlerts(chart, values);
    if (!AlertsStopRun(alerts))
        return TAlertAnswer::None;
    return AskAboutAlerts(AlertLines(chart, alerts));
}

}
