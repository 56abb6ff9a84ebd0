/*
 * Turns result pages into rows of an exchange table. TableTextFields cuts a laid-out text into
 * clean fields, and ExportPages walks the visible pages, writing through a row writer that starts
 * below the rows the table already holds.
 */
#include "output/page_export.h"

#include "base/table_text.h"
#include "base/text_utils.h"
#include "output/exchange_table.h"
#include "output/result_tables.h"
#include "output/table_page.h"

#include <string>
#include <vector>

namespace zam {

std::vector<std::string> TableTextFields(const std::string& text)
{
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == markup::kSkipNext) {
            ++i;
            continue;
        }
        // A field width that is not at the start and does not already follow a break gets a break
        // put before it, so SplitFields gives it a field of its own.
        if (text[i] == markup::kFieldWidth && !kept.empty() && kept.back() != markup::kFieldBreak)
            kept += markup::kFieldBreak;
        kept += text[i];
    }
    std::vector<std::string> out;
    for (const auto& field : SplitFields(kept, markup::kFieldBreak))
        out.push_back(Trim(StripMarkup(field)));
    return out;
}

namespace {

    // Rows are 1-based and start after the table's last row, so a second export appends. Put
    // writes only the non-empty cells but always moves down one row.
    class TRowWriter {
    public:
        explicit TRowWriter(TExchangeTable& table)
            : table_(table)
            , row_(table.RowCount() + 1)
        {
        }
        void Put(const std::vector<std::string>& cells)
        {
            for (std::size_t c = 0; c < cells.size(); ++c)
                if (!cells[c].empty())
                    table_.SetCellRC(static_cast<int>(c) + 1, row_, cells[c]);
            ++row_;
        }
        void Skip() { ++row_; }

    private:
        TExchangeTable& table_;
        int row_;
    };
}

void ExportPages(const TResultPages& pages, TExchangeTable& table)
{
    TRowWriter out(table);
    for (int i = 1; i <= pages.VisiblePageCount(); ++i) {
        const TSTab* t = pages.Table(i);
        if (t == nullptr)
            continue;
        TTablePage page = BuildTablePage(*t);
        if (!page.Shows())
            continue;
        // The left title goes in column 1 and the right title of the same index in column 4; a
        // missing right title leaves that cell empty.
        for (std::size_t k = 0; k < page.leftTitles.size(); ++k)
            out.Put({ Trim(page.leftTitles[k]), "", "",
                Trim(k < page.rightTitles.size() ? page.rightTitles[k] : "") });
        for (const auto& l : page.info)
            out.Put(TableTextFields(l));
        if (page.IsGrid()) {
            for (int r = 0; r < page.layout.rows; ++r) {
                std::vector<std::string> cells;
                for (int c = 0; c < page.layout.cols; ++c)
                    cells.push_back(Trim(StripMarkup(CellTextWithoutFlags(page.CellAt(r, c)))));
                out.Put(cells);
            }
        } else {
            // Lines holding only a bar or a dashed rule carry no data and are left out.
            for (const auto& l : page.lines)
                if (l != "|" && l != std::string(1, markup::kDashedLine))
                    out.Put(TableTextFields(l));
        }
        out.Skip();
    }
}

}
