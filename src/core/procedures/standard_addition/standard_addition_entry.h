#pragma once

#include "procedures/entry_pattern.h"

#include <string>

namespace zam {

// The standard addition entry: title, method, parameter and measured
// quantity, up to 60 pairs (added amount, signal), the two probabilities.
class TStandardAdditionEntry : public TEntryModel {
public:
    TStandardAdditionEntry();

    // Fills the choices and the probabilities from the presets; with a file
    // name loads it.
    bool Open(const std::string& file) override;

    // Editing aids. Row as in the grid (data from row 1).
    bool ContinueX(int row) { return ContinueSeries(row, 0); }
    void SortByX() { SortRowsByX(); }

    void Import(const TExchangeTable& table) override;
    std::string ParameterItems() const override { return "0204"; }
    std::array<std::string, 18> ParameterPresets() const override;
    void TakeParameters(const std::array<std::string, 18>& presets) override;

    TOkResult Ok() override;
};

}
