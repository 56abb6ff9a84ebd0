#pragma once

#include "procedures/entry_pattern.h"

#include <string>

namespace zam {

// The variance homogeneity entry: title, method, parameter and measured
// quantity, xmin, xmax and p, up to 60 values at each of the two levels.
class TVarianceHomogeneityEntry : public TEntryModel {
public:
    TVarianceHomogeneityEntry();

    // Fills the choices and p from the presets; with a file name loads it.
    bool Open(const std::string& file) override;
    std::vector<TEntryField> HeadFields() const override;
    int ComparedSlots() const override { return 6; }

    // Each column moves up without gaps on its own; the counts of values.
    std::pair<int, int> CompactColumns();
    // The lowest and the highest level of a calibration file: the header and
    // the y values of its smallest and largest x; false (with a message)
    // when the file has no evaluated points.
    bool LoadCalibration();
    bool LoadCalibrationFrom(const std::string& file);
    // p is a parameter: only a user with rights level 0 or 1 sees it.
    bool ShowP() const;
    bool PChanged() const;

    void Import(const TExchangeTable& table) override;

    TOkResult Ok() override;
};

inline constexpr const char* kCalibrationWithoutResults
    = "Die Kalibrierdatei enthält keine ausgewerteten Daten!";

}
