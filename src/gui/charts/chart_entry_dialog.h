#pragma once

#include "charts/chart_entry.h"
#include "charts/chart_proc.h"

#include "gui/dialogs/file_model_dialog.h"

class QTableWidget;

namespace zam {

class TChartHeadFields;
class TChartStatBox;

// The value entry of a chart (kind name, " - ", file name): the pre-period
// page while it is open, the period page after; kind 5 with one column per
// parallel determination.
class TChartInpDlg : public TFileModelDlg<TChartEntryModel> {
    Q_OBJECT

public:
    // Init(file, rights) locks and loads the chart.
    using TFileModelDlg::TFileModelDlg;
    QTableWidget* Grid() const { return grid_; }
    TChartHeadFields* Head() const { return head_; }
    // The statistical parameters (on the pre-period page only).
    TChartStatBox* Stats() const { return stats_; }
    void OkClicked();
    void reject() override;
    // The view's texts into the model and back.
    void ToModel();
    void FromModel();

protected:
    void Build() override;

private:
    int ValueColumn() const { return model_.PrePeriodPage() ? 0 : 1; }
    TChartHeadFields* head_ = nullptr;
    TChartStatBox* stats_ = nullptr;
    QTableWidget* grid_ = nullptr;
};

// The values typed or changed when OK saved the chart.
std::optional<TEnteredValues> RunChartEntry(const std::string& file);

}
