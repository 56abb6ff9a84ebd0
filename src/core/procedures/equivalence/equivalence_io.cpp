/*
 * Writes an equivalence file into an exchange table at the places the output control line names.
 * Those places are the head block, the variance comparison, and one block per real-sample test.
 * The test blocks stack downward from a running row. Each block is written through an anchor at a
 * cell address. A block's height plus the configured free rows decide where the next block starts.
 */
#include "base/bounds.h"
#include "base/section_file.h"
#include "base/text_utils.h"
#include "base/value_text.h"
#include "output/exchange_table.h"
#include "output/export_anchor.h"
#include "procedures/equivalence/equivalence_calc.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/equivalence/equivalence_stored.h"

#include <algorithm>

namespace zam {

namespace {
    // Where a block starts when the variance comparison is not exported.
    constexpr int kFirstRunningRow = 10;

    // The output control fields of the equivalence.
    namespace field {
        // Fields 1 and 2 are cell addresses, fields 3 to 6 are column letters, and field 7 is the
        // count of free rows.
        constexpr int kHead = 1;
        constexpr int kVariance = 2;
        constexpr int kMeanTests = 3;
        constexpr int kType2 = 4;
        constexpr int kRefData = 5;
        constexpr int kCmpData = 6;
        constexpr int kFreeRows = 7;
    }

    // Lays out the head in a fixed grid relative to the anchor. Row 0 holds the title and kind,
    // row 1 the file, row 2 the parameter, rows 3–4 the reference method and rows 5–6 the
    // comparison method. Each quantity is split into two columns.
    void ExportHead(TExportAnchor& a, const TGlwHead& g)
    {
        a.Put(0, 0, g.title);
        a.Put(1, 0, glw::text::kKind);
        a.Put(0, 1, "Datei:");
        a.Put(1, 1, g.fileName);
        a.Put(0, 2, "Parameter (x) ");
        a.Put(1, 2, g.parName);
        a.Put(2, 2, g.parUnit);
        const std::string* sides[][2]
            = { { &g.refMethod, &g.refQuantity }, { &g.cmpMethod, &g.cmpQuantity } };
        const char* names[] = { "Referenzverfahren", "Vergleichsverfahren" };
        for (int s = 0; s < 2; ++s) {
            int row = 3 + 2 * s;
            TValueParts q = SplitNameUnit(*sides[s][1]);
            a.Put(0, row, names[s]);
            a.Put(1, row, "Methode ");
            a.Put(2, row, *sides[s][0]);
            a.Put(1, row + 1, "Messwert ");
            a.Put(2, row + 1, q.number);
            a.Put(3, row + 1, q.unit);
        }
    }

    // The captions and rows of a table from row top on; its height.
    int ExportTable(TExportAnchor& a, int top, const TGlwTable& t, std::size_t firstCol = 0)
    {
        // Columns before firstCol are skipped and the rest shift left, so the first exported
        // column lands in anchor column 0. Empty cells are not written.
        for (std::size_t c = firstCol; c < t.heads.size(); ++c)
            a.Put(static_cast<int>(c - firstCol), top, Trim(t.heads[c]));
        for (std::size_t r = 0; r < t.rows.size(); ++r)
            for (std::size_t c = firstCol; c < t.rows[r].size(); ++c)
                if (!t.rows[r][c].empty())
                    a.Put(static_cast<int>(c - firstCol), top + 1 + static_cast<int>(r), t.rows[r][c]);
        // The height counts the caption row plus one row per table row, so 4 rows give 5.
        return 1 + static_cast<int>(t.rows.size());
    }

    // Builds an address such as "J23" from a column letter and a row.
    std::string At(const std::string& column, int row) { return column + std::to_string(row); }

