/*
 * Tests the calibration data dialog against real files in a temporary folder, with the work folder
 * and base data pointed into it. A calibration file is written with the fixture's data and opened
 * through Init; an empty path opens an empty grid. Each test then edits grid cells or header
 * fields, sends keys through test::Key, and presses OK or reject. After the dialog is destroyed,
 * the written section file, the lock file and the questions recorded by TScriptedDialogs are
 * checked. Queued answers in dlg.answers decide each discard question.
 */
#include "app/base_data.h"
#include "app/start_directory.h"
#include "base/file_lock.h"
#include "base/file_names.h"
#include "base/section_file.h"
#include "gui/procedures/calibration_dialog.h"
#include "paint/qt_text.h"
#include "platform/scripted_dialogs.h"
#include "qt_app.h"
#include "support/calibration_fixture.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zam {

using test::Key;

TEST(CalibrationDialog, CorrectsAFileAndRefusesBadInput)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    StartFolders().StartWork(dir.Path());
    BaseData().BaseDataStart(dir.Path());
    std::string file = dir.File("blei.klb");
    test::WriteCalibration(file, test::LeadCalibration());
    TScriptedDialogs dlg;
    {
        // The dialog lives in this block so that its destructor runs before the file is read back.
        // The lock file exists only while the dialog is open.
        TKalibDlg d;
        ASSERT_TRUE(d.Init(file));
        // The title joins a fixed prefix with the path shortened to 30 characters.
        EXPECT_EQ(d.windowTitle(), ToQString("Kalibrierdaten - " + ShortenPath(file, 30)));
        EXPECT_EQ(d.Title()->text(), QStringLiteral("Kalibrierung Blei"));
        EXPECT_EQ(d.Field(3)->currentText(), ToQString("Blei [µg/l]"));
        EXPECT_EQ(d.Grid()->item(0, 0)->text(), QStringLiteral("0.5"));
        EXPECT_TRUE(FileExists(LockFileName(file)));
        // Row index 2, column 1: the message names this as the third row and the yi column. The
        // grid's current cell then moves to the refused entry.
        d.Grid()->item(2, 1)->setText(QStringLiteral("abc"));
        d.OkClicked();
        ASSERT_EQ(dlg.messages.size(), 1U);
        EXPECT_EQ(dlg.messages[0].text, "3. / yi: Unzulässige Eingabe");
        EXPECT_EQ(d.Grid()->currentRow(), 2);
        EXPECT_EQ(d.Grid()->currentColumn(), 1);
        // A decimal comma is accepted, and the file stores the value with a point and three
        // decimals.
        d.Grid()->item(2, 1)->setText(QStringLiteral("0,250"));
        d.OkClicked();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(FileExists(LockFileName(file)));
    TSectionFile s;
    ASSERT_TRUE(s.LoadFile(file, kOpenShared));
    EXPECT_EQ(s.GetLine(s.FindSection("[DATA]").index, 5), "  3  2 0.250");
    // Saving leaves a second file with the ._kl extension beside the corrected one.
    EXPECT_TRUE(FileExists(dir.File("blei._kl")));
}

