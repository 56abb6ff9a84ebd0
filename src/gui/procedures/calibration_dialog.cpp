/*
 * Specializes the generic model entry dialog for the calibration. Beside the grid it adds the x
 * series, row move and sort buttons, with 1E-10 as the lowest allowed first value when continuing
 * the x series. Below the grid it adds a weighting box that writes the chosen weighting straight
 * into the model. RunCalibrationEntry runs the dialog, and the constant registers it under its
 * names.
 */
#include "gui/procedures/calibration_dialog.h"

#include "gui/procedures/procedure_dialogs.h"

#include "paint/qt_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zam {

template <> void TKalibDlg::AddOwnButtons(QVBoxLayout& side) { AddXSeriesButtons(side, 1E-10); }

// The weighting of the fits below the grid; the model keeps the choice.
template <> void TKalibDlg::AddOwnFields(QVBoxLayout& body)
{
    auto* row = new QHBoxLayout();
    auto* label = new QLabel(ToQString("&Wichtung:"), this);
    auto* box = new QComboBox(this);
    box->setObjectName("weighting");
    label->setBuddy(box);
    const std::vector<TWeighting> offered = TCalibrationEntry::OfferedWeightings();
    for (TWeighting w : offered) {
        box->addItem(ToQString(std::string(WeightingText(w))));
        if (w == model_.weighting.kind)
            box->setCurrentIndex(box->count() - 1);
    }
    box->setToolTip(ToQString("Gewichte der Kalibrierpunkte; die Seite \"Wichtung\" zeigt den Vorschlag"));
    // Connected only after the initial selection, so filling the box does not call
    // ChooseWeighting. The lambda keeps its own copy of the offered list, so an index maps to the
    // item added in that order; index -1 (no item) is ignored.
    connect(box, &QComboBox::currentIndexChanged, this, [this, offered](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < offered.size())
            model_.ChooseWeighting(offered[static_cast<std::size_t>(index)]);
    });
    row->addWidget(label);
    row->addWidget(box);
    row->addStretch(1);
    body.addLayout(row);
}

bool RunCalibrationEntry(std::string& fileName) { return RunEntryDialog<TKalibDlg>(fileName); }

// The entry dialog in the table of entry dialogs and the dialog gallery.
extern const TProcedureDialog kCalibrationDialog;
const TProcedureDialog kCalibrationDialog { "calibration", "calibration", RunCalibrationEntry };

}
