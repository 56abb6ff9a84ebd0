#pragma once

#include "procedures/derived_source.h"

#include <string>

namespace zam {

// The sample entry: identifier, up to six replicates and a dilution factor a
// row; the function to use and whether row 1 holds blank measurements.
class TSampleAnalysisEntry : public TDerivedEntry {
public:
    TSampleAnalysisEntry();

    bool Open(const std::string& file) override;
    void Import(const TExchangeTable& table) override;
    std::string ParameterItems() const override { return "0406"; }
    std::array<std::string, 18> ParameterPresets() const override;
    void TakeParameters(const std::array<std::string, 18>& presets) override;

    // F of the file (0: only the linear function) and the user's choice.
    int function = 0;
    int chosenFunction = 1; // 1 linear, 2 second degree
    bool blankRow = true;
    // The radio group is offered when the second degree may be chosen.
    bool ShowFunctionChoice() const;

    bool DataChanged() const;
    TOkResult Ok() override;

protected:
    int CalibrationLine() const override;
    void PrepareFrom(const TCalibrationStored& cal) override;

private:
    void TakeChoice();
    std::string ChoiceLine() const;
    std::string loadedChoice_;
};

}
