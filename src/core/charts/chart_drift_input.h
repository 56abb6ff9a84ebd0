#pragma once

#include <vector>

namespace zam {

// What the EWMA and the CUSUM of a chart see: the values in order, each with
// the target and standard deviation of the limit set in force for it.
struct TDriftPoint {
    double x = 0;
    double target = 0;
    double sigma = 0; // 0: the set has no scatter; the value is not judged
    int segment = 0; // a new segment (a change of limit set) restarts the statistic
    // Skipped: the statistic holds (a value excluded from the limits, or a
    // value that is not there).
    bool excluded = false;
};

// Range and blank value charts watch only a rise (more scatter, a
// contamination); their statistics alarm above only.
enum class TDriftSides : unsigned char { Both, UpperOnly };

// After an alarm: the statistic goes on (as in the textbooks' examples) or
// starts again from the target.
enum class TAfterAlarm : unsigned char { Continue, Restart };

}
