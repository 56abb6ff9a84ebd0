/*
 * Specialises the generic model entry dialog for the sample analysis. The side gets the row move
 * buttons. The body gets a row with the blank-row check box and either a linear/quadratic choice
 * or a fixed linear note, followed by the source label. Each control writes into the model as soon
 * as it is toggled.
 */
#include "gui/procedures/sample_analysis_dialog.h"

#include "gui/procedures/procedure_dialogs.h"

#include "paint/qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zam {

template <> void TPaKalDlg::AddOwnButtons(QVBoxLayout& side) { AddRowMoveButtons(side); }

template <> void TPaKalDlg::AddOwnFields(QVBoxLayout& body)
{
    auto* row = new QHBoxLayout;
    auto* blank = new QCheckBox(ToQString("Leerwerte in erster Zeile"), this);
    blank->setChecked(model_.blankRow);
    connect(blank, &QCheckBox::toggled, this, [this](bool on) { model_.blankRow = on; });
    row->addWidget(blank);
    if (model_.ShowFunctionChoice()) {
        auto* group = new QGroupBox(ToQString(" Kalibrierfunktion : "), this);
        auto* g = new QHBoxLayout(group);
        auto* linear = new QRadioButton(ToQString("linear (1. Grades)"), group);
        auto* quad = new QRadioButton(ToQString("quadratisch (2. Grades)"), group);
        g->addWidget(linear);
        g->addWidget(quad);
        (model_.chosenFunction == 2 ? quad : linear)->setChecked(true);
        // Only the quadratic button is watched. The two radio buttons share a parent and so are
        // exclusive, which means choosing linear unchecks quad and sets 1, while checking quad
        // sets 2.
        connect(quad, &QRadioButton::toggled, this, [this](bool on) { model_.chosenFunction = on ? 2 : 1; });
        row->addWidget(group);
    } else {
        row->addWidget(new QLabel(ToQString("(Lineare Kalibrierung)"), this));
    }
    body.addLayout(row);
    body.addWidget(new QLabel(ToQString(model_.SourceLabel()), this));
}

bool RunSampleAnalysisEntry(std::string& fileName) { return RunEntryDialog<TPaKalDlg>(fileName); }

// The entry dialog in the table of entry dialogs and the dialog gallery.
extern const TProcedureDialog kSampleAnalysisDialog;
const TProcedureDialog kSampleAnalysisDialog { "sample_analysis", "sample-analysis", RunSampleAnalysisEntry };

}
