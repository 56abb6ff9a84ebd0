#pragma once

namespace zam {

// The z whose one-sided upper tail NormalTail(1, z) is p, found by halving
// until the bracket is down to adjacent doubles (the normal tail is accurate
// to 7.5E-8, so z to that over the density: 5E-6 at p = 0.005); p above 0.5
// gives a negative z. 0 when p is not strictly between 0 and 1. The exact
// quantile where the thread's quantile mode says so.
double NormalQuantile(double p);

}
