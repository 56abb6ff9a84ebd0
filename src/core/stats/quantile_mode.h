#pragma once

#include <cstdint>

namespace zam {

// Which quantiles the critical values of an evaluation come from: the
// approximations every stored result was made with (the default), or the
// exact quantiles of stats/exact_quantiles, a choice of the laboratory.
enum class TQuantileMode : std::uint8_t {
    kApproximate,
    kExact,
};

// The mode TQuantile, FQuantile and NormalQuantile use on this thread.
TQuantileMode CurrentQuantileMode();

// Sets the mode for one evaluation and restores the one before at its end.
class TQuantileModeScope {
public:
    explicit TQuantileModeScope(TQuantileMode mode);
    ~TQuantileModeScope();
    TQuantileModeScope(const TQuantileModeScope&) = delete;
    TQuantileModeScope& operator=(const TQuantileModeScope&) = delete;

private:
    TQuantileMode before_;
};

}
