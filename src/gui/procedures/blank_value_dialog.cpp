#include "gui/procedures/blank_value_dialog.h"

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

}
