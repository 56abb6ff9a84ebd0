#include "gui/procedures/recovery_function_dialog.h"

#include "paint/qt_text.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace zam {

TWdfFDlg::TWdfFDlg(QWidget* parent)
    : TEntryDlg(parent)
{
}

void TWdfFDlg::AddOwnFields(QVBoxLayout& body)
{
    body.addWidget(new QLabel(ToQString(model_.SourceLabel()), this));
}

bool RunRecoveryFunctionEntry(std::string& fileName)
{
    TWdfFDlg dlg(QApplication::activeWindow());
    if (!dlg.Init(fileName))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    fileName = dlg.Model().fileName;
    return true;
}

}
