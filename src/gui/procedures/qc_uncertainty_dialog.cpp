/*
 * Extends the entry pattern with two groups for a quality-control uncertainty estimate. The first
 * holds the sources of within-lab reproducibility u(Rw), taken from control charts or typed in;
 * the second holds the bias part, from a reference table or a recovery chart. The Show methods
 * copy model state into widgets, blocking signals where writing back would echo. Handlers write
 * into the model either at once or through TakeBias. RunQcUncertaintyEntry runs the dialog and
 * returns the model's file name on acceptance.
 */
#include "gui/procedures/qc_uncertainty_dialog.h"

#include "gui/procedures/procedure_dialogs.h"

#include "paint/qt_text.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zam {

TQmuDlg::TQmuDlg(QWidget* parent)
    : TModelEntryDlg(parent)
{
}

// Both groups are built before the Show calls fill them from the model.
void TQmuDlg::AddOwnFields(QVBoxLayout& body)
{
    BuildSources(body);
    BuildBias(body);
    ShowSources();
    ShowBias();
}

void TQmuDlg::BuildSources(QVBoxLayout& body)
{
    auto* group = new QGroupBox(ToQString(" Laborinterne Vergleichpräzision u(Rw): Quellen "), this);
    auto* layout = new QVBoxLayout(group);
    auto* row = new QHBoxLayout;
    sources_ = new QListWidget(group);
    sources_->setMinimumHeight(90);
    row->addWidget(sources_, 1);
    auto* buttons = new QVBoxLayout;
    QPushButton* mean
        = AddButton(*buttons, "&Mittelwertkarte ...", "Fenster einer Mittelwertkarte der Kontrollprobe");
    QPushButton* range = AddButton(
        *buttons, "S&pannweitenkarte ...", "Fenster einer Spannweitenkarte der Doppelbestimmungen");
    QPushButton* remove = AddButton(*buttons, "&Entfernen", "Gewählte Quelle entfernen");
    buttons->addStretch(1);
    row->addLayout(buttons);
    layout->addLayout(row);
    excludeSource_
        = new QCheckBox(ToQString("Außer-&Kontroll-Werte ausschließen (gewählte Kontrollkarte)"), group);
    excludeSource_->setToolTip(
        ToQString("Werte, die die Kontrollkarte als außer Kontrolle beurteilt, gehen nicht "
                  "in die Schätzung ein; das Protokoll nennt sie."));
    layout->addWidget(excludeSource_);

    auto* typed = new QHBoxLayout;
    typed->addWidget(new QLabel(ToQString("Quelle:"), group));
    typedText_ = new QLineEdit(group);
    typedText_->setMaxLength(60);
    typed->addWidget(typedText_, 2);
    typed->addWidget(new QLabel(ToQString("u ="), group));
    typedValue_ = new QLineEdit(group);
    typedValue_->setMaximumWidth(80);
    typed->addWidget(typedValue_);
    typedScale_ = new QComboBox(group);
    typedScale_->addItem(ToQString("relativ [%]"));
    typedScale_->addItem(ToQString("absolut"));
    typed->addWidget(typedScale_);
    auto* add = new QPushButton(ToQString("Wert &hinzufügen"), group);
    add->setAutoDefault(false);
    typed->addWidget(add);
    layout->addLayout(typed);
    // the sources come before the reference table, which the pattern laid out first
    body.insertWidget(1, group);

    // Shared by both chart buttons, each passing its kind. ToModel hands the pattern's fields over
    // before AddChartSource, and the list is redrawn only when a source was added.
    auto chart = [this](TQmuSourceKind kind) {
        ToModel();
        if (model_.AddChartSource(kind))
            ShowSources();
    };
    connect(mean, &QPushButton::clicked, this, [chart] { chart(TQmuSourceKind::MeanChart); });
    connect(range, &QPushButton::clicked, this, [chart] { chart(TQmuSourceKind::RangeChart); });
    connect(sources_, &QListWidget::currentRowChanged, this, [this] { ShowExcludeSource(); });
    // Writes into the chosen chart source's window. The range check covers row -1 and any row past
    // the sources.
    connect(excludeSource_, &QCheckBox::toggled, this, [this](bool on) {
        int chosen = sources_->currentRow();
        if (chosen >= 0 && chosen < static_cast<int>(model_.sources.size()))
            model_.sources[static_cast<std::size_t>(chosen)].window.excludeOutOfControl = on;
    });
    // The current row, -1 when none, goes to RunRemoveSource unchecked. The redrawn list then
    // selects the last source.
    connect(remove, &QPushButton::clicked, this, [this] {
        model_.RemoveSource(sources_->currentRow());
        ShowSources();
    });
    connect(add, &QPushButton::clicked, this, [this] {
        // Index 1 is absolute and anything else relative. The inputs are cleared only when the
        // model accepts the source, so rejected input stays for correction.
        TQmuScale scale = typedScale_->currentIndex() == 1 ? TQmuScale::Absolute : TQmuScale::Relative;
        if (!model_.AddTypedSource(FromQString(typedText_->text()), FromQString(typedValue_->text()), scale))
            return;
        typedText_->clear();
        typedValue_->clear();
        ShowSources();
    });
}

