#include "gui/procedures/blank_value_dialog.h"

#include "paint/qt_text.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace zam {

TBlwDlg::TBlwDlg(QWidget* parent)
    : TEntryDlg(parent)
{
}

void TBlwDlg::AddOwnFields(QVBoxLayout& body)
{
    body.addWidget(new QLabel(ToQString(model_.SourceLabel()), this));
}

bool RunBlankValueEntry(std::string& fileName)
{
    TBlwDlg dlg(QApplication::activeWindow());
    if (!dlg.Init(fileName))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    fileName = dlg.Model().fileName;
    return true;
}

}
