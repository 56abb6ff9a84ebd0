/*
 * Backs the grid editor of a measurement uncertainty file. Open spreads the stored component rows
 * over grid rows; paste, import, text choice and value taking fill cells; Ok compacts the grid,
 * checks that each value is a positive finite number and saves. SpreadRows is the shared layout
 * step: a component's text sits in column 1 and its values fill the value columns, wrapping into
 * the rows below. WriteData stores each grid row as one text cell and one joined values cell. The
 * value-taking dialogs live in a process-wide holder replaced through SetValueTakingDialogs.
 */
#include "procedures/uncertainty/uncertainty_entry.h"

#include "app/base_data.h"
#include "app/io_control.h"
#include "app/start_directory.h"
#include "base/clipboard_text.h"
#include "base/dates.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/table_text.h"
#include "base/text_utils.h"
#include "output/exchange_table.h"
#include "platform/clipboard.h"
#include "platform/user_dialogs.h"
#include "procedures/uncertainty/uncertainty_compute.h"
#include "procedures/uncertainty/uncertainty_layout.h"

#include <cmath>

namespace zam {

namespace {
    constexpr TEntryFacts kFacts { mun::kFile, false, 4 };

    TValueTakingDialogs& ValueDialogs()
    {
        // The function-local static outlives every entry; while no dialog is set, TakeFrom returns
        // false after loading the file.
        static TValueTakingDialogs dialogs;
        return dialogs;
    }

    constexpr int kTextCol = 1;
    constexpr int kFirstValueCol = 2;
    // The text column is 1, so the value columns run from 2 to 1 + kValueColumns.
    constexpr int kLastValueCol = 1 + mun::kValueColumns;