void TQmuDlg::BuildBias(QVBoxLayout& body)
{
    auto* group = new QGroupBox(ToQString(" Messabweichung u(bias) "), this);
    auto* layout = new QVBoxLayout(group);
    auto* choice = new QHBoxLayout;
    byTable_ = new QRadioButton(ToQString("aus &Referenzmaterialien / Ringversuchen (Tabelle)"), group);
    byRecovery_ = new QRadioButton(ToQString("aus einer &Wiederfindungsraten-Karte"), group);
    auto* buttons = new QButtonGroup(group);
    buttons->addButton(byTable_);
    buttons->addButton(byRecovery_);
    choice->addWidget(byTable_);
    choice->addWidget(byRecovery_);
    choice->addStretch(1);
    layout->addLayout(choice);

    tablePanel_ = new QWidget(group);
    auto* table = new QHBoxLayout(tablePanel_);
    table->setContentsMargins(0, 0, 0, 0);
    table->addWidget(new QLabel(ToQString("Abweichungen der Tabelle:"), tablePanel_));
    tableScale_ = new QComboBox(tablePanel_);
    tableScale_->addItem(ToQString("relativ [% des Referenzwerts]"));
    tableScale_->addItem(ToQString("absolut"));
    table->addWidget(tableScale_);
    table->addStretch(1);
    layout->addWidget(tablePanel_);

    recoveryPanel_ = new QWidget(group);
    auto* rec = new QHBoxLayout(recoveryPanel_);
    rec->setContentsMargins(0, 0, 0, 0);
    recovery_ = new QLabel(recoveryPanel_);
    rec->addWidget(recovery_, 1);
    auto* pick = new QPushButton(ToQString("&Karte wählen ..."), recoveryPanel_);
    pick->setAutoDefault(false);
    rec->addWidget(pick);
    rec->addWidget(new QLabel(ToQString("u(Dotierung) ="), recoveryPanel_));
    spiking_ = new QLineEdit(recoveryPanel_);
    spiking_->setMaximumWidth(70);
    rec->addWidget(spiking_);
    rec->addWidget(new QLabel(ToQString("%"), recoveryPanel_));
    excludeRecovery_ = new QCheckBox(ToQString("Außer-Kontroll-Werte ausschließen"), recoveryPanel_);
    rec->addWidget(excludeRecovery_);
    layout->addWidget(recoveryPanel_);
    body.addWidget(group);

    // The two radio buttons are exclusive, so choosing either one toggles byTable_. That makes
    // this one connection cover both choices; TakeBias then ShowBias switches the panels.
    connect(byTable_, &QRadioButton::toggled, this, [this] {
        TakeBias();
        ShowBias();
    });
    // TakeBias puts the current bias choice, scale and spiking into the model before
    // ChooseRecoveryChart runs.
    connect(pick, &QPushButton::clicked, this, [this] {
        ToModel();
        TakeBias();
        if (model_.ChooseRecoveryChart())
            ShowBias();
    });
    connect(tableScale_, &QComboBox::currentIndexChanged, this, [this] { TakeBias(); });
    connect(excludeRecovery_, &QCheckBox::toggled, this,
        [this](bool on) { model_.recoveryWindow.excludeOutOfControl = on; });
    // textEdited fires only for user typing, not for setText, so ShowBias writing the spiking text
    // does not come back here.
    connect(spiking_, &QLineEdit::textEdited, this, [this] { TakeBias(); });
}

