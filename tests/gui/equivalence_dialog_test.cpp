#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/dates.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "gui/main_window.h"
#include "gui/procedures/equivalence_dialog.h"
#include "gui/windows/table_window.h"
#include "output/result_tables.h"
#include "paint/qt_text.h"
#include "platform/scripted_dialogs.h"
#include "procedures/equivalence/equivalence_layout.h"
#include "procedures/procedure_dispatch.h"
#include "qt_app.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zam {

namespace {
    struct TGlwDialogFixture : ::testing::Test {
        test::TTempDir dir;
        test::TBaseDataGuard guard;
        TScriptedDialogs dlg;
        void SetUp() override
        {
            test::EnsureQtApp();
            StartFolders().StartWork(dir.Path());
            BaseData().BaseDataStart(dir.Path());
            CurrentUser().name = " Erika Muster";
            CurrentUser().rights = 0;
            SetFixedNow(11, 12, 2026, 9, 30);
        }
        void TearDown() override { SetFixedNow(0, 0, 0, 0, 0); }
    };
    using EquivalenceDialog = TGlwDialogFixture;

    // A file whose variance comparison was passed, no test saved yet.
    void WriteStarted(const std::string& file)
    {
        TSectionFile s;
        s.SetTitle("Vergleich");
        int head = s.AddSection("[HEAD]").index;
        for (const char* l : { "03", "Vergleich", "Blei [µg/l]", "ICP-OES", "Blei [µg/l]", "", "ICP-MS",
                 "Blei [µg/l]", "", "99", "95", "99", "95", "001" })
            s.AddLine(head, l);
        int vt = s.AddSection(glw::section::kVarTest).index;
        for (const char* l : { "00000", "00000", "2.4", "5", "4", "1.4", "5", "4", "1", "16" })
            s.AddLine(vt, l);
        s.AddLine(s.AddSection("[PROTOCOL]").index, "01.12.2026 08:00 : Max Muster");
        s.SaveFile(file, kOpenShared);
    }

    std::vector<std::string> Section(const std::string& file, const std::string& name)
    {
        TSectionFile list;
        EXPECT_TRUE(list.LoadFile(file, kOpenExclusive));
        std::vector<std::string> lines;
        list.CopySectionTo(list.FindSection(name).index, lines);
        return lines;
    }
}

TEST_F(EquivalenceDialog, CalibrationFiguresAreTypedAndSaved)
{
    TGlwDlg0 d(0);
    ASSERT_TRUE(d.Init(""));
    EXPECT_EQ(d.windowTitle(), ToQString("Gleichwertigkeit - Dateneingabe Streuungsvergleich"));
    EXPECT_FALSE(d.Grid()->isVisibleTo(&d));
    ASSERT_NE(d.FigureEdit(0, false), nullptr);
    d.Title()->setText(QStringLiteral("Vergleich"));
    d.FigureEdit(0, false)->setText(QStringLiteral("8"));
    d.FigureEdit(0, true)->setText(QStringLiteral("1.5"));
    d.FigureEdit(1, false)->setText(QStringLiteral("10"));
    d.FigureEdit(1, true)->setText(QStringLiteral("1.2"));
    d.OkClicked();
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text,
        "Unterschiedliche Anzahl von Kalibrierpunkten\rfür Referenz- und Vergleichsverfahren!");
    d.FigureEdit(0, false)->setText(QStringLiteral("10"));
    std::string file = dir.File("k.glw");
    dlg.files = { file };
    // saved without parameter and measured quantities, as asked
    dlg.answers = { kResYes, kResYes, kResYes };
    d.OkClicked();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Section(file, "[VARTEST]")[glw::vartest::kF], "1");
    EXPECT_EQ(Section(file, "[HEAD]")[glw::head::kStage], "000");
}

TEST_F(EquivalenceDialog, ValuePairsShowTheGrid)
{
    TGlwDlg0 d(1);
    ASSERT_TRUE(d.Init(""));
    EXPECT_TRUE(d.Grid()->isVisibleTo(&d));
    EXPECT_EQ(d.Grid()->rowCount(), 60);
    EXPECT_EQ(d.Grid()->horizontalHeaderItem(0)->text(), ToQString(" xi (Ref.)"));
    EXPECT_EQ(d.Grid()->verticalHeaderItem(0)->text(), ToQString(" 1."));
    EXPECT_EQ(d.FigureEdit(0, false), nullptr);
    // the grid stands in its frame "Verfahren nicht kalibrierfähig" beside its clipboard button
    bool framed = false;
    for (QGroupBox* box : d.findChildren<QGroupBox*>())
        framed = framed
            || (box->title() == ToQString("Verfahren nicht kalibrierfähig") && box->isAncestorOf(d.Grid()));
    EXPECT_TRUE(framed);
    bool button = false;
    for (QPushButton* b : d.findChildren<QPushButton*>())
        button = button || b->text() == ToQString("D&aten aus Zwischenablage kopieren");
    EXPECT_TRUE(button);
}

TEST_F(EquivalenceDialog, ATestWithoutShortNameSendsTheUserToIt)
{
    std::string file = dir.File("n.glw");
    WriteStarted(file);
    TGlwDlgA d;
    ASSERT_TRUE(d.Init(file));
    d.show();
    QApplication::setActiveWindow(&d);
    d.OpenEntry(0);
    d.Grid()->item(0, 0)->setText(QStringLiteral("1.0"));
    d.Grid()->item(0, 1)->setText(QStringLiteral("1.1"));
    d.Grid()->setFocus();
    d.OkClicked();
    EXPECT_EQ(dlg.Texts(), std::vector<std::string> { "Fehlender Eintrag für Test-ID (kurz)!" });
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d.ShortName());
    EXPECT_EQ(Section(file, glw::TestSection('A')), std::vector<std::string> {});
}

