#pragma once

#include "procedures/uncertainty/uncertainty_sources.h"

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

// A value-taking dialog on its model: what the dialog shows comes from the
// model (Content, one for each model), the chosen item goes back into it.
template <class TModel> class TModelValueTakeDlg : public TValueTakeDlg {
public:
    explicit TModelValueTakeDlg(TModel& model, QWidget* parent = nullptr)
        : TValueTakeDlg(parent)
        , model_(model)
    {
        Build(Content(model));
    }

protected:
    void Choose(int item) override { model_.chosen = item; }
    std::string Proposal() const override { return model_.ProposedText(); }

private:
    static TContent Content(const TModel& model);
    TModel& model_;
};

// "Wertübernahme aus Kalibrierung: ..."
using TWExKalDlg = TModelValueTakeDlg<TWExKalModel>;
template <> TValueTakeDlg::TContent TWExKalDlg::Content(const TWExKalModel& model);
// "Wertübernahme aus Mittelwertkarte: ..."
using TWExMwKDlg = TModelValueTakeDlg<TWExMwKModel>;
template <> TValueTakeDlg::TContent TWExMwKDlg::Content(const TWExMwKModel& model);

TTakeChoice RunValueFromCalibration(TWExKalModel& model);
TTakeChoice RunValueFromChart(TWExMwKModel& model);
// Hands the two dialogs to the entry model.
void RegisterValueTakingDialogs();
// The two dialogs with the demo files (or sample content) for the gallery.
const std::vector<std::pair<const char*, std::function<void()>>>& UncertaintyDialogSamples();

}
