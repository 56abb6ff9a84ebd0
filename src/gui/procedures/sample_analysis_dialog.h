#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/sample_analysis_entry.h"

#include <string>

class QCheckBox;
class QRadioButton;

namespace zam {

// The sample entry dialog on its model: the entry pattern with the blank
// row flag, the choice of the calibration function and the source file.
class TPaKalDlg : public TModelEntryDlg<TPaKalEntry> {
    Q_OBJECT

public:
    explicit TPaKalDlg(QWidget* parent = nullptr);

protected:
    void AddOwnButtons(QVBoxLayout& side) override;
    void AddOwnFields(QVBoxLayout& body) override;
};

// The entry function of the sample analysis for the dispatcher.
bool RunSampleAnalysisEntry(std::string& fileName);

}
