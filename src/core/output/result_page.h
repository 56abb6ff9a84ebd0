#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

inline constexpr int kMaxTables = 26;
inline constexpr int kMaxGridCols = 50;
inline constexpr int kMaxHeadingCells = 9;
inline constexpr int kMaxCellText = 80;

// The head of one result page. Kind 'A' text drawn as a picture, 'B' grid of
// cells, 'C' plain text, 'D' text as a list; anything else shows nothing.
struct TTabHead {
    char Kind = 0;
    int TitleCount = 0;
    int FixedLines = 0;
    int RowCount = 0;
    int ColCount = 0;
    int FixedRows = 0;
    int FixedCols = 0;
    int SignLines = 0;
    char NoHorzLines = 0;
    char NoVertLines = 0;
    char NoFixedHorzLines = 0;
    char NoFixedVertLines = 0;
    char ColSizing = 0;
    char ColMoving = 0;
    char FitWidth = 0;
    std::array<std::string, 3> LeftTitle;
    std::array<std::string, 3> RightTitle;
    std::string Notice;
    // the notice is a warning drawn in red (a file changed outside the program)
    bool NoticeAlert = false;
    std::array<std::uint8_t, kMaxGridCols> ColWidths {};

    // A notice put before the one the page has ("; " between them).
    void PrependNotice(const std::string& text) { Notice = Notice.empty() ? text : text + "; " + Notice; }
};

struct TSTab {
    TTabHead Head;
    std::vector<std::string> Lines;
};

// A grid cell entry of a kind 'B' page: row and column (from 1) right-aligned
// in five characters each, then the text.
std::string CellEntry(int row, int col, std::string_view text);

// A page directory entry: plot number (two digits), help context (four
// digits), tab caption.
struct TPageEntry {
    int plot = 0;
    int helpContext = 0;
    std::string caption;
};
TPageEntry ParsePageEntry(std::string_view entry);
std::string MakePageEntry(int plot, int helpContext, std::string_view caption);

}
