#include "stats/mandel_test.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zam {

// Expected values by hand: the test value is ((n-2) syL^2 - (n-3) syQ^2) /
// syQ^2; for F(1, 2) the tail is P(|t2| > sqrt(F)) = 1 - sqrt(F / (2 + F)).
TEST(MandelTest, TestValueAndTailUnderF1)
{
    struct TCase {
        const char* what;
        int n;
        double syLinear, syQuadratic, yScale;
        double value, P;
    };
    const double tail10 = 1 - std::sqrt(10.0 / 12.0); // 0.0871290708...
    const TCase cases[] = {
        { "ds2 = 3*4 - 2*1 = 10", 5, 2, 1, 1, 10, tail10 },
        { "the same in units a million times smaller", 5, 2E-6, 1E-6, 1E-6, 10, tail10 },
        { "the same difference unscaled is below 1E-8: none", 5, 2E-6, 1E-6, 1, 0, 1 },
        { "no better: 3*2 - 2*3", 5, std::sqrt(2.0), std::sqrt(3.0), 1, 0, 1 },
        { "the second degree through every point", 5, 1, 0, 1, 1E20, 0 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TMandelTest t = MandelTest(c.n, c.syLinear, c.syQuadratic, c.yScale);
        EXPECT_NEAR(t.value, c.value, 1E-9 * c.value);
        EXPECT_NEAR(t.P, c.P, 1E-9);
    }
}

}
