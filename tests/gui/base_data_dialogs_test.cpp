/*
 * Tests the base-data dialogs by driving their widgets directly. Each test loads a model from a
 * section file, builds the dialog on it, sets widget values and calls OkClicked or reject. It then
 * checks the dialog's result, the model, and the message boxes that TScriptedDialogs records in
 * messages. Where a dialog is opened modally, a zero-delay QTimer queued beforehand runs inside
 * that dialog's event loop, looks at QApplication::activeModalWidget and closes it, so the
 * blocking call returns.
 */
#include "app/base_data.h"
#include "app/base_data_commands.h"
#include "app/base_data_lists.h"
#include "app/io_control_form.h"
#include "app/quantile_setting.h"
#include "base/section_file.h"
#include "gui/dialogs/base_data_dialog.h"
#include "gui/dialogs/io_control_dialog.h"
#include "gui/dialogs/presets_dialog.h"
#include "gui/main_window.h"
#include "paint/qt_text.h"
#include "platform/scripted_dialogs.h"
#include "qt_app.h"
#include "support/global_guards.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace zam {

TEST(BaseDataDialogs, PersonListShowsNamesAndRightsButNoPassword)
{
    test::EnsureQtApp();
    TScriptedDialogs dialogs;
    TSectionFile list;
    // Each line holds a one-digit status and an upper-case word before the name. The list must
    // keep the name and the status and drop the word, so the first line becomes the name followed
    // by "(Status 0)".
    int i = list.AddSection("[PERSONEN]").index;
    list.AddLine(i, "0GEHEIM    Anna Meier");
    list.AddLine(i, "2ANSICHT   Ben Kurz");
    TStammEntry model(kStammPersons);
    model.Load(list);
    TDlgStamm dlg(model);
    ASSERT_EQ(dlg.List()->count(), 2);
    for (int r = 0; r < 2; ++r) {
        QString text = dlg.List()->item(r)->text();
        EXPECT_FALSE(text.contains(QStringLiteral("GEHEIM")));
        EXPECT_FALSE(text.contains(QStringLiteral("ANSICHT")));
    }
    EXPECT_EQ(dlg.List()->item(0)->text(), QStringLiteral("Anna Meier   (Status 0)"));
    // the person editor: lower case becomes upper case, an empty password is refused
    TDlgVPW person(model, -1, TPerson {});
    person.NameEdit()->setText(QStringLiteral("Carl Neu"));
    // insert goes through the same path as typing, so the edit turns the lower-case input into
    // capitals before anything is stored.
    person.PasswordEdit()->insert(QStringLiteral("abc"));
    EXPECT_EQ(person.PasswordEdit()->text(), QStringLiteral("ABC"));
    // four levels, and under them what the chosen one may do
    EXPECT_EQ(person.RightsBox()->count(), 4);
    person.RightsBox()->setCurrentIndex(3);
    EXPECT_EQ(person.findChild<QLabel*>(QStringLiteral("rightsText"))->text(),
        ToQString("Alles öffnen, ansehen, drucken und exportieren; ändert nichts."));
    person.RightsBox()->setCurrentIndex(2);
    person.PasswordEdit()->clear();
    // The dialog is never exec'd, so result() keeps Qt's initial Rejected unless OkClicked
    // accepts. A refusal therefore shows as Rejected together with exactly one recorded message.
    person.OkClicked();
    EXPECT_EQ(person.result(), QDialog::Rejected);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    person.PasswordEdit()->setText(QStringLiteral("ABC"));
    person.OkClicked();
    EXPECT_EQ(person.result(), QDialog::Accepted);
    dlg.Refresh();
    EXPECT_EQ(dlg.List()->count(), 3);
}

TEST(BaseDataDialogs, SignatureMemoKeepsFiveLines)
{
    test::EnsureQtApp();
    TSignEntry model;
    TSectionFile empty;
    model.Load(empty);
    TSignDlg dlg(model);
    // Six lines go in, but the memo keeps only five blocks, and those five are what OK stores in
    // model.lines.
    dlg.Memo()->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    EXPECT_EQ(dlg.Memo()->document()->blockCount(), 5);
    // Sixteen page items, where ticking item 1 must set pages[1] after OK.
    EXPECT_EQ(dlg.Pages()->count(), 16);
    dlg.Pages()->item(1)->setCheckState(Qt::Checked);
    dlg.OkClicked();
    EXPECT_EQ(model.lines.size(), 5u);
    EXPECT_TRUE(model.pages[1]);
}

TEST(BaseDataDialogs, ControlDialogsShowEveryFieldAndRefuseBadCells)
{
    test::EnsureQtApp();
    TScriptedDialogs dialogs;
    TSectionFile empty;
    // Every form that IoForms returns is opened on an empty file. Each dialog must build one edit
    // per form field and show the model's first value in the first edit.
    for (std::size_t p = 0; p < IoForms().size(); ++p) {
        SCOPED_TRACE(p);
        TIoControlEntry model(static_cast<int>(p));
        model.Load(empty);
        TIoCtrlDlg dlg(model);
        ASSERT_EQ(dlg.Edits().size(), model.Form().fields.size());
        for (QLineEdit* e : dlg.Edits())
            ASSERT_NE(e, nullptr);
        EXPECT_EQ(dlg.Edits()[0]->text(), ToQString(model.values[0]));
    }
    TIoControlEntry model(0);
    model.Load(empty);
    TIoCtrlDlg dlg(model);
    // Edit 6 is the seventh field. "1a" is upper-cased as it is typed but still refused, with a
    // message made of the field label, a carriage return and the reason.
    dlg.Edits()[6]->setText(QStringLiteral("1a"));
    EXPECT_EQ(dlg.Edits()[6]->text(), QStringLiteral("1A"));
    dlg.OkClicked();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "x-Werte :\rUnzulässige Zellen-Nummer, bzw. unzulässiger Eintrag");
    dlg.Edits()[6]->setText(QStringLiteral("c 3"));
    dlg.OkClicked();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The accepted "c 3" loses its space and appears as C3 in the seventh place. Each value takes
    // six columns (two characters and four spaces), and the last value is not padded.
    EXPECT_EQ(model.InputLine(), "A1    A2    A4    A5    B4    B5    C3    B6");
}

