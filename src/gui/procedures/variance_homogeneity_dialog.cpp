/*
 * Specialises the generic entry dialog for variance homogeneity. A new file gets a Laden button
 * that fills the entry from an existing calibration. The body holds the p field bound to its slot,
 * shown only when the model asks for it.
 */
#include "gui/procedures/variance_homogeneity_dialog.h"

#include "gui/procedures/procedure_dialogs.h"

#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"
#include "procedures/variance_homogeneity/variance_homogeneity_layout.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zam {

template <> void TVarHomDlg::AddOwnButtons(QVBoxLayout& side)
{
    // An existing file gets no load frame at all, so its data cannot be replaced from a
    // calibration here.
    if (model_.existingFile)
        return;
    auto* frame = new QGroupBox(ToQString(" Kalibrierdaten "), this);
    auto* layout = new QVBoxLayout(frame);
    QPushButton* load = AddButton(*layout, "&Laden", "Daten aus existierender Kalibrierfunktion übernehmen");
    side.addWidget(frame);
    ConnectModelAction(load, this, [this] { return model_.LoadCalibration(); });
}

template <> void TVarHomDlg::AddOwnFields(QVBoxLayout& body)
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(ToQString("p ="), panel));
    QLineEdit* p = BindSlot(vho::head::kP, 5);
    p->setMaximumWidth(60);
    row->addWidget(p);
    row->addWidget(new QLabel(ToQString("%"), panel));
    row->addStretch(1);
    // The panel is built and p bound even when hidden; only its visibility depends on the model.
    panel->setVisible(model_.ShowP());
    body.addWidget(panel);
}

bool RunVarianceHomogeneityEntry(std::string& fileName) { return RunEntryDialog<TVarHomDlg>(fileName); }

// The entry dialog in the table of entry dialogs and the dialog gallery.
extern const TProcedureDialog kVarianceHomogeneityDialog;
const TProcedureDialog kVarianceHomogeneityDialog { "variance_homogeneity", "variance-homogeneity",
    RunVarianceHomogeneityEntry };

}
