#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/standard_addition_entry.h"

#include <string>

namespace zam {

// The standard addition entry dialog on its model: the entry pattern with
// the editing aids of the x series and the two probabilities.
class TStAddDlg : public TModelEntryDlg<TStAddEntry> {
    Q_OBJECT

public:
    explicit TStAddDlg(QWidget* parent = nullptr);

protected:
    void AddOwnButtons(QVBoxLayout& side) override;
};

// The entry function of the standard addition for the dispatcher.
bool RunStandardAdditionEntry(std::string& fileName);

}
