/*
 * Checks the chart interval statistics dialog and the chart display window against chart files
 * built in a temporary folder. SaveChart writes a mean chart with twenty pre-period values and a
 * chosen number of data values. Bytes and Section read a file back, either raw or as the lines of
 * one section, so a test can check what an edit wrote. TScriptedDialogs supplies queued answers
 * and texts and records the messages and requests made while a test runs.
 */
#include "app/base_data.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "charts/chart_interval_stats.h"
#include "charts/chart_views.h"
#include "core/charts/chart_builder.h"
#include "gui/charts/chart_stats_dialog.h"
#include "gui/charts/chart_window.h"
#include "gui/windows/table_window.h"
#include "output/result_tables.h"
#include "paint/qt_text.h"
#include "platform/scripted_dialogs.h"
#include "qt_app.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zam {

namespace {
    // A mean chart with period length 20 and `count` values around 10.
    std::string SaveChart(const test::TTempDir& dir, const char* name, int count)
    {
        test::TChartSpec s;
        s.pre = test::Repeat("10", 20);
        s.data = test::Repeat("10.0", count);
        s.limits = { "   1 10^1^15^13^12^8^7^5^20" };
        std::string file = dir.File(name);
        test::BuildChart(s).SaveFile(file, kOpenShared);
        return file;
    }

    // The file is read in binary mode so that the comparison with the backup catches any byte
    // change, line endings included.
    std::string Bytes(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // If loading fails, a failure is recorded but the lines of whatever was found are still
    // returned.
    std::vector<std::string> Section(const std::string& file, const char* name)
    {
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenShared));
        return list.Lines(list.FindSection(name).index);
    }
}

TEST(ChartStatsDialog, RefusesFourValuesAndSwapsAReversedInterval)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    TScriptedDialogs dlg;
    {
        TChStatForm few;
        // Four values are refused: Init returns false after showing kTooFewObservations.
        EXPECT_FALSE(few.Init(SaveChart(dir, "vier.mwk", 4)));
        EXPECT_EQ(dlg.Texts(), std::vector<std::string> { kTooFewObservations });
    }
    dlg.Clear();
    TChStatForm f;
    ASSERT_TRUE(f.Init(SaveChart(dir, "zwanzig.mwk", 20)));
    EXPECT_EQ(f.windowTitle(), ToQString("Statistische Intervall-Auswertung - zwanzig.mwk"));
    ASSERT_EQ(f.Values()->count(), 20);
    EXPECT_EQ(f.ChooseButton()->text(), ToQString("Start&zeitpunkt\nübernehmen"));
    // Rows 11 and 7 are zero-based, so the end is picked before the start. After the swap the
    // model reports 1-based start 8 (row 7) and end 12 (row 11), and the inclusive interval holds
    // 12 - 8 + 1 = 5 values.
    f.Values()->setCurrentRow(11);
    f.ChooseClicked();
    EXPECT_EQ(f.ChooseButton()->text(), ToQString("End&zeitpunkt\nübernehmen"));
    f.Values()->setCurrentRow(7);
    f.ChooseClicked();
    // The answer is queued before the click because the swap question is asked inside
    // IntervalClicked.
    dlg.answers.push_back(kResYes);
    f.IntervalClicked();
    EXPECT_EQ(dlg.Texts(),
        std::vector<std::string> {
            "Endzeitpunkt vor Startzeitpunkt!\r\r End- und Startzeitpunkt vertauschen?" });
    EXPECT_EQ(f.Model().Start(), 8);
    EXPECT_EQ(f.Model().End(), 12);
    EXPECT_TRUE(f.StartLabel()->text().contains(QStringLiteral("8.")));
    ASSERT_TRUE(f.OnResultPage());
    EXPECT_EQ(f.Model().Result().count, 5);
    EXPECT_FALSE(f.ResultPage()->Lines().empty());
    EXPECT_TRUE(f.Heading()->text().startsWith(
        QStringLiteral("INTERVALLSTATISTIK - zwanzig.mwk   Mittelwert-Karte\nTestkarte")))
        << f.Heading()->text().toStdString();
}