TEST(CalibrationDialog, CorrectingACellKeepsLongHeaderTexts)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    StartFolders().StartWork(dir.Path());
    BaseData().BaseDataStart(dir.Path());
    std::string file = dir.File("lang.klb");
    test::TCalibrationData data = test::LeadCalibration();
    // These header texts are longer than the dialog's fields. The test shows that a cell
    // correction writes them back unchanged.
    data.title = "Kalibrierung Blei in Trinkwasser nach Aufschluss, Messreihe vom 3. Quartal 2026";
    data.method = "DIN EN ISO 17294-2 (2017-01), Anwendung der ICP-MS, Teil 2";
    data.xName = "Blei, gesamt, nach Aufschluss mit Salpetersäure [µg/l]";
    data.yName = "Intensität Pb 208, blindwertkorrigiert [cps]";
    test::WriteCalibration(file, data);
    TScriptedDialogs dlg;
    {
        TKalibDlg d;
        ASSERT_TRUE(d.Init(file));
        EXPECT_EQ(d.Title()->text(), ToQString(data.title)); // shown whole
        EXPECT_EQ(d.Field(2)->currentText(), ToQString(data.method));
        d.Grid()->item(2, 1)->setText(QStringLiteral("0.250"));
        d.OkClicked();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    TSectionFile s;
    ASSERT_TRUE(s.LoadFile(file, kOpenShared));
    int head = s.FindSection("[HEAD]").index;
    EXPECT_EQ(s.GetLine(head, 1), data.title);
    EXPECT_EQ(s.GetLine(head, 2), data.method);
    EXPECT_EQ(s.GetLine(head, 3), data.xName);
    EXPECT_EQ(s.GetLine(head, 4), data.yName);
    // The last protocol line begins with the row and column of the single change, followed by a
    // quote.
    std::vector<std::string> protocol = s.Lines(s.FindSection("[PROTOCOL]").index);
    ASSERT_GE(protocol.size(), 2U);
    EXPECT_EQ(protocol.back().substr(0, 12), "  3. / yi: \""); // the one change made
}

TEST(CalibrationDialog, CancelAsksOnlyWhenSomethingWasTyped)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    StartFolders().StartWork(dir.Path());
    BaseData().BaseDataStart(dir.Path());
    TScriptedDialogs dlg;
    {
        TKalibDlg d;
        // Init accepts an empty path and opens an empty grid.
        ASSERT_TRUE(d.Init(""));
        d.show();
        d.reject(); // nothing typed: closes without a question
        EXPECT_TRUE(dlg.messages.empty());
        EXPECT_FALSE(d.isVisible());
    }
    TKalibDlg d;
    ASSERT_TRUE(d.Init(""));
    d.show();
    d.Grid()->item(0, 0)->setText(QStringLiteral("1"));
    // answers is used up one per question. No keeps the dialog open, then Yes lets the next reject
    // close it.
    dlg.answers = { kResNo };
    d.reject();
    ASSERT_EQ(dlg.messages.size(), 1U);
    EXPECT_EQ(dlg.messages[0].text, "Eingaben verwerfen?");
    EXPECT_TRUE(d.isVisible()); // the typed value stays
    EXPECT_EQ(d.Grid()->item(0, 0)->text(), QStringLiteral("1"));
    dlg.answers = { kResYes };
    d.reject();
    EXPECT_FALSE(d.isVisible());
}

TEST(CalibrationDialog, EnterMovesOnAfterTheEditIsTaken)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    StartFolders().StartWork(dir.Path());
    BaseData().BaseDataStart(dir.Path());
    TScriptedDialogs dlg;
    TKalibDlg d;
    ASSERT_TRUE(d.Init(""));
    d.show();
    QTableWidget* g = d.Grid();
    g->setFocus();
    g->setCurrentCell(0, 0);
    Key(g, Qt::Key_1, QStringLiteral("1")); // typing opens the cell's edit
    QWidget* editor = g->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The second key goes to the inline editor, and Return commits "12".
    Key(editor, Qt::Key_2, QStringLiteral("2"));
    Key(editor, Qt::Key_Return);
    // Lets queued events from closing the editor run before the cell and the current position are
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("12"));
    // After a committed edit, Return moves right within the row. With no editor open, Return at
    // the row's second column wraps to the first column of the next row.
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->currentColumn(), 1);
    Key(g, Qt::Key_Return);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 0);
    g->setCurrentCell(0, 0);
    g->item(0, 0)->setSelected(true);
    Key(g, Qt::Key_Delete);
    EXPECT_EQ(g->item(0, 0)->text(), QString());
}

