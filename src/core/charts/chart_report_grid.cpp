/*
 * Serves the shown report grid, where each chart block holds five rows starting at row 4. It
 * recognises the name cells that open a chart and re-sorts whole blocks either by the day count of
 * the last out-of-control situation or by file name. The sort toggles a caller-held state between
 * those two orders, and the key depends on that state.
 */
#include "charts/chart_report_grid.h"

#include "base/string_grid.h"
#include "base/text_utils.h"

#include <algorithm>
#include <vector>

namespace zam {

namespace {

    constexpr int kFirstBlockRow = 4;
    constexpr int kBlockRows = 5;
    constexpr int kDataRows = 4;

    // The day cell's first character (the alignment mark) is dropped, and the count is zero-padded
    // to six digits so text order matches numeric order. For example, "12" becomes "000012".
    // Blocks with no days get "999999" and sort last.
    std::string BlockKey(const TStringGrid& grid, int row, int sortState)
    {
        const std::string& name = grid.Cell(1, row);
        if (sortState != 0)
            return name;
        const std::string& days = grid.Cell(3, row + kDataRows - 1);
        if (days.empty())
            return "999999" + name;
        std::string padded = "00000000" + days.substr(1);
        return padded.substr(padded.size() - 6) + name;
    }

}

bool IsChartNameCell(int col, int row)
{
    // Column 1 of rows 4, 9, 14 and so on.
    return col == 1 && row >= kFirstBlockRow && (row - kFirstBlockRow) % kBlockRows == 0;
}

std::string ChartFileAt(int col, int row, std::string_view cellText, std::string_view reportDir)
{
    if (!IsChartNameCell(col, row) || cellText.empty())
        return {};
    // The folder text must already end in its separator, as DirectoryPrefix provides.
    return std::string(reportDir) + std::string(cellText);
}

void SortChartReport(TStringGrid& grid, int& sortState)
{
    // one line per data row: key, position in the block, then the cells (all
    // columns but the number, also the column of the rule violations)
    int lastCol = grid.ColCount() - 1;
    struct Line {
        std::string key;
        std::vector<std::string> cells;
    };
    std::vector<Line> lines;
    // Each data row gets the lowercased block key plus '1'..'4', so the stable sort keeps a
    // block's rows together and in order. Column 0 and the separator rows are never rewritten, so
    // the numbers stay in place while blocks move.
    for (int row = kFirstBlockRow; row < grid.RowCount() - 1; row += kBlockRows) {
        std::string key = BlockKey(grid, row, sortState);
        for (int i = 0; i < kDataRows; ++i) {
            Line line { LowerCase(key) + static_cast<char>('1' + i), {} };
            for (int c = 1; c <= lastCol; ++c)
                line.cells.push_back(grid.Cell(c, row + i));
            lines.push_back(std::move(line));
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.key < b.key; });
    int row = kFirstBlockRow;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (int c = 1; c <= lastCol; ++c)
            grid.SetCell(c, row, lines[i].cells[static_cast<std::size_t>(c - 1)]);
        ++row;
        if ((i + 1) % kDataRows == 0)
            ++row;
    }
    sortState = sortState == 0 ? 1 : 0;
}

}
