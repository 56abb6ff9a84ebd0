#pragma once

#include "charts/chart_interval_stats.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace zam {

class TTextPicture;

// "Statistische Intervall-Auswertung - " and the file name: the period values
// to choose the interval from, then the result page.
class TChStatForm : public QDialog {
    Q_OBJECT

public:
    explicit TChStatForm(QWidget* parent = nullptr);
    // False (after the model's message) when the chart cannot be evaluated.
    bool Init(const std::string& file);
    TChStatDlg& Model() { return model_; }
    QListWidget* Values() const { return values_; }
    QPushButton* ChooseButton() const { return choose_; }
    QSpinBox* LastCount() const { return lastCount_; }
    QLabel* StartLabel() const { return startLabel_; }
    QLabel* EndLabel() const { return endLabel_; }
    TTextPicture* ResultPage() const { return result_; }
    QLabel* Heading() const { return heading_; }
    bool OnResultPage() const;

    void ChooseClicked();
    void IntervalClicked();
    void LastClicked();

private:
    void ShowChoice();
    void ShowResult();
    TChStatDlg model_;
    QStackedWidget* pages_ = nullptr;
    QListWidget* values_ = nullptr;
    QPushButton* choose_ = nullptr;
    QSpinBox* lastCount_ = nullptr;
    QLabel* startLabel_ = nullptr;
    QLabel* endLabel_ = nullptr;
    QLabel* heading_ = nullptr;
    TTextPicture* result_ = nullptr;
};

// The interval statistics of a chart; nothing opens for a chart with fewer
// than 5 values.
void RunIntervalStatistics(const std::string& file);

}
