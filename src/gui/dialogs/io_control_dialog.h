#pragma once

#include "app/io_control_form.h"

#include <QDialog>

#include <vector>

class QLineEdit;

namespace zam {

// One view for the nine control dialogs: the form's sheet list lays out the
// labels and fields of the input and the output group.
class TIoCtrlDlg : public QDialog {
    Q_OBJECT

public:
    TIoCtrlDlg(TIoControlEntry& model, QWidget* parent = nullptr);
    const std::vector<QLineEdit*>& Edits() const { return edits_; }
    void OkClicked();
    void PrintClicked();

private:
    void TakeValues();
    TIoControlEntry& model_;
    std::vector<QLineEdit*> edits_; // in the order of the form's fields
};

// The control dialog of procedure 0..8 on the base data file.
bool RunIoControlDialog(int procedure, QWidget* parent);

}
