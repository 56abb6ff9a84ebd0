#pragma once

#include <string>

namespace zam {

// One value to append to a chart, as the entry dialog takes it.
struct TNewChartValue {
    std::string value; // kind 5: the n single values joined by ";"
    std::string date; // empty: now
    std::string remark;
    std::string user;
};

// Appends the value to the pre-period while it is open, else to the period
// data: the file is opened for editing, every entry check runs, the limits
// are computed, the protocol written, the backup made and the file saved.
// False (with the message) leaves the file as it was.
bool AddChartValue(const std::string& fileName, const TNewChartValue& value, int rights);

}
