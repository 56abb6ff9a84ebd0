#pragma once

#include "procedures/uncertainty_sources.h"

#include <QDialog>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QButtonGroup;
class QLineEdit;

namespace zam {

// What both value-taking dialogs show: the source file's header, the values
// to choose from (a radio group with more than one, a panel with one), the
// proposed component text and the buttons "Wert übernehmen", "Wert und Text
// übernehmen", "Abbrechen", "&Hilfe".
class TValueTakeDlg : public QDialog {
    Q_OBJECT

public:
    TTakeChoice Choice() const { return choice_; }
    QButtonGroup* Items() const { return items_; }
    QLineEdit* ProposedText() const { return proposed_; }
    void Take(TTakeChoice choice);

protected:
    explicit TValueTakeDlg(QWidget* parent);
    struct TContent {
        std::string caption;
        std::vector<std::pair<std::string, std::string>> head; // label, text
        std::string groupCaption, panelCaption;
        std::vector<std::string> items;
        int chosen = 0;
        int help = 0;
    };
    void Build(const TContent& content);
    virtual void Choose(int item) = 0;
    virtual std::string Proposal() const = 0;

private:
    QButtonGroup* items_ = nullptr;
    QLineEdit* proposed_ = nullptr;
    TTakeChoice choice_ = TTakeChoice::Cancel;
};

// "Wertübernahme aus Kalibrierung: ..."
class TWExKalDlg : public TValueTakeDlg {
    Q_OBJECT

public:
    TWExKalDlg(TWExKalModel& model, QWidget* parent = nullptr);

protected:
    void Choose(int item) override;
    std::string Proposal() const override { return model_.ProposedText(); }

private:
    TWExKalModel& model_;
};

// "Wertübernahme aus Mittelwertkarte: ..."
class TWExMwKDlg : public TValueTakeDlg {
    Q_OBJECT

public:
    TWExMwKDlg(TWExMwKModel& model, QWidget* parent = nullptr);

protected:
    void Choose(int item) override;
    std::string Proposal() const override { return model_.ProposedText(); }

private:
    TWExMwKModel& model_;
};

TTakeChoice RunValueFromCalibration(TWExKalModel& model);
TTakeChoice RunValueFromChart(TWExMwKModel& model);
// Hands the two dialogs to the entry model.
void RegisterValueTakingDialogs();
// The two dialogs with the demo files (or sample content) for the gallery.
const std::vector<std::pair<const char*, std::function<void()>>>& UncertaintyDialogSamples();

}
