#pragma once

#include "charts/chart_create.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zam {

class TChartHeadFields;

// "Neuanlage " and the kind name.
class TMakeChartDlg : public QDialog {
    Q_OBJECT

public:
    explicit TMakeChartDlg(int kind, QWidget* parent = nullptr);
    TChartCreateModel& Model() { return model_; }
    TChartHeadFields* Head() const { return head_; }
    QLineEdit* PeriodLength() const { return period_; }
    QLineEdit* Exclusion() const { return exclusion_; }
    QLineEdit* Parallel() const { return parallel_; }
    QLineEdit* Target() const { return target_; }
    QPushButton* ContinuationButton() const { return continuation_; }
    void OkClicked();

private:
    void ToModel();
    void FromModel();
    TChartCreateModel model_;
    TChartHeadFields* head_;
    QLineEdit* period_;
    QLineEdit* exclusion_;
    QLabel* exclusionLabel_;
    QCheckBox* recalc_;
    QLineEdit* parallel_;
    QLabel* parallelLabel_;
    QCheckBox* centre_;
    QCheckBox* warning_;
    QCheckBox* control_;
    QGroupBox* targetPage_;
    QLabel* upperWarning_;
    QLabel* lowerWarning_;
    QLineEdit* target_;
    QPushButton* continuation_;
    QPushButton* headFrom_;
    QPushButton* manual_;
};

bool RunCreateChart(int kind);

}
