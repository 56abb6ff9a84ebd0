#include "gui/procedures/standard_addition_dialog.h"

#include <QApplication>

namespace zam {

// x = 0 is the unspiked sample, so a series may start there
template <> void TStAddDlg::AddOwnButtons(QVBoxLayout& side) { AddXSeriesButtons(side, 0); }

bool RunStandardAdditionEntry(std::string& fileName) { return RunEntryDialog<TStAddDlg>(fileName); }

}
