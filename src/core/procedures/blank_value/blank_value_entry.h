#pragma once

#include "procedures/derived_source.h"

#include <string>

namespace zam {

// The blank value entry: the calibration points as taken over (shown, not
// typed) and at least six blank values in the third column.
class TBlankValueEntry : public TDerivedEntry {
public:
    TBlankValueEntry();

    bool ColumnEditable(int col) const override { return col == 3; }
    // Title, method, names and the blank values from item 7 downwards.
    void Import(const TExchangeTable& table) override;
    std::string ParameterItems() const override { return "040506"; }
    std::array<std::string, 18> ParameterPresets() const override;
    void TakeParameters(const std::array<std::string, 18>& presets) override;

    // The blank values moved up without gaps; their number.
    int CompactBlanks();
    TOkResult Ok() override;

protected:
    int CalibrationLine() const override;
    void PrepareFrom(const TCalibrationStored& cal) override;
};

}
