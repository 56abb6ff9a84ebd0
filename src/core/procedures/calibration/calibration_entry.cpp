/*
 * TCalibrationEntry adapts the generic entry model to calibrations: two data columns of up to 60
 * rows, head presets and a fit weighting. Open loads the choices and presets before any file, so a
 * file's values override them. The weighting is read from and written to the file beside the data.
 * Ok validates the rows, asks about zero parameters and negative measurements, and only then
 * saves.
 */
#include "procedures/calibration/calibration_entry.h"

#include "procedures/calibration/calibration_layout.h"

#include "output/exchange_table.h"

#include "app/base_data.h"
#include "app/io_control.h"
#include "app/start_directory.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "platform/user_dialogs.h"
#include "stats/sorting.h"

#include <algorithm>

namespace zam {

namespace {
    constexpr TEntryFacts kFacts { kal::kFile };
}

TCalibrationEntry::TCalibrationEntry()
    : TEntryModel({ " xi", " yi" }, 60, kFacts)
{
}

bool TCalibrationEntry::Open(const std::string& file)
{
    LoadChoices();
    TakePresets(BaseData().Presets);
    if (file.empty())
        return true;
    if (!TEntryModel::Open(file))
        return false;
    // Read only after the base Open succeeded, from the list it loaded.
    weighting = ReadCalibrationWeighting(List());
    return true;
}

std::vector<TWeighting> TCalibrationEntry::OfferedWeightings()
{
    return { TWeighting::None, TWeighting::InvX, TWeighting::InvX2, TWeighting::InvY, TWeighting::InvY2,
        TWeighting::InvS2 };
}

void TCalibrationEntry::ChooseWeighting(TWeighting kind)
{
    // Choosing the current kind again leaves parametersChanged untouched, so Ok can still cancel
    // an unchanged file.
    if (kind == weighting.kind)
        return;
    weighting.kind = kind;
    parametersChanged = true;
}

void TCalibrationEntry::WriteData()
{
    TEntryModel::WriteData();
    WriteCalibrationWeighting(List(), weighting);
}

bool TCalibrationEntry::ContinueX(int row) { return ContinueSeries(row, 1E-10); }

void TCalibrationEntry::SortByX() { SortRowsByX(); }

void TCalibrationEntry::Import(const TExchangeTable& table)
{
    ImportHead(table);
    grid.ClearNonFixed();
    ImportPairs(table, ImportAddress(7), ImportAddress(8));
}

std::array<std::string, 18> TCalibrationEntry::ParameterPresets() const
{
    return PresetsWithHead(kal::kHeadPresets);
}

void TCalibrationEntry::TakePresets(const std::array<std::string, 18>& p)
{
    TakeHeadPresets(kal::kHeadPresets, p);
}

void TCalibrationEntry::TakeParameters(const std::array<std::string, 18>& p)
{
    // Unlike TakePresets at Open, taking parameters from the dialog counts as a change.
    TakePresets(p);
    parametersChanged = true;
}

TCalibrationEntry::TOkResult TCalibrationEntry::Ok()
{
    int n = Compact();
    // An existing file with neither data nor parameters changed is not saved again.
    if (existingFile && !DataChanged() && !parametersChanged)
        return TOkResult::Cancelled;
    std::string zeroRows;
    std::string negativeRows;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    std::vector<double> xs, ys;
    for (int r = 1; r <= n; ++r) {
        TParsedNumber x = ParseNumber(grid.Cell(1, r));
        TParsedNumber y = ParseNumber(grid.Cell(2, r));
        // 1 refuses the x cell when it is invalid or negative; 2 refuses an invalid y.
        int bad = !x.Valid() || x.value < 0 ? 1 : !y.Valid() ? 2 : 0;
        if (bad != 0)
            return RefuseCell(bad, r);
        // Zero x values are only collected when the preset option asks for the warning.
        if (BaseData().PresetOption(kPresetWarnParameterZero) && x.value < 1E-19)
            zeroRows += " " + std::to_string(r) + ";";
        NoteNegative(negativeRows, r, y.value);
        xs.push_back(x.value);
        ys.push_back(y.value);
        // Row 1 starts the running minima and maxima, so no sentinel is needed.
        xmin = r == 1 ? x.value : std::min(xmin, x.value);
        xmax = r == 1 ? x.value : std::max(xmax, x.value);
        ymin = r == 1 ? y.value : std::min(ymin, y.value);
        ymax = r == 1 ? y.value : std::max(ymax, y.value);
    }
    if (xmax <= xmin + 1E-10) {
        ShowError("Keine Variation in x-Werten");
        return TOkResult::StayOpen;
    }
    if (ymax <= ymin + 1E-10) {
        ShowError("Keine Variation in y-Werten");
        return TOkResult::StayOpen;
    }
    // A weighting that cannot give weights for these data blocks saving.
    if (std::string refusal = WeightsOf(weighting.kind, xs, ys, weighting.column).refusal; !refusal.empty()) {
        ShowError(refusal);
        return TOkResult::StayOpen;
    }
    if (!zeroRows.empty() || !negativeRows.empty()) {
        std::string text;
        if (!zeroRows.empty())
            text += "Parameter = 0 in Zl.  " + ShortenRowList(zeroRows) + "\r";
        if (!negativeRows.empty())
            text += "Messwerte < 0 in Zl.  " + ShortenRowList(negativeRows) + "\r";
        // Yes returns to editing; any other answer saves despite the warnings.
        if (AskYesNo(text + "\rKorrigieren?") == kResYes)
            return TOkResult::StayOpen;
    }
    return SaveToTarget();
}

}
