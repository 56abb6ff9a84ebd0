#include "gui/qt_dialogs.h"

#include "base/file_names.h"
#include "gui/dialogs/choice_dialogs.h"
#include "gui/dialogs/dialog_support.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/message_box_dialog.h"

#include "paint/qt_text.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>

namespace zam {

int TQtDialogs::MessageBox(int kind, int buttons, const std::string& text, int helpContext, int position)
{
    TDlgBox box(kind, buttons, text, helpContext, position, AskingWindow());
    return box.Run();
}

int TQtDialogs::MessageWithButtons(const TButtonMessage& message, int position)
{
    TDlgBox box(message, position, AskingWindow());
    return box.Run();
}

void TQtDialogs::Beep() { QApplication::beep(); }

void TQtDialogs::Status(const std::string& text)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w))
            main->statusBar()->showMessage(ToQString(text), 15000);
}

std::optional<std::string> TQtDialogs::ChooseFile(const std::string& title, const std::string& startDir,
    const std::string& proposedName, TFileModes modes, const std::string& filter, int position)
{
    return TDlgFFrame::Choose(title, startDir, proposedName, modes, filter, position, AskingWindow());
}

int TQtDialogs::ChooseOption(const std::string& caption, const std::string& groupCaption,
    const std::vector<std::string>& items, int helpContext, int preselected, int position)
{
    TRGrpDlg dlg(caption, groupCaption, items, helpContext, preselected, position, AskingWindow());
    return dlg.Run();
}

int TQtDialogs::ChooseFromList(const TListChoice& choice, int position)
{
    TSelBxDlg dlg({ .list = choice, .position = position, .actions = false }, AskingWindow());
    return dlg.Run();
}

int TQtDialogs::ChooseAction(const TListChoice& choice, int position)
{
    TSelBxDlg dlg({ .list = choice, .position = position, .actions = true }, AskingWindow());
    return dlg.Run();
}

std::optional<std::string> TQtDialogs::EnterPassword(
    const std::string& caption, const std::string& prompt, int)
{
    bool ok = false;
    QString typed = QInputDialog::getText(
        AskingWindow(), ToQString(caption), ToQString(prompt), QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return FromQString(typed);
}

bool TQtDialogs::EditText(const std::string& caption, const std::string& prompt, const std::string& unitLabel,
    int helpContext, int maxLength, std::string& text, int position)
{
    TDlg1Txt dlg(caption, prompt, unitLabel, helpContext, maxLength, text, position, AskingWindow());
    return dlg.Run(text);
}

}

namespace zam {

std::optional<std::string> TQtDialogs::ChooseDataFile(const std::string& caption, const std::string& startDir,
    const std::string& pattern, const std::string& filter, const std::string& proposedName, int helpContext,
    int position)
{
    return TDlgFFrame::ChooseData(
        caption, startDir, pattern, filter, proposedName, helpContext, position, AskingWindow());
}

std::optional<std::string> TQtDialogs::ChooseDirectory(
    const std::string& title, const std::string& startDir, bool restricted, int helpContext, int position)
{
    return TDlgFFrame::ChooseFolder(title, startDir, restricted, helpContext, position, AskingWindow());
}

}
