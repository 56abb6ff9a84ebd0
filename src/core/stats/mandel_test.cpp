#include "stats/mandel_test.h"

#include "stats/distributions.h"

namespace zam {

TMandelTest MandelTest(int n, double syLinear, double syQuadratic, double yScale)
{
    double y2 = yScale * yScale;
    double ds2 = (n - 2) * syLinear * syLinear - (n - 3) * syQuadratic * syQuadratic;
    if (ds2 < 1E-8 * y2)
        return { 0, 1 };
    if (syQuadratic * syQuadratic < 1E-19 * y2)
        return { 1E20, 0 };
    double value = ds2 / (syQuadratic * syQuadratic);
    return { value, FTail(1, n - 3, value) };
}

}
