#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "gui/main_window.h"
#include "gui/procedures/uncertainty_dialog.h"
#include "gui/procedures/uncertainty_value_dialogs.h"
#include "gui/windows/table_window.h"
#include "output/result_tables.h"
#include "paint/qt_text.h"
#include "platform/scripted_dialogs.h"
#include "qt_app.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"
#include "support/uncertainty_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zam {

namespace {
    std::string WriteMun(const test::TTempDir& dir)
    {
        std::string file = dir.File("blei.mun");
        test::WriteUncertaintyFile(
            file, { { "Wiederholbarkeit", "1 ; 2 ; 3 ; 4 ; 5" }, { "Probenahme", "6" } });
        return file;
    }

    QPushButton* ButtonWithText(QWidget& w, const QString& text)
    {
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
}

TEST(UncertaintyDialog, CorrectsAFileSpreadOverRowsAndRefusesBadInput)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    StartFolders().StartWork(dir.Path());
    BaseData().BaseDataStart(dir.Path());
    std::string file = WriteMun(dir);
    TScriptedDialogs dlg;
    {
        TMeUnsiDlg d;
        ASSERT_TRUE(d.Init(file));
        EXPECT_EQ(d.windowTitle(), ToQString("Dateneingabe Messunsicherheit - " + ShortenPath(file, 30)));
        EXPECT_EQ(d.Grid()->columnCount(), 5);
        EXPECT_EQ(d.Grid()->rowCount(), 60);
        EXPECT_EQ(d.Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Unsicherheitskomponenten"));
        EXPECT_EQ(d.Grid()->horizontalHeaderItem(4)->text(), QStringLiteral("Std-U [%]"));
        EXPECT_EQ(d.Grid()->item(0, 4)->text(), QStringLiteral("4"));
        EXPECT_EQ(d.Grid()->item(1, 1)->text(), QStringLiteral("5"));
        EXPECT_EQ(d.Grid()->item(2, 0)->text(), QStringLiteral("Probenahme"));
        bool legend = false;
        for (QLabel* l : d.findChildren<QLabel*>())
            legend = legend || l->text() == QStringLiteral("Std-U : Standard-Unsicherheiten");
        EXPECT_TRUE(legend);
        EXPECT_NE(ButtonWithText(d, QStringLiteral("&Text")), nullptr);
        EXPECT_NE(ButtonWithText(d, QStringLiteral("&Wert")), nullptr);
        EXPECT_TRUE(FileExists(LockFileName(file)));

        // a gap before the bad value closes first
        d.Grid()->item(2, 3)->setText(QStringLiteral("-1"));
        ButtonWithText(d, QStringLiteral("OK"))->setFocus();
        d.OkClicked();
        ASSERT_EQ(dlg.messages.size(), 1U);
        EXPECT_EQ(dlg.messages[0].text, "Zeile 3 / Spalte 3: Unzulässige Eingabe");
        EXPECT_EQ(d.Grid()->currentRow(), 2);
        EXPECT_EQ(d.Grid()->currentColumn(), 2);
        // the message leaves the keyboard with the failing cell, not with the OK button
        EXPECT_EQ(d.focusWidget(), d.Grid());
        EXPECT_EQ(d.Grid()->item(2, 2)->text(), QStringLiteral("-1"));
        d.Grid()->item(2, 2)->setText(QStringLiteral("0,5"));
        d.OkClicked();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(FileExists(LockFileName(file)));
    TSectionFile s;
    ASSERT_TRUE(s.LoadFile(file, kOpenShared));
    std::vector<std::string> data;
    s.CopySectionTo(s.FindSection("[DATA]").index, data);
    EXPECT_EQ(data,
        (std::vector<std::string> { "  1  0 Wiederholbarkeit", "  1  1 1 ; 2 ; 3 ; 4", "  2  1 5",
            "  3  0 Probenahme", "  3  1 6 ; 0.5" }));
}

TEST(UncertaintyDialog, DoubleClickChoosesTextsAndTakesValues)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    StartFolders().StartWork(dir.Path());
    BaseData().BaseDataStart(dir.Path());
    TScriptedDialogs dlg;
    TMeUnsiDlg d;
    ASSERT_TRUE(d.Init(""));
    d.Model().componentTexts = { "Kalibrierung", "Probenahme" };
    dlg.answers.push_back(1);
    emit d.Grid()->cellDoubleClicked(3, 0);
    EXPECT_EQ(d.Grid()->item(3, 0)->text(), QStringLiteral("Probenahme"));
    // the value taking asks for the source first; cancelled there nothing changes
    dlg.answers.push_back(-1);
    emit d.Grid()->cellDoubleClicked(3, 2);
    ASSERT_FALSE(dlg.requests.empty());
    EXPECT_EQ(dlg.requests.back().caption, "Wertübernahme");
    EXPECT_EQ(dlg.requests.back().detail, " Unsicherheit extrahieren ");
    EXPECT_EQ(d.Grid()->item(3, 2)->text(), QString());
    EXPECT_EQ(d.Grid()->editTriggers() & QAbstractItemView::DoubleClicked, 0);
    d.done(QDialog::Rejected);
}

TEST(UncertaintyValueDialogs, RadioGroupProposalAndChoice)
{
    test::EnsureQtApp();
    test::TBaseDataGuard baseGuard;
    TWExKalModel kal;
    kal.name = "Blei.klb";
    kal.linearText = "1.85 %";
    kal.quadraticText = "1.62 %";
    kal.offersBoth = true;
    TWExKalDlg k(kal);
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Wertübernahme aus Kalibrierung: blei.klb"));
    ASSERT_EQ(k.Items()->buttons().size(), 2);
    EXPECT_EQ(k.Items()->button(0)->text(), QStringLiteral("aus lin. Kalibrierung  :  1.85 %"));
    EXPECT_TRUE(k.Items()->button(0)->isChecked());
    EXPECT_EQ(k.ProposedText()->text(), QStringLiteral("rel. Verf.-Stdabw. (lin. Kal.) aus Blei.klb"));
    EXPECT_TRUE(k.ProposedText()->isReadOnly());
    k.Items()->button(1)->click();
    EXPECT_EQ(kal.chosen, 1);
    EXPECT_EQ(k.ProposedText()->text(), QStringLiteral("rel. Verf.-Stdabw. (Kal. 2. Gr.) aus Blei.klb"));
    ButtonWithText(k, QStringLiteral("Wert und Text übernehmen"))->click();
    EXPECT_EQ(k.Choice(), TTakeChoice::ValueAndText);
    EXPECT_EQ(kal.Value(), "1.62");

    TWExMwKModel chart;
    chart.name = "Blei.mwk";
    chart.windows = { { "alle 12 Werte", 1, 12, 2.345 } };
    TWExMwKDlg m(chart);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Wertübernahme aus Mittelwertkarte: blei.mwk"));
    // a single window is shown, not offered
    EXPECT_TRUE(m.Items()->buttons().empty());
    EXPECT_TRUE(m.findChildren<QRadioButton*>().empty());
    EXPECT_EQ(m.ProposedText()->text(), QStringLiteral("aus Blei.mwk (alle 12 Werte)"));
    ButtonWithText(m, QStringLiteral("Wert übernehmen"))->click();
    EXPECT_EQ(m.Choice(), TTakeChoice::Value);
    EXPECT_EQ(chart.Value(), "2.35");
    EXPECT_NE(ButtonWithText(m, QStringLiteral("&Hilfe")), nullptr);
}

TEST(UncertaintyDialog, TheMenuShowsAStoredFileWithoutGraphic)
{
    test::TBaseDataGuard userGuard;
    test::EnsureQtApp();
    test::TTempDir dir;
    std::string file = WriteMun(dir);
    CurrentUser().rights = 1;
    TScriptedDialogs dlg;
    TMainForm w;
    w.askOnClose = false;
    w.show();
    // the evaluate command chooses a stored file and shows its pages
    dlg.files = { file };
    w.Action("MMun")->trigger();
    ASSERT_FALSE(dlg.requests.empty());
    EXPECT_EQ(dlg.requests[0].caption, "Messunsicherheitsdaten auswählen");
    EXPECT_EQ(dlg.requests[0].items[2], "Messunsicherheit (*.mun)|*.mun");
    EXPECT_EQ(ShownPages().CommandCode, 450);
    TTabForm* t = w.TableWindow();
    ASSERT_EQ(t->Tabs()->count(), 2);
    EXPECT_EQ(t->Tabs()->tabText(0), QStringLiteral("Ergebnisse"));
    EXPECT_EQ(t->Tabs()->tabText(1), QStringLiteral("Protokoll"));
    EXPECT_TRUE(w.Button("CorrBtn")->isVisibleTo(&w));
    EXPECT_FALSE(w.Button("PltBtn")->isVisibleTo(&w));
}

}
