/*
 * Counts the days since a chart's last value and judges the chart overdue against the days the
 * overview allows.
 */
#include "overview/overview.h"

#include "base/dates.h"

namespace zam {

int DaysSinceLastValue(const TOverviewChart& chart, int today)
{
    return chart.lastDay != 0 && today != 0 ? DaysBetween(chart.lastDay, today) : -1;
}

bool IsOverdue(const TOverviewChart& chart, const TOverview& overview)
{
    return DaysSinceLastValue(chart, overview.today) > overview.overdueDays;
}

}
