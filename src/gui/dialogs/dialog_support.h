#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QString>

class QLineEdit;

#include <functional>
#include <string>
#include <utility>

namespace zam {

// Message text with its "\r" and "\r\n" breaks, for a Qt label.
QString MessageText(const std::string& text);

// The window that asks: the open modal dialog, else the active window, else
// the program's main window (nullptr before there is one).
QWidget* AskingWindow();

// Places the dialog by its position code once it knows its size: code 0
// centres it on the window that opened it (on the screen without one); where
// the window system refuses placement the dialog opens wherever it puts it.
// Its title bar stays on the screen.
void PlaceDialog(QDialog& dialog, int position);

// Message, list and choice boxes: centred on the window that asked, whatever
// the position code; on the screen by the code when no window asked.
void PlaceBox(QDialog& dialog, int position);

// Moves a window so that its frame, the title bar first, lies on the screen.
void KeepOnScreen(QWidget& window);

// When a dialog closes, the keyboard focus goes back to the widget (a grid's
// cell, a field) that had it when the dialog opened. Installed once.
void InstallFocusReturn();

// A "&Hilfe" button that shows the context's topic, and F1 in the button
// box's dialog does the same; none without a context.
void AddHelpButton(QDialogButtonBox& box, int helpContext, int position);

// "OK", "Abbrechen" (which rejects the dialog) and, with a context, "&Hilfe";
// the caller connects accepted.
QDialogButtonBox* OkCancelBox(QDialog& dialog, int helpContext);

// Closes the dialog as its model's OK answered (TResult: Saved, StayOpen,
// Cancelled): accepted when saved, rejected without asking again when the
// model cancelled; false when the dialog stays open.
template <class TResult> bool CloseOnOk(QDialog& dialog, TResult result)
{
    if (result == TResult::Saved)
        dialog.accept();
    else if (result == TResult::Cancelled)
        dialog.QDialog::reject();
    return result != TResult::StayOpen;
}

// A refused field takes the focus with its text selected.
void FocusField(QLineEdit& edit);

// A button that works on the dialog's model: the view goes into the model
// first (ToModel), and when the action reports a change (true) the view shows
// the model again (FromModel).
template <class TDialog>
void ConnectModelAction(QAbstractButton* button, TDialog* dialog, std::function<bool()> action)
{
    QObject::connect(button, &QAbstractButton::clicked, dialog, [dialog, action = std::move(action)] {
        dialog->ToModel();
        if (action())
            dialog->FromModel();
    });
}

// Typed letters become capitals as they are typed.
void UpperCaseInput(QLineEdit& edit);

// The limit of a text field shown as it is typed: the field takes up to
// `typed` characters, so that nothing chosen or pasted is cut, and beyond
// `limit` it turns red with a tip naming the limit (OK refuses the text then).
void ShowTextLimit(QLineEdit& edit, const std::string& name, int limit, int typed);

// A dialog frame with title, system menu and close button only.
void NoMaximiseButton(QWidget& dialog);

// "short|long" hints: tooltip and status tip.
void SetHint(QWidget& widget, const std::string& hint);

}
