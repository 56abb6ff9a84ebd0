#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/standard_addition_entry.h"

#include <string>

namespace zam {

// The standard addition entry dialog on its model: the entry pattern with
// the editing aids of the x series and the two probabilities.
class TStAddDlg : public TEntryDlg {
    Q_OBJECT

public:
    explicit TStAddDlg(QWidget* parent = nullptr);
    TEntryModel& EntryModel() override { return model_; }
    TStAddEntry& Model() { return model_; }

protected:
    void AddOwnButtons(QVBoxLayout& side) override;

private:
    TStAddEntry model_;
};

// The entry function of the standard addition for the dispatcher.
bool RunStandardAdditionEntry(std::string& fileName);

}
