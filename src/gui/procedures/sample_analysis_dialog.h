#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/sample_analysis/sample_analysis_entry.h"

#include <string>

namespace zam {

// The sample entry dialog on its model: the entry pattern with the blank
// row flag, the choice of the calibration function and the source file.
using TPaKalDlg = TModelEntryDlg<TSampleAnalysisEntry>;
template <> void TPaKalDlg::AddOwnButtons(QVBoxLayout& side);
template <> void TPaKalDlg::AddOwnFields(QVBoxLayout& body);

// The entry function of the sample analysis for the dispatcher.
bool RunSampleAnalysisEntry(std::string& fileName);

}
