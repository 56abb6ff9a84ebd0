#pragma once

#include "procedures/derived_source.h"

#include <string>

namespace zam {

// The recovery function entry: the calibration points as taken over (shown,
// not typed) and a measured value yf of a spiked sample for each.
class TRecoveryFunctionEntry : public TDerivedEntry {
public:
    TRecoveryFunctionEntry();

    bool ColumnEditable(int col) const override { return col == 3; }
    int HeadLines() const override;
    // Title, method, names and the yf values: matched to the calibration
    // levels by the xc column of item 8 when it holds values, otherwise in
    // row order from item 7.
    void Import(const TExchangeTable& table) override;
    std::string ParameterItems() const override { return "0203"; }
    std::array<std::string, 18> ParameterPresets() const override;
    void TakeParameters(const std::array<std::string, 18>& presets) override;

    // The rows holding a calibration point.
    int UsedRows() const;
    TOkResult Ok() override;

protected:
    int CalibrationLine() const override;
    void PrepareFrom(const TCalibrationStored& cal) override;
};

}
