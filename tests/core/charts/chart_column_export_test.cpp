/*
 * Tests for exporting an opened control chart into an exchange table laid out by a control string.
 * Each test builds a chart with the test builder, opens it under a file name and fills a
 * TExchangeTable from DefaultIoControl(kChartIoOutputLine) or from a copy changed with SetIoField.
 * The cells are then checked one by one by their column and row names.
 */
#include "app/io_control.h"
#include "charts/chart_column_export.h"
#include "charts/chart_opened.h"
#include "core/charts/chart_builder.h"
#include "output/exchange_table.h"
#include "platform/scripted_dialogs.h"
#include "support/global_guards.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

    // The chart is opened under the given name. The export then writes this name into the table,
    // as the "B3" check shows.
    TOpenedChart Prepared(const test::TChartSpec& spec, const std::string& name)
    {
        TOpenedChart prep;
        prep.Open(test::BuildChart(spec), name);
        return prep;
    }

    TEST(ChartColumnExport, ValuesMarksAndLimitsStandAtTheCellsOfTheControlLine)
    {
        test::TBaseDataGuard guard;
        TScriptedDialogs dialogs;
        TOpenedChart prep = Prepared(test::Spec([](test::TChartSpec& s) {
            // A period length of 2 with three values. The two limit lines begin at values 1 and 3.
            s.periodLength = "2";
            s.data = { "10^05.03.24  08:00^Erika Muster^erster", "14^06.03.24  09:30^Max^",
                "11^07.03.24  10:00^Max^" };
            s.limits = { "   1 10^1^13^13^12^8^7^7^20", "   3 11^1^14^14^13^9^8^8^20" };
        }),
            "/daten/Blei.mwk");
        const std::string defaults = DefaultIoControl(kChartIoOutputLine);
        TExchangeTable table;
        BuildChartColumnExport(prep, defaults, ProgramEvaluationContext(), table);
        EXPECT_EQ(table.GetCell("A1"), "Testkarte");
        EXPECT_EQ(table.GetCell("B3"), "/daten/Blei.mwk");
        EXPECT_EQ(table.GetCell("A8"), "Lfd. Nr.");
        EXPECT_EQ(table.GetCell("J8"), "Mittelwert");
        // Each entry alternates a cell name and its expected text. The values start on row 9, one
        // row each, and limits appear only on the rows where a limit line begins.
        const std::vector<std::vector<std::string>> rows {
            { "A9", "1", "B9", "1", "C9", "10", "D9", "", "E9", "05.03.24", "F9", "08:00", "G9",
                "Erika Muster", "H9", "erster", "J9", "10", "K9", "1", "L9", "13", "R9", "20" },
            { "A10", "2", "B10", "1", "C10", "14", "D10", "X", "F10", "09:30", "G10", "Max", "J10", "" },
            { "A11", "3", "B11", "2", "C11", "11", "D11", "", "J11", "11", "R11", "20" },
        };
        for (const auto& row : rows)
            for (std::size_t k = 0; k + 1 < row.size(); k += 2)
                EXPECT_EQ(table.GetCell(row[k]), row[k + 1]) << row[k];
        // the recalculated set's comparison with the set before, below its limits
        EXPECT_EQ(table.GetCell("A12"), "");
        EXPECT_EQ(table.GetCell("J12"), "t-Test");
        EXPECT_EQ(table.GetCell("N12"), "F-Test");
        EXPECT_EQ(table.GetCell("J10"), "");

        // moved cells and columns, another mark text, the time column not set
        std::string moved
            = SetIoField(SetIoField(SetIoField(SetIoField(defaults, 1, "C3"), 2, "C20"), 7, ""), 12, "AKS!");
        moved = SetIoField(moved, 4, "AB");
        TExchangeTable other;
        BuildChartColumnExport(prep, moved, ProgramEvaluationContext(), other);
        EXPECT_EQ(other.GetCell("C3"), "Testkarte");
        EXPECT_EQ(other.GetCell("C21"), "2");
        EXPECT_EQ(other.GetCell("AB21"), "14");
        EXPECT_EQ(other.GetCell("D21"), "AKS!");
        EXPECT_EQ(other.GetCell("F21"), "");
        EXPECT_EQ(other.GetCell("A9"), "");
        EXPECT_TRUE(dialogs.Texts().empty());
    }

    TEST(ChartColumnExport, ExtendedRangeChartsGiveTheirSingleValues)
    {
        test::TBaseDataGuard guard;
        TScriptedDialogs dialogs;
        TOpenedChart prep = Prepared(test::Spec([](test::TChartSpec& s) {
            // Three parallel values per entry. The single values stored in [DATA_ORG] go to
            // columns R to T under the heading "x1".
            s.parallel = "3";
            s.data = { "50.00^05.03.24  08:00^A^" };
            s.dataOrg = { "2^3^4^05.03.24  08:00^A^" };
            s.limits = { "   1 40^0^120^120^100^0^0^0^20" };
        }),
            "/daten/Blei.swk");
        TExchangeTable table;
        BuildChartColumnExport(prep, DefaultIoControl(kChartIoOutputLine), ProgramEvaluationContext(), table);
        EXPECT_EQ(table.GetCell("C9"), "50.00");
        EXPECT_EQ(table.GetCell("R8"), "x1");
        EXPECT_EQ(table.GetCell("R9"), "2");
        EXPECT_EQ(table.GetCell("S9"), "3");
        EXPECT_EQ(table.GetCell("T9"), "4");
        EXPECT_EQ(table.GetCell("O9"), "20"); // N after centre, s and the three upper limits
    }

}
}
