#pragma once

#include "procedures/calibration/calibration_weighting.h"
#include "procedures/entry_pattern.h"

#include <string>

namespace zam {

// The calibration entry: title, method, parameter and measured quantity,
// up to 60 pairs (x, y), the evaluation parameters.
class TCalibrationEntry : public TEntryModel {
public:
    TCalibrationEntry();

    // Fills the choices and the preset parameters; with a file name loads it.
    bool Open(const std::string& file) override;

    // Editing aids. Row and column as in the grid (data from row 1).
    bool ContinueX(int row);
    void SortByX();
    // A whole calibration from a spreadsheet table with the import layout.
    void Import(const TExchangeTable& table) override;
    // The presets copy of the individual parameters and back.
    std::string ParameterItems() const override { return "0102040506"; }
    std::array<std::string, 18> ParameterPresets() const override;
    void TakeParameters(const std::array<std::string, 18>& presets) override;
    // The parameter lines from presets, as a new calibration starts.
    void TakePresets(const std::array<std::string, 18>& presets);

    TOkResult Ok() override;

    // The weighting of the fits; none keeps a file without one as it was.
    TCalibrationWeighting weighting;
    // The weightings the dialog offers (the weights per point come from a
    // table with a third column only), with their texts.
    static std::vector<TWeighting> OfferedWeightings();
    void ChooseWeighting(TWeighting kind);

protected:
    void WriteData() override;
};

}