TEST(ChartWindow, NavigatesViewsWithoutTouchingTheMainPages)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    TScriptedDialogs dlg;
    ShownPages().ClearPages();
    std::string file = SaveChart(dir, "blei.mwk", 45);
    TDlgShowChart w;
    ASSERT_TRUE(w.Open(file));
    // With 45 values, opening shows view 3. Next goes to kViewLastPeriod and then to kViewLast60,
    // where the Next action is disabled and a further Next changes nothing. Two Previous calls
    // return to 3.
    EXPECT_EQ(w.View(), 3);
    // The window fills its own page store, and the global ShownPages stays empty.
    EXPECT_EQ(ShownPages().VisiblePageCount(), 0);
    EXPECT_GT(w.Pages().VisiblePageCount(), 1);
    EXPECT_EQ(w.windowTitle(), ToQString(ShortenPath(file, 50)));
    w.Next();
    EXPECT_EQ(w.View(), kViewLastPeriod);
    w.Next();
    EXPECT_EQ(w.View(), kViewLast60);
    EXPECT_FALSE(w.Action("Next")->isEnabled());
    w.Next();
    EXPECT_EQ(w.View(), kViewLast60);
    w.Previous();
    w.Previous();
    EXPECT_EQ(w.View(), 3);
    // the view list: entry 1 is period 1
    dlg.answers.push_back(1);
    w.ChooseView();
    EXPECT_EQ(w.View(), 1);
    // Showing the graphic switches the book to page 1 and fills the plotted series.
    w.ShowGraphic();
    EXPECT_EQ(w.Book()->currentIndex(), 1);
    EXPECT_FALSE(w.Graphic().series.empty());
    EXPECT_TRUE(dlg.messages.empty());
}

TEST(ChartWindow, RemarkEditWritesTheFileWithBackupAndProtocol)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    CurrentUser() = { " Max Probe", 0, true };
    TScriptedDialogs dlg;
    std::string file = SaveChart(dir, "blei.mwk", 25);
    // The unchanged bytes are kept so the backup can later be compared with them.
    std::string original = Bytes(file);
    TDlgShowChart w;
    ASSERT_TRUE(w.Open(file));
    // the data page, its remark cell of running number 23
    QTabBar* tabs = w.Table()->Tabs();
    int dataPage = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QStringLiteral("Daten"))
            dataPage = i;
    ASSERT_GE(dataPage, 0);
    tabs->setCurrentIndex(dataPage);
    QTableWidget* grid = w.Table()->Grid();
    int row = -1;
    int remark = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* item = grid->item(r, c)) {
                if (item->text().trimmed() == QStringLiteral("23."))
                    row = r;
                if (item->text().trimmed() == QStringLiteral("Bemerkung"))
                    remark = c;
            }
    ASSERT_GE(row, 0);
    ASSERT_GE(remark, 0);
    // RemarkRowAt gives 0 outside the remark column and the running number (23) inside it.
    EXPECT_EQ(w.RemarkRowAt(row, 0), 0);
    ASSERT_EQ(w.RemarkRowAt(row, remark), 23);
    // The typed "^" comes back as a space in the stored line, since "^" separates the fields of a
    // data line.
    dlg.texts.push_back("Nachmessung^ok");
    emit grid->cellDoubleClicked(row, remark);
    ASSERT_EQ(dlg.requests.size(), 1U);
    EXPECT_EQ(dlg.requests[0].caption, "Bemerkung ändern/ergänzen");
    EXPECT_EQ(dlg.requests[0].detail, "Für lfd. Nr. 23");
    // Index 22 of the data section is running number 23.
    EXPECT_EQ(Section(file, "[DATA]")[22], "10.0^01.03.24  08:00^Max Probe^Nachmessung ok");
    std::vector<std::string> protocol = Section(file, "[PROTOCOL]");
    EXPECT_EQ(protocol.back(), "  23./ Bemerkung: \" \" --> \"Nachmessung ok\"");
    // The backup holds the file as it was before the edit, and the lock file is gone once the
    // write has finished.
    EXPECT_EQ(Bytes(BackupFileName(file)), original);
    EXPECT_FALSE(FileExists(LockFileName(file)));
    // the same page again, and the second change keeps the first backup
    EXPECT_EQ(w.Table()->ShownPage(), dataPage);
    dlg.texts.push_back("zweite");
    // A second remark, sent straight to running number 24, goes to index 23. The backup still
    // equals the original, so the second write leaves the first backup in place.
    w.EditRemark(24);
    EXPECT_EQ(Section(file, "[DATA]")[23], "10.0^01.03.24  08:00^Max Probe^zweite");
    EXPECT_EQ(Bytes(BackupFileName(file)), original);
    EXPECT_TRUE(dlg.messages.empty());
}

}
