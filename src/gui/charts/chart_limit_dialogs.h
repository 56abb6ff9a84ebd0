/*
 * Declares two limit dialogs, each owning its own model and a fixed array of line edits:
 * TManLimDlg with six fields, which starts from a current line and leaves its result in line, and
 * TPercentLimDlg with four fields, which leaves a TSixLimits in limits. RunManualLimits and
 * RunPercentLimits return their result as an optional.
 */
#pragma once

#include "charts/chart_limit_entry.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QLineEdit;

namespace zam {

// "Grenzen manuell".
class TManLimDlg : public QDialog {
    Q_OBJECT

public:
    TManLimDlg(int kind, const std::string& currentLine, QWidget* parent = nullptr);
    TManualLimitsModel& Model() { return model_; }
    // k must lie in 0..5, since std::array's operator[] checks no range.
    QLineEdit* Field(int k) const { return fields_[static_cast<std::size_t>(k)]; }
    void OkClicked();
    // The fields into the model and back.
    void ToModel();
    void FromModel();
    std::string line;

private:
    TManualLimitsModel model_;
    std::array<QLineEdit*, 6> fields_ {};
};

// "Grenzen: Mittelwert +/- %-Abw.".
class TPercentLimDlg : public QDialog {
    Q_OBJECT

public:
    explicit TPercentLimDlg(int kind, QWidget* parent = nullptr);
    TPercentLimitsModel& Model() { return model_; }
    // k must lie in 0..3 here, again with no range check.
    QLineEdit* Field(int k) const { return fields_[static_cast<std::size_t>(k)]; }
    void OkClicked();
    TSixLimits limits;

private:
    TPercentLimitsModel model_;
    std::array<QLineEdit*, 4> fields_ {};
};

std::optional<std::string> RunManualLimits(int kind, const std::string& currentLine);
std::optional<TSixLimits> RunPercentLimits(int kind);

}
