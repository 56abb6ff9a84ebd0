#include "gui/procedures/calibration_dialog.h"

#include <QApplication>

namespace zam {

TKalibDlg::TKalibDlg(QWidget* parent)
    : TEntryDlg(parent)
{
}

void TKalibDlg::AddOwnButtons(QVBoxLayout& side) { AddXSeriesButtons(side, 1E-10); }

bool RunCalibrationEntry(std::string& fileName)
{
    TKalibDlg dlg(QApplication::activeWindow());
    if (!dlg.Init(fileName))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    fileName = dlg.Model().fileName;
    return true;
}

}
