/*
 * Backs the entry grid of a recovery function file, where the xc and yc columns come from a
 * calibration and only the yf column is typed. PrepareFrom fills the grid and the copied results
 * from a stored calibration, Import takes the head and the yf values from an exchange table, and
 * Ok normalises, checks and saves them. TakeParameters and Ok share the parametersChanged flag, so
 * a change to the presets alone still leads to a save.
 */
#include "procedures/recovery_function/recovery_function_entry.h"

#include "app/base_data.h"
#include "app/io_control.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/exchange_table.h"
#include "platform/user_dialogs.h"
#include "procedures/kind_facts.h"
#include "procedures/recovery_function/recovery_function_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zam {

namespace {
    constexpr TEntryFacts kFacts { wff::kFile, false };
    // Grid columns 1 to 3 follow the three captions given to the constructor; ColumnEditable only
    // opens column 3.
    constexpr int kXcColumn = 1;
    constexpr int kYcColumn = 2;
    constexpr int kYfColumn = 3;
}

TRecoveryFunctionEntry::TRecoveryFunctionEntry()
    : TDerivedEntry({ " xc", " yc", " yf" }, wff::kMaxRows, kFacts)
{
}

int TRecoveryFunctionEntry::HeadLines() const { return wff::head::kLines; }

int TRecoveryFunctionEntry::CalibrationLine() const { return wff::head::kCalibration; }

void TRecoveryFunctionEntry::PrepareFrom(const TCalibrationStored& cal)
{
    TakeCalibrationData(kYfColumn, wff::kHeadPresets);
    // Keeps the calibration's [RESNUM] positions listed in wff::kCopiedResnum, in that order.
    ReduceToDerived(list_, cal, wff::kCopiedResnum, CopiedCalibrationLines(cal));
}

std::array<std::string, 18> TRecoveryFunctionEntry::ParameterPresets() const
{
    return PresetsWithHead(wff::kHeadPresets);
}

void TRecoveryFunctionEntry::TakeParameters(const std::array<std::string, 18>& p)
{
    TakeHeadPresets(wff::kHeadPresets, p);
    parametersChanged = true;
}

// Gives the number of the last row holding any non-blank cell, not a count: with rows 1 to 3 and 5
// filled the result is 5, and an empty grid gives 0.
int TRecoveryFunctionEntry::UsedRows() const
{
    int used = 0;
    for (int r = 1; r <= DataRows(); ++r)
        for (int c = 1; c <= DataColumns(); ++c)
            if (!Trim(grid.Cell(c, r)).empty())
                used = r;
    return used;
}

void TRecoveryFunctionEntry::Import(const TExchangeTable& table)
{
    ImportHead(table);
    // Taken before the yf column is cleared, so a row whose only content is a yf value still
    // counts.
    int used = UsedRows();
    for (int r = 1; r <= DataRows(); ++r)
        grid.SetCell(kYfColumn, r, "");
    // Without item 7 the yf column stays empty.
    TCellAddress yf = ImportAddress(7);
    if (!yf.Valid())
        return;
    TCellAddress xc = ImportAddress(8);
    bool byContent = false;
    // Matching by content is chosen as soon as one of the first used cells of item 8's column
    // parses as a number.
    if (xc.Valid())
        for (int i = 0; i < used && !byContent; ++i)
            byContent = ParseNumber(table.GetCellAt(xc.col, xc.row + i)).Valid();
    if (!byContent) {
        // Row order: table row yf.row + i goes to grid row i + 1.
        for (int i = 0; i < used; ++i)
            grid.SetCell(kYfColumn, i + 1, Trim(table.GetCellAt(yf.col, yf.row + i)));
        return;
    }
    // Replicates of a level go to its rows in turn; a level given as 0 is
    // matched within a small part of the largest level.
    double largest = 0;
    for (int r = 1; r <= used; ++r)
        largest = std::max(largest, std::fabs(ParseReal(grid.Cell(kXcColumn, r))));
    for (int i = 0; i < used; ++i) {
        TParsedNumber x = ParseNumber(table.GetCellAt(xc.col, xc.row + i));
        std::string value = Trim(table.GetCellAt(yf.col, yf.row + i));
        if (!x.Valid() || value.empty())
            continue;
        // A relative tolerance of 1E-5, floored by 1E-10 of the largest level, so that a level of
        // 0 can still match. For example, x = 2 gives 2E-5, and x = 0 with a largest level of 50
        // gives 5E-9.
        double tolerance = std::max(std::fabs(x.value) * 1E-5, largest * 1E-10);
        for (int r = 1; r <= used; ++r) {
            TParsedNumber level = ParseNumber(grid.Cell(kXcColumn, r));
            if (level.Valid() && std::fabs(level.value - x.value) < tolerance
                && Trim(grid.Cell(kYfColumn, r)).empty()) {
                grid.SetCell(kYfColumn, r, value);
                break;
            }
        }
    }
}

TRecoveryFunctionEntry::TOkResult TRecoveryFunctionEntry::Ok()
{
    for (int r = 1; r <= DataRows(); ++r)
        grid.SetCell(kYfColumn, r, CommaToPoint(Trim(grid.Cell(kYfColumn, r))));
    // An existing file with neither grid nor parameter changes is left unsaved.
    if (existingFile && !DataChanged() && !parametersChanged)
        return TOkResult::Cancelled;
    std::string negativeRows;
    // Marks the offending yf cell, reports it, and keeps the dialog open.
    auto refuse = [&](int row, const char* message) {
        badRow = row;
        badCol = kYfColumn;
        ShowError(RowLabel(row) + "/" + ColumnCaption(kYfColumn) + ": " + message);
        return TOkResult::StayOpen;
    };
    for (int r = 1; r <= DataRows(); ++r) {
        const std::string& text = grid.Cell(kYfColumn, r);
        bool calibrated = !Trim(grid.Cell(kYcColumn, r)).empty();
        // A row with a calibration point (non-blank yc) needs a yf value; a row without one may
        // stay empty.
        if (text.empty()) {
            if (calibrated)
                return refuse(r, "Fehlender Wert");
            continue;
        }
        TParsedNumber v = ParseNumber(text);
        // A yf value in a row without a calibration point is refused as well.
        if (!v.Valid() || !calibrated)
            return refuse(r, "Unzulässige Eingabe");
        // Negative values are not refused; the rows noted here are handed to SaveChecked.
        NoteNegative(negativeRows, r, v.value);
    }
    return SaveChecked(negativeRows);
}

}