    // The determinations of a type-2 test with m > 1: the reference side at
    // field 5 with the row numbers, the comparison side at field 6 or right
    // next to it. The height of the block.
    int ExportDeterminations(TExchangeTable& table, const std::string& refColumn,
        const std::string& cmpColumn, int row, const TGlwStoredTest& test, const TGlwHead& g)
    {
        // The split requires at least 2m + 3 columns in this order: column 0, then m reference
        // values, then m comparison values, then one more column per side at 2m + 1 and 2m + 2.
        // For m = 3, the reference side takes columns 0..3 and 7, and the comparison side takes
        // 4..6 and 8.
        TGlwTable all = GlwDeterminations(test);
        auto m = static_cast<std::size_t>(test.m);
        TGlwTable ref, cmp;
        for (std::size_t c = 0; c <= m; ++c)
            ref.heads.push_back(all.heads[c]);
        ref.heads.push_back(all.heads[2 * m + 1]);
        for (std::size_t c = m + 1; c <= 2 * m; ++c)
            cmp.heads.push_back(all.heads[c]);
        cmp.heads.push_back(all.heads[2 * m + 2]);
        for (const auto& cells : all.rows) {
            std::vector<std::string> r(cells.begin(), cells.begin() + static_cast<long>(m) + 1);
            r.push_back(cells[2 * m + 1]);
            ref.Add(std::move(r));
            std::vector<std::string> c(
                cells.begin() + static_cast<long>(m) + 1, cells.begin() + 2 * static_cast<long>(m) + 1);
            c.push_back(cells[2 * m + 2]);
            cmp.Add(std::move(c));
        }
        TExportAnchor a(table, At(refColumn, row));
        a.Put(0, 0, test.Label() + glw::text::kDataSuffix);
        a.Put(0, 1, test.title);
        a.Put(2, 0, glw::text::kType2);
        a.Put(1, 2, g.parName + " " + g.parUnit);
        int height = 3 + ExportTable(a, 3, ref);
        // Without a comparison column, the comparison side shares the reference anchor. The
        // reference side is exactly m + 2 columns wide, so the two sides touch. Unlike
        // ExportTable, this path also writes empty cells.
        if (cmpColumn.empty()) {
            TExportAnchor right(table, At(refColumn, row));
            // m + 2 columns right of the reference side: behind its means
            for (std::size_t c = 0; c < cmp.heads.size(); ++c)
                right.Put(static_cast<int>(m) + 2 + static_cast<int>(c), 3, cmp.heads[c]);
            for (std::size_t r = 0; r < cmp.rows.size(); ++r)
                for (std::size_t c = 0; c < cmp.rows[r].size(); ++c)
                    right.Put(static_cast<int>(m) + 2 + static_cast<int>(c), 4 + static_cast<int>(r),
                        cmp.rows[r][c]);
        } else {
            TExportAnchor right(table, At(cmpColumn, row));
            ExportTable(right, 3, cmp);
        }
        // Only the reference height is returned. Both sides come from the same rows, so it covers
        // the comparison side too.
        return height;
    }
}

void ExportEquivalence(const TExportBlocks& blocks, TBoundFile file, const TEvaluationContext&)
{
    TExchangeTable& table = blocks.Table();
    TGlwHead g = ReadGlwHead(file.list, file.fileName);
    TExportAnchor head = blocks.At(field::kHead);
    ExportHead(head, g);

    // A field that is no integer gives 1 free row. For example, 0 becomes 1 and 80 becomes 50.
    int freeRows = 1;
    // free rows between blocks: 1..50 as the control dialog takes them
    if (ParsePlainInteger(blocks.Field(field::kFreeRows), freeRows, true))
        freeRows = ClampInt(freeRows, 1, 50);
    else
        freeRows = 1;

    // Without an exported variance comparison, the test blocks start at row 10.
    int running = kFirstRunningRow;
    TExportAnchor variance = blocks.At(field::kVariance);
    if (variance.Valid()) {
        TCellAddress at = ParseCellAddress(blocks.Field(field::kVariance));
        variance.Put(0, 0, glw::text::kVariance);
        int height = ExportTable(variance, 2, GlwVarianceResults(file.list, g));
        // Suppose the variance block is at A10, its table has 5 rows (height 6) and there are 5
        // free rows. The title row, the gap row and the table end at row 17, so the first test
        // block starts at 10 + 2 + 6 + 5 = 23.
        running = at.row + 2 + height + freeRows;
    }

    std::string meanColumn = blocks.Field(field::kMeanTests);
    std::string type2Column = blocks.Field(field::kType2);
    std::string refColumn = blocks.Field(field::kRefData);
    std::string cmpColumn = blocks.Field(field::kCmpData);
    // Type-1 results go to the column of field 3 and everything else to field 4. Each block begins
    // at the current running row.
    for (const auto& test : ReadGlwTests(file.list)) {
        const std::string& column = test.type == 1 ? meanColumn : type2Column;
        int height = 0;
        // The determinations share the running row with the results block, so the taller of the
        // two moves the row on.
        if (test.type == 2 && test.m > 1 && !refColumn.empty())
            height = ExportDeterminations(table, refColumn, cmpColumn, running, test, g);
        // An empty column gives the anchor an empty address instead of a cell.
        TExportAnchor a(table, column.empty() ? std::string() : At(column, running));
        if (a.Valid()) {
            a.Put(0, 0, test.Label());
            a.Put(0, 1, test.title);
            a.Put(2, 0, test.type == 1 ? glw::text::kMeanTest : glw::text::kType2);
            height = std::max(height, 3 + ExportTable(a, 3, GlwTestResults(test, g)));
        }
        // A test that exported nothing does not advance the row, so the next test takes its place.
        if (height > 0)
            running += height + freeRows;
    }
}

}
