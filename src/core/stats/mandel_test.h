#pragma once

namespace zam {

// Mandel's test whether the second degree fits n points significantly better
// than the straight line: the test value from the residual standard
// deviations of both fits, and its tail probability under F(1, n - 3). A
// difference of the residual sums below 1E-8 (data scaled to largest |y| 1)
// counts as none (0, P 1); a second degree without residuals as an infinitely
// better one (1E20, P 0).
struct TMandelTest {
    double value = 0;
    double P = 1;
};

TMandelTest MandelTest(int n, double syLinear, double syQuadratic, double yScale);

}
