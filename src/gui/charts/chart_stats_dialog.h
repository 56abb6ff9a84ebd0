#pragma once

#include "charts/chart_interval_stats.h"

#include "gui/dialogs/file_model_dialog.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace zam {

class TTextPicture;

// "Statistische Intervall-Auswertung - " and the file name: the period values
// to choose the interval from, then the result page.
class TChStatForm : public TFileModelDlg<TChStatDlg> {
    Q_OBJECT

public:
    using TFileModelDlg::TFileModelDlg;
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

protected:
    void Build() override;

private:
    void ShowChoice();
    void ShowResult();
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
