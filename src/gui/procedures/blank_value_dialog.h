#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/blank_value/blank_value_entry.h"

#include <string>

namespace zam {

// The blank value entry dialog on its model: the entry pattern with the
// calibration the file was built on.
using TBlwDlg = TModelEntryDlg<TBlankValueEntry>;
template <> void TBlwDlg::AddOwnFields(QVBoxLayout& body);

// The entry function of the blank value method for the dispatcher.
bool RunBlankValueEntry(std::string& fileName);

}
