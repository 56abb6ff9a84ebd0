#pragma once

#include "charts/chart_limit_check.h"

#include "gui/dialogs/file_model_dialog.h"

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTableWidget;

namespace zam {

// "Neuberechnung Kontrollgrenzen - " and the file name: the candidates
// (a click into the first column excludes a value), then the new limits with
// the comparison and the question whether to take them.
class TChLimDlg : public TFileModelDlg<TLimitCheckModel> {
    Q_OBJECT

public:
    using TFileModelDlg::TFileModelDlg;
    QTableWidget* Grid() const { return grid_; }
    QPlainTextEdit* Result() const { return result_; }
    bool OnResultPage() const;
    void OkClicked();
    void YesClicked();
    void NoClicked();
    void reject() override;

protected:
    void Build() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillGrid();
    QStackedWidget* pages_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPlainTextEdit* result_ = nullptr;
};

bool RunLimitCheck(const std::string& file);

}
