/*
 * Checks the report table window over a chart overview page. FillReport writes a two-chart page
 * into the shared ShownPages store, and the window rebuilds its grid from that store. Mouse events
 * sent straight to the grid's viewport then check three things: a press selects a chart file, a
 * double click asks to open only a file that exists, and sorting switches a sort state between 1
 * and 0. The shared store is emptied at the end so later tests do not inherit this page.
 */
#include "gui/windows/table_window.h"
#include "output/result_tables.h"
#include "qt_app.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zam {
namespace {

    // A chart overview page with two charts: blocks of five rows from grid row 4,
    // the file name in column 1 of a block's first row.
    void FillReport()
    {
        TResultPages& m = ShownPages();
        m.ClearPages();
        m.CommandCode = 1760;
        TTabHead head;
        head.Kind = 'B';
        head.RowCount = 14;
        head.ColCount = 8;
        head.FixedRows = 4;
        head.FixedCols = 1;
        m.StartTable(1, head);
        m.SetPageEntry(1, MakePageEntry(0, 0, "Mittelwert-Karten"));
        const char* names[] = { "zink.mwk", "blei.mwk" };
        const char* days[] = { "", " 7" };
        for (int b = 0; b < 2; ++b) {
            // Entry rows and columns count from 1 and grid ones from 0. Block 0 therefore starts
            // at grid row 4 and block 1 at grid row 9, and entry column 2 is grid column 1, which
            // are the cells the presses below aim at.
            int row = 5 + 5 * b; // entries count rows from 1
            m.PutCell(row, 2, names[b]);
            for (int i = 0; i < 4; ++i)
                m.PutCell(row + i, 3, std::string(names[b]) + " " + std::to_string(i + 1));
            // The two blocks differ in this cell of their fourth row: empty for the first chart, "
            // 7" for the second.
            m.PutCell(row + 3, 4, days[b]);
        }
    }

    // The cell is scrolled into view first because visualItemRect only gives an on-screen
    // rectangle for a visible item. The left-button event goes to the viewport, where the item
    // view receives its mouse input.
    void Mouse(QTableWidget* g, QEvent::Type type, int row, int col)
    {
        g->scrollToItem(g->item(row, col));
        QPointF pos = g->visualItemRect(g->item(row, col)).center();
        QMouseEvent e(
            type, pos, g->viewport()->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &e);
    }

    TEST(ChartReportWindow, PressSelectsAChartDoubleClickOpensItSortToggles)
    {
        test::EnsureQtApp();
        test::TTempDir dir;
        test::WriteBytes(dir.File("blei.mwk"), "[IDENT]\r\n");
        FillReport();
        TTabForm t;
        t.resize(900, 600);
        t.show();
        t.SetReportDirectory(dir.Path() + "/");
        t.Rebuild();
        QTableWidget* g = t.Grid();
        ASSERT_EQ(g->rowCount(), 14);

        // Grid row 9 is the first row of the blei block and holds its file name. Grid row 10 is
        // the second row of that block, whose name column is empty, so nothing is selected there.
        Mouse(g, QEvent::MouseButtonPress, 9, 1);
        EXPECT_EQ(t.ChartFile(), dir.File("blei.mwk"));
        Mouse(g, QEvent::MouseButtonPress, 10, 1);
        EXPECT_EQ(t.ChartFile(), "");

        std::vector<std::string> opened;
        QObject::connect(&t, &TTabForm::ChartRequested, [&](const std::string& f) { opened.push_back(f); });
        // Only blei.mwk was written into the folder, so only the second double click emits
        // ChartRequested.
        Mouse(g, QEvent::MouseButtonDblClick, 4, 1); // zink.mwk does not exist
        Mouse(g, QEvent::MouseButtonDblClick, 9, 1);
        EXPECT_EQ(opened, (std::vector<std::string> { dir.File("blei.mwk") }));

        // The first call moves the blei block to rows 4 to 7 and sets the state to 1. The second
        // call sets the state back to 0, and in both orders shown here blei comes before zink.
        t.SortReport();
        EXPECT_EQ(g->item(4, 1)->text().toStdString(), "blei.mwk");
        EXPECT_EQ(g->item(7, 2)->text().toStdString(), "blei.mwk 4");
        EXPECT_EQ(t.SortState(), 1);
        t.SortReport();
        EXPECT_EQ(g->item(4, 1)->text().toStdString(), "blei.mwk");
        EXPECT_EQ(g->item(9, 1)->text().toStdString(), "zink.mwk");
        EXPECT_EQ(t.SortState(), 0);
        // ShownPages and its CommandCode are global and are reset here for the tests that follow.
        ShownPages().ClearPages();
        ShownPages().CommandCode = 0;
    }

}
}
