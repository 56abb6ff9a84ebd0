#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/variance_homogeneity/variance_homogeneity_entry.h"

#include <string>

namespace zam {

// The variance homogeneity entry dialog on its model: the entry pattern with
// xmin, xmax, p and the values taken from a calibration file.
using TVarHomDlg = TModelEntryDlg<TVarianceHomogeneityEntry>;
template <> void TVarHomDlg::AddOwnButtons(QVBoxLayout& side);
template <> void TVarHomDlg::AddOwnFields(QVBoxLayout& body);

// The entry function of the variance homogeneity for the dispatcher.
bool RunVarianceHomogeneityEntry(std::string& fileName);

}
