#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/variance_homogeneity_entry.h"

#include <string>

namespace zam {

// The variance homogeneity entry dialog on its model: the entry pattern with
// xmin, xmax, p and the values taken from a calibration file.
class TVarHomDlg : public TModelEntryDlg<TVarHomEntry> {
    Q_OBJECT

public:
    explicit TVarHomDlg(QWidget* parent = nullptr);

protected:
    void AddOwnButtons(QVBoxLayout& side) override;
    void AddOwnFields(QVBoxLayout& body) override;
};

// The entry function of the variance homogeneity for the dispatcher.
bool RunVarianceHomogeneityEntry(std::string& fileName);

}
