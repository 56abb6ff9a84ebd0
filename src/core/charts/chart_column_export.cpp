/*
 * Writes the values of an opened chart into an exchange table at cells named by an export control
 * line. An optional head block goes to its own cell. Everything else is placed relative to the
 * cell of the first running number: that cell fixes the first row, and each other field gives only
 * a column. Captions fill the row above, and each data line fills one row. The limits of a set
 * appear only at the first row that set judges, and the t and F comparison with the set before
 * goes in the rows below.
 */
#include "charts/chart_column_export.h"

#include "app/io_control.h"
#include "base/number_text.h"
#include "base/text_utils.h"
#include "charts/chart_comparison.h"
#include "charts/chart_file.h"
#include "charts/chart_kind.h"
#include "charts/chart_layout.h"
#include "charts/chart_opened.h"
#include "charts/chart_pages.h"
#include "output/evaluation_context.h"
#include "output/exchange_table.h"

#include <string>
#include <vector>

namespace zam {

using namespace chart;
using namespace chart_export;

namespace {
    // The lines of the chart list's section named by section, found by its index.
    const std::vector<std::string>& Lines(const TOpenedChart& prep, const char* section)
    {
        return prep.List().Lines(prep.List().FindSection(section).index);
    }

    // The column a field names; 0 when it is not set.
    int ColumnOf(std::string_view control, int field)
    {
        // A field holds only a column, so row 1 is appended to make a full cell address the parser
        // accepts; for example, "C" is parsed as "C1" and its column kept.
        std::string column = IoField(control, field);
        return column.empty() ? 0 : ParseCellAddress(column + "1").col;
    }

