#pragma once

#include "base/section_file.h"

#include <string>

namespace zam {

// A chart file opened for a change: locked from Open until Cancel, the save
// or the end of the object.
class TLockedChart {
public:
    TLockedChart() = default;
    ~TLockedChart();
    TLockedChart(const TLockedChart&) = delete;
    TLockedChart& operator=(const TLockedChart&) = delete;

    // Releases the lock; nothing is saved.
    void Cancel();

    std::string fileName;
    int kind = 1;

protected:
    // Cancels what was open, then opens and locks the chart; false (after the
    // file's message) when it cannot be opened.
    bool OpenLocked(const std::string& file);
    TSectionFile list_;
    bool locked_ = false;
};

}
