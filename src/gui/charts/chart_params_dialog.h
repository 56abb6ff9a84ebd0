/*
 * Declares the chart parameter dialog over a TChartParamsModel, whose constructor comes from
 * TFileModelDlg and whose widgets are created in Build. Every widget pointer is null until Build
 * has run, so the public accessors hand out null before then. The private Show and Take pairs move
 * the rule and drift settings between these widgets and the model.
 */
#pragma once

#include "charts/chart_params_edit.h"

#include "gui/dialogs/file_model_dialog.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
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
    // EWMA and CUSUM: the switches, the fields, the solve buttons and the run lengths.
    QCheckBox* EwmaOn() const { return ewmaOn_; }
    QCheckBox* CusumOn() const { return cusumOn_; }
    QLineEdit* Lambda() const { return lambda_; }
    QLineEdit* EwmaL() const { return ewmaL_; }
    QLineEdit* CusumK() const { return cusumK_; }
    QLineEdit* CusumH() const { return cusumH_; }
    QPushButton* SolveL() const { return solveL_; }
    QPushButton* SolveH() const { return solveH_; }
    // The text of a cell of the run length table (row 0 the heads, 1 EWMA, 2 CUSUM).
    QString ArlCell(int row, int column) const;
    // Public so that it can be invoked directly. It takes every part into the model and closes
    // only when the model accepts.
    void OkClicked();
    void reject() override;

protected:
    void Build() override;

private:
    QWidget* RulesBox();
    // Connected to the pack combo. The index is a position in the file's kPacks list.
    void PackChosen(int index);
    void ShowRuleChoice();
    void TakeRuleChoice();
    QWidget* DriftBox();
    void TakeDrift();
    void ShowDrift();
    void ShowRunLengths();

    TChartHeadFields* head_ = nullptr;
    TChartStatBox* stats_ = nullptr;
    TChartScaleBox* scale_ = nullptr;
    QComboBox* pack_ = nullptr;
    QComboBox* partner_ = nullptr;
    QLabel* partnerLabel_ = nullptr;
    QCheckBox* across_ = nullptr;
    QCheckBox* prePeriod_ = nullptr;
    QWidget* additionalBox_ = nullptr;
    // One checkbox per additional Westgard rule, each carrying its rule in the property "rule".
    std::vector<QCheckBox*> additional_;
    QLabel* rulesNote_ = nullptr;
    QCheckBox* ewmaOn_ = nullptr;
    QLineEdit* lambda_ = nullptr;
    QLineEdit* ewmaL_ = nullptr;
    QCheckBox* asymptotic_ = nullptr;
    QCheckBox* ewmaFir_ = nullptr;
    QPushButton* solveL_ = nullptr;
    QCheckBox* cusumOn_ = nullptr;
    QLineEdit* cusumK_ = nullptr;
    QLineEdit* cusumH_ = nullptr;
    QCheckBox* headStart_ = nullptr;
    QPushButton* solveH_ = nullptr;
    QCheckBox* restart_ = nullptr;
    // These two exist even when the model offers no target and sigma. They are hidden in that
    // case.
    QLineEdit* target_ = nullptr;
    QLineEdit* sigma_ = nullptr;
    // Holds the three rows of run length labels that ShowRunLengths fills and ArlCell reads.
    QGridLayout* arlGrid_ = nullptr;
};

bool RunChartParameters(const std::string& file);

}
