#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/blank_value_entry.h"

#include <string>

namespace zam {

// The blank value entry dialog on its model: the entry pattern with the
// calibration the file was built on.
class TBlwDlg : public TModelEntryDlg<TBlwEntry> {
    Q_OBJECT

public:
    explicit TBlwDlg(QWidget* parent = nullptr);

protected:
    void AddOwnFields(QVBoxLayout& body) override;
};

// The entry function of the blank value method for the dispatcher.
bool RunBlankValueEntry(std::string& fileName);

}
