/*
 * Fills a plot axis and its bounds lo..hi from the nice scale NiceScale gives for the data range.
 */
#include "output/axis_scale.h"

#include "output/nice_scale.h"

namespace zam {

void ScaleAxis(TAxisDesc& axis, double& lo, double& hi, double dataMax, double dataMin)
{
    TNiceScale s = NiceScale(dataMax, dataMin);
    lo = s.start;
    hi = s.end;
    axis.intervals = 2 * s.count;
    axis.autoLabel = 2;
    axis.decimals = s.decimals;
    axis.grid = true;
}

}
