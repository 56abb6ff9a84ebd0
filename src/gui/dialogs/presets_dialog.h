#pragma once

#include "procedures/presets_entry.h"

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
// the presets editor.
class TVorgabDlg : public QDialog {
    Q_OBJECT

public:
    TVorgabDlg(const std::array<std::string, 18>& presets, const std::string& items,
        const std::string& caption, QWidget* parent = nullptr);
    TPresetsEntry& Model() { return model_; }
    const std::vector<QLineEdit*>& Edits() const { return edits_; }
    void OkClicked();

private:
    void BuildOptions(QWidget& panel);
    TPresetsEntry model_;
    std::vector<QLineEdit*> edits_;
    std::vector<std::pair<int, QCheckBox*>> checks_;
    QComboBox* separator_ = nullptr;
    QButtonGroup* target_ = nullptr;
    QSpinBox* interval_ = nullptr;
};

// The presets dialog on a presets copy; true when something was changed.
bool EditPresets(std::array<std::string, 18>& presets, const std::string& items, const std::string& caption,
    QWidget* parent = nullptr);

}