// After "Sortieren" the keys go on into the grid at the cell the user was
// in, not to the button that was clicked.
TEST(CalibrationDialog, SortingLeavesTheKeyboardInTheGrid)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    StartFolders().StartWork(dir.Path());
    BaseData().BaseDataStart(dir.Path());
    TScriptedDialogs dlg;
    TKalibDlg d;
    ASSERT_TRUE(d.Init(""));
    d.show();
    // Makes the dialog the active window, so the grid can report keyboard focus without a user at
    // the screen.
    QApplication::setActiveWindow(&d);
    QTableWidget* g = d.Grid();
    // Rows 0 to 2 hold x values 3, 2, 1 with y values 30, 20, 10, so sorting must bring 1 to the
    // top. The current cell is the empty row 3.
    for (int r = 0; r < 3; ++r) {
        g->item(r, 0)->setText(QString::number(3 - r));
        g->item(r, 1)->setText(QString::number(10 * (3 - r)));
    }
    g->setFocus();
    g->setCurrentCell(3, 0);
    QPushButton* sort = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Sortieren"))
            sort = b;
    ASSERT_NE(sort, nullptr);
    // Focus sits on the button when it is clicked, as it would after a mouse click.
    sort->setFocus();
    sort->click();
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_TRUE(g->hasFocus());
    EXPECT_EQ(g->currentRow(), 3);
    Key(g, Qt::Key_4, QStringLiteral("4"));
    QWidget* editor = g->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    Key(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g->item(3, 0)->text(), QStringLiteral("4"));
}

// A method of the base data longer than the field (40) is taken whole, not
// cut, and the field shows its limit (red, the tip naming it) until OK
// refuses it with the message.
TEST(CalibrationDialog, AChoiceLongerThanItsFieldIsShownWholeWithItsLimit)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    StartFolders().StartWork(dir.Path());
    BaseData().BaseDataStart(dir.Path());
    TScriptedDialogs dlg;
    TKalibDlg d;
    ASSERT_TRUE(d.Init(""));
    // Field 2 is the method combo. Selecting the long item must show it in full, and cutting the
    // text to 40 characters clears the limit tooltip.
    QComboBox* method = d.Field(2);
    ASSERT_NE(method, nullptr);
    const QString longMethod = QStringLiteral("DIN EN ISO 10304-1 (Ionenchromatographie)");
    method->addItem(longMethod);
    method->setCurrentIndex(method->count() - 1);
    EXPECT_EQ(method->lineEdit()->text(), longMethod);
    EXPECT_EQ(method->lineEdit()->toolTip(), QStringLiteral("Methode: höchstens 40 Zeichen"));
    method->lineEdit()->setText(longMethod.left(40));
    EXPECT_TRUE(method->lineEdit()->toolTip().isEmpty());
}

}

namespace zam {

// The weighting box below the grid: a choice marks the parameters changed,
// OK writes the weighting section; a refused weighting keeps the dialog open
// with the reason; the box shows the stored choice when the file is opened
// again.
TEST(CalibrationDialog, ChoosesTheWeightingOfTheFits)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    StartFolders().StartWork(dir.Path());
    BaseData().BaseDataStart(dir.Path());
    std::string file = dir.File("blei.klb");
    test::WriteCalibration(file, test::LeadCalibration());
    TScriptedDialogs dlg;
    {
        TKalibDlg d;
        ASSERT_TRUE(d.Init(file));
        auto* box = d.findChild<QComboBox*>("weighting");
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->count(), 6);
        EXPECT_EQ(box->currentText(), QStringLiteral("keine"));
        EXPECT_EQ(box->itemText(2), ToQString("1/x²"));
        box->setCurrentIndex(5); // 1/s²: one value a level
        d.OkClicked();
        // The fixture's lead calibration has one value per level. The 1/s² weighting is therefore
        // refused with one message, and the dialog stays open.
        ASSERT_EQ(dlg.messages.size(), 1U);
        EXPECT_EQ(dlg.messages[0].text, "Wichtung 1/s² braucht mindestens drei Wiederholungen je Stufe.");
        box->setCurrentIndex(2);
        d.OkClicked();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    TSectionFile s;
    ASSERT_TRUE(s.LoadFile(file, kOpenShared));
    // The file stores the choice in plain ASCII as 1/x2. Reopening maps it back to the 1/x² entry
    // of the box.
    EXPECT_EQ(s.GetLine(s.FindSection("[WICHTUNG]").index, 0), "1/x2");
    TKalibDlg again;
    ASSERT_TRUE(again.Init(file));
    EXPECT_EQ(again.findChild<QComboBox*>("weighting")->currentText(), ToQString("1/x²"));
}

}
