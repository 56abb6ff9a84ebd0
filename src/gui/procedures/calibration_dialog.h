#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/calibration_entry.h"

#include <string>

namespace zam {

// The calibration entry dialog on its model: the entry pattern with the
// editing aids of the x series.
class TKalibDlg : public TModelEntryDlg<TKalibEntry> {
    Q_OBJECT

public:
    explicit TKalibDlg(QWidget* parent = nullptr);

protected:
    void AddOwnButtons(QVBoxLayout& side) override;
};

// The entry function of the calibration for the dispatcher.
bool RunCalibrationEntry(std::string& fileName);

}