// Lists sources as "1. …", "2. …" and selects the last one. An empty list gives row -1, which
// disables the exclude box.
void TQmuDlg::ShowSources()
{
    sources_->clear();
    for (int i = 0; i < static_cast<int>(model_.sources.size()); ++i)
        sources_->addItem(ToQString(std::to_string(i + 1) + ". " + model_.SourceLine(i)));
    // the source added last is the one chosen
    sources_->setCurrentRow(static_cast<int>(model_.sources.size()) - 1);
    ShowExcludeSource();
}

void TQmuDlg::ShowExcludeSource()
{
    int row = sources_->currentRow();
    bool chart = row >= 0 && row < static_cast<int>(model_.sources.size())
        && model_.sources[static_cast<std::size_t>(row)].kind != TQmuSourceKind::Typed;
    // Without the blocker, setChecked would fire the toggled handler and write the shown value
    // back into the model.
    QSignalBlocker block(excludeSource_);
    excludeSource_->setEnabled(chart);
    excludeSource_->setChecked(
        chart && model_.sources[static_cast<std::size_t>(row)].window.excludeOutOfControl);
}

void TQmuDlg::ShowBias()
{
    // Blocks byTable_ so setting the radios does not run its handler, which would call TakeBias
    // and then ShowBias again.
    QSignalBlocker block(byTable_);
    byTable_->setChecked(!model_.recoveryBias);
    byRecovery_->setChecked(model_.recoveryBias);
    tableScale_->setCurrentIndex(model_.tableScale == TQmuScale::Absolute ? 1 : 0);
    recovery_->setText(ToQString(model_.RecoveryLine()));
    {
        QSignalBlocker blockExclude(excludeRecovery_);
        excludeRecovery_->setChecked(model_.recoveryWindow.excludeOutOfControl);
        excludeRecovery_->setEnabled(!model_.recoveryFile.empty());
    }
    spiking_->setText(ToQString(model_.spiking));
    tablePanel_->setVisible(!model_.recoveryBias);
    recoveryPanel_->setVisible(model_.recoveryBias);
    // The pattern's grid is shown or hidden through its parent widget, when it has one.
    if (QWidget* gridPanel = Grid()->parentWidget())
        gridPanel->setVisible(model_.ShowGrid());
}

// Copies the bias choice, the scale (index 1 absolute, otherwise relative) and the spiking text
// into the model.
void TQmuDlg::TakeBias()
{
    model_.recoveryBias = byRecovery_->isChecked();
    model_.tableScale = tableScale_->currentIndex() == 1 ? TQmuScale::Absolute : TQmuScale::Relative;
    model_.spiking = FromQString(spiking_->text());
}

bool RunQcUncertaintyEntry(std::string& fileName)
{
    TQmuDlg dlg(QApplication::activeWindow());
    // A failed Init returns false without showing the dialog. On acceptance fileName becomes the
    // model's file name.
    if (!dlg.Init(fileName))
        return false;
    dlg.resize(900, 860);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    fileName = dlg.Model().fileName;
    return true;
}

// The entry dialog in the table of entry dialogs and the dialog gallery.
extern const TProcedureDialog kQcUncertaintyDialog;
// Listed under the stem "qc_uncertainty" with its gallery name.
const TProcedureDialog kQcUncertaintyDialog { "qc_uncertainty", "qc-uncertainty", RunQcUncertaintyEntry };

}
