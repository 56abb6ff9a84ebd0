#pragma once

#include "charts/chart_params_edit.h"

#include "gui/dialogs/file_model_dialog.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace zam {

class TChartHeadFields;
class TChartScaleBox;
class TChartStatBox;

// The correction of a chart's parameters.
class TChartParamsDlg : public TFileModelDlg<TChartParamsModel> {
    Q_OBJECT

public:
    using TFileModelDlg::TFileModelDlg;
    TChartStatBox* Stats() const { return stats_; }
    QComboBox* Pack() const { return pack_; }
    QComboBox* Partner() const { return partner_; }
    QCheckBox* AcrossLimitSets() const { return across_; }
    QCheckBox* PrePeriodRules() const { return prePeriod_; }
    // The additional Westgard rules, in the pack's order.
    const std::vector<QCheckBox*>& AdditionalRules() const { return additional_; }
    void OkClicked();
    void reject() override;

protected:
    void Build() override;

private:
    QWidget* RulesBox();
    void PackChosen(int index);
    void ShowRuleChoice();
    void TakeRuleChoice();

    TChartHeadFields* head_ = nullptr;
    TChartStatBox* stats_ = nullptr;
    TChartScaleBox* scale_ = nullptr;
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
