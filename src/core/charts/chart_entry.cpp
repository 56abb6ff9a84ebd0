/*
 * Loads a chart file into an editable model of a pre-period grid and a period grid, supports
 * typing, pasting and controlled import into them, and on OK checks the cells and writes them
 * back. Open fills title, parameters, `pre` and `rows` from the file's sections and keeps copies
 * of each; HasChanges, the change protocol and OK all compare against those copies. Ok picks the
 * page from `limitState`: the pre-period path writes head, parameters, pre-period values and
 * limits, and the period path rebuilds the data section, asks for a reason on corrections,
 * recalculates and saves. Open must succeed before any other call. With rights of 2 or more only
 * the last stored values are shown, and they stay unchanged.
 */
#include "charts/chart_entry.h"

#include "app/audit_trail.h"
#include "app/base_data.h"
#include "app/reason_prompt.h"
#include "app/start_directory.h"
#include "base/change_protocol.h"
#include "base/dates.h"
#include "base/field_length.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "charts/chart_create.h"
#include "charts/chart_entry_rules.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_limits.h"
#include "charts/chart_range.h"
#include "output/exchange_table.h"
#include "output/total_import.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zam {

using namespace chart;

namespace {
    // A level-2 user sees and keeps only this many of the stored values.
    constexpr int kRestrictedRows = 5;
    // Count of blank rows EnsureEmptyRows keeps after the last used period row; new values are
    // typed or imported into them.
    constexpr int kEmptyRows = 60;

    // A row of cells is empty when every cell is blank after trimming; an empty vector also counts
    // as empty.
    bool IsEmpty(const std::vector<std::string>& cells)
    {
        return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return Trim(c).empty(); });
    }

    // The running number is ignored here, so a stored row whose cells were all cleared counts as
    // empty; OkPeriods uses this to detect a deletion.
    bool IsEmpty(const TChartRow& r)
    {
        return IsEmpty(r.values) && Trim(r.date).empty() && Trim(r.remark).empty();
    }

    // Normalised form for comparing and checking: decimal comma to point, then trimmed, so "1,5 "
    // and "1.5" compare equal.
    std::vector<std::string> Cleaned(const std::vector<std::string>& cells)
    {
        std::vector<std::string> out;
        for (const auto& c : cells)
            out.push_back(Trim(CommaToPoint(c)));
        return out;
    }

    // Bounds are inclusive and the parse must be valid, finite and have status 0; with 15 and 60,
    // "15" passes and "61" fails.
    bool WholeInRange(const std::string& text, int low, int high)
    {
        TParsedNumber p = ParseNumber(text);
        return p.Valid() && std::isfinite(p.value) && p.status == 0 && p.value >= low && p.value <= high;
    }
}

