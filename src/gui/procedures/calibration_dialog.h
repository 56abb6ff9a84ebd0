#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/calibration_entry.h"

#include <string>

namespace zam {

// The calibration entry dialog on its model: the entry pattern with the
// editing aids of the x series.
class TKalibDlg : public TEntryDlg {
    Q_OBJECT

public:
    explicit TKalibDlg(QWidget* parent = nullptr);
    TEntryModel& EntryModel() override { return model_; }
    TKalibEntry& Model() { return model_; }

protected:
    void AddOwnButtons(QVBoxLayout& side) override;

private:
    TKalibEntry model_;
};

// The entry function of the calibration for the dispatcher.
bool RunCalibrationEntry(std::string& fileName);

}
