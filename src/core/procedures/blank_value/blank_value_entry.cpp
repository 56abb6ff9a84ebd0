#include "procedures/blank_value/blank_value_entry.h"

#include "app/base_data.h"
#include "app/io_control.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "output/exchange_table.h"
#include "platform/user_dialogs.h"
#include "procedures/blank_value/blank_value_layout.h"
#include "procedures/kind_facts.h"

namespace zam {

namespace {
    constexpr TEntryFacts kFacts { blw::kFile, false };
    constexpr int kBlankColumn = 3;
}

TBlankValueEntry::TBlankValueEntry()
    : TDerivedEntry({ " xc", " yc", "yi(leer)" }, blw::kMaxRows, kFacts)
{
}

int TBlankValueEntry::CalibrationLine() const { return blw::head::kCalibration; }

void TBlankValueEntry::PrepareFrom(const TCalibrationStored& cal)
{
    TakeCalibrationData(kBlankColumn, blw::kHeadPresets);
    ReduceToDerived(list_, cal, blw::kCopiedResnum, CopiedCalibrationLines(cal));
}

std::array<std::string, 18> TBlankValueEntry::ParameterPresets() const
{
    return PresetsWithHead(blw::kHeadPresets);
}

void TBlankValueEntry::TakeParameters(const std::array<std::string, 18>& p)
{
    TakeHeadPresets(blw::kHeadPresets, p);
    parametersChanged = true;
}

void TBlankValueEntry::Import(const TExchangeTable& table)
{
    ImportHead(table);
    // Old blanks are cleared first, so rows beyond the imported ones are left empty.
    for (int r = 1; r <= DataRows(); ++r)
        grid.SetCell(kBlankColumn, r, "");
    ImportColumn(table, ImportAddress(7), kBlankColumn);
}

int TBlankValueEntry::CompactBlanks() { return CompactColumn(kBlankColumn); }

TBlankValueEntry::TOkResult TBlankValueEntry::Ok()
{
    int n = CompactBlanks();
    // An existing file with nothing changed closes without saving.
    if (existingFile && !DataChanged() && !parametersChanged)
        return TOkResult::Cancelled;
    std::string negativeRows;
    for (int r = 1; r <= n; ++r) {
        TParsedNumber v = ParseNumber(grid.Cell(kBlankColumn, r));
        // The first unreadable cell stops the check and is refused.
        if (!v.Valid())
            return RefuseCell(kBlankColumn, r);
        NoteNegative(negativeRows, r, v.value);
    }
    if (n < blw::kMinBlanks) {
        // The error points at the first empty row, where the next blank belongs.
        badRow = n + 1;
        badCol = kBlankColumn;
        ShowError("Mindestens 6 Leerwerte erforderlich!");
        return TOkResult::StayOpen;
    }
    return SaveChecked(negativeRows);
}

}
