#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/blank_value_entry.h"

#include <string>

namespace zam {

// The blank value entry dialog on its model: the entry pattern with the
// calibration the file was built on.
class TBlwDlg : public TEntryDlg {
    Q_OBJECT

public:
    explicit TBlwDlg(QWidget* parent = nullptr);
    TEntryModel& EntryModel() override { return model_; }
    TBlwEntry& Model() { return model_; }

protected:
    void AddOwnFields(QVBoxLayout& body) override;

private:
    TBlwEntry model_;
};

// The entry function of the blank value method for the dispatcher.
bool RunBlankValueEntry(std::string& fileName);

}
