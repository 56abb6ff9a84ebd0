#pragma once

#include <span>
#include <string>

namespace zam {

// Critical value of the one-sided Grubbs test for n values at P (0.90, 0.95,
// 0.99 by rows); 1E10 below three values.
double GrubbsCritical(int n, double P);

// The iterated Grubbs test: one mark a value, "0" kept, outliers "1" (or, with
// P = 0, graded "1".."3" for 90/95/99 %). At most three values are marked.
//
// A spread below 1E-10 of the series' unit counts as none (statistic 0); the
// unit is the caller's scale of the whole series, by default the largest
// |value| (1 for unit-free quotients).
std::string GrubbsScreen(std::span<const double> values, double P);
std::string GrubbsScreen(std::span<const double> values, double P, double scale);

}