TEST(BaseDataDialogs, PanelHasItsTwentyButtons)
{
    test::EnsureQtApp();
    TDlgBasData dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ZAM-Basisdaten verwalten"));
    // Counts every push button whose text names neither closing nor help. Because += binds
    // loosest, the conditional yields 0 or 1 before it is added.
    int buttons = 0;
    for (auto* b : dlg.findChildren<QPushButton*>())
        buttons
            += b->text().contains(QStringLiteral("Schließen")) || b->text().contains(QStringLiteral("Hilfe"))
            ? 0
            : 1;
    EXPECT_EQ(buttons,
        22); // with the reasons of the audit trail, the signing rights and the release of locked persons
}

TEST(BaseDataDialogs, MenuItemOpensThePanelForFullRightsOnly)
{
    test::TBaseDataGuard guard;
    test::EnsureQtApp();
    TScriptedDialogs dialogs;
    CurrentUser().rights = 0;
    TMainForm w;
    w.askOnClose = false;
    QString seen;
    // This fires inside the modal loop that trigger starts. It records the dialog's title and
    // rejects the dialog so that trigger can return.
    QTimer::singleShot(0, [&seen] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = d->windowTitle();
            d->reject();
        }
    });
    w.Action("MMngBasData")->trigger();
    EXPECT_EQ(seen, QStringLiteral("ZAM-Basisdaten verwalten"));
    EXPECT_TRUE(dialogs.messages.empty());
    // restricted rights: nothing opens, even when the action is triggered
    CurrentUser().rights = 1;
    seen.clear();
    // A repeating zero-interval timer: if any modal dialog did open, that dialog's loop would run
    // the timer, close it and put its title into seen. processEvents gives the timer its chance
    // when nothing opened.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&seen] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = d->windowTitle();
            d->reject();
        }
    });
    timer.start(0);
    w.Action("MMngBasData")->trigger();
    QApplication::processEvents();
    timer.stop();
    EXPECT_TRUE(seen.isEmpty());
}

TEST(BaseDataDialogs, PanelHidesWhileAnEditorIsOpenAndComesBackAfterIt)
{
    test::TBaseDataGuard guard;
    test::EnsureQtApp();
    TScriptedDialogs dialogs;
    test::TTempDir dir;
    BaseData().BaseDataStart(dir.Path());
    TDlgBasData panel;
    bool panelShownUnderEditor = true;
    QString editor;
    bool panelBackAfterEditor = false;
    bool stillRunning = false;
    bool ended = false;
    // "Personen", then "Abbrechen" in the list editor, then "Schließen"
    QTimer::singleShot(0, [&] {
        for (auto* b : panel.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Personen")) {
                QTimer::singleShot(0, [&] {
                    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    editor = d != nullptr ? d->windowTitle() : QString();
                    panelShownUnderEditor = panel.isVisible();
                    if (d != nullptr)
                        d->reject();
                });
                b->click();
                break;
            }
        // click has returned here, so the editor is closed. The panel must be visible again and
        // Run still running, since ended is only set after Run returns.
        panelBackAfterEditor = panel.isVisible();
        stillRunning = !ended;
        panel.reject();
    });
    panel.Run();
    ended = true;
    EXPECT_EQ(editor, ToQString("Stammdaten-Verwaltung: Personal"));
    EXPECT_FALSE(panelShownUnderEditor);
    EXPECT_TRUE(panelBackAfterEditor);
    EXPECT_TRUE(stillRunning);
    EXPECT_FALSE(panel.isVisible());
}

// The presets editor offers the laboratory's choice of exact quantiles with
// its option panel (not where a procedure's parameters are edited); ticking
// it alone is a change that OK keeps.
TEST(BaseDataDialogs, PresetsEditorOffersExactQuantiles)
{
    test::EnsureQtApp();
    TScriptedDialogs dialogs;
    std::array<std::string, 18> presets;
    for (int k = 0; k < 18; ++k)
        presets[static_cast<std::size_t>(k)] = DefaultPreset(k);
    TQuantileMode mode = TQuantileMode::kApproximate;
    TVorgabDlg editor(presets, kPresetsItems, kPresetsCaption, nullptr, &mode);
    ASSERT_NE(editor.ExactQuantilesBox(), nullptr);
    EXPECT_EQ(editor.ExactQuantilesBox()->text(), ToQString(kExactQuantilesLabel));
    EXPECT_FALSE(editor.ExactQuantilesBox()->isChecked());
    editor.OkClicked();
    EXPECT_EQ(editor.result(), QDialog::Rejected); // nothing changed
    editor.ExactQuantilesBox()->setChecked(true);
    editor.OkClicked();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.Quantiles(), TQuantileMode::kExact);

    // A dialog with another item list and caption gets no exact-quantiles box, and neither editor
    // raises any message.
    TVorgabDlg parameters(presets, "0102", "Parameter", nullptr, &mode);
    EXPECT_EQ(parameters.ExactQuantilesBox(), nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
}

}
