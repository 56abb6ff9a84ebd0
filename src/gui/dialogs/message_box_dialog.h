#pragma once

#include "platform/dialog_seam.h"

#include <QDialog>

#include <string>

namespace zam {

// The message box of the program: kind (caption, icon), button set, help.
class TDlgBox : public QDialog {
    Q_OBJECT

public:
    TDlgBox(int kind, int buttons, const std::string& text, int helpContext, int position,
        QWidget* parent = nullptr);
    // A message with its own buttons; Enter presses the default answer's.
    TDlgBox(const TButtonMessage& message, int position, QWidget* parent = nullptr);
    int Run();

private:
    void Build(const TButtonMessage& message);
    int result_ = 0;
    int position_ = 0;
};

}
