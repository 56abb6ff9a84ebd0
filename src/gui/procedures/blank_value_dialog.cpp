#include "gui/procedures/blank_value_dialog.h"

#include "gui/procedures/procedure_dialogs.h"

#include "paint/qt_text.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace zam {

template <> void TBlwDlg::AddOwnFields(QVBoxLayout& body)
{
    body.addWidget(new QLabel(ToQString(model_.SourceLabel()), this));
}

bool RunBlankValueEntry(std::string& fileName) { return RunEntryDialog<TBlwDlg>(fileName); }

// The entry dialog in the table of entry dialogs and the dialog gallery.
extern const TProcedureDialog kBlankValueDialog;
const TProcedureDialog kBlankValueDialog { "blank_value", "blank-value", RunBlankValueEntry };

}
