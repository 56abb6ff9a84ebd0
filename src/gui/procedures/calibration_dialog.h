#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/calibration/calibration_entry.h"

#include <string>

namespace zam {

// The calibration entry dialog on its model: the entry pattern with the
// editing aids of the x series and the weighting of the fits.
using TKalibDlg = TModelEntryDlg<TCalibrationEntry>;
template <> void TKalibDlg::AddOwnButtons(QVBoxLayout& side);
template <> void TKalibDlg::AddOwnFields(QVBoxLayout& body);

// The entry function of the calibration for the dispatcher.
bool RunCalibrationEntry(std::string& fileName);

}
