#pragma once

#include "app/presets_entry.h"
#include "stats/quantile_mode.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace zam {

// The presets dialog on its model: one edit per item, the option panel for
// the presets editor; given a quantile mode, the option panel also offers the
// laboratory's choice of exact quantiles.
class TVorgabDlg : public QDialog {
    Q_OBJECT

public:
    TVorgabDlg(const std::array<std::string, 18>& presets, const std::string& items,
        const std::string& caption, QWidget* parent = nullptr, const TQuantileMode* quantiles = nullptr);
    TPresetsEntry& Model() { return model_; }
    const std::vector<QLineEdit*>& Edits() const { return edits_; }
    void OkClicked();
    TQuantileMode Quantiles() const { return quantiles_; }
    QCheckBox* ExactQuantilesBox() const { return exact_; }

private:
    void BuildOptions(QWidget& panel);
    TPresetsEntry model_;
    std::vector<QLineEdit*> edits_;
    std::vector<std::pair<int, QCheckBox*>> checks_;
    QComboBox* separator_ = nullptr;
    QButtonGroup* target_ = nullptr;
    QSpinBox* interval_ = nullptr;
    QCheckBox* exact_ = nullptr;
    TQuantileMode quantiles_ = TQuantileMode::kApproximate;
};

// The presets dialog on a presets copy (and the quantile mode where given);
// true when something was changed.
bool EditPresets(std::array<std::string, 18>& presets, const std::string& items, const std::string& caption,
    QWidget* parent = nullptr, TQuantileMode* quantiles = nullptr);

}
