#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zam {

// A calibration as a table of text: x;y or x;y;w per line, separated by
// semicolons (then a decimal comma is allowed), tabs or commas (then the
// decimal sign is a point); a first line that is not numbers names x and y.
// Equal x are replicates of one level.
struct TCalibrationTable {
    std::vector<std::string> xText, yText; // the cells as the data rows keep them (decimal point)
    std::vector<double> x, y, w; // w only when every row has a third column
    std::string xName = "x", yName = "y";
};

// false with the German reason in error (the line named).
bool ParseCalibrationTable(std::string_view text, TCalibrationTable& table, std::string& error);

}
