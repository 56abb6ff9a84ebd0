/*
 * Keeps a rectangular grid of strings in one row-major vector, with the first fixedRows_ rows and
 * fixedCols_ columns treated as fixed. A read outside the grid returns a shared empty string, and
 * a write outside it is ignored.
 */
#include "base/string_grid.h"

#include <algorithm>

namespace zam {

// Negative counts become 0, and the fixed counts are clamped to the grid. For example, (3, -1, 5,
// 0) gives 3 columns, 0 rows and 3 fixed columns.
TStringGrid::TStringGrid(int colCount, int rowCount, int fixedCols, int fixedRows)
    : cols_(std::max(colCount, 0))
    , rows_(std::max(rowCount, 0))
    , fixedCols_(std::clamp(fixedCols, 0, cols_))
    , fixedRows_(std::clamp(fixedRows, 0, rows_))
    , cells_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_))
{
}

void TStringGrid::Resize(int colCount, int rowCount)
{
    // The new grid keeps the current fixed counts, clamped again to the new size, and only the
    // overlap of old and new cells is copied into it.
    TStringGrid g(colCount, rowCount, fixedCols_, fixedRows_);
    for (int r = 0; r < std::min(rows_, g.rows_); ++r)
        for (int c = 0; c < std::min(cols_, g.cols_); ++c)
            g.SetCell(c, r, Cell(c, r));
    *this = std::move(g);
}

const std::string& TStringGrid::Cell(int col, int row) const
{
    static const std::string empty;
    if (!Contains(col, row))
        return empty;
    // Row-major index: in a 3-column grid, column 2 of row 1 is element 1*3+2 = 5.
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_)
        + static_cast<std::size_t>(col)];
}

void TStringGrid::SetCell(int col, int row, std::string text)
{
    if (Contains(col, row))
        cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_)
            + static_cast<std::size_t>(col)]
            = std::move(text);
}

void TStringGrid::ClearNonFixed()
{
    for (int r = fixedRows_; r < rows_; ++r)
        for (int c = fixedCols_; c < cols_; ++c)
            SetCell(c, r, {});
}

}
