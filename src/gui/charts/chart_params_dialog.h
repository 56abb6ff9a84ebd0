#pragma once

#include "charts/chart_params_edit.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace zam {

class TChartHeadFields;

// The correction of a chart's parameters.
class TChartParamsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TChartParamsDlg(QWidget* parent = nullptr);
    bool Init(const std::string& file);
    TChartParamsModel& Model() { return model_; }
    QLineEdit* PeriodLength() const { return period_; }
    QLineEdit* Exclusion() const { return exclusion_; }
    QLineEdit* Parallel() const { return parallel_; }
    void OkClicked();
    void reject() override;

private:
    TChartParamsModel model_;
    TChartHeadFields* head_ = nullptr;
    QLineEdit* period_ = nullptr;
    QLineEdit* exclusion_ = nullptr;
    QLineEdit* parallel_ = nullptr;
    QCheckBox* recalc_ = nullptr;
    QCheckBox* centre_ = nullptr;
    QCheckBox* warning_ = nullptr;
    QCheckBox* control_ = nullptr;
};

bool RunChartParameters(const std::string& file);

}
