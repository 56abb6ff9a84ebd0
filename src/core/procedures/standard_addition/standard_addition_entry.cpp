/*
 * Edits the data of a standard addition file: a grid of x (added amount) and y (signal) pairs,
 * plus the two probabilities kept in the head slots. Open fills those probabilities from the
 * shared presets and, for a new file, proposes 0 as the first x. The presets dialog reads them
 * back through ParameterPresets and returns them through TakeParameters. Ok compacts the grid,
 * checks every row, checks that both series vary, lets the user deal with negative signals and
 * then saves.
 */
#include "procedures/standard_addition/standard_addition_entry.h"

#include "app/base_data.h"
#include "app/io_control.h"
#include "app/start_directory.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "output/exchange_table.h"
#include "platform/user_dialogs.h"
#include "procedures/standard_addition/standard_addition_layout.h"

#include <algorithm>
#include <cmath>

namespace zam {

namespace {
    constexpr TEntryFacts kFacts { sad::kFile, false, 6 };
}

// Two grid columns headed " xi" and " yi", with at most sad::kMaxRows (60) data rows.
TStandardAdditionEntry::TStandardAdditionEntry()
    : TEntryModel({ " xi", " yi" }, sad::kMaxRows, kFacts)
{
}

bool TStandardAdditionEntry::Open(const std::string& file)
{
    LoadChoices();
    headSlots[sad::head::kPF] = BaseData().Presets[sad::kPresetOfPF];
    headSlots[sad::head::kPt] = BaseData().Presets[sad::kPresetOfPt];
    if (file.empty()) {
        // the unspiked sample comes first; proposed, it is no entry of the user
        grid.SetCell(1, 1, "0");
        // The baseline gets the same "0", so grid and baseline agree on this proposed cell.
        original_.SetCell(1, 1, "0");
        return true;
    }
    return TEntryModel::Open(file);
}

std::array<std::string, 18> TStandardAdditionEntry::ParameterPresets() const
{
    // Only the two slots this procedure uses are overwritten, so the other sixteen presets come
    // back unchanged.
    std::array<std::string, 18> p = BaseData().Presets;
    p[sad::kPresetOfPF] = headSlots[sad::head::kPF];
    p[sad::kPresetOfPt] = headSlots[sad::head::kPt];
    return p;
}

void TStandardAdditionEntry::TakeParameters(const std::array<std::string, 18>& p)
{
    headSlots[sad::head::kPF] = p[sad::kPresetOfPF];
    headSlots[sad::head::kPt] = p[sad::kPresetOfPt];
    // This flag lets Ok save an existing file even when no data cell changed.
    parametersChanged = true;
}

void TStandardAdditionEntry::Import(const TExchangeTable& table)
{
    ImportHead(table);
    // Clearing first keeps rows of the old data from surviving beside the imported pairs.
    grid.ClearNonFixed();
    ImportPairs(table, ImportAddress(7), ImportAddress(8));
}

TStandardAdditionEntry::TOkResult TStandardAdditionEntry::Ok()
{
    // n is the number of data rows left after Compact; the loop reads rows 1..n.
    int n = Compact();
    // An existing file with neither data nor parameters changed is not saved or evaluated again.
    if (existingFile && !DataChanged() && !parametersChanged)
        return TOkResult::Cancelled;
    std::string negativeRows;
    std::vector<double> xs, ys;
    for (int r = 1; r <= n; ++r) {
        TParsedNumber x = ParseNumber(grid.Cell(1, r));
        TParsedNumber y = ParseNumber(grid.Cell(2, r));
        // Added amounts must be finite and not negative. Signals may be negative; they are only
        // noted here.
        bool xBad = !x.Valid() || !std::isfinite(x.value) || x.value < 0;
        bool yBad = !y.Valid() || !std::isfinite(y.value);
        if (xBad || yBad)
            return RefuseCell(xBad ? 1 : 2, r);
        NoteNegative(negativeRows, r, y.value);
        xs.push_back(x.value);
        ys.push_back(y.value);
    }
    // Every row passed, so any earlier error mark is cleared.
    badRow = badCol = 0;
    // a range counts as none below 1E-10 of the series' own unit
    auto varies = [](const std::vector<double>& v) {
        if (v.empty())
            return false;
        auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        double unit = std::max(std::fabs(*lo), std::fabs(*hi));
        // For xs {0, 1, 2}: unit 2, and 0 + 2E-10 < 2, so it varies. For {5, 5}: 5 + 5E-10 < 5 is
        // false. For all zeros, unit falls back to 1, and 1E-10 < 0 is false.
        return *lo + 1E-10 * (unit > 0 ? unit : 1.0) < *hi;
    };
    if (!varies(xs)) {
        ShowError("Keine Variation in x-Werten");
        return TOkResult::StayOpen;
    }
    if (!varies(ys)) {
        ShowError("Keine Variation in y-Werten");
        return TOkResult::StayOpen;
    }
    // When CorrectNegatives returns true, the entry stays open for the user to fix the flagged
    // rows.
    if (CorrectNegatives(negativeRows))
        return TOkResult::StayOpen;
    return SaveToTarget();
}

}
