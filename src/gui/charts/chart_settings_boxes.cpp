/*
 * Implements two group boxes shared by the chart dialogs. The statistics box lays out three short
 * line edits, a recalculation checkbox and two labels on a grid. The scale box places three
 * checkboxes in one row. The header's Show and TakeInto templates move values in and out through
 * Set, Texts and the three scale getters.
 */
#include "gui/charts/chart_settings_boxes.h"

#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <initializer_list>

namespace zam {

namespace {
    // Every short field gets the same 60-pixel width. Only its maximum length varies.
    QLineEdit* ShortEdit(QWidget* parent, int length)
    {
        auto* e = new QLineEdit(parent);
        e->setMaxLength(length);
        e->setFixedWidth(60);
        return e;
    }
}

// The period length and parallel count accept 2 characters, and the exclusion accepts 5.
TChartStatBox::TChartStatBox(const char* title, QWidget* parent)
    : QGroupBox(ToQString(title), parent)
    , grid_(new QGridLayout(this))
    , period_(ShortEdit(this, 2))
    , exclusion_(ShortEdit(this, 5))
    , exclusionLabel_(new QLabel(ToQString("Ausschlussgrenze(n) bei (%)"), this))
    , recalc_(new QCheckBox(ToQString("Automatische Neuberechnung von Kontrollgrenzen"), this))
    , parallel_(ShortEdit(this, 2))
    , parallelLabel_(new QLabel(ToQString("Anzahl Mehrfachmessungen"), this))
{
    grid_->addWidget(new QLabel(ToQString("Periodenlänge"), this), 0, 0);
    grid_->addWidget(period_, 0, 1);
    grid_->addWidget(exclusionLabel_, 1, 0);
    grid_->addWidget(exclusion_, 1, 1);
    grid_->addWidget(recalc_, 2, 0, 1, 2);
    grid_->addWidget(parallelLabel_, 3, 0);
    grid_->addWidget(parallel_, 3, 1);
    // beside a grid the fields stay at the top
    grid_->setRowStretch(5, 1);
}

void TChartStatBox::Set(const TChartStatTexts& texts)
{
    period_->setText(ToQString(texts.periodLength));
    exclusion_->setText(ToQString(texts.exclusion));
    parallel_->setText(ToQString(texts.parallel));
    recalc_->setChecked(texts.autoRecalc);
}

TChartStatTexts TChartStatBox::Texts() const
{
    return { FromQString(period_->text()), FromQString(exclusion_->text()), FromQString(parallel_->text()),
        recalc_->isChecked() };
}

void TChartStatBox::ShowParts(bool exclusion, bool parallel)
{
    // The recalculation checkbox hides together with the exclusion row.
    for (QWidget* w : std::initializer_list<QWidget*> { exclusion_, exclusionLabel_, recalc_ })
        w->setVisible(exclusion);
    // The parallel field and its label hide together.
    parallel_->setVisible(parallel);
    parallelLabel_->setVisible(parallel);
}

void TChartStatBox::SetLocked(bool locked)
{
    // Locking disables the four inputs but leaves their labels alone.
    for (QWidget* w : std::initializer_list<QWidget*> { period_, exclusion_, recalc_, parallel_ })
        w->setEnabled(!locked);
}

void TChartStatBox::AddNote(const std::string& text)
{
    auto* note = new QLabel(ToQString(text), this);
    note->setWordWrap(true);
    // The note spans both columns of row 4, below the parallel row.
    grid_->addWidget(note, 4, 0, 1, 2);
}

TChartScaleBox::TChartScaleBox(QWidget* parent)
    : QGroupBox(ToQString("GRAPHIK : Auf y-Achse Skalenwert anzeigen für"), parent)
    , centre_(new QCheckBox(ToQString(" Mittelwert / Sollwert"), this))
    , warning_(new QCheckBox(ToQString(" Warngrenzen"), this))
    , control_(new QCheckBox(ToQString(" Kontrollgrenzen"), this))
{
    auto* row = new QHBoxLayout(this);
    // The three checkboxes sit side by side in one row.
    for (auto* c : { centre_, warning_, control_ })
        row->addWidget(c);
}

void TChartScaleBox::Set(bool centre, bool warning, bool control)
{
    centre_->setChecked(centre);
    warning_->setChecked(warning);
    control_->setChecked(control);
}

bool TChartScaleBox::Centre() const { return centre_->isChecked(); }
bool TChartScaleBox::Warning() const { return warning_->isChecked(); }
bool TChartScaleBox::Control() const { return control_->isChecked(); }

// Only hides the centre checkbox. Its checked state still reaches TakeInto.
void TChartScaleBox::ShowCentre(bool show) { centre_->setVisible(show); }

void TChartScaleBox::SetChecksEnabled(bool enabled)
{
    // Enables or disables all three checkboxes together.
    for (auto* c : { centre_, warning_, control_ })
        c->setEnabled(enabled);
}

}
