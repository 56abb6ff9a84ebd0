#include "stats/quantile_mode.h"

namespace zam {

namespace {
    thread_local TQuantileMode current = TQuantileMode::kApproximate;
}

TQuantileMode CurrentQuantileMode() { return current; }

TQuantileModeScope::TQuantileModeScope(TQuantileMode mode)
    : before_(current)
{
    current = mode;
}

TQuantileModeScope::~TQuantileModeScope() { current = before_; }

}
