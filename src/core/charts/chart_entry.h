#pragma once

#include "app/audit_entry.h"
#include "base/section_file.h"
#include "charts/chart_rule_series.h"
#include "charts/locked_chart.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace zam {

class TExchangeTable;

// The import control line of the charts and its fields: the pre-period's
// values, and the period's remark, date, time and values, each read downward
// from its cell.
inline constexpr int kChartIoInputLine = 14;
inline constexpr int kImportPreValues = 1;
inline constexpr int kImportRemark = 2;
inline constexpr int kImportDate = 3;
inline constexpr int kImportTime = 4;
inline constexpr int kImportValues = 5;

// One row of the period grid.
struct TChartRow {
    std::vector<std::string> values; // one value, or the n single values of kind 5
    std::string date;
    std::string remark;
    int number = 0; // running number of a stored value, 0 for a new row
};

// The value entry of a chart: the pre-period page while the pre-period is
// open, the period page after that; for kind 5 one column per parallel
// determination. The file stays locked from Open until OK saved it or the
// dialog was cancelled.
class TChartEntryModel : public TLockedChart {
public:
    // Loads the chart for editing; false (with the message) when it cannot be used.
    bool Open(const std::string& file, int rights);
    // Anything typed since the dialog opened (head texts, parameters, cells).
    bool HasChanges() const;

    int rights = 0;
    int limitState = 0;
    int parallel = 3; // value columns of kind 5
    std::string title, method, parameter, measured;
    std::string periodLength, exclusion, parallelText;
    bool autoRecalc = true;
    std::vector<std::string> methods, parameters, measuredChoices;

    // Pre-period page: 60 rows of one value (kind 5: n single values).
    std::vector<std::vector<std::string>> pre;
    // Period page: the stored values shown (a level-2 user sees only the
    // last five) and empty rows after them.
    std::vector<TChartRow> rows;

    std::string Caption() const;
    bool PrePeriodPage() const { return limitState == 0; }
    bool HeadLocked() const { return limitState != 0 || rights >= 2; }
    bool ParamsLocked() const { return rights >= 2; }
    bool ShowParallel() const;
    int ValueColumns() const;
    // Grid captions: pre-period value columns, and the period grid ("Nr.",
    // the values, " Datum     Zeit", " Bemerkung").
    std::vector<std::string> PreCaptions() const;
    std::vector<std::string> PeriodCaptions() const;
    bool RowEditable(int row) const;
    // Grid positions count the columns of the captions above (the period
    // grid starts with "Nr.").
    bool CellEditable(int row, int col) const;
    // Enter (or a key typed on a cell that cannot be edited): along the
    // value columns of a row, then to the first value of the next row; in
    // the date and remark columns straight down; never onto a cell that
    // cannot be edited (from the last one nothing moves).
    std::pair<int, int> NextCell(int row, int col) const;
    // Ctrl+V: the clipboard block with its upper left cell at (row, col);
    // cells that cannot be changed are skipped. False after the message
    // when the clipboard holds nothing.
    bool PasteAt(int row, int col);
    int PasteBlock(int row, int col, const TExchangeTable& table);
    int FirstEmptyRow() const;
    // Keeps 60 empty rows after the last row that holds anything.
    void EnsureEmptyRows();

    // The cells of the total import (control line kChartIoInputLine).
    std::string importLayout;
    // Controlled import at the cells of the control line: the values (kind 5:
    // one column per determination from the value cell to the right) and, on
    // the period page, date, time and remark of the same row, appended below
    // the rows that hold anything, down to the first row without a value. A
    // field that is not set is left out; without the value field nothing is
    // read. Texts that are not numbers are taken as they are and refused by OK.
    int ImportTable(const TExchangeTable& table);
    bool ImportFromClipboard();
    bool ImportFromFile();

    enum class TField { None, PeriodLength, Exclusion, Parallel, Grid };
    TField badField = TField::None;
    int badRow = -1; // index into pre or rows
    int badCol = -1; // 0-based value column; ValueColumns() the date

    enum class TOkResult { Saved, StayOpen, Cancelled };
    TOkResult Ok();
    // After a save: the values typed or changed, by their place in the saved chart.
    std::vector<TRuleValueId> entered;

private:
    // The text behind a grid cell, nullptr where it cannot be changed.
    std::string* CellText(int row, int col);
    TOkResult OkPrePeriod();
    TOkResult OkPeriods();
    bool CheckParams();
    // The checks of one row's values; the message names the row.
    bool CheckRow(const std::vector<std::string>& cells, const std::string& prefix, int row) const;
    // The change lines of one row's value cells, named by the grid's row
    // label and column captions; an empty `after` logs the row as deleted.
    void ValueChanges(std::vector<std::string>& protocol, const std::string& rowLabel,
        const std::vector<std::string>& before, const std::vector<std::string>& after) const;
    bool ConfirmUnusual(const std::vector<int>& rowNumbers, const std::vector<int>& rowIndices);
    std::vector<std::string> HeadChanges() const;
    void WriteHead();
    // Saves with the action and reason of the change (a new value by default).
    TOkResult Save(TAuditAction action = TAuditAction::Entry, const std::string& reason = {});
    std::vector<std::vector<std::string>> originalPre_;
    std::vector<TChartRow> originalRows_;
    std::string originalHead_[4];
    std::array<std::string, 4> originalParams_; // period length, exclusion, n, recalculation
    int hiddenBefore_ = 0; // stored values not shown (level 2)
};

}
