#include "gui/procedures/standard_addition_dialog.h"

#include "gui/procedures/procedure_dialogs.h"

#include <QApplication>

namespace zam {

// x = 0 is the unspiked sample, so a series may start there
template <> void TStAddDlg::AddOwnButtons(QVBoxLayout& side) { AddXSeriesButtons(side, 0); }

bool RunStandardAdditionEntry(std::string& fileName) { return RunEntryDialog<TStAddDlg>(fileName); }

// The entry dialog in the table of entry dialogs and the dialog gallery.
extern const TProcedureDialog kStandardAdditionDialog;
const TProcedureDialog kStandardAdditionDialog { "standard_addition", "standard-addition",
    RunStandardAdditionEntry };

}
