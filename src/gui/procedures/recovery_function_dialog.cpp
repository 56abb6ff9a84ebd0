#include "gui/procedures/recovery_function_dialog.h"

#include "gui/procedures/procedure_dialogs.h"

#include "paint/qt_text.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace zam {

template <> void TWdfFDlg::AddOwnFields(QVBoxLayout& body)
{
    body.addWidget(new QLabel(ToQString(model_.SourceLabel()), this));
}

bool RunRecoveryFunctionEntry(std::string& fileName) { return RunEntryDialog<TWdfFDlg>(fileName); }

// The entry dialog in the table of entry dialogs and the dialog gallery.
extern const TProcedureDialog kRecoveryFunctionDialog;
const TProcedureDialog kRecoveryFunctionDialog { "recovery_function", "recovery-function",
    RunRecoveryFunctionEntry };

}
