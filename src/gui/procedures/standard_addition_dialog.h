#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/standard_addition/standard_addition_entry.h"

#include <string>

namespace zam {

// The standard addition entry dialog on its model: the entry pattern with
// the editing aids of the x series and the two probabilities.
using TStAddDlg = TModelEntryDlg<TStandardAdditionEntry>;
template <> void TStAddDlg::AddOwnButtons(QVBoxLayout& side);

// The entry function of the standard addition for the dispatcher.
bool RunStandardAdditionEntry(std::string& fileName);

}
