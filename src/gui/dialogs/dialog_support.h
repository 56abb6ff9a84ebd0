#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>

class QLineEdit;

#include <string>

namespace zam {

// Message text with its "\r" and "\r\n" breaks, for a Qt label.
QString MessageText(const std::string& text);

// Places the dialog by its position code once it knows its size: code 0
// centres it on the window that opened it (on the screen without one); where
// the window system refuses placement the dialog opens wherever it puts it.
void PlaceDialog(QDialog& dialog, int position);

// A "&Hilfe" button that shows the context's topic, and F1 in the button
// box's dialog does the same; none without a context.
void AddHelpButton(QDialogButtonBox& box, int helpContext, int position);

// Typed letters become capitals as they are typed.
void UpperCaseInput(QLineEdit& edit);

// A dialog frame with title, system menu and close button only.
void NoMaximiseButton(QWidget& dialog);

// "short|long" hints: tooltip and status tip.
void SetHint(QWidget& widget, const std::string& hint);

}
