/*
 * Declares the dialog that creates a new chart of a given kind, plus RunCreateChart, which runs
 * it. The dialog owns a TChartCreateModel. It keeps the head fields, statistics box, scale box,
 * target page, warning labels and buttons as child widgets. ToModel and FromModel copy the texts
 * between the view and that model.
 */
#pragma once

#include "charts/chart_create.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zam {

class TChartHeadFields;
class TChartScaleBox;
class TChartStatBox;

// "Neuanlage " and the kind name.
class TMakeChartDlg : public QDialog {
    Q_OBJECT

public:
    explicit TMakeChartDlg(int kind, QWidget* parent = nullptr);
    TChartCreateModel& Model() { return model_; }
    TChartHeadFields* Head() const { return head_; }
    TChartStatBox* Stats() const { return stats_; }
    QLineEdit* Target() const { return target_; }
    QPushButton* ContinuationButton() const { return continuation_; }
    void OkClicked();
    // The view's texts into the model and back.
    void ToModel();
    void FromModel();

private:
    TChartCreateModel model_;
    TChartHeadFields* head_;
    TChartStatBox* stats_;
    TChartScaleBox* scale_;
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
