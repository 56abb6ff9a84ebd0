#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/method_comparison/method_comparison_entry.h"

#include <string>

namespace zam {

// The method comparison entry dialog on its model: the entry pattern with
// the confidence level, the error ratio, the kind of differences, the line
// of the bias, the decision levels and the allowed difference.
using TMvgDlg = TModelEntryDlg<TMethodComparisonEntry>;
template <> void TMvgDlg::AddOwnFields(QVBoxLayout& body);

// The entry function of the method comparison for the dispatcher.
bool RunMethodComparisonEntry(std::string& fileName);

}
