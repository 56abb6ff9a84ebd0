#include "output/table_page.h"
#include "validation/validation_report.h"

#include <gtest/gtest.h>

#include <string>

namespace zam {
// An auditor reads every compared value in full: a cell never holds more
// than its column shows, the columns together fit a portrait line at the
// printer font (about 90 characters, so none is squeezed), and a long
// number or name continues on the next line instead of being clipped.
TEST(ValidationReport, NoCellIsWiderThanItsColumn)
{
    TValidationRun run;
    TCaseOutcome c;
    c.name = "mu-qk-kontrollkarten";
    c.area = "Messunsicherheit aus QK-Daten";
    c.title = "Messunsicherheit aus QK-Daten mit Kontrollkarten und Ringversuchen";
    c.source = "Handrechnung in tests/data/qc_uncertainty";
    TCheckedValue v;
    v.quantity = "qmu.results.kRelativeExpandedUncertainty";
    v.expected = "0.12638176498389893";
    v.obtained = "0.126381764983898934";
    v.digits = 15;
    v.agreement = "digits 11";
    v.pass = true;
    c.values.push_back(v);
    run.cases.push_back(c);
    TResultPages pages;
    BuildValidationPages(run, {}, {}, pages);
    for (int index = 1; pages.Table(index) != nullptr; ++index) {
        TTablePage p = BuildTablePage(*pages.Table(index));
        SCOPED_TRACE(index);
        int total = 0;
        for (int col = 0; col < p.layout.cols; ++col) {
            int width = p.layout.colWidths[static_cast<std::size_t>(col)];
            total += width;
            for (int row = 0; row < p.layout.rows; ++row)
                EXPECT_LT(static_cast<int>(p.CellAt(row, col).size()), width) << p.CellAt(row, col);
        }
        EXPECT_LE(total, 92);
    }
    // the area page: each value in full over its lines
    TTablePage area = BuildTablePage(*pages.Table(3));
    int first = 1;
    while (area.CellAt(first, 1).rfind("qmu.", 0) != 0)
        ++first;
    EXPECT_EQ(area.CellAt(first, 2), "0.12638176498");
    EXPECT_EQ(area.CellAt(first + 1, 2), "389893");
    std::string obtained;
    for (int r = first; r < first + 3; ++r)
        obtained += area.CellAt(r, 3);
    EXPECT_EQ(obtained, v.obtained);
    EXPECT_EQ(area.CellAt(1, 0), "mu-qk-kontrol");
    EXPECT_EQ(area.CellAt(2, 0), "lkarten");
}

}
