#include "gui/procedures/recovery_function_dialog.h"

#include "paint/qt_text.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace zam {

template <> void TWdfFDlg::AddOwnFields(QVBoxLayout& body)
{
    body.addWidget(new QLabel(ToQString(model_.SourceLabel()), this));
}

bool RunRecoveryFunctionEntry(std::string& fileName) { return RunEntryDialog<TWdfFDlg>(fileName); }

}