// Returns false at once when the lock fails, before any field is set. `rights` must be set before
// `hiddenBefore_` is derived from it below.
bool TChartEntryModel::Open(const std::string& file, int userRights)
{
    if (!OpenLocked(file))
        return false;
    rights = userRights;
    importLayout = BaseData().GetIoControl(kChartIoInputLine);
    BaseData().LoadChoices(111, &methods, &measuredChoices, &parameters);
    TChartInfo info = ReadChartInfo(list_, kind);
    limitState = info.limitState;
    // Keeps the column count of the extended range kind in 2..10 whatever is stored: 12 becomes 10
    // and 0 becomes 2.
    parallel = std::clamp(info.parallel, 2, 10);
    title = info.title;
    method = info.method;
    parameter = info.parameter;
    measured = info.measured;
    // Snapshot of the head texts; HasChanges and HeadChanges compare the edited texts against it.
    originalHead_[0] = title;
    originalHead_[1] = method;
    originalHead_[2] = parameter;
    originalHead_[3] = measured;
    int params = list_.FindSection(kParams).index;
    periodLength = Trim(list_.GetLine(params, kParamPeriodLength));
    exclusion = Trim(list_.GetLine(params, kParamExclusion));
    parallelText = Trim(list_.GetLine(params, kParamParallel));
    // True unless the stored line starts with '0'; a missing or empty line gives true.
    autoRecalc = list_.GetLine(params, kParamAutoRecalc).rfind('0', 0) != 0;
    // Same four texts in the same order as HasChanges builds them, so the array comparison there
    // is exact.
    originalParams_ = { periodLength, exclusion, parallelText, autoRecalc ? "1" : "0" };
    int columns = ValueColumns();
    // `pre` always has kMaxPrePeriod rows of ValueColumns cells, whatever the file holds; stored
    // lines beyond that count are not loaded.
    pre.assign(kMaxPrePeriod, std::vector<std::string>(static_cast<std::size_t>(columns)));
    // The extended range kind reads its single values from the original pre-period section; other
    // kinds read one value per line from the pre-period section.
    const auto& preLines
        = list_.Lines(list_.FindSection(kind == kChartExtendedRange ? kPrePeriodOrg : kPrePeriod).index);
    // a value written with a decimal comma by an earlier version is shown as it is stored today
    auto shown = [](std::vector<std::string> values) {
        for (auto& v : values)
            v = CommaToPoint(v);
        return values;
    };
    for (std::size_t k = 0; k < preLines.size() && k < pre.size(); ++k) {
        if (kind == kChartExtendedRange)
            pre[k] = shown(SplitFields(preLines[k], '^', columns));
        else
            pre[k][0] = CommaToPoint(preLines[k]);
        // Keeps every pre-period row at exactly `columns` cells, which CellEditable and CellText
        // rely on.
        pre[k].resize(static_cast<std::size_t>(columns));
    }
    originalPre_ = pre;
    rows.clear();
    const auto& data = list_.Lines(list_.FindSection(kData).index);
    const auto& org = list_.Lines(list_.FindSection(kDataOrg).index);
    int count = static_cast<int>(data.size());
    // With rights of 2 or more only the last kRestrictedRows stored values are shown: 12 stored
    // values give hiddenBefore_ 7 and rows numbered 8 to 12; fewer than five hide nothing.
    hiddenBefore_ = rights >= 2 ? std::max(0, count - kRestrictedRows) : 0;
    rows.reserve(static_cast<std::size_t>(count - hiddenBefore_) + static_cast<std::size_t>(kEmptyRows));
    for (int i = hiddenBefore_; i < count; ++i) {
        const std::string& line = data[static_cast<std::size_t>(i)];
        TChartRow r;
        // The 1-based place in the data section; OkPeriods finds the original row again at number
        // - 1 - hiddenBefore_.
        r.number = i + 1;
        if (kind == kChartExtendedRange) {
            // The single values come from the org line at the same index, or from an empty text
            // when there is none; the resize makes taking the first `columns` fields safe for
            // short lines.
            std::vector<std::string> f = SplitFields(
                static_cast<std::size_t>(i) < org.size() ? org[static_cast<std::size_t>(i)] : std::string(),
                '^');
            f.resize(static_cast<std::size_t>(columns + kDataFieldCount - 1));
            r.values = shown({ f.begin(), f.begin() + columns });
        } else {
            r.values = { CommaToPoint(std::string(CaretField(line, kDataValue))) };
        }
        r.date = std::string(CaretField(line, kDataDate));
        r.remark = std::string(CaretField(line, kDataRemark));
        rows.push_back(std::move(r));
    }
    originalRows_ = rows;
    // originalRows_ is copied before the padding, so the appended blank rows lie beyond it and
    // count as changes only once filled.
    EnsureEmptyRows();
    return true;
}

// Head texts are always compared trimmed; after that only the current page is checked, and cells
// are compared in cleaned form so spacing or a comma for a point is not a change.
bool TChartEntryModel::HasChanges() const
{
    const std::string now[4] = { title, method, parameter, measured };
    for (int k = 0; k < 4; ++k)
        if (Trim(now[k]) != Trim(originalHead_[k]))
            return true;
    if (PrePeriodPage()) {
        std::array<std::string, 4> params { periodLength, exclusion, parallelText, autoRecalc ? "1" : "0" };
        if (params != originalParams_)
            return true;
        for (std::size_t k = 0; k < pre.size() && k < originalPre_.size(); ++k)
            if (Cleaned(pre[k]) != Cleaned(originalPre_[k]))
                return true;
        return false;
    }
    // Rows beyond originalRows_ are padding or imported rows and count only when they hold
    // something.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (k >= originalRows_.size()) {
            if (!IsEmpty(rows[k]))
                return true;
            continue;
        }
        const TChartRow& was = originalRows_[k];
        if (Cleaned(rows[k].values) != Cleaned(was.values) || Trim(rows[k].date) != Trim(was.date)
            || Trim(rows[k].remark) != Trim(was.remark))
            return true;
    }
    return false;
}

