#pragma once

#include "charts/chart_params_edit.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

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
    QComboBox* Pack() const { return pack_; }
    QComboBox* Partner() const { return partner_; }
    QCheckBox* AcrossLimitSets() const { return across_; }
    QCheckBox* PrePeriodRules() const { return prePeriod_; }
    // The additional Westgard rules, in the pack's order.
    const std::vector<QCheckBox*>& AdditionalRules() const { return additional_; }
    void OkClicked();
    void reject() override;

private:
    QWidget* RulesBox();
    void PackChosen(int index);
    void ShowRuleChoice();
    void TakeRuleChoice();

    TChartParamsModel model_;
    TChartHeadFields* head_ = nullptr;
    QLineEdit* period_ = nullptr;
    QLineEdit* exclusion_ = nullptr;
    QLineEdit* parallel_ = nullptr;
    QCheckBox* recalc_ = nullptr;
    QCheckBox* centre_ = nullptr;
    QCheckBox* warning_ = nullptr;
    QCheckBox* control_ = nullptr;
    QComboBox* pack_ = nullptr;
    QComboBox* partner_ = nullptr;
    QLabel* partnerLabel_ = nullptr;
    QCheckBox* across_ = nullptr;
    QCheckBox* prePeriod_ = nullptr;
    QWidget* additionalBox_ = nullptr;
    std::vector<QCheckBox*> additional_;
    QLabel* rulesNote_ = nullptr;
};

bool RunChartParameters(const std::string& file);

}
