#pragma once

#include "charts/chart_drift.h"
#include "charts/chart_judgement.h"
#include "charts/chart_model.h"
#include "charts/chart_rule_choice.h"
#include "charts/chart_rule_series.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zam {

// What raised an alert on a value. Further alarm kinds join the list.
enum class TAlertKind : std::uint8_t {
    OutOfControl, // a situation of the fixed out-of-control judgement
    Rule, // a rule of the chart's pack
    Ewma, // the EWMA outside its limits (the chart's choice)
    Cusum, // a CUSUM sum above h s (the chart's choice)
};

// One alert on one value.
struct TChartAlert {
    TRuleValueId value;
    TAlertKind kind = TAlertKind::OutOfControl;
    std::uint8_t situation = 0; // OutOfControl: one TAksSituation bit
    TChartRule rule = TChartRule::k1_3s; // Rule
    // A warning (the warning rule 1-2s) marks the value but does not stop a run.
    bool warningOnly = false;
    bool below = false; // Ewma, Cusum: the alarm of the lower side
    bool operator==(const TChartAlert&) const = default;
};

// The alerts on the values given, value by value in the order given: the
// out-of-control situations, then the broken rules of the chart's pack,
// then the alarms of the EWMA and the CUSUM the chart has chosen. A
// pre-period judged on fewer than six values raises none (its limits are
// not shown yet).
std::vector<TChartAlert> ChartAlerts(const TChartModel& chart, std::span<const TRuleValueId> values);
// The same from the judgements made already (a caller that shows them too
// judges the chart once); the violations of the rule pack chosen.
std::vector<TChartAlert> ChartAlertsOf(std::span<const TRuleValueId> values, const TJudgement& judgement,
    const TChartDrift& drift, const std::vector<TRuleViolation>& violations);

// True when an alert stops the run (anything but a warning).
bool AlertsStopRun(const std::vector<TChartAlert>& alerts);

// The German text of one alert: "außerhalb der Kontrollgrenze",
// "Ein Wert außerhalb 3 s (1-3s)".
std::string AlertText(const TChartAlert& alert);

// One line per value: "Wert 80 (29,5): außerhalb der Kontrollgrenze; Ein
// Wert außerhalb 3 s (1-3s)"; a pre-period value "Vorperiode Wert 3 (...)".
std::vector<std::string> AlertLines(const TChartModel& chart, const std::vector<TChartAlert>& alerts);

// What the user chose in the alert after an entry.
enum class TAlertAnswer : std::uint8_t { None, ShowPlot, GoOn };
// The message box of the alerts (nothing without one): the lines, the
// advice to stop the run, "&Graphik zeigen" (the default) and "&Weiter".
TAlertAnswer AskAboutAlerts(const std::vector<std::string>& lines);
// After an entry: the chart read again, and the box when a value entered
// stops the run.
TAlertAnswer AlertOnEntry(const std::string& fileName, std::span<const TRuleValueId> values);

}
