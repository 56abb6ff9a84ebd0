/*
 * Adds the method comparison's evaluation fields to the generic entry pattern by specialising
 * TMvgDlg's AddOwnFields. Each widget writes into its bound model member as soon as it changes, so
 * the model follows every edit at once. RunMethodComparisonEntry runs the pattern dialog, and the
 * constant lists it in the procedure table.
 */
#include "gui/procedures/method_comparison_dialog.h"

#include "gui/procedures/procedure_dialogs.h"

#include "paint/qt_text.h"
#include "procedures/method_comparison/method_comparison_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace zam {

namespace {
    // Binds the edit to a string by reference, so that string must outlive the edit. Every change
    // of text overwrites it.
    QLineEdit* TextEdit(QWidget* parent, std::string& bound, int width)
    {
        auto* edit = new QLineEdit(ToQString(bound), parent);
        edit->setMaximumWidth(width);
        QObject::connect(
            edit, &QLineEdit::textChanged, parent, [&bound](const QString& t) { bound = FromQString(t); });
        return edit;
    }

    // Two-choice combo bound to a bool: index 1 means true. For example, deming == true shows
    // "Deming".
    QComboBox* Choice(QWidget* parent, const char* first, const char* second, bool& bound)
    {
        auto* box = new QComboBox(parent);
        box->addItem(ToQString(first));
        box->addItem(ToQString(second));
        box->setCurrentIndex(bound ? 1 : 0);
        QObject::connect(box, &QComboBox::currentIndexChanged, parent, [&bound](int i) { bound = i == 1; });
        return box;
    }
}

template <> void TMvgDlg::AddOwnFields(QVBoxLayout& body)
{
    auto* frame = new QGroupBox(ToQString(" Auswertung "), this);
    auto* grid = new QGridLayout(frame);
    auto label = [&](const char* text, int row, int col) {
        grid->addWidget(new QLabel(ToQString(text), frame), row, col);
    };

    label("Vertrauensniveau (%):", 0, 0);
    QLineEdit* level = BindSlot(mvg::head::kLevel, 5);
    level->setMaximumWidth(60);
    grid->addWidget(level, 0, 1);
    label("Lambda = Var(B)/Var(A):", 0, 2);
    QLineEdit* lambda = BindSlot(mvg::head::kLambda, 10);
    lambda->setMaximumWidth(80);
    grid->addWidget(lambda, 0, 3);
    auto* replicates = new QCheckBox(ToQString("aus Mehrfachbestimmungen"), frame);
    replicates->setChecked(model_.lambdaFromReplicates);
    // Lambda is editable only when it is not derived from replicates. This holds both at build
    // time and on every toggle of the check box.
    lambda->setEnabled(!model_.lambdaFromReplicates);
    connect(replicates, &QCheckBox::toggled, this, [this, lambda](bool on) {
        model_.lambdaFromReplicates = on;
        lambda->setEnabled(!on);
    });
    grid->addWidget(replicates, 0, 4);

    label("Differenzen B - A:", 1, 0);
    grid->addWidget(Choice(frame, "absolut", "relativ (% des Mittelwerts)", model_.relative), 1, 1, 1, 2);
    label("Bias aus:", 1, 3);
    grid->addWidget(Choice(frame, "Passing-Bablok", "Deming", model_.deming), 1, 4);

    label("Entscheidungsgrenzen Xc:", 2, 0);
    auto* levels = new QHBoxLayout;
    // One edit per decision level, each bound to its vector element. These references stay valid
    // only while the vector keeps its size.
    for (std::string& decision : model_.decisionLevels)
        levels->addWidget(TextEdit(frame, decision, 80));
    levels->addStretch(1);
    grid->addLayout(levels, 2, 1, 1, 4);
    label("Zulässige Differenz:", 3, 0);
    grid->addWidget(TextEdit(frame, model_.allowed, 80), 3, 1);
    grid->addWidget(Choice(frame, "absolut", "% von Xc", model_.allowedPercent), 3, 2);
    body.addWidget(frame);
}

// Delegates the whole run to RunEntryDialog for TMvgDlg.
bool RunMethodComparisonEntry(std::string& fileName) { return RunEntryDialog<TMvgDlg>(fileName); }

// The entry dialog in the table of entry dialogs and the dialog gallery.
extern const TProcedureDialog kMethodComparisonDialog;
// Listed under the stem "method_comparison" with its gallery name.
const TProcedureDialog kMethodComparisonDialog { "method_comparison", "method-comparison",
    RunMethodComparisonEntry };

}
