#include "gui/procedures/calibration_dialog.h"

#include <QApplication>

namespace zam {

template <> void TKalibDlg::AddOwnButtons(QVBoxLayout& side) { AddXSeriesButtons(side, 1E-10); }

bool RunCalibrationEntry(std::string& fileName) { return RunEntryDialog<TKalibDlg>(fileName); }

}