    // Grid rows a component needs: one for its text and first four values,
    // one more for every further four.
    int RowsNeeded(const TComponentRow& r)
    {
        int n = static_cast<int>(r.values.size());
        // Rounds up, with the first branch making 0 values still take one row. With four value
        // columns, 0 to 4 values need 1 row, 5 need 2 and 9 need 3.
        return n <= mun::kValueColumns ? 1 : (n + mun::kValueColumns - 1) / mun::kValueColumns;
    }
}

void SetValueTakingDialogs(TValueTakingDialogs dialogs) { ValueDialogs() = std::move(dialogs); }

TUncertaintyEntry::TUncertaintyEntry()
    : TEntryModel({ mun::text::kComponents, mun::text::kValueHeader, mun::text::kValueHeader,
                      mun::text::kValueHeader, mun::text::kValueHeader },
        mun::kMaxRows, kFacts)
{
}

bool TUncertaintyEntry::Open(const std::string& file)
{
    // Choices and the base data's component texts load even for a new file, so a new entry can
    // pick texts at once.
    LoadChoices();
    componentTexts = BaseData().SectionLines("[MUTEXTE]");
    if (file.empty())
        return true;
    if (!TEntryModel::Open(file))
        return false;
    std::vector<TComponentRow> ordered = StoredComponentRows(list_);
    grid.ClearNonFixed();
    // When the stored rows need more grid rows than exist, the open is undone: the lock is
    // released and the model becomes a new, nameless entry.
    if (!SpreadRows(ordered, 1)) {
        ReleaseLock();
        fileName.clear();
        existingFile = false;
        return false;
    }
    // The copy is taken after spreading, so it holds the layout the user starts from.
    original_ = grid;
    return true;
}

bool TUncertaintyEntry::FitsRows(int last) const
{
    if (last <= DataRows())
        return true;
    ShowError("Die Werte passen nicht in die Tabelle:\r" + std::to_string(last)
        + " Zeilen wären nötig, die Tabelle hat " + std::to_string(DataRows()) + " Zeilen!");
    return false;
}

bool TUncertaintyEntry::SpreadRows(const std::vector<TComponentRow>& rows, int first)
{
    int needed = 0;
    for (const auto& r : rows)
        needed += RowsNeeded(r);
    // All needed rows are checked before any cell is written, so a refusal leaves the grid
    // unchanged. For example, components with 6 and 3 values spread from row 1 need rows 1 to 3.
    if (!FitsRows(first + needed - 1))
        return false;
    int row = first;
    for (const auto& r : rows) {
        // Each row used is blanked across the text and value columns first, so no earlier content
        // mixes with the new values.
        for (int c = kTextCol; c <= kLastValueCol; ++c)
            grid.SetCell(c, row, "");
        grid.SetCell(kTextCol, row, r.text);
        int col = kFirstValueCol;
        for (const auto& v : r.values) {
            // The fifth value starts a continuation row whose text cell stays empty, because the
            // text is written only in the component's first row.
            if (col > kLastValueCol) {
                ++row;
                for (int c = kTextCol; c <= kLastValueCol; ++c)
                    grid.SetCell(c, row, "");
                col = kFirstValueCol;
            }
            grid.SetCell(col++, row, v);
        }
        ++row;
    }
    return true;
}

bool TUncertaintyEntry::PasteIntoGrid(int col, int row)
{
    if (!Clipboard().HasText() || Clipboard().GetText().empty()) {
        ShowError(kClipboardError);
        return false;
    }
    std::vector<std::vector<std::string>> pasted;
    bool tooWide = false;
    for (const auto& piece : ClipboardRows(Clipboard().GetText())) {
        if (piece.remainder && piece.text.empty())
            continue;
        std::vector<std::string> cells;
        for (const auto& cell : SplitFields(piece.text, '\t'))
            cells.push_back(UnquoteCell(cell));
        // This records whether any clipboard row reaches past the last value column; only then is
        // the wrapping paste below used.
        tooWide = tooWide || col + static_cast<int>(cells.size()) - 1 > kLastValueCol;
        pasted.push_back(std::move(cells));
    }
    // Pastes that fit, or that start left of the text column or above row 1, go through the base
    // paste.
    if (!tooWide || col < kTextCol || row < 1)
        return TEntryModel::PasteIntoGrid(col, row);
    // values beyond the last column continue in the rows below, so none is
    // cut, and the rows below the pasted ones move down, so none is overwritten
    std::vector<TComponentRow> rows;
    for (const auto& cells : pasted) {
        TComponentRow r;
        std::size_t k = 0;
        // A paste that starts in the text column takes its first field as the text. One that
        // starts in a value column keeps the grid's text and the values left of the paste column
        // in that row.
        if (col == kTextCol && !cells.empty())
            r.text = cells[k++];
        else
            r.text = grid.Cell(kTextCol, row + static_cast<int>(rows.size()));
        for (int c = kFirstValueCol; c < col; ++c)
            r.values.push_back(grid.Cell(c, row + static_cast<int>(rows.size())));
        for (; k < cells.size(); ++k)
            r.values.push_back(cells[k]);
        rows.push_back(std::move(r));
    }
    int needed = 0;
    for (const auto& r : rows)
        needed += RowsNeeded(r);
    // below is the first grid row after the pasted ones, and extra is the number of rows the
    // wrapping adds. One pasted row with a text and 9 values needs 3 rows, so extra is 2.
    int below = row + static_cast<int>(rows.size());
    int extra = needed - static_cast<int>(rows.size());
    // lastUsed is the last row with any non-blank cell; both the shifted content and the spread
    // rows must end inside the grid.
    int lastUsed = 0;
    for (int r = 1; r <= DataRows(); ++r)
        for (int c = kTextCol; c <= kLastValueCol; ++c)
            if (!Trim(grid.Cell(c, r)).empty())
                lastUsed = r;
    if (!FitsRows(std::max(row + needed - 1, lastUsed + extra)))
        return false;
    // Rows move from the bottom up, so no row is overwritten before it has moved; rows from below
    // onward shift down by extra, and nothing moves when extra is 0.
    for (int r = lastUsed; extra > 0 && r >= below; --r)
        for (int c = kTextCol; c <= kLastValueCol; ++c) {
            grid.SetCell(c, r + extra, grid.Cell(c, r));
            grid.SetCell(c, r, "");
        }
    return SpreadRows(rows, row);
}

void TUncertaintyEntry::Import(const TExchangeTable& table)
{
    ImportHead(table);
    TCellAddress at = ImportAddress(7);
    if (!at.Valid())
        return;
    grid.ClearNonFixed();
    // Rows are copied from the import address down until the first fully empty row, with the text
    // column and each value column taking one table column.
    for (int i = 0; i < DataRows(); ++i) {
        bool any = false;
        for (int c = 0; c <= mun::kValueColumns; ++c) {
            std::string t = Trim(table.GetCellAt(at.col + c, at.row + i));
            any = any || !t.empty();
            grid.SetCell(kTextCol + c, i + 1, t);
        }
        if (!any)
            break;
    }
}

bool TUncertaintyEntry::ChooseText(int col, int row)
{
    // Only text cells of data rows can take a chosen text; any other cell beeps.
    if (col != kTextCol || row < 1 || row > DataRows()) {
        Beep();
        return false;
    }
    int chosen = ChooseFromList({ .caption = "Komponententext auswählen",
        .label = "Texte",
        .items = componentTexts,
        .helpContext = HelpContext() });
    // A negative choice, or one past the end of the list, leaves the cell unchanged.
    if (chosen < 0 || chosen >= static_cast<int>(componentTexts.size()))
        return false;
    grid.SetCell(col, row, componentTexts[static_cast<std::size_t>(chosen)]);
    return true;
}

bool TUncertaintyEntry::IsValueCell(int col, int row) const
{
    return col >= kFirstValueCol && col <= kLastValueCol && row >= 1 && row <= DataRows();
}

bool TUncertaintyEntry::TakeValue(int col, int row)
{
    if (!IsValueCell(col, row)) {
        Beep();
        return false;
    }
    // lastSource preselects the previous answer, where 0 is the calibration and 1 the mean chart.
    int source = ChooseOption("Wertübernahme", " Unsicherheit extrahieren ",
        std::string_view("aus Kalibrierung^aus Mittelwertkarte"), HelpContext(), lastSource);
    if (source < 0)
        return false;
    lastSource = source;
    bool calibration = source == 0;
    auto file = ChooseFile(calibration ? "Kalibrierdaten auswählen" : "Mittelwertkarte auswählen",
        StartFolders().dataDir, "", kOpenExisting,
        calibration ? "Kalibrierung (*.klb)|*.klb" : "Mittelw.-Karte (*.mwk)|*.mwk");
    if (!file)
        return false;
    // The chosen file's folder becomes the start folder for the next choice.
    StartFolders().dataDir = DirectoryPart(*file);
    return calibration ? TakeValueFromCalibration(*file, col, row) : TakeValueFromChart(*file, col, row);
}

namespace {
    template <typename TModel>
    bool TakeFrom(TUncertaintyEntry& entry, const std::string& file, int col, int row,
        const std::function<TTakeChoice(TModel&)>& dialog)
    {
        TSectionFile list;
        // Any failure to open, recognise or load the file, a missing dialog or a cancel returns
        // false and leaves the grid unchanged.
        if (!list.LoadFile(file, kOpenExclusive) || !IsZamDataFile(list, file))
            return false;
        TModel model;
        if (!model.Load(list, file) || !dialog)
            return false;
        TTakeChoice choice = dialog(model);
        if (choice == TTakeChoice::Cancel)
            return false;
        // The value always goes into the chosen cell, and only ValueAndText also overwrites the
        // row's text.
        entry.grid.SetCell(col, row, model.Value());
        if (choice == TTakeChoice::ValueAndText)
            entry.grid.SetCell(kTextCol, row, model.ProposedText());
        return true;
    }
}

bool TUncertaintyEntry::TakeValueFromCalibration(const std::string& file, int col, int row)
{
    return TakeFrom<TWExKalModel>(*this, file, col, row, ValueDialogs().calibration);
}

bool TUncertaintyEntry::TakeValueFromChart(const std::string& file, int col, int row)
{
    return TakeFrom<TWExMwKModel>(*this, file, col, row, ValueDialogs().chart);
}

int TUncertaintyEntry::CompactRows()
{
    // values move left without gaps, rows with neither text nor value go
    std::vector<TComponentRow> rows;
    for (int r = 1; r <= DataRows(); ++r) {
        // Each grid row becomes its own entry, so a continuation row of a wrapped component stays
        // a separate row with an empty text. Blank value cells drop out, so the remaining values
        // close up to the left.
        TComponentRow row { Trim(grid.Cell(kTextCol, r)), {} };
        for (int c = kFirstValueCol; c <= kLastValueCol; ++c) {
            std::string t = CommaToPoint(Trim(grid.Cell(c, r)));
            if (!t.empty())
                row.values.push_back(t);
        }
        if (!row.text.empty() || !row.values.empty())
            rows.push_back(std::move(row));
    }
    grid.ClearNonFixed();
    // The result is not needed, because each collected row holds at most one row of values and
    // there are no more rows than before.
    SpreadRows(rows, 1);
    return static_cast<int>(rows.size());
}

TUncertaintyEntry::TOkResult TUncertaintyEntry::Ok()
{
    int n = CompactRows();
    // An existing file whose data did not change is not saved again.
    if (existingFile && !DataChanged())
        return TOkResult::Cancelled;
    // After compaction, row 1 holds the first non-empty row, so a first row with values but no
    // text is refused.
    if (grid.Cell(kTextCol, 1).empty()) {
        badRow = 1;
        badCol = kTextCol;
        ShowError("Die 1. Zeile muss immer einen Text\rfür die Unsicherheitskomponente enthalten!");
        return TOkResult::StayOpen;
    }
    // Only the n compacted rows are checked. Each non-empty value must parse as a finite number
    // above 0, and the first bad cell is recorded in badRow and badCol.
    for (int r = 1; r <= n; ++r)
        for (int c = kFirstValueCol; c <= kLastValueCol; ++c) {
            const std::string& t = grid.Cell(c, r);
            if (t.empty())
                continue;
            TParsedNumber v = ParseNumber(t);
            if (!v.Valid() || !std::isfinite(v.value) || v.value <= 0) {
                badRow = r;
                badCol = c;
                ShowError("Zeile " + std::to_string(r) + " / Spalte " + std::to_string(c)
                    + ": Unzulässige Eingabe");
                return TOkResult::StayOpen;
            }
        }
    badRow = badCol = 0;
    return SaveToTarget();
}

std::vector<std::string> TUncertaintyEntry::ProtocolLines() const
{
    // One line per save: the current date and time text and the trimmed user name.
    return { CleanLine(NowText() + " : " + Trim(CurrentUser().name)) };
}

void TUncertaintyEntry::WriteData()
{
    int data = list_.AddSection("[DATA]").index;
    // The section is emptied first, so rows cleared in the grid do not survive in the file.
    list_.ClearSection(data);
    for (int r = 1; r <= DataRows(); ++r) {
        std::string text = Trim(grid.Cell(kTextCol, r));
        // The first value column starts the joined text, and each later non-empty value is
        // appended after the separator; values 1.2 and 0.8 become "1.2", the separator, then
        // "0.8".
        std::string joined = Trim(grid.Cell(kFirstValueCol, r));
        for (int c = kFirstValueCol + 1; c <= kLastValueCol; ++c) {
            std::string v = Trim(grid.Cell(c, r));
            if (!v.empty())
                joined += mun::text::kValueSeparator + v;
        }
        // A row stores a text cell only when it has text and a values cell only when it has
        // values, both under grid row r.
        if (!text.empty())
            list_.AddCell(data, r, text, mun::data::kText);
        if (!Trim(joined).empty())
            list_.AddCell(data, r, joined, mun::data::kValues);
    }
}

}