TEST_F(EquivalenceDialog, TheTestListOpensATestAndSavesIt)
{
    std::string file = dir.File("t.glw");
    WriteStarted(file);
    {
        TGlwDlgA d;
        ASSERT_TRUE(d.Init(file));
        EXPECT_EQ(d.List()->count(), 2);
        EXPECT_FALSE(d.DeleteButton()->isVisibleTo(&d));
        EXPECT_FALSE(d.OnTestPage());
        d.OpenEntry(0);
        ASSERT_TRUE(d.OnTestPage());
        EXPECT_FALSE(d.Title()->isEnabled());
        EXPECT_EQ(d.Grid()->columnCount(), 2);
        EXPECT_EQ(d.Grid()->rowCount(), 60);
        // Abbrechen goes back to the list
        d.reject();
        EXPECT_FALSE(d.OnTestPage());
        d.OpenEntry(0);
        d.ShortName()->setText(QStringLiteral("Trinkwasser"));
        const char* cells[][2] = { { "1.0", "1.1" }, { "2.0", "abc" } };
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                d.Grid()->item(r, c)->setText(QString::fromLatin1(cells[r][c]));
        d.OkClicked();
        ASSERT_EQ(dlg.messages.size(), 1U);
        EXPECT_EQ(dlg.messages[0].text, " 2./ xi (Vgl.): Unzulässige Eingabe");
        EXPECT_EQ(d.Grid()->currentRow(), 1);
        EXPECT_EQ(d.Grid()->currentColumn(), 1);
        d.Grid()->item(1, 1)->setText(QStringLiteral("2.1"));
        d.OkClicked();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(
        Section(file, glw::TestSection('A')), (std::vector<std::string> { "1", "Trinkwasser", "", "2" }));
    EXPECT_EQ(CurrentEquivalenceTest(), 'A');
    EXPECT_FALSE(FileExists(LockFileName(file)));
    SetCurrentEquivalenceTest(' ');
}

// The menu item "Eingabe Gleichwertigkeit": choose the file, confirm the
// real samples, save a first test; its page is shown first and the display
// counts as the evaluation of the file.
TEST_F(EquivalenceDialog, FurtherTestsFromTheMenu)
{
    std::string file = dir.File("m.glw");
    WriteStarted(file);
    SetEntryFunction("equivalence", RunEquivalenceEntry);
    TMainForm w;
    w.askOnClose = false;
    w.show();
    dlg.files = { file };
    dlg.answers = { 1, kResYes };
    bool seen = false;
    test::WhenDialogOpen([&] {
        auto* d = dynamic_cast<TGlwDlgA*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        seen = true;
        d->OpenEntry(0);
        d->ShortName()->setText(QStringLiteral("Trinkwasser"));
        const char* cells[][2] = { { "10.2", "10.4" }, { "9.8", "10.1" }, { "10.1", "9.9" },
            { "10.4", "10.6" }, { "9.9", "10.0" }, { "10.0", "10.3" } };
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 2; ++c)
                d->Grid()->item(r, c)->setText(QString::fromLatin1(cells[r][c]));
        d->OkClicked();
        if (d->isVisible())
            d->reject();
    });
    w.Action("MGlwInp")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(DispatchState().commandCode, 460);
    EXPECT_EQ(ShownPages().CommandCode, 460);
    EXPECT_EQ(Section(file, "[HEAD]")[glw::head::kStage], "011");
    EXPECT_GE(Section(file, glw::TestSection('A')).size(), 5U); // the results behind the entry lines
    TTabForm* t = w.TableWindow();
    ASSERT_TRUE(t->HasContent());
    EXPECT_TRUE(t->Tabs()->tabText(t->Tabs()->currentIndex()).startsWith(QStringLiteral("A")));
    SetEntryFunction("equivalence", [](std::string&) { return false; });
    SetCurrentEquivalenceTest(' ');
}

// "Datei > Neu > Gleichwertigkeit": the kind, the value pairs, the saved and
// evaluated file with its variance comparison page.
TEST_F(EquivalenceDialog, ANewFileFromTheMenu)
{
    std::string file = dir.File("neu.glw");
    SetEntryFunction("equivalence", RunEquivalenceEntry);
    TMainForm w;
    w.askOnClose = false;
    w.show();
    dlg.answers = { 1, kResYes, kResYes, kResYes };
    dlg.files = { file };
    bool seen = false;
    test::WhenDialogOpen([&] {
        auto* d = dynamic_cast<TGlwDlg0*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        seen = true;
        d->Title()->setText(QStringLiteral("Neuer Vergleich"));
        const char* cells[][2] = { { "10.1", "10.3" }, { "9.8", "9.9" }, { "10.4", "10.2" },
            { "10.0", "10.1" }, { "9.9", "10.2" }, { "10.2", "9.8" } };
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 2; ++c)
                d->Grid()->item(r, c)->setText(QString::fromLatin1(cells[r][c]));
        d->OkClicked();
        if (d->isVisible())
            d->done(QDialog::Rejected);
    });
    w.Action("MIGlwertg")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(DispatchState().currentFile, file);
    EXPECT_EQ(ShownPages().CommandCode, 360);
    EXPECT_EQ(Section(file, "[HEAD]")[glw::head::kStage], "001");
    TTabForm* t = w.TableWindow();
    ASSERT_TRUE(t->HasContent());
    EXPECT_EQ(t->Tabs()->tabText(t->Tabs()->currentIndex()), QStringLiteral("Streuungsvergleich"));
    SetEntryFunction("equivalence", [](std::string&) { return false; });
}

}
