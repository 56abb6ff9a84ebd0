#include "gui/dialogs/presets_dialog.h"

#include "app/base_data.h"
#include "app/quantile_setting.h"
#include "gui/dialogs/dialog_support.h"
#include "paint/qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zam {

TVorgabDlg::TVorgabDlg(const std::array<std::string, 18>& presets, const std::string& items,
    const std::string& caption, QWidget* parent, const TQuantileMode* quantiles)
    : QDialog(parent)
    , model_(presets, items)
{
    if (quantiles != nullptr)
        quantiles_ = *quantiles;
    NoMaximiseButton(*this);
    setWindowTitle(ToQString(caption));
    auto* form = new QFormLayout;
    for (int index : model_.indices) {
        auto* edit = new QLineEdit(ToQString(model_.values[static_cast<std::size_t>(index)]), this);
        edit->setMaxLength(12);
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(new QLabel(model_.Percent(index) ? QStringLiteral("%") : QString(), this));
        form->addRow(ToQString(model_.Label(index)), row);
        edits_.push_back(edit);
    }
    auto* options = new QGroupBox(this);
    if (model_.optionPanel)
        BuildOptions(*options);
    if (model_.optionPanel && quantiles != nullptr) {
        exact_ = new QCheckBox(ToQString(kExactQuantilesLabel), options);
        exact_->setChecked(quantiles_ == TQuantileMode::kExact);
        options->layout()->addWidget(exact_);
    } else
        options->hide();
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    AddHelpButton(*buttons, model_.HelpContext(), 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &TVorgabDlg::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(options);
    layout->addWidget(buttons);
}

void TVorgabDlg::BuildOptions(QWidget& panel)
{
    auto* ol = new QVBoxLayout(&panel);
    for (int k = TPresetsEntry::kFirstOption; k <= TPresetsEntry::kLastOption; ++k) {
        auto* box = new QCheckBox(ToQString(PresetLabel(k)), &panel);
        box->setChecked(model_.Option(k));
        ol->addWidget(box);
        checks_.emplace_back(k, box);
    }
    auto* sepRow = new QHBoxLayout;
    sepRow->addWidget(new QLabel(ToQString(PresetLabel(15)), &panel));
    separator_ = new QComboBox(&panel);
    separator_->addItems({ QStringLiteral(";"), QStringLiteral(",") });
    separator_->setCurrentIndex(model_.SeparatorIndex());
    sepRow->addWidget(separator_);
    ol->addLayout(sepRow);
    auto* group = new QGroupBox(ToQString(PresetLabel(16)), &panel);
    auto* gl = new QVBoxLayout(group);
    target_ = new QButtonGroup(group);
    const char* targets[] = { " wahlweise in Zwischenablage oder Datei", " immer in Zwischenablage erzeugen",
        " immer in (dif- oder csv-) Datei erzeugen" };
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(ToQString(targets[i]), group);
        target_->addButton(radio, i);
        radio->setChecked(i == model_.ExportTarget());
        gl->addWidget(radio);
    }
    ol->addWidget(group);
    auto* intRow = new QHBoxLayout;
    intRow->addWidget(new QLabel(ToQString(PresetLabel(17)), &panel));
    interval_ = new QSpinBox(&panel);
    interval_->setRange(TPresetsEntry::kIntervalMin, TPresetsEntry::kIntervalMax);
    interval_->setValue(model_.IntervalLength());
    intRow->addWidget(interval_);
    ol->addLayout(intRow);
}

void TVorgabDlg::OkClicked()
{
    for (std::size_t i = 0; i < edits_.size(); ++i)
        model_.values[static_cast<std::size_t>(model_.indices[i])] = FromQString(edits_[i]->text());
    for (auto& [k, box] : checks_)
        model_.SetOption(k, box->isChecked());
    if (separator_ != nullptr) {
        model_.SetSeparatorIndex(separator_->currentIndex());
        model_.SetExportTarget(target_->checkedId());
        model_.SetIntervalLength(interval_->value());
    }
    int bad = -1;
    bool changed = false;
    if (exact_ != nullptr) {
        TQuantileMode chosen = exact_->isChecked() ? TQuantileMode::kExact : TQuantileMode::kApproximate;
        changed = chosen != quantiles_;
        quantiles_ = chosen;
    }
    bool presetsChanged = false;
    if (!model_.Accept(bad, presetsChanged)) {
        for (std::size_t i = 0; i < edits_.size(); ++i)
            if (model_.indices[i] == bad)
                edits_[i]->setFocus();
        return;
    }
    if (changed || presetsChanged)
        accept();
    else
        reject();
}

bool EditPresets(std::array<std::string, 18>& presets, const std::string& items, const std::string& caption,
    QWidget* parent, TQuantileMode* quantiles)
{
    TVorgabDlg dlg(presets, items, caption, parent, quantiles);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    presets = dlg.Model().values;
    if (quantiles != nullptr)
        *quantiles = dlg.Quantiles();
    return true;
}

}
