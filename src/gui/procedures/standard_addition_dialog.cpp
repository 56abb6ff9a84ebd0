#include "gui/procedures/standard_addition_dialog.h"

#include <QApplication>

namespace zam {

TStAddDlg::TStAddDlg(QWidget* parent)
    : TEntryDlg(parent)
{
}

// x = 0 is the unspiked sample, so a series may start there
void TStAddDlg::AddOwnButtons(QVBoxLayout& side) { AddXSeriesButtons(side, 0); }

bool RunStandardAdditionEntry(std::string& fileName)
{
    TStAddDlg dlg(QApplication::activeWindow());
    if (!dlg.Init(fileName))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    fileName = dlg.Model().fileName;
    return true;
}

}
