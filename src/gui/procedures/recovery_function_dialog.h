#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/recovery_function/recovery_function_entry.h"

#include <string>

namespace zam {

// The recovery function entry dialog on its model: the entry pattern with the
// calibration the file was built on.
using TWdfFDlg = TModelEntryDlg<TRecoveryFunctionEntry>;
template <> void TWdfFDlg::AddOwnFields(QVBoxLayout& body);

// The entry function of the recovery function for the dispatcher.
bool RunRecoveryFunctionEntry(std::string& fileName);

}
