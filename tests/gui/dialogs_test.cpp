/*
 * Checks the program's Qt dialogs: message boxes, option and list choosers, text entry, login, the
 * file and folder chooser, table text drawn on an image, dialog placement and the return of focus.
 * Modal dialogs are driven by test::WhenDialogOpen callbacks, which work on the active modal
 * widget found by OpenDialog. ButtonTexts and Click find push buttons by their full text, "&"
 * mnemonics included. Where code reaches the dialogs through UserDialogs, a TQtDialogs is
 * installed with SetUserDialogs and replaced again before the test ends. Other tests use
 * TScriptedDialogs to collect messages, texts and beeps.
 */
#include "app/base_data.h"
#include "app/settings.h"
#include "base/table_text.h"
#include "gui/dialogs/choice_dialogs.h"
#include "gui/dialogs/dialog_support.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/login_dialog.h"
#include "gui/dialogs/message_box_dialog.h"
#include "gui/qt_dialogs.h"
#include "output/table_text_draw.h"
#include "paint/qt_canvas.h"
#include "paint/qt_text.h"
#include "platform/scripted_dialogs.h"
#include "qt_app.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

#include <gtest/gtest.h>

namespace zam {

namespace {
    // Returns null when no modal widget is active or when it is not a QDialog.
    QDialog* OpenDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

    QStringList ButtonTexts(QDialog* d)
    {
        QStringList texts;
        for (auto* b : d->findChildren<QPushButton*>())
            texts << b->text();
        return texts;
    }

