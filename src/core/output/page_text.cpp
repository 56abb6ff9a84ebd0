/*
 * Lays out result pages as fixed-width text. DrawInto places one table text's fields between two
 * columns. GridRow and GridRule draw a grid's rows and rules over the column starts, and
 * RenderGrid joins them. RenderPageText puts titles, notice and information lines around the body,
 * while TextCopyStrips and GridCopyText split wide grids into strips for copying.
 */
#include "output/page_text.h"

#include "base/table_text_fields.h"
#include "base/text_utils.h"

#include <algorithm>

namespace zam {

namespace {
    // Writes text into the line from column `start` on, growing the line.
    void Put(std::string& line, int start, std::string_view text)
    {
        // A negative start drops that many leading characters; for example, start -2 with "abcd"
        // writes "cd" at column 0.
        if (start < 0) {
            text.remove_prefix(std::min(text.size(), static_cast<std::size_t>(-start)));
            start = 0;
        }
        auto s = static_cast<std::size_t>(start);
        if (line.size() < s + text.size())
            line.resize(s + text.size(), ' ');
        line.replace(s, text.size(), text);
    }

    // A grid cell's text never runs past the right edge of its cell: it would
    // overwrite the separator and the cells beside it (the window clips there
    // as well). A line of a text page may run on.
    void PutClipped(std::string& line, int start, int right, bool clip, const std::string& text)
    {
        // With clipping only right - start characters are kept, none when start is at or past
        // right.
        auto room = clip ? static_cast<std::size_t>(std::max(right - start, 0)) : text.size();
        Put(line, start, std::string_view(text).substr(0, room));
    }

    void DrawInto(std::string& line, int left, int right, std::string_view text, bool clip = false)
    {
        for (const TTextField& f : SplitTableText(text)) {
            if (left >= right)
                break;
            // A field without a width takes all the room up to right; fields left of no room are
            // dropped.
            int end = f.width > 0 ? std::min(left + f.width, right) : right;
            int w = end - left;
            if (f.kind != TFieldKind::Text) {
                Put(line, left,
                    std::string(static_cast<std::size_t>(std::max(w, 0)),
                        f.kind == TFieldKind::Underline ? '_' : '-'));
            } else {
                std::string t = f.text;
                auto len = static_cast<int>(t.size());
                switch (f.align) {
                case TFieldAlign::Right:
                case TFieldAlign::RightTab:
                    // Too long right-aligned text loses its front, so "12345" in width 3 shows
                    // "345".
                    if (len > w)
                        t = t.substr(static_cast<std::size_t>(len - w));
                    Put(line, end - static_cast<int>(t.size()), t);
                    break;
                case TFieldAlign::Centre:
                    // Centred text starts half the spare room in, or at left when it fills or
                    // overflows the field.
                    PutClipped(line, len >= w ? left : left + (w - len) / 2, right, clip, t);
                    break;
                default:
                    PutClipped(line, left, right, clip, t);
                    break;
                }
            }
            left = end;
        }
    }

    std::string RuleLine(int width, char c)
    {
        return std::string(static_cast<std::size_t>(std::max(width, 1)), c);
    }

    int GridWidth(const TTablePage& p)
    {
        // One leading separator plus each column's width and its right separator; for example,
        // widths 5 and 7 give 1 + 6 + 8 = 15.
        int w = 1;
        for (int c = 0; c < p.layout.cols; ++c)
            w += p.layout.colWidths[static_cast<std::size_t>(c)] + 1;
        return w;
    }

    // Column left edges (inside the separators) of a grid page.
    std::vector<int> ColumnStarts(const TTablePage& p)
    {
        std::vector<int> starts;
        int x = 1;
        for (int c = 0; c < p.layout.cols; ++c) {
            starts.push_back(x);
            x += p.layout.colWidths[static_cast<std::size_t>(c)] + 1;
        }
        starts.push_back(x);
        return starts;
    }

    bool IsHeadingRow(const TTablePage& p, int r) { return r < p.layout.fixedRows; }
    bool IsHeadingCell(const TTablePage& p, int r, int c)
    {
        return r < p.layout.fixedRows || c < p.layout.fixedCols;
    }