std::string TChartEntryModel::Caption() const
{
    return ChartKindName(kind) + " - " + ShortenPath(fileName, 30);
}

// The count of parallel measurements is a parameter for the range kind, while ValueColumns gives
// extra value columns only to the extended range kind.
bool TChartEntryModel::ShowParallel() const { return kind == kChartRange; }
int TChartEntryModel::ValueColumns() const { return kind == kChartExtendedRange ? parallel : 1; }

// For the extended range kind one caption per column, for example "x1", "x2", "x3" for three
// parallel values.
std::vector<std::string> TChartEntryModel::PreCaptions() const
{
    if (kind != kChartExtendedRange)
        return { ChartValueHeader(kind) };
    std::vector<std::string> c;
    for (int k = 1; k <= parallel; ++k)
        c.push_back("x" + std::to_string(k));
    return c;
}

// Column 0 is "Nr.", columns 1..n the values, n+1 the date and n+2 the remark; CellEditable,
// NextCell and CellText all use this numbering.
std::vector<std::string> TChartEntryModel::PeriodCaptions() const
{
    std::vector<std::string> c { "Nr." };
    for (const auto& v : PreCaptions())
        c.push_back(v);
    c.push_back(kDateColumnCaption);
    c.push_back(kRemarkColumnCaption);
    return c;
}

// True for rights below 2, for a new row (number 0) and for an index out of range; CellEditable
// rejects out-of-range rows through its own check.
bool TChartEntryModel::RowEditable(int row) const
{
    return rights < 2 || row < 0 || row >= static_cast<int>(rows.size())
        || rows[static_cast<std::size_t>(row)].number == 0;
}

// The pre-period grid has no "Nr." column, so its value columns start at 0; on the period grid
// column 0 is never editable.
bool TChartEntryModel::CellEditable(int row, int col) const
{
    if (PrePeriodPage())
        return row >= 0 && row < static_cast<int>(pre.size()) && col >= 0 && col < ValueColumns();
    return row >= 0 && row < static_cast<int>(rows.size()) && col >= 1 && col <= ValueColumns() + 2
        && RowEditable(row);
}

// With three value columns, first is 1 and last is 3: from column 2 it moves to 3, from 3 to
// column 1 of the next row, from the date column 4 to column 4 of the next row, and from column 0
// to column 1 of the same row.
std::pair<int, int> TChartEntryModel::NextCell(int row, int col) const
{
    int first = PrePeriodPage() ? 0 : 1;
    int last = first + ValueColumns() - 1;
    int count = static_cast<int>(PrePeriodPage() ? pre.size() : rows.size());
    int r = row;
    int c = col + 1;
    if (col < first) {
        c = first; // from "Nr." to the row's first value
    } else if (col >= last) {
        r = row + 1;
        c = col > last ? col : first;
    }
    // rows that cannot be changed (a level-2 user's stored values) are passed over
    while (r < count && !CellEditable(r, c))
        ++r;
    // When no editable row follows, the position stays where it was.
    if (r >= count)
        return { row, col };
    return { r, c };
}