    // If no button matches, the failure is recorded and the dialog is rejected, so the modal loop
    // ends instead of waiting forever.
    void Click(QDialog* d, const QString& text)
    {
        for (auto* b : d->findChildren<QPushButton*>()) {
            if (b->text() == text) {
                b->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        d->reject();
    }
}

TEST(QtDialogs, MessageBoxButtonSetsAndHelpButtonRule)
{
    test::EnsureQtApp();
    struct TCase {
        int buttons;
        int help;
        QStringList shown;
        QString click;
        int result;
    };
    // A non-zero help context (700) adds "&Hilfe" to the shown buttons. The cases with 0 show
    // none.
    const TCase cases[] = {
        { kBtnOk, 0, { "OK" }, "OK", kResOk },
        { kBtnOkCancel, 0, { "OK", "Abbrechen" }, "Abbrechen", kResCancel },
        { kBtnYesNo, 0, { "&Ja", "&Nein" }, "&Nein", kResNo },
        { kBtnYesNoCancel, 700, { "&Ja", "&Nein", "Abbrechen", "&Hilfe" }, "&Ja", kResYes },
    };
    for (const auto& c : cases) {
        // The "\r\n" in the text is shown in the label as "\n".
        TDlgBox box(kMsgConfirm, c.buttons, "Überschreiben?\r\nWirklich?", c.help, 0);
        EXPECT_EQ(box.windowTitle(), ToQString("Bestätigen"));
        QStringList shown;
        test::WhenDialogOpen([&] {
            shown = ButtonTexts(OpenDialog());
            Click(OpenDialog(), c.click);
        });
        EXPECT_EQ(box.Run(), c.result);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(box.findChild<QLabel*>("text")->text(), ToQString("Überschreiben?\nWirklich?"));
    }
    TDlgBox closed(kMsgWarning, kBtnYesNo, "x", 0, 0);
    test::WhenDialogOpen([] { OpenDialog()->reject(); });
    EXPECT_EQ(closed.Run(), kResNo); // closing the window is the safe answer
    EXPECT_EQ(closed.windowTitle(), QStringLiteral("Warnung"));
}

// Enter presses the default button: on "Eingaben verwerfen?" that is "Nein",
// so that a typed value is not thrown away by a key meant for the grid.
TEST(QtDialogs, EnterOnTheDiscardQuestionKeepsTheInput)
{
    test::EnsureQtApp();
    TQtDialogs qt;
    TUserDialogs* previous = &UserDialogs();
    SetUserDialogs(&qt);
    QString preset;
    QStringList shown;
    // The shown buttons and the default button are recorded before Return is sent, so they can be
    // checked after the dialog closes.
    auto pressEnter = [&] {
        QDialog* d = OpenDialog();
        shown = ButtonTexts(d);
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->isDefault())
                preset = b->text();
        test::Key(d, Qt::Key_Return, QStringLiteral("\r"));
    };
    test::WhenDialogOpen(pressEnter);
    // Return triggers the default "&Nein", so MayDiscardChanges(true) answers false and the input
    // is kept.
    EXPECT_FALSE(MayDiscardChanges(true));
    EXPECT_EQ(shown, (QStringList { "&Ja", "&Nein" }));
    EXPECT_EQ(preset, QStringLiteral("&Nein"));
    // a plain question keeps its first button as the default
    test::WhenDialogOpen(pressEnter);
    EXPECT_EQ(AskYesNo("Überschreiben?"), kResYes);
    SetUserDialogs(previous);
}

TEST(QtDialogs, OptionNeedsAChoice)
{
    test::EnsureQtApp();
    TScriptedDialogs beeps; // counts the beep of OK without a choice
    TRGrpDlg dlg("Gesamt-Ergebnisexport", "Ziel für Export auswählen",
        { "nach Zwischenablage", "in csv-/dif-Datei" }, 0, -1, 0);
    test::WhenDialogOpen([&] {
        Click(OpenDialog(), "OK"); // nothing chosen: stays open
        OpenDialog()->findChildren<QRadioButton*>()[1]->setChecked(true);
        Click(OpenDialog(), "OK");
    });
    EXPECT_EQ(dlg.Run(), 1);
    EXPECT_EQ(beeps.beeps, 1);
    // and says what is missing
    EXPECT_EQ(beeps.Texts(),
        (std::vector<std::string> { "Bitte zuerst eine Auswahl treffen:\r\n\r\nZiel für Export auswählen" }));
    // With help context 0 the option dialog has no "&Hilfe" button.
    EXPECT_TRUE(ButtonTexts(&dlg).indexOf(QStringLiteral("&Hilfe")) < 0);
}

TEST(QtDialogs, ListSortsAndReturnsTheOriginalIndex)
{
    test::EnsureQtApp();
    TSelBxDlg dlg({ .list = { .caption = "Einheit ergänzen/ändern",
                        .label = "Neue Einheit auswählen:",
                        .items = { "mg/l", "g/kg", "µg/l" },
                        .sortButtons = true } });
    test::WhenDialogOpen([&] {
        // After sorting, "g/kg" is at row 0, but Run returns 1, its position in the original
        // items.
        Click(OpenDialog(), "Sortieren");
        auto* list = OpenDialog()->findChild<QListWidget*>();
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("g/kg"));
        list->setCurrentRow(0);
        Click(OpenDialog(), "OK");
    });
    EXPECT_EQ(dlg.Run(), 1);
    // With actions set, the list offers "&Bearbeiten" and "&Schließen". Closing returns -1, and
    // widthMode 1 gives a width of 520.
    TSelBxDlg actions({ .list = { .caption = "Startverzeichnisse auswählen",
                            .label = "Startverzeichnis für",
                            .items = { "Auswahl von Dateien" },
                            .helpContext = 30500,
                            .widthMode = 1 },
        .actions = true });
    QStringList shown;
    test::WhenDialogOpen([&] {
        shown = ButtonTexts(OpenDialog());
        Click(OpenDialog(), ToQString("&Schließen"));
    });
    EXPECT_EQ(actions.Run(), -1);
    EXPECT_TRUE(shown.contains(QStringLiteral("&Bearbeiten")));
    EXPECT_EQ(actions.width(), 520);
}

TEST(QtDialogs, ListIsWideEnoughForItsLongestEntryWithinTheScreen)
{
    test::EnsureQtApp();
    std::string longText
        = "Probenahme: Inhomogenitaet der Teilproben bei der Entnahme aus dem Zulauf der Klaeranlage";
    TSelBxDlg dlg({ .list = { .caption = "Komponententext auswählen",
                        .label = "Texte",
                        .items = { "Kalibrierung", longText } } });
    dlg.show();
    QListWidget* list = dlg.List();
    // The dialog widens past its default 320 until the viewport can hold the pixel width of the
    // longest entry.
    int textWidth = QFontMetrics(list->font()).horizontalAdvance(list->item(1)->text());
    EXPECT_GT(dlg.width(), 320);
    EXPECT_GE(list->viewport()->width(), textWidth);
    dlg.hide();
    // short entries keep the usual width; an endless one stops at the screen
    TSelBxDlg shortList({ .list = { .caption = "Einheit", .items = { "mg/l" } } });
    EXPECT_EQ(shortList.width(), 320);
    TSelBxDlg endless({ .list = { .caption = "Texte", .items = { std::string(2000, 'W') } } });
    EXPECT_LE(endless.width(), QGuiApplication::primaryScreen()->availableGeometry().width());
}

TEST(QtDialogs, EditTextCountsOnlyRealChanges)
{
    test::EnsureQtApp();
    std::string text = "Blei";
    // Trailing spaces are trimmed before comparing. "Blei   " counts as unchanged, so Run returns
    // false, while "Blei gelöst " is stored trimmed and Run returns true.
    TDlg1Txt same("Parameter", "Name:", "", 0, 40, text, 0);
    test::WhenDialogOpen([] {
        OpenDialog()->findChild<QLineEdit*>()->setText(QStringLiteral("Blei   "));
        Click(OpenDialog(), "OK");
    });
    EXPECT_FALSE(same.Run(text));
    TDlg1Txt changed("Parameter", "Name:", "", 0, 40, text, 0);
    test::WhenDialogOpen([] {
        OpenDialog()->findChild<QLineEdit*>()->setText(ToQString("Blei gelöst "));
        Click(OpenDialog(), "OK");
    });
    EXPECT_TRUE(changed.Run(text));
    EXPECT_EQ(text, "Blei gelöst");
}

TEST(QtDialogs, FilterTranslation)
{
    // Each label|pattern pair becomes one Qt filter and several pairs are joined with ";;". For
    // example, "A|*.a|B|*.b" gives "A (*.a);;B (*.b)", and "*.csv;*.dif" becomes "(*.csv *.dif)"
    // after the label.
    EXPECT_EQ(QtFilterOf("Kalibrierung (*.klb)|*.klb"), "Kalibrierung (*.klb)");
    EXPECT_EQ(QtFilterOf("csv/dif-Datei(*.csv/\\*.dif)|*.csv;*.dif"), "csv/dif-Datei (*.csv *.dif)");
    EXPECT_EQ(QtFilterOf("A|*.a|B|*.b"), "A (*.a);;B (*.b)");
}

TEST(QtDialogs, LoginEndsAfterEightWrongPasswords)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    test::TBaseDataGuard baseGuard;
    BaseData().BaseDataStart(dir.Path());
    TScriptedDialogs messages;
    TZAMTit dlg;
    // The loop stops once the dialog is hidden. Each wrong password empties the field and shows
    // one message, and after the eighth the dialog ends rejected.
    EXPECT_EQ(dlg.Names()->currentText(), ToQString("Qualitätssicherungs-Beauftragter"));
    int tries = 0;
    test::WhenDialogOpen([&] {
        for (int i = 0; i < 8 && dlg.isVisible(); ++i) {
            dlg.Password()->setText(QStringLiteral("falsch"));
            Click(&dlg, "OK");
            ++tries;
            EXPECT_TRUE(dlg.Password()->text().isEmpty());
        }
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_EQ(tries, 8);
    EXPECT_EQ(messages.messages.size(), 8U);
    TZAMTit again;
    test::WhenDialogOpen([&] {
        // The field turns typed text into upper case, and the accepted login leaves the current
        // user with rights 0.
        again.Password()->setText(QStringLiteral("mvtr")); // typed in lower case
        EXPECT_EQ(again.Password()->text(), QStringLiteral("MVTR"));
        Click(&again, "OK");
    });
    EXPECT_EQ(again.exec(), QDialog::Accepted);
    EXPECT_EQ(CurrentUser().rights, 0);
}

TEST(QtCanvas, TableTextOnAnImage)
{
    test::EnsureQtApp();
    QImage image(400, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TQtCanvas canvas(painter);
        canvas.SetFont({ "DejaVu Sans", 1, 9, 0 }, 0);
        // Drawing "|" on the first line gives a horizontal rule across the full width, checked at
        // y = 10. The second line holds a right-aligned number field followed by a unit field.
        DrawTableText(canvas, { 0, 0, 400, 20 }, 80, "|", 12, 0);
        DrawTableText(canvas, { 0, 20, 400, 40 }, 80,
            Cell("12345", 18, TAlign::Right, 0) + Cell("mg/l", 10, TAlign::Left, 0), 12, 0);
    }
    // a rule across the full width in the middle of the line
    EXPECT_EQ(image.pixelColor(0, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(399, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(200, 5), QColor(Qt::white));
    // the right-aligned number ends at the field's right edge (4 + 181 = 185)
    int rightmost = -1;
    int leftmost = 400;
    for (int x = 0; x < 400; ++x)
        for (int y = 20; y < 40; ++y)
            if (image.pixelColor(x, y).lightness() < 128) {
                // Only dark pixels left of x = 186 count for the number's right edge, because the
                // unit text is drawn to the right of it.
                if (x < 186)
                    rightmost = std::max(rightmost, x);
                leftmost = std::min(leftmost, x);
            }
    EXPECT_GE(rightmost, 180);
    EXPECT_LE(rightmost, 185);
    EXPECT_GT(leftmost, 100); // nothing drawn at the left of the number field
}

TEST(QtDialogs, MessageAndListBoxesOpenCentredOnTheWindowThatAsked)
{
    test::EnsureQtApp();
    QDialog asking;
    asking.setGeometry(200, 150, 500, 400);
    asking.show();
    // whatever the position code (4 is bottom right of the screen)
    for (int position : { 0, 2, 4 }) {
        SCOPED_TRACE(position);
        TDlgBox box(kMsgInfo, kBtnOk, "Ungültiges Passwort!", 0, position, &asking);
        QPoint centre;
        test::WhenDialogOpen([&] {
            centre = OpenDialog()->frameGeometry().center();
            OpenDialog()->accept();
        });
        box.Run();
        // For every position code the box centre may differ from the asking window's centre by at
        // most 4 pixels.
        EXPECT_LE((centre - asking.frameGeometry().center()).manhattanLength(), 4);
        TSelBxDlg list({ .list = { .caption = "Auswählen",
                             .label = "Darstellungsart",
                             .items = { "Kalibriergerade", "Residuen" } },
                           .position = position },
            &asking);
        test::WhenDialogOpen([&] {
            centre = OpenDialog()->frameGeometry().center();
            OpenDialog()->reject();
        });
        list.Run();
        EXPECT_LE((centre - asking.frameGeometry().center()).manhattanLength(), 4);
    }
    // a window half off the screen: the box stays on it, its title bar first
    asking.move(-300, -250);
    TDlgBox box(kMsgInfo, kBtnOk, "x", 0, 0, &asking);
    QPoint topLeft;
    test::WhenDialogOpen([&] {
        topLeft = OpenDialog()->frameGeometry().topLeft();
        OpenDialog()->accept();
    });
    box.Run();
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GE(topLeft.x(), screen.left());
    EXPECT_GE(topLeft.y(), screen.top());
}

TEST(QtDialogs, TheFocusGoesBackToTheCellThatHadItWhenAMessageCloses)
{
    test::EnsureQtApp();
    // The focus return is installed before the message, so the grid's current cell and focus can
    // be restored after the box closes.
    InstallFocusReturn();
    TQtDialogs qtDialogs;
    SetUserDialogs(&qtDialogs);
    QDialog entry;
    auto* other = new QLineEdit(&entry);
    auto* grid = new QTableWidget(5, 2, &entry);
    auto* layout = new QVBoxLayout(&entry);
    layout->addWidget(other);
    layout->addWidget(grid);
    entry.show();
    QApplication::setActiveWindow(&entry);
    grid->setCurrentCell(3, 1);
    grid->setFocus();
    QApplication::processEvents();
    // Without a focused grid there is nothing to return to, so the test is skipped after removing
    // the dialog handler.
    if (QApplication::focusWidget() != grid) {
        SetUserDialogs(nullptr);
        GTEST_SKIP() << "this platform gives no keyboard focus";
    }
    test::WhenDialogOpen([] {
        QWidget* box = QApplication::activeModalWidget();
        // the box takes the focus while it is open
        if (box != nullptr)
            qobject_cast<QDialog*>(box)->accept();
    });
    ShowError("Unzulässige Eingabe");
    // Focus is checked only after pending events have been processed twice following the box's
    // close.
    QApplication::processEvents();
    QApplication::processEvents();
    SetUserDialogs(nullptr);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(grid->currentColumn(), 1);
}

TEST(QtDialogs, OneFileChooserWalksFolderByFolder)
{
    test::EnsureQtApp();
    test::TTempDir dir;
    std::filesystem::create_directory(dir.File("export"));
    test::WriteBytes(dir.File("alt.csv"), "1;2\n");
    TScriptedDialogs messages;
    // saving: a typed folder is entered, a name without extension gets the proposed one
    std::optional<std::string> chosen;
    QStringList folders;
    QString label;
    test::WhenDialogOpen([&] {
        auto* d = qobject_cast<TDlgFFrame*>(OpenDialog());
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < d->Folders()->count(); ++i)
            folders << d->Folders()->item(i)->text();
        EXPECT_EQ(d->focusWidget(), d->NameEdit());
        d->NameEdit()->setText(QStringLiteral("export"));
        Click(d, "OK");
        label = d->FolderLabel()->text();
        d->NameEdit()->setText(QStringLiteral("ergebnis"));
        Click(d, "OK");
    });
    chosen = TDlgFFrame::Choose("Export-Datei(*.csv oder *.dif) auswählen", dir.Path(), "tabelle.csv",
        TFileModes { TFileMode::Ask, TFileMode::CheckName }, "csv/dif-Datei(*.csv/\\*.dif)|*.csv;*.dif", 0);
    EXPECT_EQ(folders, (QStringList { "..", "export" })); // no tree of the whole file system
    EXPECT_EQ(label, ToQString("Verzeichnis: " + dir.File("export")));
    EXPECT_EQ(chosen, dir.File("export/ergebnis.csv"));
    // without a proposal a name typed without extension takes the chosen kind's
    test::WhenDialogOpen([&] {
        auto* d = qobject_cast<TDlgFFrame*>(OpenDialog());
        ASSERT_NE(d, nullptr);
        d->NameEdit()->setText(QStringLiteral("zink"));
        Click(d, "OK");
    });
    EXPECT_EQ(TDlgFFrame::Choose("Export-Datei(*.csv oder *.dif) auswählen", dir.Path(), "",
                  TFileModes { TFileMode::Ask, TFileMode::CheckName },
                  "csv/dif-Datei(*.csv/\\*.dif)|*.csv;*.dif", 0),
        dir.File("zink.csv"));
    // a folder: the one on display when OK is pressed
    test::WhenDialogOpen([&] {
        auto* d = qobject_cast<TDlgFFrame*>(OpenDialog());
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->NameEdit()->isVisibleTo(d));
        ASSERT_EQ(d->Folders()->count(), 1); // nothing above the start folder
        // The single entry is "export" because the start folder shows no ".." entry. Activating it
        // enters it, and OK returns the folder on display.
        emit d->Folders()->itemActivated(d->Folders()->item(0));
        Click(d, "OK");
    });
    EXPECT_EQ(
        TDlgFFrame::ChooseFolder("Startverzeichnis für Ergebnisexport festlegen", dir.Path(), true, 0, 0),
        dir.File("export"));
    EXPECT_TRUE(messages.messages.empty());
    // opening: a file that is not there is said to be missing, the chooser stays
    bool stayed = false;
    test::WhenDialogOpen([&] {
        auto* d = qobject_cast<TDlgFFrame*>(OpenDialog());
        ASSERT_NE(d, nullptr);
        d->NameEdit()->setText(QStringLiteral("fehlt"));
        Click(d, "OK");
        stayed = d->isVisible();
        d->reject();
    });
    // For a name that is not there, the filter's ".klb" is appended and reported missing while the
    // chooser stays open. Rejecting it then makes Choose return an empty optional.
    EXPECT_FALSE(TDlgFFrame::Choose(
        "Kalibrierdaten auswählen", dir.Path(), "", kOpenExisting, "Kalibrierung (*.klb)|*.klb", 0));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages.Texts(),
        (std::vector<std::string> { dir.File("fehlt.klb") + " :\r\n\r\nDatei nicht vorhanden!" }));
}

}
