#pragma once

namespace zam {

// Exact tails and quantiles of the normal, Student t and Fisher F
// distributions (to about 1E-14 relative; the regularized incomplete beta
// function by its continued fraction, the quantiles by Newton steps kept
// inside a bracket). The approximations of distributions.h stay where stored
// results depend on them.

// P(Z > z).
double ExactNormalTail(double z);
// The z with P(Z > z) = p; 0 for p outside (0, 1).
double ExactNormalQuantile(double p);

// P(T > t) for f > 0 degrees of freedom (not necessarily whole).
double ExactTTail(double f, double t);
// The t with P(T > t) = p; 0 for f <= 0 or p outside (0, 1).
double ExactTQuantile(double f, double p);

// P(F > x) with f1 and f2 degrees of freedom.
double ExactFTail(double f1, double f2, double x);
// The x with P(F > x) = p; 0 for f1, f2 <= 0 or p outside (0, 1).
double ExactFQuantile(double f1, double f2, double p);

// The regularized incomplete beta function I_x(a, b).
double RegularizedBeta(double a, double b, double x);

}
