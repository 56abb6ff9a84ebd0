#pragma once

#include "gui/procedures/entry_dialog.h"
#include "procedures/qc_uncertainty/qc_uncertainty_entry.h"

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace zam {

// The entry of the measurement uncertainty from quality control data on its
// model: the entry pattern with k and the concentration, the list of the
// u(Rw) sources (chart windows of the data folder or typed values), the
// table of reference results or a recovery rate chart window.
class TQmuDlg : public TModelEntryDlg<TQcUncertaintyEntry> {
    Q_OBJECT

public:
    explicit TQmuDlg(QWidget* parent = nullptr);
    QListWidget* Sources() const { return sources_; }
    // "Außer-Kontroll-Werte ausschließen" of the chosen source's window and of the recovery chart's.
    QCheckBox* ExcludeSource() const { return excludeSource_; }
    QCheckBox* ExcludeRecovery() const { return excludeRecovery_; }

protected:
    void AddOwnFields(QVBoxLayout& body) override;

private:
    void BuildSources(QVBoxLayout& body);
    void BuildBias(QVBoxLayout& body);
    void ShowSources();
    void ShowBias();
    void TakeBias();
    // The check box of the source chosen in the list: its state, enabled for a chart window.
    void ShowExcludeSource();
    QListWidget* sources_ = nullptr;
    QCheckBox* excludeSource_ = nullptr;
    QCheckBox* excludeRecovery_ = nullptr;
    QLineEdit* typedText_ = nullptr;
    QLineEdit* typedValue_ = nullptr;
    QComboBox* typedScale_ = nullptr;
    QRadioButton* byTable_ = nullptr;
    QRadioButton* byRecovery_ = nullptr;
    QComboBox* tableScale_ = nullptr;
    QLabel* recovery_ = nullptr;
    QLineEdit* spiking_ = nullptr;
    QWidget* recoveryPanel_ = nullptr;
    QWidget* tablePanel_ = nullptr;
};

// The entry function of the measurement uncertainty from QC data for the dispatcher.
bool RunQcUncertaintyEntry(std::string& fileName);

}
