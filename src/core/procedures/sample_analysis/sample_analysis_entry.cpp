/*
 * Entry model of a sample analysis file: a grid of sample id, six replicate columns and a dilution
 * factor, with head slots for P, the k line and the "F,B" choice. The choice is parsed into
 * function and blankRow when a file is opened or prepared from a calibration, and written back
 * through ChoiceLine; loadedChoice_ lets DataChanged count a changed choice as a change. Ok
 * compacts the grid, checks its cells and saves.
 */
#include "procedures/sample_analysis/sample_analysis_entry.h"

#include "app/base_data.h"
#include "app/io_control.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/exchange_table.h"
#include "platform/user_dialogs.h"
#include "procedures/kind_facts.h"
#include "procedures/sample_analysis/sample_analysis_calc.h"
#include "procedures/sample_analysis/sample_analysis_layout.h"

#include <cmath>

namespace zam {

namespace {
    constexpr TEntryFacts kFacts { pak::kFile };
}

TSampleAnalysisEntry::TSampleAnalysisEntry()
    : TDerivedEntry({ "Proben-Id.", " y1", " y2", " y3", " y4", " y5", " y6", " Verdünnungsfaktor" },
        pak::kMaxRows, kFacts)
{
}

bool TSampleAnalysisEntry::Open(const std::string& file)
{
    if (!TDerivedEntry::Open(file))
        return false;
    TakeChoice();
    // A new file keeps an empty loaded choice, which never equals ChoiceLine, so it always counts
    // as changed.
    loadedChoice_ = existingFile ? ChoiceLine() : std::string();
    return true;
}

void TSampleAnalysisEntry::TakeChoice()
{
    TSampleChoice c = ParseSampleChoice(headSlots[pak::head::kChoice]);
    function = c.function;
    blankRow = c.blankRow;
    // Only a file function of 2 preselects the second degree; function 0 keeps the choice at 1 but
    // ChoiceLine then writes 0.
    chosenFunction = function == 2 ? 2 : 1;
}

std::string TSampleAnalysisEntry::ChoiceLine() const
{
    // Function 1 with second degree chosen and a blank row gives "2,1"; function 0 always gives
    // "0,…".
    return std::to_string(function > 0 ? chosenFunction : 0) + "," + (blankRow ? "1" : "0");
}

bool TSampleAnalysisEntry::ShowFunctionChoice() const
{
    // The function choice is offered only when the file allows a second degree and the linear-only
    // preset is off.
    return function > 0 && !BaseData().PresetOption(kPresetLinearOnly);
}

int TSampleAnalysisEntry::CalibrationLine() const { return pak::head::kCalibration; }

void TSampleAnalysisEntry::PrepareFrom(const TCalibrationStored& cal)
{
    headSlots[pak::head::kP] = BaseData().Presets[kPresetDetectionP];
    headSlots[pak::head::kK] = cal.kLine;
    // The function comes from the first character of the calibration's decision, a space if there
    // is none (which parses to 0); the blank row flag starts set.
    headSlots[pak::head::kChoice] = std::string(1, cal.decision.empty() ? ' ' : cal.decision[0]) + ",1";
    ReduceToDerived(list_, cal, pak::kCopiedResnum, {});
    list_.ClearSection(list_.AddSection("[DATA]").index);
    TakeChoice();
}

std::array<std::string, 18> TSampleAnalysisEntry::ParameterPresets() const
{
    std::array<std::string, 18> p = BaseData().Presets;
    // The dialog sees this file's P and k in place of the presets; TakeParameters writes them back
    // and marks the parameters changed.
    p[kPresetDetectionP] = headSlots[pak::head::kP];
    p[kPresetReciprocalUncertainty] = headSlots[pak::head::kK];
    return p;
}

void TSampleAnalysisEntry::TakeParameters(const std::array<std::string, 18>& p)
{
    headSlots[pak::head::kP] = p[kPresetDetectionP];
    headSlots[pak::head::kK] = p[kPresetReciprocalUncertainty];
    parametersChanged = true;
}

void TSampleAnalysisEntry::Import(const TExchangeTable& table)
{
    ImportHead(table);
    // The grid is cleared before the rows are imported, so no old rows stay below the imported
    // ones.
    grid.ClearNonFixed();
    TCellAddress first = ImportAddress(7);
    if (first.Valid())
        ImportRows(table, first, pak::kDilution);
}

bool TSampleAnalysisEntry::DataChanged() const
{
    return TEntryModel::DataChanged() || ChoiceLine() != loadedChoice_;
}

TSampleAnalysisEntry::TOkResult TSampleAnalysisEntry::Ok()
{
    // Each row: replicates moved left; rows without a replicate dropped.
    std::vector<std::vector<std::string>> rows;
    // Replicates move left and commas become points: a row with y2 "1,5" and y4 "2" keeps "1.5"
    // and "2" in the first two replicate columns; a row without any replicate is dropped even with
    // an id or dilution.
    for (int r = 1; r <= DataRows(); ++r) {
        std::vector<std::string> row { Trim(grid.Cell(1, r)) };
        for (int c = pak::kFirstY; c < pak::kDilution; ++c) {
            std::string v = CommaToPoint(Trim(grid.Cell(c, r)));
            if (!v.empty())
                row.push_back(v);
        }
        if (row.size() == 1)
            continue;
        // Pads the row so the dilution lands in column kDilution when the grid is refilled.
        row.resize(pak::kDilution - 1);
        row.push_back(CommaToPoint(Trim(grid.Cell(pak::kDilution, r))));
        rows.push_back(row);
    }
    grid.ClearNonFixed();
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 1; c <= pak::kDilution; ++c)
            grid.SetCell(c, static_cast<int>(i) + 1, rows[i][static_cast<std::size_t>(c - 1)]);
    // The choice is written into the head before the change test, so a changed choice alone is
    // saved.
    headSlots[pak::head::kChoice] = ChoiceLine();
    // An existing file with unchanged data, choice and parameters is not saved again.
    if (existingFile && !DataChanged() && !parametersChanged)
        return TOkResult::Cancelled;

    std::string negativeRows;
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        bool negative = false;
        for (int c = pak::kFirstY; c <= pak::kDilution; ++c) {
            const std::string& text = grid.Cell(c, r);
            if (text.empty())
                continue;
            TParsedNumber v = ParseNumber(text);
            if (!v.Valid())
                return RefuseCell(c, r);
            if (c < pak::kDilution) {
                negative = negative || v.value < 0;
                continue;
            }
            // A dilution below 1 is refused; one of 1 is cleared, as an empty cell means none; any
            // other dilution in the blank row is refused.
            if (v.value < 0.9999999999)
                return RefuseCell(c, r);
            if (std::fabs(v.value - 1) < 1E-9)
                grid.SetCell(c, r, "");
            else if (r == 1 && blankRow)
                return RefuseCell(c, r);
        }
        // Rows with a negative replicate are listed as " r;" for the warning only when the preset
        // asks for it.
        if (negative && BaseData().PresetOption(kPresetWarnNegativeValues))
            negativeRows += " " + std::to_string(r) + ";";
    }
    return SaveChecked(negativeRows);
}

}
