/*
 * Fits a chart picture's y range to lo..hi with a nice scale, splitting each of its steps in two
 * and labelling every second interval, with grid lines.
 */
#include "charts/chart_axis.h"

#include "output/nice_scale.h"
#include "output/picture.h"

namespace zam {

void SetChartYAxis(TPic& pic, double lo, double hi)
{
    TNiceScale ys = NiceScale(hi, lo);
    pic.yMin = ys.start;
    pic.yMax = ys.end;
    pic.yAxis.intervals = 2 * ys.count;
    pic.yAxis.autoLabel = 2;
    pic.yAxis.decimals = ys.decimals;
    pic.yAxis.grid = true;
}

}