    // The title and chart kind name go in the first two rows. Below them come the file name,
    // method, parameter and measured value as label/value pairs, with labels in at.col and values
    // one column to the right.
    void HeadBlock(const TOpenedChart& prep, const TCellAddress& at, TExchangeTable& table)
    {
        const TChartInfo& c = prep.Info();
        table.SetCellRC(at.col, at.row, c.title);
        table.SetCellRC(at.col, at.row + 1, ChartKindName(c.kind));
        table.SetCellRC(at.col, at.row + 2, "Datei");
        table.SetCellRC(at.col + 1, at.row + 2, prep.FileName());
        const char* labels[] = { "Methode", "Parameter", "Messwert" };
        const std::string* values[] = { &c.method, &c.parameter, &c.measured };
        for (int k = 0; k < 3; ++k) {
            table.SetCellRC(at.col, at.row + 3 + k, labels[k]);
            table.SetCellRC(at.col + 1, at.row + 3 + k, Trim(*values[k]));
        }
    }
}

namespace {
    // Below the limits of a recalculated set: its comparison with the set
    // before, and in the row after that the significant changes.
    template <class TPut> void ComparisonCells(const TLimitComparison& c, int row, TPut put)
    {
        // Eight cells from offset 0: t value, t(df, level%) caption and critical t, then the same
        // four for F. A value above 10000 shows as ">10000".
        const std::string cells[] = {
            "t-Test",
            TestValueText(c.t),
            "t(" + std::to_string(c.tDf) + "," + FormatFixed(-2, c.tLevel) + "%)",
            FormatFixed(2, c.tCritical),
            "F-Test",
            TestValueText(c.F),
            "F(" + std::to_string(c.FDf1) + "," + std::to_string(c.FDf2) + "," + FormatFixed(-2, c.FLevel)
                + "%)",
            FormatFixed(2, c.FCritical),
        };
        for (int k = 0; k < 8; ++k)
            put(row, k, cells[k]);
        // The mean message sits under the t cells (offset 0) and the standard deviation message
        // under the F cells (offset 4), both one row below the test values.
        if (c.meanChanged)
            put(row + 1, 0, "Signifikante Änderung des Mittelwertes!");
        if (c.sdChanged)
            put(row + 1, 4, "Signifikante Änderung der Standardabweichung!");
    }
}

void BuildChartColumnExport(const TOpenedChart& prep, std::string_view control,
    const TEvaluationContext& context, TExchangeTable& table)
{
    TCellAddress head = ParseCellAddress(IoField(control, kHeadCell));
    if (head.Valid())
        HeadBlock(prep, head, table);
    TCellAddress first = ParseCellAddress(IoField(control, kNumber));
    // Without a valid cell for the first running number, only the head block is written.
    if (!first.Valid())
        return;
    const TChartInfo& c = prep.Info();
    // Only extended range charts export the original single values x1..x(parallel).
    bool original = c.kind == kChartExtendedRange;
    // Limit position p is written at offset p - 1 from the limit column, and N at offset
    // limitPositions, just after the last limit. Range charts stop at the upper warning limit; the
    // others go on to the lower exclusion position.
    int limitPositions = IsRangeChart(c.kind) ? kLimUpperWarn : kLimLowerExcl;
    // Writes text in the field's column plus offset; a field whose column is not set is skipped
    // without notice.
    auto put = [&](int field, int row, int offset, const std::string& text) {
        if (int col = ColumnOf(control, field); col > 0)
            table.SetCellRC(col + offset, row, text);
    };
    // captions in the row above the first running number
    if (first.row > 1) {
        int row = first.row - 1;
        table.SetCellRC(first.col, row, "Lfd. Nr.");
        put(kPeriod, row, 0, "Periode");
        put(kValue, row, 0, prep.ValueLabel());
        put(kMark, row, 0, "AKS");
        put(kDate, row, 0, "Datum");
        put(kTime, row, 0, "Zeit");
        put(kName, row, 0, "Name");
        put(kRemark, row, 0, "Bemerkung");
        for (int p = kLimCentre; p <= limitPositions; ++p)
            put(kLimitColumn, row, p - 1, LimitPositionCaption(prep, p));
        put(kLimitColumn, row, limitPositions, "N");
        if (original)
            for (int k = 1; k <= c.parallel; ++k)
                put(kOriginal, row, k - 1, "x" + std::to_string(k));
    }
    const auto& data = Lines(prep, kData);
    const auto& org = Lines(prep, kDataOrg);
    const auto& aks = prep.Judgement().dataAks;
    std::string mark = IoField(control, kMarkText);
    // Guards against a period length of 0. With length 20, values 1 to 20 are period 1 and value
    // 21 gives (21 - 1) / 20 + 1 = 2.
    int periodLength = std::max(c.periodLength, 1);
    // -2 equals no set index of 0 or above, so the first value that has a set always writes that
    // set's limits.
    int previousSet = -2;
    // One limit set index per value; a negative index writes no limits for that row.
    const std::vector<int> setOf = LimitSetIndices(prep.Sets(), static_cast<int>(data.size()));
    for (int i = 1; i <= static_cast<int>(data.size()); ++i) {
        const std::string& line = data[static_cast<std::size_t>(i - 1)];
        int row = first.row + i - 1;
        table.SetCellRC(first.col, row, std::to_string(i));
        put(kPeriod, row, 0, std::to_string((i - 1) / periodLength + 1));
        put(kValue, row, 0, std::string(CaretField(line, kDataValue)));
        // aks may be shorter than data; values past its end get no mark.
        if (static_cast<std::size_t>(i - 1) < aks.size() && aks[static_cast<std::size_t>(i - 1)] != 0)
            put(kMark, row, 0, mark);
        std::string dateTime = Trim(std::string(CaretField(line, kDataDate)));
        // The part before the first blank is the date and the trimmed rest is the time; without a
        // blank the whole text is the date and the time is empty.
        std::size_t blank = dateTime.find(' ');
        put(kDate, row, 0, dateTime.substr(0, blank));
        put(kTime, row, 0, blank == std::string::npos ? std::string() : Trim(dateTime.substr(blank)));
        put(kName, row, 0, Trim(std::string(CaretField(line, kDataUser))));
        put(kRemark, row, 0, Trim(std::string(CaretField(line, kDataRemark))));
        int set = setOf[static_cast<std::size_t>(i - 1)];
        // Limits are written once per set, at the first row whose set differs from the row before.
        if (set >= 0 && set != previousSet) {
            const TLimitSet& s = prep.Sets()[static_cast<std::size_t>(set)];
            for (int p = kLimCentre; p <= limitPositions; ++p)
                put(kLimitColumn, row, p - 1, Trim(s.Text(p)));
            put(kLimitColumn, row, limitPositions, Trim(s.Text(kLimCount)));
            // The comparison needs a set before this one and a limit state below manual. Its cells
            // start one row down, in the limit column, through a put that keeps that column as
            // base.
            if (set > 0 && c.limitState < kStateManual)
                ComparisonCells(CompareLimitSets(s, prep.Sets()[static_cast<std::size_t>(set - 1)], context),
                    row + 1, [&](int row2, int offset, const std::string& text) {
                        put(kLimitColumn, row2, offset, text);
                    });
        }
        previousSet = set;
        // org may be shorter than data; each of its lines gives the parallel single values as
        // caret fields 0 to parallel - 1.
        if (original && static_cast<std::size_t>(i - 1) < org.size())
            for (int k = 0; k < c.parallel; ++k)
                put(kOriginal, row, k, std::string(CaretField(org[static_cast<std::size_t>(i - 1)], k)));
    }
}

}
