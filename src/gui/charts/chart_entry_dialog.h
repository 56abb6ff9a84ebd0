#pragma once

#include "charts/chart_entry.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace zam {

class TChartHeadFields;

// The value entry of a chart (kind name, " - ", file name): the pre-period
// page while it is open, the period page after; kind 5 with one column per
// parallel determination.
class TChartInpDlg : public QDialog {
    Q_OBJECT

public:
    explicit TChartInpDlg(QWidget* parent = nullptr);
    // Locks and loads the chart; false when it cannot be used.
    bool Init(const std::string& file, int rights);
    TChartEntryModel& Model() { return model_; }
    QTableWidget* Grid() const { return grid_; }
    TChartHeadFields* Head() const { return head_; }
    QLineEdit* PeriodLength() const { return period_; }
    QLineEdit* Exclusion() const { return exclusion_; }
    QLineEdit* Parallel() const { return parallel_; }
    void OkClicked();
    void reject() override;

private:
    void Build();
    void ToModel();
    void FromModel();
    int ValueColumn() const { return model_.PrePeriodPage() ? 0 : 1; }
    TChartEntryModel model_;
    TChartHeadFields* head_ = nullptr;
    QLineEdit* period_ = nullptr;
    QLineEdit* exclusion_ = nullptr;
    QCheckBox* recalc_ = nullptr;
    QLineEdit* parallel_ = nullptr;
    QTableWidget* grid_ = nullptr;
};

bool RunChartEntry(const std::string& file);

}
