#pragma once

#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zam {

// The head fields of the chart dialogs: title, method, parameter and
// measured value, each with its clipboard button, the last two with a unit
// button, the three lower ones with the choices of the base data.
class TChartHeadFields : public QWidget {
    Q_OBJECT

public:
    explicit TChartHeadFields(QWidget* parent = nullptr);
    // The texts (title, method, parameter, measured value) and the choices.
    void Set(const std::array<std::string, 4>& texts, const std::vector<std::string>& methods,
        const std::vector<std::string>& parameters, const std::vector<std::string>& measured);
    std::array<std::string, 4> Texts() const;
    // The same from and into a chart model (its title, method, parameter,
    // measured and their choices).
    template <class TModel> void Show(const TModel& m)
    {
        Set({ m.title, m.method, m.parameter, m.measured }, m.methods, m.parameters, m.measuredChoices);
    }
    template <class TModel> void TakeInto(TModel& m) const
    {
        auto t = Texts();
        m.title = t[0];
        m.method = t[1];
        m.parameter = t[2];
        m.measured = t[3];
    }
    void SetLocked(bool locked);
    QLineEdit* Edit(int k) const;

private:
    std::array<QLineEdit*, 4> edits_ {};
    std::array<QComboBox*, 3> combos_ {};
    std::vector<QPushButton*> buttons_;
};

// A check box caption or a field caption with the program's text.
QString Caption(const char* text);

}
