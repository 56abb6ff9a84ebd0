#pragma once

#include "charts/chart_model.h"
#include "output/result_json_fwd.h"

#include <string>

namespace zam {

class TSectionFile;

// A control chart as named data: head, parameters, the limit sets, every
// value with its zone and out-of-control flag, and the verdict texts. The
// values of the pre-period and of the periods are long lists: the object
// holds their markers (JsonListMarker 0 and 1), ChartJsonLists gives them.
TJson ChartJson(const TChartModel& chart);
void ChartJsonLists(const TChartModel& chart, int listIndex, const TJsonPut& put);
// The same for the procedure table, which hands over the file as loaded:
// the first reads the chart (without a partner, which the JSON does not
// judge) into the source, the others take it from there.
TJson ChartJson(const TJsonSource& source);
void ChartJsonLists(const TJsonSource& source, int listIndex, const TJsonPut& put);

}
