#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/recovery_function_entry.h"

#include <string>

namespace zam {

// The recovery function entry dialog on its model: the entry pattern with the
// calibration the file was built on.
class TWdfFDlg : public TEntryDlg {
    Q_OBJECT

public:
    explicit TWdfFDlg(QWidget* parent = nullptr);
    TEntryModel& EntryModel() override { return model_; }
    TWdfFEntry& Model() { return model_; }

protected:
    void AddOwnFields(QVBoxLayout& body) override;

private:
    TWdfFEntry model_;
};

// The entry function of the recovery function for the dispatcher.
bool RunRecoveryFunctionEntry(std::string& fileName);

}
