#pragma once

namespace zam {

struct TPic;

// The y axis of a chart's graphic (the Shewhart chart and its EWMA/CUSUM
// views alike): a nice scale over lo..hi, labelled at every second of its
// half steps, with grid lines.
void SetChartYAxis(TPic& pic, double lo, double hi);

}
