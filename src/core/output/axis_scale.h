#pragma once

#include "output/picture.h"

namespace zam {

// The nice scale of a plot axis over the data range: twice the nice interval
// count, labels at every second tick, the nice decimals and grid lines.
void ScaleAxis(TAxisDesc& axis, double& lo, double& hi, double dataMax, double dataMin);

}
