#pragma once

#include "gui/dialogs/dialog_support.h"

#include <QGroupBox>

#include <string>

class QCheckBox;
class QGridLayout;
class QLineEdit;

namespace zam {

// The statistical settings of a chart as its models hold them.
struct TChartStatTexts {
    std::string periodLength, exclusion, parallel;
    bool autoRecalc = true;
};

// A chart's statistical parameters: "Periodenlänge", "Ausschlussgrenze(n)
// bei (%)", the automatic recalculation of the control limits and "Anzahl
// Mehrfachmessungen", as the creation, the value entry and the correction of
// the parameters show them.
class TChartStatBox : public QGroupBox {
public:
    TChartStatBox(const char* title, QWidget* parent);
    void Set(const TChartStatTexts& texts);
    TChartStatTexts Texts() const;
    // From and into a model whose number of determinations is the text parallel.
    template <class TModel> void Show(const TModel& m)
    {
        Set({ m.periodLength, m.exclusion, m.parallel, m.autoRecalc });
    }
    template <class TModel> void TakeInto(TModel& m) const
    {
        TChartStatTexts t = Texts();
        m.periodLength = t.periodLength;
        m.exclusion = t.exclusion;
        m.parallel = t.parallel;
        m.autoRecalc = t.autoRecalc;
    }
    // exclusion: the exclusion limit and the recalculation; parallel: the
    // number of determinations (of a range chart).
    void ShowParts(bool exclusion, bool parallel);
    void SetLocked(bool locked);
    // A text below the fields.
    void AddNote(const std::string& text);
    // The field a model's check refused (its TField) takes the focus; false
    // when that field is none of these.
    template <class TField> bool FocusRefused(TField field)
    {
        QLineEdit* edit = field == TField::PeriodLength ? period_
            : field == TField::Exclusion                ? exclusion_
            : field == TField::Parallel                 ? parallel_
                                                        : nullptr;
        if (edit != nullptr)
            FocusField(*edit);
        return edit != nullptr;
    }
    QLineEdit* PeriodLength() const { return period_; }
    QLineEdit* Exclusion() const { return exclusion_; }
    QLineEdit* Parallel() const { return parallel_; }
    QCheckBox* Recalc() const { return recalc_; }

private:
    QGridLayout* grid_;
    QLineEdit* period_;
    QLineEdit* exclusion_;
    QWidget* exclusionLabel_;
    QCheckBox* recalc_;
    QLineEdit* parallel_;
    QWidget* parallelLabel_;
};

// "GRAPHIK : Auf y-Achse Skalenwert anzeigen für": the scale values of the
// centre line, the warning and the control limits.
class TChartScaleBox : public QGroupBox {
public:
    explicit TChartScaleBox(QWidget* parent);
    // From and into a chart model's showCentre, showWarning, showControl.
    template <class TModel> void Show(const TModel& m) { Set(m.showCentre, m.showWarning, m.showControl); }
    template <class TModel> void TakeInto(TModel& m) const
    {
        m.showCentre = Centre();
        m.showWarning = Warning();
        m.showControl = Control();
    }
    // A range chart has no centre line to mark.
    void ShowCentre(bool show);
    void SetChecksEnabled(bool enabled);

private:
    void Set(bool centre, bool warning, bool control);
    bool Centre() const;
    bool Warning() const;
    bool Control() const;
    QCheckBox* centre_;
    QCheckBox* warning_;
    QCheckBox* control_;
};

}