    std::string GridRow(const TTablePage& p, int r, const std::vector<int>& starts)
    {
        std::string line(static_cast<std::size_t>(starts.back()), ' ');
        for (int c = 0; c <= p.layout.cols; ++c) {
            bool heading = c < p.layout.cols ? IsHeadingCell(p, r, c) : IsHeadingRow(p, r);
            char noVert = heading ? p.head.NoFixedVertLines : p.head.NoVertLines;
            // the separator left of column c belongs to the cell on its left
            bool edge = c == 0 || c == p.layout.cols || CellFlags(p.CellAt(r, c - 1)).right;
            // The outer separators always appear; an inner one only where the left cell is closed
            // on its right and the vertical lines are not turned off with '1'.
            if (edge && (noVert != '1' || c == 0 || c == p.layout.cols))
                line[static_cast<std::size_t>(starts[static_cast<std::size_t>(c)] - 1)] = '|';
        }
        for (int c = 0; c < p.layout.cols; ++c) {
            std::string text = CellTextWithoutFlags(p.CellAt(r, c));
            if (text.empty())
                continue;
            // A cell open on the right spans its neighbours up to the first closed cell or the
            // last column.
            int e = c;
            while (e + 1 < p.layout.cols && !CellFlags(p.CellAt(r, e)).right)
                ++e;
            DrawInto(line, starts[static_cast<std::size_t>(c)], starts[static_cast<std::size_t>(e) + 1] - 1,
                text, true);
        }
        return line;
    }

    // The rule above row r (r = rows for the closing rule).
    std::string GridRule(const TTablePage& p, int r, const std::vector<int>& starts)
    {
        std::string line(static_cast<std::size_t>(starts.back()), ' ');
        for (int c = 0; c < p.layout.cols; ++c) {
            // The first and closing rules cross every column; an inner rule leaves blanks over
            // cells not closed at the top.
            bool open = r > 0 && r < p.layout.rows && !CellFlags(p.CellAt(r, c)).top;
            if (open)
                continue;
            int from = starts[static_cast<std::size_t>(c)] - 1;
            int to = starts[static_cast<std::size_t>(c) + 1] - 1;
            for (int x = from; x <= to; ++x)
                line[static_cast<std::size_t>(x)] = (x == from || x == to) ? '+' : '-';
        }
        return line;
    }

