/*
 * Widens fields or grid columns to the text put into them. TextWidth measures a field by its
 * alignment, WidenFieldsToText and CellTextWidth build on it, and FitLineToPage picks between them
 * by the page's kind.
 */
#include "output/page_fit.h"

#include "base/table_text.h"
#include "base/table_text_fields.h"
#include "base/text_utils.h"
#include "output/table_page.h"

#include <algorithm>

namespace zam {

namespace {
    // The widest field a width digit can state.
    constexpr int kMaxFieldWidth = 255 - 48;

    // Right-aligned text counts its blanks, centred text counts neither leading nor trailing
    // blanks, and other text drops its trailing blanks; tab fields are at least their tab digits
    // wide.
    int TextWidth(const TTextField& f)
    {
        std::size_t n = f.text.size();
        switch (f.align) {
        case TFieldAlign::Right:
        case TFieldAlign::RightTab:
            break;
        case TFieldAlign::Centre:
            n = Trim(f.text).size();
            break;
        default:
            n = TrimRight(f.text).size();
            break;
        }
        auto width = static_cast<int>(n);
        if (f.align == TFieldAlign::LeftTab || f.align == TFieldAlign::RightTab)
            width = std::max(width, f.tabDigits);
        return width;
    }
}

std::string WidenFieldsToText(std::string_view line)
{
    std::string out(line);
    for (const TTextField& f : SplitTableText(line)) {
        if (f.kind != TFieldKind::Text || f.width <= 0 || f.widthAt == std::string::npos)
            continue;
        // Capped at 207, the widest a digit holds; only the digit is replaced, so the line keeps
        // its length.
        int needed = std::min(TextWidth(f), kMaxFieldWidth);
        if (needed > f.width)
            out[f.widthAt] = WidthDigit(needed);
    }
    return out;
}

int CellTextWidth(std::string_view cell)
{
    std::string text = CellTextWithoutFlags(std::string(cell));
    int width = 0;
    for (const TTextField& f : SplitTableText(text)) {
        int own = f.kind == TFieldKind::Text ? TextWidth(f) : 0;
        width += f.width > 0 ? std::max(f.width, own) : own;
    }
    return width;
}

void FitLineToPage(TSTab& page, std::string& line)
{
    // A line is information while the page still has fewer lines than its fixed lines.
    bool information = static_cast<int>(page.Lines.size()) < page.Head.FixedLines;
    char kind = page.Head.Kind;
    if (information || kind == 'A' || kind == 'D') {
        line = WidenFieldsToText(line);
        return;
    }
    if (kind != 'B')
        return;
    int row = 0;
    int col = 0;
    std::string text;
    if (!ParseCellEntry(line, row, col, text) || col < 1 || col > kMaxGridCols || !CellFlags(text).right)
        return;
    // a grid column widens for a number; a text without one keeps the width
    // its page gave it
    if (CellTextWithoutFlags(text).find_first_of("0123456789") == std::string::npos)
        return;
    auto& width = page.Head.ColWidths[static_cast<std::size_t>(col - 1)];
    // A column width of 0 counts as 7. For example, a cell needing 9 characters sets such a column
    // to 9, while one needing 5 leaves it at 0.
    int shown = width == 0 ? 7 : width;
    int needed = std::min(CellTextWidth(text), 255);
    if (needed > shown)
        width = static_cast<std::uint8_t>(needed);
}

}