// Period columns 1..n map to values[col - 1], n+1 to the date and n+2 to the remark. The pointer
// is only valid until `rows` grows, so callers must finish writing before EnsureEmptyRows.
std::string* TChartEntryModel::CellText(int row, int col)
{
    if (!CellEditable(row, col))
        return nullptr;
    if (PrePeriodPage())
        return &pre[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    TChartRow& r = rows[static_cast<std::size_t>(row)];
    int columns = ValueColumns();
    if (col <= columns)
        return &r.values[static_cast<std::size_t>(col - 1)];
    return col == columns + 1 ? &r.date : &r.remark;
}

// The block never grows the grid: rows past the end are dropped and cells outside the grid or on
// locked rows give a null pointer and are skipped. Returns the count of cells written.
int TChartEntryModel::PasteBlock(int row, int col, const TExchangeTable& table)
{
    int pasted = 0;
    int count = static_cast<int>(PrePeriodPage() ? pre.size() : rows.size());
    int r = row;
    for (const auto& cells : table.Rows()) {
        if (r >= count)
            break;
        for (int c = 0; c < static_cast<int>(cells.size()); ++c)
            if (std::string* text = CellText(r, col + c)) {
                *text = Trim(cells[static_cast<std::size_t>(c)]);
                ++pasted;
            }
        ++r;
    }
    // Padding runs only after all writes through CellText pointers, and restores the blank rows
    // after the newly filled ones.
    if (!PrePeriodPage())
        EnsureEmptyRows();
    return pasted;
}

bool TChartEntryModel::PasteAt(int row, int col)
{
    TExchangeTable table;
    // The message appears only for a failed or empty clipboard; a block that lands entirely on
    // locked cells returns false silently.
    if (!table.LoadClipboard() || table.Rows().empty()) {
        ShowError(kClipboardError);
        return false;
    }
    return PasteBlock(row, col, table) > 0;
}

// On the pre-period page the index after the last filled row, capped at the last row, so 60 filled
// rows give 59. On the period page stored rows count as used even when emptied, so their slots are
// never reused for new values.
int TChartEntryModel::FirstEmptyRow() const
{
    if (PrePeriodPage()) {
        int last = -1;
        for (int k = 0; k < static_cast<int>(pre.size()); ++k)
            if (!IsEmpty(pre[static_cast<std::size_t>(k)]))
                last = k;
        return std::min(last + 1, static_cast<int>(pre.size()) - 1);
    }
    int last = -1;
    for (int k = 0; k < static_cast<int>(rows.size()); ++k)
        if (rows[static_cast<std::size_t>(k)].number > 0 || !IsEmpty(rows[static_cast<std::size_t>(k)]))
            last = k;
    return last + 1;
}

// Only appends, never removes: wanted is FirstEmptyRow + kEmptyRows, and each new row has
// ValueColumns blank values and number 0.
void TChartEntryModel::EnsureEmptyRows()
{
    std::size_t wanted = static_cast<std::size_t>(FirstEmptyRow()) + static_cast<std::size_t>(kEmptyRows);
    std::size_t columns = static_cast<std::size_t>(ValueColumns());
    while (rows.size() < wanted)
        rows.push_back({ std::vector<std::string>(columns), {}, {}, 0 });
}

// Returns 0 without reading when the layout has no value field. Record i of the value field is
// read until one whose value cells are all blank; the pre-period page also stops at its end or at
// a row already filled, so nothing is overwritten.
int TChartEntryModel::ImportTable(const TExchangeTable& table)
{
    bool prePage = PrePeriodPage();
    int valueField = prePage ? kImportPreValues : kImportValues;
    if (!ImportFieldAddress(importLayout, valueField).Valid())
        return 0;
    int columns = ValueColumns();
    // every row after the first empty one is empty too: the rows fill in order
    int at = FirstEmptyRow();
    int added = 0;
    for (int i = 0;; ++i) {
        TCellAddress first = ImportFieldAddress(importLayout, valueField, i);
        std::vector<std::string> values(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            values[static_cast<std::size_t>(c)] = Trim(table.GetCellAt(first.col + c, first.row));
        if (IsEmpty(values))
            break;
        std::size_t row = static_cast<std::size_t>(at) + static_cast<std::size_t>(added);
        if (prePage) {
            if (row >= pre.size() || !IsEmpty(pre[row]))
                break;
            pre[row] = values;
        } else {
            auto cell = [&](int field) {
                return Trim(ImportFieldText(table, importLayout, field, i).value_or(""));
            };
            std::string date = cell(kImportDate);
            std::string time = cell(kImportTime);
            // Rows are appended one at a time when the import runs past the padding.
            if (row >= rows.size())
                rows.push_back({ {}, {}, {}, 0 });
            TChartRow& r = rows[row];
            r.values = values;
            // Date and time are joined with a space only when both are present: "01.02." and
            // "10:00" give "01.02. 10:00", a date alone stays as it is.
            r.date = date.empty() || time.empty() ? date + time : date + " " + time;
            r.remark = cell(kImportRemark);
        }
        ++added;
    }
    if (!prePage)
        EnsureEmptyRows();
    return added;
}

// No message when LoadImportClipboard yields nothing; the error is shown only when a table was
// loaded but no row was imported.
bool TChartEntryModel::ImportFromClipboard()
{
    std::optional<TExchangeTable> table = LoadImportClipboard();
    if (!table)
        return false;
    if (ImportTable(*table) == 0) {
        ShowError(kClipboardError);
        return false;
    }
    return true;
}

// The import folder is remembered whenever a file was chosen, even if loading it failed; true is
// returned even when no row was imported.
bool TChartEntryModel::ImportFromFile()
{
    std::string file;
    std::optional<TExchangeTable> table = LoadImportFile(&file);
    if (!file.empty())
        StartFolders().importDir = DirectoryPart(file);
    if (!table)
        return false;
    ImportTable(*table);
    return true;
}

// Stops at the first bad parameter, records it in badField for the dialog and shows the message.
// The exclusion may have a fraction; the parallel count is checked only for the range kind.
bool TChartEntryModel::CheckParams()
{
    auto refuse = [this](TField field, const char* message) {
        badField = field;
        ShowError(message);
        return false;
    };
    if (!WholeInRange(periodLength, 15, 60))
        return refuse(TField::PeriodLength, "Unzulässiger Eintrag Periodenlänge (15 - 60)");
    TParsedNumber p = ParseNumber(exclusion);
    if (!p.Valid() || !std::isfinite(p.value) || p.value < 1 || p.value > 500)
        return refuse(TField::Exclusion, "Unzulässiger Eintrag für %-Ausschlussgrenze (1 - 500)");
    if (ShowParallel() && !WholeInRange(parallelText, 2, 10))
        return refuse(TField::Parallel, "Unzulässiger Eintrag Anz. Mehrfachmessungen (2 - 10)");
    return true;
}

bool TChartEntryModel::ConfirmUnusual(const std::vector<int>& rowNumbers, const std::vector<int>& rowIndices)
{
    if (ConfirmUnusualRows(rowNumbers, kind))
        return true;
    // On refusal the grid error points to the first unusual row.
    badField = TField::Grid;
    badRow = rowIndices.front();
    badCol = 0;
    return false;
}

std::vector<std::string> TChartEntryModel::HeadChanges() const
{
    std::vector<std::string> lines;
    const std::string now[4] = { title, method, parameter, measured };
    for (int k = 0; k < 4; ++k)
        if (Trim(now[k]) != Trim(originalHead_[k]))
            for (auto& l : ChangeLines(kHeadChangePrefix, Trim(originalHead_[k]), Trim(now[k])))
                lines.push_back(l);
    return lines;
}

// Pads the parameter section so every index up to kParamGraphicFlags exists before lines are set.
// The exclusion is stored with a decimal point, and the parallel count only for the range kind.
void TChartEntryModel::WriteHead()
{
    int head = list_.AddSection(kHead).index;
    list_.PadSection(head, kHeadKind);
    list_.SetLine(head, kHeadTitle, Trim(title));
    list_.SetLine(head, kHeadMethod, Trim(method));
    list_.SetLine(head, kHeadParameter, Trim(parameter));
    list_.SetLine(head, kHeadMeasured, Trim(measured));
    list_.SetTitle(Trim(title));
    int params = list_.AddSection(kParams).index;
    list_.PadSection(params, kParamGraphicFlags + 1);
    list_.SetLine(params, kParamLimitState, "0");
    list_.SetLine(params, kParamAutoRecalc, autoRecalc ? "1" : "0");
    list_.SetLine(params, kParamPeriodLength, WithoutLeadingZeros(periodLength));
    list_.SetLine(params, kParamExclusion, WithoutLeadingZeros(CommaToPoint(exclusion)));
    if (ShowParallel())
        list_.SetLine(params, kParamParallel, WithoutLeadingZeros(parallelText));
}

// The audit scope covers the backup and the save. On any failure the dialog stays open with the
// lock kept; locked_ is cleared only after a successful save.
TChartEntryModel::TOkResult TChartEntryModel::Save(TAuditAction action, const std::string& reason)
{
    TAuditScope audit({ action, {}, {}, {}, reason });
    bool ok = MakeBackupCopy(fileName) && list_.SaveFile(fileName, kOpenEdit);
    if (!ok)
        return TOkResult::StayOpen;
    locked_ = false;
    ShowStatus("Gespeichert: " + fileName);
    return TOkResult::Saved;
}

// The extended range kind checks all single values of the row; other kinds check only its first
// cell.
bool TChartEntryModel::CheckRow(
    const std::vector<std::string>& cells, const std::string& prefix, int row) const
{
    return kind == kChartExtendedRange ? CheckRangeRow(cells, ValueColumns(), prefix, row)
                                       : CheckChartValue(cells[0], kind, prefix);
}

// One pass per column caption, so the extended range kind logs each single value separately. When
// `after` is all blank each non-empty old cell is logged as deleted: before {"1.2"}, after {}
// gives one line from "1.2" to "gelöscht".
void TChartEntryModel::ValueChanges(std::vector<std::string>& protocol, const std::string& rowLabel,
    const std::vector<std::string>& before, const std::vector<std::string>& after) const
{
    // an emptied row is logged value by value as deleted
    bool deleted = IsEmpty(after);
    std::vector<std::string> captions = PreCaptions();
    for (std::size_t c = 0; c < captions.size(); ++c) {
        std::string was = c < before.size() ? before[c] : std::string();
        std::string now = deleted ? std::string("gelöscht") : c < after.size() ? after[c] : std::string();
        if (was == now || (deleted && was.empty()))
            continue;
        for (auto& l : ChangeLines(CellChangePrefix(rowLabel, captions[c]), was, now))
            protocol.push_back(l);
    }
}

// Error markers and `entered` are reset first so that after this call they describe only this
// attempt.
TChartEntryModel::TOkResult TChartEntryModel::Ok()
{
    badField = TField::None;
    badRow = badCol = -1;
    entered.clear();
    return PrePeriodPage() ? OkPrePeriod() : OkPeriods();
}

// Parameter and head checks run only where the user may change them. Blank rows are only logged,
// so the stored pre-period has no gaps: rows 1 and 3 filled give two lines, and `entered` uses
// that compacted place.
TChartEntryModel::TOkResult TChartEntryModel::OkPrePeriod()
{
    if (!ParamsLocked() && !CheckParams())
        return TOkResult::StayOpen;
    if (!HeadLocked()
        && FirstHeadTooLong({ title, method, parameter, measured },
               { originalHead_[0], originalHead_[1], originalHead_[2], originalHead_[3] })
            >= 0)
        return TOkResult::StayOpen;
    int columns = ValueColumns();
    std::vector<int> unusual;
    std::vector<int> unusualRows;
    std::vector<std::string> values;
    std::vector<std::string> singles;
    std::vector<std::string> protocol = HeadChanges();
    for (int k = 0; k < static_cast<int>(pre.size()); ++k) {
        std::vector<std::string> cells = Cleaned(pre[static_cast<std::size_t>(k)]);
        std::vector<std::string> before = Cleaned(originalPre_[static_cast<std::size_t>(k)]);
        std::string label = PrePeriodRowLabel(k + 1);
        if (IsEmpty(cells)) {
            ValueChanges(protocol, label, before, cells);
            continue;
        }
        if (!CheckRow(cells, std::to_string(k + 1) + ": ", k + 1)) {
            badField = TField::Grid;
            badRow = k;
            badCol = kind == kChartExtendedRange ? FirstBadRangeCell(cells) : 0;
            return TOkResult::StayOpen;
        }
        // Only the first cell is tested for an unusual value, also for the extended range kind.
        if (IsUnusualValue(ChartNumber(cells[0]), kind)) {
            unusual.push_back(k + 1);
            unusualRows.push_back(k);
        }
        // the value as stored: trimmed, with a decimal point
        values.push_back(kind == kChartExtendedRange ? RelativeRangeText(cells, columns) : cells[0]);
        if (kind == kChartExtendedRange)
            singles.push_back(JoinFields(SortedValueTexts(cells)));
        if (cells != before)
            entered.push_back({ true, static_cast<int>(values.size()) });
        ValueChanges(protocol, label, before, cells);
    }
    if (!ConfirmUnusual(unusual, unusualRows))
        return TOkResult::StayOpen;
    if (!ParamsLocked() || !HeadLocked())
        WriteHead();
    list_.AssignSection(list_.AddSection(kPrePeriod).index, values);
    if (kind == kChartExtendedRange)
        list_.AssignSection(list_.AddSection(kPrePeriodOrg).index, singles);
    if (!protocol.empty())
        AddProtocolEntry(list_, CurrentUser().name, protocol);
    // Without values the limits section is emptied and a successful save returns Cancelled;
    // otherwise limits are computed from the sections just assigned before saving.
    if (values.empty()) {
        list_.ClearSection(list_.AddSection(kLimits).index);
        return Save() == TOkResult::Saved ? TOkResult::Cancelled : TOkResult::StayOpen;
    }
    ComputePrePeriodLimits(list_, kind);
    return Save();
}

// Each non-empty row is checked in order and gets a new running number; the first failure stops
// with badRow and badCol set. Then unusual values are confirmed, a reason is asked for
// corrections, the data section is rebuilt and recalculated, and the file is saved.
TChartEntryModel::TOkResult TChartEntryModel::OkPeriods()
{
    int columns = ValueColumns();
    // a level-2 user cannot change the stored values shown to him
    if (rights >= 2)
        for (std::size_t k = 0; k < originalRows_.size() && k < rows.size(); ++k)
            rows[k] = originalRows_[k];
    TSectionRef data = list_.FindSection(kData);
    // The date of the last hidden value, so the first shown value is checked against it; empty
    // when nothing is hidden.
    std::string previousDate = hiddenBefore_ > 0
        ? std::string(CaretField(list_.GetLine(data.index, hiddenBefore_ - 1), kDataDate))
        : std::string();
    struct TResult {
        int index;
        std::string line;
        std::string org;
        bool changed;
        bool deleted;
    };
    std::vector<TResult> results;
    std::vector<int> unusual;
    std::vector<int> unusualRows;
    std::vector<std::string> protocol;
    std::string user = FieldText(CurrentUser().name);
    // With 7 hidden values, an emptied stored row 8, stored row 9 and one new row: row 8 is
    // skipped, row 9 gets number 8 and the new row number 9.
    int nextNumber = hiddenBefore_;
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
        const TChartRow& r = rows[static_cast<std::size_t>(k)];
        // Number 8 with 7 hidden values gives originalRows_[0]; new rows have no original.
        const TChartRow* before
            = r.number > 0 ? &originalRows_[static_cast<std::size_t>(r.number - 1 - hiddenBefore_)] : nullptr;
        if (IsEmpty(r)) {
            if (before != nullptr) {
                // An emptied stored row becomes a "^^" placeholder marked changed and deleted; an
                // emptied new row produces nothing.
                results.push_back({ k, "^^", "", true, true });
                ValueChanges(protocol, DataRowLabel(r.number), Cleaned(before->values), {});
            }
            continue;
        }
        ++nextNumber;
        std::vector<std::string> cells = Cleaned(r.values);
        if (!CheckRow(cells, "", nextNumber)) {
            badField = TField::Grid;
            badRow = k;
            badCol = kind == kChartExtendedRange ? FirstBadRangeCell(cells) : 0;
            return TOkResult::StayOpen;
        }
        auto date = CheckValueDate(r.date, previousDate);
        if (!date) {
            badField = TField::Grid;
            badRow = k;
            // badCol equal to ValueColumns marks the date column.
            badCol = columns;
            return TOkResult::StayOpen;
        }
        previousDate = *date;
        std::string remark = Trim(r.remark);
        // The caret separates the fields of a line, so one inside a remark would split it.
        std::replace(remark.begin(), remark.end(), '^', ' ');
        // Dates are compared in normalised form, so a differently written but equal date is no
        // change.
        bool changed = before == nullptr || Cleaned(before->values) != cells
            || NormalizeDateTime(before->date) != *date || Trim(before->remark) != remark;
        std::string value = kind == kChartExtendedRange ? RelativeRangeText(cells, columns) : cells[0];
        std::string tail = "^" + *date + "^" + user + "^" + remark;
        if (changed) {
            // Only changed rows are tested for unusual values.
            if (IsUnusualValue(ChartNumber(value), kind)) {
                unusual.push_back(nextNumber);
                unusualRows.push_back(k);
            }
            std::string label = DataRowLabel(r.number > 0 ? r.number : nextNumber);
            ValueChanges(
                protocol, label, before ? Cleaned(before->values) : std::vector<std::string>(), cells);
            auto log = [&](const char* caption, const std::string& was, const std::string& now) {
                for (auto& l : ChangeLines(CellChangePrefix(label, caption), was, now))
                    protocol.push_back(l);
            };
            if (before && NormalizeDateTime(before->date) != *date)
                log(kDateColumnCaption, before->date, *date);
            if (before && Trim(before->remark) != remark)
                log(kRemarkColumnCaption, Trim(before->remark), remark);
        }
        results.push_back({ k, value + tail, JoinFields(SortedValueTexts(cells)) + tail, changed, false });
    }
    if (!ConfirmUnusual(unusual, unusualRows))
        return TOkResult::StayOpen;
    bool anyChange = std::any_of(results.begin(), results.end(), [](const TResult& r) { return r.changed; });
    // Nothing changed: the dialog is cancelled without saving or logging.
    if (!anyChange) {
        Cancel();
        return TOkResult::Cancelled;
    }
    // a stored value changed or deleted is a correction that may need a reason
    auto stored = [this](const TResult& r) { return rows[static_cast<std::size_t>(r.index)].number > 0; };
    bool removed = std::any_of(
        results.begin(), results.end(), [&](const TResult& r) { return r.deleted && stored(r); });
    bool corrected = std::any_of(results.begin(), results.end(),
        [&](const TResult& r) { return r.changed && !r.deleted && stored(r); });
    // A deletion outranks a correction, which outranks a plain entry; only the first two ask for a
    // reason, and a refused prompt keeps the dialog open.
    TAuditAction action = removed ? TAuditAction::Deletion
        : corrected               ? TAuditAction::Correction
                                  : TAuditAction::Entry;
    std::optional<std::string> reason
        = removed || corrected ? AskChangeReason("Datenkorrektur") : std::string();
    if (!reason)
        return TOkResult::StayOpen;
    // rebuild [DATA] from the hidden values, then the rows in their order
    std::vector<std::string> lines(
        list_.Lines(data.index).begin(), list_.Lines(data.index).begin() + hiddenBefore_);
    std::vector<std::string> orgLines;
    const auto& org = list_.Lines(list_.FindSection(kDataOrg).index);
    for (int i = 0; i < hiddenBefore_ && i < static_cast<int>(org.size()); ++i)
        orgLines.push_back(org[static_cast<std::size_t>(i)]);
    // firstChanged and firstDeleted are 1-based places in the rebuilt section before placeholders
    // are removed; `kept` counts the lines that survive removal, the place recorded in `entered`.
    int firstChanged = 0;
    int firstDeleted = 0;
    int kept = hiddenBefore_; // values before this one that stay after the deleted ones are gone
    for (const TResult& res : results) {
        const TChartRow& r = rows[static_cast<std::size_t>(res.index)];
        int number = static_cast<int>(lines.size()) + 1;
        if (!res.deleted)
            ++kept;
        if (!res.deleted && res.changed)
            entered.push_back({ false, kept });
        if (res.deleted && firstDeleted == 0)
            firstDeleted = number;
        if (!res.deleted && res.changed && firstChanged == 0)
            firstChanged = number;
        // Unchanged stored rows keep their stored line, with its user and date, verbatim; a
        // missing org line falls back to the one built from the cells.
        if (!res.changed && r.number > 0) {
            lines.push_back(list_.GetLine(data.index, r.number - 1));
            if (kind == kChartExtendedRange)
                orgLines.push_back(static_cast<std::size_t>(r.number - 1) < org.size()
                        ? org[static_cast<std::size_t>(r.number - 1)]
                        : res.org);
            continue;
        }
        lines.push_back(res.line);
        if (kind == kChartExtendedRange)
            orgLines.push_back(res.deleted ? std::string("^^") : res.org);
    }
    list_.AssignSection(list_.AddSection(kData).index, lines);
    if (kind == kChartExtendedRange)
        list_.AssignSection(list_.AddSection(kDataOrg).index, orgLines);
    // Returns one flag per line of the rebuilt section, true where a placeholder was removed.
    std::vector<bool> deleted = RemoveDeletedValues(list_);
    // A deletion before the first change makes recalculation start at the deletion.
    if (firstChanged > 0 && firstDeleted > 0 && firstDeleted < firstChanged)
        firstChanged = firstDeleted;
    // a deletion shifts the numbers after it down by one for each deleted value before them
    int shifted = firstChanged;
    for (int i = 0; i < firstChanged - 1 && i < static_cast<int>(deleted.size()); ++i)
        if (deleted[static_cast<std::size_t>(i)])
            --shifted;
    if (firstChanged == 0)
        shifted = firstDeleted;
    AddProtocolEntry(list_, CurrentUser().name, protocol);
    RecalculateAfterDataChange(list_, kind,
        { .firstChanged = std::max(shifted, 1),
            .firstDeleted = firstDeleted,
            .deleted = std::move(deleted) });
    return Save(action, *reason);
}

}