    void RenderGrid(const TTablePage& p, std::vector<std::string>& out)
    {
        std::vector<int> starts = ColumnStarts(p);
        std::vector<std::string> rows;
        for (int r = 0; r < p.layout.rows; ++r)
            rows.push_back(GridRow(p, r, starts));
        // a rule keeps the vertical line of a block that continues through it
        auto rule = [&](int r) {
            std::string line = GridRule(p, r, starts);
            if (r > 0 && r < p.layout.rows) {
                for (std::size_t x = 0; x < line.size(); ++x) {
                    if (line[x] == ' ' && rows[static_cast<std::size_t>(r) - 1][x] == '|'
                        && rows[static_cast<std::size_t>(r)][x] == '|')
                        line[x] = '|';
                }
            }
            return TrimRight(line);
        };
        for (int r = 0; r < p.layout.rows; ++r) {
            bool heading = IsHeadingRow(p, r);
            bool firstBody = r == p.layout.fixedRows;
            // Rules stand above row 0, above the first body row, and above each heading row unless
            // heading rules are off with '1'; body rows get none between them.
            if (r == 0 || firstBody || (heading && p.head.NoFixedHorzLines != '1')) {
                std::string line = rule(r);
                // inside a merged block a rule would be an empty line
                if (line.find('-') != std::string::npos)
                    out.push_back(line);
            }
            out.push_back(TrimRight(rows[static_cast<std::size_t>(r)]));
        }
        out.push_back(rule(p.layout.rows));
    }
}

std::vector<std::vector<int>> TextCopyStrips(const TTablePage& page)
{
    const TTableLayout& l = page.layout;
    // Clamping means a layout with no columns still gives one strip holding column 0.
    int cols = std::clamp(l.cols, 1, kMaxGridCols);
    int fixed = std::clamp(l.fixedCols, 0, cols);
    bool fit = page.head.FitWidth == '1';
    // a page meant to fit still gets further strips rather than losing columns
    int limit = fit ? 250 : 78;
    int lastLimit = fit ? 250 : 85;
    auto width = [&](int c) { return std::max(l.colWidths[static_cast<std::size_t>(c)], 0) + 1; };
    std::vector<int> fixedCols;
    int fixedWidth = 0;
    for (int c = 0; c < fixed; ++c) {
        fixedCols.push_back(c);
        fixedWidth += width(c);
    }
    std::vector<std::vector<int>> strips;
    if (fixed == cols) {
        strips.push_back(fixedCols);
        return strips;
    }
    int c = fixed;
    while (c < cols) {
        std::vector<int> strip = fixedCols;
        int used = fixedWidth;
        do {
            strip.push_back(c);
            used += width(c);
            ++c;
        } while (c < cols && used + width(c) < (c == cols - 1 ? lastLimit : limit));
        strips.push_back(std::move(strip));
    }
    return strips;
}

std::vector<std::string> GridCopyText(const TTablePage& page)
{
    std::vector<std::string> out;
    const TTableLayout& l = page.layout;
    for (const std::vector<int>& strip : TextCopyStrips(page)) {
        std::vector<int> starts;
        // Strip columns start at 0, with no leading separator, unlike the rendered grid.
        int x = 0;
        for (int c : strip) {
            starts.push_back(x);
            x += std::max(l.colWidths[static_cast<std::size_t>(c)], 0) + 1;
        }
        starts.push_back(x);
        for (int r = 0; r < l.rows; ++r) {
            std::string line;
            for (std::size_t i = 0; i < strip.size(); ++i) {
                std::string text = CellTextWithoutFlags(page.CellAt(r, strip[i]));
                if (Trim(text).empty())
                    continue;
                // a cell open to the right runs on over the neighbours of its block
                std::size_t e = i;
                // The run also stops where strip columns are not adjacent, as after the fixed
                // columns.
                while (e + 1 < strip.size() && strip[e + 1] == strip[e] + 1
                    && !CellFlags(page.CellAt(r, strip[e])).right)
                    ++e;
                DrawInto(line, starts[i], starts[e + 1] - 1, text, true);
            }
            out.push_back(TrimRight(line));
        }
        out.emplace_back(77, '-');
        out.emplace_back();
        out.emplace_back();
    }
    return out;
}

std::string TableTextToPlain(std::string_view text, int width)
{
    std::string line;
    DrawInto(line, 0, std::max(width, 1), text);
    return TrimRight(line);
}

std::vector<std::string> RenderPageText(const TTablePage& page, int width)
{
    std::vector<std::string> out;
    if (!page.Shows())
        return out;
    if (page.IsGrid())
        width = std::max(width, GridWidth(page));
    for (std::size_t i = 0; i < page.leftTitles.size(); ++i) {
        std::string line = Trim(page.leftTitles[i]);
        std::string right = Trim(page.rightTitles[i]);
        if (!right.empty()) {
            // The right title ends at width, at least two blanks after the left one; for example,
            // width 96 with titles of 10 and 6 characters gives a gap of 80.
            int gap = std::max(width - static_cast<int>(line.size() + right.size()), 2);
            line += std::string(static_cast<std::size_t>(gap), ' ') + right;
        }
        out.push_back(TrimRight(line));
    }
    if (!page.leftTitles.empty())
        out.push_back(RuleLine(width, '='));
    if (!Trim(page.notice).empty()) {
        out.push_back(">> " + Trim(page.notice));
        out.emplace_back();
    }
    for (const auto& l : page.info)
        out.push_back(TableTextToPlain(l, width));
    if (!page.info.empty())
        out.push_back(RuleLine(width, '-'));
    if (page.IsGrid()) {
        RenderGrid(page, out);
    } else if (page.head.Kind == 'C') {
        for (const auto& l : page.lines)
            out.push_back(TrimRight(l));
    } else {
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            out.push_back(TableTextToPlain(page.lines[i], width));
            // On a kind 'A' page a dashed rule follows the last fixed row.
            if (page.head.Kind == 'A' && static_cast<int>(i) + 1 == page.layout.fixedRows)
                out.push_back(RuleLine(width, '-'));
        }
    }
    return out;
}

}
